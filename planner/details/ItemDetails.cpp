/*
 * Reads and writes an item's details as up to three sibling text files: the steps, the sheet as
 * CSV and the sheet's layout as a small INI text. ItemDetailsFiles derives the sheet and layout
 * paths from the steps path. LoadDetails reads whichever files exist and notes those it cannot
 * read. SaveDetails writes each part when it has content, skipping a file whose lines would not
 * change, and removes it when empty. The remaining helpers serve the form: the printed footer,
 * renaming an item's line and finding the lines the form added.
 */
#include "planner/details/ItemDetails.h"

#include "foundation/DateFormat.h"
#include "foundation/Error.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/ProjectFolders.h"
#include "planner/details/FormulaSheet.h"

#include <QFile>
#include <QFileInfo>

namespace taldrin
{

namespace
{

// Comma-separated with no spaces: {64, 80} gives "64,80", and an empty list gives "".
QString Joined(const QList<int>& sizes)
{
    QStringList parts;
    for (int size : sizes)
        parts.append(QString::number(size));
    return parts.join(u',');
}

// One bad part rejects the whole list: " 64 , 80" gives {64, 80}, "64,,80" skips the empty part,
// and "64,x,80" or "-1" gives {}. LayoutFits never accepts an empty list, so such sizes are never
// applied.
QList<int> Sizes(const QString& text)
{
    QList<int> sizes;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (!ok || size < 0)
            return {};
        sizes.append(size);
    }
    return sizes;
}

// Drops the last four characters, so the path must end in a four-character suffix such as ".txt":
// "cal/item.txt" with ".csv" gives "cal/item.csv".
QString Swapped(const QString& path, const char* suffix)
{
    return path.left(path.size() - 4) + QLatin1String(suffix);
}

void Remove(const QString& path)
{
    // A file that cannot be removed stays; nothing is lost by that.
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

// Writes unless the file already holds exactly these lines.
bool WriteChanged(const QString& path, const QStringList& lines, QString* error)
{
    bool ok = false;
    // A file that is missing or cannot be read is written again.
    if (QFileInfo::exists(path) && TextFile::readLines(path, &ok) == lines && ok)
        return true;
    return TextFile::writeLines(path, lines, error);
}

} // namespace

QStringList GridLayoutLines(const GridLayout& layout)
{
    // The names follow in the QMap's sorted key order, one "name=cell" line each.
    QStringList lines{QStringLiteral("[Grid]"),
                      QStringLiteral("ColumnWidths=") + Joined(layout.columnWidths),
                      QStringLiteral("RowHeights=") + Joined(layout.rowHeights),
                      QStringLiteral("FontName=") + layout.fontName,
                      QStringLiteral("FontSize=") + QString::number(layout.fontSize),
                      QStringLiteral("[Names]")};
    for (auto it = layout.names.cbegin(); it != layout.names.cend(); ++it)
        lines.append(it.key() + u'=' + it.value());
    return lines;
}

// Section headers and the [Grid] keys are matched case-insensitively, while name keys keep their
// case. Lines before any section, lines in unknown sections, and lines without "=" or starting
// with it are skipped. A repeated name keeps its last cell. A non-numeric or negative FontSize
// becomes 0.
GridLayout ParseGridLayout(const QStringList& lines)
{
    GridLayout layout;
    QString section;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // "[Grid]" becomes "grid".
            section = line.mid(1, line.size() - 2).toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (section == QStringLiteral("names")) {
            layout.names.insert(key, value);
        } else if (section == QStringLiteral("grid")) {
            const QString k = key.toLower();
            if (k == QStringLiteral("columnwidths"))
                layout.columnWidths = Sizes(value);
            else if (k == QStringLiteral("rowheights"))
                layout.rowHeights = Sizes(value);
            else if (k == QStringLiteral("fontname"))
                layout.fontName = value;
            else if (k == QStringLiteral("fontsize"))
                layout.fontSize = qMax(0, value.toInt());
        }
    }
    return layout;
}

bool LayoutFits(const QList<int>& sizes, int count)
{
    // An empty list never fits, even when count is 0.
    return !sizes.isEmpty() && sizes.size() == count;
}

