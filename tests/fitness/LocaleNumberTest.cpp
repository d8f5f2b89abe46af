/*
 * Checks LocaleNumber. Read trims blanks and returns nullopt for text that is not a plain number.
 * Fixed and Shortest write with the current locale's decimal separator and no group separators.
 * Under a comma locale Read accepts both separators, so files written with a point still load.
 * ColumnWholeSum over a grid table relies on the same reading.
 */
#include "fitness/LocaleNumber.h"
#include "fitness/GridValues.h"
#include "tests/support/LocaleGuard.h"

#include <gtest/gtest.h>

using namespace fitness;

namespace
{

struct ReadCase {
    const char* text;
    std::optional<double> value;
};

// Runs Read over each case and labels any failure with the input text.
void expectReads(const std::initializer_list<ReadCase>& cases)
{
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LocaleNumber::Read(QString::fromUtf8(c.text)), c.value);
    }
}

} // namespace

TEST(LocaleNumber, PointLocaleReadsItsOwnFormAndWritesWithoutGroups)
{
    expectReads({{"150.5", 150.5},
                 {" 72 ", 72.0},
                 {"0", 0.0},
                 {"-2.5", -2.5},
                 {"", std::nullopt},
                 {"abc", std::nullopt},
                 {"1,500", std::nullopt},
                 {"1,5", std::nullopt}});
    EXPECT_EQ(LocaleNumber::Fixed(1234.56, 1), "1234.6");
    EXPECT_EQ(LocaleNumber::Fixed(150, 1), "150.0");
    EXPECT_EQ(LocaleNumber::Shortest(2.5), "2.5");
    EXPECT_EQ(LocaleNumber::Shortest(1200), "1200");
}

TEST(LocaleNumber, CommaLocaleWritesCommaAndStillReadsPointFiles)
{
    LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
    // "1.500" is 1.5 from a point-locale file, never a grouped 1500.
    expectReads({{"145,5", 145.5},
                 {"145.5", 145.5},
                 {"1.500", 1.5},
                 {"2", 2.0},
                 {"1.500,5", std::nullopt},
                 {"x", std::nullopt}});
    EXPECT_EQ(LocaleNumber::Fixed(145.5, 1), "145,5");
    EXPECT_EQ(LocaleNumber::Fixed(1234.5, 1), "1234,5");
    EXPECT_EQ(LocaleNumber::Shortest(2.5), "2,5");
    // Writing and then reading under the same locale gives the value back.
    EXPECT_EQ(LocaleNumber::Read(LocaleNumber::Fixed(145.5, 1)), 145.5);
}

TEST(LocaleNumber, HealthTrackerSumsReadBothSeparators)
{
    LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
    GridTable t(5, 1);
    // The same value spelled with a comma and with a point must both be read toward the sum.
    t.setCell(1, 0, "2,5");
    t.setCell(2, 0, "2.5");
    t.setCell(3, 0, "$1");
    t.setCell(4, 0, "-3");
    EXPECT_EQ(ColumnWholeSum(t, 0, 0), 5);
}
