// Prints to PDF files and checks them with pdfinfo.
#include "planner/tools/widgets/PagePrinter.h"
#include "foundation/Error.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace taldrin;

namespace {

// Holds what pdfinfo printed. pages stays -1 and size stays empty when their line is not found, as
// when pdfinfo cannot run or cannot read the file, so a comparison fails instead of matching a
// default.
struct PdfInfo {
    int pages = -1;
    QString size; // "W x H" in points
};

PdfInfo ReadPdfInfo(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    // Waits at most 30 seconds. The exit code is ignored; only the parsed text decides what is
    // returned.
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    PdfInfo info;
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    // Takes the size as pdfinfo prints it, width then height in points, for a string comparison
    // with kCardSize or kPageSize.
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts")).match(out);
    if (size.hasMatch())
        info.size = size.captured(1);
    return info;
}

// At 72 points an inch, a 3 by 5 inch card is 216 by 360 and an 8 by 11 inch page is 576 by 792.
const QString kCardSize = QStringLiteral("216 x 360");
const QString kPageSize = QStringLiteral("576 x 792");

// Yields "Item 1" up to "Item count"; a count of 0 gives an empty list.
QStringList Numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Item %1").arg(i);
    return lines;
}

QFont ArialTen()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    return f;
}

// Sends every print into a PDF inside a fresh temporary directory and answers the printer set-up
// dialog through a callback. A test can then count how often the dialog appears, change the chosen
// settings, and make it accept or cancel.
class PagePrinting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each showing is counted and the chosen printer is pointed at pdf as a PDF. setupChoice
        // may then alter it, and setupAnswer is returned; the cancel test sets that false and
        // expects no output.
        SetPrinterSetupDialog([this](QPrinter& chosen) {
            ++setupShown;
            chosen.setOutputFormat(QPrinter::PdfFormat);
            chosen.setOutputFileName(pdf);
            if (setupChoice)
                setupChoice(chosen);
            return setupAnswer;
        });
        // The shared printer gets the same destination, so prints that skip the dialog also write
        // under tmp.
        CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
        CurrentPrinter().setOutputFileName(pdf);
    }
    // Drops the callback, which captures this fixture, so nothing calls it once the fixture is
    // gone.
    void TearDown() override { SetPrinterSetupDialog({}); }

    // Lines that exactly fill one page of the current paper and layout.
    int PageCapacity(const PageLayoutPreset& layout, const QFont& font)
    {
        QPrinter& device = CurrentPrinter();
        // Derives the count from the device's own description and the font's line height on that
        // device. Expected page counts then follow the resolution and font metrics at hand instead
        // of a fixed number.
        const PageGeometry g = ComputePageGeometry(TPagePrinter::DescribeDevice(device), layout);
        return LinesPerPage(g, QFontMetrics(font, &device).height());
    }

    // Declared before pdf, whose initialiser calls tmp.filePath, so the directory exists first.
    QTemporaryDir tmp;
    QString pdf = tmp.filePath(QStringLiteral("out.pdf"));
    // Collects the messages the printer shows, read through asked and texts(), and supplies the
    // replies queued in answers.
    ScriptedDesktop desk;
    TPagePrinter printer;
    int setupShown = 0;
    bool setupAnswer = true;
    std::function<void(QPrinter&)> setupChoice;
};

} // namespace

TEST_F(PagePrinting, PrintStringCountsPagesAsTheyComeOutOfThePrinter)
{
    // Card paper is chosen before PageCapacity, so the capacity matches the paper the print uses.
    printer.UseCardPaper();
    const int capacity = PageCapacity(kIndexCardPreset, ArialTen());
    ASSERT_GT(capacity, 5);
    struct Case {
        int lines;
        int pages;
    };
    // Each case is a boundary: 0 lines still gives one page, a full page stays one page, and one
    // line more opens a second. With a capacity of 20, 21 lines give 2 pages and 41 give 3.
    for (const Case c : {Case{0, 1}, Case{capacity, 1}, Case{capacity + 1, 2},
                         Case{2 * capacity, 2}, Case{2 * capacity + 1, 3}}) {
        // The count returned must equal the pages pdfinfo finds in the written file.
        EXPECT_EQ(printer.PrintString(Numbered(c.lines), ArialTen(), kIndexCardPreset,
                                      TPagePrinter::DrawHeader, TPagePrinter::DrawFooter),
                  c.pages)
            << c.lines << " lines";
        const PdfInfo info = ReadPdfInfo(LastPrintFile());
        EXPECT_EQ(info.pages, c.pages) << c.lines << " lines";
        EXPECT_EQ(info.size, kCardSize);
    }
}

