/*
 * Keeps a money ledger as a GridTable whose row 0 holds the four column titles and whose later
 * rows are records of item, date, debit and credit. Load reads a project's "money.txt"; a missing
 * file gives the empty table, and an unreadable one is marked so that Save and the edits leave it
 * untouched. The edit methods check that a path is set and the file was readable, and the
 * row-level edits also check the row through Editable. The free functions turn debit and credit
 * cells into cents, total them with a cap, and format the totals as credits, debits and balance.
 */
#include "planner/ledger/CostsLedger.h"

#include "foundation/DateFormat.h"
#include "foundation/TextFile.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <limits>

namespace taldrin
{

CostsLedger::CostsLedger()
{
    Empty();
}

QStringList CostsLedger::Titles()
{
    return {QStringLiteral("Item name"), QStringLiteral("Date"), QStringLiteral("Debit"),
            QStringLiteral("Credit")};
}

QString CostsLedger::LedgerPath(const QString& projectDir)
{
    // The name is appended directly, so projectDir must end with a separator; an empty dir gives
    // an empty path, which turns saving and editing off.
    return projectDir.isEmpty() ? QString() : projectDir + QStringLiteral("money.txt");
}

QString CostsLedger::DateText(const QDateTime& when)
{
    return FormatDate(QStringLiteral("mmm d, yyyy"), when);
}

void CostsLedger::Empty()
{
    m_table = GridTable(kEmptyRows, kColumns);
    m_table.setRow(0, Titles());
    // The first row under the titles starts as current.
    m_table.setCurrentRow(1);
}

void CostsLedger::Load(const QString& path)
{
    m_path = path;
    m_unreadable = false;
    Empty();
    if (path.isEmpty())
        return;
    const TextFile::ReadResult read = TextFile::read(path);
    // A file that exists but can't be read leaves the empty table and sets m_unreadable, so Save
    // will not overwrite it.
    if (read.exists && !read.ok) {
        m_unreadable = true;
        return;
    }
    if (read.exists) {
        // Read once here, so that an unreadable file is told apart from a missing one.
        const QStringList lines = TextFile::splitLines(read.text);
        QList<QStringList> rows;
        // The column count widens to the longest row so no cell is dropped; rows of 4 and 6 cells
        // give 6 columns.
        int columns = kColumns;
        for (const QString& line : lines) {
            rows.append(SplitGridLine(line));
            columns = std::max(columns, int(rows.last().size()));
        }
        m_table = GridTable(int(rows.size()), columns);
        for (int r = 0; r < rows.size(); ++r)
            m_table.setRow(r, rows.at(r));
    }
    // A file with no lines still gets a title row, and row 0 is always overwritten with the
    // titles.
    m_table.ensureSize(1, kColumns);
    const QStringList titles = Titles();
    for (int c = 0; c < kColumns; ++c)
        m_table.setCell(0, c, titles.at(c));
    m_table.setCurrentRow(m_table.rowCount() > 1 ? 1 : 0);
}

bool CostsLedger::Save(QString* failedPath) const
{
    // With no path or an unreadable file there is nothing to write, which counts as success.
    if (m_path.isEmpty() || m_unreadable)
        return true;
    if (SaveGridTable(m_table, m_path))
        return true;
    if (failedPath)
        *failedPath = m_path;
    return false;
}

bool CostsLedger::Editable(int row) const
{
    return !m_path.isEmpty() && !m_unreadable && row >= 0 && row < m_table.rowCount();
}

void CostsLedger::FillRecord(int row, const QDateTime& now)
{
    m_table.setCell(row, ItemColumn, QStringLiteral("..."));
    m_table.setCell(row, DateColumn, DateText(now));
    m_table.setCell(row, DebitColumn, QStringLiteral("$0.00"));
}

void CostsLedger::AddRecord(const QDateTime& now)
{
    // New records go to the top, just under the titles.
    InsertRecord(1, now);
}

void CostsLedger::InsertRecord(int row, const QDateTime& now)
{
    // The row is raised to at least 1 so the title row is never pushed down; row equal to rowCount
    // appends at the end.
    row = std::max(row, 1);
    if (m_path.isEmpty() || m_unreadable || row > m_table.rowCount())
        return;
    InsertGridRow(m_table, row);
    FillRecord(row, now);
    m_table.setCurrentRow(row);
}

void CostsLedger::DeleteRow(int row)
{
    if (Editable(row) && row > 0)
        DeleteGridRow(m_table, row);
}

void CostsLedger::ClearRow(int row)
{
    // The title row is never cleared.
    if (!Editable(row) || row == 0)
        return;
    for (int c = 0; c < m_table.columnCount(); ++c)
        m_table.setCell(row, c, QString());
}

void CostsLedger::SetDate(int row, int daysAgo, const QDateTime& now)
{
    // daysAgo 1 dates the record to the day before now.
    if (Editable(row) && row > 0)
        m_table.setCell(row, DateColumn, DateText(now.addDays(-daysAgo)));
}

QString CostsLedger::Export(QString* error) const
{
    if (m_path.isEmpty()) {
        if (error)
            *error = QStringLiteral("No project is selected.");
        return {};
    }
    // The CSV is written next to the ledger file, as "money.csv".
    const QString csv = QFileInfo(m_path).path() + QStringLiteral("/money.csv");
    if (!SaveGridTable(m_table, csv, error))
        return {};
    return csv;
}

qint64 CellCents(const QString& cell)
{
    QString text = cell;
    // Dollar signs are removed before parsing; "$12.345" gives 12.345, which becomes 1234.5 and
    // rounds away from zero to 1235 cents.
    text.remove(u'$');
    const double value = GridCellValue(text);
    if (value < 0)
        return -1;
    const double cents = std::round(value * 100.0);
    // The negated comparison also sends NaN to the cap, since any comparison with NaN is false.
    if (!(cents < double(std::numeric_limits<qint64>::max() / 4)))
        return std::numeric_limits<qint64>::max() / 4;
    return qint64(cents);
}

LedgerBalance ComputeBalance(const GridTable& table)
{
    LedgerBalance b;
    constexpr qint64 kCap = std::numeric_limits<qint64>::max() / 4;
    // Row 0 holds the titles and is skipped.
    for (int r = 1; r < table.rowCount(); ++r) {
        const qint64 debit = CellCents(table.cell(r, CostsLedger::DebitColumn));
        const qint64 credit = CellCents(table.cell(r, CostsLedger::CreditColumn));
        // Only positive amounts count; each sum stays at or below max/4, so adding one more capped
        // amount cannot overflow qint64 before the min.
        if (debit > 0)
            b.debitCents = std::min(kCap, b.debitCents + debit);
        if (credit > 0)
            b.creditCents = std::min(kCap, b.creditCents + credit);
    }
    return b;
}

QString AmountText(qint64 cents)
{
    // For example, 12345 cents gives "123", the locale's decimal point and "45", and 7 cents gives
    // "0" and "07".
    const qint64 whole = cents / 100;
    const qint64 fraction = cents % 100;
    return QString::number(whole) + QLocale().decimalPoint() +
           QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
}

QString LedgerBalance::Text() const
{
    const qint64 balance = BalanceCents();
    // A negative balance is shown as "-$" and its magnitude; -250 cents gives "-$2.50" where the
    // decimal point is ".".
    const QString balanceText =
        balance >= 0 ? u'$' + AmountText(balance) : QStringLiteral("-$") + AmountText(-balance);
    return QStringLiteral("Credits: $") + AmountText(creditCents) + QStringLiteral(" Debits: $") +
           AmountText(debitCents) + QStringLiteral(" Balance: ") + balanceText;
}

} // namespace taldrin
