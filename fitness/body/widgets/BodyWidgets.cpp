/*
 * Shared building blocks for the body pages: pixel-sized fonts, the page look, headings, links,
 * captions and tabs, the save-failure messages, and the axis setup for the charts. ChartDay turns
 * dates into chart x values, counted in days since 1 January 1970. SetDateAxis places its labels
 * on those same values. SetValueAxis chooses a tick step and then pads the range to whole steps
 * through PaddedRange.
 */
#include "fitness/body/widgets/BodyWidgets.h"

#include "fitness/widgets/LinkLabel.h"
#include "foundation/DateFormat.h"
#include "foundation/Desktop.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPalette>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

namespace fitness
{

QFont ArialPixels(int pixels, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    // Sizes are in pixels, not points, so the fixed page layouts do not grow with the screen's DPI
    // setting.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void SetUpBodyPage(QWidget* page, const QString& name)
{
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, Qt::white);
    page->setPalette(pal);
    page->setFont(ArialPixels(12));
}

QLabel* NewHeading(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblDate"));
    label->setFont(ArialPixels(19, true));
    label->setStyleSheet(QStringLiteral("color: #434450;"));
    return label;
}

QTabWidget* NewPageTabs(const QString& name, std::initializer_list<std::pair<QWidget*, QString>> pages,
                        QWidget* parent)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(name);
    tabs->setDocumentMode(true);
    for (const auto& [page, caption] : pages)
        tabs->addTab(page, caption);
    return tabs;
}

QVBoxLayout* NewPageColumn(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 6, 10, 4);
    layout->setSpacing(4);
    return layout;
}

TLinkLabel* NewLink(const QString& text, const QString& name, QWidget* parent)
{
    auto* link = new TLinkLabel(text, parent);
    link->setObjectName(name);
    link->setFont(ArialPixels(14));
    link->setStyleSheet(QStringLiteral("color: #0080FF;"));
    return link;
}

QLabel* NewCaption(const QString& text, QWidget* parent, int pixels)
{
    auto* label = new QLabel(text, parent);
    label->setFont(ArialPixels(pixels, true));
    label->setStyleSheet(QStringLiteral("color: #5A5C6E;"));
    return label;
}

bool TSaveMessages::Show(const SaveReport& report, bool always)
{
    // A clean report clears the memory, so the next failure is shown even if its text matches the
    // one shown before.
    if (report.ok()) {
        m_lastShown.clear();
        return true;
    }
    const QString text = report.Text();
    // Example: two failures in a row with the same text show one message. A different text, or
    // always = true, shows it again.
    if (always || text != m_lastShown)
        desktop().error(text);
    m_lastShown = text;
    return false;
}

double ChartDay(const QDateTime& when)
{
    // The time of day becomes the fraction of a day. Example: noon on 2 January 1970 gives 1 +
    // 43200000 / 86400000 = 1.5.
    return QDate(1970, 1, 1).daysTo(when.date()) + when.time().msecsSinceStartOfDay() / 86400000.0;
}

double ChartDay(const QDate& day)
{
    return static_cast<double>(QDate(1970, 1, 1).daysTo(day));
}

QChartView* NewChartView(const QString& name, QWidget* parent)
{
    auto* chart = new QChart;
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(ArialPixels(11));
    chart->setTitleFont(ArialPixels(13, true));
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(120);
    return view;
}

void SetDateAxis(QCategoryAxis* axis, double from, double to, int labels)
{
    // Earlier labels are removed first, so the axis can be set up again for a new range.
    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsFont(ArialPixels(10));
    axis->setRange(from, to);
    // The labels fall on whole days inside the range: first is rounded up from `from` and last is
    // rounded down from `to`. Example: from = 19000.3, to = 19030.0, labels = 6 gives first 19001,
    // last 19030, span 29, step (29 + 5) / 6 = 5, so there are six labels, 19001 to 19026.
    const QDate first = QDate(1970, 1, 1).addDays(static_cast<qint64>(std::ceil(from)));
    const QDate last = QDate(1970, 1, 1).addDays(static_cast<qint64>(std::floor(to)));
    const qint64 span = std::max<qint64>(first.daysTo(last), 0);
    // The step is never below 1. max(labels, 1) keeps the division away from zero when labels is 0
    // or negative.
    const qint64 step = std::max<qint64>(1, (span + labels - 1) / std::max(labels, 1));
    // The end value of a category must grow; the start value is the range's start.
    axis->setStartValue(from);
    for (QDate d = first; d <= last; d = d.addDays(step))
        axis->append(FormatDate(QStringLiteral("mmm d"), d), ChartDay(d));
}

std::pair<double, double> PaddedRange(double low, double high, double step)
{
    // A zero, negative or NaN step falls back to 1; NaN fails the comparison too.
    if (!(step > 0))
        step = 1;
    double lo = std::floor(low / step) * step;
    double hi = std::ceil(high / step) * step;
    // Without this, a range that collapses to one value would have no height. Example: low = high
    // = 150 with step 10 gives 150 .. 150, widened to 140 .. 160. With low 142 and high 158 the
    // result is 140 .. 160 with no widening.
    if (hi - lo < step) {
        lo -= step;
        hi += step;
    }
    return {lo, hi};
}

void SetValueAxis(QValueAxis* axis, double low, double high)
{
    double step = 1;
    // The step grows until the range holds at most four steps. Example: 0 .. 330 passes through 1,
    // 2, 5, 10, 20, 50 and stops at 100, which gives 0 .. 400 with five ticks.
    for (int i = 0; (high - low) / step > 4; ++i)
        step *= i % 3 == 1 ? 2.5 : 2; // 1, 2, 5, 10, 20, 50, ...
    const auto [lo, hi] = PaddedRange(low, high, step);
    axis->setRange(lo, hi);
    axis->setTickCount(static_cast<int>(std::lround((hi - lo) / step)) + 1);
}

} // namespace fitness
