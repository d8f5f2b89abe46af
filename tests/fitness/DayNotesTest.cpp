#include "fitness/DayNotes.h"
#include "foundation/Error.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

struct NotesFolder {
    QTemporaryDir tmp;
    QString dir = tmp.path() + QStringLiteral("/Notes/");
    NotesFolder() { QDir().mkpath(dir); }
};

} // namespace

TEST(DayNotes, SwitchWritesTheOpenNoteWithCrLfAndLoadsTheNextDay)
{
    NotesFolder f;
    TDayNotes notes(f.dir);
    EXPECT_EQ(notes.SwitchNoteDay(QDate(2012, 6, 9), QString()), QString());
    EXPECT_EQ(notes.NoteKey(), QStringLiteral("Y2012M6D9"));
    EXPECT_TRUE(QDir(f.dir).isEmpty()); // nothing to save before the first day

    EXPECT_EQ(notes.SwitchNoteDay(QDate(2012, 6, 10), QStringLiteral("Ran 5 km\nFelt good")),
              QString());
    EXPECT_EQ(readBytes(f.dir + "Y2012M6D9.txt"), QByteArray("Ran 5 km\r\nFelt good\r\n"));
    EXPECT_TRUE(notes.HasNote(QDate(2012, 6, 9)));
    EXPECT_FALSE(notes.HasNote(QDate(2012, 6, 10)));

    // Back to the 9th: the note comes back as it was typed.
    EXPECT_EQ(notes.SwitchNoteDay(QDate(2012, 6, 9), QString()),
              QStringLiteral("Ran 5 km\nFelt good"));
}

TEST(DayNotes, EmptiedEditorNeverOverwritesAndSaveNeedsAKey)
{
    NotesFolder f;
    TDayNotes notes(f.dir);
    EXPECT_FALSE(notes.Save(QStringLiteral("no day yet")));
    EXPECT_TRUE(QDir(f.dir).isEmpty());

    notes.SwitchNoteDay(QDate(2012, 6, 9), QString());
    EXPECT_TRUE(notes.Save(QStringLiteral("keep me")));
    EXPECT_FALSE(notes.Save(QString()));
    notes.SwitchNoteDay(QDate(2012, 6, 10), QString());
    EXPECT_EQ(readBytes(f.dir + "Y2012M6D9.txt"), QByteArray("keep me\r\n"));
}

TEST(DayNotes, EditorLinesRoundTrip)
{
    struct Case {
        const char* text;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}}, // the line after a final line end does not count
        {"\n", {""}},       // a single empty line still is a line
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList lines = TDayNotes::EditorLines(QString::fromUtf8(c.text));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(TDayNotes::EditorLines(TDayNotes::EditorText(lines)), lines);
    }
}

TEST(DayNotes, ReadsNotesFromTheOldPlatformAndLoneLineEnds)
{
    NotesFolder f;
    QFile file(f.dir + "Y2012M6D9.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Caf\xe9 au lait\rsecond\nthird\r\n");
    file.close();
    TDayNotes notes(f.dir);
    EXPECT_EQ(notes.SwitchNoteDay(QDate(2012, 6, 9), QString()),
              QString::fromUtf8("Café au lait\nsecond\nthird"));
}

TEST(DayNotes, FailedSaveKeepsTheOpenDayAndTheOldFile)
{
    NotesFolder f;
    TDayNotes notes(f.dir);
    notes.SwitchNoteDay(QDate(2012, 6, 9), QString());
    ASSERT_TRUE(notes.Save(QStringLiteral("first")));
    // A plain file where the folder should be makes every write fail, even for root.
    QTemporaryDir other;
    QFile blocker(other.path() + "/Notes");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TDayNotes broken(other.path() + "/Notes/");
    broken.SwitchNoteDay(QDate(2012, 6, 9), QString());
    EXPECT_THROW(broken.SwitchNoteDay(QDate(2012, 6, 10), QStringLiteral("typed")), TError);
    EXPECT_EQ(broken.NoteKey(), QStringLiteral("Y2012M6D9"));
    EXPECT_THROW(broken.Save(QStringLiteral("typed")), TError);
}
