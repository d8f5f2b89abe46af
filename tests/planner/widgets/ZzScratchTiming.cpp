/*
 * Times how long the agenda page takes to refresh and paint over a wide range of days. It writes a
 * ten-item Work page for every day within 378 days either side of today, opens the schedule, moves
 * the range slider twice, and prints the milliseconds to stderr without asserting anything.
 */
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/widgets/TAgendaPage.h"
#include "tests/planner/widgets/PlannerFixture.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <gtest/gtest.h>
#include <iostream>
using namespace taldrin;
using namespace planner_fixture;
TEST(ZzScratch, Timing)
{
    Planner p;
    p.form.SelectProject(1);
    for (int d = -378; d <= 378; ++d) {
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines << (i % 3 == 0 ? QStringLiteral("//done item %1 of the day").arg(i) : QStringLiteral("open item number %1 with some words").arg(i));
        TextFile::writeLines(p.dir().ProjectCalendarDir(QStringLiteral("Work")) + DayFileName(kToday.addDays(d)), lines);
    }
    p.click("Schedule_Icon");
    QElapsedTimer t;
    t.start();
    p.form.AgendaPage()->RangeSlider()->setValue(54);
    qint64 a = t.restart();
    p.form.repaint();
    QCoreApplication::processEvents();
    qint64 b = t.restart();
    p.form.AgendaPage()->RangeSlider()->setValue(53);
    p.form.repaint();
    QCoreApplication::processEvents();
    qint64 c = t.restart();
    std::cerr << "refresh 378: " << a << " ms, paint " << b << " ms, again " << c << " ms\n";
}
