#include "planner/Rescheduling.h"

#include "foundation/TextFile.h"
#include "planner/MoveJournal.h"
#include "tests/planner/PagesFixture.h"
#include "tests/support/FakeClock.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

using namespace taldrin;

using ReschedulingPages = PagesFixture;

TEST_F(ReschedulingPages, RescheduleMovesOpenItemsOfTheLastKDaysToToday)
{
    write("Work", 0, {"", " today ", ""});
    write("Work", -1, {"Y1", "//done", "  "});
    write("Work", -3, {"  Z1  ", "Z2", "see http://x.org"});
    write("Work", -8, {"old"});
    write("@Life", -2, {"L"});
    write("Fun", -2, {"//all done"});
    const RescheduleResult r =
        Reschedule(dir, {"@Life", "", "  Work  ", "Ghost", "Fun"}, RescheduleAtStartDays, today);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_TRUE(r.statusMessages.isEmpty());
    EXPECT_EQ(r.movedItems, 4);
    EXPECT_EQ(read("Work", 0), (QStringList{"today", "Y1", "Z1", "Z2"}));
    EXPECT_EQ(read("Work", -1), QStringList{"//done"});
    EXPECT_EQ(read("Work", -3), QStringList{"see http://x.org"});
    EXPECT_EQ(read("Work", -8), QStringList{"old"});
    // An empty today page gets just the items, with no empty first line.
    EXPECT_EQ(read("@Life", 0), QStringList{"L"});
    EXPECT_EQ(read("@Life", -2), QStringList{});
    // Nothing to move: today's page is not made.
    EXPECT_FALSE(exists("Fun", 0));
    EXPECT_FALSE(folderExists("Ghost"));
}

TEST_F(ReschedulingPages, RescheduleOfOneDayLeavesTheDayBeforeYesterday)
{
    write("Work", -1, {"A"});
    write("Work", -2, {"B"});
    Reschedule(dir, {"Work"}, RescheduleNewDayDays, today);
    EXPECT_EQ(read("Work", 0), QStringList{"A"});
    EXPECT_EQ(read("Work", -2), QStringList{"B"});
}

TEST_F(ReschedulingPages, RescheduleStopsWhenTodaysPageCannotBeWritten)
{
    write("Work", -1, {"A"});
    write("Fun", -1, {"B"});
    // Today's page of Work is a link to a file that can be read but not replaced, even by
    // the super-user.
    ASSERT_TRUE(QFile::link("/proc/version", pagePath("Work", today)));
    const RescheduleResult r = Reschedule(dir, {"Work", "Fun"}, 30, today);
    EXPECT_TRUE(r.error.startsWith("not saved: " + pagePath("Work", today)))
        << r.error.toStdString();
    EXPECT_EQ(read("Work", -1), QStringList{"A"});
    EXPECT_EQ(read("Fun", -1), QStringList{"B"});
    EXPECT_FALSE(exists("Fun", 0));
}

TEST_F(ReschedulingPages, RescheduleNeverWritesOverAnUnreadableTodayPage)
{
    write("Work", -1, {"A"});
    write("Fun", -1, {"B"});
    // A folder where today's page of Work should be: it is there but cannot be read.
    ASSERT_TRUE(QDir().mkpath(pagePath("Work", today)));
    const RescheduleResult r = Reschedule(dir, {"Work", "Fun"}, 30, today);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.statusMessages, QStringList{"not saved: " + pagePath("Work", today)});
    EXPECT_EQ(read("Work", -1), QStringList{"A"});
    EXPECT_EQ(read("Fun", 0), QStringList{"B"});
    EXPECT_EQ(read("Fun", -1), QStringList{});
}

TEST(Rescheduling, QuestionAndNewDayActionsInOrder)
{
    EXPECT_EQ(RescheduleQuestion(),
              "This will move past due items in all projects to todays date.\n"
              "Any unchecked item, in the last 30 days, in all projects will be moved");

    using A = TNewDay::Action;
    FakeClock clock(QDateTime(QDate(2012, 6, 19), QTime(23, 59)));
    TNewDay day(Clock::today());
    EXPECT_TRUE(day.tick(Clock::now(), true, true, true).isEmpty());
    clock.advance(90); // the first tick after midnight
    EXPECT_EQ(day.tick(Clock::now(), true, true, true),
              (QList<A>{A::Schedule, A::Email, A::Print}));
    EXPECT_EQ(day.currentDay(), QDate(2012, 6, 20));
    clock.advance(60);
    EXPECT_TRUE(day.tick(Clock::now(), true, true, true).isEmpty());
    clock.set(QDateTime(QDate(2012, 6, 21), QTime(8, 0)));
    EXPECT_EQ(day.tick(Clock::now(), false, true, true), (QList<A>{A::Email, A::Print}));
    // A day with nothing switched on still moves the stored day.
    clock.set(QDateTime(QDate(2012, 6, 22), QTime(8, 0)));
    EXPECT_TRUE(day.tick(Clock::now(), false, false, false).isEmpty());
    EXPECT_EQ(day.currentDay(), QDate(2012, 6, 22));
}

namespace
{

// A kill in the middle of a run: nothing after it happens.
struct Killed {
};

// Work and Fun with open items on several days; each item's text is unique.
struct CutShortRun : PagesFixture {
    const QStringList workItems{"T1", "A1", "B1", "B2", "C1"};
    const QStringList funItems{"F1", "F2"};

