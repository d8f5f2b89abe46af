/*
 * Paints the BMI chart: a grid of index bands coloured by BmiBandColour, a grey frame, kilogram
 * and centimetre scale marks, a title and, once SetArrow has been called, the arrow. All drawing
 * is done in the fixed picture coordinates of kPictureSize. The painter is scaled and centred so
 * the picture fits the widget without changing its aspect ratio. The band image is worked out
 * pixel by pixel on the first paint and reused after that.
 */
#include "fitness/body/widgets/BmiPicture.h"

#include "fitness/body/widgets/BodyWidgets.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace fitness
{

// The tests run from the lowest threshold up, so each band covers its lower bound but not its
// upper one. For example, 25 fails the first two tests and lands in the third band, and 30 lands
// in the last.
QColor BmiBandColour(double bmi)
{
    if (bmi < 18.5)
        return QColor(0x9C, 0xC8, 0xEA); // under weight
    if (bmi < 25)
        return QColor(0x9F, 0xD8, 0x8F); // normal weight
    if (bmi < 30)
        return QColor(0xF6, 0xD8, 0x6B); // over weight
    return QColor(0xF2, 0x8E, 0x7E);     // obese
}

TBmiPicture::TBmiPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgBMI"));
    // The widget may shrink to half the picture size, because paintEvent scales the whole picture
    // to whatever room it gets.
    setMinimumSize(kPictureSize / 2);
}

// Once called, the arrow stays shown, since nothing in this class sets m_arrowShown back to false.
// The coordinates are picture units, not widget pixels.
void TBmiPicture::SetArrow(int left, int top)
{
    m_arrow = QPoint(left, top);
    m_arrowShown = true;
    update();
}

void TBmiPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Fit the picture into the widget, keeping its shape. Example: in a 624 x 300 widget the
    // height limits it, so scale = 300 / 272 ≈ 1.10, the width becomes about 344, and the picture
    // is shifted right by about 140 to centre it.
    const QSizeF size = QSizeF(kPictureSize).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    const double scale = size.width() / kPictureSize.width();
    p.translate((width() - size.width()) / 2, (height() - size.height()) / 2);
    p.scale(scale, scale);

    // The bands, one picture pixel at a time: x = 8 + 296 (w - 40) / 160, y = 256 - 224 (h - 140) /
    // 200.
    static const QImage bands = [] {
        QImage img(296, 224, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            // Row 0 is the top of the image, at a height of 340 cm, and row 224 would be 140 cm.
            // Across, x = 0 is 40 kg and x = 296 is 200 kg.
            const double h = 140 + (224 - y) * 200.0 / 224;
            for (int x = 0; x < img.width(); ++x) {
                const double w = 40 + x * 160.0 / 296;
                // Index = kg / m². Example: x = 148 gives 120 kg and y = 112 gives 240 cm, so 120
                // / 5.76 ≈ 20.8, which is the second band.
                img.setPixelColor(x, y, BmiBandColour(w / ((h / 100) * (h / 100))));
            }
        }
        return img;
    }();
    p.drawImage(QPoint(8, 32), bands);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(8, 32, 296, 224));

    // Scale marks: kilograms along the bottom, centimetres up the left.
    p.setFont(ArialPixels(9));
    p.setPen(QColor(0x50, 0x50, 0x50));
    for (int kg = 40; kg <= 200; kg += 40) {
        // Integer arithmetic, matching the band mapping. Example: kg = 120 gives 8 + 296 * 80 /
        // 160 = 156.
        const int x = 8 + 296 * (kg - 40) / 160;
        p.drawLine(x, 256, x, 260);
        p.drawText(QRect(x - 20, 260, 40, 12), Qt::AlignCenter, QString::number(kg) + " kg");
    }
    for (int cm = 150; cm <= 330; cm += 30) {
        // The marks run from 150 to 330 in steps of 30. Integer division rounds down, so cm = 150
        // gives 256 - 2240 / 200 = 256 - 11 = 245.
        const int y = 256 - 224 * (cm - 140) / 200;
        p.drawLine(8, y, 12, y);
        p.drawText(QRect(14, y - 6, 40, 12), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(cm) + " cm");
    }
    p.setFont(ArialPixels(11, true));
    p.drawText(QRect(8, 8, 296, 20), Qt::AlignCenter, QStringLiteral("Body Mass Index"));

    if (m_arrowShown) {
        // The arrow's tip is its top-left corner.
        p.translate(m_arrow);
        QPainterPath arrow;
        arrow.moveTo(0, 0);
        arrow.lineTo(14, 4);
        arrow.lineTo(9, 7);
        arrow.lineTo(18, 16);
        arrow.lineTo(16, 18);
        arrow.lineTo(7, 9);
        arrow.lineTo(4, 14);
        arrow.closeSubpath();
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(0x20, 0x20, 0x30));
        p.drawPath(arrow);
    }
}

} // namespace fitness
