#pragma once

#include "planner/PlannerSession.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class SecretStore;

namespace taldrin
{

class PageRegistry;
class TConfig;
class TDayListOutput;
class TDir;
class TEditorGroup;
class TProjectArea;
class TProjectListBox;
class TTopBand;

// The planner's main window: the band of picture buttons and the date bar along the top, the
// project list and the page area. It builds the window, forwards what the user does to the
// session and shows the session's state. The session (folders, settings, editors' pages) is
// started by a one-shot timer a second after the window is created; the pages come from the
// registry, each in its slot.
class TForm1 : public QMainWindow
{
    Q_OBJECT
  public:
    // arguments: the command line without the program name.
    TForm1(const QStringList& arguments, const PageRegistry& pages, QWidget* parent = nullptr);
    ~TForm1() override;

    PlannerSession& Session() const { return *m_session; }
    // Where passwords go; set before start-up (none: they stay in the settings file).
    void SetSecretStore(SecretStore* secrets) { m_session->SetSecretStore(secrets); }

    // ---- start-up
    void StartUpTimerTimer();
    bool StartedUp() const { return m_session->IsStartedUp(); }
    bool Closing() const { return m_session->IsClosing(); }
    TDir* Dir() const { return m_session->Dir(); }
    TConfig* Config() const { return m_session->Config(); }

    // ---- what is on view
    QString Status() const;
    QString Hint() const;
    QString Heading() const;
    QString ListCaption() const;
    TEditorGroup* EditorGroup() const { return m_group; }
    QDateEdit* DatePicker() const;
    QWidget* DateBar() const;
    TProjectListBox* ProjectListBox() const;
    int SelectedProjectIndex() const { return m_session->SelectedIndex(); }
    QString SelectedProjectName() const { return m_session->SelectedProject(); }
    QToolButton* PictureButton(int k) const;
    QLabel* PictureCaption(int k) const;
    QStackedWidget* MainPages() const { return m_mainPages; }
    QStackedWidget* ProjectPages() const;
    QStackedWidget* TrackingPages() const;
    QWidget* WeekPanel(bool projectWeek, int tag) const;
    QSystemTrayIcon* TrayIcon() const { return m_tray; }

    // ---- what the user does
    void SelectProject(int index) { m_session->SelectProject(index); }
    void btnEditClick();
    void btnDeleteClick() { m_session->DeleteSelectedProject(); }
    void DietClick();
    void SmallCalendarClick();
    void MinimizeToTrayClick();
    void AboutClick();
    // "Application Settings"; the settings on their "Email && SMS" page (the mail settings
    // are missing). Choosing a new documents folder without copying ends the planner.
    void ApplicationSettingsClick();
    void OpenMailSettings();
    // "Print" and "Clear Text" under the project area: the text box of the page on view.
    void PrintNoteClick();
    void ClearTextClick();

    // Resizing work (not while closing): the week view, the picture buttons.
    void LayoutWindow();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Files dropped from the file manager go to the page that keeps them.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ConnectSession();
    void ConnectProjectArea();
    QWidget* BuildGeneralWeek();
    void PictureClicked(int k);

    // What the session announces.
    void ShowOpened();
    void ShowProject(const QString& project);
    void ShowPage(PlannerPageSlot slot);
    void SetHeading(const QString& text);

    QStringList m_arguments;
    PlannerSession* m_session;
    std::unique_ptr<TDayListOutput> m_output;
    TEditorGroup* m_group = nullptr;

    QTimer* m_startUpTimer;
    QSystemTrayIcon* m_tray;

    TTopBand* m_topBand = nullptr;
    QStackedWidget* m_mainPages = nullptr;
    QList<QWidget*> m_generalPanels; // tag 1..7
    TProjectArea* m_area = nullptr;
    QMenu* m_helpMenu = nullptr;
};

} // namespace taldrin
