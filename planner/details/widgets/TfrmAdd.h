#pragma once

#include "planner/ProjectFolders.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace taldrin
{

class TSheetGrid;
class TStepsEditor;

// An item's details: its name ("Task Name"), its steps (page "Details") and its sheet (page
// "Track"), kept in the project's calendar folder under the item's key. However the form
// closes, the details are saved under the name in the field at that moment.
class TfrmAdd : public QDialog
{
    Q_OBJECT
  public:
    TfrmAdd(const ProjectFolders& project, QWidget* parent);

    // Where "not saved: " + path goes (the main window's status line).
    void SetReport(std::function<void(const QString&)> report) { m_report = std::move(report); }

    QString ItemName() const;
    void SetItemName(const QString& name);
    void SetHeading(const QString& heading);
    void SetDateLabel(const QString& text);
    QStringList Steps() const;
    void SetSteps(const QStringList& lines);

    // The ".txt" and ".csv" of the name in the field (empty for a blank name).
    QString DetailsPath() const;
    QString GridPath() const;
    // The steps and the sheet of the name in the field, where its files are there.
    void LoadDetails();
    // Writes (or removes) the files; false when one could not be written.
    bool SaveDetails();
    bool GridIsEmpty() const;

    QLineEdit* item_name() const { return m_itemName; }
    QLabel* Cat_label() const { return m_heading; }
    TStepsEditor* todo() const { return m_steps; }
    TSheetGrid* chart() const { return m_grid; }
    QTabWidget* Pages() const { return m_pages; }

    void btnDoneClick();
    void btnMenuClick();

    // Shows the form modally. Tests install a runner that plays the user's part instead (an
    // empty one restores the modal form).
    using Runner = std::function<void(TfrmAdd& form)>;
    static void SetRunner(Runner runner);
    void Run();

    // Every way of closing saves first; when that fails the user chooses between staying
    // and closing without the details.
    void done(int result) override;

  private:
    ProjectFolders m_project;
    std::function<void(const QString&)> m_report;
    QStringList m_failed;
    QLabel* m_heading;
    QLabel* m_date;
    QLineEdit* m_itemName;
    QTabWidget* m_pages;
    TStepsEditor* m_steps;
    TSheetGrid* m_grid;
    QPushButton* m_done;
    QToolButton* m_menu;
};

} // namespace taldrin
