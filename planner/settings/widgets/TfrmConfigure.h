#pragma once

#include "planner/settings/ConfigureSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace taldrin
{

class PlannerSession;

// "Configure": the settings the user may change, on three pages (General, Database, Email &&
// SMS) with "Close". Every control shows one setting; the mail fields, smtp_custom, Enumerate
// and RescheduleAtStart are stored by "Close" only. The start-up entry and the documents
// folder change at once, and only by the user's own clicks.
class TfrmConfigure final : public QDialog
{
    Q_OBJECT
  public:
    // applicationSettings: opened from "Application Settings", the four automation boxes
    // showing their settings.
    TfrmConfigure(PlannerSession& session, bool applicationSettings, QWidget* parent = nullptr);

    void SelectPage(ConfigurePage page);
    ConfigurePage CurrentPage() const;
    // What the controls hold now.
    ConfigureValues Values() const;
    // "Browse .." was answered No: the planner saves everything and ends.
    bool ExitRequested() const { return m_exitRequested; }

    // The controls' handlers.
    void btnCloseClick();
    void chkStartupClick();
    void btnRemoveAutoStartClick();
    void btnAddAutoStartClick();
    void btnBrowseClick();
    void btnDefaultClick();
    void btnGoClick();

    QTabWidget* Pages() const { return m_pages; }
    QCheckBox* Box(const char* name) const;
    QLineEdit* Field(const char* name) const;
    QRadioButton* rbEmail_Custom() const { return m_custom; }
    QGroupBox* ServerPanel() const { return m_server; }
    QComboBox* cboCarrier() const { return m_carrier; }

  private:
    QWidget* BuildGeneral();
    QWidget* BuildDatabase();
    QWidget* BuildEmail();
    void Fill(const ConfigureValues& values);
    // The settings written; a failure is shown and false returned.
    bool SaveSettings();
    // The documents folder becomes `folder`, written to the settings.
    bool MoveDocumentsTo(const QString& folder);
    // Copies the data with a progress dialog that can stop it; true when all arrived.
    bool CopyDocuments(const QString& from, const QString& to);

    PlannerSession& m_session;
    bool m_applicationSettings;
    bool m_exitRequested = false;
    QTabWidget* m_pages;
    QCheckBox* m_startup;
    QLineEdit* m_dir;
    QRadioButton* m_custom;
    QGroupBox* m_server;
    QComboBox* m_carrier;
};

// "Application Settings": the dialog on its first page; afterwards the four automation boxes
// go back into the settings, however it closed, and the settings are written and applied.
// Returns whether the planner should end ("Browse .." answered No).
bool ShowApplicationSettings(PlannerSession& session, QWidget* parent);
// The dialog on one page, the automation settings left alone (the mail settings are missing).
bool ShowConfigurePage(PlannerSession& session, ConfigurePage page, QWidget* parent);

} // namespace taldrin
