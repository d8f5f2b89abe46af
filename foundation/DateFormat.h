#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// Dates in the programs' own pattern language: d dd ddd dddd ddddd dddddd, m mm mmm mmmm
// (minutes right after an h), yy yyy yyyy, h hh, n nn, s ss, z zzz, t tt, c, ampm am/pm a/p,
// "/" and ":" separators, and quoted literals. Letters match without regard to case. Names
// and the short/long date forms come from the locale (the default locale unless given).
QString FormatDate(const QString& pattern, const QDateTime& when, const QLocale& locale = QLocale());
QString FormatDate(const QString& pattern, const QDate& day, const QLocale& locale = QLocale());

// Whole days since 30 December 1899 (the date serial).
int DateSerial(const QDate& day);
QDate DateFromSerial(qint64 serial);
bool IsValidDateSerial(qint64 serial);

// "Y" + year + "M" + month + "D" + day, no leading zeros (9 June 2012: Y2012M6D9).
QString DayKey(const QDate& day);