TEST_F(PagePrinting, CardPaperIsThreeByFiveInchesAndPagePaperEightByEleven)
{
    // Sizes are in device units, so each edge is checked against inches times dpi, e.g. 3 × 300 =
    // 900 wide at 300 dpi.
    printer.UseCardPaper();
    PrintDevice d = TPagePrinter::DescribeDevice(CurrentPrinter());
    EXPECT_EQ(d.pageWidth, 3 * d.dpiX);
    EXPECT_EQ(d.pageHeight, 5 * d.dpiY);
    printer.UsePagePaper();
    d = TPagePrinter::DescribeDevice(CurrentPrinter());
    EXPECT_EQ(d.pageWidth, 8 * d.dpiX);
    EXPECT_EQ(d.pageHeight, 11 * d.dpiY);
    // Still the same destination after the defaults were reloaded.
    EXPECT_EQ(CurrentPrinter().outputFileName(), pdf);
}

TEST_F(PagePrinting, IndexCardPrintShowsSetupAndCountThenLeavesPagePaperWithDefaults)
{
    // A choice made in the set-up dialog is dropped by the reload of the defaults.
    setupChoice = [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); };
    printer.UseCardPaper();
    const int capacity = PageCapacity(kIndexCardPreset, ArialTen());
    // Two full cards plus three more lines, so the expected count is 3.
    const QString text = TPagePrinter::FormatList(Numbered(2 * capacity + 3), true, 38);
    EXPECT_EQ(printer.PrintIndexCard(QStringLiteral("Thursday June 18"), text, true, ArialTen()),
              3);
    EXPECT_EQ(setupShown, 1);
    // The message says "pages" even for one page, as a later test shows, and names the file
    // written.
    EXPECT_EQ(desk.texts(), QStringList{QStringLiteral("3 pages printed\nSaved as ") + pdf});
    EXPECT_EQ(PrintTitle, QStringLiteral("Thursday June 18"));
    const PdfInfo info = ReadPdfInfo(pdf);
    EXPECT_EQ(info.pages, 3);
    EXPECT_EQ(info.size, kCardSize);

    const PrintDevice after = TPagePrinter::DescribeDevice(CurrentPrinter());
    EXPECT_EQ(after.pageWidth, 8 * after.dpiX);
    EXPECT_EQ(after.pageHeight, 11 * after.dpiY);
    // The landscape orientation chosen in the dialog has not survived: page paper comes back in
    // portrait.
    EXPECT_EQ(CurrentPrinter().pageLayout().orientation(), QPageLayout::Portrait);

    // Keep a copy for looking at the cards.
    const QString sample = qEnvironmentVariable("TALDRIN_PRINT_SAMPLE");
    // Setting TALDRIN_PRINT_SAMPLE keeps a copy of the cards at that path. Any old file there is
    // removed first because QFile::copy does not overwrite an existing file.
    if (!sample.isEmpty()) {
        QFile::remove(sample);
        QFile::copy(pdf, sample);
    }
}

