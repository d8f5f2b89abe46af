/*
 * Tests the exercise module. Free functions turn a duration and intensity step into calories,
 * describe each step, and merge checked activities with those a day already stored. TActivityList
 * loads names from a user file, else a shipped file, else a built-in list, and saves to the user
 * folder. TExerciseLog opens a date, loads that year's table and the day's note, and saves both
 * back. It also sums totals and week bars counting back from a given day.
 */
#include "fitness/body/ExerciseLog.h"
#include "foundation/TextFile.h"
#include "tests/support/LocaleGuard.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fitness;

TEST(ExerciseRules, EstimateIsCappedByTheCaloriesBoxAndTheStepLineNamesThePace)
{
    // Calories per minute are 2 + 2 * step: step 3 gives 8, times 45 minutes is 360.
    EXPECT_EQ(Estimate(0, 45, 3), 360);
    // Ten hours at step 10 is 600 * 22 = 13200, above the 10000 limit, so the limit is returned.
    EXPECT_EQ(Estimate(10, 0, 10), 10000); // 13200 does not fit the box
    EXPECT_EQ(Estimate(1, 0, 0), 120);
    struct Case {
        int step;
        const char* line;
    };
    const Case cases[] = {
        {0, "2 calories/minute. Like walking 1 miles/hour"},
        {3, "8 calories/minute. Like walking 4 miles/hour"},
        {4, "10 calories/minute. Like jogging 5 miles/hour"},
        {5, "12 calories/minute. Like jogging 6 miles/hour"},
        {6, "14 calories/minute. Like jogging 7 miles/hour"},
        {7, "16 calories/minute. Like Running 8 miles/hour"},
        {10, "22 calories/minute. Like Running 11 miles/hour"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepLine(c.step), QString::fromLatin1(c.line)) << c.step;
    EXPECT_EQ(WorkoutText({"Walking", "Yoga"}), "Walking and Yoga");
    EXPECT_EQ(WorkoutText({}), "");
    // A day's activity that left the list stays with the day; unchecking a listed one drops it.
    EXPECT_EQ(ActivitiesToStore({"Walking"}, {"Zumba", "Yoga", "Walking"}, {"Walking", "Yoga"}),
              (QStringList{"Walking", "Zumba"}));
    EXPECT_EQ(ActivitiesToStore({}, {}, {"Walking"}), QStringList{});
}

TEST(ExerciseActivities, UserFileThenShippedFileThenTheBuiltInNames)
{
    const QStringList& builtIn = TActivityList::BuiltIn();
    ASSERT_EQ(builtIn.size(), 63);
    // The trailing space is part of the built-in name.
    EXPECT_EQ(builtIn.at(7), "Boxing ");
    EXPECT_EQ(builtIn.last(), "Yoga");

    QTemporaryDir tmp;
    const QString user = tmp.path() + "/user/";
    const QString shipped = tmp.path() + "/shipped/";
    QDir().mkpath(user);
    TActivityList list;
    // The user folder exists but is empty and the shipped folder does not exist, so the built-in
    // names are used.
    list.Load(user, shipped);
    EXPECT_EQ(list.Names(), builtIn);
    // The list shipped beside the program is the built-in one.
    list.Load(user, TEST_SOURCE_DIR "/../shipped/fitness/Config/");
    EXPECT_EQ(list.Names(), builtIn);
    writeBytes(shipped + "activity.txt", "Walking\r\nRowing\r\n");
    list.Load(user, shipped);
    EXPECT_EQ(list.Names(), (QStringList{"Walking", "Rowing"}));

    // The exact text Activity is refused, as are blanks and a case-insensitive duplicate of
    // Rowing. The padded lower-case entry is trimmed and accepted, after which ACTIVITY counts as
    // a duplicate.
    EXPECT_FALSE(list.Add("Activity"));
    EXPECT_FALSE(list.Add("  "));
    EXPECT_FALSE(list.Add("rowing"));
    EXPECT_TRUE(list.Add(" activity "));
    EXPECT_FALSE(list.Add("ACTIVITY"));
    // Removes the first name, Walking, so the saved file holds Rowing and the added name with CRLF
    // line ends.
    list.Remove(0);
    SaveReport report;
    EXPECT_TRUE(list.Save(user, report));
    EXPECT_EQ(readBytes(user + "activity.txt"), "Rowing\r\nactivity\r\n");
    TActivityList again;
    again.Load(user, shipped);
    EXPECT_EQ(again.Names(), (QStringList{"Rowing", "activity"}));
}

namespace
{

// Gives each test its own empty temporary folder. dir() adds the trailing slash that precedes file
// names.
class ExerciseLogTest : public ::testing::Test
{
  protected:
    QString dir() const { return tmp.path() + "/"; }
    QTemporaryDir tmp;
};

} // namespace

TEST_F(ExerciseLogTest, ADaySavedLeftAndOpenedAgainComesBackWhole)
{
    TExerciseLog log(dir());
    log.OpenDate(QDate(2012, 6, 19));
    // A leap year gets a header row plus 366 day rows.
    EXPECT_EQ(log.YearTable().rowCount(), 367);
    EXPECT_EQ(log.Day(), ExerciseDay{});
    ExerciseDay day;
    day.hours = 1;
    day.minutes = 15;
    day.intensity = 5;
    day.calories = 900;
    day.activities = {"Child Care", "Walking", "Yoga"};
    day.workout = " Child Care and Walking and Yoga ";
    day.run = 2.5;
    day.swim = 400;
    ASSERT_TRUE(log.SaveDay(day, {"Felt strong", "", "Knee ok"}).ok());
    // Row 171 is the opened day's number within the year, since row 0 is the header. The activity
    // containing a space is quoted inside the cell.
    EXPECT_EQ(log.YearTable().cell(171, ExerciseColumn::Activities), "\"Child Care\",Walking,Yoga");
    // In the file the whole cell is quoted again, which doubles the inner quotes. The workout is
    // saved trimmed, and bike and climb, never set, are written as 0.
    EXPECT_EQ(TextFile::readLines(dir() + "2012.txt").at(171),
              "\"June 19\",1,15,5,\"\"\"Child Care\"\",Walking,Yoga\",900,"
              "\"Child Care and Walking and Yoga\",2.5,0,400,0");
    // The note goes to its own file named by year, month and day, with one CRLF line per entry
    // including the blank one.
    EXPECT_EQ(readBytes(dir() + "Y2012M6D19.txt"), "Felt strong\r\n\r\nKnee ok\r\n");

    // Opening another date clears the day and the note lines.
    log.OpenDate(QDate(2012, 6, 20));
    EXPECT_EQ(log.Day(), ExerciseDay{});
    EXPECT_TRUE(log.NoteLines().isEmpty());
    TExerciseLog again(dir());
    again.OpenDate(QDate(2012, 6, 19));
    day.workout = day.workout.trimmed();
    EXPECT_EQ(again.Day(), day);
    EXPECT_DOUBLE_EQ(again.Day().run, 2.5);
    EXPECT_EQ(again.NoteLines(), (QStringList{"Felt strong", "", "Knee ok"}));
    // Changed compares against what was loaded, so the same values report no change.
    EXPECT_FALSE(again.Changed(day, again.NoteLines()));

    // Walking then Yoga: the plain comma text.
    day.activities = {"Walking", "Yoga"};
    ASSERT_TRUE(again.SaveDay(day, again.NoteLines()).ok());
    // When no name needs quoting, the cell is the plain comma-joined list.
    EXPECT_EQ(again.YearTable().cell(171, ExerciseColumn::Activities), "Walking,Yoga");
}

TEST_F(ExerciseLogTest, AnEmptiedNoteIsRemovedAndAnUnreadableOneIsLeftAlone)
{
    writeBytes(dir() + "Y2012M6D19.txt", "Old note\r\n");
    TExerciseLog log(dir());
    log.OpenDate(QDate(2012, 6, 19));
    EXPECT_EQ(log.NoteLines(), QStringList{"Old note"});
    // Saving no lines deletes the note file instead of writing an empty one.
    ASSERT_TRUE(log.SaveNote({}).ok());
    EXPECT_FALSE(QFile::exists(dir() + "Y2012M6D19.txt"));
    log.OpenDate(QDate(2012, 6, 19));
    EXPECT_TRUE(log.NoteLines().isEmpty());

    // A folder at the note's path makes the note unreadable.
    QDir().mkpath(dir() + "Y2012M6D20.txt");
    log.OpenDate(QDate(2012, 6, 20));
    // With no lines typed and nothing loaded, the save succeeds without touching the path.
    EXPECT_TRUE(log.SaveNote({}).ok()); // nothing typed, nothing touched
    EXPECT_EQ(log.SaveNote({"typed"}).errors,
              QStringList{UnreadableText(dir() + "Y2012M6D20.txt")});
    EXPECT_TRUE(QFileInfo(dir() + "Y2012M6D20.txt").isDir());
}

TEST_F(ExerciseLogTest, WeekBarsAndTotalsCountFromToday)
{
    // 300 calories and 1.5 miles on each of the last ten days up to June 19.
    QByteArray bytes =
        "Date,Hours,Minutes,Intensity,Activities,Calories,Workout,Run,Bike,Swim,Climb\r\n";
    // Line r after the header is day r of the year, so rows 162 to 171 are the ten days ending on
    // the opened day.
    for (int row = 1; row <= 366; ++row)
        bytes += row >= 162 && row <= 171 ? ",,,,,300,,1.5,,,\r\n" : ",,,,,,,,,,\r\n";
    writeBytes(dir() + "2012.txt", bytes);
    TExerciseLog log(dir());
    log.OpenDate(QDate(2012, 6, 19));
    const QDate today(2012, 6, 19);
    const ExerciseTotals totals = log.Totals(today);
    // The 7 Days column counts eight rows, today and the seven before it: 8 * 300 = 2400 calories
    // and 8 * 1.5 = 12 miles. The 30 Days and Year columns both take all ten rows, giving 3000
    // calories and 15 miles.
    EXPECT_EQ(totals.calories,
              (QList<QStringList>{{"Burned", "7 Days", "30 Days", "Year so far"},
                                  {"Calories", "2400 KCal", "3000 KCal", "3000 KCal"},
                                  {"Fat", "0.7 lbs", "0.9 lbs", "0.9 lbs"}}));
    EXPECT_EQ(totals.distances.at(0),
              (QStringList{"Distance", "7 Days", "30 Days", "Year so far"}));
    EXPECT_EQ(totals.distances.at(1), (QStringList{"Run", "12 miles", "15 miles", "15 miles"}));
    EXPECT_EQ(totals.distances.at(4), (QStringList{"Climb", "0 feet", "0 feet", "0 feet"}));

    const QList<DayBar> bars = log.DrawWeek(today);
    // Eight bars run from seven days before today up to today.
    ASSERT_EQ(bars.size(), 8);
    EXPECT_EQ(bars.first(), (DayBar{QDate(2012, 6, 12), 300}));
    EXPECT_EQ(bars.last(), (DayBar{today, 300}));
    // Days of another year than the open one have no bar height.
    const QList<DayBar> newYear = log.DrawWeek(QDate(2013, 1, 3));
    EXPECT_EQ(newYear.first(), (DayBar{QDate(2012, 12, 27), 0}));
    for (const DayBar& bar : log.DrawWeek(QDate(2013, 6, 19)))
        EXPECT_EQ(bar.calories, 0);
}

TEST_F(ExerciseLogTest, DistancesFollowTheLocaleAndReadBothSeparators)
{
    LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
    TExerciseLog log(dir());
    log.OpenDate(QDate(2012, 6, 19));
    ExerciseDay day;
    day.run = 2.5;
    day.bike = 10.5;
    ASSERT_TRUE(log.SaveDay(day, {}).ok());
    // Written under a comma locale, the run distance uses a comma.
    EXPECT_EQ(log.YearTable().cell(171, ExerciseColumn::Run), "2,5");
    // This file uses a point and has its own header line; row 1 is the first day of the year.
    writeBytes(dir() + "2013.txt", "h\r\n,1,,,,,,2.5,,,\r\n");
    log.OpenDate(QDate(2013, 1, 1));
    EXPECT_DOUBLE_EQ(log.Day().run, 2.5);
    // Totals show distances as whole miles, so 2.5 shows as 2.
    EXPECT_EQ(log.Totals(QDate(2013, 1, 1)).distances.at(1).at(3), "2 miles");
}
