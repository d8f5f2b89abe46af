/*
 * Runs TimeTracker against real year files in a temporary folder: opening a day, toggling
 * half-hour marks by column or by date, marking the current time, switching between project
 * folders, and reading totals and averages. The fixture installs a save hook in TextFile that
 * records each path a save is asked for and can make listed paths fail. That lets tests prove both
 * when nothing is written and how failed writes are reported. Files are read back through
 * LoadGridTable and also through Python's csv module, run as a separate process. This pins down
 * the layout itself: 59 fields per line, CRLF endings, and one row per day of the year after the
 * header.
 */
#include "planner/tracker/TimeTracker.h"

#include "foundation/TextFile.h"
#include "tests/support/LocaleGuard.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

struct TrackerFixture : ::testing::Test {
    QTemporaryDir tmp;
    TimeTracker tracker;
    QStringList saved; // every path a save was asked for

    void SetUp() override
    {
        // Records every path a save is asked for. For paths listed in failing it reports a
        // disk-full error at the flush step; every other path saves normally.
        TextFile::setSaveFaultHook([this](const QString& path) -> std::optional<TextFile::SaveFault> {
            saved << path;
            if (failing.contains(path))
                return TextFile::SaveFault{TextFile::SaveStep::Flush, TextFile::diskFullError()};
            return std::nullopt;
        });
    }
    // Removes the hook, which captures this fixture, before the fixture is destroyed.
    void TearDown() override { TextFile::setSaveFaultHook({}); }

    QString folder(const QString& project = QStringLiteral("Work")) const
    {
        // Creates <project>/data under tmp on every call and returns it with a trailing slash, so
        // a file name can be appended directly.
        QDir().mkpath(tmp.filePath(project + QStringLiteral("/data")));
        return tmp.filePath(project + QStringLiteral("/data/"));
    }
    QString yearFile(int year, const QString& project = QStringLiteral("Work")) const
    {
        return folder(project) + TrackerYearFileName(year);
    }
    GridTable fileTable(const QString& path) const
    {
        GridTable t;
        LoadGridTable(t, path);
        return t;
    }
    // Plants a year file with these hours (day of the year -> column 2).
    void plantHours(int year, const std::map<QDate, QString>& hours)
    {
        // Starts from a fresh year table with only the hours column filled, using the day of the
        // year as the row, so row 0 stays the header.
        GridTable t = NewTrackerYear(year);
        for (const auto& [day, text] : hours)
            t.setCell(day.dayOfYear(), TrackerColumn::Hours, text);
        ASSERT_TRUE(SaveGridTable(t, yearFile(year)));
    }

    QStringList failing;
};

// Each line of a file split as Python's csv module reads it.
QList<QStringList> PythonCsvRows(const QString& path)
{
    QProcess p;
    // Each row read by csv.reader is joined with '|' and split again below, which holds only while
    // no field contains '|'. A row of 59 empty fields prints 58 bars, so it still comes back with
    // 59 fields.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv,sys\n"
                            "for row in csv.reader(open(sys.argv[1], newline='', encoding='utf-8')):\n"
                            "    print('|'.join(row))"),
             path});
    p.waitForFinished(30000);
    QList<QStringList> rows;
    // Empty output lines are dropped, so if the interpreter cannot run or the file cannot be read
    // the list is empty and the size checks fail.
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        rows << line.split(u'|');
    return rows;
}

} // namespace

