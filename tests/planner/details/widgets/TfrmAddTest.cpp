// The item details form: its files, its steps and its sheet with the sheet's menu.
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/ProjectFolders.h"
#include "planner/details/widgets/TFormulaEditor.h"
#include "planner/details/widgets/TSheetGrid.h"
#include "planner/details/widgets/TStepsEditor.h"
#include "planner/details/widgets/TfrmAdd.h"
#include "tests/planner/widgets/PrintToPdf.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace taldrin;

namespace
{

const QString kPaint = QStringLiteral("Buy paint: 2 cans / blue");

// desk answers the form's prompts from scripted lists, clock fixes the time the print footer
// shows, and reported collects what the form reports.
struct DetailsForm : ::testing::Test {
    ScriptedDesktop desk;
    FakeClock clock{QDateTime(QDate(2024, 3, 6), QTime(14, 5))};
    TDir dir{TestEnvironment::home() + QStringLiteral("/program/")};
    QTemporaryDir documents{TestEnvironment::home() + QStringLiteral("/docs-XXXXXX")};
    QStringList reported;

    // Paths are built by appending to DocumentsDir, hence the trailing slash.
    DetailsForm() { dir.DocumentsDir = documents.path() + u'/'; }

    QString calendar() const { return dir.DocumentsDir + QStringLiteral("Home/calendar/"); }
    // A form as the day editor opens it, on view.
    std::unique_ptr<TfrmAdd> open(const QString& item)
    {
        // With no parent, the unique_ptr alone owns the form; the report callback is set before
        // LoadDetails so load errors are caught too.
        auto form = std::make_unique<TfrmAdd>(ProjectFolders(dir, QStringLiteral("Home")), nullptr);
        form->SetReport([this](const QString& text) { reported << text; });
        form->SetItemName(item);
        form->LoadDetails();
        form->show();
        return form;
    }
    static void done(TfrmAdd& form) { form.findChild<QPushButton*>("btnDone")->click(); }
    static void trigger(TfrmAdd& form, const char* action)
    {
        // The sheet's actions are found by object name under the grid.
        form.chart()->findChild<QAction*>(QLatin1String(action))->trigger();
    }
    static void clickGutter(TStepsEditor* steps, int line)
    {
        // Clicks 8 pixels into the gutter, level with the middle of that line.
        QTest::mouseClick(steps->Gutter(), Qt::LeftButton, {},
                          QPoint(8, steps->LineRect(line).center().y()));
    }
};

} // namespace

TEST_F(DetailsForm, OpensWithTwoPagesAndAnEmptySheetOfThirtyByAHundred)
{
    TfrmAdd form(ProjectFolders(dir, QStringLiteral("Home")), nullptr);
    EXPECT_EQ(form.windowTitle(), "Add Items");
    EXPECT_EQ(form.Pages()->tabText(0), "Details");
    EXPECT_EQ(form.Pages()->tabText(1), "Track");
    // The sheet's counts include the header row and column.
    EXPECT_EQ(form.chart()->Sheet().RowCount(), 100);
    EXPECT_EQ(form.chart()->Sheet().ColumnCount(), 30);
    // The view leaves the headers out, so model column 0 is A, model column 28 is AC and model row
    // 98 is labelled 99.
    EXPECT_EQ(form.chart()->model()->headerData(0, Qt::Horizontal).toString(), "A");
    EXPECT_EQ(form.chart()->model()->headerData(28, Qt::Horizontal).toString(), "AC");
    EXPECT_EQ(form.chart()->model()->headerData(98, Qt::Vertical).toString(), "99");
    EXPECT_TRUE(form.GridIsEmpty());
    EXPECT_TRUE(form.DetailsPath().isEmpty()); // no name yet
}

