/*
 * Tests the settings logic apart from the dialog: which values are read and stored back, the port
 * filter, the startup entry, the choice of documents folder, and the copy of that folder's
 * contents. ConfigureValues is read from a TConfig and written back by two separate functions:
 * StoreOnClose for the mail fields and two boxes, StoreAutomation for the four automation boxes.
 * The folder copy is called directly with a cancel flag and a progress callback, or run as
 * DocumentsCopyJob on a worker that reports through signals.
 */
#include "planner/settings/ConfigureSettings.h"
#include "planner/settings/DocumentsCopy.h"

#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// Each test builds a TConfig on a program folder under the test home.
struct Settings : ::testing::Test {
    ScriptedDesktop desk;
    TDir dir{TestEnvironment::home() + QStringLiteral("/program/")};
    TConfig config{dir};
};

// Appends a path to the test home.
QString Home(const char* rest)
{
    return TestEnvironment::home() + QLatin1String(rest);
}

} // namespace

TEST_F(Settings, CloseStoresTheMailFieldsAndTheTwoBoxesOnly)
{
    config.CrossOut = true;
    config.AutoSchedule = true;
    config.AutoEmail = true;
    config.AutoPrint = true;
    config.Enumerate = false;
    // Opened on a page, the automation boxes start unticked.
    ConfigureValues v = ReadConfigureValues(config, dir, false);
    EXPECT_FALSE(v.CrossOut || v.AutoSchedule || v.AutoEmail || v.AutoPrint);
    EXPECT_TRUE(v.RescheduleAtStart);
    EXPECT_EQ(v.documentsDir, dir.DocumentsDir);
    v.shoplist = "ann@example.org";
    v.smtp_custom = false;
    v.smtp_host = "mail.example.org";
    v.smtp_port = "587";
    v.smtp_EmailAddress = "me@example.org";
    v.smtp_YourName = "Me";
    v.smtp_userid = "me";
    v.smtp_password = "secret";
    v.Enumerate = true;
    v.RescheduleAtStart = false;
    // StoreOnClose copies the mail fields, Enumerate and RescheduleAtStart, and leaves the four
    // automation flags as the config had them.
    StoreOnClose(v, config);
    EXPECT_TRUE(config.CrossOut && config.AutoSchedule && config.AutoEmail && config.AutoPrint);
    EXPECT_EQ(config.shoplist, "ann@example.org");
    EXPECT_FALSE(config.smtp_custom);
    EXPECT_EQ(config.smtp_host, "mail.example.org");
    EXPECT_EQ(config.smtp_port, "587");
    EXPECT_EQ(config.smtp_EmailAddress, "me@example.org");
    EXPECT_EQ(config.smtp_YourName, "Me");
    EXPECT_EQ(config.smtp_userid, "me");
    EXPECT_EQ(config.smtp_password, "secret");
    EXPECT_TRUE(config.Enumerate);
    EXPECT_FALSE(config.RescheduleAtStart);

    // From "Application Settings" the four come along and go back.
    ConfigureValues all = ReadConfigureValues(config, dir, true);
    EXPECT_TRUE(all.CrossOut && all.AutoSchedule && all.AutoEmail && all.AutoPrint);
    all.CrossOut = false;
    all.AutoPrint = false;
    all.Enumerate = false;
    // StoreAutomation writes the four automation flags only.
    StoreAutomation(all, config);
    EXPECT_FALSE(config.CrossOut);
    EXPECT_TRUE(config.AutoSchedule && config.AutoEmail);
    EXPECT_FALSE(config.AutoPrint);
    EXPECT_TRUE(config.Enumerate); // not one of the four
}

TEST(ConfigureSettings, PortKeepsFiveDigits)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"25", "25"}, {"2525", "2525"}, {"587000", "58700"}, {"4a6-5", "465"}, {"", ""}, {"x", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PortFieldText(c.typed), QString::fromLatin1(c.kept)) << c.typed;
}

TEST_F(Settings, StartupRegistrationFollowsOnlyTheCall)
{
    // In the test environment the entry starts absent, and each call sets or removes it.
    EXPECT_FALSE(StartupRegistered());
    SetStartupRegistration(config, true);
    EXPECT_TRUE(StartupRegistered());
    SetStartupRegistration(config, false);
    EXPECT_FALSE(StartupRegistered());
}

TEST(ConfigureSettings, ChosenFolderIsCleanedAndChecked)
{
    using Kind = DocumentsChoice::Kind;
    // The default folder, the current one, a folder inside the current one and an unrelated one
    // are all created.
    const QString def = Home("/Documents/@Planner/");
    const QString current = Home("/Shared/");
    for (const QString& folder : {def, current, current + "Inner/", Home("/Elsewhere/")})
        QDir().mkpath(folder);
    // An empty pick cancels and keeps the current folder; a missing folder, the root, "/usr/share"
    // or the default itself give Default; the current folder gives Same; a folder inside it gives
    // InsideCurrent; any other existing folder gives Move. Each result ends in one slash, with
    // doubled slashes collapsed.
    const struct {
        QString picked;
        Kind kind;
        QString folder;
    } cases[] = {
        {"", Kind::Cancelled, current},
        {Home("/Missing"), Kind::Default, def},
        {"/", Kind::Default, def},
        {"/usr/share", Kind::Default, def},
        {Home("/Documents/@Planner"), Kind::Default, def},
        {Home("/Shared"), Kind::Same, current},
        {Home("/Shared/Inner"), Kind::InsideCurrent, current + "Inner/"},
        {Home("//Elsewhere//"), Kind::Move, Home("/Elsewhere/")},
    };
    for (const auto& c : cases) {
        const DocumentsChoice choice = ChooseDocumentsFolder(c.picked, current, def);
        EXPECT_EQ(choice.kind, c.kind) << c.picked.toStdString();
        EXPECT_EQ(choice.folder, c.folder) << c.picked.toStdString();
    }
    // The question is compared exactly, including the space before the line break and the one at
    // the end.
    EXPECT_EQ(CopyDocumentsQuestion(),
              "Copy data/files from current data directory? \nIf you answer no the program will "
              "need to restart. ");
}

