/*
 * Runs the planner's sequences over the folders, settings, project list and week pages it owns,
 * and announces each step with a signal that pages follow through AddPage. StartUp must succeed
 * first: until then the week pointer is null, many methods return early, and Folders asserts on
 * the missing folders. Most operations that move the week, reschedule or read day lists first call
 * WeekPages::SaveAll, so the editors' text is on disk. A one-minute timer, started at the end of
 * start-up and stopped by Close, feeds TNewDay and runs its new-day actions.
 */
#include "planner/PlannerSession.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "foundation/Error.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "planner/AllProjects.h"
#include "planner/MoveJournal.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectList.h"
#include "planner/ProjectPages.h"
#include "planner/StartUpRules.h"
#include "planner/WeekPages.h"
#include "planner/WeekView.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QTimer>

namespace taldrin
{

// The timer belongs to the session and is only configured here; StartUp starts it, so no tick
// arrives before the folders and settings exist.
PlannerSession::PlannerSession(QObject* parent) : QObject(parent), m_dayTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("plannerSession"));
    m_dayTimer->setObjectName(QStringLiteral("dayTimer"));
    m_dayTimer->setInterval(60 * 1000);
    connect(m_dayTimer, &QTimer::timeout, this, [this] { DayTimerTimer(); });
}

PlannerSession::~PlannerSession() = default;

// Each connection uses lifetime as its context, so Qt drops it when lifetime is destroyed; the
// page is held by raw pointer and must live at least as long as lifetime.
void PlannerSession::AddPage(PlannerPage& page, QObject& lifetime)
{
    PlannerPage* p = &page;
    connect(this, &PlannerSession::Opened, &lifetime, [p] { p->SessionOpened(); });
    connect(this, &PlannerSession::ProjectSelected, &lifetime,
            [p](const QString& project) { p->ProjectSelected(project); });
    connect(this, &PlannerSession::DateChanged, &lifetime,
            [p](const QDate& day) { p->DateChanged(day); });
    connect(this, &PlannerSession::SavingEverything, &lifetime, [p] { p->SaveEverything(); });
    connect(this, &PlannerSession::Closing, &lifetime, [p] { p->Closing(); });
    connect(this, &PlannerSession::NewDay, &lifetime,
            [p](const QDate& today) { p->NewDay(today); });
    connect(this, &PlannerSession::PagesChanged, &lifetime, [p] { p->PagesChanged(); });
    connect(this, &PlannerSession::PageShown, &lifetime,
            [p](PlannerPageSlot slot) { p->PageShown(slot); });
    connect(this, &PlannerSession::FilesDropped, &lifetime,
            [p](const QStringList& paths) { p->FilesDropped(paths); });
}

// True as soon as anything is connected to FilesDropped, which includes every page passed to
// AddPage.
bool PlannerSession::TakesDroppedFiles() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&PlannerSession::FilesDropped));
}

void PlannerSession::DropFiles(const QStringList& paths)
{
    // Drops before start-up and empty lists are not passed on.
    if (m_startedUp && !paths.isEmpty())
        Q_EMIT FilesDropped(paths);
}

// ---- start-up ---------------------------------------------------------------------------

bool PlannerSession::StartUp(const QStringList& arguments, const QString& executableDir)
{
    // A second call after success does nothing; a failure leaves nothing marked started, so the
    // call can be made again.
    if (m_startedUp)
        return true;
    try {
        m_dir = std::make_unique<TDir>(executableDir);
        m_config = std::make_unique<TConfig>(*m_dir, m_secrets);
    } catch (const TError& e) {
        // Both are reset so Dir() and Config() stay null rather than pointing at a half-built
        // pair.
        m_config.reset();
        m_dir.reset();
        desktop().error(e.text());
        return false;
    }
    m_projects = std::make_unique<ProjectList>(*m_dir);
    // A move of items that a crash cut short is finished before any page is shown.
    QString unfinished;
    if (!MoveJournal::Of(*m_dir).FinishPending(&unfinished))
        desktop().warn(unfinished);
    // The week reads the list and the selection through this lambda each time it runs, so it sees
    // the current entries and index rather than a copy taken now.
    m_week = new WeekPages(
        *m_dir, *m_config,
        [this] {
            return WeekPages::ProjectListState{m_projects->entries, m_selected};
        },
        this);
    connect(m_week, &WeekPages::StatusMessage, this, &PlannerSession::StatusMessage);
    m_week->Create();
    // Pages hear Opened before the project list is loaded and before any date or project is
    // announced.
    Q_EMIT Opened();

    const QDate today = Clock::today();
    m_shownDate = CommandLineDay(arguments).value_or(today);
    m_week->SetOffset(OffsetForPickedDate(m_shownDate, today));
    // A missing or unreadable list file falls back to Reset instead of failing the start-up.
    if (!QFileInfo::exists(m_projects->ProjectsPath()) || !m_projects->LoadFromFile())
        m_projects->Reset();
    Q_EMIT ProjectListChanged();

    // Marked started before the first date and project are announced; from here DropFiles and
    // SaveEverything act.
    m_startedUp = true;
    PickDate(m_shownDate);
    if (!m_projects->entries.isEmpty())
        SelectProject(0);
    m_newDay.emplace(Clock::today());
    m_dayTimer->start();
    // With RescheduleAtStart on, open items of the last RescheduleAtStartDays days move to today
    // before StartedUp is emitted.
    if (m_config->RescheduleAtStart)
        RescheduleItems(RescheduleAtStartDays);
    Q_EMIT StartedUp();
    return true;
}