TEST_F(DetailsForm, DoneKeepsStepsAndSheetUnderTheItemsKey)
{
    auto form = open(kPaint);
    // The key drops everything but letters and digits from the item's text.
    EXPECT_EQ(form->DetailsPath(), calendar() + "Buypaint2cansblue.txt");
    EXPECT_EQ(form->GridPath(), calendar() + "Buypaint2cansblue.csv");
    form->SetSteps({"Go to the shop", "Pay"});
    form->chart()->SetCellText(1, 1, "Cans");
    form->chart()->SetCellText(1, 2, "2");
    // The width is kept in the .cvf file and comes back at 576.
    form->chart()->setColumnWidth(2, 150);
    done(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(readBytes(calendar() + "Buypaint2cansblue.txt"), "Go to the shop\r\nPay\r\n");
    const QStringList csv = TextFile::readLines(calendar() + "Buypaint2cansblue.csv");
    ASSERT_EQ(csv.size(), 100);
    // Columns 1–29 give 29 fields, so 27 commas follow "Cans,2".
    EXPECT_EQ(csv.at(1), "Cans,2" + QString(27, u','));
    EXPECT_TRUE(QFileInfo::exists(calendar() + "Buypaint2cansblue.cvf"));

    // Opened again, the details come back, and so do the sheet's column widths.
    auto again = open("//" + kPaint);
    EXPECT_EQ(again->Steps(), (QStringList{"Go to the shop", "Pay"}));
    EXPECT_EQ(again->chart()->Sheet().Text(1, 1), "Cans");
    EXPECT_EQ(again->chart()->columnWidth(2), 150);
    // Emptied and closed in another way: both files go.
    again->SetSteps({"  "});
    // Clearing the sheet and blanking the steps, then closing the window instead of pressing Done,
    // still saves, and so removes all three files.
    trigger(*again, "actClearAll");
    EXPECT_TRUE(again->GridIsEmpty());
    again->close();
    EXPECT_FALSE(QFileInfo::exists(calendar() + "Buypaint2cansblue.txt"));
    EXPECT_FALSE(QFileInfo::exists(calendar() + "Buypaint2cansblue.csv"));
    EXPECT_FALSE(QFileInfo::exists(calendar() + "Buypaint2cansblue.cvf"));
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(DetailsForm, AFormulaIsComputedAndSavedAsTyped)
{
    auto form = open(kPaint);
    TSheetGrid* grid = form->chart();
    grid->SetCellText(1, 1, "=SUM(A2:A4)");
    grid->SetCellText(2, 1, "4");
    grid->SetCellText(3, 1, "2.5");
    const QModelIndex a1 = grid->model()->index(0, 0);
    // Model index (0, 0) is A1: the display role shows 4 + 2.5 = 6.5, then 7.5 once A4 is 1, while
    // the edit role keeps the formula.
    EXPECT_EQ(a1.data(Qt::DisplayRole).toString(), "6.5");
    grid->SetCellText(4, 1, "1");
    EXPECT_EQ(a1.data(Qt::DisplayRole).toString(), "7.5");
    EXPECT_EQ(a1.data(Qt::EditRole).toString(), "=SUM(A2:A4)");
    done(*form);
    const QStringList csv = TextFile::readLines(calendar() + "Buypaint2cansblue.csv");
    ASSERT_GE(csv.size(), 2);
    // Row 0 is written as 29 empty fields.
    EXPECT_EQ(csv.at(0), QString(28, u','));
    EXPECT_EQ(csv.at(1).section(u',', 0, 0), "=SUM(A2:A4)");
}

TEST_F(DetailsForm, ItsCsvReadsBackInPythonsCsvModuleAsTheSameCells)
{
    auto form = open(kPaint);
    TSheetGrid* grid = form->chart();
    // Each cell needs quoting or care: a comma, quotes, surrounding spaces, a non-ASCII letter,
    // and a formula with a comma inside its quotes.
    const QList<QStringList> cells{
        {"Paint, blue", "say \"hi\"", " padded ", "=MAX(A3,B3)"},
        {"", "12.5", "Café", "=IF(B2>1,\"big, really\",\"small\")"},
    };
    grid->Model()->ChangeCells([&](FormulaSheet& sheet) { sheet.SetBlock(1, 1, cells); });
    done(*form);
    QProcess python;
    // Python's csv module reads the saved file and prints its rows as JSON.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))\n"),
                  calendar() + "Buypaint2cansblue.csv"});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), 100);
    for (int r = 0; r < 100; ++r) {
        const QJsonArray fields = rows.at(r).toArray();
        // Every row, row 0 included, has 29 fields, matched against sheet columns 1 to 29.
        ASSERT_EQ(fields.size(), 29) << r;
        for (int c = 0; c < 29; ++c)
            EXPECT_EQ(fields.at(c).toString(), grid->Sheet().Text(r, c + 1)) << r << "," << c;
    }
}

