#pragma once

#include "planner/Rescheduling.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QTimer;
class SecretStore;

namespace taldrin
{

class ProjectFolders;
class ProjectList;
class TConfig;
class TDir;
class WeekPages;

// The pages of the main window that a picture button brings on view. The project area holds
// Week (the project's week of day editors), Notes, Files, Costs, TimeTracker and Agenda; the
// journal and the decision aid have main pages of their own.
enum class PlannerPageSlot { Week, Notes, Files, Costs, TimeTracker, Agenda, Journal, Decisions };
inline bool InProjectArea(PlannerPageSlot slot)
{
    return slot != PlannerPageSlot::Journal && slot != PlannerPageSlot::Decisions;
}

// The font of the printed day lists and of the day editors' print menu: one setting for every
// path that prints "in the user's chosen print font".
struct PrintFontSetting {
    QString family = QStringLiteral("Arial");
    int pointSize = 10;
    bool operator==(const PrintFontSetting&) const = default;
};

// Where the session's day lists go: mailed with the user's mail settings, or printed on index
// cards in the print font. The program plugs in the desktop's; tests record what they get.
class DayListOutput
{
  public:
    virtual ~DayListOutput() = default;
    // Sends the text (every CR a line break) with the mail settings, showing its progress;
    // once the server took it, sentMessage (when not empty) is shown. Incomplete settings are
    // said and the settings are opened instead.
    virtual void Mail(const QString& subject, const QString& text, const QString& sentMessage) = 0;
    // The same for a send nobody waits for (the new day's): no progress, nothing said after.
    virtual void MailUnattended(const QString& subject, const QString& text) = 0;
    // Prints the lines, formatted to 38 characters (numbered or not), on index cards under the
    // title; with dialogs allowed the printer set-up and the pages-printed message show.
    virtual void Print(const QString& title, const QStringList& lines, bool numbered,
                       bool allowDialogs) = 0;
};

// A page of the planner that follows the session: the default of each step does nothing.
// AddPage connects a page to the session's signals, so a page overrides what it needs and
// registers itself; nothing else knows it is there.
class PlannerPage
{
  public:
    virtual ~PlannerPage() = default;
    // Folders and settings exist (once, early in the start-up).
    virtual void SessionOpened() {}
    // A project was selected (also at start-up; empty when no entry names a project any
    // more): write back what the page showed for the one before, then show this one.
    virtual void ProjectSelected(const QString& project) { Q_UNUSED(project); }
    // The date picker's date: the first day the week shows.
    virtual void DateChanged(const QDate& day) { Q_UNUSED(day); }
    // Save-all (before the project list is edited, at a logout and at closing): write back what
    // the page holds; failures go to the status line through PlannerSession::Report.
    virtual void SaveEverything() {}
    // The program closes, after the last save-all.
    virtual void Closing() {}
    // The day timer saw a new day, after the new-day actions ran.
    virtual void NewDay(const QDate& today) { Q_UNUSED(today); }
    // Every project's day pages may have changed (the rescheduling ran); the editors have
    // read theirs again.
    virtual void PagesChanged() {}
    // The user brought a page on view (its picture button), or the same one again.
    virtual void PageShown(PlannerPageSlot slot) { Q_UNUSED(slot); }
    // Files were dropped on the main window from the file manager (local paths).
    virtual void FilesDropped(const QStringList& paths) { Q_UNUSED(paths); }
};

// The planner's session: what the main window only shows. It owns the folders, the settings,
// the project list and the selected entry, the week's day pages and the date they show, and
// runs the sequences: start-up, project selection, moving the week, save-all, closing, the
// rescheduling and the new-day actions. It announces each with a signal, so any number of
// pages follow it without the window knowing them.
class PlannerSession : public QObject
{
    Q_OBJECT
  public:
    explicit PlannerSession(QObject* parent = nullptr);
    ~PlannerSession() override;

    // Where passwords go (set before the start-up; none: they stay in the settings file).
    void SetSecretStore(SecretStore* secrets) { m_secrets = secrets; }
    // Where the day lists are mailed and printed (none: they are not).
    void SetDayListOutput(DayListOutput* output) { m_output = output; }
    // Connects a page to the signals below, for as long as `lifetime` lives.
    void AddPage(PlannerPage& page, QObject& lifetime);

    // ---- the start-up sequence
    // Folders and settings (a failure is shown and false returned), a move cut short finished,
    // the week's pages, Opened; the date from the command line (or today), the project list,
    // the week dated, the first entry selected, the day stored, and the items of the last
    // week moved to today when RescheduleAtStart is on; then StartedUp and the day timer.
    bool StartUp(const QStringList& arguments, const QString& executableDir);
    bool IsStartedUp() const { return m_startedUp; }
    bool IsClosing() const { return m_closing; }

    // Valid once opened.
    TDir* Dir() const { return m_dir.get(); }
    TConfig* Config() const { return m_config.get(); }
    ProjectList* Projects() const { return m_projects.get(); }
    WeekPages* Week() const { return m_week; }