void PlannerSession::ApplySettings()
{
    // Before start-up there are no settings to write.
    if (!m_config)
        return;
    try {
        m_config->Save();
    } catch (const TError& e) {
        desktop().error(e.text());
    }
    // A failed save is only reported: the week is still redated and SettingsChanged still sent.
    if (m_week)
        m_week->RedateAll();
    Q_EMIT SettingsChanged();
}

// ---- projects ---------------------------------------------------------------------------

QString PlannerSession::SelectedProject() const
{
    // An index of -1 or past the end, as after the list shrank, gives an empty name.
    if (!m_projects || m_selected < 0 || m_selected >= m_projects->entries.size())
        return {};
    return ProjectName(m_projects->entries.at(m_selected));
}

QString PlannerSession::ShownProject() const
{
    return m_week ? m_week->Project() : QString();
}

ProjectFolders PlannerSession::Folders(const QString& project) const
{
    // Only valid after a successful StartUp; the folders object keeps a pointer to the session's
    // directory.
    Q_ASSERT(m_dir);
    return ProjectFolders(*m_dir, project);
}

ProjectFolders PlannerSession::ShownFolders() const
{
    return Folders(ShownProject());
}

void PlannerSession::SelectEntry(int index)
{
    // Any index outside the list becomes -1, and SelectionChanged is sent even when the value did
    // not change.
    const bool listed = m_projects && index >= 0 && index < m_projects->entries.size();
    m_selected = listed ? index : -1;
    Q_EMIT SelectionChanged(m_selected);
}

void PlannerSession::SelectProject(int index)
{
    if (!m_week)
        return;
    SelectEntry(index);
    // The selection has moved already but the week still shows the previous project, so this save
    // writes its editors to that project's pages.
    m_week->SaveAll();
    const QString project = SelectedProject();
    // An empty entry leaves the week on the old project and sends no ProjectSelected.
    if (project.isEmpty())
        return;
    const QString problem = FolderNameProblem(project);
    // A rejected name keeps the selection but moves nothing; only the status line says why.
    if (!problem.isEmpty()) {
        Q_EMIT StatusMessage(
            QStringLiteral("\"%1\" cannot be a project name: %2.").arg(project, problem));
        return;
    }
    // Folders are made before the week switches, so the week's pages have somewhere to go.
    Folders(project).EnsureProjectFolders();
    m_week->SetProjectFolder(project);
    Q_EMIT ProjectSelected(project);
}

void PlannerSession::ClearProject()
{
    // Only reached after the caller checked m_week, which is dereferenced here without a test.
    SelectEntry(-1);
    m_week->SaveAll();
    if (!m_week->Project().isEmpty())
        m_week->ForgetProject();
    Q_EMIT ProjectSelected(QString());
}

void PlannerSession::ReloadProjectList()
{
    if (!m_projects || !QFileInfo::exists(m_projects->ProjectsPath()))
        return;
    m_projects->LoadFromFile();
    Q_EMIT ProjectListChanged();
    SelectEntry(-1);
}

