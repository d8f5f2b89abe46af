/*
 * Implements the blood-pressure view with three parts: a readings table edited in a QTableWidget,
 * a painted reference picture of pressure bands, and a line chart of systolic, diastolic and pulse
 * values. TReadings owns the data. fillTable copies its GridTable into the widget, turning table
 * row 0 into the header labels and table row r into widget row r-1. CellChanged writes each edit
 * back with the same +1 offset. The readings are saved when focus leaves the table, on every tab
 * change, when ShowDay moves on from an opened day, and loudly on CloseView.
 */
#include "fitness/body/widgets/FrmHeart.h"

#include "foundation/Clock.h"
#include "foundation/DateFormat.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace fitness
{

namespace
{

// Shared by the painted score and the delegate; the header colour matches the rgb(192,220,192) in
// the table header's style sheet.
const QColor kHeaderColour(192, 220, 192);
const QColor kSelectedColour(166, 202, 240);
const QColor kOddRowColour(244, 249, 253);

// Walks the parent chain, so a cell editor inside the table counts as inside it; a null widget
// gives false because the loop never runs, and the focusChanged handler can pass null.
bool inside(const QWidget* widget, const QWidget* container)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == container)
            return true;
    }
    return false;
}

// The reference picture of the pressure ranges.
class TPressureScore : public QWidget
{
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        const struct {
            QColor colour;
            const char* name;
            const char* systolic;
            const char* join;
            const char* diastolic;
        } bands[] = {
            {QColor(0x7C, 0xC5, 0x76), "Normal", "less than 120", "and", "less than 80"},
            {QColor(0xF4, 0xE0, 0x5A), "Elevated", "120 - 129", "and", "less than 80"},
            {QColor(0xF5, 0xA6, 0x4A), "High, stage 1", "130 - 139", "or", "80 - 89"},
            {QColor(0xE8, 0x6A, 0x4A), "High, stage 2", "140 or higher", "or", "90 or higher"},
            {QColor(0xB0, 0x28, 0x28), "Crisis", "higher than 180", "and/or", "higher than 120"},
        };
        const int left = 10;
        const int top = 10;
        // Six rows are fitted, the header plus five bands, and 40 pixels are held back for the
        // note below; e.g. height 350 gives (350-10-40)/6 = 50, and small heights are floored at
        // 28.
        const int rowHeight = std::max(28, (height() - top - 40) / 6);
        const int w = width() - 2 * left;
        // E.g. width 520: w = 500, nameWidth = 170, valueWidth = 330*42/100 = 138, joinWidth =
        // 500-170-276 = 54, so the columns add up exactly to w.
        const int nameWidth = w * 34 / 100;
        const int valueWidth = (w - nameWidth) * 42 / 100;
        const int joinWidth = w - nameWidth - 2 * valueWidth;
        p.setFont(ArialPixels(12, true));
        p.setPen(QColor(0x43, 0x44, 0x50));
        QRect header(left, top, w, rowHeight);
        p.fillRect(header, kHeaderColour);
        p.drawText(header.adjusted(8, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("Category"));
        p.drawText(QRect(left + nameWidth, top, valueWidth, rowHeight), Qt::AlignCenter,
                   QStringLiteral("Systolic (mm Hg)"));
        p.drawText(QRect(left + nameWidth + valueWidth + joinWidth, top, valueWidth, rowHeight),
                   Qt::AlignCenter, QStringLiteral("Diastolic (mm Hg)"));
        int y = top + rowHeight;
        for (const auto& band : bands) {
            const QRect row(left, y, w, rowHeight);
            // Because top (10) is smaller than rowHeight (at least 28), y/rowHeight is the row
            // index counting the header as 0; the first band (index 1) gets the tint and the
            // second is white.
            p.fillRect(row, (y / rowHeight) % 2 ? kOddRowColour : QColor(Qt::white));
            p.fillRect(QRect(left, y + 3, nameWidth - 6, rowHeight - 6), band.colour);
            // Dark bands, with lightness below 110, get white text so the name stays readable.
            p.setPen(band.colour.lightness() < 110 ? Qt::white : QColor(0x20, 0x20, 0x20));
            p.setFont(ArialPixels(12, true));
            p.drawText(QRect(left + 8, y, nameWidth - 14, rowHeight), Qt::AlignVCenter,
                       QString::fromLatin1(band.name));
            p.setPen(QColor(0x30, 0x30, 0x30));
            p.setFont(ArialPixels(12));
            p.drawText(QRect(left + nameWidth, y, valueWidth, rowHeight), Qt::AlignCenter,
                       QString::fromLatin1(band.systolic));
            p.setFont(ArialPixels(11, true));
            p.drawText(QRect(left + nameWidth + valueWidth, y, joinWidth, rowHeight),
                       Qt::AlignCenter, QString::fromLatin1(band.join));
            p.setFont(ArialPixels(12));
            p.drawText(QRect(left + nameWidth + valueWidth + joinWidth, y, valueWidth, rowHeight),
                       Qt::AlignCenter, QString::fromLatin1(band.diastolic));
            y += rowHeight;
        }
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.setBrush(Qt::NoBrush);
        // The frame is drawn after all fills so it sits on top, and it spans the header and all
        // five bands.
        p.drawRect(QRect(left, top, w, y - top));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.setFont(ArialPixels(11));
        // The note sits 6 px below the last band, in the space the 40 in rowHeight reserved.
        p.drawText(QRect(left, y + 6, w, 30), Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("A reference of adult blood-pressure ranges; ask your doctor "
                                  "what your readings mean for you."));
    }
};

} // namespace

