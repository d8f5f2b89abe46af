/*
 * A modal browser over the food database in a TFoodResults model. Searches run by name, delayed by
 * a single-shot timer after typing, or by food group. For the selected row and a number of
 * servings set by spin box or slider, fitness::ShowAmounts produces the labels and the MealLine
 * kept in m_result, which Eat hands back by accepting. Navigator buttons insert a record through
 * m_addFood, delete after confirmation, switch the grid into cell editing and post edits; model
 * exceptions are caught and reported. Amounts stay blank until the ready timer fires, and done
 * posts pending edits, stops both timers and clears the model.
 */
#include "fitness/food/widgets/FrmUSDA.h"

#include "fitness/food/widgets/FrmAddFood.h"
#include "foundation/Desktop.h"
#include "foundation/Error.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace fitness
{

namespace
{

// Result rows: the selected one #77BAFF, the others striped by record number.
class ResultRowDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Even rows get the light tint and odd rows white; a selected cell overrides both. The text is
    // elided to the cell width minus 5, matching the 3-pixel left and 2-pixel right insets, so a
    // 100-pixel cell draws at most 95 pixels of text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QColor background = index.row() % 2 == 0 ? QColor(0xF4, 0xF9, 0xFD) : QColor(Qt::white);
        if (option.state & QStyle::State_Selected)
            background = QColor(0x77, 0xBA, 0xFF);
        painter->save();
        painter->fillRect(option.rect, background);
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(3, 0, -2, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight,
                                                        option.rect.width() - 5));
        painter->restore();
    }
};

// A 22×22 search icon drawn at run time: a ring with a round-capped handle leading from its lower
// right.
QIcon magnifier()
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF, 0x75, 0x75), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QRectF(3, 3, 11, 11));
    p.drawLine(QPointF(13, 13), QPointF(19, 19));
    return QIcon(pixmap);
}

