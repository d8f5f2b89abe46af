// File > "Backup Database" in the started main window.
#include "planner/backup/widgets/TBackupProgress.h"

#include "planner/DayPage.h"
#include "tests/planner/widgets/PlannerFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace taldrin;
using namespace planner_fixture;

namespace
{

// Runs the unzip tool in test mode on the archive and returns its merged stdout and stderr, so the
// text holds both the entry names and any error, with the exit code stored through code.
QString UnzipList(const QString& archive, int* code)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    p.waitForFinished(60000);
    *code = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

} // namespace

TEST(BackupDatabase, CancellingTheDialogWritesNothing)
{
    Planner p;
    // An empty path as the save dialog's answer plays a cancelled dialog.
    p.desk.saveFiles = {QString()};
    p.trigger("actBackupDatabase");
    EXPECT_EQ(p.desk.texts(), QStringList{"Database not saved"});
}

TEST(BackupDatabase, WritesTheDocumentsAndTheDataFolderWithTheLatestEdits)
{
    Planner p;
    // The output folder sits under the test home; QTemporaryDir fills in the XXXXXX and removes
    // the folder when out goes out of scope.
    QTemporaryDir out(TestEnvironment::home() + QStringLiteral("/out-XXXXXX"));
    const QString target = out.filePath(QStringLiteral("planner.zip"));
    p.form.SelectProject(1);
    // A line typed into the selected project's editor and not yet saved, which the backup has to
    // write to today's day page first.
    p.column(true, 1)->SetLines({QStringLiteral("Unsaved item")});
    p.desk.saveFiles = {target};
    p.trigger("actBackupDatabase");
    // No message at all means the backup succeeded.
    EXPECT_EQ(p.desk.texts(), QStringList());
    int code = -1;
    const QString listing = UnzipList(target, &code);
    EXPECT_EQ(code, 0) << listing.toStdString();
    // The day page typed into the editor is saved before the archive is written.
    const QString page = QStringLiteral("Work/calendar/") + DayFileName(kToday);
    // Each expected name only has to appear somewhere in the listing, so the folder entries, which
    // end in a slash, match any path inside them.
    for (const QString& entry : {QStringLiteral("Journal/"), QStringLiteral("Decision/"),
                                 QStringLiteral("Config/application.ini"), page})
        EXPECT_TRUE(listing.contains(entry)) << entry.toStdString() << listing.toStdString();
}

TEST(BackupDatabase, AFailureIsShownWithTheFileAndCancelStopsIt)
{
    Planner p;
    QTemporaryDir out(TestEnvironment::home() + QStringLiteral("/out-XXXXXX"));
    const QString target = out.filePath(QStringLiteral("planner.zip"));
    // The hook is asked about each path being saved; only the archive's save fails, at the Sync
    // step with the text "gone", and every other file saves normally.
    TextFile::setSaveFaultHook([&](const QString& path) {
        return path == target
                   ? std::optional<TextFile::SaveFault>({TextFile::SaveStep::Sync, "gone"})
                   : std::nullopt;
    });
    p.desk.saveFiles = {target};
    p.trigger("actBackupDatabase");
    // Cleared straight after the trigger so the fault does not reach the later runs in this test.
    TextFile::setSaveFaultHook({});
    EXPECT_EQ(p.desk.texts(), QStringList{QStringLiteral("Cannot write %1: gone").arg(target)});
    EXPECT_FALSE(QFileInfo::exists(target));

    // Enough data to take a while; Cancel is clicked as soon as the dialog runs.
    QByteArray noise(200 * 1024, '\0');
    // Each byte is the top eight bits of a 32-bit multiply-add recurrence, so the data does not
    // repeat; 100 files of 200 KiB give about 20 MB, enough for the dialog to still be running
    // when Cancel is clicked.
    quint32 x = 7;
    for (char& c : noise)
        c = char((x = x * 1103515245u + 12345u) >> 24);
    for (int i = 0; i < 100; ++i)
        writeBytes(p.dir().DocumentsDir + QStringLiteral("Work/collect/f%1.bin").arg(i), noise);
    // Clears the earlier prompts so texts() only holds this run's message.
    p.desk.asked.clear();
    p.desk.saveFiles = {target};
    bool clicked = false;
    // A zero-delay timer fires once an event loop runs, which happens while the progress dialog is
    // up; clicked proves the dialog was found and cancelled.
    QTimer::singleShot(0, &p.form, [&] {
        if (auto* dialog = p.form.findChild<TBackupProgress*>()) {
            dialog->CancelButton()->click();
            clicked = true;
        }
    });
    p.trigger("actBackupDatabase");
    EXPECT_TRUE(clicked);
    EXPECT_EQ(p.desk.texts(), QStringList{"Database not saved"});
    // Hidden files are listed too, so a leftover partial or temporary file would fail the check.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Escape (the dialog rejected) stops it the same way.
    p.desk.asked.clear();
    p.desk.saveFiles = {target};
    // reject() is what Escape does on a dialog.
    QTimer::singleShot(0, &p.form, [&] {
        if (auto* dialog = p.form.findChild<TBackupProgress*>())
            dialog->reject();
    });
    p.trigger("actBackupDatabase");
    EXPECT_EQ(p.desk.texts(), QStringList{"Database not saved"});
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