QColor TReadingDelegate::Background(int tableRow, bool selected)
{
    // Selection wins over every other colour, including the header's.
    if (selected)
        return kSelectedColour;
    if (tableRow == 0)
        return kHeaderColour;
    return tableRow % 2 == 1 ? kOddRowColour : QColor(Qt::white);
}

void TReadingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    // Widget row i shows table row i + 1 (the header row is the view's header).
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    // The +1 maps the widget row to the table row, so widget row 0 (table row 1) is tinted and
    // widget row 1 is white.
    painter->fillRect(option.rect, Background(index.row() + 1, selected));
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    // The clip keeps long text from spilling into neighbouring cells; save and restore keep the
    // pen, font and clip from leaking to the next item.
    painter->setClipRect(option.rect);
    painter->drawText(option.rect.adjusted(1, 1, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString().trimmed());
    painter->restore();
}

QWidget* TReadingDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only line-edit editors are hooked. Committing on each textEdited pushes the text into the
    // item, which fires cellChanged and so CellChanged into m_readings. The const_cast is needed
    // because createEditor is const but commitData is a signal.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        connect(line, &QLineEdit::textEdited, this,
                [this, line] { Q_EMIT const_cast<TReadingDelegate*>(this)->commitData(line); });
    }
    return editor;
}

TfrmHeart::TfrmHeart(const QString& heartDir, QWidget* parent)
    : QWidget(parent), m_readings(heartDir)
{
    SetUpBodyPage(this, QStringLiteral("frmHeart"));

    lblDate = NewHeading(this);
    auto* reading = NewCaption(QStringLiteral("Reading:"), this, 14);
    btnAdd = new QToolButton(this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setText(QStringLiteral("+"));
    btnAdd->setToolTip(QStringLiteral("Add new Reading"));
    btnDelete = new QToolButton(this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setText(QStringLiteral("\u2212"));
    btnDelete->setToolTip(QStringLiteral("Delete Selected Row"));
    for (QToolButton* b : {btnAdd, btnDelete}) {
        b->setFont(ArialPixels(16, true));
        b->setFixedSize(28, 24);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(lblDate, 1);
    top->addWidget(reading);
    top->addWidget(btnAdd);
    top->addWidget(btnDelete);

    // The builders run before the connects below; buildTable must create grdReadings before it is
    // connected.
    pgHeart = NewPageTabs(QStringLiteral("pgHeart"),
                          {{buildTable(), QStringLiteral("Blood Pressure")},
                           {buildScore(), QStringLiteral("Score")},
                           {buildGraph(), QStringLiteral("Graph")}},
                          this);

    QVBoxLayout* layout = NewPageColumn(this);
    layout->addLayout(top);
    layout->addWidget(pgHeart, 1);

    connect(btnAdd, &QToolButton::clicked, this, &TfrmHeart::btnAddClick);
    connect(btnDelete, &QToolButton::clicked, this, &TfrmHeart::btnDeleteClick);
    connect(pgHeart, &QTabWidget::currentChanged, this, &TfrmHeart::PageChanged);
    connect(grdReadings, &QTableWidget::cellChanged, this, &TfrmHeart::CellChanged);
    // Fires for focus moves across the whole application. Moves between cells or into a cell's
    // editor stay inside the table and do not save; only leaving the table does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (inside(old, grdReadings) && !inside(now, grdReadings))
            TableLeft();
    });
}

QWidget* TfrmHeart::buildTable()
{
    // Starts with no rows; fillTable sets the row count from the readings.
    grdReadings = new QTableWidget(0, TReadings::kColumns);
    grdReadings->setObjectName(QStringLiteral("grdReadings"));
    grdReadings->setItemDelegate(new TReadingDelegate(grdReadings));
    QFont cellFont = font();
    cellFont.setPointSize(12);
    grdReadings->setFont(cellFont);
    grdReadings->verticalHeader()->hide();
    grdReadings->verticalHeader()->setDefaultSectionSize(24);
    grdReadings->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a selected cell start editing straight away.
    grdReadings->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grdReadings->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: rgb(192,220,192); border: none; "
        "border-right: 1px solid #A8C8A8; padding: 2px; font-weight: bold; font-size: 12px; }"));
    // Holds five widths and the loop indexes it up to kColumns, so kColumns must not exceed 5.
    const int widths[] = {110, 79, 79, 79, 50};
    for (int c = 0; c < TReadings::kColumns; ++c)
        grdReadings->setColumnWidth(c, widths[c]);
    return grdReadings;
}

