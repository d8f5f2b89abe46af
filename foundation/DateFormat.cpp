/*
 * Formats dates in a pattern language through one left-to-right scan in formatParts, which turns
 * each same-letter run into a field and copies everything else. Helpers pad numbers, cache the
 * locale's month and day names per thread, and decide whether an hour is on the 12-hour clock and
 * whether "m" means minutes. The serial functions count days from 30 December 1899, and DayKey
 * builds an unpadded day key.
 */
#include "foundation/DateFormat.h"

namespace {

// Serial 0 is this day, so 1 January 1900 has serial 2.
const QDate kSerialEpoch(1899, 12, 30);

// The value's digits, zeros put in front up to width (as QString::number + rightJustified,
// in one allocation).
QString number(int value, int width)
{
    char16_t buffer[24];
    qsizetype pos = 24;
    // The negation is done in unsigned arithmetic so that INT_MIN does not overflow.
    unsigned v = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        buffer[--pos] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        buffer[--pos] = u'-';
    // Padding stops at the 24-character buffer. For example, number(7, 2) gives "07".
    while (24 - pos < width && pos > 0)
        buffer[--pos] = u'0';
    return QString(reinterpret_cast<const QChar*>(buffer + pos), 24 - pos);
}

// Month and weekday names of the locale last asked for: the day-page readers format hundreds
// of dates at a time, and the locale looks each name up through its calendar.
struct LocaleNames {
    QLocale locale;
    QString months[2][13];
    QString days[2][8];
};

LocaleNames& namesOf(const QLocale& locale)
{
    // Each thread has its own cache, which starts out on the C locale.
    thread_local LocaleNames names{QLocale::c(), {}, {}};
    // Asking for another locale throws away every cached name, so alternating locales keep
    // refilling the cache.
    if (!(names.locale == locale))
        names = LocaleNames{locale, {}, {}};
    return names;
}

QString monthName(const QLocale& locale, int month, QLocale::FormatType format)
{
    // Out-of-range numbers go straight to the locale and are not cached.
    if (month < 1 || month > 12)
        return locale.monthName(month, format);
    // Index 0 is the short form and 1 the long form; the month is the index itself, so slot 0 is
    // unused.
    QString& name = namesOf(locale).months[format == QLocale::LongFormat][month];
    // A null string marks a name that has not been looked up yet.
    if (name.isNull())
        name = locale.monthName(month, format);
    return name;
}

QString dayName(const QLocale& locale, int day, QLocale::FormatType format)
{
    if (day < 1 || day > 7)
        return locale.dayName(day, format);
    QString& name = namesOf(locale).days[format == QLocale::LongFormat][day];
    if (name.isNull())
        name = locale.dayName(day, format);
    return name;
}

int countRun(const QString& p, qsizetype i, QChar lower)
{
    int n = 0;
    // The run is counted without regard to case, so "Dd" is a run of two.
    while (i + n < p.size() && p.at(i + n).toLower() == lower)
        ++n;
    return n;
}

bool startsWithCi(const QString& p, qsizetype i, QLatin1StringView what)
{
    // mid clips at the end of the pattern, so a marker cut short there compares unequal.
    return QStringView(p).mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// The hour right here is on the 12-hour clock when an am/pm marker follows before the next
// hour (quoted text does not count).
bool usesTwelveHourClock(const QString& p, qsizetype from)
{
    QChar quote;
    for (qsizetype i = from; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        // A later hour ends the search: any marker after it belongs to that hour.
        if (c.toLower() == u'h')
            return false;
        // An "a" that starts no marker also ends the search. For example, "h:mm a/p" uses the
        // 12-hour clock and "h:mm" the 24-hour one.
        if (c.toLower() == u'a')
            return startsWithCi(p, i, QLatin1String("am/pm")) ||
                   startsWithCi(p, i, QLatin1String("a/p")) ||
                   startsWithCi(p, i, QLatin1String("ampm"));
    }
    return false;
}

// The locale's date separator: the first character of its short date form that is not part
// of a field.
QString dateSeparator(const QLocale& locale)
{
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        // For example, "M/d/yy" gives "/" and "dd.MM.yyyy" gives ".".
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return QString(c);
    }
    return QStringLiteral("/");
}

} // namespace

