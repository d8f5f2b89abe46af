/*
 * Checks how CommandLineDay reads the first argument as a whole count of days from 30 December
 * 1899, ignoring any later arguments.
 */
#include "planner/StartUpRules.h"

#include <gtest/gtest.h>

using namespace taldrin;

TEST(StartUpRules, CommandLineDayNumber)
{
    EXPECT_EQ(CommandLineDay({QStringLiteral("45000")}), QDate(2023, 3, 15));
    EXPECT_EQ(CommandLineDay({QStringLiteral("0")}), QDate(1899, 12, 30));
    EXPECT_EQ(CommandLineDay({QStringLiteral("45000"), QStringLiteral("junk")}),
              QDate(2023, 3, 15));
    EXPECT_EQ(CommandLineDay({QStringLiteral("2958459")}), QDate(9999, 12, 25));
    // Fractions, signs, exponents, hex, overlong numbers and any count past 2958459 all give no
    // date.
    for (const char* bad : {"", "abc", "45000.5", "-1", "99999999999", "4e4", "0x10", "2958460"})
        EXPECT_EQ(CommandLineDay({QString::fromLatin1(bad)}), std::nullopt) << bad;
    EXPECT_EQ(CommandLineDay({}), std::nullopt);
}
