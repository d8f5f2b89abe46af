// Note pages: the trim rule, a page's file, and the "Summary" pages.
#include "planner/notes/NotePages.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/ProjectFolders.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// DocumentsDir is pointed at a fresh temporary folder, so each project's note files sit at
// DocumentsDir/<project>/data/.
struct NotesFixture : ::testing::Test {
    TDir dir{TestEnvironment::home() + QStringLiteral("/program/")};
    QTemporaryDir documents{TestEnvironment::home() + QStringLiteral("/docs-XXXXXX")};
    NotesFixture() { dir.DocumentsDir = documents.path() + u'/'; }

    // A box's file path: DocumentsDir, the project, "/data/", the box's base name and ".txt".
    QString notePath(const QString& project, const QString& base) const
    {
        return dir.DocumentsDir + project + QStringLiteral("/data/") + base +
               QStringLiteral(".txt");
    }
    void plant(const QString& project, const QString& base, const QByteArray& bytes) const
    {
        writeBytes(notePath(project, base), bytes);
    }
};

} // namespace

TEST(TrimNoteLines, RemovesBlanksAndEmptyLinesAtBothEndsOnly)
{
    // The lines are trimmed as one text: blanks and empty lines go from its very start and end
    // only, so "  b" as a last line keeps its leading blanks while " \t x" as a first line loses
    // them. All-blank input gives an empty list.
    const struct {
        QStringList in;
        QStringList out;
    } cases[] = {
        {{"a", "b", "", "", ""}, {"a", "b"}},
        {{"", " \t x", "", "y  ", " "}, {"x", "", "y"}},
        {{"  ", "", "\t"}, {}},
        {{"a", "", "  b"}, {"a", "", "  b"}},
        {{"x\u00A0"}, {"x\u00A0"}}, // a no-break space is no blank here
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimNoteLines(c.in), c.out) << c.in.join(u'|').toStdString();
}

TEST_F(NotesFixture, APageShowsTheProjectsFileAndWritesTheBoxBack)
{
    // A CRLF file is planted; Select returns its lines without line ends and binds the page to
    // that file.
    plant(QStringLiteral("Work"), QStringLiteral("OnHold"), "Parts from Bob\r\nQuote\r\n");
    NotePage page(NoteBox::OnHold);
    EXPECT_EQ(page.Select(dir, QStringLiteral("Work"), {}),
              (QStringList{"Parts from Bob", "Quote"}));
    EXPECT_EQ(page.BoundFile(), notePath(QStringLiteral("Work"), QStringLiteral("OnHold")));
    // Save writes CRLF after every line, the last one included.
    ASSERT_TRUE(page.Save({"Parts from Bob", "Quote", "Permit"}));
    EXPECT_EQ(readBytes(page.BoundFile()), QByteArray("Parts from Bob\r\nQuote\r\nPermit\r\n"));

    // A project without the file shows an empty box; nothing is bound before a project.
    EXPECT_EQ(page.Select(dir, QStringLiteral("Fun"), {}), QStringList());
    // A page never selected has no bound file; its Save still reports success and writes nowhere.
    NotePage unbound(NoteBox::Done);
    EXPECT_TRUE(unbound.Save({"lost nowhere"}));
    EXPECT_TRUE(unbound.BoundFile().isEmpty());
}

TEST_F(NotesFixture, AnUntouchedOldPageKeepsItsBytes)
{
    // Windows-1252 with bare LF line ends, as another program left it.
    const QByteArray old = "Caf\xE9 list\nbring r\xE9sum\xE9\n";
    plant(QStringLiteral("Work"), QStringLiteral("ToDo"), old);
    NotePage page(NoteBox::ToDo);
    // Select decodes the old bytes to text; saving the same lines unchanged must give back the
    // original bytes, line ends and encoding included.
    const QStringList lines = page.Select(dir, QStringLiteral("Work"), {});
    EXPECT_EQ(lines.value(0), QStringLiteral("Caf\u00E9 list"));
    ASSERT_TRUE(page.Save(lines));
    EXPECT_EQ(readBytes(page.BoundFile()), old);
}

