#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace taldrin
{

class TDir;

// One page of a move of items: what it read before and the lines it gets.
struct PageChange {
    QString path;
    bool existed = false; // the page was there before
    QString oldText;
    QStringList newLines;
};

// Moves of items between day pages that a crash cannot leave half done (items on both pages,
// and moved again by the next run). The whole move, every page's text before and after, is
// recorded before any page is written, and the record is removed once every page is. A record
// found later is finished: each of its pages that still reads as before gets its new lines;
// one that reads as after, or that was changed since, is left as it is.
class MoveJournal
{
  public:
    explicit MoveJournal(QString recordPath) : m_record(std::move(recordPath)) {}
    // The planner's record: DataDir + "Moving.json".
    static MoveJournal Of(const TDir& dir);

    const QString& RecordPath() const { return m_record; }

    // Finishes the move an interrupted run left. True when none is pending (any more); false
    // when a page of it could not be written or the record not read: the record then stays
    // for the next try, and *error holds "not saved: " + that path.
    bool FinishPending(QString* error = nullptr) const;

    enum class Outcome {
        Moved,
        // The record or the first page could not be written: nothing changed.
        Failed,
        // A later page could not be written; the pages written before it have their old text
        // again, so nothing moved.
        PutBack,
        // Putting back failed as well: the move stays recorded, for FinishPending.
        Pending,
    };
    struct Result {
        Outcome outcome = Outcome::Moved;
        QString failedPath; // the page (or the record) that could not be written
        QString error;      // the file system's reason
    };
    // Writes the changes as one move, in order; the first is the page the items go to.
    // Changes whose page already reads as its new lines are left out.
    Result Apply(const QList<PageChange>& changes) const;

  private:
    QString m_record;
};

} // namespace taldrin
