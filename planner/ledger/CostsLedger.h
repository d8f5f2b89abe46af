#pragma once

#include "foundation/GridTable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace taldrin
{

// A project's costs: a table of records (item name, date, debit, credit) under a title row,
// kept in money.txt in the project's folder as a grid table file. The ledger is bound to one
// project at a time; it writes back to that project's file only, and never over a file it
// could not read.
class CostsLedger
{
  public:
    enum Column { ItemColumn, DateColumn, DebitColumn, CreditColumn };
    static constexpr int kColumns = 4;
    // An empty ledger: the titles and 99 empty records.
    static constexpr int kEmptyRows = 100;

    CostsLedger();

    static QStringList Titles();
    // The ledger file of a project folder (ending in "/"): money.txt in it.
    static QString LedgerPath(const QString& projectDir);
    // "mmm d, yyyy" (Jun 19, 2012).
    static QString DateText(const QDateTime& when);

    GridTable& Table() { return m_table; }
    const GridTable& Table() const { return m_table; }
    // The file the table is written to; empty while no project is bound.
    const QString& Path() const { return m_path; }
    // The bound file exists but could not be read: the table stays empty and is not written.
    bool Unreadable() const { return m_unreadable; }

    // Binds the ledger to a project's file (empty: to none) and reads it: the titles and 99
    // empty records when there is no file, else one row per line with the titles written
    // again; the first record becomes the current row. Write back the old one first (Save).
    void Load(const QString& path);
    // Writes the whole table to the bound file. True when written or when there is nothing
    // to write (no project, an unread file); false with the path in failedPath otherwise.
    bool Save(QString* failedPath = nullptr) const;

    // The commands. Rows are table rows (0 the titles); nothing happens on a read-only ledger.
    // A new record at row 1 ("...", today, "$0.00"): the newest stays on top.
    void AddRecord(const QDateTime& now);
    // A new record at the row (row 0 is taken as 1, so the titles stay on top).
    void InsertRecord(int row, const QDateTime& now);
    void DeleteRow(int row);
    void ClearRow(int row);
    // The row's date: now minus daysAgo days.
    void SetDate(int row, int daysAgo, const QDateTime& now);

    // "export": the table as money.csv beside the ledger file; the path written, or empty
    // with the reason in error.
    QString Export(QString* error) const;

  private:
    void Empty();
    bool Editable(int row) const;
    void FillRecord(int row, const QDateTime& now);

    GridTable m_table;
    QString m_path;
    bool m_unreadable = false;
};

// The balance of a ledger, exact to the cent: "$" signs are dropped; empty cells, negative
// amounts and text that is not a number are left out.
struct LedgerBalance {
    qint64 debitCents = 0;
    qint64 creditCents = 0;
    qint64 BalanceCents() const { return creditCents - debitCents; }
    // "Credits: $0.00 Debits: $20.25 Balance: -$20.25", with the locale's decimal separator.
    QString Text() const;
};
LedgerBalance ComputeBalance(const GridTable& table);
// An amount in cents as "0.00" (no group separators), the locale's decimal separator.
QString AmountText(qint64 cents);
// A cell's amount in cents under the value rule after removing "$"; -1 when it has none.
qint64 CellCents(const QString& cell);

} // namespace taldrin