// The result grid; a cell being edited can be ended from outside.
class ResultGrid : public QTableView
{
  public:
    using QTableView::QTableView;
    void CommitEdit()
    {
        // Does nothing unless an editor is open. Otherwise it pushes the editor's text into the
        // model and closes it with NoHint, so the current cell does not move.
        if (state() != QAbstractItemView::EditingState)
            return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

} // namespace

TfrmUSDA::TfrmUSDA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUSDA"));
    setWindowTitle(QStringLiteral("USDA - Food Database"));
    resize(780, 540);
    // The model is a child of the dialog and lives as long as it does.
    m_results = new TFoodResults(this);
    // The default inserter opens TfrmAddFood modally and returns nullopt when that dialog is not
    // accepted.
    m_addFood = [this]() -> std::optional<NewFood> {
        TfrmAddFood dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Values();
    };

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Food Database"), this);
    QFont headingFont = heading->font();
    headingFont.setPixelSize(18);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: #434450;"));
    top->addWidget(heading);
    top->addStretch(1);
    // The starting text is set before textChanged is connected, so it never starts a search.
    Search_Keyword = new QLineEdit(QStringLiteral("Search"), this);
    Search_Keyword->setObjectName(QStringLiteral("Search_Keyword"));
    Search_Keyword->setMinimumWidth(260);
    Search_button = new QToolButton(this);
    Search_button->setObjectName(QStringLiteral("Search_button"));
    Search_button->setIcon(magnifier());
    Search_button->setIconSize(QSize(22, 22));
    Search_button->setAutoRaise(true);
    Search_button->setToolTip(QStringLiteral("Search"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAutoDefault(false);
    top->addWidget(Search_Keyword);
    top->addWidget(Search_button);
    top->addSpacing(12);
    top->addWidget(close);
    outer->addLayout(top);

    auto* middle = new QHBoxLayout;
    Group = new QListWidget(this);
    Group->setObjectName(QStringLiteral("Group"));
    for (const FoodTable::FoodGroup& g : FoodTable::Groups())
        Group->addItem(g.text);
    Group->setFixedWidth(180);
    Group->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    middle->addWidget(Group);

    auto* right = new QVBoxLayout;
    DBGrid2 = new ResultGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(m_results);
    DBGrid2->setItemDelegate(new ResultRowDelegate(DBGrid2));
    DBGrid2->verticalHeader()->hide();
    DBGrid2->verticalHeader()->setDefaultSectionSize(20);
    DBGrid2->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The name column stretches and columns 1 to 4 are 62 pixels each.
    DBGrid2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 5; ++c)
        DBGrid2->setColumnWidth(c, 62);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setWordWrap(false);
    right->addWidget(DBGrid2, 1);

    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto* nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(2);
    struct NavButton {
        const char* name;
        const char* text;
        const char* hint;
        void (TfrmUSDA::*slot)();
    };
    // Each entry names a tool button and the member slot it is connected to in the loop below.
    const NavButton navButtons[] = {
        {"btnInsert", "+", "Insert record", &TfrmUSDA::InsertClick},
        {"btnDelete", "\u2212", "Delete record", &TfrmUSDA::DeleteClick},
        {"btnEditRecord", "\u25B2", "Edit record", &TfrmUSDA::EditClick},
        {"btnPost", "\u2713", "Post edit", &TfrmUSDA::PostClick},
    };
    for (const NavButton& b : navButtons) {
        auto* button = new QToolButton(DBNavigator1);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setText(QString::fromUtf8(b.text));
        button->setToolTip(QString::fromLatin1(b.hint));
        button->setFixedSize(30, 24);
        connect(button, &QToolButton::clicked, this, b.slot);
        nav->addWidget(button);
    }
    nav->addStretch(1);
    right->addWidget(DBNavigator1);
    middle->addLayout(right, 1);
    outer->addLayout(middle, 1);

    auto* serving = new QFrame(this);
    serving->setObjectName(QStringLiteral("pnlServing"));
    serving->setStyleSheet(QStringLiteral(
        "QFrame#pnlServing { background: #F4F4F7; border: 1px solid #DDDDE4; border-radius: 6px; }"
        "QLabel { border: none; }"));
    auto* servingLayout = new QVBoxLayout(serving);
    auto* line1 = new QHBoxLayout;
    // From 0 to 999 servings in steps of 0.25, starting at 1.
    multiple = new QDoubleSpinBox(serving);
    multiple->setObjectName(QStringLiteral("multiple"));
    multiple->setDecimals(2);
    multiple->setRange(0, 999);
    multiple->setSingleStep(0.25);
    multiple->setValue(1);
    line1->addWidget(multiple);
    line1->addWidget(new QLabel(QStringLiteral("Servings of"), serving));
    lblServing = new QLabel(serving);
    lblServing->setObjectName(QStringLiteral("lblServing"));
    line1->addWidget(lblServing);
    line1->addStretch(1);
    Calories_Label = new QLabel(serving);
    Calories_Label->setObjectName(QStringLiteral("Calories_Label"));
    QFont big = Calories_Label->font();
    big.setPixelSize(16);
    big.setBold(true);
    Calories_Label->setFont(big);
    Calories_Label->setStyleSheet(QStringLiteral("color: #FF5555;"));
    line1->addWidget(Calories_Label);
    line1->addSpacing(10);
    btnEat = new QPushButton(QStringLiteral("Eat"), serving);
    btnEat->setObjectName(QStringLiteral("btnEat"));
    btnEat->setMinimumWidth(70);
    line1->addWidget(btnEat);
    servingLayout->addLayout(line1);
    auto* line2 = new QHBoxLayout;
    lblFoodName = new QLabel(serving);
    lblFoodName->setObjectName(QStringLiteral("lblFoodName"));
    lblFoodName->setMinimumWidth(300);
    QFont nameFont = lblFoodName->font();
    nameFont.setBold(true);
    lblFoodName->setFont(nameFont);
    line2->addWidget(lblFoodName, 1);
    grams_label = new QLabel(serving);
    grams_label->setObjectName(QStringLiteral("grams_label"));
    line2->addWidget(grams_label);
    servingLayout->addLayout(line2);
    // Positions run from 0 to 40 with a tick every 4; SliderServings turns a position into
    // servings for trackChange.
    track = new QSlider(Qt::Horizontal, serving);
    track->setObjectName(QStringLiteral("track"));
    track->setRange(0, 40);
    track->setValue(4);
    track->setTickPosition(QSlider::TicksBelow);
    track->setTickInterval(4);
    servingLayout->addWidget(track);
    outer->addWidget(serving);

    // Single-shot and only started when idle, so a search runs kSearchDelayMs after the first
    // keystroke of a burst, and later keystrokes in that window do not push it back.
    m_searchTimer = new QTimer(this);
    m_searchTimer->setObjectName(QStringLiteral("SearchTimer"));
    m_searchTimer->setInterval(kSearchDelayMs);
    m_searchTimer->setSingleShot(true);
    connect(m_searchTimer, &QTimer::timeout, this, &TfrmUSDA::SearchTimerTimer);
    // Until this fires once, m_ready is false and ShowAmounts does nothing.
    m_readyTimer = new QTimer(this);
    m_readyTimer->setObjectName(QStringLiteral("ReadyTimer"));
    m_readyTimer->setInterval(kReadyDelayMs);
    m_readyTimer->setSingleShot(true);
    connect(m_readyTimer, &QTimer::timeout, this, &TfrmUSDA::ReadyTimerTimer);
    m_readyTimer->start();

    connect(Search_Keyword, &QLineEdit::textChanged, this, &TfrmUSDA::searchTextChanged);
    connect(Search_button, &QToolButton::clicked, this,
            [this] { SearchByName(Search_Keyword->text()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(Group, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { GroupClick(Group->row(item)); });
    connect(DBGrid2, &QTableView::clicked, this,
            [this](const QModelIndex& index) { DBGrid2CellClick(index.row()); });
    connect(DBGrid2, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { DBGrid2DblClick(index.row()); });
    // Setting the spin box from the slider also passes through here, so m_servings and the labels
    // follow either control.
    connect(multiple, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        m_servings = value;
        ShowAmounts();
    });
    connect(track, &QSlider::valueChanged, this, &TfrmUSDA::trackChange);
    connect(btnEat, &QPushButton::clicked, this, &TfrmUSDA::btnEatClick);
    setReadOnlyGrid();
}

TfrmUSDA::~TfrmUSDA() = default;

// TError carries its own text; any other exception shows what() read as local 8-bit text.
void TfrmUSDA::report(const std::exception& e)
{
    const auto* error = dynamic_cast<const TError*>(&e);
    desktop().error(error ? error->text() : QString::fromLocal8Bit(e.what()));
}

void TfrmUSDA::SetKeyword(const QString& keyword)
{
    Search_Keyword->setText(keyword);
}

void TfrmUSDA::searchTextChanged()
{
    if (!m_searchTimer->isActive())
        m_searchTimer->start();
}

void TfrmUSDA::SearchTimerTimer()
{
    m_searchTimer->stop();
    SearchByName(Search_Keyword->text());
}

void TfrmUSDA::ReadyTimerTimer()
{
    m_readyTimer->stop();
    m_ready = true;
    // Selects the first result only when there are results and no row is current yet.
    if (m_results->rowCount() > 0 && currentRow() < 0)
        DBGrid2->selectRow(0);
    // The slider is reset before the spin box because moving the slider sets the spin box through
    // trackChange; the final value of 1 then always wins.
    track->setValue(4);
    multiple->setValue(1);
    m_servings = 1;
    ShowAmounts();
}

void TfrmUSDA::SearchByName(const QString& keyword)
{
    try {
        m_results->SearchByName(keyword);
    } catch (const std::exception& e) {
        report(e);
    }
    if (m_results->rowCount() > 0)
        DBGrid2->selectRow(0);
}

void TfrmUSDA::SearchByGroup(int position)
{
    try {
        m_results->SearchByGroup(position);
    } catch (const std::exception& e) {
        report(e);
    }
    if (m_results->rowCount() > 0)
        DBGrid2->selectRow(0);
}

void TfrmUSDA::GroupClick(int position)
{
    SearchByGroup(position);
}

int TfrmUSDA::currentRow() const
{
    const QModelIndex index = DBGrid2->currentIndex();
    // -1 when the grid has no current index.
    return index.isValid() ? index.row() : -1;
}

void TfrmUSDA::ShowAmounts()
{
    if (!m_ready)
        return;
    // With no record at the current row, m_result and the labels keep their previous values.
    const FoodRecord* food = m_results->Food(currentRow());
    if (!food)
        return;
    const ServingAmounts a = fitness::ShowAmounts(*food, m_servings);
    m_result = MealLine{a.name, a.calories, a.carbs, a.protein, a.fat};
    lblServing->setText(a.servingDescription);
    lblFoodName->setText(a.name);
    Calories_Label->setText(a.caloriesLabel);
    grams_label->setText(a.gramsLabel);
}

void TfrmUSDA::DBGrid2CellClick(int row)
{
    if (row >= 0)
        DBGrid2->selectRow(row);
    // Same reset order as ReadyTimerTimer: the slider first, then the spin box, so each newly
    // clicked food starts at 1 serving.
    track->setValue(4);
    multiple->setValue(1);
    m_servings = 1;
    ShowAmounts();
}

void TfrmUSDA::DBGrid2DblClick(int row)
{
    // Ignored in editing mode, so a double click meant to edit a cell never eats the food.
    if (m_results->Editing())
        return;
    DBGrid2CellClick(row);
    btnEatClick();
}

void TfrmUSDA::trackChange(int position)
{
    multiple->setValue(SliderServings(position));
    m_servings = SliderServings(position);
    ShowAmounts();
}

void TfrmUSDA::btnEatClick()
{
    ShowAmounts();
    // An empty name means no food has been shown yet, so the dialog stays open.
    if (m_result.name.isEmpty())
        return; // nothing to eat yet
    m_chosen = true;
    accept();
}

void TfrmUSDA::setReadOnlyGrid()
{
    // The model and the grid leave editing mode together: nothing can be edited and clicks select
    // whole rows.
    m_results->SetEditing(false);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void TfrmUSDA::InsertClick()
{
    // m_addFood is the inserter set in the constructor; nullopt means the add was cancelled.
    const std::optional<NewFood> food = m_addFood();
    if (food) {
        try {
            const int row = m_results->InsertFood(*food);
            DBGrid2->selectRow(row);
            DBGrid2->scrollTo(m_results->index(row, 0));
            DBGrid2CellClick(row);
        } catch (const std::exception& e) {
            report(e);
        }
    }
    // Every path, including a cancel or a failed insert, returns the grid to read-only.
    setReadOnlyGrid();
}

void TfrmUSDA::DeleteClick()
{
    const int row = currentRow();
    // The confirmation is only asked when the model returns a record for the current row.
    if (m_results->Food(row) && desktop().confirm(QStringLiteral("Delete record?"))) {
        try {
            m_results->DeleteFood(row);
        } catch (const std::exception& e) {
            report(e);
        }
    }
    setReadOnlyGrid();
}

void TfrmUSDA::EditClick()
{
    // Cells become selectable one by one and open for editing on double click, the edit key or any
    // typed key.
    m_results->SetEditing(true);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
}

void TfrmUSDA::PostClick()
{
    // The open editor is ended first so Post sees the value still being typed.
    static_cast<ResultGrid*>(DBGrid2)->CommitEdit();
    try {
        m_results->Post();
    } catch (const std::exception& e) {
        report(e);
    }
    setReadOnlyGrid();
}

void TfrmUSDA::done(int result)
{
    // Changes typed in place are kept when the dialog closes.
    static_cast<ResultGrid*>(DBGrid2)->CommitEdit();
    try {
        m_results->Post();
    } catch (const std::exception& e) {
        report(e);
    }
    // Both timers are stopped so neither fires into a dialog that is closing.
    m_searchTimer->stop();
    m_readyTimer->stop();
    // The model is emptied before the base class finishes closing the dialog.
    m_results->Clear();
    QDialog::done(result);
}

} // namespace fitness