TEST_F(DetailsForm, AGutterClickTicksAndUnticksAStepWithAWebAddress)
{
    auto form = open(kPaint);
    form->Pages()->setCurrentIndex(0);
    form->SetSteps({"see http://example.org", "", "/one slash"});
    TStepsEditor* steps = form->todo();
    // The first click adds the "//" tick to the line and the second takes it off.
    clickGutter(steps, 0);
    EXPECT_EQ(steps->Lines().at(0), "//see http://example.org");
    clickGutter(steps, 0);
    EXPECT_EQ(steps->Lines().at(0), "see http://example.org");
    // Blank lines and a single "/" are left alone.
    clickGutter(steps, 1);
    clickGutter(steps, 2);
    EXPECT_EQ(steps->Lines(), (QStringList{"see http://example.org", "", "/one slash"}));
    // Tab puts in blanks.
    steps->setFocus();
    steps->setTextCursor(QTextCursor(steps->document()->findBlockByNumber(1)));
    QTest::keyClicks(steps, "ab");
    QTest::keyClick(steps, Qt::Key_Tab);
    QTest::keyClicks(steps, "c");
    EXPECT_EQ(steps->Lines().at(1), "ab      c");
}

TEST_F(DetailsForm, LeavingTheNameFieldLoadsThatItemsDetails)
{
    writeBytes(calendar() + "Callthebank.txt", "Ask about fees\r\n");
    auto form = open(kPaint);
    form->SetSteps({"mine"});
    form->item_name()->setFocus();
    form->item_name()->setText("Call the bank");
    // Return leaves the name field; a file for the new name replaces the unsaved steps, and the
    // form stays open.
    QTest::keyClick(form->item_name(), Qt::Key_Return);
    EXPECT_EQ(form->Steps(), QStringList{"Ask about fees"});
    EXPECT_TRUE(form->isVisible());
    // Without a file the steps stay.
    form->item_name()->setText("Something new");
    // With no file for the new name, the steps on screen are kept.
    QTest::keyClick(form->item_name(), Qt::Key_Return);
    EXPECT_EQ(form->Steps(), QStringList{"Ask about fees"});
}

TEST_F(DetailsForm, AFailedSaveIsReportedAndTheFormStaysUntilTheUserLetsGo)
{
    auto form = open(kPaint);
    form->SetSteps({"keep me"});
    // Every save fails from here until the hook is cleared.
    TextFile::setSaveFaultHook([](const QString&) -> std::optional<TextFile::SaveFault> {
        return TextFile::SaveFault{TextFile::SaveStep::Flush, TextFile::diskFullError()};
    });
    // The first failed Done is answered Cancel, which keeps the form and its steps; the second is
    // answered Discard, which lets it close.
    desk.answers = {Desktop::Answer::Cancel, Desktop::Answer::Discard};
    done(*form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Steps(), QStringList{"keep me"});
    EXPECT_EQ(reported, QStringList{"not saved: " + calendar() + "Buypaint2cansblue.txt"});
    done(*form);
    TextFile::setSaveFaultHook({});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(desk.asked.size(), 2);
}

