// The costs ledger: its file, its commands and the balance.
#include "planner/ledger/CostsLedger.h"

#include "foundation/TextFile.h"
#include "tests/support/LocaleGuard.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// Each test gets a fresh folder; money.txt inside it does not exist until a test writes it.
struct LedgerFixture : ::testing::Test {
    QTemporaryDir folder{TestEnvironment::home() + QStringLiteral("/project-XXXXXX")};
    QString path() const { return folder.path() + QStringLiteral("/money.txt"); }
    // A fixed date makes the dates of added records predictable.
    const QDateTime june19{QDate(2012, 6, 19), QTime(9, 0)};

    CostsLedger loaded()
    {
        CostsLedger ledger;
        // Loading also binds the ledger to this path, which is where Save and Export write.
        ledger.Load(path());
        return ledger;
    }
};

// The rows Python's csv module reads from a file.
QList<QStringList> PythonCsvRows(const QString& path)
{
    // Python's csv module reads the saved file, with newline='' so that quoted fields and CRLF
    // line ends are parsed as a spreadsheet would parse them, and prints the rows as JSON.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,json,sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))"),
                  path});
    // The wait is capped at 30 seconds.
    python.waitForFinished(30000);
    QList<QStringList> rows;
    // Each JSON inner array becomes one row of cell strings.
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

} // namespace

TEST_F(LedgerFixture, WithoutAFileItIsTheTitlesAnd99EmptyRecordsAndSavesThemAll)
{
    CostsLedger ledger = loaded();
    // With no file, the title row plus 99 empty records make 100 rows, with the current row on the
    // first record.
    ASSERT_EQ(ledger.Table().rowCount(), 100);
    EXPECT_EQ(ledger.Table().row(0), CostsLedger::Titles());
    EXPECT_EQ(ledger.Table().currentRow(), 1);
    ASSERT_TRUE(ledger.Save());
    // Only the title with a blank in it is quoted; each empty record is written as three commas.
    QByteArray expected = "\"Item name\",Date,Debit,Credit\r\n";
    for (int i = 0; i < 99; ++i)
        expected += ",,,\r\n";
    EXPECT_EQ(readBytes(path()), expected);
}

TEST_F(LedgerFixture, RoundTripsThroughTheFileAsASpreadsheetReadsIt)
{
    CostsLedger ledger = loaded();
    // Each AddRecord puts a new record at row 1, with "..." as the item, its date and "$0.00" as
    // the debit, so the second call's date lands on top.
    ledger.AddRecord(june19);
    ledger.AddRecord(june19.addDays(1));
    // A comma and embedded quotes force CSV quoting and quote doubling, which the Python reader
    // must undo.
    ledger.Table().setCell(1, CostsLedger::ItemColumn, QStringLiteral("Paint, \"white\""));
    ledger.Table().setCell(2, CostsLedger::CreditColumn, QStringLiteral("$7.75"));
    ledger.Table().setCell(3, CostsLedger::ItemColumn, QStringLiteral("Über-Kabel"));
    ASSERT_TRUE(ledger.Save());

    // Add Record twice: the newer record on top, its date quoted for its blank and comma.
    EXPECT_EQ(ledger.Table().row(1),
              (QStringList{"Paint, \"white\"", "Jun 20, 2012", "$0.00", ""}));
    EXPECT_EQ(ledger.Table().row(2), (QStringList{"...", "Jun 19, 2012", "$0.00", "$7.75"}));
    // The date is quoted because of the comma inside "Jun 19, 2012".
    EXPECT_EQ(TextFile::readLines(path()).value(2),
              QStringLiteral("...,\"Jun 19, 2012\",$0.00,$7.75"));

    const QList<QStringList> rows = PythonCsvRows(path());
    // Python must see exactly the table's rows and cells, including the 100 padding rows.
    ASSERT_EQ(rows.size(), ledger.Table().rowCount());
    for (int r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows.at(r), ledger.Table().row(r)) << "row " << r;

    const CostsLedger again = loaded();
    // Loading the saved file gives back an identical table.
    EXPECT_EQ(again.Table(), ledger.Table());
}

TEST_F(LedgerFixture, CommandsKeepTheTitleRow)
{
    CostsLedger ledger = loaded();
    ledger.AddRecord(june19);
    // Row 0 is the titles, so an insert there goes to row 1, giving 100 + 2 = 102 rows.
    ledger.InsertRecord(0, june19.addDays(-1)); // taken as row 1
    EXPECT_EQ(ledger.Table().row(0), CostsLedger::Titles());
    EXPECT_EQ(ledger.Table().cell(1, CostsLedger::DateColumn), QStringLiteral("Jun 18, 2012"));
    EXPECT_EQ(ledger.Table().rowCount(), 102);

    // Deleting, clearing or dating row 0 all leave the title row and the row count unchanged.
    ledger.DeleteRow(0);
    ledger.ClearRow(0);
    ledger.SetDate(0, 1, june19);
    EXPECT_EQ(ledger.Table().row(0), CostsLedger::Titles());
    EXPECT_EQ(ledger.Table().rowCount(), 102);

    // The second number is counted back from the given day: 19 June less 3 gives "Jun 16, 2012".
    ledger.SetDate(2, 3, june19);
    EXPECT_EQ(ledger.Table().cell(2, CostsLedger::DateColumn), QStringLiteral("Jun 16, 2012"));
    ledger.ClearRow(2);
    EXPECT_EQ(ledger.Table().row(2), (QStringList{"", "", "", ""}));
    // Deleting a record row removes it, so the count falls from 102 to 101.
    ledger.DeleteRow(1);
    EXPECT_EQ(ledger.Table().rowCount(), 101);
}

