#pragma once

#include "fitness/body/BodyFiles.h"

#include <QDateTime>
#include <QFont>
#include <QString>

#include <initializer_list>
#include <utility>

class QCategoryAxis;
class QChart;
class QChartView;
class QLabel;
class QTabWidget;
class QVBoxLayout;
class QValueAxis;
class QWidget;

namespace fitness
{

class TLinkLabel;

QFont ArialPixels(int pixels, bool bold = false);
// A body page's own look: its name, a white ground and the page font.
void SetUpBodyPage(QWidget* page, const QString& name);
// The date line at the top of a body page.
QLabel* NewHeading(QWidget* parent);
TLinkLabel* NewLink(const QString& text, const QString& name, QWidget* parent);
// A body page's tabs, each page with its caption, in order.
QTabWidget* NewPageTabs(const QString& name, std::initializer_list<std::pair<QWidget*, QString>> pages,
                        QWidget* parent);
// The page's own layout: a column with the body pages' margins and spacing.
QVBoxLayout* NewPageColumn(QWidget* page);
// A grey caption over a group of controls.
QLabel* NewCaption(const QString& text, QWidget* parent, int pixels = 13);

// Shows the failures of saves. While saves keep failing in the same way the message is
// shown once, not on every keystroke; `always` shows it regardless (an explicit save, the
// program closing).
class TSaveMessages
{
  public:
    // True when the report is clean.
    bool Show(const SaveReport& report, bool always = false);

  private:
    QString m_lastShown;
};

// Days since 1 January 1970, the time of day as the fraction: x of the date charts.
double ChartDay(const QDateTime& when);
double ChartDay(const QDate& day);

// A chart view sized for a body page: small margins, legend at the bottom, antialiased.
QChartView* NewChartView(const QString& name, QWidget* parent);
// Labels a date axis with "mmm d" days from `from` to `to` (chart days), at most about
// `labels` of them, spread evenly on whole days.
void SetDateAxis(QCategoryAxis* axis, double from, double to, int labels = 6);
// A range that shows `low` .. `high` with a little air, on whole steps of `step`.
std::pair<double, double> PaddedRange(double low, double high, double step);
// Shows low .. high on whole ticks (1, 2, 5, 10, 20, 50, ...), at most about five of them.
void SetValueAxis(QValueAxis* axis, double low, double high);

} // namespace fitness
