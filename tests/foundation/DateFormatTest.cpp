/*
 * Checks FormatDate against spreadsheet-style date patterns, against the locale's month names, day
 * names and separators, and checks the serial-day and day-key helpers. Pattern cases are
 * table-driven: each row gives a pattern, a moment and the expected text, and a failing row prints
 * its pattern.
 */
#include "foundation/DateFormat.h"

#include <gtest/gtest.h>

TEST(DateFormat, PatternsOfThePrograms)
{
    // Pins English/United States so names such as "Jan" and "Tuesday" and the AM/PM markers do not
    // depend on the machine running the tests.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // The three moments cover different cases: single-digit fields show padding or its absence,
    // 15:30 exercises the 12-hour clock, and hour 0 shows as "12:05 AM" under an am/pm pattern.
    const QDateTime morning(QDate(2024, 1, 5), QTime(9, 7, 3));
    const QDateTime afternoon(QDate(2012, 6, 19), QTime(15, 30));
    const QDateTime midnight(QDate(1999, 12, 31), QTime(0, 5));
    const struct {
        const char* pattern;
        QDateTime when;
        const char* text;
    } cases[] = {
        {"mmm-dd-yyy", morning, "Jan-05-2024"},
        {"mmm-dd-yyy", midnight, "Dec-31-1999"},
        {"ddd, mmm d", afternoon, "Tue, Jun 19"},
        {"dddd mmmm d", afternoon, "Tuesday June 19"},
        {"mmmm d", morning, "January 5"},
        {"mmm d, yyyy", afternoon, "Jun 19, 2012"},
        {"MMMM d, yyyy", afternoon, "June 19, 2012"},
        {"mmmm yyyy", afternoon, "June 2012"},
        {"mmm d", afternoon, "Jun 19"},
        {"dddddd", afternoon, "Tuesday, June 19, 2012"},
        {"d", morning, "5"},
        {"m", morning, "1"},
        {"yy", morning, "24"},
        {"h:mm ampm", morning, "9:07 AM"},
        {"h:mm ampm", afternoon, "3:30 PM"},
        {"h:mm ampm", midnight, "12:05 AM"},
        {"hh:mm ampm", morning, "09:07 AM"},
        {"hh:mm ampm", afternoon, "03:30 PM"},
        {"h:nn am/pm", afternoon, "3:30 pm"},
        {"h:nn a/p", morning, "9:07 a"},
        {"hh:mm", afternoon, "15:30"},     // no am/pm marker: 24-hour clock
        {"hh:nn:ss", morning, "09:07:03"},
        {"hh 'ampm'", afternoon, "15 ampm"},  // a quoted marker does not set the 12-hour clock
        {"h:mm mmm", afternoon, "15:30 Jun"},      // only the m right after the hour is minutes
        {"m/d/yyyy", afternoon, "6/19/2012"},
        {"\"Week of\" mmm d", afternoon, "Week of Jun 19"},
    };
    // In the table, "yyy" still gives four digits (2024), and "m" after an hour is minutes while
    // any other "m" is the month.
    for (const auto& c : cases)
        EXPECT_EQ(FormatDate(QString::fromLatin1(c.pattern), c.when, us),
                  QString::fromLatin1(c.text))
            << c.pattern;
}

TEST(DateFormat, NamesAndSeparatorsComeFromTheLocale)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    const QDate day(1999, 12, 31);
    EXPECT_EQ(FormatDate("mmmm d", day, de), QString::fromUtf8("Dezember 31"));
    EXPECT_EQ(FormatDate("dddd", day, de), "Freitag");
    // The "/" in the pattern becomes the locale's own date separator, so German gives
    // "31.12.1999".
    EXPECT_EQ(FormatDate("d/m/yyyy", day, de), "31.12.1999");
    // The default locale when none is given (the tests pin en_US).
    EXPECT_EQ(FormatDate("mmm-dd-yyy", day), "Dec-31-1999");
}

TEST(DateFormat, SerialsAndDayKeys)
{
    // Day 0 is 30 December 1899 and counting runs straight on from there: 1 January 1900 is 2, and
    // 19 June 2012 is 41079 in both directions.
    EXPECT_EQ(DateSerial(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DateSerial(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(DateSerial(QDate(2012, 6, 19)), 41079);
    EXPECT_EQ(DateFromSerial(41079), QDate(2012, 6, 19));
    EXPECT_FALSE(IsValidDateSerial(-700000));
    EXPECT_TRUE(IsValidDateSerial(0));
    // Day keys carry no zero padding, so 9 June gives "D9" and November gives "M11".
    EXPECT_EQ(DayKey(QDate(2012, 6, 9)), "Y2012M6D9");
    EXPECT_EQ(DayKey(QDate(2024, 11, 23)), "Y2024M11D23");
}
