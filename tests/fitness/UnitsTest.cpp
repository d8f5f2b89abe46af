/*
 * Checks the mapping between stored unit letters and radio-button indexes. Only an exact
 * upper-case C or M gives index 1. Every other text, lower case and empty included, gives 0. The
 * reverse functions turn 0 and 1 back into the letters.
 */
#include "fitness/Units.h"

#include <gtest/gtest.h>

using namespace fitness;

TEST(Units, StoredLettersMapCaseSensitivelyToRadioIndexes)
{
    struct Case {
        const char* stored;
        int temperature;
        int measure;
    };
    const Case cases[] = {{"F", 0, 0}, {"C", 1, 0}, {"I", 0, 0}, {"M", 0, 1},
                          {"c", 0, 0}, {"m", 0, 0}, {"X", 0, 0}, {"", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Units::TemperatureIndex(QString::fromLatin1(c.stored)), c.temperature);
        EXPECT_EQ(Units::MeasureIndex(QString::fromLatin1(c.stored)), c.measure);
    }
    EXPECT_EQ(Units::TemperatureUnits(0), QStringLiteral("F"));
    EXPECT_EQ(Units::TemperatureUnits(1), QStringLiteral("C"));
    EXPECT_EQ(Units::MeasureUnits(0), QStringLiteral("I"));
    EXPECT_EQ(Units::MeasureUnits(1), QStringLiteral("M"));
}
