#include "fitness/DayNotes.h"
#include "fitness/NoteRecovery.h"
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

TEST(DayNotes, AnExitThatCannotAskKeepsAnUnsavableNoteForTheNextStart)
{
    NotesFolder f;
    const QString data = f.tmp.path() + "/";
    const QDateTime now(QDate(2012, 6, 19), QTime(23, 5, 9));
    TDayNotes notes(f.dir);
    notes.SwitchNoteDay(QDate(2012, 6, 19), QString());
    EXPECT_EQ(notes.SaveOrKeep(QStringLiteral("saved"), data, now), QString());
    EXPECT_EQ(readBytes(f.dir + "Y2012M6D19.txt"), QByteArray("saved\r\n"));
    EXPECT_TRUE(NoteRecovery::TakeUntold(data).isEmpty());

    // A plain file where the notes folder should be: the note goes to the data folder.
    ASSERT_TRUE(QDir(f.dir).removeRecursively());
    writeBytes(data + "Notes", "not a folder");
    const QString kept = notes.SaveOrKeep(QStringLiteral("Ran 10\u00A0km\nsore"), data, now);
    EXPECT_EQ(kept, data + "Unsaved note Y2012M6D19 2012-06-19 23.05.09.txt");
    // Kept twice in one second: two files.
    const QString again = notes.SaveOrKeep(QStringLiteral("later"), data, now);
    EXPECT_EQ(again, data + "Unsaved note Y2012M6D19 2012-06-19 23.05.09 (2).txt");

    // The next start is told once, under the names the files keep.
    EXPECT_EQ(NoteRecovery::TakeUntold(data), (QStringList{again, kept}));
    EXPECT_EQ(readBytes(kept), QByteArray("Ran 10\u00A0km\r\nsore\r\n"));
    EXPECT_EQ(readBytes(again), QByteArray("later\r\n"));
    EXPECT_TRUE(NoteRecovery::TakeUntold(data).isEmpty());

    // With nowhere to keep it either, the failure reaches the caller.
    EXPECT_THROW(notes.SaveOrKeep(QStringLiteral("lost"), QString(), now), TError);
    EXPECT_THROW(notes.SaveOrKeep(QStringLiteral("lost"), data + "Notes/", now), TError);
}
