#include "planner/StopWatch.h"

#include "tests/support/FakeClock.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

const QDateTime kStart(QDate(2024, 3, 6), QTime(10, 28));

} // namespace

TEST(StopWatch, ABusyEventLoopLosesNoTime)
{
    FakeClock clock(kStart);
    StopWatch watch;
    QSignalSpy ticked(&watch, &StopWatch::Ticked);
    watch.Start();
    // The loop is held up for three seconds of the clock; the timer gets one turn after it.
    clock.advance(3);
    QThread::msleep(1100);
    QCoreApplication::processEvents();
    ASSERT_FALSE(ticked.isEmpty());
    EXPECT_EQ(ticked.last().at(0).toLongLong(), 3);
    EXPECT_EQ(watch.Seconds(), 3);
    EXPECT_EQ(watch.Stop(), 3);
}

TEST(StopWatch, PausesDoNotCountAndAStartAfterAPauseGoesOn)
{
    FakeClock clock(kStart);
    StopWatch watch;
    watch.Start();
    clock.advance(125);
    EXPECT_EQ(watch.Seconds(), 125);
    watch.Pause();
    EXPECT_TRUE(watch.Paused());
    clock.advance(60);
    EXPECT_EQ(watch.Seconds(), 125);
    watch.Pause(); // on again
    clock.advance(5);
    EXPECT_EQ(watch.Seconds(), 130);
    // Paused, then started: it goes on from where it stood.
    watch.Pause();
    clock.advance(100);
    watch.Start();
    EXPECT_FALSE(watch.Paused());
    clock.advance(10);
    EXPECT_EQ(watch.Seconds(), 140);
    // Started while it runs: from 0 again.
    watch.Start();
    clock.advance(2);
    EXPECT_EQ(watch.Stop(), 2);
    EXPECT_FALSE(watch.Running());
    clock.advance(50);
    EXPECT_EQ(watch.Seconds(), 2);
}

TEST(StopWatch, TicksTellTheReadingOnlyWhileItRuns)
{
    FakeClock clock(kStart);
    StopWatch watch;
    QSignalSpy ticked(&watch, &StopWatch::Ticked);
    watch.Tick();
    EXPECT_TRUE(ticked.isEmpty());
    watch.Start(); // shows 0 at once
    for (int i = 0; i < 300; ++i) {
        clock.advance(1);
        watch.Tick();
    }
    ASSERT_EQ(ticked.size(), 301);
    EXPECT_EQ(ticked.at(0).at(0).toLongLong(), 0);
    EXPECT_EQ(ticked.last().at(0).toLongLong(), 300);
    // A clock set back takes nothing away.
    clock.advance(-3600);
    EXPECT_EQ(watch.Seconds(), 300);
    watch.Stop();
    watch.Tick();
    EXPECT_EQ(ticked.size(), 301);
}