TEST_F(PagePrinting, CancelInTheSetupDialogPrintsNothingAndSaysNothing)
{
    setupAnswer = false;
    // Counts the entries of tmp, so the check below catches a new file under any name, not only
    // pdf.
    const int before = QDir(tmp.path()).count();
    EXPECT_EQ(printer.PrintIndexCard(QStringLiteral("Day"), QStringLiteral("a"), true, ArialTen()),
              0);
    EXPECT_EQ(printer.PrintFullPage(QStringLiteral("Day"), QStringLiteral("a"), true, ArialTen()),
              0);
    EXPECT_EQ(setupShown, 2);
    EXPECT_TRUE(desk.asked.isEmpty());
    EXPECT_EQ(QDir(tmp.path()).count(), before);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PagePrinting, UnattendedPrintsNeverReplaceAFile)
{
    // The midnight print with no printer: each goes to a file of its own, named by the day
    // and time, beside the last one; within one second the names still differ.
    FakeClock clock(QDateTime(QDate(2024, 6, 18), QTime(0, 0, 5)));
    writeBytes(pdf, "earlier print");
    const QString name = tmp.filePath(QStringLiteral("Tuesday June 18 2024-06-18 00.00.05"));
    // Occupies the plain name, so the first print must move on to " (2)". pdf keeps its contents,
    // which shows the last file is not written over.
    writeBytes(name + QStringLiteral(".pdf"), "kept");
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        // With false as the third argument, no set-up dialog and no count message appear, as the
        // checks after the loop require.
        EXPECT_EQ(printer.PrintIndexCard(QStringLiteral("Tuesday June 18"),
                                         QStringLiteral("a\r\nb\r\n"), false, ArialTen()),
                  1);
        files << LastPrintFile();
        EXPECT_EQ(ReadPdfInfo(files.last()).pages, 1) << files.last().toStdString();
    }
    EXPECT_EQ(files,
              (QStringList{name + QStringLiteral(" (2).pdf"), name + QStringLiteral(" (3).pdf"),
                           name + QStringLiteral(" (4).pdf")}));
    EXPECT_EQ(readBytes(pdf), QByteArray("earlier print"));
    EXPECT_EQ(readBytes(name + QStringLiteral(".pdf")), QByteArray("kept"));
    EXPECT_EQ(setupShown, 0);
    EXPECT_TRUE(desk.asked.isEmpty());

    // The next day's print gets that day's name.
    clock.set(QDateTime(QDate(2024, 6, 19), QTime(0, 0, 5)));
    printer.PrintIndexCard(QStringLiteral("Wednesday June 19"), QStringLiteral("a"), false,
                           ArialTen());
    EXPECT_EQ(LastPrintFile(),
              tmp.filePath(QStringLiteral("Wednesday June 19 2024-06-19 00.00.05.pdf")));
}

