#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace taldrin
{

class TDir;

// The note boxes of a project, in the order they are written back and read: the notes
// page's tabs and the costs page's notes box (BuyItem).
enum class NoteBox { ToDo, OnHold, Done, SomeDay, BuyItem, Links, Actions };
inline constexpr std::array<NoteBox, 7> kNoteBoxes = {
    NoteBox::ToDo,    NoteBox::OnHold, NoteBox::Done,   NoteBox::SomeDay,
    NoteBox::BuyItem, NoteBox::Links,  NoteBox::Actions};

// The box's file base name ("OnHold" for the Waiting On tab).
QString NoteBaseName(NoteBox box);
// The project that shows every project's pages gathered.
inline const QString kSummaryProject = QStringLiteral("Summary");

// Every character of code 32 or less (blanks, tabs, line breaks) removed from both ends of
// the whole text; no lines for a text that is all blank.
QStringList TrimNoteLines(const QStringList& lines);

// A box's "Summary" page: for every entry of the list after the first whose data folder
// holds the box's file with at least one line, "[" + name + "]" and that file's non-blank
// lines indented by three blanks, an empty line between entries.
QStringList BuildSummaryPage(const TDir& dir, const QStringList& entries, NoteBox box);
// Where the summary of a box is kept: DocumentsDir + base name + ".txt".
QString SummaryPath(const TDir& dir, NoteBox box);

// A line of the Links page to open: the line trimmed; empty when there is nothing to open.
QString LinkToOpen(const QString& line);

// One note box's file: the project's page it shows and writes back. Written only when the
// lines differ from what the file holds, so an old file the user did not touch keeps its
// bytes.
class NotePage
{
  public:
    explicit NotePage(NoteBox box) : m_box(box) {}

    NoteBox Box() const { return m_box; }
    // The file the box writes to; empty before the first project and for a summary.
    const QString& BoundFile() const { return m_bound; }
    bool IsSummary() const { return m_summary; }

    // Binds the box to the project's page and returns the lines to show: the file's, none
    // when it is missing, or for "Summary" the page gathered from every project (written to
    // SummaryPath). An empty project binds nothing, nor does a file that exists but cannot
    // be read. What the status line should say goes to status ("not saved: " + the summary's
    // path, "not read: " + a page's).
    QStringList Select(const TDir& dir, const QString& project, const QStringList& entries,
                       QString* status = nullptr);
    // Writes the lines to the bound file. True when written or nothing was due; false with
    // the path in failedPath when the write failed.
    bool Save(const QStringList& lines, QString* failedPath = nullptr);

  private:
    NoteBox m_box;
    QString m_bound;
    QString m_onDisk; // the file's text as last read or written
    bool m_summary = false;
};

} // namespace taldrin