TEST_F(DetailsForm, TheSheetMenuInsertsDeletesNamesAndCopies)
{
    auto form = open(kPaint);
    TSheetGrid* grid = form->chart();
    grid->SetCellText(2, 1, "3");
    grid->SetCellText(3, 1, "4");
    grid->SetCellText(1, 2, "=SUM(A2:A3)");
    // With A3 current, the row goes in at row 3: the 4 moves to A4 and the sum stretches to A2:A4.
    grid->SetCurrentCell(3, 1);
    trigger(*form, "actInsertRow");
    EXPECT_EQ(grid->Sheet().Text(1, 2), "=SUM(A2:A4)");
    EXPECT_EQ(grid->Sheet().Text(4, 1), "4");
    EXPECT_EQ(grid->model()->rowCount(), 100);
    grid->SetCurrentCell(1, 1);
    // The column goes in at A, shifting the formula to C1 and its range to B; deleting the current
    // column undoes that, and deleting row 2 shrinks the range to A2:A3 and the model to 99 rows.
    trigger(*form, "actInsertColumn");
    EXPECT_EQ(grid->Sheet().Text(1, 3), "=SUM(B2:B4)");
    trigger(*form, "actDeleteColumn");
    grid->SetCurrentCell(2, 1);
    trigger(*form, "actDeleteRow");
    EXPECT_EQ(grid->Sheet().Text(1, 2), "=SUM(A2:A3)");
    EXPECT_EQ(grid->model()->rowCount(), 99);

    // A name for the current cell, and one that cannot be used.
    grid->SetCellText(1, 2, "=Cans*10");
    grid->SetCurrentCell(3, 1);
    // The prompts are answered in turn: "Cans" names A3, which now holds 4, so 4 × 10 = 40; "A1"
    // is refused with one message and A2 keeps no name.
    desk.inputs = {QStringLiteral("Cans"), QStringLiteral("A1")};
    trigger(*form, "actRenameCells");
    EXPECT_EQ(grid->Sheet().Shown(1, 2), "40");
    grid->SetCurrentCell(2, 1);
    trigger(*form, "actRenameCells");
    EXPECT_EQ(desk.asked.size(), 1);
    EXPECT_EQ(grid->Sheet().NameOf(2, 1), QString());
    // The names travel in the layout companion.
    EXPECT_EQ(grid->Layout().names, (QMap<QString, QString>{{"Cans", "A3"}}));

    // Cut, then paste somewhere else.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(2, 0), grid->model()->index(2, 1)),
        QItemSelectionModel::ClearAndSelect);
    trigger(*form, "actCut");
    EXPECT_EQ(QApplication::clipboard()->text(), "4\t");
    EXPECT_EQ(grid->Sheet().Text(3, 1), "");
    grid->selectionModel()->clearSelection();
    // With nothing selected, the paste goes at the current cell, C10.
    grid->SetCurrentCell(10, 3);
    trigger(*form, "actPaste");
    EXPECT_EQ(grid->Sheet().Text(10, 3), "4");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->Sheet().Text(10, 3), "");
}

TEST_F(DetailsForm, TheFormulaEditorShowsTheResultAsItIsTyped)
{
    FormulaSheet sheet;
    sheet.SetBlock(1, 1, {{"2"}, {"5"}});
    // The editor for A3 starts with "="; once the function is inserted and the rest typed,
    // =MAX(A1:A2)*2 gives 5 × 2 = 10.
    TFormulaEditor editor(sheet, 3, 1, nullptr);
    EXPECT_EQ(editor.Edit()->text(), "=");
    editor.Edit()->setText("=");
    editor.InsertFunction("MAX");
    editor.Edit()->insert("A1:A2)*2");
    EXPECT_EQ(editor.Result()->text(), "10");
    // A formula typed without "=" gets one, giving 2 + 5 = 7.
    editor.Edit()->setText("A1+A2");
    EXPECT_EQ(editor.Formula(), "=A1+A2");
    EXPECT_EQ(editor.Result()->text(), "7");
    // The sheet itself is left as it was.
    EXPECT_EQ(sheet.Text(3, 1), "");
}

TEST_F(DetailsForm, PrintingPutsTheCellsAndTheDatedFooterOnThePage)
{
    PrintToPdf pdf(QStringLiteral("sheet.pdf"));
    auto form = open(kPaint);
    form->chart()->SetCellText(1, 1, "Cans");
    form->chart()->SetCellText(1, 2, "=3*4");
    trigger(*form, "actPrint");
    // Printing shows one page setup prompt before writing the PDF.
    EXPECT_EQ(pdf.setupShown, 1);
    const QString text = pdfText(pdf.pdf);
    EXPECT_TRUE(text.contains("Cans")) << text.toStdString();
    EXPECT_TRUE(text.contains("12"));
    // The footer takes its time from the fake clock.
    EXPECT_TRUE(text.contains("Printed 6-Mar-2024 2:05 pm")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1"));

    // The preview draws the same pages.
    int previewPages = 0;
    // The zero-delay timer fires inside the preview's modal loop, reads its page count and closes
    // it so the trigger returns.
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        if (preview && preview->findChild<QPrintPreviewWidget*>())
            previewPages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
        if (preview)
            preview->close();
    });
    trigger(*form, "actPreview");
    EXPECT_EQ(previewPages, 1);
}
