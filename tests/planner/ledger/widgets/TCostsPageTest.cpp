// The costs page inside the started main window: when the ledger is written and read.
#include "planner/ledger/widgets/TCostsPage.h"

#include "foundation/widgets/EditorText.h"
#include "planner/notes/widgets/TNoteBox.h"
#include "tests/planner/widgets/PlannerFixture.h"
#include "tests/planner/widgets/PrintToPdf.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace taldrin;
using namespace planner_fixture;

namespace
{

// The built-in list: 0 @Life, 1 Work, 2 Family, 3 Fun.
struct CostsWindow : Planner {
    // The window is shown and made active before the costs page is brought up, so focus and layout
    // behave as they would for a user.
    CostsWindow()
    {
        form.show();
        QApplication::setActiveWindow(&form);
        session().ShowPage(PlannerPageSlot::Costs);
    }
    TCostsPage& costs() { return *form.findChild<TCostsPage*>(); }
    QTableWidget& money() { return *costs().Money(); }
    QString cell(int row, int column)
    {
        // A cell that was never set has no item and reads as empty text.
        const QTableWidgetItem* item = money().item(row, column);
        return item ? item->text() : QString();
    }
    void type(int row, int column, const QString& text)
    {
        // Replacing the item stands in for typing into the cell.
        money().setItem(row, column, new QTableWidgetItem(text));
    }
    QString ledger(const QString& project)
    {
        // Each project keeps its own money.txt in its project folder.
        return session().Folders(project).ProjectDir() + QStringLiteral("money.txt");
    }
};

} // namespace

TEST(TCostsPage, ProjectAsTableIsWrittenBeforeBsIsRead)
{
    CostsWindow w;
    // The Family ledger has its own first row and one record; the check on row 0 below shows the
    // title row is replaced by the standard titles when the file is read.
    writeBytes(w.ledger(QStringLiteral("Family")), "x,y,z,w\r\nRent,\"Jun 1, 2012\",$900.00,\r\n");
    // Work has no ledger file, so it opens as the 100-row default.
    w.form.SelectProject(1);
    EXPECT_EQ(w.costs().Heading()->text(), QStringLiteral("Work Costs"));
    EXPECT_EQ(w.money().rowCount(), 100);
    w.type(1, 0, QStringLiteral("Paint"));
    // Switching to Family saves Work's typed cell before Family's ledger is read.
    w.form.SelectProject(2);
    EXPECT_EQ(TextFile::readLines(w.ledger(QStringLiteral("Work"))).value(1),
              QStringLiteral("Paint,,,"));
    // A ledger read from a file keeps its own row count and is not padded to 100.
    EXPECT_EQ(w.money().rowCount(), 2);
    EXPECT_EQ(w.cell(0, 0), QStringLiteral("Item name"));
    EXPECT_EQ(w.cell(1, 2), QStringLiteral("$900.00"));
}

TEST(TCostsPage, TheLedgerIsSavedWhenTheProgramCloses)
{
    CostsWindow w;
    w.form.SelectProject(1);
    // The table holds focus on purpose, so the close path must save without a focus-out first.
    w.money().setFocus();
    QCoreApplication::processEvents();
    w.type(1, 0, QStringLiteral("Tiles"));
    EditorText::setLines(w.costs().Notes(), {"ask for a discount"});
    // The closing sequence, with the table still holding the focus.
    w.session().Close();
    EXPECT_EQ(TextFile::readLines(w.ledger(QStringLiteral("Work"))).value(1),
              QStringLiteral("Tiles,,,"));
    // The costs notes are saved to BuyItem.txt in the project's data folder.
    EXPECT_EQ(TextFile::readLines(w.session().Folders(QStringLiteral("Work")).DataDir() +
                                  QStringLiteral("BuyItem.txt")),
              QStringList{"ask for a discount"});
}