    // ---- settings
    // Writes the settings (after the settings dialog stored its controls); a failure is shown.
    // SettingsChanged then lets every page take them up; the editors show them at once.
    void ApplySettings();
    const PrintFontSetting& PrintFont() const { return m_printFont; }
    void SetPrintFont(const PrintFontSetting& font) { m_printFont = font; }

    // ---- projects
    int SelectedIndex() const { return m_selected; }
    // The selected entry's project name; empty when nothing is selected.
    QString SelectedProject() const;
    // The project whose pages the project week shows (empty until the first selection).
    QString ShownProject() const;
    // The folders of a project (of the shown one without an argument).
    ProjectFolders Folders(const QString& project) const;
    ProjectFolders ShownFolders() const;
    // The project selection: the editors are saved; for an entry that names a project its
    // folders are made, the project week moves to it and ProjectSelected is announced. An
    // empty entry changes nothing else; a name that cannot be a folder is said on the status
    // line.
    void SelectProject(int index);
    // The list was edited in the dialog: read Projects.txt again; nothing is selected after.
    void ReloadProjectList();
    // The "Delete" button: asks, moves the entry's folder to the trash (asking again before
    // deleting for good where there is no trash), removes the entry and selects the next one.
    void DeleteSelectedProject();
    void BackupProjectList();
    void LoadProjectListFromBackup();
    // Asks, then appends the documents folder's subfolders to the list.
    void RebuildProjectList();

    // ---- the week
    QDate ShownDate() const { return m_shownDate; }
    int Offset() const;
    // The date picker: the week starts at the picked day.
    void PickDate(const QDate& day);
    // "<" and ">": the editors are saved and the week moves by `days`.
    void StepDays(int days);
    // The day editors' pages are written (what every picture button does first).
    void SaveEditors();
    // Reads every page that exists into its editor again.
    void ReloadEditors();

    // ---- pages
    PlannerPageSlot ShownPage() const { return m_shownPage; }
    // The project area's page on view (the last one shown there).
    PlannerPageSlot ProjectAreaPage() const { return m_projectAreaPage; }
    // A picture button: the editors are saved and the page comes on view; To Do selects the
    // first entry when none is selected.
    void ShowPage(PlannerPageSlot slot);

    // ---- save-all and closing
    // The editors, every page and the project list (Projects.txt, ProjectsBackup.txt); a
    // failure goes to the status line.
    void SaveEverything();
    // Save-all once (a page that cannot be written is said once), then Closing.
    void Close();

    // ---- rescheduling and the day's lists
    // Moves the open items of the last `days` days of every project to today; the editors are
    // read again; failures go to the status line (source pages) or a message (today's page).
    void RescheduleItems(int days);
    // "Move uncompleted items to today" (also the editors' all-projects item): asks, moves 30
    // days, selects the first entry.
    void MoveUncompleted();
    // The all-projects list of a day, read after the editors were saved.
    QString DayList(const QDate& day);
    QStringList DayListLines(const QDate& day);
    // "Email/Text your todo list ": the date picker's day of all projects.
    void EmailTodoList();
    // The all-projects list of a day on index cards in the print font.
    void PrintDayList(const QDate& day, const QString& title, bool numbered, bool allowDialogs);

    // ---- the day timer (every 60 seconds)
    // The new-day rule (TNewDay): past midnight, AutoSchedule, AutoEmail and AutoPrint run in
    // that order, then NewDay is announced.
    void DayTimerTimer();
    QDate CurrentDay() const;

    // ---- the status line
    void Report(const QString& text) { Q_EMIT StatusMessage(text); }

    // ---- files dropped on the main window, for the page that keeps them
    bool TakesDroppedFiles() const;
    void DropFiles(const QStringList& paths);

  Q_SIGNALS:
    void Opened();
    void ProjectListChanged();
    // The selected entry (-1: none); also when the selection runs no further.
    void SelectionChanged(int index);
    void ProjectSelected(const QString& project);
    void DateChanged(const QDate& day);
    void SavingEverything();
    void Closing();
    void NewDay(const QDate& today);
    void PagesChanged();
    void PageShown(taldrin::PlannerPageSlot slot);
    void SettingsChanged();
    void StartedUp();
    void FilesDropped(const QStringList& paths);
    void StatusMessage(const QString& text);
    // A day editor's stop-watch (the time tracker follows it).
    void TimingStarted();
    void TimingPaused(bool paused);
    void TimingStopped();

  private:
    void ClearProject();
    void SelectEntry(int index);

    SecretStore* m_secrets = nullptr;
    DayListOutput* m_output = nullptr;
    std::unique_ptr<TDir> m_dir;
    std::unique_ptr<TConfig> m_config;
    std::unique_ptr<ProjectList> m_projects;
    WeekPages* m_week = nullptr;
    std::optional<TNewDay> m_newDay;
    QTimer* m_dayTimer;
    int m_selected = -1;
    QDate m_shownDate;
    PlannerPageSlot m_shownPage = PlannerPageSlot::Week;
    PlannerPageSlot m_projectAreaPage = PlannerPageSlot::Week;
    PrintFontSetting m_printFont;
    bool m_startedUp = false;
    bool m_closing = false;
};

} // namespace taldrin
