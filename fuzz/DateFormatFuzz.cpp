// The date-pattern formatter: any text as a pattern (the week view takes its patterns from the
// settings), formatted for a few days and times in a few locales.

#include "foundation/DateFormat.h"
#include "fuzz/FuzzSupport.h"

#include <QStringDecoder>

namespace
{

const QLocale kLocales[] = {
    QLocale(QLocale::English, QLocale::UnitedStates),
    QLocale(QLocale::German, QLocale::Germany),
    QLocale(QLocale::Arabic, QLocale::Egypt),
    QLocale(QLocale::Japanese, QLocale::Japan),
    QLocale::c(),
};

const QDateTime kMoments[] = {
    QDateTime(QDate(2012, 6, 9), QTime(0, 0)),
    QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)),
    QDateTime(QDate(1, 1, 1), QTime(12, 0)),
    QDateTime(QDate(-44, 3, 15), QTime(13, 5, 7, 8)),
    QDateTime(QDate(9999, 12, 31), QTime(11, 30)),
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    const QString pattern = QString::fromUtf8(fuzz::bytesOf(data, size));
    for (const QLocale& locale : kLocales) {
        for (const QDateTime& when : kMoments) {
            const QString text = FormatDate(pattern, when, locale);
            // A day alone formats as that day at midnight.
            if (when.time() == QTime(0, 0))
                FUZZ_CHECK_EQ(FormatDate(pattern, when.date(), locale), text);
        }
        FormatDate(pattern, QDate(), locale);
    }

    // Text in quotes comes out as it is written.
    QString literal = pattern;
    literal.remove(u'"');
    FUZZ_CHECK_EQ(FormatDate(u'"' + literal + u'"', kMoments[0], kLocales[0]), literal);

    // Date serials: the pattern's bytes read as a serial round-trip within the picker's years.
    quint64 bits = 0;
    for (std::size_t i = 0; i < size && i < 8; ++i)
        bits = (bits << 8) | data[i];
    const qint64 serial = qint64(bits % 6000000) - 3000000;
    const QDate day = DateFromSerial(serial);
    if (IsValidDateSerial(serial)) {
        FUZZ_CHECK(day.isValid());
        FUZZ_CHECK_EQ(qint64(DateSerial(day)), serial);
        FUZZ_CHECK(DayKey(day).startsWith(u'Y'));
    }
    return 0;
}