TEST(TCostsPage, AddRecordBalanceAndExport)
{
    CostsWindow w;
    w.form.SelectProject(1);
    // Both the button and the menu action add a record, which is why the export shows row 2 also
    // carrying "..." and the date.
    w.costs().findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    w.costs().Menu()->findChild<QAction*>(QStringLiteral("actAddRecord"))->trigger();
    // The record is dated from the fixed clock.
    EXPECT_EQ(w.cell(1, 1), QStringLiteral("Mar 6, 2024"));
    EXPECT_EQ(w.money().currentRow(), 1);
    w.type(1, 2, QStringLiteral("$12.50"));
    w.type(2, 2, QStringLiteral("$7.75"));
    w.type(3, 2, QStringLiteral("x"));
    // The balance matches the ledger test: 12.50 + 7.75, with "x" left out.
    w.costs().findChild<QPushButton*>(QStringLiteral("btnBalance"))->click();
    EXPECT_EQ(w.costs().BalanceLabel()->text(),
              QStringLiteral("Credits: $0.00 Debits: $20.25 Balance: -$20.25"));

    w.costs().findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
    const QString csv =
        w.session().Folders(QStringLiteral("Work")).ProjectDir() + QStringLiteral("money.csv");
    // Export hands the CSV path to the desktop to open as a document.
    EXPECT_EQ(w.desk.opened, QStringList{QStringLiteral("document:") + csv});
    EXPECT_EQ(TextFile::readLines(csv).value(2), QStringLiteral("...,\"Mar 6, 2024\",$7.75,"));
}

TEST(TCostsPage, AnUnreadableLedgerIsShownEmptyReadOnlyAndLeftUntouched)
{
    CostsWindow w;
    // A directory at the ledger path makes it unreadable.
    QDir().mkpath(w.ledger(QStringLiteral("Work")));
    w.form.SelectProject(1);
    EXPECT_EQ(w.form.Status(), QStringLiteral("not read: ") + w.ledger(QStringLiteral("Work")));
    EXPECT_EQ(w.money().rowCount(), 100);
    // The unreadable table cannot be edited, and AddRecord leaves it untouched.
    EXPECT_EQ(w.money().editTriggers(), QAbstractItemView::NoEditTriggers);
    w.costs().AddRecord();
    EXPECT_EQ(w.cell(1, 0), QString());
    // Switching projects and closing both leave the directory where it was.
    w.form.SelectProject(2);
    w.form.close();
    EXPECT_TRUE(QFileInfo(w.ledger(QStringLiteral("Work"))).isDir());
}

TEST(TCostsPage, AFailedSaveIsToldAndTheTableKeepsItsContent)
{
    CostsWindow w;
    w.form.SelectProject(1);
    w.type(1, 0, QStringLiteral("Glue"));
    // Only the ledger save fails; any other file this save touches still writes normally.
    TextFile::setSaveFaultHook([](const QString& path) {
        return path.endsWith(QLatin1String("money.txt"))
                   ? std::optional<TextFile::SaveFault>({TextFile::SaveStep::Write, "no"})
                   : std::nullopt;
    });
    w.costs().findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    TextFile::setSaveFaultHook({});
    // The status names the file that failed, and the typed cell stays in the table.
    EXPECT_EQ(w.form.Status(), QStringLiteral("not saved: ") + w.ledger(QStringLiteral("Work")));
    EXPECT_EQ(w.cell(1, 0), QStringLiteral("Glue"));
}

TEST(TCostsPage, ClearTextAndPrintWorkOnTheCostsNotes)
{
    CostsWindow w;
    w.form.SelectProject(1);
    EditorText::setLines(w.costs().Notes(), {"Buy: 3 litres of paint"});
    {
        // The PDF is captured within this block, so the checks read it while the output object
        // still exists.
        PrintToPdf output(QStringLiteral("costs.pdf"));
        // Answering No prints a full page.
        w.desk.answers = {Desktop::Answer::No}; // a full page
        w.form.findChild<QPushButton*>(QStringLiteral("btnPrintNote"))->click();
        const QString text = pdfText(output.pdf);
        // The printout carries the project and page as 'Work>Costs' together with the note text.
        EXPECT_TRUE(text.contains(QStringLiteral("'Work>Costs'"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Buy: 3 litres of paint")));
    }
    // The Yes answer confirms clearing, which empties the costs notes.
    w.desk.answers = {Desktop::Answer::Yes};
    w.form.findChild<QPushButton*>(QStringLiteral("btnClearText"))->click();
    EXPECT_EQ(EditorText::lines(w.costs().Notes()), QStringList());
}