TEST_F(TrackerFixture, AClickMarksItsSlotAndASecondClickUnmarksIt)
{
    const QDate june19(2012, 6, 19);
    EXPECT_TRUE(tracker.OpenDay(folder(), june19).isEmpty());
    const int column = tracker.ColumnOf(june19);
    // The view ends with the month's last day in column 31, so the 19th of a 30-day month sits 11
    // columns earlier, in column 20.
    ASSERT_EQ(column, 20);

    // Slot 5 is one half hour, so the day's hours become 0.5.
    TimeTracker::Change c = tracker.Toggle(column, 5);
    EXPECT_TRUE(c.done);
    EXPECT_TRUE(c.marked);
    EXPECT_EQ(c.hours, 0.5);
    EXPECT_TRUE(c.messages.isEmpty()) << c.messages.join(u'\n').toStdString();
    EXPECT_TRUE(tracker.IsMarked(june19, 5));
    EXPECT_EQ(tracker.HoursCell(june19), QStringLiteral("0.5"));

    GridTable file = fileTable(yearFile(2012));
    // In a leap year the months before June hold 152 days, so the 19th is row 171. Slot n lies in
    // column n + 10, so slot 5 is column 15.
    EXPECT_EQ(file.cell(171, 15), QStringLiteral("*"));
    EXPECT_EQ(file.cell(171, 2), QStringLiteral("0.5"));
    EXPECT_EQ(file.cell(171, 1), QStringLiteral("Jun 19"));
    EXPECT_EQ(file.cell(171, 0), QStringLiteral("June 19"));
    EXPECT_EQ(file.cell(366, 0), QStringLiteral("December 31"));
    // 2012 is a leap year: the header and 366 days, every line with all 59 fields, and
    // exactly what Python's csv module reads back.
    const QByteArray bytes = readBytes(yearFile(2012));
    // The header plus 366 day rows, each ending in CRLF.
    EXPECT_EQ(bytes.count("\r\n"), 367);
    // Five named header fields and 54 commas make 59 fields: the 11 columns before the slots plus
    // 48 slots.
    EXPECT_TRUE(bytes.startsWith("Date,Farenheit,Celsius,BarHeight,Time" + QByteArray(54, ',') + "\r\n"));
    const QList<QStringList> rows = PythonCsvRows(yearFile(2012));
    ASSERT_EQ(rows.size(), 367);
    for (const QStringList& row : rows)
        ASSERT_EQ(row.size(), 59) << row.join(u',').toStdString();
    EXPECT_EQ(rows.at(171).mid(0, 3), (QStringList{"June 19", "Jun 19", "0.5"}));
    EXPECT_EQ(rows.at(171).at(15), QStringLiteral("*"));

    c = tracker.Toggle(column, 5);
    EXPECT_TRUE(c.done);
    EXPECT_FALSE(c.marked);
    file = fileTable(yearFile(2012));
    EXPECT_EQ(file.cell(171, 15), QString());
    // The day stays touched: "0.0", not empty.
    EXPECT_EQ(file.cell(171, 2), QStringLiteral("0.0"));
    // A common year has no 367th line.
    tracker.ToggleDay(QDate(2013, 3, 1), 1);
    // 2013 has 365 days, so its file has 366 lines counting the header.
    EXPECT_EQ(readBytes(yearFile(2013)).count("\r\n"), 366);
}

TEST_F(TrackerFixture, HoursFollowTheLocalesDecimalSeparator)
{
    // Under a German locale three half hours are written as "1,5", and RangeTotal still reads that
    // day as 1.5.
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    const QDate day(2012, 6, 19);
    tracker.OpenDay(folder(), day);
    tracker.ToggleDay(day, 1);
    tracker.ToggleDay(day, 2);
    tracker.ToggleDay(day, 3);
    EXPECT_EQ(fileTable(yearFile(2012)).cell(171, 2), QStringLiteral("1,5"));
    EXPECT_EQ(tracker.RangeTotal(day, day), 1.5);
    EXPECT_EQ(HoursLabelText(1.5), QStringLiteral("1,5 hours"));
}

