/*
 * Draws a fixed 206 × 280 nutrition-facts label in paintEvent and lays eight child QLabels over it
 * for the figures. The constructor places each figure label on the same baseline as its printed
 * caption, using the shared row constants, so a row moves in both places when its constant
 * changes. ShowFigures only sets the label texts from a MealFigures. The drawn part of the label
 * never changes.
 */
#include "fitness/food/widgets/NutritionLabel.h"

#include "fitness/food/MealDay.h"

#include <QLabel>
#include <QPainter>

namespace fitness
{

namespace
{

// Every coordinate in paintEvent and in the constructor is in fixed pixels for this size; nothing
// scales.
constexpr int kWidth = 206;
constexpr int kHeight = 280;
constexpr int kMargin = 8;

// Rows of the drawn label: the baseline of each printed line.
constexpr int kCaloriesY = 96;
constexpr int kFatCaloriesY = 114;
constexpr int kFatY = 166;
constexpr int kCarbsY = 190;
constexpr int kProteinY = 214;

// Sizes are set in pixels rather than points, so the text keeps to the pixel layout below.
QFont labelFont(int pixels, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TNutritionLabel::TNutritionLabel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlFacts"));
    setFixedSize(kWidth, kHeight);
    Fact_Calories = value("Fact_Calories", 72, kCaloriesY, true);
    Fact_FatCalories = value("Fact_FatCalories", 112, kFatCaloriesY, false);
    Fact_Fat = value("Fact_Fat", 74, kFatY, false);
    // Percent labels are right-aligned in a 40 px box that ends at the right margin: 206 − 8 − 40
    // = 158, so the box spans 158 to 198.
    Fact_FatP = value("Fact_FatP", kWidth - kMargin - 40, kFatY, true, Qt::AlignRight);
    Fact_Carbs = value("Fact_Carbs", 140, kCarbsY, false);
    Fact_CarbsP = value("Fact_CarbsP", kWidth - kMargin - 40, kCarbsY, true, Qt::AlignRight);
    Fact_PRo = value("Fact_PRo", 66, kProteinY, false);
    Fact_ProP = value("Fact_ProP", kWidth - kMargin - 40, kProteinY, true, Qt::AlignRight);
}

QLabel* TNutritionLabel::value(const char* name, int x, int y, bool bold, Qt::Alignment align)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(labelFont(12, bold));
    label->setAlignment(align | Qt::AlignVCenter);
    // The box is 18 px high and starts 14 px above the baseline, with its text centred vertically.
    // For example, kFatY 166 gives a box from 152 to 170.
    label->setGeometry(x, y - 14, 40, 18);
    // A transparent background lets the drawn label show through around the figures.
    label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    return label;
}

// Copies the texts as given; an empty field shows as a blank figure.
void TNutritionLabel::ShowFigures(const MealFigures& f)
{
    Fact_Calories->setText(f.factCalories);
    Fact_FatCalories->setText(f.factFatCalories);
    Fact_Fat->setText(f.factFat);
    Fact_FatP->setText(f.factFatPercent);
    Fact_Carbs->setText(f.factCarbs);
    Fact_CarbsP->setText(f.factCarbsPercent);
    Fact_PRo->setText(f.factProtein);
    Fact_ProP->setText(f.factProteinPercent);
}

void TNutritionLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Qt::black, 2));
    // The 2 px pen is centred on a rectangle inset by 1 px, so the whole border stays inside the
    // widget.
    p.drawRect(QRectF(1, 1, kWidth - 2, kHeight - 2));
    const int left = kMargin;
    const int right = kWidth - kMargin;
    // Each rule is a filled black bar between the margins, growing downward from y by its
    // thickness.
    auto rule = [&](int y, int thickness) {
        p.fillRect(QRect(left, y, right - left, thickness), Qt::black);
    };
    auto text = [&](int x, int y, const QString& s, int pixels, bool bold) {
        p.setFont(labelFont(pixels, bold));
        p.drawText(QPoint(x, y), s);
    };
    p.setPen(Qt::black);
    text(left, 30, QStringLiteral("Nutrition Facts"), 21, true);
    text(left, 46, QStringLiteral("Today's meals"), 11, false);
    rule(52, 8);
    text(left, 72, QStringLiteral("Amount Per Day"), 10, true);
    rule(78, 1);
    text(left, kCaloriesY, QStringLiteral("Calories"), 12, true);
    text(left, kFatCaloriesY, QStringLiteral("Calories from Fat"), 11, false);
    rule(120, 4);
    // Placed 78 px left of the right margin, at x = 120.
    text(right - 78, 138, QStringLiteral("% Daily Value*"), 10, true);
    rule(144, 1);
    text(left, kFatY, QStringLiteral("Total Fat"), 12, true);
    rule(172, 1);
    text(left, kCarbsY, QStringLiteral("Total Carbohydrate"), 12, true);
    rule(196, 1);
    text(left, kProteinY, QStringLiteral("Protein"), 12, true);
    rule(222, 8);
    p.setFont(labelFont(9, false));
    // The footnote wraps inside the margins in a 40 px high box starting at y = 236.
    p.drawText(QRect(left, 236, right - left, 40), Qt::TextWordWrap,
               QStringLiteral("* Percent Daily Values are based on 65 g fat, 300 g "
                              "carbohydrate and 50 g protein a day."));
}

} // namespace fitness
