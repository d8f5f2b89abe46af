/*
 * Makes the base QDateTimeEdit hint wide enough for the widest text DateBar::WidestPickerTexts
 * gives for the locale, display format and widest digit. The hint grows only by the amount that
 * text exceeds the base's own measure, and it is never made narrower.
 */
#include "fitness/widgets/DatePicker.h"

#include "fitness/DateBar.h"

#include <QFontMetrics>
#include <algorithm>

namespace fitness
{

QSize TDatePicker::sizeHint() const
{
    const QSize base = QDateTimeEdit::sizeHint();
    const QFontMetrics fm(fontMetrics());
    // What the base hint measured: the first and the last date, each with a space.
    const int measured = std::max(fm.horizontalAdvance(textFromDateTime(minimumDateTime()) + u' '),
                                  fm.horizontalAdvance(textFromDateTime(maximumDateTime()) + u' '));
    QString widestDigit;
    // Keeps the digit with the largest advance in this font; on a tie the earlier digit stays.
    for (const QString& digit : DateBar::Digits(locale())) {
        if (fm.horizontalAdvance(digit) > fm.horizontalAdvance(widestDigit))
            widestDigit = digit;
    }
    int needed = 0;
    for (const QString& text : DateBar::WidestPickerTexts(locale(), displayFormat(), widestDigit))
        needed = std::max(needed, fm.horizontalAdvance(text + u' '));
    // For example, a measured width of 150 with 170 needed adds 20. With 140 needed, it adds 0.
    return QSize(base.width() + std::max(0, needed - measured), base.height());
}

} // namespace fitness
