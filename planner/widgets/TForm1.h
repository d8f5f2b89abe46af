#pragma once

#include "planner/ProjectList.h"
#include "planner/StartUpRules.h"

#include <QFont>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class SecretStore;

namespace taldrin
{

class TAgendaPage;
class TConfig;
class TDir;
class TEditorGroup;
class TProjectListBox;

// The planner's main window: picture buttons along the top, the date bar, the project list
// and the page area. The folders, settings and editors are built by the start-up step, run
// once by a one-shot timer a second after the window is created.
class TForm1 : public QMainWindow
{
    Q_OBJECT
  public:
    // arguments: the command line without the program name.
    explicit TForm1(const QStringList& arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    // Where passwords go; set before start-up (none: they stay in the settings file).
    void SetSecretStore(SecretStore* secrets) { m_secrets = secrets; }

    // What the parts of the planner plug in. Each runs only when set; the agenda, the
    // rescheduling at start-up and the new-day actions are set by the window itself.
    struct Hooks {
        std::function<void()> dayChangeActions;              // the day timer saw a new day
        std::function<void()> rescheduleAtStart;             // start-up, when RescheduleAtStart
        std::function<void(const QString&)> projectSelected; // selection, after the week moved
        std::function<void()> projectPageChanged;            // after the heading is set
        std::function<void()> saveEverything;                // note pages etc., at save-all/close
        std::function<void()> resized;                       // after the week view was laid out
        std::function<void()> showAgenda;                    // the Schedule button
    };
    Hooks& GetHooks() { return m_hooks; }

    // ---- start-up, timers, closing
    void StartUpTimerTimer();
    bool StartedUp() const { return m_startedUp; }
    void DayTimerTimer();
    QDate CurrentDay() const { return m_dayWatch.Current(); }
    bool Closing() const { return m_closing; }
    // Editors, hooks and the project list (Projects.txt, ProjectsBackup.txt); a failure
    // puts "not saved: " + path into the status line.
    void SaveEverything();

    // ---- status line and texts
    void SetStatus(const QString& text);
    QString Status() const;
    void SetHint(const QString& text);
    QString Hint() const;
    QString Heading() const;
    void SetHeading(const QString& text);
    QString ListCaption() const;

    // ---- week view
    TEditorGroup* EditorGroup() const { return m_group; }
    int WeekOffset() const;
    void btnPrevClick();
    void btnNextClick();
    void DatePickerChange();
    QDateEdit* DatePicker() const { return m_datePicker; }

    // ---- projects
    ProjectList* Projects() const { return m_projects.get(); }
    TProjectListBox* ProjectListBox() const { return m_projectList; }
    int SelectedProjectIndex() const;
    QString SelectedProjectName() const;
    // Selects the entry (-1: none) and runs the project selection.
    void SelectProject(int index);
    void ProjectListClick();
    void RefreshProjectList();
    void btnEditClick();
    void btnDeleteClick();
    void BackupProjectListClick();
    void LoadProjectListFromBackupClick();
    void RebuildProjectListClick();

    // ---- picture buttons
    void ToDoClick();
    void ScheduleClick();
    void CostsClick();
    void TimeTrackClick();
    void NotesClick();
    void DietClick();
    void PlansClick();
    void DecisionsClick();
    void FilesClick();
    QToolButton* PictureButton(int k) const { return m_pictures.value(k - 1); }
    QLabel* PictureCaption(int k) const { return m_captions.value(k - 1); }
    void LayPictureButtons();

    // ---- agenda
    TAgendaPage* AgendaPage() const { return m_agenda; }
    // The Schedule button: saves the editors, shows the agenda page and refreshes it.
    void ShowAgenda();
    bool AgendaShowing() const;

    // ---- rescheduling and the daily actions
    // Moves the open items of the last `days` days of every project to today, then reloads
    // the editors; failures go to the status line (source pages) or a message (today's page).
    void RescheduleItems(int days);
    // Tools > "Move uncompleted items to today" (and the editors' all-projects item).
    void MoveUncompletedClick();
    // Tools > "Email/Text your todo list ": the date picker's day of all projects.
    void EmailTodoListClick();
    // The day timer saw a new day: AutoSchedule, AutoEmail, AutoPrint, in that order.
    void NewDayActions();
    // The all-projects list of a day on index cards.
    void PrintDayList(const QDate& day, const QString& title, bool numbered, bool allowDialogs,
                      const QFont& font);
    // The font of the daily printed list.
    QFont PrintFont() const { return m_printFont; }
    void SetPrintFont(const QFont& font) { m_printFont = font; }

    // ---- menus
    void SmallCalendarClick();
    void MinimizeToTrayClick();
    void AboutClick();
    void ShowFolder(const QString& folder);

    // ---- pages
    QStackedWidget* MainPages() const { return m_mainPages; }
    QStackedWidget* ProjectPages() const { return m_projectPages; }
    QStackedWidget* TrackingPages() const { return m_trackingPages; }
    QWidget* WeekPanel(bool projectWeek, int tag) const;
    QString ProjectPageCaption(int index) const { return m_projectPageCaptions.value(index); }
    void ProjectPageChanged();
    QWidget* DateBar() const { return m_dateBar; }
    QSystemTrayIcon* TrayIcon() const { return m_tray; }

    TDir* Dir() const { return m_dir.get(); }
    TConfig* Config() const { return m_config.get(); }

    // Resizing work (not while closing): the week view, the picture buttons.
    void LayoutWindow();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void StartUp();
    // No entry selected: nothing on view names a project.
    void ShowNoProject();
    void BuildMenus();
    void BuildTopBand(QWidget* central);
    QWidget* BuildWeekPage(const QString& name, bool projectWeek);
    QWidget* BuildProjectArea();
    void ShowProjectPage(int page, const QString& listCaption, const QString& heading,
                         const QString& hint);
    void SetDatePicker(const QDate& day);
    QAction* AddAction(QMenu* menu, const QString& text, const QString& name,
                       std::function<void()> handler);

    QStringList m_arguments;
    SecretStore* m_secrets = nullptr;
    std::unique_ptr<TDir> m_dir;
    std::unique_ptr<TConfig> m_config;
    std::unique_ptr<ProjectList> m_projects;
    TEditorGroup* m_group = nullptr;
    Hooks m_hooks;
    DayChangeWatch m_dayWatch;
    TAgendaPage* m_agenda = nullptr;
    QFont m_printFont;
    bool m_showingAgenda = false;
    bool m_startedUp = false;
    bool m_closing = false;
    bool m_fillingList = false;

    QTimer* m_startUpTimer;
    QTimer* m_dayTimer;
    QSystemTrayIcon* m_tray;

    QWidget* m_topBand = nullptr;
    QWidget* m_dateBar = nullptr;
    QDateEdit* m_datePicker = nullptr;
    QList<QToolButton*> m_pictures;
    QList<QLabel*> m_captions;
    QLabel* m_heading = nullptr;

    QStackedWidget* m_mainPages = nullptr;
    QStackedWidget* m_projectPages = nullptr;
    QStackedWidget* m_trackingPages = nullptr;
    QList<QWidget*> m_generalPanels; // tag 1..7
    QList<QWidget*> m_projectPanels;
    QStringList m_projectPageCaptions;

    QLabel* m_listCaption = nullptr;
    TProjectListBox* m_projectList = nullptr;
    QLabel* m_folderLabel = nullptr;
    QToolButton* m_openDataFolder = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_status = nullptr;
    QMenu* m_helpMenu = nullptr;
};

} // namespace taldrin