TEST_F(TrackerFixture, OldShortFilesLoadAndAreWrittenBackWithEveryField)
{
    // A 2012 file from before December 31 had its row, with 55 fields per line: the last
    // four slots are missing. Slot 3 of June 19 is marked.
    QByteArray bytes = "Date,Farenheit,Celsius,BarHeight,Time" + QByteArray(50, ',') + "\r\n";
    for (int r = 1; r < 366; ++r) {
        QByteArray cells(54, ',');
        if (r == 171)
            cells = "\"June 19\",\"Jun 19\",0.5" + QByteArray(11, ',') + "*" + QByteArray(41, ',');
        bytes += cells + "\r\n";
    }
    writeBytes(yearFile(2012), bytes);
    ASSERT_EQ(fileTable(yearFile(2012)).columnCount(), 55);

    const QDate june19(2012, 6, 19);
    EXPECT_TRUE(tracker.OpenDay(folder(), june19).isEmpty());
    EXPECT_TRUE(tracker.IsMarked(june19, 3));
    EXPECT_FALSE(tracker.IsMarked(june19, 45));
    EXPECT_EQ(tracker.HoursCell(QDate(2012, 12, 31)), QString());
    EXPECT_TRUE(saved.isEmpty()) << "opening alone writes nothing";

    const QList<QStringList> before = PythonCsvRows(yearFile(2012));
    // The header plus 365 rows, before any write.
    ASSERT_EQ(before.size(), 366);
    tracker.ToggleDay(june19, 48);
    const QList<QStringList> rows = PythonCsvRows(yearFile(2012));
    ASSERT_EQ(rows.size(), 367);
    for (int r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows.at(r).size(), 59) << r;
        // Every other line keeps its fields; only the missing ones are added, empty.
        if (r != 171 && r < 366) {
            EXPECT_EQ(rows.at(r), before.at(r) + QStringList(4, QString())) << r;
        }
    }
    EXPECT_EQ(rows.at(0).mid(0, 5), (QStringList{"Date", "Farenheit", "Celsius", "BarHeight", "Time"}));
    EXPECT_EQ(rows.at(171).at(13), QStringLiteral("*"));
    EXPECT_EQ(rows.at(171).at(58), QStringLiteral("*"));
    // Slots 3 and 48 make two half hours, so the hours become 1.0.
    EXPECT_EQ(rows.at(171).at(2), QStringLiteral("1.0"));
    // The last day's row, absent before, is written with every field empty.
    EXPECT_EQ(rows.at(366), QStringList(59, QString()));
}

TEST_F(TrackerFixture, AYearWithoutAFileShowsNoMarksAfterAFullOne)
{
    GridTable full = NewTrackerYear(2012);
    for (int r = 1; r <= 366; ++r) {
        full.setCell(r, TrackerColumn::Hours, QStringLiteral("24.0"));
        for (int s = 1; s <= 48; ++s)
            full.setCell(r, TrackerColumn::Slot(s), QStringLiteral("*"));
    }
    ASSERT_TRUE(SaveGridTable(full, yearFile(2012)));
    // From here on, only saves made by the tracker are counted.
    saved.clear();

    tracker.OpenDay(folder(), QDate(2012, 12, 20));
    EXPECT_TRUE(tracker.IsMarked(QDate(2012, 12, 20), 7));
    // No 2013 file exists and every column of this view falls in 2013, so all must come up empty
    // rather than show the full 2012 table.
    tracker.OpenDay(folder(), QDate(2013, 6, 3));
    for (int c = 1; c <= kViewColumns; ++c) {
        EXPECT_EQ(tracker.HoursCell(tracker.ColumnDate(c)), QString()) << c;
        for (int s = 1; s <= 48; ++s)
            ASSERT_FALSE(tracker.IsMarked(tracker.ColumnDate(c), s)) << c << " " << s;
    }
    EXPECT_TRUE(saved.isEmpty()) << "nothing changed, nothing written";
    EXPECT_FALSE(QFileInfo::exists(yearFile(2013)));
}

