/*
 * Tests the heart page's readings table and blood-pressure chart against the Y2012-pressure.txt
 * file in the heart directory. Each test seeds readings or adds them through the UI, then reads
 * the file back with fileRow, which splits one line into its cells. The file is written when the
 * page moves to another date, on Exit and on closing the window, not when a row is added.
 */
#include "tests/fitness/body/widgets/BodyWindow.h"

#include "fitness/body/widgets/FrmHeart.h"
#include "fitness/widgets/LinkLabel.h"
#include "foundation/TextFile.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

// Row 0 is the header. Past the end, value() yields an empty line and so an empty split.
QStringList fileRow(const BodyWindow& w, int row)
{
    return SplitGridLine(TextFile::readLines(w.heartDir() + "Y2012-pressure.txt").value(row));
}

} // namespace

TEST(FrmHeart, ANewReadingGoesOnTopWithTheDateAndTimeAndIsSavedOnTheNextDay)
{
    // The clock is set to 21:05 so the new reading's time is known.
    BodyWindow w(QDateTime(QDate(2012, 6, 19), QTime(21, 5)));
    QDir().mkpath(w.heartDir());
    writeBytes(w.heartDir() + "Y2012-pressure.txt",
               "Date,\"Time Taken\",Systolic,Diastolic,Pulse\r\n"
               "\"Jun 18, 2012\",\"7:00 AM\",121,79,66\r\n");
    TForm1& form = w.start();
    w.select("Heart_Icon");
    auto* table = w.child<QTableWidget>("grdReadings");
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Time Taken");
    EXPECT_EQ(table->columnWidth(0), 110);
    EXPECT_EQ(table->columnWidth(4), 50);
    // Table row 0 is file row 1, since the header is not a table row.
    EXPECT_EQ(table->item(0, 2)->text(), "121");

    QTest::mouseClick(w.child<QWidget>("btnAdd"), Qt::LeftButton);
    // Add puts the page's date and the clock time on a new top row and selects its time cell.
    EXPECT_EQ(table->item(0, 0)->text(), "Jun 19, 2012");
    EXPECT_EQ(table->item(0, 1)->text(), "9:05 PM");
    EXPECT_EQ(table->item(1, 0)->text(), "Jun 18, 2012");
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(table->currentColumn(), 1);
    EXPECT_EQ(fileRow(w, 1).value(0), "Jun 18, 2012"); // not written yet

    // Another date: the table is written; a reading then takes that date.
    QTest::mouseClick(w.child<TLinkLabel>("ArrowRight"), Qt::LeftButton);
    EXPECT_EQ(fileRow(w, 1), (QStringList{"Jun 19, 2012", "9:05 PM", "", "", ""}));
    EXPECT_EQ(fileRow(w, 2).at(2), "121");
    // The move wrote the table, and the page now shows the next day.
    EXPECT_EQ((w.in<TfrmHeart, QLabel>("lblDate")->text()), "Wednesday, June 20, 2012");
    QTest::mouseClick(w.child<QWidget>("btnAdd"), Qt::LeftButton);
    // A reading added now takes the page's date, June 20, not the clock's.
    EXPECT_EQ(table->item(0, 0)->text(), "Jun 20, 2012");

    // The selected row goes; the rows below move up.
    table->setCurrentCell(1, 2);
    // Deletes the June 19 reading.
    QTest::mouseClick(w.child<QWidget>("btnDelete"), Qt::LeftButton);
    EXPECT_EQ(table->item(1, 0)->text(), "Jun 18, 2012");
    EXPECT_EQ(table->currentRow(), 0);
    ASSERT_TRUE(form.Exit());
    // After Exit the file holds June 20 and then June 18.
    EXPECT_EQ(fileRow(w, 2).at(0), "Jun 18, 2012");
    EXPECT_TRUE(w.scripted.asked.isEmpty());
}

TEST(FrmHeart, AReadingTypedAndTheProgramClosedAtOnceIsInTheFile)
{
    BodyWindow w(QDateTime(QDate(2012, 6, 19), QTime(7, 30)));
    TForm1& form = w.start();
    w.select("Heart_Icon");
    QTest::mouseClick(w.child<QWidget>("btnAdd"), Qt::LeftButton);
    auto* table = w.child<QTableWidget>("grdReadings");
    table->setCurrentCell(0, 2);
    // Typing into a cell opens the editor with that key already in it.
    QTest::keyClick(table, Qt::Key_1);
    // The cell editor is open with the text in it.
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "32");
    EXPECT_EQ(editor->text(), "132");
    // Closing with the editor still open must commit "132" before the file is written.
    form.close();
    EXPECT_EQ(fileRow(w, 1), (QStringList{"Jun 19, 2012", "7:30 AM", "132", "", ""}));
    // The file is written out to 366 lines though it holds one reading.
    EXPECT_EQ(TextFile::readLines(w.heartDir() + "Y2012-pressure.txt").size(), 366);
}

TEST(FrmHeart, GraphTakesInRangeValuesAndSkipsRowsWithoutSystolic)
{
    BodyWindow w;
    QDir().mkpath(w.heartDir());
    // The second row has no systolic value, 8 is a diastolic out of range, and "abc" is no pulse.
    writeBytes(w.heartDir() + "Y2012-pressure.txt", "Date,Time,Systolic,Diastolic,Pulse\r\n"
                                                    ",,120,8,72\r\n"
                                                    ",,,80,70\r\n"
                                                    ",,135,88,abc\r\n");
    w.start();
    w.select("Heart_Icon");
    w.child<QTabWidget>("pgHeart")->setCurrentIndex(2);
    QChart* chart = w.child<QChartView>("Pressure_Chart")->chart();
    EXPECT_EQ(chart->title(), "Blood Pressure");
    const QList<QAbstractSeries*> series = chart->series();
    ASSERT_EQ(series.size(), 3);
    auto points = [&](int i) { return static_cast<QLineSeries*>(series.at(i))->points(); };
    EXPECT_EQ(series.at(0)->name(), "Systolic BP");
    // Each series numbers its own accepted points from 0, so 135 is at x = 1 though it comes from
    // the third row.
    EXPECT_EQ(points(0), (QList<QPointF>{{0, 120}, {1, 135}}));
    EXPECT_EQ(series.at(1)->name(), "Diastolic BP");
    // The row without a systolic value is skipped entirely, taking its 80 and 70 with it.
    EXPECT_EQ(points(1), (QList<QPointF>{{0, 88}}));
    EXPECT_EQ(static_cast<QLineSeries*>(series.at(1))->pen().color(), QColor(241, 158, 248));
    EXPECT_EQ(series.at(2)->name(), "Heart Rate");
    EXPECT_EQ(points(2), (QList<QPointF>{{0, 72}}));
    // The vertical axis is logarithmic.
    EXPECT_TRUE(qobject_cast<QLogValueAxis*>(chart->axes(Qt::Vertical).first()));
}