ItemDetailsFiles::ItemDetailsFiles(const ProjectFolders& folders, const QString& itemName)
{
    // With an empty key or no steps path, all three paths stay empty and HasFiles is false.
    if (ItemKey(itemName).isEmpty())
        return;
    m_steps = folders.ItemDetailsPath(itemName);
    if (m_steps.isEmpty())
        return;
    m_grid = Swapped(m_steps, ".csv");
    m_layout = Swapped(m_steps, ".cvf");
}

LoadedDetails LoadDetails(const ProjectFolders& folders, const QString& itemName)
{
    LoadedDetails loaded;
    const ItemDetailsFiles files(folders, itemName);
    if (!files.HasFiles())
        return loaded;
    const TextFile::ReadResult steps = TextFile::read(files.DetailsPath());
    if (steps.exists && steps.ok)
        loaded.steps = TextFile::splitLines(steps.text);
    else if (steps.exists)
        loaded.errors.append(QStringLiteral("could not load ") + files.DetailsPath());
    const TextFile::ReadResult grid = TextFile::read(files.GridPath());
    // The layout is read only after its sheet loads. A layout file that cannot be read is skipped
    // without an error.
    if (grid.exists && grid.ok) {
        loaded.csvLines = TextFile::splitLines(grid.text);
        const TextFile::ReadResult layout = TextFile::read(files.LayoutPath());
        if (layout.exists && layout.ok)
            loaded.layout = ParseGridLayout(TextFile::splitLines(layout.text));
    } else if (grid.exists) {
        loaded.errors.append(QStringLiteral("could not load ") + files.GridPath());
    }
    return loaded;
}

QStringList SaveDetails(const ProjectFolders& folders, const QString& itemName,
                        const QStringList& steps, const FormulaSheet& sheet,
                        const GridLayout& layout)
{
    const ItemDetailsFiles files(folders, itemName);
    if (!files.HasFiles())
        return {};
    // Lines are joined without a separator, so {"", "  "} counts as no steps.
    const bool hasSteps = !steps.join(QString()).trimmed().isEmpty();
    const bool hasCells = !sheet.IsEmpty();
    QStringList failed;
    if (hasSteps || hasCells) {
        try {
            // A folder that cannot be made is not reported here. The write that follows fails and
            // its path is returned instead.
            folders.EnsureCalendarDir();
        } catch (const TError&) {
            // The write below fails and names the file.
        }
    }
    if (hasSteps) {
        if (!WriteChanged(files.DetailsPath(), steps, nullptr))
            failed.append(files.DetailsPath());
    } else {
        Remove(files.DetailsPath());
    }
    if (hasCells) {
        // The layout is not attempted when the sheet fails, so at most one of the two paths is
        // returned.
        if (!WriteChanged(files.GridPath(), sheet.CsvLines(), nullptr))
            failed.append(files.GridPath());
        else if (!WriteChanged(files.LayoutPath(), GridLayoutLines(layout), nullptr))
            failed.append(files.LayoutPath());
    } else {
        Remove(files.GridPath());
        Remove(files.LayoutPath());
    }
    return failed;
}

QStringList SheetPrintFooter(const QDateTime& when, int page)
{
    return {QStringLiteral("Printed ") + FormatDate(QStringLiteral("d-mmm-yyyy"), when) + u' ' +
                FormatDate(QStringLiteral("h:nn am/pm"), when),
            QStringLiteral("Page ") + QString::number(page)};
}

QStringList RenamedItem(QStringList lines, int line, const QString& oldText,
                        const QString& newText)
{
    if (line < 0 || line >= lines.size() || lines.at(line) != oldText)
        line = int(lines.indexOf(oldText));
    if (line >= 0)
        lines[line] = newText;
    return lines;
}

// Each line of before cancels one equal line of after: before {"x","y"} and after {"x","x","z"}
// give {"x","z"}. Removed lines are not reported.
QStringList AddedLines(const QStringList& before, const QStringList& after)
{
    QStringList unmatched = before;
    QStringList added;
    for (const QString& line : after) {
        const qsizetype at = unmatched.indexOf(line);
        if (at >= 0)
            unmatched.removeAt(at);
        else
            added.append(line);
    }
    return added;
}

} // namespace taldrin
