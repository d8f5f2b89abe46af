/*
 * Checks the planner's smaller dialogs on their own: the category editor that shows and rewrites
 * the projects file, the main window's Edit button that opens it, the about box, and the project
 * list's row height. The Dialogs fixture gives each test a scripted desktop, which records the
 * questions asked and the links opened, and a ProjectList over a program folder under the test
 * home.
 */
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/PageRegistry.h"
#include "planner/ProjectList.h"
#include "planner/widgets/TAboutBox.h"
#include "planner/widgets/TEditCategories.h"
#include "planner/widgets/TForm1.h"
#include "planner/widgets/TProjectListBox.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

struct Dialogs : ::testing::Test {
    ScriptedDesktop desk;
    TDir dir{TestEnvironment::home() + QStringLiteral("/program/")};
    ProjectList list{dir};
};

} // namespace

TEST_F(Dialogs, EditCategoriesShowsTheFileAndSavesAValidList)
{
    TextFile::writeLines(list.ProjectsPath(), {QStringLiteral("@Life"), QStringLiteral("Work")});
    TEditCategories dialog(list, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Categories"));
    EXPECT_EQ(dialog.Editor()->toPlainText(), QStringLiteral("@Life\nWork"));
    // A blank line in the middle is kept as an empty entry.
    dialog.Editor()->setPlainText(QStringLiteral("@Home\n\nGarden"));
    dialog.SaveButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(TextFile::readLines(list.ProjectsPath()), (QStringList{"@Home", "", "Garden"}));
    EXPECT_TRUE(desk.asked.isEmpty());
}

TEST_F(Dialogs, EditCategoriesRefusesAnEntryThatIsNoFolderName)
{
    TextFile::writeLines(list.ProjectsPath(), {QStringLiteral("@Life")});
    TEditCategories dialog(list, nullptr);
    dialog.Editor()->setPlainText(QStringLiteral("@Life\nWork\n../../etc\nFun"));
    dialog.SaveButton()->click();
    // The save is refused and the dialog is not accepted.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(desk.texts(), QStringList{QStringLiteral(
                                "Line 3: \"../../etc\" cannot be a project name: it holds a \"/\", "
                                "and names become folder names.")});
    EXPECT_EQ(dialog.Editor()->textCursor().blockNumber(), 2);
    EXPECT_EQ(TextFile::readLines(list.ProjectsPath()), QStringList{QStringLiteral("@Life")});
}

TEST_F(Dialogs, EditCategoriesBlankTextWritesNothing)
{
    TextFile::writeLines(list.ProjectsPath(), {QStringLiteral("@Life")});
    TEditCategories dialog(list, nullptr);
    // Text of only white space is accepted, yet the file is left as it was.
    dialog.Editor()->setPlainText(QStringLiteral("  \n"));
    dialog.SaveButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(TextFile::readLines(list.ProjectsPath()), QStringList{QStringLiteral("@Life")});
}

TEST_F(Dialogs, EditButtonSavesFirstAndReloadsTheListWithNothingSelected)
{
    FakeClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
    TForm1 form({}, PageRegistry());
    form.StartUpTimerTimer();
    ASSERT_EQ(form.SelectedProjectIndex(), 0);
    bool seen = false;
    // Queued before the click, it runs inside the modal dialog's event loop; a failed ASSERT_NE
    // leaves only the lambda, so seen stays false and the check after the click fails.
    QTimer::singleShot(0, &form, [&] {
        auto* dialog = qobject_cast<TEditCategories*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // Save all ran before the dialog opened, so it shows the built-in list.
        EXPECT_EQ(dialog->Editor()->toPlainText(), BuiltInProjectList().join(u'\n'));
        dialog->Editor()->setPlainText(QStringLiteral("@Work\nReports"));
        dialog->SaveButton()->click();
    });
    form.btnEditClick();
    EXPECT_TRUE(seen);
    EXPECT_EQ(form.ProjectListBox()->Entries(), (QStringList{"@Work", "Reports"}));
    // After the reload nothing is selected, so the index is -1.
    EXPECT_EQ(form.SelectedProjectIndex(), -1);
}

TEST_F(Dialogs, AboutBoxShowsTheVersionAndOpensTheHomePage)
{
    TConfig config(dir);
    TAboutBox about(config, nullptr);
    EXPECT_EQ(about.VersionLabel()->text(), QStringLiteral("Version ") + TConfig::VersionText());
    EXPECT_TRUE(about.VersionLabel()->text().contains(QStringLiteral(" Build ")));
    EXPECT_TRUE(about.LinkLabel()->text().contains(config.ShortUrl));
    EXPECT_FALSE(about.Credits()->toPlainText().isEmpty());
    EXPECT_TRUE(about.Credits()->isReadOnly());
    // Emits the link signal directly, as a click on it would; the scripted desktop records the URL
    // it was asked to open.
    Q_EMIT about.LinkLabel()->linkActivated(config.HomePageUrl);
    EXPECT_EQ(desk.opened, QStringList{QStringLiteral("url:") + config.HomePageUrl});
    EXPECT_EQ(about.CloseButton()->text(), QStringLiteral("C&lose"));
    about.CloseButton()->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(Dialogs, ProjectListDrawsEntries22PixelsHigh)
{
    TProjectListBox box(nullptr);
    box.SetEntries(BuiltInProjectList());
    box.resize(180, 400);
    box.show();
    QCoreApplication::processEvents();
    // Each entry is 22 pixels high, so the second starts at y 22; showing the list selects
    // nothing.
    EXPECT_EQ(box.visualItemRect(box.item(0)).height(), 22);
    EXPECT_EQ(box.visualItemRect(box.item(1)).top(), 22);
    EXPECT_TRUE(box.selectedItems().isEmpty());
}
