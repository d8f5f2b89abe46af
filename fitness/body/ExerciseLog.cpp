/*
 * Calorie estimates and slider text, the activity list kept in activity.txt, and TExerciseLog,
 * which reads one year table and one day note and writes them back. OpenDate must run first;
 * before it, Day returns defaults, Changed returns false and the saves return empty reports. The
 * year table stays in memory after a save. DrawWeek and Totals therefore read the rows the
 * controls last wrote, including a row that SaveDay put into the table when the file write failed.
 */
#include "fitness/body/ExerciseLog.h"

#include "fitness/GridValues.h"
#include "fitness/LocaleNumber.h"
#include "foundation/DateFormat.h"
#include "foundation/TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace fitness
{

namespace
{

// Any cell that is not a whole number after trimming, such as an empty cell or "2.5", counts as 0.
int wholeNumber(const QString& cell)
{
    bool ok = false;
    const int v = cell.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// Two calories a minute for each step, counting step 0 as one step: 1 h 30 min at intensity 3
// gives 90 * 2 * 4 = 720. The product is computed in 64 bits and clamped to 0 .. kMaxCalories.
// Negative inputs therefore give 0, and 100 hours at step 10 (6000 * 2 * 11 = 132000) gives 10000.
int Estimate(int hours, int minutes, int intensity)
{
    const qint64 calories = (qint64(hours) * 60 + minutes) * 2 * (intensity + 1);
    return static_cast<int>(std::clamp<qint64>(calories, 0, kMaxCalories));
}

// Steps are shown as 1 .. 11. Step q gives 2q calories a minute and q miles an hour: up to 4 reads
// walking, 5 to 7 jogging, and higher running. Intensity 5 gives "12 calories/minute. Like jogging
// 6 miles/hour".
QString StepLine(int intensity)
{
    const int q = intensity + 1;
    const char* like = q <= 4   ? " calories/minute. Like walking "
                       : q <= 7 ? " calories/minute. Like jogging "
                                : " calories/minute. Like Running ";
    return QString::number(2 * q) + QString::fromLatin1(like) + QString::number(q) +
           QStringLiteral(" miles/hour");
}

QString WorkoutText(const QStringList& checked)
{
    return checked.join(QStringLiteral(" and "));
}

// The checked names come first, in their order. A stored name is appended only when the list lacks
// it and it is not already present, so a stored name that is still listed but unchecked is
// dropped. Checked {Yoga}, stored {Golf, Polo} and listed {Golf, Yoga} give {Yoga, Polo}.
QStringList ActivitiesToStore(const QStringList& checked, const QStringList& stored,
                              const QStringList& listed)
{
    QStringList names = checked;
    for (const QString& name : stored) {
        if (!listed.contains(name) && !names.contains(name))
            names << name;
    }
    return names;
}

// ---- activities -------------------------------------------------------------------------

const QStringList& TActivityList::BuiltIn()
{
    static const QStringList names = {"Aerobics",
                                      "Badminton",
                                      "Baseball",
                                      "Basketball",
                                      "Bicycling",
                                      "Billiards",
                                      "Bowling",
                                      "Boxing ",
                                      "Child Care",
                                      "Circuit training",
                                      "Cricket",
                                      "Crunches",
                                      "Cycling",
                                      "Cycling (Stationary)",
                                      "Cleaning (House)",
                                      "Coaching",
                                      "Dancing",
                                      "Elliptical machine",
                                      "Football",
                                      "Gardening",
                                      "Golf",
                                      "Hiking",
                                      "Hockey",
                                      "Home Repairs",
                                      "Horseback Riding",
                                      "Jiu-Jitsu",
                                      "Jump - rope",
                                      "Karate",
                                      "Kayaking",
                                      "Kick-boxing",
                                      "Pilates",
                                      "Racquetball",
                                      "Rock Climbing",
                                      "Rowing (water)",
                                      "Rowing (machine)",
                                      "Rugby",
                                      "Running",
                                      "Running (treadmill)",
                                      "Sexual Activity",
                                      "Skateboarding",
                                      "Skating (ice)",
                                      "Skating (inline)",
                                      "Skating (roller)",
                                      "Skiing",
                                      "Snorkeling",
                                      "Snowboarding",
                                      "Soccer",
                                      "Spinning",
                                      "Squash",
                                      "Stairclimber (machine)",
                                      "Swimming",
                                      "Tae kwon do",
                                      "Tae-Bo",
                                      "Tai chi",
                                      "Tennis",
                                      "Ultimate Frisbee",
                                      "Vacuuming",
                                      "Volleyball",
                                      "Walking",
                                      "Water skiing",
                                      "Weight Training",
                                      "Wrestling",
                                      "Yoga"};
    return names;
}

// The user's folder is tried before the program's. An empty folder string, a missing file or a
// failed read moves on to the next folder. The built-in names are used only when neither folder
// gives a list. A readable empty file gives an empty list.
void TActivityList::Load(const QString& configDir, const QString& programConfigDir)
{
    const QString name = QStringLiteral("activity.txt");
    for (const QString& dir : {configDir, programConfigDir}) {
        if (dir.isEmpty() || !QFileInfo(dir + name).isFile())
            continue;
        bool ok = false;
        const QStringList lines = TextFile::readLines(dir + name, &ok);
        if (ok) {
            m_names = lines;
            return;
        }
    }
    m_names = BuiltIn();
}

// Always writes to the user's folder, never the program's, and the report names the path with the
// error.
bool TActivityList::Save(const QString& configDir, SaveReport& report) const
{
    const QString path = configDir + QStringLiteral("activity.txt");
    QString error;
    if (!TextFile::writeLines(path, m_names, &error)) {
        report.Add(SaveFailedText(path, error));
        return false;
    }
    return true;
}

bool TActivityList::Add(const QString& answer)
{
    const QString name = answer.trimmed();
    // "  yoga " trims to "yoga" and is refused while "Yoga" is listed. The match against
    // "Activity" is case-sensitive, so "activity" is accepted.
    if (name.isEmpty() || name == QStringLiteral("Activity") ||
        m_names.contains(name, Qt::CaseInsensitive))
        return false;
    m_names.append(name);
    return true;
}

void TActivityList::Remove(int index)
{
    // Out-of-range indexes, including -1, are ignored.
    if (index >= 0 && index < m_names.size())
        m_names.removeAt(index);
}

// ---- the log ----------------------------------------------------------------------------

TExerciseLog::TExerciseLog(QString exerciseDir) : m_dir(std::move(exerciseDir)) {}

// One name for each ExerciseColumn value, in the same order, so the header has
// ExerciseColumn::Count (11) entries.
const QStringList& TExerciseLog::Header()
{
    static const QStringList header = {"Date",       "Hours",    "Minutes", "Intensity",
                                       "Activities", "Calories", "Workout", "Run",
                                       "Bike",       "Swim",     "Climb"};
    return header;
}

// A file named <year>.txt, joined to m_dir with no separator added, so m_dir must end with one.
QString TExerciseLog::YearFilePath() const
{
    return m_dir + QString::number(m_day.year()) + QStringLiteral(".txt");
}

QString TExerciseLog::NotePath() const
{
    return m_dir + DayKey(m_day) + QStringLiteral(".txt");
}

// m_day is set first because YearFilePath and NotePath read it. A note file that exists but cannot
// be read is flagged so that SaveNote will not write over it. A missing note and an unreadable
// note both show as no lines.
void TExerciseLog::OpenDate(const QDate& day)
{
    m_day = day;
    m_state = LoadDatedYear(m_table, YearFilePath(), day.year(), ExerciseColumn::Count, Header());
    const TextFile::ReadResult note = TextFile::read(NotePath());
    m_noteUnreadable = note.exists && !note.ok;
    m_note = note.ok ? TextFile::splitLines(note.text) : QStringList();
    m_opened = true;
}

// Missing or malformed fields in the row come back as 0 or empty. An empty Activities cell gives
// an empty list rather than a list holding one empty name.
ExerciseDay TExerciseLog::Day() const
{
    ExerciseDay d;
    if (!m_opened)
        return d;
    const int row = YearTable::RowOf(m_day);
    auto cell = [&](int column) { return m_table.cell(row, column); };
    d.hours = wholeNumber(cell(ExerciseColumn::Hours));
    d.minutes = wholeNumber(cell(ExerciseColumn::Minutes));
    d.intensity = wholeNumber(cell(ExerciseColumn::Intensity));
    d.calories = wholeNumber(cell(ExerciseColumn::Calories));
    const QString activities = cell(ExerciseColumn::Activities);
    if (!activities.isEmpty())
        d.activities = SplitGridLine(activities);
    d.workout = cell(ExerciseColumn::Workout);
    d.run = LocaleNumber::ReadOr(cell(ExerciseColumn::Run), 0);
    d.bike = LocaleNumber::ReadOr(cell(ExerciseColumn::Bike), 0);
    d.swim = LocaleNumber::ReadOr(cell(ExerciseColumn::Swim), 0);
    d.climb = LocaleNumber::ReadOr(cell(ExerciseColumn::Climb), 0);
    return d;
}

// The workout text is compared trimmed on both sides because writeRow stores it trimmed. Otherwise
// trailing spaces in the box would count as an unsaved change after every save.
bool TExerciseLog::Changed(const ExerciseDay& day, const QStringList& noteLines) const
{
    if (!m_opened)
        return false;
    ExerciseDay shown = day;
    shown.workout = shown.workout.trimmed();
    ExerciseDay stored = Day();
    stored.workout = stored.workout.trimmed();
    return shown != stored || noteLines != m_note;
}

// Touches only the open day's row and leaves the Date column alone. The distances are written with
// LocaleNumber::Shortest, and Day reads them back through LocaleNumber::ReadOr.
void TExerciseLog::writeRow(const ExerciseDay& day)
{
    const int row = YearTable::RowOf(m_day);
    m_table.setCell(row, ExerciseColumn::Hours, QString::number(day.hours));
    m_table.setCell(row, ExerciseColumn::Minutes, QString::number(day.minutes));
    m_table.setCell(row, ExerciseColumn::Intensity, QString::number(day.intensity));
    m_table.setCell(row, ExerciseColumn::Activities, GridLineText(day.activities));
    m_table.setCell(row, ExerciseColumn::Calories, QString::number(day.calories));
    m_table.setCell(row, ExerciseColumn::Workout, day.workout.trimmed());
    m_table.setCell(row, ExerciseColumn::Run, LocaleNumber::Shortest(day.run));
    m_table.setCell(row, ExerciseColumn::Bike, LocaleNumber::Shortest(day.bike));
    m_table.setCell(row, ExerciseColumn::Swim, LocaleNumber::Shortest(day.swim));
    m_table.setCell(row, ExerciseColumn::Climb, LocaleNumber::Shortest(day.climb));
}

// The row goes into the table before the year file is tried, so a failed write still leaves the
// new values in memory. The note is saved even when the year file fails, and both failures go into
// the one report.
SaveReport TExerciseLog::SaveDay(const ExerciseDay& day, const QStringList& noteLines)
{
    SaveReport report;
    if (!m_opened)
        return report;
    writeRow(day);
    SaveYearFile(m_table, YearFilePath(), m_state, report);
    report.Add(SaveNote(noteLines));
    return report;
}

SaveReport TExerciseLog::SaveNote(const QStringList& noteLines)
{
    SaveReport report;
    // An unchanged note writes nothing, so an unreadable note file blocks a save only when the
    // note was edited.
    if (!m_opened || noteLines == m_note)
        return report;
    const QString path = NotePath();
    if (m_noteUnreadable) {
        report.Add(UnreadableText(path));
        return report;
    }
    if (noteLines.isEmpty()) {
        // An emptied note goes, or it would come back the next time the day opens.
        QFile file(path);
        if (file.exists() && !file.remove()) {
            report.Add(SaveFailedText(path, file.errorString()));
            return report;
        }
    } else {
        QString error;
        if (!TextFile::writeLines(path, noteLines, &error)) {
            report.Add(SaveFailedText(path, error));
            return report;
        }
    }
    // m_note follows the file only after a successful write or removal. After a failed save,
    // Changed still reports a difference and the next save tries again.
    m_note = noteLines;
    return report;
}

// i runs from 7 down to 0, so the first bar is today - 7 and the last is today. With today on
// January 3 of the open year, the five bars for December 27 .. 31 show 0.
QList<DayBar> TExerciseLog::DrawWeek(const QDate& today) const
{
    QList<DayBar> bars;
    for (int i = 7; i >= 0; --i) {
        const QDate x = today.addDays(-i);
        int calories = 0;
        if (m_opened && x.year() == m_day.year())
            calories = wholeNumber(m_table.cell(YearTable::RowOf(x), ExerciseColumn::Calories));
        bars.append({x, calories});
    }
    return bars;
}

// Each span is ColumnWholeSum from a first row: today's day of the year minus 7, minus 30, and row
// 1. On day 40 the first rows are 33, 10 and 1. Early in January, t - 7 and t - 30 are zero or
// below and are passed unchanged. This does not check Opened.
ExerciseTotals TExerciseLog::Totals(const QDate& today) const
{
    const int t = today.dayOfYear();
    const int firstRows[] = {t - 7, t - 30, 1};
    auto sums = [&](int column, const QString& unit) {
        QStringList cells;
        for (int first : firstRows)
            cells << QString::number(ColumnWholeSum(m_table, column, first)) + unit;
        return cells;
    };
    ExerciseTotals totals;
    const QStringList spans = {QStringLiteral("7 Days"), QStringLiteral("30 Days"),
                               QStringLiteral("Year so far")};
    totals.calories << (QStringList{QStringLiteral("Burned")} + spans);
    totals.calories << (QStringList{QStringLiteral("Calories")} +
                        sums(ExerciseColumn::Calories, QStringLiteral(" KCal")));
    QStringList fat{QStringLiteral("Fat")};
    for (int first : firstRows) {
        // Fat counts 3500 calories as one pound, shown to one decimal. 7000 calories gives 2.0 lbs
        // in the locale's number format.
        const double pounds = ColumnWholeSum(m_table, ExerciseColumn::Calories, first) / 3500.0;
        fat << LocaleNumber::Fixed(pounds, 1) + QStringLiteral(" lbs");
    }
    totals.calories << fat;
    // The distance units are fixed whatever the measure setting: miles for run and bike, feet for
    // swim and climb.
    totals.distances << (QStringList{QStringLiteral("Distance")} + spans);
    totals.distances << (QStringList{QStringLiteral("Run")} +
                         sums(ExerciseColumn::Run, QStringLiteral(" miles")));
    totals.distances << (QStringList{QStringLiteral("Bike")} +
                         sums(ExerciseColumn::Bike, QStringLiteral(" miles")));
    totals.distances << (QStringList{QStringLiteral("Swim")} +
                         sums(ExerciseColumn::Swim, QStringLiteral(" feet")));
    totals.distances << (QStringList{QStringLiteral("Climb")} +
                         sums(ExerciseColumn::Climb, QStringLiteral(" feet")));
    return totals;
}

} // namespace fitness
