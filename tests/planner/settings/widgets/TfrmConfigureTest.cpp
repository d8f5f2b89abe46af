/*
 * Drives the configure dialog inside the running planner window. WithDialog schedules its checks
 * before the dialog opens, because opening runs the dialog's modal loop and the scheduled callback
 * runs inside that loop; any dialog still open afterwards is rejected. Stored reads the ini file,
 * which separates what the dialog wrote on closing from what was only set on the config. The tests
 * cover the startup entry buttons, the mail page and its Close button, the carrier button, and
 * browsing for a documents folder with its copy question.
 */
#include "planner/settings/widgets/TfrmConfigure.h"

#include "foundation/AutoStart.h"
#include "foundation/IniFile.h"
#include "foundation/PlannerConfig.h"
#include "planner/ProjectFolders.h"
#include "planner/tools/CarrierTable.h"
#include "tests/planner/widgets/PlannerFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace taldrin;
using namespace planner_fixture;

namespace
{

// Triggers the menu item (or runs `open`) and, inside the dialog's modal loop, runs `inside`;
// a dialog still open afterwards is closed with its close box.
void WithDialog(const std::function<void()>& open, const std::function<void(TfrmConfigure&)>& inside)
{
    // A zero-delay singleShot runs on the next pass of an event loop, and here that is the
    // dialog's modal loop; seen shows that the callback ran at all.
    bool seen = false;
    QTimer::singleShot(0, qApp, [&] {
        // A null result means no modal dialog opened; the ASSERT returns from this lambda only.
        auto* dialog = qobject_cast<TfrmConfigure*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        inside(*dialog);
        // reject is the close box; a test that clicked Close or Browse may already have hidden the
        // dialog.
        if (dialog->isVisible())
            dialog->reject();
    });
    open();
    EXPECT_TRUE(seen);
}

QString Stored(Planner& p, const char* section, const char* key)
{
    return IniFile(p.form.Config()->FilePath()).readString(section, key, "<none>");
}

void Click(TfrmConfigure& d, const char* button)
{
    d.findChild<QPushButton*>(QLatin1String(button))->click();
}

// The application title names the startup entry that AutoStart checks.
const QString kTitle = QString::fromLatin1(TConfig::kApplicationTitle);

} // namespace

TEST(TfrmConfigure, OpeningLeavesTheStartUpEntryAloneAndAddCreatesIt)
{
    Planner p;
    ASSERT_TRUE(p.form.Config()->RescheduleAtStart);
    // One pass with the entry present, one without.
    for (bool registered : {true, false}) {
        SCOPED_TRACE(registered);
        if (registered)
            p.form.Config()->EnableAutoStart();
        // Opening the dialog shows the entry's real state and neither adds nor removes it.
        WithDialog([&] { p.trigger("actApplicationSettings"); }, [&](TfrmConfigure& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Configure"));
            EXPECT_EQ(d.CurrentPage(), ConfigurePage::General);
            EXPECT_TRUE(d.Box("chkCrossOut")->isChecked());
            EXPECT_TRUE(d.Box("chkRescheduleAtStart")->isChecked());
            EXPECT_EQ(d.Box("chkStartup")->isChecked(), registered);
            EXPECT_EQ(AutoStart::exists(kTitle), registered);
            // Ticking another box does not touch the entry either.
            d.Box("chkAutoPrint")->click();
            EXPECT_EQ(AutoStart::exists(kTitle), registered);
            // Remove and Add change the entry at once and keep chkStartup in step; clicking the
            // box itself also toggles the entry.
            Click(d, "btnRemoveAutoStart");
            EXPECT_FALSE(AutoStart::exists(kTitle));
            EXPECT_FALSE(d.Box("chkStartup")->isChecked());
            Click(d, "btnAddAutoStart");
            EXPECT_TRUE(AutoStart::exists(kTitle));
            EXPECT_TRUE(d.Box("chkStartup")->isChecked());
            d.Box("chkStartup")->click();
            EXPECT_FALSE(AutoStart::exists(kTitle));
            d.Box("chkStartup")->click();
            EXPECT_TRUE(AutoStart::exists(kTitle));
        });
        // The automation boxes go back however the dialog closed.
        EXPECT_EQ(p.form.Config()->AutoPrint, registered);
        // Each pass ticks AutoPrint once and closes with the close box, yet the value is stored:
        // the first pass turns it on and the second turns it off, matching registered.
        EXPECT_EQ(Stored(p, "Application", "AutoPrint"), registered ? "1" : "0");
        // The entry is removed so the next pass starts without it.
        p.form.Config()->DisableAutoStart();
    }
}

