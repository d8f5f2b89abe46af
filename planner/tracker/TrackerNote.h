#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace taldrin
{

// The tracker's day note: which note file the memo shows, and its writes. A memo the user did
// not change is not written; one that cannot be written keeps its note (the memo does not
// move on), so the text is never lost.
class TrackerNote
{
  public:
    const QString& Path() const { return m_path; }
    const QDate& Day() const { return m_day; }

    // Writes the memo's lines to the current note when there is one and the memo changed;
    // false and the status-line message when the write failed.
    bool Save(const QStringList& lines, bool changed, QString* message);
    // Saves, then makes the note of `path` (the day's note file) the current one and returns
    // its lines (none when it has no file). Nothing moves when the save failed.
    std::optional<QStringList> Switch(const QString& path, const QDate& day,
                                      const QStringList& lines, bool changed, QString* message);
    // Forgets the current note without writing it.
    void Clear();

  private:
    QString m_path;
    QDate m_day;
};

} // namespace taldrin