TEST_F(TrackerFixture, AProjectSwitchWritesTheOpenTableIntoItsOwnFolder)
{
    const QDate day(2012, 6, 19);
    tracker.OpenDay(folder(QStringLiteral("Home")), day);
    // The write after the click fails: the mark stays in memory and is reported.
    failing << yearFile(2012, QStringLiteral("Home"));
    // The hook fails this path, so the change carries "not saved:" with the path, and no file
    // appears.
    const TimeTracker::Change c = tracker.ToggleDay(day, 10);
    EXPECT_EQ(c.messages, QStringList{QStringLiteral("not saved: ") + yearFile(2012, QStringLiteral("Home"))});
    EXPECT_FALSE(QFileInfo::exists(yearFile(2012, QStringLiteral("Home"))));
    failing.clear();

    // Opening the other project writes Home's table first, into Home's folder.
    EXPECT_TRUE(tracker.OpenDay(folder(QStringLiteral("Garden")), day).isEmpty());
    // With the hook no longer failing, the switch writes Home's kept mark into Home's own file.
    EXPECT_EQ(fileTable(yearFile(2012, QStringLiteral("Home"))).cell(171, TrackerColumn::Slot(10)),
              QStringLiteral("*"));
    EXPECT_FALSE(QFileInfo::exists(yearFile(2012, QStringLiteral("Garden"))));
    // The open table is now Garden's, which has no file yet, so slot 10 is not marked there.
    EXPECT_FALSE(tracker.IsMarked(day, 10));

    tracker.ToggleDay(day, 11);
    const GridTable garden = fileTable(yearFile(2012, QStringLiteral("Garden")));
    EXPECT_EQ(garden.cell(171, TrackerColumn::Slot(10)), QString());
    EXPECT_EQ(garden.cell(171, TrackerColumn::Slot(11)), QStringLiteral("*"));
    EXPECT_EQ(fileTable(yearFile(2012, QStringLiteral("Home"))).cell(171, TrackerColumn::Slot(11)),
              QString());
}

TEST_F(TrackerFixture, MarksForAnotherYearGoToThatYearsFile)
{
    tracker.OpenDay(folder(), QDate(2012, 12, 10));
    // A December view reaches two days into the next year by column 33.
    ASSERT_EQ(tracker.ColumnDate(33), QDate(2013, 1, 2));
    const TimeTracker::Change c = tracker.Toggle(33, 1);
    EXPECT_TRUE(c.done);
    EXPECT_EQ(c.day, QDate(2013, 1, 2));
    // The 2nd of the year is row 2 of the 2013 file. No 2012 file is created because nothing in
    // 2012 changed.
    EXPECT_EQ(fileTable(yearFile(2013)).cell(2, TrackerColumn::Slot(1)), QStringLiteral("*"));
    EXPECT_EQ(fileTable(yearFile(2013)).cell(2, TrackerColumn::ShortDate), QStringLiteral("Jan 2"));
    EXPECT_TRUE(tracker.IsMarked(QDate(2013, 1, 2), 1));
    EXPECT_FALSE(tracker.IsMarked(QDate(2012, 1, 2), 1));
    EXPECT_FALSE(QFileInfo::exists(yearFile(2012)));

    // The stop-watch marks today while 2012 is open.
    const TimeTracker::Change mark = tracker.MarkNow(QDateTime(QDate(2013, 3, 1), QTime(10, 33)));
    EXPECT_TRUE(mark.done);
    EXPECT_EQ(mark.slot, 30);
    EXPECT_EQ(fileTable(yearFile(2013)).cell(60, TrackerColumn::Slot(30)), QStringLiteral("*"));
    EXPECT_EQ(fileTable(yearFile(2013)).cell(2, TrackerColumn::Slot(1)), QStringLiteral("*"));
    EXPECT_FALSE(QFileInfo::exists(yearFile(2012)));
    EXPECT_FALSE(tracker.IsMarked(QDate(2012, 2, 29), 30));
}

TEST_F(TrackerFixture, FiguresReadTheYearsTheyCover)
{
    plantHours(2012, {{QDate(2012, 12, 10), "5.0"}, {QDate(2012, 12, 11), "3.0"},
                      {QDate(2012, 12, 31), "1.0"}, {QDate(2012, 1, 5), "7.0"}});
    plantHours(2013, {{QDate(2013, 1, 1), "0.0"}, {QDate(2013, 1, 10), "2.0"},
                      {QDate(2013, 1, 11), "4.0"}});
    saved.clear();
    tracker.OpenDay(folder(), QDate(2013, 1, 10));
    // December 11 to January 10, divided by 30; the open year's rows 0 to 10 alone would
    // hold only 2.0, and 2012's own row 5 (January 5) must not count.
    EXPECT_DOUBLE_EQ(tracker.ThirtyDayAverage(QDate(2013, 1, 10)), 6.0 / 30);
    EXPECT_DOUBLE_EQ(tracker.RangeTotal(QDate(2012, 12, 31), QDate(2013, 1, 10)), 3.0);
    // All seven planted days add up: 5 + 3 + 1 + 7 + 0 + 2 + 4 = 22.
    EXPECT_DOUBLE_EQ(tracker.RangeTotal(QDate(2012, 1, 1), QDate(2013, 12, 31)), 22.0);
    EXPECT_DOUBLE_EQ(tracker.RangeTotal(QDate(2010, 6, 1), QDate(2011, 6, 1)), 0.0);
    // From after To.
    EXPECT_DOUBLE_EQ(tracker.RangeTotal(QDate(2013, 1, 11), QDate(2013, 1, 10)), 0.0);
    EXPECT_DOUBLE_EQ(tracker.RangeTotal(QDate(2013, 1, 10), QDate(2013, 1, 10)), 2.0);
    EXPECT_TRUE(saved.isEmpty()) << "figures write nothing";
    EXPECT_FALSE(QFileInfo::exists(yearFile(2010)));
}