TEST_F(NotesFixture, AFileThatCannotBeReadIsNotBoundAndNotWrittenOver)
{
    // A directory sits where the note file would be, so reading it fails.
    ASSERT_TRUE(QDir().mkpath(notePath(QStringLiteral("Work"), QStringLiteral("Links"))));
    NotePage page(NoteBox::Links);
    QString status;
    // The optional status out-parameter gets "not read: " and the path, and the page shows
    // nothing.
    EXPECT_EQ(page.Select(dir, QStringLiteral("Work"), {}, &status), QStringList());
    EXPECT_EQ(status, QStringLiteral("not read: ") +
                          notePath(QStringLiteral("Work"), QStringLiteral("Links")));
    // Save still returns true, but the directory is untouched because the unreadable path was
    // never bound.
    EXPECT_TRUE(page.Save({"typed"}));
    EXPECT_TRUE(QFileInfo(notePath(QStringLiteral("Work"), QStringLiteral("Links"))).isDir());
}

TEST_F(NotesFixture, SummaryGathersEveryProjectsPageAndKeepsItInTheDocumentsFolder)
{
    // The list as the project list gives it: the first entry, a name with outer blanks, an empty
    // entry, a project whose file is empty, and Summary itself.
    const QStringList entries = {"@Life", "A", " B ", "", "Empty", "Summary"};
    plant(QStringLiteral("A"), QStringLiteral("ToDo"), "a1\r\na2\r\n");
    plant(QStringLiteral("B"), QStringLiteral("ToDo"), "b1\r\n   \r\nb2\r\n");
    plant(QStringLiteral("Empty"), QStringLiteral("ToDo"), "");
    // The first entry never contributes.
    plant(QStringLiteral("@Life"), QStringLiteral("ToDo"), "life\r\n");

    NotePage page(NoteBox::ToDo);
    // Each project gets a bracketed heading, its lines indented by three spaces, and an empty line
    // before the next project. B's blank inner line is dropped; " B " still finds B, so entries
    // are trimmed; the empty project, the empty entry, the first entry and Summary add nothing.
    const QStringList expected = {"[A]", "   a1", "   a2", "", "[B]", "   b1", "   b2"};
    EXPECT_EQ(page.Select(dir, QStringLiteral("Summary"), entries), expected);
    EXPECT_TRUE(page.IsSummary());
    // The gathered lines are also written as <box>.txt directly in DocumentsDir.
    EXPECT_EQ(TextFile::readLines(dir.DocumentsDir + QStringLiteral("ToDo.txt")), expected);

    // Edits in a summary go nowhere: not into the projects, not into Summary's own folder.
    EXPECT_TRUE(page.Save({"edited"}));
    // A's file still holds its planted lines after the summary's Save.
    EXPECT_EQ(TextFile::readLines(notePath(QStringLiteral("A"), QStringLiteral("ToDo"))),
              (QStringList{"a1", "a2"}));
    EXPECT_FALSE(QFileInfo::exists(notePath(QStringLiteral("Summary"), QStringLiteral("ToDo"))));
}

TEST_F(NotesFixture, ASummaryThatCannotBeWrittenIsSaidAndStillShown)
{
    plant(QStringLiteral("A"), QStringLiteral("Done"), "shipped\r\n");
    // Every save fails at the open step, so the summary file cannot be written.
    TextFile::setSaveFaultHook([](const QString&) {
        return std::optional<TextFile::SaveFault>({TextFile::SaveStep::Open, "read-only"});
    });
    NotePage page(NoteBox::Done);
    QString status;
    const QStringList lines =
        page.Select(dir, QStringLiteral("Summary"), {"@Life", "A", "Summary"}, &status);
    TextFile::setSaveFaultHook({});
    // The gathered lines are returned all the same, and the status names the summary file.
    EXPECT_EQ(lines, (QStringList{"[A]", "   shipped"}));
    EXPECT_EQ(status,
              QStringLiteral("not saved: ") + dir.DocumentsDir + QStringLiteral("Done.txt"));
}