TEST(DocumentsCopy, CopiesTheContentsReplacingOlderFiles)
{
    const QString from = Home("/old/");
    const QString to = Home("/new/");
    // The source holds three files, one of them hidden and one 70000 bytes long, plus an empty
    // folder; the target already has an older copy of one file and a file of its own.
    writeBytes(from + "Work/calendar/Mar-06-2024.txt", "item\r\n");
    writeBytes(from + "Work/collect/photo.jpg", QByteArray(70000, 'p'));
    writeBytes(from + ".hidden", "h");
    QDir().mkpath(from + "Empty/data");
    writeBytes(to + "Work/calendar/Mar-06-2024.txt", "older\r\n");
    writeBytes(to + "Other.txt", "kept");
    std::atomic<bool> cancel{false};
    QList<int> done;
    const CopyOutcome outcome =
        CopyFolderContents(from, to, cancel, [&](int d, int total) {
            EXPECT_EQ(total, 3);
            done << d;
        });
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.copied, 3);
    EXPECT_EQ(done, (QList<int>{1, 2, 3}));
    // The older file is replaced, while Other.txt, which the source lacks, stays.
    EXPECT_EQ(readBytes(to + "Work/calendar/Mar-06-2024.txt"), "item\r\n");
    EXPECT_EQ(readBytes(to + "Work/collect/photo.jpg").size(), 70000);
    EXPECT_EQ(readBytes(to + ".hidden"), "h");
    EXPECT_TRUE(QDir(to + "Empty/data").exists());
    EXPECT_EQ(readBytes(to + "Other.txt"), "kept");
    // A clean outcome gives an empty failure text.
    EXPECT_TRUE(CopyFailureText(outcome, to, from).isEmpty());
}

TEST(DocumentsCopy, RefusesItselfStopsWhenCancelledAndNamesWhatFailed)
{
    const QString from = Home("/old/");
    writeBytes(from + "A/a.txt", "a");
    writeBytes(from + "B/b.txt", "b");
    std::atomic<bool> cancel{false};
    // Copying into the source or any folder below it is refused before anything is written, so no
    // target folder is created.
    for (const QString& into : {from, from + "A/", from + "A/deeper/"}) {
        const CopyOutcome inside = CopyFolderContents(from, into, cancel);
        EXPECT_FALSE(inside.ok) << into.toStdString();
        EXPECT_EQ(inside.copied, 0);
    }
    EXPECT_FALSE(QDir(from + "A/deeper").exists());

    // Cancelled after the first file: the rest stays behind and the copy is not ok.
    const CopyOutcome stopped = CopyFolderContents(from, Home("/stopped/"), cancel,
                                                   [&](int, int) { cancel = true; });
    // The callback sets the cancel flag after the first file, so the copy stops with 1 of 2
    // copied, and the failure text gives both counts and the folder that stays in use.
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.copied, 1);
    EXPECT_EQ(CopyFailureText(stopped, "/x/", from),
              "The copy to /x/ was stopped after 1 of 2 files.\nThe documents folder stays " + from);

    // A file that cannot be written (a folder stands in its place) fails the copy; the
    // others still arrive.
    cancel = false;
    // A directory at b.txt's target path makes that one file fail while A/a.txt still arrives, and
    // no "b.txt.copying" entry is left behind.
    QDir().mkpath(Home("/failed/B/b.txt"));
    const CopyOutcome failed = CopyFolderContents(from, Home("/failed/"), cancel);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.failed, QStringList{from + "B/b.txt"});
    EXPECT_EQ(readBytes(Home("/failed/A/a.txt")), "a");
    EXPECT_FALSE(QFile::exists(Home("/failed/B/b.txt.copying")));
    EXPECT_TRUE(CopyFailureText(failed, "/y/", from).contains(from + "B/b.txt"));
}

TEST(DocumentsCopy, TheJobCopiesOnAWorkerAndReportsProgress)
{
    const QString from = Home("/old/");
    for (int i = 0; i < 20; ++i)
        writeBytes(from + QStringLiteral("P/%1.txt").arg(i), "x");
    // The job copies 20 files on a worker; the test waits up to ten seconds for the single
    // Finished signal.
    DocumentsCopyJob job(from, Home("/new/"));
    QSignalSpy progress(&job, &DocumentsCopyJob::Progress);
    QSignalSpy finished(&job, &DocumentsCopyJob::Finished);
    job.Start();
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 10000));
    EXPECT_TRUE(job.Outcome().ok);
    EXPECT_EQ(job.Outcome().copied, 20);
    // One Progress signal per file, the last one carrying 20, and after Finished the job no longer
    // reports running.
    ASSERT_EQ(progress.size(), 20);
    EXPECT_EQ(progress.last().at(0).toInt(), 20);
    EXPECT_FALSE(job.Running());
}
