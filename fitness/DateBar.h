#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace fitness
{

// The date bar's picker must be wide enough for any date it can show in the user's locale.
namespace DateBar
{

// The locale's ten digits, 0 to 9.
QStringList Digits(const QLocale& locale);

// Texts whose widest bounds every text the format gives in the locale: each month with
// two-digit days on every weekday, every digit replaced by widestDigit (the font's widest).
QStringList WidestPickerTexts(const QLocale& locale, const QString& format,
                              const QString& widestDigit);

} // namespace DateBar

} // namespace fitness
