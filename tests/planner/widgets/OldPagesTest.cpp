// A user's old pages at start-up: named by the old program under de_DE, in a project folder
// of another case, and a move of items that a crash cut short.
#include "foundation/PlannerConfig.h"
#include "foundation/TextFile.h"
#include "planner/MoveJournal.h"
#include "planner/Rescheduling.h"
#include "tests/planner/widgets/PlannerFixture.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace taldrin;
using namespace planner_fixture;

namespace
{

struct Killed {
};

QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names;
}

} // namespace

TEST(OldPages, TheWeekShowsOldPagesAndAStartFinishesACutShortMove)
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    ScriptedDesktop desk;
    FakeClock clock(QDateTime(kToday, QTime(9, 0))); // Wednesday 6 March 2024
    TDir dir(QCoreApplication::applicationDirPath());
    {
        TConfig config(dir);
        config.RescheduleAtStart = false;
        config.Save();
    }
    const QString life = dir.DocumentsDir + QStringLiteral("@life/calendar/");
    writeBytes(dir.DBDir + "Mrz-06-2024.txt", "Allgemein\r\n");
    writeBytes(life + "Mrz-07-2024.txt", "Morgen\r\n");
    writeBytes(life + "Mrz-05-2024.txt", "Offen\r\n//erledigt\r\n");
    // A run killed once its record and today's page were written: "Offen" stands twice.
    int saves = 0;
    TextFile::setSaveFaultHook([&](const QString&) -> std::optional<TextFile::SaveFault> {
        if (++saves > 2)
            throw Killed();
        return std::nullopt;
    });
    EXPECT_THROW(Reschedule(dir, {"@Life"}, 1, kToday), Killed);
    TextFile::setSaveFaultHook({});
    ASSERT_EQ(readBytes(life + "Mar-06-2024.txt"), "Offen\r\n");
    ASSERT_EQ(readBytes(life + "Mrz-05-2024.txt"), "Offen\r\n//erledigt\r\n");

    TForm1 form({}, ProgramPages());
    form.StartUpTimerTimer();
    TEditorGroup& group = *form.EditorGroup();
    TMyEdit* general = group.Editor(0);
    TMyEdit* today = group.Editor(13);
    TMyEdit* tomorrow = group.Editor(12);
    ASSERT_EQ(general->Date(), kToday);
    ASSERT_EQ(today->Date(), kToday);
    ASSERT_EQ(tomorrow->Date(), kToday.addDays(1));

    // The move was finished before any editor showed its page.
    EXPECT_EQ(readBytes(life + "Mrz-05-2024.txt"), "//erledigt\r\n");
    EXPECT_FALSE(QFile::exists(MoveJournal::Of(dir).RecordPath()));
    EXPECT_EQ(today->Lines(), QStringList{"Offen"});
    EXPECT_EQ(general->Lines(), QStringList{"Allgemein"});
    EXPECT_EQ(tomorrow->Lines(), QStringList{"Morgen"});
    EXPECT_EQ(tomorrow->PagePath(), life + "Mrz-07-2024.txt");

    // Saved back under the names they were found under; no twin day or folder.
    general->SetLines({"Allgemein", "Neu"});
    tomorrow->SetLines({"Morgen", "Auch"});
    group.Week().SaveAll();
    EXPECT_EQ(readBytes(dir.DBDir + "Mrz-06-2024.txt"), "Allgemein\r\nNeu\r\n");
    EXPECT_EQ(readBytes(life + "Mrz-07-2024.txt"), "Morgen\r\nAuch\r\n");
    EXPECT_EQ(filesIn(life),
              (QStringList{"Mar-06-2024.txt", "Mrz-05-2024.txt", "Mrz-07-2024.txt"}));
    EXPECT_EQ(filesIn(dir.DBDir), QStringList{"Mrz-06-2024.txt"});
    EXPECT_FALSE(QFileInfo::exists(dir.DocumentsDir + "@Life"));
    EXPECT_TRUE(desk.asked.isEmpty());
    form.close();
}
