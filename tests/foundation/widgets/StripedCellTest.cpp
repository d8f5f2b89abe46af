/*
 * Checks DrawStripedCell and its delegate by painting into images and reading pixels. paintCell
 * draws one 300 by 24 cell over magenta, so any pixel left unpainted would read as magenta. inkBox
 * locates the drawn text. Row 0 and odd rows get fixed colours, and other even rows get the table
 * colour that is passed in. Text that is too long is cut and ends in "...".
 */
#include "foundation/widgets/StripedCell.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

QImage paintCell(int row, const QString& text, const QColor& table = Qt::white)
{
    QImage image(300, 24, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    DrawStripedCell(p, QRect(0, 0, 300, 24), row, text, table, Qt::black);
    return image;
}

// The bounding box of the pixels that are not the background colour.
QRect inkBox(const QImage& image, QRgb background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(StripedCell, BackgroundsByRow)
{
    const struct {
        int row;
        QRgb colour;
    } cases[] = {{0, qRgb(0xC0, 0xDC, 0xC0)}, {1, qRgb(0xF4, 0xF9, 0xFD)},
                 {2, qRgb(0x11, 0x22, 0x33)}, {3, qRgb(0xF4, 0xF9, 0xFD)}};
    for (const auto& c : cases) {
        const QImage image = paintCell(c.row, "x", QColor(0x11, 0x22, 0x33));
        // Both opposite corners are checked, so the background must fill the whole cell.
        EXPECT_EQ(image.pixel(0, 0), c.colour) << c.row;
        EXPECT_EQ(image.pixel(299, 23), c.colour) << c.row;
    }
}

TEST(StripedCell, TextSitsTwoPixelsInAndLongTextIsCut)
{
    const QImage image = paintCell(2, "Wx");
    // Row 2 takes the table colour, white by default, so every non-white pixel belongs to the
    // text.
    const QRect ink = inkBox(image, qRgb(255, 255, 255));
    ASSERT_TRUE(ink.isValid());
    EXPECT_GE(ink.left(), 2);
    EXPECT_LE(ink.left(), 4);
    EXPECT_GE(ink.top(), 2);

    const QString forty = QString("abcdefghij").repeated(4);
    // Forty characters are cut to the first 37 plus "...", and drawing that shorter string
    // directly gives the same pixels.
    EXPECT_EQ(paintCell(1, forty), paintCell(1, forty.left(37) + "..."));
    // Without the dots the image differs, so the dots really are drawn.
    EXPECT_NE(paintCell(1, forty), paintCell(1, forty.left(37)));
}

TEST(StripedCell, DelegateStripesATableWidget)
{
    QTableWidget table(3, 1);
    table.setItemDelegate(new StripedCellDelegate(&table));
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    table.setShowGrid(false);
    table.resize(200, 120);
    for (int r = 0; r < 3; ++r)
        table.setItem(r, 0, new QTableWidgetItem(QString::number(r)));
    table.setCurrentCell(-1, -1);
    // With no current cell and no selection, no highlight changes the colours being sampled.
    table.clearSelection();
    const QImage shot = table.grab().toImage();
    const QColor base = table.palette().color(QPalette::Base);
    // Row 2 falls back to the palette's Base colour as its table colour.
    const QRgb expected[] = {qRgb(0xC0, 0xDC, 0xC0), qRgb(0xF4, 0xF9, 0xFD), base.rgb()};
    for (int r = 0; r < 3; ++r) {
        const QRect cell =
            table.visualItemRect(table.item(r, 0)).translated(table.viewport()->pos());
        // The sample point is near the right edge, away from the text at the left.
        EXPECT_EQ(shot.pixel(cell.right() - 3, cell.center().y()), expected[r]) << r;
    }
}