TEST(TfrmConfigure, CloseWritesTheMailFieldsAndTheMailPathLeavesAutomationAlone)
{
    Planner p;
    TConfig& config = *p.form.Config();
    config.CrossOut = config.AutoSchedule = config.AutoEmail = config.AutoPrint = true;
    config.shoplist.clear();
    // ApplySettings makes the session take the changed config before any dialog opens.
    p.session().ApplySettings();

    // The close box keeps the old mail settings.
    WithDialog([&] { p.form.OpenMailSettings(); }, [&](TfrmConfigure& d) {
        d.Field("email_shoplist")->setText("lost@example.org");
    });
    // A recipient typed and then closed with the close box is not stored.
    EXPECT_EQ(config.shoplist, QString());

    // Sending with no recipient says so and opens the dialog on its Email && SMS page.
    WithDialog([&] { p.trigger("actEmailTodo"); }, [&](TfrmConfigure& d) {
        // The send action finds no recipient, shows one message (counted below) and opens on the
        // Email && SMS page; opened this way, the four automation boxes start unticked although
        // the config has them on.
        EXPECT_EQ(d.CurrentPage(), ConfigurePage::EmailSms);
        EXPECT_EQ(d.Pages()->tabText(2), QStringLiteral("Email && SMS"));
        for (const char* box : {"chkCrossOut", "chkAutoSchedule", "chkAutoEmail", "chkAutoPrint"})
            EXPECT_FALSE(d.Box(box)->isChecked()) << box;
        // The custom server option is chosen and its panel is visible.
        EXPECT_TRUE(d.rbEmail_Custom()->isChecked());
        EXPECT_FALSE(d.ServerPanel()->isHidden());
        d.Field("email_shoplist")->setText("ann@example.org");
        d.Field("smtp_host")->setText("mail.example.org");
        d.Field("SMTP_PORT")->setText("587");
        d.Field("smtp_emailaddress")->setText("me@example.org");
        d.Field("smtp_yourname")->setText("Me");
        d.Field("SMTP_UserID")->setText("me");
        d.Field("SMTP_Password")->setText("pw");
        // The password field hides what is typed.
        EXPECT_EQ(d.Field("SMTP_Password")->echoMode(), QLineEdit::Password);
        d.Box("chkEnumerate")->setChecked(true);
        d.Box("chkRescheduleAtStart")->setChecked(false);
        // btnClose stores the mail fields, Enumerate and RescheduleAtStart.
        Click(d, "btnClose");
    });
    EXPECT_EQ(p.desk.texts().size(), 1);
    EXPECT_EQ(Stored(p, "Email", "shoplist"), "ann@example.org");
    EXPECT_EQ(Stored(p, "Email", "smtp_host"), "mail.example.org");
    EXPECT_EQ(Stored(p, "Email", "smtp_port"), "587");
    EXPECT_EQ(Stored(p, "Email", "smtp_EmailAddress"), "me@example.org");
    EXPECT_EQ(Stored(p, "Email", "smtp_YourName"), "Me");
    EXPECT_EQ(Stored(p, "Email", "smtp_userid"), "me");
    // The password is checked on the config only, not in the ini file.
    EXPECT_EQ(config.smtp_password, "pw");
    EXPECT_EQ(Stored(p, "Application", "Enumerate"), "1");
    EXPECT_EQ(Stored(p, "Application", "RescheduleAtStart"), "0");
    // The four automation keys still read "1", because the boxes left unticked on this path are
    // not written back. Enumerate also takes effect on the open editors at once.
    for (const char* key : {"CrossOut", "AutoSchedule", "AutoEmail", "AutoPrint"})
        EXPECT_EQ(Stored(p, "Application", key), "1") << key;
    // The editors number their lines at once.
    EXPECT_TRUE(p.column(true, 1)->LineNumbers());
}

