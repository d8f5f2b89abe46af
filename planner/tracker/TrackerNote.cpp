/*
 * Keeps which note file and date the memo shows; Switch moves to a new path only after Save
 * succeeds, so a failed write leaves path, day and memo text as they were.
 */
#include "planner/tracker/TrackerNote.h"

#include "foundation/TextFile.h"
#include "planner/ProjectPages.h"

namespace taldrin
{

bool TrackerNote::Save(const QStringList& lines, bool changed, QString* message)
{
    // No current note, or an unchanged memo, counts as saved, so Switch goes on without writing.
    if (m_path.isEmpty() || !changed)
        return true;
    if (TextFile::writeLines(m_path, lines))
        return true;
    if (message)
        *message = NotSavedMessage(m_path);
    return false;
}

std::optional<QStringList> TrackerNote::Switch(const QString& path, const QDate& day,
                                               const QStringList& lines, bool changed,
                                               QString* message)
{
    if (!Save(lines, changed, message))
        return std::nullopt;
    m_path = path;
    m_day = day;
    if (m_path.isEmpty())
        return QStringList();
    return TextFile::readLines(m_path);
}

void TrackerNote::Clear()
{
    m_path.clear();
    m_day = QDate();
}

} // namespace taldrin
