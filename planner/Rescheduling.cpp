#include "planner/Rescheduling.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/ProjectFolders.h"
#include "planner/MoveJournal.h"
#include "planner/ProjectList.h"
#include "planner/ProjectPages.h"

namespace taldrin
{

QString RescheduleQuestion()
{
    return QStringLiteral("This will move past due items in all projects to todays date.") + u'\n' +
           QStringLiteral("Any unchecked item, in the last 30 days, in all projects will be moved");
}

RescheduleResult Reschedule(const TDir& dir, const QStringList& entries, int days,
                            const QDate& today)
{
    RescheduleResult result;
    const MoveJournal journal = MoveJournal::Of(dir);
    // A run cut short earlier is finished first, so its items are not gathered twice.
    if (!journal.FinishPending(&result.error))
        return result;

    for (const QString& entry : entries) {
        const QString name = ProjectName(entry);
        if (!IsUsableProjectName(name))
            continue;
        // A project without a folder has no pages, so it gathers nothing and is left alone
        // without a separate look at its folder.
        DayPageFolder folder = ProjectFolders(dir, name).Pages();
        QList<PageChange> sources;
        QStringList gathered;
        for (int i = 1; i <= days; ++i) {
            QString path;
            QString text = folder.ReadText(today.addDays(-i), &path);
            if (text.isEmpty())
                continue;
            gathered += OpenItems(text);
            sources.append({std::move(path), true, std::move(text), {}});
        }
        if (gathered.isEmpty())
            continue;
        for (PageChange& source : sources)
            source.newLines = CompletedLinesTrimmed(source.oldText);

        QString todayPath;
        const DayPageText todayPage = folder.Read(today, &todayPath);
        if (!todayPage.ok) {
            // Today's page is there but unreadable: never write over it; move nothing here.
            result.statusMessages.append(NotSavedMessage(todayPath));
            continue;
        }
        const QString todayText = todayPage.text.trimmed();
        QStringList todayLines;
        if (!todayText.isEmpty())
            todayLines = TextFile::splitLines(todayText);
        todayLines += gathered;

        const MoveJournal::Result moved = journal.Apply(
            QList<PageChange>{{todayPath, todayPage.exists, todayPage.text, todayLines}} + sources);
        switch (moved.outcome) {
        case MoveJournal::Outcome::Moved:
            result.movedItems += int(gathered.size());
            break;
        case MoveJournal::Outcome::PutBack:
            // The items stay on their pages this time; the other projects go on.
            result.statusMessages.append(NotSavedMessage(moved.failedPath));
            break;
        case MoveJournal::Outcome::Failed:
        case MoveJournal::Outcome::Pending:
            result.error = NotSavedMessage(moved.failedPath);
            if (!moved.error.isEmpty())
                result.error += QStringLiteral(" (") + moved.error + u')';
            return result;
        }
    }
    return result;
}

QList<TNewDay::Action> TNewDay::tick(const QDateTime& now, bool autoSchedule, bool autoEmail,
                                     bool autoPrint)
{
    const QDate day = now.date();
    if (day == m_currentDay)
        return {};
    m_currentDay = day;
    QList<Action> actions;
    if (autoSchedule)
        actions.append(Action::Schedule);
    if (autoEmail)
        actions.append(Action::Email);
    if (autoPrint)
        actions.append(Action::Print);
    return actions;
}

} // namespace taldrin
