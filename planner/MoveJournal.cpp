/*
 * Keeps a JSON record at m_record of a move across several pages, so that a move cut off between
 * page writes can be completed. Apply writes the record first, then each page in order, and
 * removes the record once all are written. On a partial failure, Apply restores the written pages
 * newest first, and keeps the record only if a restore also fails. FinishPending replays a
 * leftover record onto pages that still show their old text, then removes it.
 */
#include "planner/MoveJournal.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/ProjectPages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace taldrin
{

namespace
{

QByteArray recordOf(const QList<PageChange>& changes)
{
    QJsonArray pages;
    for (const PageChange& change : changes) {
        QJsonObject page;
        page.insert(QStringLiteral("path"), change.path);
        page.insert(QStringLiteral("existed"), change.existed);
        page.insert(QStringLiteral("old"), change.oldText);
        page.insert(QStringLiteral("new"), QJsonArray::fromStringList(change.newLines));
        pages.append(page);
    }
    QJsonObject record;
    record.insert(QStringLiteral("pages"), pages);
    // One object per change, in the order Apply writes them, which is also the order FinishPending
    // replays them in.
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

// The changes of a record; false when the text is no record.
bool changesOf(const QString& text, QList<PageChange>* changes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    // A missing or non-array "pages" gives an empty list, which still counts as a record; only
    // invalid JSON, a non-object document or a page without a path is rejected.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return false;
    for (const QJsonValue& value : document.object().value(QStringLiteral("pages")).toArray()) {
        const QJsonObject page = value.toObject();
        PageChange change;
        change.path = page.value(QStringLiteral("path")).toString();
        change.existed = page.value(QStringLiteral("existed")).toBool();
        change.oldText = page.value(QStringLiteral("old")).toString();
        for (const QJsonValue& line : page.value(QStringLiteral("new")).toArray())
            change.newLines.append(line.toString());
        if (change.path.isEmpty())
            return false;
        changes->append(change);
    }
    return true;
}

QString notSaved(const QString& path, const QString& reason)
{
    QString message = NotSavedMessage(path);
    if (!reason.isEmpty())
        message += QStringLiteral(" (") + reason + u')';
    return message;
}

// Gives a page back the text it had before the move (a page that was not there goes again).
bool putBack(const PageChange& change)
{
    // Removing a page that never existed also succeeds when the file is already gone.
    if (!change.existed)
        return QFile::remove(change.path) || !QFile::exists(change.path);
    return TextFile::writeText(change.path, change.oldText);
}

} // namespace

MoveJournal MoveJournal::Of(const TDir& dir)
{
    return MoveJournal(dir.DataDir + QStringLiteral("Moving.json"));
}

bool MoveJournal::FinishPending(QString* error) const
{
    const TextFile::ReadResult record = TextFile::read(m_record);
    // No record file means no interrupted move.
    if (!record.exists)
        return true;
    if (!record.ok) {
        if (error)
            *error = notSaved(m_record, record.error);
        return false;
    }
    QList<PageChange> changes;
    // Records are replaced whole, so one that does not parse was never one of ours.
    if (changesOf(record.text, &changes)) {
        for (const PageChange& change : changes) {
            const TextFile::ReadResult page = TextFile::read(change.path);
            // A page that cannot be read is never written over.
            if (!page.ok)
                continue;
            // A page that already holds its new lines, or is still absent with no new lines, needs
            // nothing.
            if (page.exists ? PageReadsAs(page.text, change.newLines) : change.newLines.isEmpty())
                continue;
            // Only a page still exactly as recorded before the move is written; a page edited
            // since is skipped, so those edits survive.
            const bool asBefore =
                change.existed ? page.exists && page.text == change.oldText : page.text.isEmpty();
            if (!asBefore)
                continue;
            QString reason;
            if (!SaveDayPage(change.path, change.newLines, &reason)) {
                if (error)
                    *error = notSaved(change.path, reason);
                return false;
            }
        }
    }
    // Also reached when the record does not parse, so such a leftover is discarded instead of
    // being kept for later tries.
    QFile::remove(m_record);
    return true;
}

MoveJournal::Result MoveJournal::Apply(const QList<PageChange>& allChanges) const
{
    QList<PageChange> changes;
    for (const PageChange& change : allChanges) {
        // A change to an existing page whose old text already reads as its new lines is dropped; a
        // change that creates a page is always kept.
        if (!change.existed || !PageReadsAs(change.oldText, change.newLines))
            changes.append(change);
    }
    Result result;
    if (changes.isEmpty())
        return result;
    // The record exists before any page is written, so a stop after this point leaves something
    // for FinishPending to finish.
    if (!TextFile::writeBytes(m_record, recordOf(changes), &result.error)) {
        result.outcome = Outcome::Failed;
        result.failedPath = m_record;
        return result;
    }
    qsizetype written = 0;
    for (; written < changes.size(); ++written) {
        const PageChange& change = changes.at(written);
        if (!SaveDayPage(change.path, change.newLines, &result.error)) {
            result.failedPath = change.path;
            break;
        }
    }
    if (written == changes.size()) {
        QFile::remove(m_record);
        return result;
    }
    // Nothing was written, so the record is dropped and the outcome is Failed, with failedPath
    // naming the first page.
    if (written == 0) {
        QFile::remove(m_record);
        result.outcome = Outcome::Failed;
        return result;
    }
    bool putBackAll = true;
    // Pages are restored newest first. Each restore is attempted even after a failure, because
    // putBack is called before the && is checked.
    for (qsizetype i = written - 1; i >= 0; --i)
        putBackAll = putBack(changes.at(i)) && putBackAll;
    // If any restore fails, the record stays, and FinishPending can later bring the pages to their
    // new lines.
    if (!putBackAll) {
        result.outcome = Outcome::Pending;
        return result;
    }
    QFile::remove(m_record);
    result.outcome = Outcome::PutBack;
    return result;
}

} // namespace taldrin
