#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace taldrin
{

class FormulaSheet;
class ProjectFolders;

// The layout companion of an item's sheet (".cvf"), which only the sheet reads back: column
// widths and row heights in pixels, the font, and the cells' names.
struct GridLayout {
    QList<int> columnWidths;
    QList<int> rowHeights;
    QString fontName;
    int fontSize = 0;
    QMap<QString, QString> names; // name -> cell name ("B3")

    bool operator==(const GridLayout&) const = default;
};
// A small INI text: [Grid] ColumnWidths, RowHeights, FontName, FontSize; [Names] name=cell.
QStringList GridLayoutLines(const GridLayout& layout);
GridLayout ParseGridLayout(const QStringList& lines);
// A list of widths or heights fits only a sheet with that many columns or rows.
bool LayoutFits(const QList<int>& sizes, int count);

// The files of one item's details, named by the item's key in the project's calendar folder:
// key + ".txt" the steps, ".csv" the sheet, ".cvf" the sheet's layout. An item whose key is
// empty (a blank line) has no files.
class ItemDetailsFiles
{
  public:
    ItemDetailsFiles(const ProjectFolders& folders, const QString& itemName);

    bool HasFiles() const { return !m_steps.isEmpty(); }
    const QString& DetailsPath() const { return m_steps; }
    const QString& GridPath() const { return m_grid; }
    const QString& LayoutPath() const { return m_layout; }

  private:
    QString m_steps;
    QString m_grid;
    QString m_layout;
};

// What LoadDetails found: each part only when its file is there.
struct LoadedDetails {
    std::optional<QStringList> steps;
    std::optional<QStringList> csvLines;
    std::optional<GridLayout> layout;
    // "could not load " + path, for a file that is there and cannot be read.
    QStringList errors;
};
LoadedDetails LoadDetails(const ProjectFolders& folders, const QString& itemName);

// Steps that are blank when joined and trimmed remove the ".txt"; a sheet without a
// non-blank cell removes the ".csv" and its ".cvf"; otherwise they are written (a file whose
// text would not change is left as it is, so old files keep their bytes). The calendar
// folder is made when something is written. Returns the paths that could not be written.
QStringList SaveDetails(const ProjectFolders& folders, const QString& itemName,
                        const QStringList& steps, const FormulaSheet& sheet,
                        const GridLayout& layout);

// The footer of a printed sheet's page: "Printed " + date ("d-mmm-yyyy") + " " + time
// ("h:nn am/pm") and "Page " + page, for the two ends of the footer.
QStringList SheetPrintFooter(const QDateTime& when, int page);

// An item renamed in the form: the line it was opened on, where it still holds the old text,
// else the first line that does, becomes the new name; the lines are unchanged when none does.
QStringList RenamedItem(QStringList lines, int line, const QString& oldText,
                        const QString& newText);

// The day editor's "Add ToDo" hands its whole text over as the steps; what comes back to be
// added to the page is only the lines the form added: each line of `after` beyond those
// matched, one for one, by a line of `before`.
QStringList AddedLines(const QStringList& before, const QStringList& after);

} // namespace taldrin
