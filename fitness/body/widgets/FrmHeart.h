#pragma once

#include "fitness/ViewPage.h"
#include "fitness/body/Readings.h"
#include "fitness/body/widgets/BodyWidgets.h"

#include <QStyledItemDelegate>
#include <QWidget>

class QCategoryAxis;
class QChartView;
class QLabel;
class QLineSeries;
class QLogValueAxis;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace fitness
{

// Paints the readings: row 0 of the table (the header) pale green, selected cells pale blue,
// odd rows (244, 249, 253), even rows white; the trimmed text one pixel in. Its editor hands
// every keystroke to the table, so a reading being typed is never only in the editor.
class TReadingDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QColor Background(int tableRow, bool selected);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

// The blood-pressure view: the readings table, the reference picture and the graph.
class TfrmHeart : public QWidget, public TViewPage
{
    Q_OBJECT
  public:
    TfrmHeart(const QString& heartDir, QWidget* parent = nullptr);

    // TViewPage: the first day opens the readings file of its year; later days only date
    // new readings (the day being left saves the table first).
    void ShowDay(const QDate& day) override;
    int LoadedYear() const override { return m_readings.Opened() ? m_readings.OpenDate().year() : 0; }
    QString YearTableCell(int, int) const override { return QString(); }
    bool CloseView() override;

    const TReadings& Readings() const { return m_readings; }
    QTableWidget* Table() const { return grdReadings; }

    // Events.
    void btnAddClick();
    void btnDeleteClick();
    void TableLeft();
    void PageChanged(int index);
    void CellChanged(int row, int column);

  private:
    QWidget* buildTable();
    QWidget* buildScore();
    QWidget* buildGraph();
    void fillTable();
    void drawPressure();
    bool saveReadings(bool loud = false);

    TReadings m_readings;
    TSaveMessages m_messages;
    bool m_filling = false;

    QLabel* lblDate;
    QToolButton* btnAdd;
    QToolButton* btnDelete;
    QTabWidget* pgHeart;
    QTableWidget* grdReadings;
    QChartView* Pressure_Chart;
    QLineSeries* m_systolic;
    QLineSeries* m_diastolic;
    QLineSeries* m_pulse;
    QCategoryAxis* m_pressureX;
    QLogValueAxis* m_pressureY;
};

} // namespace fitness
