/*
 * Works out the weight plan, its target graph and the BMI arrow, and keeps the weight log: a year
 * table of daily weights plus a month INI file holding each day's weight and the month's goal.
 * OpenMonthFile picks the INI file, OpenDate loads the year table and the goal, and SaveDay writes
 * both. The remembered weight and goal that Changed compares against become the saved values only
 * when both writes succeed.
 */
#include "fitness/body/WeightLog.h"

#include "fitness/LocaleNumber.h"
#include "fitness/Units.h"
#include "foundation/DateFormat.h"

#include <cmath>
#include <limits>

namespace fitness
{

namespace
{

// Section names such as "M3" for the third month.
QString monthSection(const QDate& day)
{
    return QStringLiteral("M") + QString::number(day.month());
}

// Whole part toward zero; nothing when it does not fit an int (an infinite index).
std::optional<int> trunc(double v)
{
    // Infinite or NaN inputs, as from a zero height in ComputeBMI, give nothing instead of being
    // cast.
    if (!std::isfinite(v) || std::fabs(v) >= std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(std::trunc(v));
}

// ClearDay writes "0", so a cleared day drops out of History.
bool noWeight(const QString& cell)
{
    const QString t = cell.trimmed();
    return t.isEmpty() || t == QStringLiteral("0") || t == QStringLiteral("0.0");
}

} // namespace

// Returns days + 1 points in each line, one per day from now; days below 1 give empty lines. The
// level line stays at the weight, and the projection uses i + 1. Weight 200, goal 190 and 10 days
// give 199 at i = 0, 190 at i = 9 and 189 at i = 10. Projected points at or below -1, or not
// finite, are left out.
TargetSeries PlanTarget(double weight, double goal, int days, const QDateTime& now)
{
    TargetSeries s;
    if (days < 1)
        return s;
    for (int i = 0; i <= days; ++i) {
        const QDateTime x = now.addDays(i);
        s.level.append({x, weight});
        const double projected = weight - (weight - goal) * (i + 1) / days;
        if (std::isfinite(projected) && projected > -1)
            s.projection.append({x, projected});
    }
    return s;
}

// The daily change is |weight - goal| / days, with days below 1 taken as 1. For the calories it is
// turned into pounds by 2.2 when metric, then multiplied by 3500 and cut toward zero. 80 kg to 75
// kg in 50 days gives 0.1 kg/day, 0.22 lb and 770 calories.
PlanLines PlanText(double weight, double goal, int days, const QString& measureUnits)
{
    const double d = weight - goal;
    const int n = std::max(days, 1);
    const double daily = std::fabs(d / n);
    const double dailyLb = measureUnits == QStringLiteral("M") ? daily * 2.2 : daily;
    const QString calories = QString::number(trunc(std::fabs(dailyLb * 3500)).value_or(0));
    const QString unitText = u' ' + Units::WeightUnit(measureUnits) + QStringLiteral("/day ");
    PlanLines lines;
    // Only an exact match gets the congratulation, which goes in calories while first stays empty;
    // a goal 0.01 away still gets a plan.
    if (d == 0) {
        lines.calories = QStringLiteral(" Congratulations, you have achieved your weight goal!!!!");
    } else if (d < 0) {
        lines.first =
            QStringLiteral("You need to gain ") + LocaleNumber::Fixed(daily, 1) + unitText;
        lines.calories =
            QStringLiteral(" ..eat at an extra ") + calories + QStringLiteral(" Calories/day");
    } else {
        lines.first =
            QStringLiteral("You need to loose ") + LocaleNumber::Fixed(daily, 1) + unitText;
        lines.calories = QStringLiteral("... you need a deficit of ") + calories +
                         QStringLiteral(" Calories/day");
    }
    return lines;
}

// Imperial inputs are converted to centimetres and kilograms first, and BMI is kilograms over
// metres squared, cut toward zero. With 170 cm and 70 kg: top is 256 - trunc(224 * 30 / 200) =
// 223, left is trunc(296 * 30 / 160) + 8 = 63, and BMI is trunc(24.22) = 24, "Ideal weight".
BmiResult ComputeBMI(double height, double weight, const QString& measureUnits)
{
    double h = height;
    double w = weight;
    if (measureUnits == QStringLiteral("I")) {
        h *= 2.54;
        w *= 0.45359237;
    }
    BmiResult r;
    const std::optional<int> top = trunc(224 * (h - 140) / 200);
    const std::optional<int> left = trunc(296 * (w - 40) / 160);
    const std::optional<int> bmi = trunc(w / ((h / 100) * (h / 100)));
    // If any of the three values does not fit an int, ok stays false and every other field keeps
    // its default.
    if (!top || !left || !bmi)
        return r;
    r.ok = true;
    r.arrowTop = 256 - *top;
    r.arrowLeft = *left + 8;
    r.bmi = *bmi;
    const int b = r.bmi;
    // A BMI below 0 or above 100 matches no band, which leaves category empty and categoryText as
    // just "> ".
    if (b >= 0 && b <= 15)
        r.category = QStringLiteral("Starving");
    else if (b >= 16 && b <= 17)
        r.category = QStringLiteral("Anorexic");
    else if (b >= 18 && b <= 25)
        r.category = QStringLiteral("Ideal weight");
    else if (b >= 26 && b <= 30)
        r.category = QStringLiteral("Over weight");
    else if (b >= 31 && b <= 40)
        r.category = QStringLiteral("Obese");
    else if (b >= 41 && b <= 100)
        r.category = QStringLiteral("Morbidly Obese");
    r.categoryText = QStringLiteral("> ") + r.category;
    return r;
}

// A goal more than 5 below the weight is pulled up to weight - 5. Weight 180 and goal 170 give
// 175; a goal of 176 stays.
double GoalAfterWeight(double weight, double goal)
{
    return goal < weight - 5 ? weight - 5 : goal;
}

TWeightLog::TWeightLog(QString weightDir) : m_dir(std::move(weightDir)) {}

void TWeightLog::OpenMonthFile(const QDate& day)
{
    // OpenDate does not change this file; it reads the open day's month section from whichever
    // file was chosen here.
    m_month = std::make_unique<IniFile>(m_dir + QStringLiteral("Y") + QString::number(day.year()) +
                                        QStringLiteral("M") + QString::number(day.month()) +
                                        QStringLiteral(".ini"));
}

QString TWeightLog::MonthFilePath() const
{
    return m_month ? m_month->path() : QString();
}

QString TWeightLog::YearFilePath() const
{
    return m_dir + QString::number(m_day.year()) + QStringLiteral(".txt");
}

void TWeightLog::OpenDate(const QDate& day)
{
    m_day = day;
    // The goal falls back to kDefaultGoal when there is no month file, no Goal key, or a value
    // that does not read as a number.
    m_goal = kDefaultGoal;
    if (m_month) {
        if (const auto text = m_month->value(monthSection(day), QStringLiteral("Goal")))
            m_goal = LocaleNumber::ReadOr(*text, kDefaultGoal);
    }
    m_state = LoadDatedYear(
        m_table, YearFilePath(), day.year(), kColumns,
        {QStringLiteral("Weight"), QStringLiteral("Hours"), QStringLiteral("Minutes")});
    // Column 1 holds the weight, column 0 the date; an empty or unreadable cell gives 0.
    m_weight = LocaleNumber::ReadOr(m_table.cell(YearTable::RowOf(day), 1), 0);
    m_cleared = false;
    m_opened = true;
}

QList<DatePoint> TWeightLog::History() const
{
    QList<DatePoint> points;
    if (!m_opened)
        return points;
    for (int row = 1; row < m_table.rowCount(); ++row) {
        const QString cell = m_table.cell(row, 1);
        if (noWeight(cell))
            continue;
        const std::optional<double> v = LocaleNumber::Read(cell);
        const QDate date = YearTable::DateOf(m_day.year(), row);
        // Rows whose date is not valid for the year are skipped, as are values at or below -1.
        if (v && *v > -1 && date.isValid())
            points.append({QDateTime(date, QTime(0, 0)), *v});
    }
    return points;
}

QString TWeightLog::WeightText(double weight)
{
    return LocaleNumber::Fixed(weight, 1);
}

bool TWeightLog::Changed(double weight, double goal) const
{
    // Compares one-decimal text, so 72.04 and 72.0 count as the same. A cleared day counts as
    // changed until a save succeeds or a date is opened again.
    return m_opened && (m_cleared || WeightText(weight) != WeightText(m_weight) ||
                        WeightText(goal) != WeightText(m_goal));
}

void TWeightLog::ClearDay()
{
    if (!m_opened)
        return;
    // Sets "0" in the table only. Nothing reaches the files until SaveDay, which writes the weight
    // it is given over this cell.
    m_table.setCell(YearTable::RowOf(m_day), 1, QStringLiteral("0"));
    m_cleared = true;
}

SaveReport TWeightLog::SaveDay(double weight, double goal)
{
    SaveReport report;
    if (!m_opened)
        return report;
    const QString section = monthSection(m_day);
    if (m_month) {
        // Day keys are "D" plus the day of the month, such as "D7", in the open month's section.
        // Both keys are set before anything is flushed.
        m_month->writeString(section, QStringLiteral("D") + QString::number(m_day.day()),
                             WeightText(weight));
        m_month->writeString(section, QStringLiteral("Goal"), WeightText(goal));
    }
    m_table.setCell(YearTable::RowOf(m_day), 1, WeightText(weight));
    // The month file is tried even when the year file fails, and both failures go into the same
    // report.
    const bool yearSaved = SaveYearFile(m_table, YearFilePath(), m_state, report);
    bool monthSaved = true;
    if (m_month) {
        QString error;
        if (!m_month->readable()) {
            report.Add(UnreadableText(m_month->path()));
            monthSaved = false;
        } else if (!m_month->flush(&error)) {
            report.Add(SaveFailedText(m_month->path(), error));
            monthSaved = false;
        }
    }
    if (yearSaved && monthSaved) {
        m_weight = weight;
        m_goal = goal;
        m_cleared = false;
    }
    return report;
}

} // namespace fitness
