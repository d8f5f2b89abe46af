/*
 * Tests the day-page helpers. File names always use English short month names, while the display
 * name follows the default locale. Ticking adds or strips leading "//" markers, and the editor and
 * the agenda use different tests for a ticked line. Item keys are built for file names. Pages are
 * loaded from UTF-8 or Windows-1252 bytes with any line ending and are saved as UTF-8 with CRLF. A
 * failed save leaves the old page intact.
 */
#include "planner/DayPage.h"

#include "foundation/DateFormat.h"

#include "foundation/Error.h"
#include "foundation/PlannerDir.h"
#include "planner/ProjectPages.h"
#include "tests/planner/PagesFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace taldrin;

TEST(DayPage, FileNamesUseShortMonthTwoDigitDayAndFullYear)
{
    EXPECT_EQ(DayFileName(QDate(1999, 12, 31)), "Dec-31-1999.txt");
    EXPECT_EQ(DayFileName(QDate(2024, 1, 5)), "Jan-05-2024.txt");
    EXPECT_EQ(DayFileName(QDate(2012, 6, 19)), "Jun-19-2012.txt");
}

// Ticking prefixes "//" to the line as it stands, leading spaces included. Unticking strips only
// the run of leading slashes, and only when the line starts with "//".
TEST(DayPage, ToggleTicksAndUnticks)
{
    const struct {
        const char* line;
        const char* toggled;
    } cases[] = {
        {"Buy milk", "//Buy milk"},
        {"//Buy milk", "Buy milk"},
        {"", "//"},
        {"  indented", "//  indented"},
        {" //late", "// //late"},
        // Unticking takes only the leading markers: a web address in the item survives.
        {"//see http://example.org", "see http://example.org"},
        {"////twice", "twice"},
        {"///odd", "/odd"},
        // A single slash and no marker: left as it is (still ticked for the gutter).
        {"/single", "/single"},
        {"/x //y", "/x //y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToggleCompleted(QString::fromUtf8(c.line)), QString::fromUtf8(c.toggled))
            << c.line;

    // Each open item here survives a tick followed by an untick. "////twice" is not in this list
    // because unticking it strips every leading marker.
    for (const char* open : {"Buy milk", "see http://example.org", " //late", "Call Bob: re 1/2"}) {
        const QString line = QString::fromUtf8(open);
        EXPECT_EQ(ToggleCompleted(ToggleCompleted(line)), line) << open;
    }
}

// In these cases the editor counts a line starting with "/" as ticked, while the agenda counts a
// "//" anywhere, even inside an address.
TEST(DayPage, CompletedTestsOfTheViewsDiffer)
{
    const struct {
        const char* line;
        bool editor;
        bool agenda;
        bool blank;
    } cases[] = {
        {"//done", true, true, false},
        {" //late", false, true, false},
        {"/single", true, false, false},
        {"open http://x.org", false, true, false},
        {"open", false, false, false},
        {"   ", false, false, true},
        {"", false, false, true},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(IsCompletedInEditor(line), c.editor) << c.line;
        EXPECT_EQ(HoldsCompletedMarker(line), c.agenda) << c.line;
        EXPECT_EQ(IsBlankLine(line), c.blank) << c.line;
    }
    // MarkCompleted trims the line before adding one marker.
    EXPECT_EQ(MarkCompleted("  Buy milk  "), "//Buy milk");
    // Stripping keeps the indent and the later "//y" and removes the whole leading run "////".
    EXPECT_EQ(StripCompletedMarkers("  ////x //y"), "  x //y");
}

TEST(DayPage, ItemKeysDropBlanksAndPathCharacters)
{
    // Spaces, the colon and slashes are dropped, so a ticked item and its open form share one key.
    EXPECT_EQ(ItemKey("Call Bob: re 1/2"), "CallBobre12");
    EXPECT_EQ(ItemKey("//Call Bob: re 1/2"), "CallBobre12");
    EXPECT_EQ(ItemKey("a<b>c|d\\e"), "abcde");
    // Non-ASCII letters are kept in the key.
    EXPECT_EQ(ItemKey(QString::fromUtf8("Café au lait")), QString::fromUtf8("Caféaulait"));
}

TEST(DayPage, EmptiedPageIsAnEmptyFileAndMissingPageHasNoItems)
{
    TDir dir(TestEnvironment::home() + "/prog");
    const QString path = MadePagePath(dir, "Garden", QDate(2024, 1, 5));
    bool ok = false;
    // A missing page is not a failure: it loads as no lines with ok set.
    EXPECT_TRUE(LoadDayPage(path, &ok).isEmpty());
    EXPECT_TRUE(ok);

    ASSERT_TRUE(SaveDayPage(path, {"Buy milk", "//Call Bob"}));
    EXPECT_EQ(readBytes(path), QByteArray("Buy milk\r\n//Call Bob\r\n"));
    // An emptied page stays on disk as a zero-byte file.
    ASSERT_TRUE(SaveDayPage(path, {}));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_TRUE(LoadDayPage(path).isEmpty());
}

// The bytes are not valid UTF-8, so they load as Windows-1252, where 0x80 becomes the euro sign.
TEST(DayPage, ForeignBytesSurviveLoadAndSave)
{
    TDir dir(TestEnvironment::home() + "/prog");
    const QString path = MadePagePath(dir, "Garden", QDate(1999, 12, 31));
    // Windows-1252 text with a NUL byte, lone CR and LF line ends and no final line end.
    writeBytes(path, QByteArray("Caf\xe9 \x80 5\r\nNUL") + QByteArray(1, '\0') +
                         QByteArray("here\rthird\nlast"));
    // CRLF, a lone CR and a lone LF each end a line, while the NUL stays inside its line.
    const QStringList lines = LoadDayPage(path);
    const QStringList expected{QString::fromUtf8("Café € 5"),
                               "NUL" + QString(QChar(0)) + "here", "third", "last"};
    EXPECT_EQ(lines, expected);
    ASSERT_TRUE(SaveDayPage(path, lines));
    EXPECT_EQ(LoadDayPage(path), expected);
    // The save rewrites the page as UTF-8 with CRLF after every line, the last one included.
    EXPECT_EQ(readBytes(path), QByteArray("Caf\xc3\xa9 \xe2\x82\xac 5\r\nNUL") +
                                   QByteArray(1, '\0') + QByteArray("here\r\nthird\r\nlast\r\n"));
}

TEST(DayPage, AFailedSaveReportsAndKeepsTheOldPage)
{
    TDir dir(TestEnvironment::home() + "/prog");
    const QString calendar = ProjectFolders(dir, "Garden").EnsureCalendarDir();
    const QString path = calendar + "Jan-05-2024.txt";
    ASSERT_TRUE(SaveDayPage(path, {"keep me"}));
    QString error;
    // The path runs through an existing file, so the save fails and fills in the error.
    EXPECT_FALSE(SaveDayPage(path + "/inner.txt", {"new"}, &error));
    EXPECT_FALSE(error.isEmpty());
    // The page that was already saved remains readable and unchanged.
    EXPECT_EQ(LoadDayPage(path), QStringList{"keep me"});
}

TEST(DayPage, NewPagesGetEnglishNamesWhileTheViewsShowTheLocalesNames)
{
    for (const QDate& day : {QDate(1999, 12, 31), QDate(2024, 1, 5), QDate(999, 7, 4)}) {
        EXPECT_EQ(DayFileName(day), FormatDate("mmm-dd-yyy", day) + ".txt") << day.toString().toStdString();
        EXPECT_EQ(DayDisplayName(day) + ".txt", DayFileName(day));
    }
    EXPECT_EQ(DayFileName(QDate(999, 7, 4)), "Jul-04-0999.txt");

    // The default locale is captured first and restored before the checks, so later tests still
    // see the original default.
    const QLocale english;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = DayFileName(QDate(2024, 12, 5));
    const QString shown = DayDisplayName(QDate(2024, 12, 5));
    QLocale::setDefault(english);
    EXPECT_EQ(german, "Dec-05-2024.txt");
    // Only the display name takes the German month, "Dez."; the file name stays English.
    EXPECT_EQ(shown, "Dez.-05-2024");
}