namespace {

// Date and time apart: a local QDateTime costs a time-zone look-up, and the day-page readers
// format hundreds of dates at a time.
QString formatParts(const QString& pattern, const QDate& d, const QTime& t, const QLocale& locale)
{
    QString out;
    out.reserve(pattern.size() + 16);
    // Set by an hour field and kept across separators and blanks, so the next "m" reads minutes.
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            // A quote with no closing partner copies the rest of the pattern literally.
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // "ampm" uses the locale's texts, while the two forms below copy the pattern's own letters
        // with their case: "AM/PM" at 15:00 gives "PM".
        if (lc == u'a' && startsWithCi(pattern, i, QLatin1String("ampm"))) {
            out += t.hour() < 12 ? locale.amText() : locale.pmText();
            i += 4;
            afterHour = false;
            continue;
        }
        if (lc == u'a' && startsWithCi(pattern, i, QLatin1String("am/pm"))) {
            const QString word = pattern.mid(i, 5);
            out += t.hour() < 12 ? word.left(2) : word.mid(3, 2);
            i += 5;
            afterHour = false;
            continue;
        }
        if (lc == u'a' && startsWithCi(pattern, i, QLatin1String("a/p"))) {
            const QString word = pattern.mid(i, 3);
            out += t.hour() < 12 ? word.left(1) : word.mid(2, 1);
            i += 3;
            afterHour = false;
            continue;
        }
        if (lc == u'd') {
            const int n = countRun(pattern, i, u'd');
            switch (n) {
            // Five d's give the locale's short date, and six or more its long date.
            case 1: out += QString::number(d.day()); break;
            case 2: out += number(d.day(), 2); break;
            case 3: out += dayName(locale, d.dayOfWeek(), QLocale::ShortFormat); break;
            case 4: out += dayName(locale, d.dayOfWeek(), QLocale::LongFormat); break;
            case 5: out += locale.toString(d, QLocale::ShortFormat); break;
            default: out += locale.toString(d, QLocale::LongFormat); break;
            }
            i += n;
            afterHour = false;
            continue;
        }
        if (lc == u'm') {
            const int n = countRun(pattern, i, u'm');
            // Minutes are unpadded for one "m" and two digits for any longer run.
            if (afterHour)
                out += n == 1 ? QString::number(t.minute()) : number(t.minute(), 2);
            else if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += number(d.month(), 2);
            else if (n == 3)
                out += monthName(locale, d.month(), QLocale::ShortFormat);
            else
                out += monthName(locale, d.month(), QLocale::LongFormat);
            i += n;
            afterHour = false;
            continue;
        }
        if (lc == u'y') {
            const int n = countRun(pattern, i, u'y');
            // One or two y's give two digits (2012 gives "12"); three or more give four digits.
            out += n <= 2 ? number(d.year() % 100, 2) : number(d.year(), 4);
            i += n;
            afterHour = false;
            continue;
        }
        if (lc == u'h') {
            // Runs longer than two act like "hh".
            const int n = std::min(countRun(pattern, i, u'h'), 2);
            int h = t.hour();
            // The marker search starts after the whole h run so the run does not stop itself.
            if (usesTwelveHourClock(pattern, i + countRun(pattern, i, u'h'))) {
                // On the 12-hour clock, 0 becomes 12 and 13 becomes 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : number(h, 2);
            i += countRun(pattern, i, u'h');
            afterHour = true;
            continue;
        }
        if (lc == u'n' || lc == u's') {
            const int n = countRun(pattern, i, lc);
            const int v = lc == u'n' ? t.minute() : t.second();
            out += n == 1 ? QString::number(v) : number(v, 2);
            i += n;
            afterHour = false;
            continue;
        }
        if (lc == u'z') {
            const int n = countRun(pattern, i, u'z');
            // Three or more z's pad to three digits (5 ms gives "005"); shorter runs are unpadded.
            out += n >= 3 ? number(t.msec(), 3) : QString::number(t.msec());
            i += n;
            afterHour = false;
            continue;
        }
        if (lc == u't') {
            const int n = countRun(pattern, i, u't');
            out += locale.toString(t, n == 1 ? QLocale::ShortFormat : QLocale::LongFormat);
            i += n;
            afterHour = false;
            continue;
        }
        if (lc == u'c') {
            out += locale.toString(d, QLocale::ShortFormat);
            // The time is added only when it is not midnight, so the date-only overload gives the
            // date alone for "c".
            if (t != QTime(0, 0))
                out += u' ' + locale.toString(t, QLocale::LongFormat);
            ++i;
            afterHour = false;
            continue;
        }
        // "/" becomes the locale's separator, while ":" is copied as it stands.
        if (c == u'/') {
            out += dateSeparator(locale);
            ++i;
            continue;
        }
        // Separators and blanks keep a pending hour so that "h:mm" reads minutes.
        if (c.isLetter())
            afterHour = false;
        out += c;
        ++i;
    }
    return out;
}

} // namespace

QString FormatDate(const QString& pattern, const QDateTime& when, const QLocale& locale)
{
    return formatParts(pattern, when.date(), when.time(), locale);
}

QString FormatDate(const QString& pattern, const QDate& day, const QLocale& locale)
{
    return formatParts(pattern, day, QTime(0, 0), locale);
}

int DateSerial(const QDate& day)
{
    // Days before the epoch give negative serials.
    return static_cast<int>(kSerialEpoch.daysTo(day));
}

QDate DateFromSerial(qint64 serial)
{
    return kSerialEpoch.addDays(serial);
}

bool IsValidDateSerial(qint64 serial)
{
    // The range a date picker can show: years 1 to 9999.
    return serial >= DateSerial(QDate(1, 1, 1)) && serial <= DateSerial(QDate(9999, 12, 31));
}

QString DayKey(const QDate& day)
{
    // With no padding these keys do not sort by date: "Y2012M10D1" sorts before "Y2012M6D9".
    return QStringLiteral("Y%1M%2D%3").arg(day.year()).arg(day.month()).arg(day.day());
}