TEST_F(TrackerFixture, AWeekdayAverageCountsZeroDaysButNotEmptyOnes)
{
    // June 20, 2012 is a Wednesday; its window starts on Monday May 21.
    plantHours(2012, {{QDate(2012, 6, 18), "2.0"}, {QDate(2012, 6, 11), "0.0"},
                      {QDate(2012, 5, 28), "4.0"}, {QDate(2012, 5, 14), "9.0"},
                      {QDate(2012, 6, 20), "1.5"}, {QDate(2012, 6, 13), "0.5"},
                      {QDate(2012, 6, 21), "8.0"}});
    tracker.OpenDay(folder(), QDate(2012, 6, 20));
    const std::array<double, 7> averages = tracker.WeekdayAverages(QDate(2012, 6, 20));
    // Mondays: 2.0, 0.0, (June 4 empty), 4.0, (May 21 empty); May 14 lies outside.
    EXPECT_DOUBLE_EQ(averages[0], 2.0);
    // No Tuesday has hours, which gives 0.
    EXPECT_DOUBLE_EQ(averages[1], 0.0);
    // For Wednesdays, (1.5 + 0.5) / 2 = 1.0, with the opened day included.
    EXPECT_DOUBLE_EQ(averages[2], 1.0);
    // Thursday's 8.0 lies after the opened day, so no Thursday counts and the average is 0.
    EXPECT_DOUBLE_EQ(averages[3], 0.0);
    EXPECT_DOUBLE_EQ(averages[6], 0.0);
}

TEST_F(TrackerFixture, AnUnreadableYearFileIsNeverWrittenOverAndRefusesMarks)
{
    QDir().mkpath(yearFile(2013)); // exists, cannot be read, even by root
    plantHours(2012, {{QDate(2012, 12, 1), "1.0"}});
    saved.clear();
    const QStringList opened = tracker.OpenDay(folder(), QDate(2013, 4, 2));
    EXPECT_EQ(opened, QStringList{QStringLiteral("could not be read: ") + yearFile(2013)});
    // The failed read is kept: every later mark for that year is refused and carries the same
    // message.
    EXPECT_FALSE(tracker.Readable(2013));
    const TimeTracker::Change c = tracker.ToggleDay(QDate(2013, 4, 2), 3);
    EXPECT_FALSE(c.done);
    EXPECT_EQ(c.messages, opened);
    EXPECT_FALSE(tracker.IsMarked(QDate(2013, 4, 2), 3));
    EXPECT_FALSE(tracker.MarkNow(QDateTime(QDate(2013, 4, 2), QTime(9, 0))).done);

    // A December view reaches into it: its days refuse marks too; the open year takes them.
    EXPECT_EQ(tracker.OpenDay(folder(), QDate(2012, 12, 5)),
              QStringList{QStringLiteral("could not be read: ") + yearFile(2013)});
    // Column 32 is the first day of 2013 and is refused; column 31, the last day of 2012, is
    // accepted.
    EXPECT_FALSE(tracker.Toggle(32, 3).done);
    EXPECT_TRUE(tracker.Toggle(31, 3).done);
    tracker.OpenDay(folder(), QDate(2012, 11, 5));
    // Leaving the December view saves 2012 once, and no save is ever asked for the unreadable 2013
    // path.
    EXPECT_EQ(saved, QStringList{yearFile(2012)});
}