QWidget* TfrmHeart::buildScore()
{
    auto* score = new TPressureScore;
    score->setObjectName(QStringLiteral("imgScore"));
    return score;
}

QWidget* TfrmHeart::buildGraph()
{
    Pressure_Chart = NewChartView(QStringLiteral("Pressure_Chart"), nullptr);
    QChart* chart = Pressure_Chart->chart();
    chart->setTitle(QStringLiteral("Blood Pressure"));
    m_systolic = new QLineSeries;
    m_systolic->setName(QStringLiteral("Systolic BP"));
    m_systolic->setPen(QPen(Qt::red, 3));
    m_diastolic = new QLineSeries;
    m_diastolic->setName(QStringLiteral("Diastolic BP"));
    m_diastolic->setPen(QPen(QColor(241, 158, 248), 3));
    m_pulse = new QLineSeries;
    m_pulse->setName(QStringLiteral("Heart Rate"));
    m_pulse->setPen(QPen(Qt::green, 3));
    m_pressureX = new QCategoryAxis;
    m_pressureX->setTitleText(QStringLiteral("Reading"));
    m_pressureX->setTitleFont(ArialPixels(11));
    m_pressureX->setLabelsFont(ArialPixels(10));
    m_pressureX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_pressureY = new QLogValueAxis;
    // The log axis spreads the lower pressures out more; the 40..250 range is only the start, and
    // drawPressure replaces it.
    m_pressureY->setBase(1.25);
    m_pressureY->setLabelFormat(QStringLiteral("%d"));
    m_pressureY->setLabelsFont(ArialPixels(10));
    m_pressureY->setRange(40, 250);
    chart->addAxis(m_pressureX, Qt::AlignBottom);
    chart->addAxis(m_pressureY, Qt::AlignLeft);
    // Each series is added to the chart before attachAxis, since attaching needs the series to be
    // in a chart.
    for (QLineSeries* s : {m_systolic, m_diastolic, m_pulse}) {
        s->setPointsVisible(true);
        chart->addSeries(s);
        s->attachAxis(m_pressureX);
        s->attachAxis(m_pressureY);
    }
    // Draws from whatever Table() holds before any readings file is opened.
    drawPressure();
    return Pressure_Chart;
}

void TfrmHeart::fillTable()
{
    // setText below emits cellChanged, and the flag stops CellChanged from writing those values
    // back into m_readings.
    m_filling = true;
    const GridTable& t = m_readings.Table();
    // Takes one off for the header row; an empty table gives 0, not -1.
    grdReadings->setRowCount(std::max(t.rowCount() - 1, 0));
    QStringList header;
    for (int c = 0; c < TReadings::kColumns; ++c)
        header << t.cell(0, c);
    grdReadings->setHorizontalHeaderLabels(header);
    for (int r = 1; r < t.rowCount(); ++r) {
        for (int c = 0; c < TReadings::kColumns; ++c) {
            // Existing items are reused and only missing ones are created, so a refill does not
            // reallocate the grid.
            QTableWidgetItem* item = grdReadings->item(r - 1, c);
            if (!item) {
                item = new QTableWidgetItem;
                grdReadings->setItem(r - 1, c, item);
            }
            item->setText(t.cell(r, c));
        }
    }
    m_filling = false;
}

