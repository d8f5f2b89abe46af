/*
 * Builds the date strip as a grid. The day number spans both rows on the left, the weekday sits
 * above the month in a stretching middle column, and the new-item and details buttons are stacked
 * on the right. ShowTexts and ApplyStyle only change texts and point sizes. LayButtons decides
 * whether the buttons show, and it reads the new-item button's laid-out position to do so. All
 * three labels share one stop-watch tooltip.
 */
#include "planner/widgets/TDateStrip.h"

#include "planner/widgets/TElidedLabel.h"
#include "planner/widgets/TItemArea.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace taldrin
{

namespace
{

// Makes one flat 21x21 tool button with a 16-pixel icon. Both strip buttons come from here and
// share one tooltip; only the object name and icon differ.
QToolButton* DetailsButton(QWidget* parent, const QString& name, const QString& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(EditorIcon(icon));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(QStringLiteral("Item Details / Steps"));
    button->setAutoRaise(true);
    button->setFixedSize(21, 21);
    // The buttons work on the item area; they never take its focus.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TDateStrip::TDateStrip(QWidget* parent)
    : QWidget(parent), m_dayNumber(new QLabel(this)), m_weekday(new TElidedLabel(this)),
      m_month(new TElidedLabel(this)),
      m_newItem(DetailsButton(this, QStringLiteral("btnNewItem"), QStringLiteral("newitem"))),
      m_details(DetailsButton(this, QStringLiteral("btnDetails"), QStringLiteral("details")))
{
    setObjectName(QStringLiteral("dateStrip"));
    setAutoFillBackground(true);
    QPalette stripPalette = palette();
    stripPalette.setColor(QPalette::Window, QColor(0xEE, 0xF3, 0xF9));
    setPalette(stripPalette);
    m_dayNumber->setObjectName(QStringLiteral("lblDayNumber"));
    m_weekday->setObjectName(QStringLiteral("lblWeekday"));
    m_month->setObjectName(QStringLiteral("lblMonth"));
    m_dayNumber->setStyleSheet(QStringLiteral("color: #2f5d8a;"));
    // In a narrow column the weekday and month give way, never the day number.
    m_dayNumber->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_weekday->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_month->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_weekday->setStyleSheet(QStringLiteral("color: #203040; font-weight: bold;"));
    m_month->setStyleSheet(QStringLiteral("color: #5a6875;"));
    auto* strip = new QGridLayout(this);
    strip->setContentsMargins(4, 2, 2, 2);
    strip->setHorizontalSpacing(4);
    strip->setVerticalSpacing(0);
    // The day number spans rows 0 and 1 of column 0, so it sits vertically centred beside the two
    // text rows.
    strip->addWidget(m_dayNumber, 0, 0, 2, 1, Qt::AlignVCenter);
    strip->addWidget(m_weekday, 0, 1, Qt::AlignBottom | Qt::AlignLeft);
    strip->addWidget(m_month, 1, 1, Qt::AlignTop | Qt::AlignLeft);
    strip->addWidget(m_newItem, 0, 2);
    strip->addWidget(m_details, 1, 2);
    // Only column 1 stretches, so extra width goes to the weekday and month while the day number
    // and button columns keep their size.
    strip->setColumnStretch(1, 1);
    const QString stopWatchHint =
        QStringLiteral("Click: start or pause the stop-watch; double click: stop it");
    for (QLabel* label : {m_dayNumber, m_weekday, m_month})
        label->setToolTip(stopWatchHint);
}

void TDateStrip::ShowTexts(const DayTexts& texts)
{
    m_dayNumber->setText(texts.dayNumber);
    m_weekday->setText(texts.weekday);
    m_month->setText(texts.month);
}

void TDateStrip::ApplyStyle(const DayLabelStyle& style)
{
    if (style.dayNumberFont) {
        // Only the point size changes; the family and other attributes of the label's current font
        // are kept.
        QFont f = m_dayNumber->font();
        f.setPointSize(*style.dayNumberFont);
        m_dayNumber->setFont(f);
    }
    if (style.labelFont) {
        for (QLabel* label : {m_weekday, m_month}) {
            QFont f = label->font();
            f.setPointSize(*style.labelFont);
            label->setFont(f);
        }
    }
}

void TDateStrip::LayButtons(bool available, int columnWidth)
{
    if (!available) {
        m_newItem->hide();
        m_details->hide();
        return;
    }
    // activate() makes the grid place its children now, so the new-item button's x() and width()
    // reflect the strip's current size rather than an earlier geometry.
    layout()->activate();
    // Both buttons share column 2, so one test decides both. Example: the button at x=70 with
    // width 21 ends at 91. A columnWidth of 90 hides both, and 100 shows both. Because the test is
    // strict, an edge exactly equal to columnWidth also hides them.
    const bool room = m_newItem->x() + m_newItem->width() < columnWidth;
    m_newItem->setVisible(room);
    m_details->setVisible(room);
}

} // namespace taldrin
