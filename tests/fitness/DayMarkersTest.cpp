/*
 * Checks the day markers. YearCellMarks decides, per view, whether one year-table cell text marks
 * a day. DayMarked answers note days from the note files in a temporary folder, and other views
 * from a page's year table, which FakePage serves from a hash.
 */
#include "fitness/DayMarkers.h"
#include "fitness/DayNotes.h"
#include "fitness/ViewPage.h"
#include "foundation/TextFile.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

// Serves the year table from `cells` keyed by (row, column), with missing cells read as empty, and
// LoadedYear from `year`.
class FakePage : public TViewPage
{
  public:
    int year = 2012;
    QHash<QPair<int, int>, QString> cells;
    void ShowDay(const QDate&) override {}
    int LoadedYear() const override { return year; }
    QString YearTableCell(int row, int column) const override { return cells.value({row, column}); }
};

} // namespace

TEST(DayMarkers, YearCellRulesPerView)
{
    struct Case {
        const QString& view;
        const char* cell;
        bool marks;
    };
    // Zero counts on the Eat and Exercise views but not on Weight. Blank or spaced text never
    // marks a day, and Heart marks nothing from a cell.
    const Case cases[] = {
        {View::Eat, "1850", true},     {View::Eat, "  ", false},       {View::Eat, "0", true},
        {View::Exercise, "320", true}, {View::Exercise, " 0 ", false}, {View::Exercise, "", false},
        {View::Exercise, "0.0", true}, {View::Weight, "72.5", true},   {View::Weight, "0.0", false},
        {View::Weight, "0", false},    {View::Weight, "", false},      {View::Heart, "120", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.view + ":" + c.cell).toStdString());
        EXPECT_EQ(YearCellMarks(c.view, QString::fromLatin1(c.cell)), c.marks);
    }
}

TEST(DayMarkers, PagesAnswerFromTheDaysRowAndNotesFromTheirFiles)
{
    QTemporaryDir tmp;
    TDayNotes notes(tmp.path() + "/");
    // A note day is marked by its file, named Y<year>M<month>D<day>.txt in the folder the notes
    // were made with.
    ASSERT_TRUE(TextFile::writeLines(tmp.path() + "/Y2012M2D1.txt", {"x"}));
    EXPECT_TRUE(DayMarked(View::Note, QDate(2012, 2, 1), notes, nullptr));
    EXPECT_FALSE(DayMarked(View::Note, QDate(2012, 2, 2), notes, nullptr));

    FakePage weight;
    // Weight is read from column 1 and exercise from column 5, in the row of the day of the year.
    weight.cells.insert({32, 1}, "72.5"); // 1 February is day 32
    weight.cells.insert({33, 1}, "0.0");
    EXPECT_TRUE(DayMarked(View::Weight, QDate(2012, 2, 1), notes, &weight));
    EXPECT_FALSE(DayMarked(View::Weight, QDate(2012, 2, 2), notes, &weight));
    // Without a page, a table view marks no day.
    EXPECT_FALSE(DayMarked(View::Weight, QDate(2012, 2, 1), notes, nullptr));
    // The same day of another year: the page's table holds 2012 only.
    EXPECT_FALSE(DayMarked(View::Weight, QDate(2013, 2, 1), notes, &weight));
    weight.year = 0; // no day loaded
    EXPECT_FALSE(DayMarked(View::Weight, QDate(2012, 2, 1), notes, &weight));

    FakePage exercise;
    exercise.cells.insert({32, 5}, "250");
    EXPECT_TRUE(DayMarked(View::Exercise, QDate(2012, 2, 1), notes, &exercise));
    // Heart marks nothing even where the page holds a value for that day.
    EXPECT_FALSE(DayMarked(View::Heart, QDate(2012, 2, 1), notes, &exercise));
}
