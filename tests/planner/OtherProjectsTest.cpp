#include "planner/OtherProjects.h"

#include "foundation/TextFile.h"
#include "tests/planner/PagesFixture.h"

using namespace taldrin;

namespace
{

struct OtherProjectsFixture : PagesFixture {
    const QStringList entries{"@Life", " Work ", "Family", "", "Fun", "@Projects", "P1"};

    void SetUp() override
    {
        write("@Life", 0, {"L1"});
        write("Work", 0, {"W1", "//W2"});
        write("Family", 0, {"F1"});
        write("P1", 0, {"X"});
        write("Work", 1, {"tomorrow"});
    }
};

} // namespace

TEST_F(OtherProjectsFixture, PaneRunsFromTheSelectedEntryToTheNextCategory)
{
    // A project selected, seen from its own week: the projects below it, up to @Projects.
    EXPECT_EQ(OtherProjectsPane(dir, entries, 1, today, pagePath("Work", today)),
              (QStringList{"[Family]", "F1"}));
    // A category selected: its own page is the editor's, its projects follow.
    EXPECT_EQ(OtherProjectsPane(dir, entries, 0, today, pagePath("@Life", today)),
              (QStringList{"[Work]", "W1", "//W2", "[Family]", "F1"}));
    // The general week's editor (no project page of its own) shows the category's page too.
    EXPECT_EQ(OtherProjectsPane(dir, entries, -1, today, dir.DBDir + DayFileName(today)),
              (QStringList{"[Life]", "L1", "[Work]", "W1", "//W2", "[Family]", "F1"}));
    EXPECT_EQ(OtherProjectsPane(dir, entries, 5, today, QString()), (QStringList{"[P1]", "X"}));
    EXPECT_FALSE(folderExists("Fun"));
}

TEST_F(OtherProjectsFixture, PaneTakesEveryKindOfLineEnd)
{
    ASSERT_TRUE(TextFile::writeText(pagePath("Family", today), "a\rb\n\r\nc\r\n\r\n"));
    const QString pane = OtherProjectsPaneText(dir, entries, 1, today, pagePath("Work", today));
    EXPECT_EQ(pane, "[Family]\na\nb\n\nc\n");
    EXPECT_EQ(OtherProjectsPane(dir, entries, 1, today, pagePath("Work", today)),
              (QStringList{"[Family]", "a", "b", "", "c", ""}));
    EXPECT_EQ(OtherProjectsPane(dir, entries, 1, today, pagePath("Work", today)).mid(1),
              TextFile::readLines(pagePath("Family", today)));
}

TEST_F(OtherProjectsFixture, GutterClickOnTheLastItemOfABlockChangesThatProjectsPage)
{
    const QStringList pane = OtherProjectsPane(dir, entries, 0, today, QString());
    ASSERT_EQ(pane, (QStringList{"[Life]", "L1", "[Work]", "W1", "//W2", "[Family]", "F1"}));

    PaneToggle t = ToggleOtherProjectsLine(dir, entries, pane, 4, today);
    EXPECT_TRUE(t.toggled);
    EXPECT_EQ(t.project, "Work");
    EXPECT_TRUE(t.pageWritten);
    EXPECT_EQ(t.paneLines.at(4), "W2");
    EXPECT_EQ(read("Work", 0), (QStringList{"W1", "W2"}));
    EXPECT_EQ(read("Family", 0), QStringList{"F1"});

    // The category's block: its header lost the "@", its page is still found.
    t = ToggleOtherProjectsLine(dir, entries, t.paneLines, 1, today);
    EXPECT_EQ(t.project, "@Life");
    EXPECT_EQ(read("@Life", 0), QStringList{"//L1"});

    // Headers and blank lines are not items.
    EXPECT_FALSE(ToggleOtherProjectsLine(dir, entries, pane, 5, today).toggled);
    EXPECT_FALSE(ToggleOtherProjectsLine(dir, entries, {"[Work]", "  "}, 1, today).toggled);
}

TEST_F(OtherProjectsFixture, GutterClickPrefersTheWholeLineOverAnEarlierPartialMatch)
{
    write("Family", 0, {"Buy milk", "Buy", " Walk"});
    const QStringList pane{"[Family]", "Buy milk", "Buy", " Walk"};
    ToggleOtherProjectsLine(dir, entries, pane, 2, today);
    EXPECT_EQ(read("Family", 0), (QStringList{"Buy milk", "//Buy", " Walk"}));
    // A line shown with a leading blank loses that blank; the page's text is then found
    // inside its line.
    const PaneToggle t = ToggleOtherProjectsLine(dir, entries, pane, 3, today);
    EXPECT_EQ(t.paneLines.at(3), "//Walk");
    EXPECT_EQ(read("Family", 0), (QStringList{"Buy milk", "//Buy", " //Walk"}));
}

TEST_F(OtherProjectsFixture, DoubleClickFindsTheProjectOfTheCaretLine)
{
    EXPECT_EQ(FindProjectEntry(entries, "[work]"), 1);
    EXPECT_EQ(FindProjectEntry(entries, "  [Life]"), 0); // found with "@" in front
    EXPECT_EQ(FindProjectEntry(entries, "F1"), -1);
    EXPECT_EQ(FindProjectEntry(entries, "[]"), -1);

    const QStringList pane{"[Life]", "L1", "[Work]", "W1", "//W2", "[Family]", "F1"};
    EXPECT_EQ(PaneProjectOfLine(entries, pane, "//W2"), "Work");
    EXPECT_EQ(PaneProjectOfLine(entries, pane, "L1"), "@Life");
    EXPECT_EQ(PaneProjectOfLine(entries, {"no header"}, "no header"), "");
}