TEST(TfrmConfigure, GoPutsTheCarriersAddressInTheRecipientField)
{
    Planner p;
    // One scripted number for each press of Go.
    p.desk.inputs = {"555-123-4567", "555-123-4567"};
    WithDialog([&] { p.form.OpenMailSettings(); }, [&](TfrmConfigure& d) {
        d.cboCarrier()->setCurrentIndex(3);
        Click(d, "btnGo");
        // The recipient becomes the carrier table's address for row 3, built from the number's
        // digits only.
        EXPECT_EQ(d.Field("email_shoplist")->text(), CarrierAddress(3, "5551234567"));
        EXPECT_FALSE(d.Field("email_shoplist")->text().isEmpty());
        // A typed carrier is no row of the table: no address.
        d.cboCarrier()->setEditText("My own carrier");
        Click(d, "btnGo");
        EXPECT_EQ(d.Field("email_shoplist")->text(), QString());
        // The server panel shows exactly while the custom server is chosen.
        d.rbEmail_Custom()->setChecked(false);
        EXPECT_TRUE(d.ServerPanel()->isHidden());
    });
    // The dialog closed through the close box, so nothing reached the config.
    EXPECT_EQ(p.form.Config()->shoplist, QString()); // stored only by "Close"
}

// A page that writes into the selected project's folder at every save-all, as note pages do.
struct ProjectNotePage : PlannerPage {
    PlannerSession& session;
    explicit ProjectNotePage(PlannerSession& s) : session(s) {}
    // Makes the selected project's folders and writes one line into its data folder on each
    // save-all, which shows which documents folder was in use when the planner saved.
    void SaveEverything() override
    {
        const ProjectFolders folders = session.Folders(session.SelectedProject());
        folders.EnsureProjectFolders();
        TextFile::writeLines(folders.DataDir() + "note.txt", {"note"});
    }
};

