/*
 * Drives a TMyEdit day editor as a real, shown widget. The tests cover the date strip and day
 * colours, gutter clicks that add or remove a line's leading //, the colouring of crossed-out
 * text, the gutter width with line numbers, writing the page on focus loss, and pages that cannot
 * be read or that hold unusual characters. The DayEditor fixture builds one editor over a pages
 * folder under the test home and dates it to Wednesday 6 March 2024. It then sizes and shows the
 * editor and lets pending events run, so every test starts from a laid-out editor. Results are
 * read back through Lines, the item area's block formats, its read-only state and tooltip, and the
 * page file on disk.
 */
#include "planner/widgets/TMyEdit.h"

#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace taldrin;

namespace
{

// Each test gets a fresh fixture, so the editor, the folder path and the page it loaded are
// rebuilt for every test.
struct DayEditor : ::testing::Test {
    QString folder = TestEnvironment::home() + QStringLiteral("/pages/");
    // Built before the constructor body runs, so it is SetFolder below that points the editor at
    // the pages folder.
    TMyEdit edit{3, nullptr};

    DayEditor()
    {
        // Created first so the page Redate loads, and the page a focus-out writes, sit in a folder
        // that exists.
        QDir().mkpath(folder);
        edit.SetFolder(folder);
        // 6 March 2024 is a Wednesday, which the date-strip test checks; its page is
        // Mar-06-2024.txt in the folder.
        edit.Redate(QDate(2024, 3, 6), false, true, false);
        // A fixed size and show() give the item area real line geometry, which gutterPointOf needs
        // to find a line's centre.
        edit.ApplySize(200, 400);
        edit.show();
        // Lets the show and layout events run before any test reads geometry.
        QCoreApplication::processEvents();
    }

    // The character formats the colouring gave a line.
    QList<QTextLayout::FormatRange> formats(int line)
    {
        // An empty list means the colouring left that line plain.
        return edit.ItemArea()->document()->findBlockByNumber(line).layout()->formats();
    }
    QPoint gutterPointOf(int line)
    {
        // x = 8 lands inside the gutter, left of the text, and y is the middle of the line's
        // rectangle, so the click hits exactly that line.
        return QPoint(8, edit.ItemArea()->LineRect(line).center().y());
    }
};

} // namespace

TEST_F(DayEditor, DateStripShowsDayWeekdayAndMonth)
{
    EXPECT_EQ(edit.DayNumberLabel()->text(), QStringLiteral("6"));
    EXPECT_EQ(edit.WeekdayLabel()->text(), QStringLiteral("Wednesday"));
    EXPECT_EQ(edit.MonthLabel()->text(), QStringLiteral("March 2024"));
    EXPECT_EQ(edit.ShortDate(), QStringLiteral("Wed, Mar 6"));
    EXPECT_EQ(edit.LongDate(), QStringLiteral("Wednesday March 6"));
    EXPECT_EQ(edit.PagePath(), folder + QStringLiteral("Mar-06-2024.txt"));
    EXPECT_EQ(edit.Background(), QColor(255, 255, 255));
    // Weekends get an off-white of (255, 255, 240), which the item area's Base palette shares,
    // while a weekday stays white.
    edit.Redate(QDate(2024, 3, 9), false, true, false); // Saturday
    EXPECT_EQ(edit.Background(), QColor(255, 255, 240));
    EXPECT_EQ(edit.ItemArea()->palette().color(QPalette::Base), QColor(255, 255, 240));
    // Collapsed until opened, toolbar hidden until used.
    EXPECT_EQ(edit.OtherProjectsHeight(), 0);
    EXPECT_FALSE(edit.Toolbar()->isVisible());
    // Once used, the toolbar has the day's colour too.
    edit.ItemAreaClick();
    EXPECT_TRUE(edit.Toolbar()->isVisible());
    // The toolbar's stylesheet carries the weekend colour as #fffff0.
    EXPECT_TRUE(edit.Toolbar()->styleSheet().contains(QStringLiteral("#fffff0")))
        << edit.Toolbar()->styleSheet().toStdString();
}

TEST_F(DayEditor, GutterClickTogglesTheLine)
{
    edit.SetLines({QStringLiteral("Buy milk"), QString(), QStringLiteral("//Call Bob"),
                   QStringLiteral("/half")});
    // Layout must settle so that LineRect gives the lines' real positions.
    QCoreApplication::processEvents();
    QWidget* gutter = edit.ItemArea()->Gutter();
    QTest::mouseClick(gutter, Qt::LeftButton, {}, gutterPointOf(0));
    QTest::mouseClick(gutter, Qt::LeftButton, {}, gutterPointOf(1));
    QTest::mouseClick(gutter, Qt::LeftButton, {}, gutterPointOf(2));
    QTest::mouseClick(gutter, Qt::LeftButton, {}, gutterPointOf(3));
    EXPECT_EQ(edit.Lines(), (QStringList{QStringLiteral("//Buy milk"), QString(),
                                         QStringLiteral("Call Bob"), QStringLiteral("/half")}));
    // One undo step per toggle.
    edit.ItemArea()->undo();
    EXPECT_EQ(edit.Lines().at(2), QStringLiteral("//Call Bob"));
}

