/*
 * Parses and formats numbers with the user's locale, with group separators turned off when reading
 * and when writing. Read tries the user's locale first and the C locale second.
 */
#include "fitness/LocaleNumber.h"

#include <QLocale>
#include <cmath>

namespace fitness::LocaleNumber
{

namespace
{

// A group separator would make "1.500" read as 1500 under a comma locale.
QLocale strict(QLocale locale)
{
    locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

std::optional<double> Read(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Example: under a comma-decimal locale "2,5" reads as 2.5 on the first pass; "2.5" fails
    // there and reads as 2.5 through the C locale.
    for (const QLocale& locale : {strict(QLocale()), strict(QLocale::c())}) {
        bool ok = false;
        const double v = locale.toDouble(t, &ok);
        // A result that is not finite falls through to the next locale and, after the last one, to
        // nothing.
        if (ok && std::isfinite(v))
            return v;
    }
    return std::nullopt;
}

double ReadOr(const QString& text, double fallback)
{
    return Read(text).value_or(fallback);
}

QString Fixed(double value, int decimals)
{
    return strict(QLocale()).toString(value, 'f', decimals);
}

QString Shortest(double value)
{
    return strict(QLocale()).toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace fitness::LocaleNumber