void TfrmHeart::drawPressure()
{
    const PressureLines lines = DrawPressure(m_readings.Table());
    auto points = [](const QList<PressurePoint>& line) {
        QList<QPointF> out;
        for (const PressurePoint& p : line)
            out.append({static_cast<qreal>(p.index), static_cast<qreal>(p.value)});
        return out;
    };
    m_systolic->replace(points(lines.systolic));
    m_diastolic->replace(points(lines.diastolic));
    m_pulse->replace(points(lines.pulse));

    // The points are labelled with their table rows, taken from the longest line.
    const QList<PressurePoint>* labelled = &lines.systolic;
    for (const QList<PressurePoint>* l : {&lines.diastolic, &lines.pulse}) {
        if (l->size() > labelled->size())
            labelled = l;
    }
    // Old labels are removed first, otherwise labels from an earlier, longer line would remain on
    // the axis.
    for (const QString& label : m_pressureX->categoriesLabels())
        m_pressureX->remove(label);
    const int count = static_cast<int>(labelled->size());
    m_pressureX->setStartValue(-0.5);
    // At least two slots wide: a count of 0 or 1 gives -0.5..1.5, and a count of 30 gives
    // -0.5..29.5.
    m_pressureX->setRange(-0.5, std::max(count, 2) - 0.5);
    // Works as ceil(count/12), so there are at most 12 labels; e.g. count 30 gives step 3,
    // labelling points 0, 3, …, 27.
    const int step = std::max(1, (count + 11) / 12);
    for (int i = 0; i < count; i += step)
        m_pressureX->append(QString::number(labelled->at(i).row), labelled->at(i).index);
    // An axis without labels would draw its title over the plot.
    if (count == 0)
        m_pressureX->append(QStringLiteral(" "), 0);

    // The range always covers at least 60..160, so after the margins the axis spans at least
    // 54..176; a pulse of 48 lowers it to 43.2.
    int low = 60;
    int high = 160;
    for (const QList<PressurePoint>* l : {&lines.systolic, &lines.diastolic, &lines.pulse}) {
        for (const PressurePoint& p : *l) {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
    }
    m_pressureY->setRange(low * 0.9, high * 1.1);
}

void TfrmHeart::ShowDay(const QDate& day)
{
    lblDate->setText(FormatDate(QStringLiteral("dddddd"), day));
    // On the first call the file is opened and the table and graph are filled, with nothing to
    // save yet. Later calls save the table and then only change the date; the grid is not
    // refilled.
    if (!m_readings.Opened()) {
        m_readings.OpenReadings(day);
        fillTable();
        drawPressure();
        return;
    }
    saveReadings();
    m_readings.ShowDate(day);
}

bool TfrmHeart::saveReadings(bool loud)
{
    // Passes the save result to m_messages together with loud and returns its verdict.
    return m_messages.Show(m_readings.SaveReadings(), loud);
}

void TfrmHeart::CellChanged(int row, int column)
{
    if (m_filling)
        return;
    const QTableWidgetItem* item = grdReadings->item(row, column);
    // The +1 skips the header row; a missing item is stored as an empty string.
    m_readings.SetCell(row + 1, column, item ? item->text() : QString());
}

void TfrmHeart::btnAddClick()
{
    // Nothing is added until a readings file is open.
    if (!m_readings.Opened())
        return;
    m_readings.InsertReading(Clock::now());
    fillTable();
    // Puts the cursor on the first data row, in the Time column, and gives the table focus so
    // typing edits at once.
    grdReadings->setCurrentCell(0, TReadings::Time);
    grdReadings->setFocus();
}

void TfrmHeart::btnDeleteClick()
{
    // currentRow is -1 when nothing is selected, which gives 0 here and returns early.
    const int row = grdReadings->currentRow() + 1;
    if (row < 1)
        return;
    m_readings.DeleteReading(row);
    fillTable();
    // The cursor goes to the row above, but not onto the header.
    grdReadings->setCurrentCell(std::max(row - 1, 1) - 1,
                                std::max(grdReadings->currentColumn(), 0));
}

void TfrmHeart::TableLeft()
{
    saveReadings();
}

void TfrmHeart::PageChanged(int index)
{
    // The graph is redrawn only when its tab becomes current, since edits elsewhere do not update
    // it.
    if (pgHeart->widget(index) == Pressure_Chart)
        drawPressure();
    saveReadings();
}

bool TfrmHeart::CloseView()
{
    // A loud save, so a failure is reported; the result of the save is returned to the caller.
    return saveReadings(true);
}

} // namespace fitness
