#include "fitness/DateBar.h"

#include <QDate>

namespace fitness
{

namespace DateBar
{

QStringList Digits(const QLocale& locale)
{
    QStringList digits;
    for (int i = 0; i < 10; ++i)
        digits << locale.toString(i);
    return digits;
}

QStringList WidestPickerTexts(const QLocale& locale, const QString& format,
                              const QString& widestDigit)
{
    const QStringList digits = Digits(locale);
    QStringList texts;
    for (int month = 1; month <= 12; ++month) {
        // The 22nd to the 28th: two digits, all seven weekdays, in every month.
        for (int day = 22; day <= 28; ++day) {
            QString text = locale.toString(QDate(2000, month, day), format);
            for (const QString& digit : digits)
                text.replace(digit, widestDigit);
            texts << text;
        }
    }
    return texts;
}

} // namespace DateBar

} // namespace fitness