TEST(LedgerBalance, IsExactToTheCentAndLeavesOutWhatIsNoAmount)
{
    const struct {
        QStringList debits;
        QStringList credits;
        const char* text;
    } cases[] = {
        {{"$12.50", "$7.75", "x"}, {}, "Credits: $0.00 Debits: $20.25 Balance: -$20.25"},
        {{"-5", "$3"}, {"", "10.10"}, "Credits: $10.10 Debits: $3.00 Balance: $7.10"},
        {{"0.1", "0.2"}, {"0.3"}, "Credits: $0.30 Debits: $0.30 Balance: $0.00"},
        {{"$-5", "1,000.00"}, {"$$4.5"}, "Credits: $4.50 Debits: $0.00 Balance: $4.50"},
    };
    for (const auto& c : cases) {
        // Six rows give the title row and room for up to five entries per column.
        GridTable table(6, CostsLedger::kColumns);
        table.setRow(0, CostsLedger::Titles());
        for (int i = 0; i < c.debits.size(); ++i)
            table.setCell(i + 1, CostsLedger::DebitColumn, c.debits.at(i));
        for (int i = 0; i < c.credits.size(); ++i)
            table.setCell(i + 1, CostsLedger::CreditColumn, c.credits.at(i));
        EXPECT_EQ(ComputeBalance(table).Text(), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(LedgerBalance, ReadsAndWritesTheLocaleDecimalSeparator)
{
    // The German locale uses a comma as its decimal separator for both parsing and output.
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    GridTable table(3, CostsLedger::kColumns);
    table.setCell(1, CostsLedger::DebitColumn, QStringLiteral("$12,50"));
    table.setCell(2, CostsLedger::CreditColumn, QStringLiteral("1234,05"));
    // 1234,05 less 12,50 gives 1221,55, printed without a thousands separator.
    EXPECT_EQ(ComputeBalance(table).Text(),
              QStringLiteral("Credits: $1234,05 Debits: $12,50 Balance: $1221,55"));
}

TEST_F(LedgerFixture, AFileThatCannotBeReadIsNeverWrittenOver)
{
    // A folder where the file should be: it exists and cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(path()));
    ASSERT_TRUE(TextFile::writeLines(path() + QStringLiteral("/inside.txt"), {"kept"}));
    CostsLedger ledger = loaded();
    // A directory at the ledger path makes the ledger unreadable, yet it still shows the 100-row
    // default table.
    EXPECT_TRUE(ledger.Unreadable());
    EXPECT_EQ(ledger.Table().rowCount(), 100);
    ledger.AddRecord(june19);
    // AddRecord does nothing on an unreadable ledger, so row 1 stays empty.
    EXPECT_EQ(ledger.Table().cell(1, 0), QString());
    // Save reports success without touching the path: the directory and the file inside it
    // survive.
    EXPECT_TRUE(ledger.Save());
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(TextFile::readLines(path() + QStringLiteral("/inside.txt")), QStringList{"kept"});
}

TEST_F(LedgerFixture, AFailedSaveNamesTheFileAndKeepsTheTable)
{
    CostsLedger ledger = loaded();
    ledger.AddRecord(june19);
    ASSERT_TRUE(ledger.Save());
    const QByteArray before = readBytes(path());
    ledger.Table().setCell(1, 0, QStringLiteral("Nails"));
    // This time the fault comes at the sync step, after the bytes are written.
    TextFile::setSaveFaultHook([](const QString&) {
        return std::optional<TextFile::SaveFault>({TextFile::SaveStep::Sync, "disk gone"});
    });
    QString failed;
    EXPECT_FALSE(ledger.Save(&failed));
    TextFile::setSaveFaultHook({});
    // The failed path is returned through the out parameter.
    EXPECT_EQ(failed, path());
    // The file on disk still holds the bytes of the last good save, and the table keeps the
    // unsaved edit.
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(ledger.Table().cell(1, 0), QStringLiteral("Nails"));
}

TEST_F(LedgerFixture, ExportWritesMoneyCsvBesideTheLedger)
{
    CostsLedger ledger = loaded();
    ledger.AddRecord(june19);
    QString error;
    const QString csv = ledger.Export(&error);
    // The export goes next to the ledger as money.csv, in the same CSV form as the ledger itself.
    EXPECT_EQ(csv, folder.path() + QStringLiteral("/money.csv"));
    EXPECT_EQ(TextFile::readLines(csv).value(1), QStringLiteral("...,\"Jun 19, 2012\",$0.00,"));

    CostsLedger unbound;
    // A ledger never loaded has no path, so Export returns an empty path and sets an error text.
    EXPECT_TRUE(unbound.Export(&error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}