void PlannerSession::DeleteSelectedProject()
{
    // Index and name are taken before any step that can change the selection.
    const int index = m_selected;
    const QString name = SelectedProject();
    if (!m_week || index < 0 || name.isEmpty())
        return;
    const QString problem = FolderNameProblem(name);
    if (!problem.isEmpty()) {
        desktop().warn(QStringLiteral("\"%1\" is not deleted: %2.").arg(name, problem));
        return;
    }
    if (!desktop().confirm(DeleteProjectQuestion(name), Desktop::Icon::Warning))
        return;
    // The last edits go into the folder (and so into the trash with it); after that the
    // project week must not write the deleted pages back.
    m_week->SaveAll();
    if (m_week->Project() == name)
        m_week->ForgetProject();
    QString failure;
    try {
        // Without a trash the user decides again: declining keeps everything, accepting deletes
        // for good.
        if (m_projects->DeleteEntry(index) == ProjectList::DeleteOutcome::TrashUnavailable) {
            if (!desktop().confirm(DeleteForGoodQuestion(name, m_projects->EntryFolder(index)),
                                   Desktop::Icon::Warning)) {
                // Nothing was deleted: the project comes back on view.
                SelectProject(index);
                return;
            }
            m_projects->DeleteEntry(index, ProjectList::DeleteMode::ForGood);
        }
    } catch (const TError& e) {
        // A failed delete is held until the view has moved on, so the message shows after the list
        // and selection are updated.
        failure = e.text();
    }
    Q_EMIT ProjectListChanged();
    // Both the shown page and the project area's page go back to the week, and pages hear this
    // before the next selection is announced.
    m_shownPage = m_projectAreaPage = PlannerPageSlot::Week;
    Q_EMIT PageShown(PlannerPageSlot::Week);
    // Everything that named the deleted project moves on to the next one.
    const int next = EntryToSelectAfterDelete(m_projects->entries, index);
    if (next >= 0)
        SelectProject(next);
    else
        ClearProject();
    if (!failure.isEmpty())
        desktop().error(failure);
}

void PlannerSession::BackupProjectList()
{
    if (m_projects && !m_projects->WriteUserBackup())
        Q_EMIT StatusMessage(NotSavedMessage(m_projects->UserBackupPath()));
}

void PlannerSession::LoadProjectListFromBackup()
{
    if (m_projects && m_projects->LoadFromUserBackup()) {
        Q_EMIT ProjectListChanged();
        SelectEntry(-1);
    }
}

void PlannerSession::RebuildProjectList()
{
    if (!m_projects)
        return;
    if (!desktop().confirm(QStringLiteral("This will rebuild the project list from found data. "
                                          "Only use this to recover the project lsit after\r\n"
                                          "a crash when the project list is empty."),
                           Desktop::Icon::Warning))
        return;
    m_projects->Rebuild();
    Q_EMIT ProjectListChanged();
    SelectEntry(-1);
}

// ---- the week ---------------------------------------------------------------------------

int PlannerSession::Offset() const
{
    return m_week ? m_week->Offset() : 0;
}

void PlannerSession::PickDate(const QDate& day)
{
    // Invalid dates are ignored; the offset is counted from today, so the shown date and the
    // offset agree.
    if (!m_week || !day.isValid())
        return;
    m_shownDate = day;
    m_week->SetOffset(OffsetForPickedDate(day, Clock::today()));
    m_week->RedateAll();
    Q_EMIT DateChanged(day);
}

void PlannerSession::StepDays(int days)
{
    if (!m_week)
        return;
    // Editors are saved before the offset moves, so their text lands on the days they showed;
    // offset 0 with days 7 gives offset 7 and a shown date of today plus seven.
    m_week->SaveAll();
    m_week->SetOffset(m_week->Offset() + days);
    m_shownDate = Clock::today().addDays(m_week->Offset());
    m_week->RedateAll();
    Q_EMIT DateChanged(m_shownDate);
}

void PlannerSession::SaveEditors()
{
    if (m_week)
        m_week->SaveAll();
}

void PlannerSession::ReloadEditors()
{
    if (m_week)
        m_week->ReloadAll();
}

// ---- pages ------------------------------------------------------------------------------

void PlannerSession::ShowPage(PlannerPageSlot slot)
{
    SaveEditors();
    m_shownPage = slot;
    // Journal and Decisions are not recorded here, so ProjectAreaPage keeps the last project page
    // shown before them.
    if (InProjectArea(slot))
        m_projectAreaPage = slot;
    Q_EMIT PageShown(slot);
    // Returning to the week with nothing selected selects the first entry, as the start-up does.
    if (slot == PlannerPageSlot::Week && m_selected < 0 && m_projects &&
        !m_projects->entries.isEmpty())
        SelectProject(0);
}

