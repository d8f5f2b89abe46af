/*
 * Checks how the planner's agenda gathers items from a project's day pages around a given moment,
 * and how its actions write back to those pages. BuildAgenda sorts lines into three lists.
 * Completed items are those containing "//". Upcoming items are open ones from today on. Past due
 * items are open ones before today. Each listed line starts with a date prefix and a tab;
 * ToggleAgendaLine, CheckAllPastDue and DeleteAllPastDue use that prefix to find the page again.
 * The fixture's write and read take a day offset from its now.
 */
#include "planner/Agenda.h"

#include "foundation/DateFormat.h"
#include "tests/planner/PagesFixture.h"

using namespace taldrin;

using AgendaPages = PagesFixture;

namespace
{

QStringList items(const QStringList& agendaLines)
{
    QStringList out;
    for (const QString& line : agendaLines)
        out.append(line.section(u'\t', 1));
    return out;
}

} // namespace

TEST_F(AgendaPages, AgendaAtSliderOneCovers15And8And7Days)
{
    // Each day from ten before to ten after now has one open item and one done item.
    for (int d = -10; d <= 10; ++d)
        write("Work", d, {QStringLiteral("open %1").arg(d), QStringLiteral("//done %1").arg(d)});
    const int days = AgendaRangeDays(1);
    EXPECT_EQ(AgendaRangeLabel(days), "7 days");
    const AgendaLists a = BuildAgenda(dir, "Work", days, now);

    QStringList completed, upcoming, pastDue;
    for (int d = 7; d >= -7; --d)
        completed << QStringLiteral("done %1").arg(d);
    upcoming << "open 0";
    for (int d = 7; d >= 1; --d)
        upcoming << QStringLiteral("open %1").arg(d);
    for (int d = -7; d <= -1; ++d)
        pastDue << QStringLiteral("open %1").arg(d);
    EXPECT_EQ(items(a.completed.lines()), completed);
    EXPECT_EQ(items(a.upcoming.lines()), upcoming);
    EXPECT_EQ(items(a.pastDue.lines()), pastDue);
    // With a 7-day range, completed covers days -7 to 7 (15 items) and past due covers days -7 to
    // -1 (7 items).
    EXPECT_EQ(a.completed.count, 15);
    EXPECT_EQ(a.pastDue.count, 7);

    EXPECT_EQ(a.completed.title, "Completed Items   (Jun 12 to Jun 26)");
    EXPECT_EQ(a.upcoming.title, "Upcoming Items   (Jun 19 to Jun 26)");
    EXPECT_EQ(a.pastDue.title, "Past Due Items   (Jun 12 to Jun 19)");
}

TEST_F(AgendaPages, AgendaOrdersTodayReversedAndPastDueOldestFirst)
{
    // The blank line is skipped and trailing spaces are trimmed.
    write("Work", 0, {"A", "  ", "B", "//C  "});
    write("Work", 2, {"E", "F"});
    write("Work", -1, {"A", " B "});
    write("Work", -2, {"C", "D", "x //y"});
    const AgendaLists a = BuildAgenda(dir, "Work", 7, now);
    // Today's items appear in reverse page order; later days keep page order.
    EXPECT_EQ(a.upcoming.lines(), (QStringList{"Jun-19-2012 Tu\tB", "Jun-19-2012 Tu\tA",
                                               "Jun-21-2012 Th\tE", "Jun-21-2012 Th\tF"}));
    // Past due starts with the oldest day, and each day's items are reversed.
    EXPECT_EQ(a.pastDue.lines(), (QStringList{"Jun-17-2012 Su\tD", "Jun-17-2012 Su\tC",
                                              "Jun-18-2012 Mo\tB", "Jun-18-2012 Mo\tA"}));
    // Completed items: "//" anywhere counts, and every "//" is dropped from the text.
    EXPECT_EQ(a.completed.lines(), (QStringList{"Jun-19-2012 Tu\tC", "Jun-17-2012 Su\tx y"}));
}

TEST_F(AgendaPages, AgendaCheckBoxMovesAPastDueItemIntoTheCompletedList)
{
    write("Work", -1, {"Call Bob", "Pay rent"});
    AgendaLists a = BuildAgenda(dir, "Work", 7, now);
    ASSERT_EQ(a.pastDue.lines().at(0), "Jun-18-2012 Mo\tPay rent");

    // Matching ignores case: the page may have been edited meanwhile.
    write("Work", -1, {"Call Bob", "pay RENT"});
    // The page is found from the date prefix and the item by case-insensitive text; "//" is then
    // added in front of it.
    EXPECT_TRUE(ToggleAgendaLine(dir, "Work", a.pastDue.lines().at(0)));
    EXPECT_EQ(read("Work", -1), (QStringList{"Call Bob", "//pay RENT"}));
    a = BuildAgenda(dir, "Work", 7, now);
    EXPECT_EQ(a.pastDue.lines(), QStringList{"Jun-18-2012 Mo\tCall Bob"});
    EXPECT_EQ(a.completed.lines(), QStringList{"Jun-18-2012 Mo\tpay RENT"});

    // And back from the completed list.
    EXPECT_TRUE(ToggleAgendaLine(dir, "Work", a.completed.lines().at(0)));
    EXPECT_EQ(read("Work", -1), (QStringList{"Call Bob", "pay RENT"}));

    // An item no longer on its page changes nothing.
    EXPECT_FALSE(ToggleAgendaLine(dir, "Work", "Jun-18-2012 Mo\tGone"));
    EXPECT_FALSE(ToggleAgendaLine(dir, "Work", "Jun-25-2012 Mo\tCall Bob"));
    EXPECT_EQ(read("Work", -1), (QStringList{"Call Bob", "pay RENT"}));
}