    void plant(const QString& tree)
    {
        dir.DocumentsDir = tree;
        write("Work", 0, {"T1"});
        write("Work", -1, {"A1", "//done A"});
        write("Work", -2, {"B1", "  B2  "});
        write("Work", -5, {"//done C", "C1"});
        write("Fun", -1, {"F1"});
        write("Fun", -3, {"F2", "//done F"});
    }
    // How often each line stands on any page of the project.
    QMap<QString, int> count(const QString& project) const
    {
        QMap<QString, int> seen;
        const QString folder = dir.DocumentsDir + project + QStringLiteral("/calendar/");
        for (const QString& page : QDir(folder).entryList(QDir::Files))
            for (const QString& line : LoadDayPage(folder + page))
                ++seen[line.trimmed()];
        return seen;
    }
    void expectEachOnce(const char* when)
    {
        SCOPED_TRACE(when);
        const QMap<QString, int> work = count("Work");
        for (const QString& item : workItems + QStringList{"//done A", "//done C"})
            EXPECT_EQ(work.value(item), 1) << item.toStdString();
        const QMap<QString, int> fun = count("Fun");
        for (const QString& item : funItems + QStringList{"//done F"})
            EXPECT_EQ(fun.value(item), 1) << item.toStdString();
    }
    ~CutShortRun() override { TextFile::setSaveFaultHook({}); }
};

} // namespace

TEST_F(CutShortRun, EveryItemEndsUpExactlyOnceWhereverTheRunStops)
{
    QTemporaryDir trees(TestEnvironment::home() + QStringLiteral("/cut-XXXXXX"));
    int run = 0;
    auto freshTree = [&] {
        const QString tree = trees.filePath(QString::number(++run)) + u'/';
        QDir().mkpath(tree);
        plant(tree);
    };
    // The saves of a whole run: per project the record, today's page, each source page.
    freshTree();
    QStringList saved;
    TextFile::setSaveFaultHook([&](const QString& path) {
        saved << path;
        return std::optional<TextFile::SaveFault>();
    });
    ASSERT_TRUE(Reschedule(dir, {"Work", "Fun"}, 7, today).error.isEmpty());
    TextFile::setSaveFaultHook({});
    ASSERT_EQ(saved.size(), (1 + 1 + 3) + (1 + 1 + 2)) << saved.join(u'\n').toStdString();
    const QString record = MoveJournal::Of(dir).RecordPath();
    EXPECT_EQ(saved.count(record), 2);
    EXPECT_FALSE(QFile::exists(record));

    for (bool kill : {true, false}) {
        for (int n = 0; n < saved.size(); ++n) {
            SCOPED_TRACE((kill ? "killed before save " : "saves failing from save ") +
                         std::to_string(n + 1));
            freshTree();
            int saves = 0;
            TextFile::setSaveFaultHook([&](const QString&) -> std::optional<TextFile::SaveFault> {
                if (++saves <= n)
                    return std::nullopt;
                if (kill)
                    throw Killed();
                return TextFile::SaveFault{TextFile::SaveStep::Rename, "No space left on device"};
            });
            try {
                const RescheduleResult r = Reschedule(dir, {"Work", "Fun"}, 7, today);
                // Every save after the nth fails: the run says so.
                EXPECT_FALSE(r.error.isEmpty() && r.statusMessages.isEmpty());
            } catch (const Killed&) {
                EXPECT_TRUE(kill);
            }
            TextFile::setSaveFaultHook({});

            // The next start finishes what was recorded, then runs again.
            QString error;
            EXPECT_TRUE(MoveJournal::Of(dir).FinishPending(&error)) << error.toStdString();
            EXPECT_FALSE(QFile::exists(record));
            expectEachOnce("after the next start");
            const RescheduleResult again = Reschedule(dir, {"Work", "Fun"}, 7, today);
            EXPECT_TRUE(again.error.isEmpty() && again.statusMessages.isEmpty());
            expectEachOnce("after the next run");
            QStringList todayWork = read("Work", 0);
            todayWork.sort();
            QStringList wanted = workItems;
            wanted.sort();
            EXPECT_EQ(todayWork, wanted);
            QStringList todayFun = read("Fun", 0);
            todayFun.sort();
            EXPECT_EQ(todayFun, funItems);
        }
    }
}

TEST_F(CutShortRun, AFinishedMoveLeavesPagesChangedSinceAlone)
{
    plant(documents.path() + u'/');
    // Killed once the record and today's page of Work are written.
    int saves = 0;
    TextFile::setSaveFaultHook([&](const QString&) -> std::optional<TextFile::SaveFault> {
        if (++saves > 2)
            throw Killed();
        return std::nullopt;
    });
    EXPECT_THROW(Reschedule(dir, {"Work", "Fun"}, 7, today), Killed);
    TextFile::setSaveFaultHook({});
    EXPECT_EQ(read("Work", 0), (QStringList{"T1", "A1", "B1", "B2", "C1"}));
    EXPECT_EQ(read("Work", -1), (QStringList{"A1", "//done A"}));
    // Before the next start the user changed one source page by hand.
    write("Work", -2, {"B1 by hand"});

    // A record that is still pending keeps the next run from gathering the items again.
    const RescheduleResult r = Reschedule(dir, {"Work", "Fun"}, 7, today);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(read("Work", 0), (QStringList{"T1", "A1", "B1", "B2", "C1", "B1 by hand"}));
    EXPECT_EQ(read("Work", -1), QStringList{"//done A"});
    EXPECT_EQ(read("Work", -2), QStringList{});
    EXPECT_EQ(read("Work", -5), QStringList{"//done C"});
    EXPECT_EQ(read("Fun", 0), (QStringList{"F1", "F2"}));
    EXPECT_FALSE(QFile::exists(MoveJournal::Of(dir).RecordPath()));
}