// ---- save-all and closing ---------------------------------------------------------------

void PlannerSession::SaveEverything()
{
    // Before start-up m_week and m_projects may be null, so nothing is saved.
    if (!m_startedUp)
        return;
    // The editors are written before pages hear SavingEverything, and the project list last.
    m_week->SaveAll();
    Q_EMIT SavingEverything();
    QString failed;
    if (!m_projects->Save(&failed))
        Q_EMIT StatusMessage(NotSavedMessage(failed));
}

void PlannerSession::Close()
{
    // A second Close does nothing, so the last save-all runs once.
    if (m_closing)
        return;
    SaveEverything();
    // Set after the save; from here DayTimerTimer returns at once, and the timer is stopped as
    // well.
    m_closing = true;
    m_dayTimer->stop();
    Q_EMIT Closing();
}

// ---- rescheduling and the day's lists ---------------------------------------------------

void PlannerSession::RescheduleItems(int days)
{
    if (!m_week)
        return;
    // Saved first so that open items still only in the editors are moved too.
    m_week->SaveAll();
    const RescheduleResult result = Reschedule(*m_dir, m_projects->entries, days, Clock::today());
    for (const QString& message : result.statusMessages)
        Q_EMIT StatusMessage(message);
    // Pages written before a failure stay written, so the editors read them either way.
    m_week->ReloadAll();
    Q_EMIT PagesChanged();
    if (!result.error.isEmpty())
        desktop().error(result.error);
}

void PlannerSession::MoveUncompleted()
{
    if (!m_week)
        return;
    if (!desktop().confirm(RescheduleQuestion(), Desktop::Icon::Warning))
        return;
    // Selecting the first entry afterwards points the week at it.
    RescheduleItems(RescheduleMenuDays);
    if (!m_projects->entries.isEmpty())
        SelectProject(0);
}

QString PlannerSession::DayList(const QDate& day)
{
    if (!m_week)
        return {};
    // The list is read from the pages, so what the editors show is written first.
    m_week->SaveAll();
    return AllProjectsList(*m_dir, m_projects->entries, day);
}

QStringList PlannerSession::DayListLines(const QDate& day)
{
    if (!m_week)
        return {};
    m_week->SaveAll();
    return AllProjectsLines(*m_dir, m_projects->entries, day);
}

void PlannerSession::EmailTodoList()
{
    if (!m_week || !m_output)
        return;
    // Mails the date picker's day, not necessarily today.
    const QDate day = m_shownDate;
    m_output->Mail(TodoListSubject(day), DayList(day), TodoListSentMessage(day));
}

void PlannerSession::PrintDayList(const QDate& day, const QString& title, bool numbered,
                                  bool allowDialogs)
{
    if (!m_week || !m_output)
        return;
    m_output->Print(title, DayListLines(day), numbered, allowDialogs);
}

// ---- the day timer ----------------------------------------------------------------------

QDate PlannerSession::CurrentDay() const
{
    return m_newDay ? m_newDay->currentDay() : QDate();
}

void PlannerSession::DayTimerTimer()
{
    // No ticks are handled before start-up or once closing.
    if (!m_newDay || m_closing)
        return;
    const QDateTime now = Clock::now();
    const QDate before = m_newDay->currentDay();
    const QList<TNewDay::Action> actions =
        m_newDay->tick(now, m_config->AutoSchedule, m_config->AutoEmail, m_config->AutoPrint);
    // Actions are only run when tick moved the current day; otherwise they are dropped.
    if (m_newDay->currentDay() == before)
        return;
    const QDate today = now.date();
    // Actions run in the order tick returned them; the email and print read the day list after
    // saving the editors.
    for (const TNewDay::Action action : actions) {
        switch (action) {
        case TNewDay::Action::Schedule:
            RescheduleItems(RescheduleNewDayDays);
            break;
        case TNewDay::Action::Email:
            // Goes out in the background; nothing is said when it was sent.
            if (m_output)
                m_output->MailUnattended(TodoListSubject(today), DayList(today));
            break;
        case TNewDay::Action::Print:
            PrintDayList(today, DayListTitle(now), false, false);
            break;
        }
    }
    // Pages hear NewDay only after every action ran.
    Q_EMIT NewDay(today);
}

} // namespace taldrin