TEST_F(PagePrinting, PrintTextAsksForThePaperAndCancelPrintsNothing)
{
    const QString question = QStringLiteral(
        "You are about to print 'Work>Notes'. Are your printing on index cards?");
    // Yes chooses index cards, as the card size of the result shows. No, below, gives page paper,
    // and Cancel stops before the set-up dialog.
    desk.answers = {Desktop::Answer::Yes};
    EXPECT_EQ(printer.PrintText(QStringLiteral("'Work>Notes'"), QStringLiteral("one\r\ntwo"),
                                TPagePrinter::AskForPaper, true),
              1);
    ASSERT_EQ(desk.asked.size(), 2);
    EXPECT_EQ(desk.asked[0].text, question);
    EXPECT_EQ(desk.asked[0].icon, Desktop::Icon::Warning);
    EXPECT_EQ(desk.asked[0].buttons, Desktop::Buttons::YesNoCancel);
    EXPECT_EQ(desk.asked[1].text, QStringLiteral("1 pages printed\nSaved as ") + pdf);
    EXPECT_EQ(ReadPdfInfo(pdf).size, kCardSize);

    QFile::remove(pdf);
    desk.asked.clear();
    desk.answers = {Desktop::Answer::No};
    const QStringList many = Numbered(80); // more than one full page at six lines an inch
    EXPECT_EQ(printer.PrintText(QStringLiteral("'Work>Notes'"), many.join(QStringLiteral("\r\n")),
                                TPagePrinter::AskForPaper, true),
              2);
    EXPECT_EQ(desk.texts(),
              (QStringList{question, QStringLiteral("2 pages printed\nSaved as ") + pdf}));
    PdfInfo info = ReadPdfInfo(pdf);
    EXPECT_EQ(info.pages, 2);
    EXPECT_EQ(info.size, kPageSize);

    QFile::remove(pdf);
    desk.asked.clear();
    // Remembered so the Cancel case can show that the set-up dialog was never reached.
    const int shown = setupShown;
    desk.answers = {Desktop::Answer::Cancel};
    EXPECT_EQ(printer.PrintText(QStringLiteral("x"), QStringLiteral("y"), TPagePrinter::AskForPaper,
                                true),
              0);
    EXPECT_EQ(desk.asked.size(), 1);
    EXPECT_EQ(setupShown, shown);
    EXPECT_FALSE(QFile::exists(pdf));

    // A choice that is neither paper prints nothing and asks nothing.
    desk.asked.clear();
    EXPECT_EQ(printer.PrintText(QStringLiteral("x"), QStringLiteral("y"), 3, true), 0);
    EXPECT_TRUE(desk.asked.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PagePrinting, FullPageAlwaysShowsTheSetupDialogAndTheCountOnlyWhenAsked)
{
    // With false as the third argument the set-up dialog still appears once, but no count message
    // is shown and the output is page sized.
    EXPECT_EQ(printer.PrintFullPage(QStringLiteral("t"), QStringLiteral("a"), false, ArialTen()),
              1);
    EXPECT_EQ(setupShown, 1);
    EXPECT_TRUE(desk.asked.isEmpty());
    EXPECT_EQ(ReadPdfInfo(pdf).size, kPageSize);
}

TEST_F(PagePrinting, MarginsLeavingNoAreaFailAndEndTheJob)
{
    printer.UseCardPaper();
    try {
        // Margins that leave no printable area must raise TError with this message and show
        // nothing.
        printer.PrintString(Numbered(3), ArialTen(), 2.0f, 2.0f, 0.5f, 0.5f, 6,
                            TPagePrinter::DrawHeader, TPagePrinter::DrawFooter);
        FAIL() << "no error";
    } catch (const TError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("PrintString: the supplied margins are too large, "
                                           "there is no area to print left on the page."));
    }
    EXPECT_TRUE(desk.asked.isEmpty());
    // The job was ended: the printer takes the next one.
    EXPECT_EQ(printer.PrintString(Numbered(3), ArialTen(), kIndexCardPreset, {}, {}), 1);
    EXPECT_EQ(ReadPdfInfo(LastPrintFile()).pages, 1);
}

TEST(PagePrintingWithoutPrinter, GoesToAPdfFileNamedAfterTheTitleAndTheTime)
{
    // Runs only where no printer is installed, the case in which the default output format is PDF.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    ScriptedDesktop desk;
    FakeClock clock(QDateTime(QDate(2024, 6, 18), QTime(14, 5, 9)));
    TPagePrinter printer;
    EXPECT_EQ(CurrentPrinter().outputFormat(), QPrinter::PdfFormat);
    // Fixture tests leave a file name on the shared printer; clearing it makes the print choose
    // its own name.
    CurrentPrinter().setOutputFileName(QString()); // as a fresh start has it
    EXPECT_EQ(printer.PrintIndexCard(QStringLiteral("'Work>Notes'"), QStringLiteral("a"), false,
                                     ArialTen()),
              1);
    // The title loses its quotes and its '>' becomes a space, and the time is written with dots,
    // so 14:05:09 gives 14.05.09.
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                             QStringLiteral("/Work Notes 2024-06-18 14.05.09.pdf");
    EXPECT_EQ(LastPrintFile(), expected);
    EXPECT_EQ(ReadPdfInfo(expected).pages, 1) << expected.toStdString();
}

TEST_F(PagePrinting, AJobThatCannotStartFailsWithoutCountingPages)
{
    // Points the job at a folder that does not exist, so the job cannot start.
    setupChoice = [](QPrinter& p) {
        p.setOutputFileName(QStringLiteral("/nonexistent/dir/x.pdf"));
    };
    try {
        printer.PrintIndexCard(QStringLiteral("Day"), QStringLiteral("a"), true, ArialTen());
        FAIL() << "no error";
    } catch (const TError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Printing could not start on /nonexistent/dir/x.pdf"));
    }
    EXPECT_TRUE(desk.asked.isEmpty());
    // The printer was still put back on page paper.
    const PrintDevice d = TPagePrinter::DescribeDevice(CurrentPrinter());
    EXPECT_EQ(d.pageHeight, 11 * d.dpiY);
}