TEST_F(DayEditor, CompletedTextIsSilverAndStruckThroughPerCrossOut)
{
    // In "Pay //done" the crossed-out part starts at offset 4, the //, and runs 6 characters to
    // the end, so only that range gets the silver (192, 192, 192) strike-out format; the open line
    // gets none.
    edit.SetLines({QStringLiteral("Pay //done"), QStringLiteral("Open item")});
    QList<QTextLayout::FormatRange> f = formats(0);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f.at(0).start, 4);
    EXPECT_EQ(f.at(0).length, 6);
    EXPECT_EQ(f.at(0).format.foreground().color(), QColor(192, 192, 192));
    EXPECT_TRUE(f.at(0).format.fontStrikeOut());
    EXPECT_FALSE(f.at(0).format.fontItalic());
    EXPECT_TRUE(formats(1).isEmpty());

    // Redating to the same day with the third flag false keeps the silver colour but drops the
    // strike-out, as the checks below show.
    edit.Redate(edit.Date(), false, false, false);
    edit.SetLines({QStringLiteral("//done")});
    f = formats(0);
    ASSERT_EQ(f.size(), 1);
    EXPECT_FALSE(f.at(0).format.fontStrikeOut());
    EXPECT_EQ(f.at(0).format.foreground().color(), QColor(192, 192, 192));
}

TEST_F(DayEditor, LineNumbersWidenTheGutter)
{
    // Width without line numbers, the baseline for the comparison.
    const int plain = edit.ItemArea()->GutterWidth();
    // The fourth flag turns line numbers on, which LineNumbers() confirms.
    edit.Redate(edit.Date(), false, true, true);
    EXPECT_TRUE(edit.LineNumbers());
    EXPECT_GT(edit.ItemArea()->GutterWidth(), plain);
    // The gutter widget itself is resized to the width the area reports.
    EXPECT_EQ(edit.ItemArea()->Gutter()->width(), edit.ItemArea()->GutterWidth());
}

TEST_F(DayEditor, LeavingTheItemAreaWritesThePageEvenWhenEmpty)
{
    // Focus-out is what writes the page; the file then holds both lines as given, // prefix
    // included.
    edit.SetLines({QStringLiteral("A"), QStringLiteral("//B")});
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit.ItemArea(), &out);
    EXPECT_EQ(TextFile::readLines(edit.PagePath()), (QStringList{"A", "//B"}));
    // An emptied page is still written, so the file ends up as zero bytes rather than keeping the
    // old lines.
    edit.SetLines({});
    QApplication::sendEvent(edit.ItemArea(), &out);
    QFile f(edit.PagePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray());
}

TEST_F(DayEditor, AnUnreadablePageIsShownReadOnly)
{
    // A folder where the page should be cannot be read as a page (DayPageDocument's rule).
    QDir().mkpath(folder + QStringLiteral("Mar-07-2024.txt"));
    // Loading fails because a directory sits at the page's path, so the area turns read-only with
    // a tooltip naming that path.
    edit.Redate(QDate(2024, 3, 7), false, true, false);
    EXPECT_TRUE(edit.ItemArea()->isReadOnly());
    EXPECT_EQ(edit.ItemArea()->toolTip(),
              QStringLiteral("Could not load: ") + folder + QStringLiteral("Mar-07-2024.txt"));
    // Moving to a readable day makes the area editable again.
    edit.Redate(QDate(2024, 3, 8), true, true, false);
    EXPECT_FALSE(edit.ItemArea()->isReadOnly());
}

TEST_F(DayEditor, AnUnreadableFileKeepsItsContents)
{
    // File modes do not stop root, so the page would be read and the test would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    const QString page = folder + QStringLiteral("Mar-07-2024.txt");
    TextFile::writeLines(page, {QStringLiteral("secret plans")});
    // The owner may write but not read, so the editor cannot load the page but could still write
    // over it.
    QFile::setPermissions(page, QFileDevice::WriteOwner);
    edit.Redate(QDate(2024, 3, 7), false, true, false);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // A focus-out would normally write the page; the final check shows the unread page's text
    // survives both this and the redate.
    QApplication::sendEvent(edit.ItemArea(), &out);
    edit.Redate(QDate(2024, 3, 8), true, true, false);
    QFile::setPermissions(page, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(TextFile::readLines(page), QStringList{QStringLiteral("secret plans")});
}

TEST_F(DayEditor, APageLoadedAndSavedKeepsEveryCharacter)
{
    // No-break spaces and line separators are part of an item (its key names its details).
    const QByteArray bytes = "Run 10\xc2\xa0km\r\nline\xe2\x80\xa8separated\r\n"
                             "para\xe2\x80\xa9separated\r\n//done\r\n";
    const QString page = folder + QStringLiteral("Mar-07-2024.txt");
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Four CRLF-ended lines load as four items, so neither the line separator nor the paragraph
    // separator splits an item.
    edit.Redate(QDate(2024, 3, 7), false, true, false);
    EXPECT_EQ(edit.Lines().size(), 4);
    // The day is left with the second flag true, and the bytes read back must match the original
    // exactly, CRLF endings and no-break space included.
    edit.Redate(QDate(2024, 3, 8), true, true, false);
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}
