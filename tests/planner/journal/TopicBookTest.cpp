/*
 * Tests the topic layer of the journal. The free functions under test name page files, toggle
 * ticks, sort a page and swap lines. TopicBook holds one tool's topic list, its selection, the
 * open topic and that topic's pages. The Book fixture gives each test a fresh temporary folder
 * with a pages subfolder and a list path beside it, and builds Decisions books over them.
 * Assertions read raw bytes back from disk, so line ends and encodings are part of what is
 * checked: written pages and lists end lines with CRLF, and files the book did not change keep
 * their bytes.
 */
#include "planner/journal/TopicBook.h"

#include "foundation/TextFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// Every test gets its own temporary tree, so files written by one test are never seen by another.
struct Book : ::testing::Test {
    QTemporaryDir tmp{TestEnvironment::home() + QStringLiteral("/book-XXXXXX")};
    // The trailing slash matters because page file names are built by appending the topic directly
    // to the folder, as the "/j/" cases show.
    QString folder = tmp.path() + QStringLiteral("/Decision/");
    QString listPath = tmp.path() + QStringLiteral("/Decision_Topics.txt");

    void SetUp() override { QDir().mkpath(folder); }
    // The save-fault hook is global, so it is cleared here to keep an injected failure from
    // reaching later tests.
    void TearDown() override { TextFile::setSaveFaultHook({}); }
    // Each call builds a new book over the same paths, so a second book reads what an earlier one
    // saved.
    TopicBook decisions() { return TopicBook(TopicTool::Decisions, listPath, folder); }
    // Sorting by name keeps whole-folder comparisons independent of the order the file system
    // lists entries.
    QStringList filesInFolder() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST(TopicNames, PageFilesDropTheTwelveCharactersAndNothingElse)
{
    const struct {
        const char* topic;
        const char* page;
        const char* file;
    } cases[] = {
        {"Books I Want To Read", "todo", "/j/Books I Want To Read_todo.txt"},
        {"Move to a new place?", "minus", "/j/Move to a new place_minus.txt"},
        {"a\"b*c.d/e:f<g>h?i[j\\k]l|m", "plus", "/j/abcdefghijklm_plus.txt"},
        {"../../etc/passwd", "todo", "/j/etcpasswd_todo.txt"},
        {"  Tabs\tand ~ & # stay ", "Done", "/j/  Tabs\tand ~ & # stay _Done.txt"},
    };
    // Streaming the topic into the assertion names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(TopicPageFile("/j/", QString::fromUtf8(c.topic), c.page), QString::fromUtf8(c.file))
            << c.topic;
}

// A line that starts with "//" loses every leading pair, so "////twice ticked" becomes "twice
// ticked"; any other line gains one pair. A leading blank counts as unticked, and empty or
// blank-only lines come back unchanged.
TEST(TopicNames, TickTogglesOnlyTheLeadingMarks)
{
    const struct {
        const char* line;
        const char* toggled;
    } cases[] = {
        {"buy milk", "//buy milk"},
        {"//buy milk", "buy milk"},
        {"//see http://example.org", "see http://example.org"},
        {"////twice ticked", "twice ticked"},
        {"//call Ann//Bob", "call Ann//Bob"},
        {"  //indented", "//  //indented"}, // a blank first: unticked
        {"", ""},
        {"   ", "   "},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(ToggleTick(line), QString::fromUtf8(c.toggled)) << c.line;
    }
    // Toggling twice restores only lines with at most one leading pair; "////twice ticked" would
    // come back as "//twice ticked", which is why it is left out here.
    for (const char* line : {"buy milk", "//see http://example.org", "a // b"})
        EXPECT_EQ(ToggleTick(ToggleTick(line)), QString::fromUtf8(line)) << line;
}

TEST(TopicNames, SortPutsUntickedFirstAndCollapsesCaseTwins)
{
    // Empty and blank lines are dropped, and case twins keep their first spelling: "b" wins over
    // the later "B". Unticked lines come before ticked ones.
    EXPECT_EQ(SortJournalPage({"b", "", "//a", "B", "a"}), (QStringList{"a", "b", "//a"}));
    // Order ignores case: "//apple" sorts before "//Zed" although 'Z' precedes 'a' in code order.
    // "Apple" survives because it appears before "apple", and "//apple" because it appears before
    // "//APPLE".
    EXPECT_EQ(SortJournalPage({"//Zed", "  ", "//apple", "pear", "//APPLE", "Apple", "apple"}),
              (QStringList{"Apple", "pear", "//apple", "//Zed"}));
    EXPECT_EQ(SortJournalPage({}), QStringList());
}

TEST(TopicNames, SwapLinesIgnoresRowsPastTheEnd)
{
    QStringList list{"a", "b", "c"};
    // Row 3 is past the end of a three-row list, so nothing is swapped.
    SwapLines(list, 2, 3);
    EXPECT_EQ(list, (QStringList{"a", "b", "c"}));
    // The negative row acts as row 0 here, so the first and last entries trade places.
    SwapLines(list, -4, 2);
    EXPECT_EQ(list, (QStringList{"c", "b", "a"}));
    EXPECT_EQ(DeleteTopicQuestion("Get married"),
              QStringLiteral("Are you sure you wan to delete'Get married'"));
    // The apostrophe inside the name is doubled, while the whole name is wrapped in single quotes.
    EXPECT_EQ(DeleteTopicQuestion("Ann's move"),
              QStringLiteral("Are you sure you wan to delete'Ann''s move'"));
}

TEST_F(Book, DefaultsUntilTheListFileIsRead)
{
    TopicBook journal(TopicTool::Journal, listPath, folder);
    // No list file exists yet, so loading keeps the 16 defaults and opens the first of them.
    journal.LoadTopicList();
    ASSERT_EQ(journal.Topics().size(), 16);
    EXPECT_EQ(journal.Topics().first(), QStringLiteral("I Want To Accomplish This Year"));
    EXPECT_EQ(journal.Topics().at(13), QStringLiteral("Tricks I Want  To Learn"));
    EXPECT_EQ(journal.CurrentTopic(), QStringLiteral("I Want To Accomplish This Year"));

    TopicBook book = decisions();
    // This book is never loaded and still holds the 9 Decisions defaults.
    EXPECT_EQ(book.Topics().size(), 9);
    EXPECT_TRUE(book.SaveTopicList());
    // The 32 bytes span exactly the first two lines: 17 for "Ask for a raise" with CRLF, plus 15
    // for "Buy a New car" with CRLF.
    EXPECT_EQ(readBytes(listPath).left(32), QByteArray("Ask for a raise\r\nBuy a New car\r\n"));

    // A list file replaces the defaults, Windows-1252 and lone line ends included.
    writeBytes(listPath, "Caf\xE9 or tea?\nMove\r");
    TopicBook read = decisions();
    read.LoadTopicList();
    // A lone LF and a lone CR each end a line, and no empty topic follows the final CR.
    EXPECT_EQ(read.Topics(), (QStringList{QString::fromUtf8("Caf\u00E9 or tea?"), "Move"}));
    // Unchanged, it is not written again.
    EXPECT_TRUE(read.SaveTopicList());
    // The bytes are identical, so the unchanged list was not rewritten; a rewrite would have
    // turned both line ends into CRLF.
    EXPECT_EQ(readBytes(listPath), QByteArray("Caf\xE9 or tea?\nMove\r"));
}

TEST_F(Book, AddRefusesEmptyDuplicateAndCollidingNames)
{
    TopicBook book = decisions();
    // "Trips" goes in first so the later cases can collide with it.
    EXPECT_EQ(book.AddTopic(QStringLiteral("Trips")), TopicBook::AddResult::Added);
    const struct {
        const char* name;
        TopicBook::AddResult result;
    } cases[] = {
        {"", TopicBook::AddResult::Empty},
        {"   ", TopicBook::AddResult::Empty},
        {"get MARRIED", TopicBook::AddResult::Duplicate},
        {"Trips?", TopicBook::AddResult::Duplicate},  // Trips_plus.txt is taken
        {"trips.", TopicBook::AddResult::Duplicate},
        {"Trips!", TopicBook::AddResult::Added},
    };
    // Names are trimmed before the empty check, and duplicates are found by page file rather than
    // by text. "Trips?" and "trips." lose their last character and so match "Trips", with case
    // ignored. "Trips!" keeps its "!" and is new.
    for (const auto& c : cases)
        EXPECT_EQ(book.AddTopic(QString::fromUtf8(c.name)), c.result) << c.name;
    // Added topics are appended after the 9 defaults in the order they were accepted.
    EXPECT_EQ(book.Topics().mid(9), (QStringList{"Trips", "Trips!"}));
    EXPECT_EQ(book.OpenTopic(), QString()); // added topics are not opened
}

TEST_F(Book, SwitchingSavesOnlyChangedPagesAndLoadsTheNext)
{
    writeBytes(folder + "Buy a New car_plus.txt", "cheap\nna\xEFve\n");
    TopicBook book = decisions();
    // SwitchTopic returns the paths it failed to write, so an empty list means every save
    // succeeded.
    EXPECT_TRUE(book.SwitchTopic("Buy a New car").isEmpty());
    EXPECT_EQ(book.Page("plus"), (QStringList{"cheap", QString::fromUtf8("na\u00EFve")}));
    EXPECT_TRUE(book.Page("minus").isEmpty());
    // Only the minus page is changed; plus is left exactly as it was loaded.
    book.SetPage("minus", {"costly"});
    EXPECT_TRUE(book.SwitchTopic("Get married").isEmpty());
    // The untouched page keeps its bytes; only the changed one was written; empty pages
    // that had no file still have none.
    EXPECT_EQ(readBytes(folder + "Buy a New car_plus.txt"), QByteArray("cheap\nna\xEFve\n"));
    // The written page ends its line with CRLF even though the page read from disk used LF.
    EXPECT_EQ(readBytes(folder + "Buy a New car_minus.txt"), QByteArray("costly\r\n"));
    // Only two files exist: no file was created for the empty pages, and plus was not rewritten.
    EXPECT_EQ(filesInFolder(), (QStringList{"Buy a New car_minus.txt", "Buy a New car_plus.txt"}));
    EXPECT_EQ(book.OpenTopic(), QStringLiteral("Get married"));
    // The newly opened topic has no files, so its pages load empty.
    EXPECT_TRUE(book.Page("plus").isEmpty());
}

TEST_F(Book, AFailedWriteIsReturnedAndThePageKept)
{
    TopicBook book = decisions();
    book.SwitchTopic("Switch Job");
    book.SetPage("made", {"stay"});
    // Every save fails at its write step, whatever the path.
    TextFile::setSaveFaultHook([](const QString&) {
        return std::optional<TextFile::SaveFault>({TextFile::SaveStep::Write, "disk full"});
    });
    // The failed page's path is returned, and the typed text stays in memory for a retry.
    EXPECT_EQ(book.SaveCurrentPages(), QStringList{folder + "Switch Job_made.txt"});
    EXPECT_EQ(book.Page("made"), QStringList{"stay"});
    QString failed;
    // Adding a topic changes the list, so the next list save really tries to write and reports the
    // path it failed on.
    book.AddTopic("New one");
    EXPECT_FALSE(book.SaveTopicList(&failed));
    EXPECT_EQ(failed, listPath);
    TextFile::setSaveFaultHook({});
    // With the hook cleared, the page kept from the failed save is written on the retry.
    EXPECT_TRUE(book.SaveCurrentPages().isEmpty());
    EXPECT_EQ(readBytes(folder + "Switch Job_made.txt"), QByteArray("stay\r\n"));
}

TEST_F(Book, DeletingTheOpenTopicRemovesItsFilesAndOpensTheFirst)
{
    TopicBook book = decisions();
    // Every page name of the tool is written, including pages the decision view never shows, so
    // the delete must find them all.
    for (const QString& page : TopicPageNames(TopicTool::Decisions))
        writeBytes(folder + "Get married_" + page + ".txt", "x\r\n");
    writeBytes(folder + "Ask for a raise_plus.txt", "more money\r\n");
    // Row 7 of the Decisions defaults is "Get married".
    book.Select(7);
    book.OpenCurrentTopic();
    // This unsaved text belongs to the topic about to be deleted, so it must not come back as a
    // file.
    book.SetPage("plus", {"typed after the last save"});
    EXPECT_TRUE(book.DeleteCurrentTopic().isEmpty());
    EXPECT_EQ(filesInFolder(), QStringList{"Ask for a raise_plus.txt"});
    EXPECT_FALSE(book.Topics().contains("Get married"));
    // The selection is cleared, and the first topic is opened with its page read from disk.
    EXPECT_EQ(book.Selected(), -1);
    EXPECT_EQ(book.OpenTopic(), QStringLiteral("Ask for a raise"));
    EXPECT_EQ(book.Page("plus"), QStringList{"more money"});
    // Deleting rewrites the list file, now holding the 8 remaining topics.
    EXPECT_EQ(TextFile::readLines(listPath).size(), 8);
}

TEST_F(Book, DeletingAnotherTopicSavesTheOpenOneFirst)
{
    TopicBook book = decisions();
    // Row 1 is "Buy a New car". Opening it and then selecting row 0 leaves the open topic and the
    // selection on different topics.
    book.Select(1);
    book.OpenCurrentTopic();
    book.SetPage("plus", {"fast"});
    book.Select(0);
    EXPECT_TRUE(book.DeleteCurrentTopic().isEmpty());
    // The open topic's typed page is written before the other topic is removed, and it stays open
    // with its text.
    EXPECT_EQ(readBytes(folder + "Buy a New car_plus.txt"), QByteArray("fast\r\n"));
    EXPECT_EQ(book.OpenTopic(), QStringLiteral("Buy a New car"));
    EXPECT_EQ(book.Page("plus"), QStringList{"fast"});
}

TEST_F(Book, DeletingTheOnlyTopicLeavesNothingToSave)
{
    writeBytes(listPath, "Only\r\n");
    TopicBook book = decisions();
    book.LoadTopicList();
    book.OpenCurrentTopic();
    book.SetPage("plus", {"a"});
    // The list had a single topic, so nothing is left to open afterwards.
    EXPECT_TRUE(book.DeleteCurrentTopic().isEmpty());
    EXPECT_TRUE(book.Topics().isEmpty());
    EXPECT_EQ(book.OpenTopic(), QString());
    book.SetPage("plus", {"typed into a cleared editor"});
    // With no topic open, text set into a page has no file to go to and is never saved.
    EXPECT_TRUE(book.SaveCurrentPages().isEmpty());
    EXPECT_TRUE(filesInFolder().isEmpty());
    // The list file is rewritten with no lines at all.
    EXPECT_EQ(readBytes(listPath), QByteArray());
}

TEST_F(Book, MovesKeepTheEndsAndFollowTheSelection)
{
    TopicBook book = decisions();
    const QStringList before = book.Topics();
    // Before any Select both moves report NoSelection rather than acting.
    EXPECT_EQ(book.MoveUp(), TopicBook::MoveResult::NoSelection);
    EXPECT_EQ(book.MoveDown(), TopicBook::MoveResult::NoSelection);
    book.Select(0);
    // The first row cannot move up and the last row cannot move down, so both report Unchanged and
    // keep the list and the selection.
    EXPECT_EQ(book.MoveUp(), TopicBook::MoveResult::Unchanged);
    book.Select(8);
    EXPECT_EQ(book.MoveDown(), TopicBook::MoveResult::Unchanged);
    EXPECT_EQ(book.Topics(), before);
    EXPECT_EQ(book.Selected(), 8);

    // Row 8, "Home School kids", is opened so the test can check that moving a row leaves the open
    // topic alone.
    book.OpenCurrentTopic();
    EXPECT_EQ(book.MoveUp(), TopicBook::MoveResult::Moved);
    // The selection follows the moved row from 8 to 7.
    EXPECT_EQ(book.Selected(), 7);
    EXPECT_EQ(book.Topics().mid(7), (QStringList{"Home School kids", "Get married"}));
    EXPECT_EQ(book.MoveDown(), TopicBook::MoveResult::Moved);
    EXPECT_EQ(book.Topics(), before);
    EXPECT_EQ(book.OpenTopic(), QStringLiteral("Home School kids"));
    // Moves only reorder the list in memory; this book never saved, so the list file still does
    // not exist.
    EXPECT_FALSE(QFile::exists(listPath)); // moves do not write the list
}
