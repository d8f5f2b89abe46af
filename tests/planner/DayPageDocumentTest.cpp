// One column's day page: what is read and written when it moves, and the unreadable page.
#include "planner/DayPageDocument.h"

#include "foundation/TextFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// An editor's text, as far as the page sees it.
struct HeldText : PageText {
    QStringList lines;
    QStringList Lines() const override { return lines; }
    void SetLines(const QStringList& l) override { lines = l; }
};

struct Page : ::testing::Test {
    QString folder = TestEnvironment::home() + QStringLiteral("/pages/");
    DayPageDocument page{3};
    Page()
    {
        QDir().mkpath(folder);
        page.SetFolder(folder);
    }
    QString path(int day) const
    {
        return folder + QStringLiteral("Mar-%1-2024.txt").arg(day, 2, 10, QChar(u'0'));
    }
};

} // namespace

TEST_F(Page, MovingWritesBackOnlyAPageThatWasLoadedAndThenReadsTheNewDay)
{
    TextFile::writeLines(path(7), {QStringLiteral("Thursday item")});
    QSignalSpy redated(&page, &DayPageDocument::Redated);
    page.Redate(QDate(2024, 3, 6), false, true, false);
    page.SetLines({QStringLiteral("unsaved")});
    page.Redate(QDate(2024, 3, 7), true, false, true);
    // Nothing was loaded before, so nothing was written back.
    EXPECT_FALSE(QFile::exists(path(6)));
    EXPECT_TRUE(page.Loaded());
    EXPECT_EQ(page.PagePath(), path(7));
    EXPECT_EQ(page.Lines(), QStringList{QStringLiteral("Thursday item")});
    EXPECT_FALSE(page.CrossOut());
    EXPECT_TRUE(page.LineNumbers());
    EXPECT_EQ(redated.count(), 2);

    // A loaded page, emptied, writes an empty file when the day moves on; the next day has none.
    page.SetLines({});
    page.Redate(QDate(2024, 3, 8), true, true, false);
    EXPECT_EQ(readBytes(path(7)), QByteArray());
    EXPECT_TRUE(page.Lines().isEmpty());

    // A page let go of writes nothing back.
    page.SetLines({QStringLiteral("of a deleted project")});
    page.Forget();
    page.Redate(QDate(2024, 3, 9), true, true, false);
    EXPECT_FALSE(QFile::exists(path(8)));
}

TEST_F(Page, APageThatCannotBeReadIsNeverWrittenOver)
{
    // A folder where the page should be cannot be read as a page.
    QDir().mkpath(path(7));
    page.Redate(QDate(2024, 3, 7), false, true, false);
    EXPECT_TRUE(page.ReadFailed());
    EXPECT_TRUE(page.Lines().isEmpty());
    QString error;
    EXPECT_FALSE(page.Save(&error));
    EXPECT_EQ(error, QStringLiteral("the page could not be read"));
    EXPECT_FALSE(page.Reload(&error));
    EXPECT_EQ(error, path(7));
    page.Redate(QDate(2024, 3, 8), true, true, false);
    EXPECT_FALSE(page.ReadFailed());
    EXPECT_TRUE(QFileInfo(path(7)).isDir());
}

TEST_F(Page, TheTextIsTheEditorsWhileOneShowsThePage)
{
    TextFile::writeLines(path(7), {QStringLiteral("A")});
    page.Redate(QDate(2024, 3, 7), false, true, false);
    HeldText editor;
    page.SetText(&editor);
    EXPECT_EQ(editor.lines, QStringList{QStringLiteral("A")});
    editor.lines << QStringLiteral("typed");
    EXPECT_TRUE(page.Save());
    EXPECT_EQ(TextFile::readLines(path(7)), (QStringList{"A", "typed"}));
    // The editor goes: the page keeps the text it had.
    page.SetText(nullptr);
    EXPECT_EQ(page.Lines(), (QStringList{"A", "typed"}));
}

TEST_F(Page, OtherProjectsAreReadOnlyWhenAskedForAfterEachChange)
{
    int reads = 0;
    page.SetOtherProjectsSource([&](const DayPageDocument& p) {
        ++reads;
        return QStringList{p.Date().toString(Qt::ISODate)};
    });
    QSignalSpy changed(&page, &DayPageDocument::OtherProjectsChanged);
    page.Redate(QDate(2024, 3, 6), false, true, false);
    page.OtherProjectsOutdated();
    page.Redate(QDate(2024, 3, 7), false, true, false);
    page.OtherProjectsOutdated();
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(page.OtherProjects(), QStringList{QStringLiteral("2024-03-07")});
    EXPECT_EQ(page.OtherProjects(), QStringList{QStringLiteral("2024-03-07")});
    EXPECT_EQ(reads, 1);
    // A toggle's lines stand until the next change.
    page.SetOtherProjects({QStringLiteral("toggled")});
    EXPECT_EQ(page.OtherProjects(), QStringList{QStringLiteral("toggled")});
    EXPECT_EQ(reads, 1);
}

TEST_F(Page, AnUnchangedPageIsNotWrittenAgainButAChangedOneIs)
{
    // Windows-1252 with LF line ends: read as it is, left as it is.
    writeBytes(path(6), "Caf\xe9\n//done\n");
    page.Redate(QDate(2024, 3, 6), false, true, false);
    ASSERT_EQ(page.Lines(), (QStringList{QStringLiteral("Caf\u00e9"), QStringLiteral("//done")}));
    EXPECT_TRUE(page.Save());
    page.Redate(QDate(2024, 3, 7), true, true, false);
    page.Redate(QDate(2024, 3, 6), true, true, false);
    EXPECT_EQ(readBytes(path(6)), QByteArray("Caf\xe9\n//done\n"));

    page.SetLines({QStringLiteral("Caf\u00e9")});
    EXPECT_TRUE(page.Save());
    EXPECT_EQ(readBytes(path(6)), QByteArray("Caf\xc3\xa9\r\n"));
    // Removed meanwhile: the page writes its text again.
    QFile::remove(path(6));
    EXPECT_TRUE(page.Save());
    EXPECT_EQ(readBytes(path(6)), QByteArray("Caf\xc3\xa9\r\n"));
}
