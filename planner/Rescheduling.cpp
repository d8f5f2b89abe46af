#include "planner/Rescheduling.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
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
    const QString todayName = DayFileName(today);
    QList<QString> sourceNames;
    for (int i = 1; i <= days; ++i)
        sourceNames.append(DayFileName(today.addDays(-i)));

    struct Source {
        QString path;
        QString text;
    };
    for (const QString& entry : entries) {
        const QString name = ProjectName(entry);
        if (!IsUsableProjectName(name))
            continue;
        // A project without a folder has no pages, so it gathers nothing and is left alone
        // without a separate look at its folder.
        const QString folder = ProjectCalendarFolder(dir, name);
        QList<Source> sources;
        QStringList gathered;
        for (const QString& fileName : sourceNames) {
            QString path = folder + fileName;
            QString text = ReadDayPageText(path);
            if (text.isEmpty())
                continue;
            gathered += OpenItems(text);
            sources.append({std::move(path), std::move(text)});
        }
        if (gathered.isEmpty())
            continue;

        const QString todayPath = folder + todayName;
        const DayPageText todayPage = ReadDayPage(todayPath);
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
        QString error;
        if (!SaveDayPage(todayPath, todayLines, &error)) {
            result.error = NotSavedMessage(todayPath);
            if (!error.isEmpty())
                result.error += QStringLiteral(" (") + error + u')';
            return result;
        }
        result.movedItems += int(gathered.size());
        for (const Source& source : sources) {
            if (!RewriteDayPage(source.path, source.text, CompletedLinesTrimmed(source.text)))
                result.statusMessages.append(NotSavedMessage(source.path));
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