TEST(TfrmConfigure, BrowseAnsweredNoEndsThePlannerAfterSaving)
{
    Planner p;
    QObject lifetime;
    ProjectNotePage notes(p.session());
    // The page stays registered with the session for as long as lifetime lives.
    p.session().AddPage(notes, lifetime);
    const QString old = p.dir().DocumentsDir;
    const QString chosen = TestEnvironment::home() + "/Shared/";
    QDir().mkpath(chosen);
    p.column(true, 1)->SetLines({"typed just now"});
    // The week column's page file lies in the old documents folder.
    const QString page = p.column(true, 1)->PagePath();
    ASSERT_TRUE(page.startsWith(old));
    // The folder picker returns the new folder, and the copy question is answered No.
    p.desk.folders = {chosen};
    p.desk.answers = {Desktop::Answer::No};
    WithDialog([&] { p.trigger("actApplicationSettings"); }, [&](TfrmConfigure& d) {
        d.Box("chkAutoEmail")->setChecked(true);
        Click(d, "btnBrowse");
        // Browse hides the dialog once the question is answered.
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(p.desk.texts(), QStringList{"Copy data/files from current data directory? \n"
                                          "If you answer no the program will need to restart. "});
    // Answering No ends the planner after saving to the old folder: the typed page and @Life's
    // note both land there.
    EXPECT_TRUE(p.form.Closing());
    EXPECT_EQ(readBytes(page), "typed just now\r\n");
    EXPECT_EQ(readBytes(old + "@Life/data/note.txt"), "note\r\n");
    // The new folder and the ticked AutoEmail box are stored, but nothing is copied.
    EXPECT_EQ(Stored(p, "Application", "DocumentsDir"), chosen);
    EXPECT_EQ(Stored(p, "Application", "AutoEmail"), "1");
    // The next start finds the new folder, empty.
    EXPECT_TRUE(QDir(chosen).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(TfrmConfigure, BrowseAnsweredYesCopiesFromTheFolderInUse)
{
    Planner p;
    const QString first = TestEnvironment::home() + "/First/";
    const QString second = TestEnvironment::home() + "/Second/";
    QDir().mkpath(first);
    QDir().mkpath(second);
    const QString relative = "@Life/calendar/Mar-06-2024.txt";

    // Moved twice: the second copy starts from the first move's folder.
    for (const QString& folder : {first, second}) {
        SCOPED_TRACE(folder.toStdString());
        // Each pass types a page, picks the folder and answers Yes, so the contents are copied
        // from the folder in use while the planner keeps running.
        p.column(true, 1)->SetLines({"item in " + folder});
        p.desk.folders = {folder};
        p.desk.answers = {Desktop::Answer::Yes};
        WithDialog([&] { p.trigger("actApplicationSettings"); }, [&](TfrmConfigure& d) {
            d.Pages()->setCurrentIndex(1);
            Click(d, "btnBrowse");
            // The eddir field shows the new folder.
            EXPECT_EQ(d.Field("eddir")->text(), folder);
        });
        EXPECT_FALSE(p.form.Closing());
        EXPECT_EQ(p.dir().DocumentsDir, folder);
        EXPECT_EQ(Stored(p, "Application", "DocumentsDir"), folder);
        // The page typed just before is saved first and so arrives in the new folder.
        EXPECT_EQ(readBytes(folder + relative), ("item in " + folder + "\r\n").toUtf8());
        // The week now keeps its pages in the new folder.
        EXPECT_EQ(p.column(true, 1)->PagePath(), folder + relative);
    }

    // A folder inside the one in use is refused; nothing changes.
    QDir().mkpath(second + "Inner");
    // A folder inside the one in use is refused with a message.
    p.desk.folders = {second + "Inner"};
    WithDialog([&] { p.trigger("actApplicationSettings"); },
               [&](TfrmConfigure& d) { Click(d, "btnBrowse"); });
    EXPECT_TRUE(p.desk.texts().last().contains("cannot be copied into itself"));
    EXPECT_EQ(p.dir().DocumentsDir, second);

    // A failed copy is said and leaves the setting as it was.
    const QString blocked = TestEnvironment::home() + "/Blocked/";
    // A directory where the page would go makes the copy fail; the second answer acknowledges the
    // failure message.
    QDir().mkpath(blocked + "@Life/calendar/Mar-06-2024.txt"); // a folder where the page goes
    p.desk.folders = {blocked};
    p.desk.answers = {Desktop::Answer::Yes, Desktop::Answer::Ok};
    WithDialog([&] { p.trigger("actApplicationSettings"); }, [&](TfrmConfigure& d) {
        Click(d, "btnBrowse");
        // The field keeps the folder in use.
        EXPECT_EQ(d.Field("eddir")->text(), second);
    });
    EXPECT_TRUE(p.desk.texts().last().startsWith("Could not copy to " + blocked));
    EXPECT_EQ(p.dir().DocumentsDir, second);
    EXPECT_EQ(Stored(p, "Application", "DocumentsDir"), second);

    // "default" goes back without copying.
    WithDialog([&] { p.trigger("actApplicationSettings"); },
               [&](TfrmConfigure& d) { Click(d, "btnDefault"); });
    // Default switches to the default folder without a question, and the week's page path follows.
    EXPECT_EQ(p.dir().DocumentsDir, TDir::DefaultDocumentsDir());
    EXPECT_EQ(p.column(true, 1)->PagePath(), TDir::DefaultDocumentsDir() + relative);
}