TEST_F(AgendaPages, AgendaToggleKeepsAWebAddress)
{
    write("Work", 0, {"//Read https://example.org/x"});
    const AgendaLists a = BuildAgenda(dir, "Work", 7, now);
    // The shown text drops every "//", including the one inside the address.
    ASSERT_EQ(a.completed.lines(), QStringList{"Jun-19-2012 Tu\tRead https:example.org/x"});
    EXPECT_TRUE(ToggleAgendaLine(dir, "Work", a.completed.lines().at(0)));
    // Only the leading marker is removed; the address keeps its "//".
    EXPECT_EQ(read("Work", 0), QStringList{"Read https://example.org/x"});
    EXPECT_TRUE(ToggleAgendaLine(dir, "Work", a.completed.lines().at(0)));
    EXPECT_EQ(read("Work", 0), QStringList{"//Read https://example.org/x"});
}

TEST_F(AgendaPages, AgendaPrefixAndToggleWorkWithLongLocaleMonthNames)
{
    for (const QLocale::Language language : {QLocale::French, QLocale::German}) {
        QLocale::setDefault(QLocale(language));
        // Tuesday 14 February 2012.
        const QDate day(2012, 2, 14);
        // Some locales have short month names longer than three letters, so the prefix has no
        // fixed width.
        const QString prefix = AgendaPrefix(day);
        const QString month = QLocale().monthName(2, QLocale::ShortFormat);
        ASSERT_GT(month.size(), 3) << month.toStdString();
        EXPECT_EQ(prefix,
                  month + "-14-2012 " + QLocale().dayName(2, QLocale::ShortFormat).left(2) + "\t");
        ASSERT_TRUE(SaveDayPage(MadePagePath(dir, "Work", day), {"Rendez-vous"}));
        // The agenda is built the next morning, so that day's page is past due.
        const AgendaLists a = BuildAgenda(dir, "Work", 7, QDateTime(day.addDays(1), QTime(9, 0)));
        ASSERT_EQ(a.pastDue.lines(), QStringList{prefix + "Rendez-vous"});
        EXPECT_TRUE(ToggleAgendaLine(dir, "Work", a.pastDue.lines().at(0)));
        EXPECT_EQ(LoadDayPage(dir.DocumentsDir + "Work/calendar/" + DayFileName(day)),
                  QStringList{"//Rendez-vous"});
    }
    // The default locale is reset so that later tests get English names again.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(AgendaPages, AgendaCheckAllMarksEarlierDaysAndLeavesToday)
{
    write("Work", 0, {"today"});
    write("Work", -1, {"  A ", " //B ", "", "C"});
    write("Work", -7, {"D"});
    write("Work", -8, {"E"});
    const AgendaLists a = BuildAgenda(dir, "Work", 7, now);
    // The count of 3 is A and C from day -1 and D from day -7; blank lines and done items are not
    // counted.
    EXPECT_EQ(CheckAllPastDueQuestion(a.pastDue.count),
              "Should I mark all 3 past due items as being completed?");
    EXPECT_TRUE(CheckAllPastDue(dir, "Work", 7, now).isEmpty());
    EXPECT_EQ(read("Work", 0), QStringList{"today"});
    // Each open item is trimmed and marked, and the trimmed "//B" stays done.
    EXPECT_EQ(read("Work", -1), (QStringList{"//A", "//B", "//C"}));
    EXPECT_EQ(read("Work", -7), QStringList{"//D"});
    // Day -8 lies outside the 7-day range and is left alone, as is today.
    EXPECT_EQ(read("Work", -8), QStringList{"E"});
}

TEST_F(AgendaPages, AgendaDeleteAllRemovesOnlyOpenItemsOfEarlierDays)
{
    write("Work", 0, {"today", "//done today"});
    write("Work", -1, {"A", " //B ", "C"});
    write("Work", -3, {"D"});
    EXPECT_EQ(DeleteAllPastDueQuestion(3),
              "Should I delete the 3 remaining \"Past Due\" items still on the list?\n"
              "Checkmark an item to move it to the completed list. You can then delete the rest. ");
    EXPECT_TRUE(DeleteAllPastDue(dir, "Work", 7, now).isEmpty());
    EXPECT_EQ(read("Work", 0), (QStringList{"today", "//done today"}));
    // Only completed items remain on an earlier day, and they are trimmed.
    EXPECT_EQ(read("Work", -1), QStringList{"//B"});
    EXPECT_TRUE(exists("Work", -3));
    // A page emptied of items is kept as an empty file.
    EXPECT_EQ(read("Work", -3), QStringList{});
}

TEST(Agenda, MenuTexts)
{
    // The print title wraps "project>list" in single quotes.
    EXPECT_EQ(AgendaPrintTitle("Work", "Past Due Items"), "'Work>Past Due Items'");
    EXPECT_EQ(AgendaMailSubject("Work", "Upcoming Items   (Jun 19 to Jun 26)"),
              "Work: Upcoming Items   (Jun 19 to Jun 26)");
}
