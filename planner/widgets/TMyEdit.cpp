#include "planner/widgets/TMyEdit.h"

#include "foundation/widgets/EditorText.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "foundation/Error.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "planner/AllProjects.h"
#include "planner/DayPage.h"
#include "planner/DayPageFolder.h"
#include "planner/OtherProjects.h"
#include "planner/ProjectPages.h"
#include "planner/tools/Email.h"
#include "planner/tools/widgets/MailProgress.h"
#include "planner/tools/widgets/PagePrinter.h"
#include "planner/widgets/TEditorGroup.h"
#include "planner/widgets/TElidedLabel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace taldrin
{

namespace
{

QToolButton* PictureButton(QWidget* parent, const QString& name, const QString& icon,
                           const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(EditorIcon(icon));
    button->setIconSize(QSize(16, 16));
    button->setText(text);
    button->setToolTip(text);
    button->setAutoRaise(true);
    button->setFixedSize(21, 21);
    // The buttons work on the item area; they never take its focus.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TMyEdit::TMyEdit(int tag, QWidget* parent)
    : QWidget(parent), m_tag(tag), m_watch(new taldrin::StopWatch(this)),
      m_configureMenuDelay(new QTimer(this))
{
    setObjectName(QString::number(tag));
    setAutoFillBackground(true);

    // ---- date strip
    m_dateStrip = new QWidget(this);
    m_dateStrip->setObjectName(QStringLiteral("dateStrip"));
    m_dateStrip->setAutoFillBackground(true);
    QPalette stripPalette = m_dateStrip->palette();
    stripPalette.setColor(QPalette::Window, QColor(0xEE, 0xF3, 0xF9));
    m_dateStrip->setPalette(stripPalette);
    m_dayNumber = new QLabel(m_dateStrip);
    m_dayNumber->setObjectName(QStringLiteral("lblDayNumber"));
    m_weekday = new TElidedLabel(m_dateStrip);
    m_weekday->setObjectName(QStringLiteral("lblWeekday"));
    m_month = new TElidedLabel(m_dateStrip);
    m_month->setObjectName(QStringLiteral("lblMonth"));
    m_dayNumber->setStyleSheet(QStringLiteral("color: #2f5d8a;"));
    // In a narrow column the weekday and month give way, never the day number.
    m_dayNumber->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_weekday->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_month->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_weekday->setStyleSheet(QStringLiteral("color: #203040; font-weight: bold;"));
    m_month->setStyleSheet(QStringLiteral("color: #5a6875;"));
    m_newItem = PictureButton(m_dateStrip, QStringLiteral("btnNewItem"), QStringLiteral("newitem"),
                              QStringLiteral("Item Details / Steps"));
    m_details = PictureButton(m_dateStrip, QStringLiteral("btnDetails"), QStringLiteral("details"),
                              QStringLiteral("Item Details / Steps"));
    auto* strip = new QGridLayout(m_dateStrip);
    strip->setContentsMargins(4, 2, 2, 2);
    strip->setHorizontalSpacing(4);
    strip->setVerticalSpacing(0);
    strip->addWidget(m_dayNumber, 0, 0, 2, 1, Qt::AlignVCenter);
    strip->addWidget(m_weekday, 0, 1, Qt::AlignBottom | Qt::AlignLeft);
    strip->addWidget(m_month, 1, 1, Qt::AlignTop | Qt::AlignLeft);
    strip->addWidget(m_newItem, 0, 2);
    strip->addWidget(m_details, 1, 2);
    strip->setColumnStretch(1, 1);
    const QString stopWatchHint =
        QStringLiteral("Click: start or pause the stop-watch; double click: stop it");
    for (QLabel* label :
         {m_dayNumber, static_cast<QLabel*>(m_weekday), static_cast<QLabel*>(m_month)})
        label->setToolTip(stopWatchHint);

    // ---- item area and other-projects pane
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(true);
    m_itemArea = new TItemArea(m_splitter);
    QFont itemFont = m_itemArea->font();
    itemFont.setPointSize(10);
    m_itemArea->setFont(itemFont);
    m_itemArea->setContextMenuPolicy(Qt::CustomContextMenu);
    m_itemArea->SetStepsLookup([this](const QString& line) { return HasStepsFile(line); });
    m_otherProjects = new TItemArea(m_splitter, TItemArea::GutterStyle::OtherProjects);
    m_otherProjects->setReadOnly(true);
    m_otherProjects->setFont(itemFont);
    m_otherProjects->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_otherProjects->setToolTip(
        QStringLiteral("The same day in the other projects. Double click a project's name to "
                       "open it; click the box beside an item to tick it."));
    m_splitter->addWidget(m_itemArea);
    m_splitter->addWidget(m_otherProjects);
    m_splitter->setStretchFactor(0, 1);
    m_highlighter = new TCompletedHighlighter(m_itemArea->document());
    m_otherHighlighter = new TCompletedHighlighter(m_otherProjects->document());
    m_otherHighlighter->SetOrangeSymbols(true);

    BuildMenus();
    BuildToolbar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 1, 0);
    layout->setSpacing(0);
    layout->addWidget(m_dateStrip);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(m_toolbar);

    connect(m_itemArea, &TItemArea::GutterClicked, this, [this](int line) {
        if (!m_readFailed)
            ToggleLine(line);
    });
    connect(m_otherProjects, &TItemArea::GutterClicked, this,
            [this](int line) { OtherProjectsGutterClick(line); });
    connect(m_itemArea, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowEditorMenu(m_itemArea->mapToGlobal(at)); });
    // Filters go on once every part exists.
    for (QObject* label : {static_cast<QObject*>(m_dayNumber), static_cast<QObject*>(m_weekday),
                           static_cast<QObject*>(m_month), static_cast<QObject*>(m_stopWatch),
                           static_cast<QObject*>(m_configure)})
        label->installEventFilter(this);
    m_itemArea->installEventFilter(this);
    m_itemArea->viewport()->installEventFilter(this);
    m_otherProjects->installEventFilter(this);
    m_otherProjects->viewport()->installEventFilter(this);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });

    connect(m_watch, &taldrin::StopWatch::Ticked, this,
            [this](qint64 seconds) { m_stopWatch->setText(StopWatchLabel(int(seconds))); });

    Colour(m_background);
    CollapseOtherProjects();
    LayDateStripButtons();
    ShowTexts();
}

TMyEdit::~TMyEdit()
{
    // Deleting the parts moves the focus; this editor no longer follows it.
    disconnect(m_focusWatch);
    // The areas outlive this object by a moment; their last focus changes are not ours.
    m_itemArea->removeEventFilter(this);
    m_itemArea->viewport()->removeEventFilter(this);
    m_otherProjects->removeEventFilter(this);
    m_otherProjects->viewport()->removeEventFilter(this);
}

// ---- toolbar and menus -----------------------------------------------------------------

QAction* TMyEdit::AddAction(QMenu* menu, const QString& text, const QString& name,
                            void (TMyEdit::*handler)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    if (handler)
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    if (menu)
        menu->addAction(action);
    return action;
}

QAction* TMyEdit::Action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void TMyEdit::BuildMenus()
{
    // Actions shared by the right-click menu and "Configure".
    QAction* addReminder = AddAction(nullptr, QStringLiteral("Add Reminder"),
                                     QStringLiteral("actAddReminder"), nullptr);
    QAction* editReminder = AddAction(nullptr, QStringLiteral("Edit Reminder"),
                                      QStringLiteral("actEditReminder"), nullptr);
    QAction* sort = AddAction(nullptr, QStringLiteral("Sort items alphabetically"),
                              QStringLiteral("actSort"), &TMyEdit::SortClick);
    QAction* sortItems = AddAction(nullptr, QStringLiteral("Sort Items"),
                                   QStringLiteral("actSortItems"), &TMyEdit::SortClick);
    QAction* copy = AddAction(nullptr, QStringLiteral("Copy"), QStringLiteral("actCopy"), nullptr);
    connect(copy, &QAction::triggered, m_itemArea, &QPlainTextEdit::copy);
    QAction* cut = AddAction(nullptr, QStringLiteral("Cut"), QStringLiteral("actCut"), nullptr);
    connect(cut, &QAction::triggered, m_itemArea, &QPlainTextEdit::cut);
    QAction* paste =
        AddAction(nullptr, QStringLiteral("Paste"), QStringLiteral("actPaste"), nullptr);
    connect(paste, &QAction::triggered, m_itemArea, &QPlainTextEdit::paste);
    QAction* selectAll =
        AddAction(nullptr, QStringLiteral("Select All"), QStringLiteral("actSelectAll"), nullptr);
    connect(selectAll, &QAction::triggered, m_itemArea, &QPlainTextEdit::selectAll);
    QAction* checkAll = AddAction(nullptr, QStringLiteral("Check All"),
                                  QStringLiteral("actCheckAll"), &TMyEdit::CheckAllClick);
    checkAll->setCheckable(true);

    auto* move = new QMenu(QStringLiteral("Move Unchecked"), this);
    move->setObjectName(QStringLiteral("moveUncheckedMenu"));
    const struct {
        const char* text;
        const char* name;
        int days;
    } spans[] = {{"from last day", "actMoveLastDay", int(MoveSpan::LastDay)},
                 {"from last week", "actMoveLastWeek", int(MoveSpan::LastWeek)},
                 {"from last month", "actMoveLastMonth", int(MoveSpan::LastMonth)},
                 {"from last year", "actMoveLastYear", int(MoveSpan::LastYear)}};
    for (const auto& span : spans) {
        QAction* a = AddAction(move, QString::fromLatin1(span.text), QString::fromLatin1(span.name),
                               nullptr);
        const int days = span.days;
        connect(a, &QAction::triggered, this, [this, days] { MoveFromLastDays(days); });
    }
    AddAction(move, QStringLiteral("from next week"), QStringLiteral("actMoveNextWeek"),
              &TMyEdit::MoveFromNextWeekClick);
    AddAction(move, QStringLiteral("from last 30 days ... all projects"),
              QStringLiteral("actMoveAllProjects"), &TMyEdit::MoveAllProjectsClick);

    QAction* numberLines = AddAction(nullptr, QStringLiteral("Number lines"),
                                     QStringLiteral("actNumberLines"), &TMyEdit::NumberLinesClick);
    numberLines->setCheckable(true);
    QAction* clear = AddAction(nullptr, QStringLiteral("Clear"), QStringLiteral("actClear"),
                               &TMyEdit::ClearClick);

    auto* timer = new QMenu(QStringLiteral("Timer"), this);
    timer->setObjectName(QStringLiteral("timerMenu"));
    AddAction(timer, QStringLiteral("Start"), QStringLiteral("actStart"),
              &TMyEdit::TimerStartClick);
    AddAction(timer, QStringLiteral("Stop"), QStringLiteral("actStop"), &TMyEdit::TimerStopClick);
    AddAction(timer, QStringLiteral("Pause"), QStringLiteral("actPause"), &TMyEdit::TimerPauseClick)
        ->setCheckable(true);

    auto fill = [&](QMenu* menu, QAction* sortAction) {
        menu->addAction(addReminder);
        menu->addAction(editReminder);
        menu->addAction(sortAction);
        menu->addSeparator();
        menu->addAction(copy);
        menu->addAction(cut);
        menu->addAction(paste);
        menu->addAction(selectAll);
        menu->addSeparator();
        menu->addAction(checkAll);
        menu->addMenu(move);
        menu->addAction(numberLines);
        menu->addAction(clear);
        menu->addSeparator();
        menu->addMenu(timer);
    };
    m_editorMenu = new QMenu(this);
    m_editorMenu->setObjectName(QStringLiteral("editorMenu"));
    fill(m_editorMenu, sort);
    m_configureMenu = new QMenu(this);
    m_configureMenu->setObjectName(QStringLiteral("configureMenu"));
    fill(m_configureMenu, sortItems);
    for (QMenu* menu : {m_editorMenu, m_configureMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });

    // The clock menu.
    m_clockMenu = new QMenu(this);
    m_clockMenu->setObjectName(QStringLiteral("clockMenu"));
    AddAction(m_clockMenu, QStringLiteral("Timer Start"), QStringLiteral("actTimerStart"),
              &TMyEdit::TimerStartClick);
    AddAction(m_clockMenu, QStringLiteral("Timer Stop"), QStringLiteral("actTimerStop"),
              &TMyEdit::TimerStopClick);
    AddAction(m_clockMenu, QStringLiteral("Timer Pause"), QStringLiteral("actTimerPause"),
              &TMyEdit::TimerPauseClick)
        ->setCheckable(true);
    m_clockMenu->addSeparator();
    m_timeLines = new QActionGroup(this);
    // Choosing the marked item again takes its mark away (no time lines).
    m_timeLines->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const struct {
        const char* text;
        const char* name;
        int count;
    } lines[] = {{"1 hour lines", "actHourLines", 24},
                 {"1/2 hour lines", "actHalfHourLines", 48},
                 {"15 minutes lines", "actQuarterHourLines", 96}};
    for (const auto& l : lines) {
        QAction* a = AddAction(m_clockMenu, QString::fromLatin1(l.text),
                               QString::fromLatin1(l.name), nullptr);
        a->setCheckable(true);
        a->setData(l.count);
        m_timeLines->addAction(a);
        connect(a, &QAction::triggered, this,
                [this, a] { ApplyTimeLines(a->isChecked() ? a->data().toInt() : 0); });
    }
    connect(m_clockMenu, &QMenu::aboutToShow, this, [this] {
        m_startSlot = 0;
        UpdateMenus();
    });

    // The print menu.
    m_printMenu = new QMenu(this);
    m_printMenu->setObjectName(QStringLiteral("printMenu"));
    AddAction(m_printMenu, QStringLiteral("Print Category"), QStringLiteral("actPrintCategory"),
              &TMyEdit::PrintCategoryClick);
    AddAction(m_printMenu, QStringLiteral("Print Group"), QStringLiteral("actPrintGroup"),
              &TMyEdit::PrintGroupClick);
    AddAction(m_printMenu, QStringLiteral("Print Day"), QStringLiteral("actPrintDay"),
              &TMyEdit::PrintDayClick);
    connect(m_printMenu, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });

    UpdateMenus();
}

void TMyEdit::BuildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setAutoFillBackground(true);
    m_toolbar = bar;

    m_configure = PictureButton(bar, QStringLiteral("btnConfigure"), QStringLiteral("configure"),
                                QStringLiteral("Configure"));
    m_configure->setToolTip(
        QStringLiteral("Configure (double click: move yesterday's unchecked items in)"));
    // A double click moves items in, so the menu waits to see whether a second click comes.
    m_configureMenuDelay->setSingleShot(true);
    m_configureMenuDelay->setInterval(QApplication::doubleClickInterval());
    connect(m_configure, &QToolButton::clicked, m_configureMenuDelay, qOverload<>(&QTimer::start));
    connect(m_configureMenuDelay, &QTimer::timeout, this, [this] {
        m_configureMenu->popup(m_configure->mapToGlobal(QPoint(0, m_configure->height())));
    });

    m_checkAll = PictureButton(bar, QStringLiteral("btnCheckAll"), QStringLiteral("checkall"),
                               QStringLiteral("Check All / Uncheck All"));
    connect(m_checkAll, &QToolButton::clicked, this, [this] { btnCheckAllClick(); });

    m_clock = PictureButton(bar, QStringLiteral("btnClock"), QStringLiteral("clock"),
                            QStringLiteral("Add Time to Lines"));
    m_clock->setMenu(m_clockMenu);
    m_clock->setPopupMode(QToolButton::InstantPopup);

    m_stopWatch = new QLabel(bar);
    m_stopWatch->setObjectName(QStringLiteral("lblStopWatch"));
    m_stopWatch->setToolTip(QStringLiteral("Click: pause or go on; double click: stop"));
    m_stopWatch->setStyleSheet(
        QStringLiteral("color: #2f5d8a; font-weight: bold; padding: 0 3px;"));

    m_categories =
        PictureButton(bar, QStringLiteral("btnShowAllCategories"), QStringLiteral("categories"),
                      QStringLiteral("Show All Categories"));
    connect(m_categories, &QToolButton::clicked, this, [this] { btnShowAllCategoriesClick(); });

    m_sendText = PictureButton(bar, QStringLiteral("btnSendText"), QStringLiteral("message"),
                               QStringLiteral("Send Text Message"));
    connect(m_sendText, &QToolButton::clicked, this, [this] { btnSendTextClick(); });

    m_print = PictureButton(bar, QStringLiteral("btnPrint"), QStringLiteral("print"),
                            QStringLiteral("Print Flash Card"));
    m_print->setMenu(m_printMenu);
    m_print->setPopupMode(QToolButton::InstantPopup);

    m_openFolder = PictureButton(bar, QStringLiteral("btnOpenDataFolder"), QStringLiteral("folder"),
                                 QStringLiteral("Open Data Folder"));
    connect(m_openFolder, &QToolButton::clicked, this, [this] { btnOpenDataFolderClick(); });

    bar->addWidget(m_configure);
    bar->addWidget(m_checkAll);
    bar->addWidget(m_clock);
    QAction* stopWatch = bar->addWidget(m_stopWatch);
    stopWatch->setObjectName(QStringLiteral("actStopWatchLabel"));
    stopWatch->setVisible(false);
    bar->addWidget(m_categories);
    bar->addWidget(m_sendText);
    bar->addWidget(m_print);
    bar->addWidget(m_openFolder);
    bar->hide();
}

void TMyEdit::UpdateMenus()
{
    const bool editable = !m_readFailed;
    const bool selection = m_itemArea->textCursor().hasSelection();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    Action(QStringLiteral("actCopy"))->setEnabled(selection);
    Action(QStringLiteral("actCut"))->setEnabled(selection && editable);
    Action(QStringLiteral("actPaste"))->setEnabled(editable && clip && clip->hasText());
    for (const char* name :
         {"actSort", "actSortItems", "actCheckAll", "actClear", "actMoveLastDay", "actMoveLastWeek",
          "actMoveLastMonth", "actMoveLastYear", "actMoveNextWeek", "actHourLines",
          "actHalfHourLines", "actQuarterHourLines"})
        Action(QString::fromLatin1(name))->setEnabled(editable);
    Action(QStringLiteral("actNumberLines"))->setChecked(LineNumbers());
    Action(QStringLiteral("actCheckAll"))->setChecked(m_allChecked);
    for (const char* name : {"actPause", "actTimerPause"})
        Action(QString::fromLatin1(name))->setChecked(m_watch->Paused());
    // Hidden while the item details form is not built.
    Action(QStringLiteral("actAddReminder"))->setVisible(m_detailsAvailable);
    Action(QStringLiteral("actEditReminder"))->setVisible(m_detailsAvailable);
    // The all-projects move is the main window's; it shows once the main window runs it.
    Action(QStringLiteral("actMoveAllProjects"))
        ->setVisible(m_group && m_group->CanRescheduleAll());
    Action(QStringLiteral("actPrintCategory"))
        ->setText(QStringLiteral("Print '") + CommandProject() + u'\'');
}

void TMyEdit::ShowEditorMenu(const QPoint& at)
{
    m_editorMenu->popup(at);
}

// ---- focus and use ---------------------------------------------------------------------

bool TMyEdit::Owns(const QWidget* widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

void TMyEdit::FocusChanged(QWidget* old, QWidget* now)
{
    if (now == m_otherProjects)
        m_otherProjects->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    else if (old == m_otherProjects)
        m_otherProjects->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (now == m_otherProjects && !Owns(old))
        Q_EMIT Entered(this);
    // Leaving the editor for another part of the window; a menu or a message box opening
    // over it is not leaving it.
    if (Owns(old) && now && !Owns(now) && now->window() == window()) {
        m_toolbar->hide();
        CollapseOtherProjects();
    }
}

void TMyEdit::ItemAreaClick()
{
    if (m_group) {
        m_group->UseEditor(this);
    } else {
        CollapseOtherProjects();
        m_toolbar->show();
    }
}

bool TMyEdit::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_itemArea) {
        if (type == QEvent::FocusIn) {
            // The window coming back to the front is not the user entering this editor.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
                if (!m_group)
                    m_toolbar->show();
                Q_EMIT Entered(this);
            }
        } else if (type == QEvent::FocusOut) {
            // Leaving the item area writes the page, silently and even when empty.
            if (!m_pagePath.isEmpty())
                SavePage();
            Q_EMIT Left(this);
        }
    } else if (watched == m_itemArea->viewport()) {
        if (type == QEvent::MouseButtonPress)
            ItemAreaClick();
    } else if (watched == m_otherProjects->viewport()) {
        if (type == QEvent::MouseButtonDblClick) {
            // Let the pane put its caret on the clicked line first.
            m_otherProjects->viewport()->removeEventFilter(this);
            QApplication::sendEvent(m_otherProjects->viewport(), event);
            m_otherProjects->viewport()->installEventFilter(this);
            OtherProjectsDblClick();
            return true;
        }
    } else if (watched == m_configure) {
        if (type == QEvent::MouseButtonDblClick) {
            m_configureMenuDelay->stop();
            btnConfigureDblClick();
            return true;
        }
    } else if (watched == m_dayNumber || watched == m_weekday || watched == m_month ||
               watched == m_stopWatch) {
        if (type == QEvent::MouseButtonPress) {
            if (StopWatchRunning())
                TimerPauseClick();
            else
                TimerStartClick();
            return true;
        }
        if (type == QEvent::MouseButtonDblClick) {
            TimerStopClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- page ------------------------------------------------------------------------------

QString TMyEdit::CommandProject() const
{
    if (m_project.isEmpty() && m_group)
        return m_group->SelectedProject();
    return m_project;
}

bool TMyEdit::HasStepsFile(const QString& line) const
{
    return m_group && m_group->HasItemDetails(line);
}

void TMyEdit::Redate(const QDate& day, bool save, bool crossOut, bool lineNumbers)
{
    if (save && m_loaded && !m_pagePath.isEmpty())
        SavePage();
    SetCrossOut(crossOut);
    m_date = day;
    Colour(IsWeekendDay(day) ? QColor::fromRgb(kWeekendRgb) : QColor::fromRgb(kWeekdayRgb));
    m_texts = DayTextsFor(day, m_style);
    ShowTexts();
    m_pagePath = DayPageFolder(m_folder).PagePath(day);
    m_readFailed = false;
    if (QFileInfo::exists(m_pagePath)) {
        bool ok = false;
        const QStringList lines = LoadDayPage(m_pagePath, &ok);
        if (ok) {
            SetLines(lines);
            m_loaded = true;
        } else {
            // A page that exists but cannot be read is never written over.
            m_readFailed = true;
            m_itemArea->clear();
        }
    } else {
        m_itemArea->clear();
    }
    ShowReadState();
    SetLineNumbers(lineNumbers);
}

QStringList TMyEdit::Lines() const
{
    return EditorText::lines(m_itemArea);
}

void TMyEdit::SetLines(const QStringList& lines)
{
    EditorText::setLines(m_itemArea, lines);
}

void TMyEdit::ReplaceLines(const QStringList& lines)
{
    if (lines == Lines())
        return;
    EditorText::replaceLines(m_itemArea, lines);
    m_itemArea->Gutter()->update();
}

bool TMyEdit::SavePage(QString* error) const
{
    if (m_readFailed) {
        if (error)
            *error = QStringLiteral("the page could not be read");
        return false;
    }
    return SaveDayPage(m_pagePath, Lines(), error);
}

void TMyEdit::ShowReadState()
{
    m_itemArea->setReadOnly(m_readFailed);
    m_itemArea->setToolTip(m_readFailed ? QStringLiteral("Could not load: ") + m_pagePath
                                        : QString());
}

void TMyEdit::ForgetPage()
{
    m_loaded = false;
    m_readFailed = false;
    m_pagePath.clear();
    m_itemArea->clear();
    ShowReadState();
}

bool TMyEdit::ReloadPage(QString* error)
{
    bool ok = false;
    const QStringList lines = LoadDayPage(m_pagePath, &ok);
    if (!ok) {
        if (error)
            *error = m_pagePath;
        return false;
    }
    SetLines(lines);
    m_loaded = true;
    m_readFailed = false;
    ShowReadState();
    return true;
}

bool TMyEdit::ToggleLine(int line)
{
    QTextBlock block = m_itemArea->document()->findBlockByNumber(line);
    if (!block.isValid() || IsBlankLine(block.text()))
        return false;
    const QString toggled = ToggleCompleted(block.text());
    if (toggled == block.text())
        return false;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(toggled);
    m_itemArea->Gutter()->update();
    return true;
}

void TMyEdit::SetCrossOut(bool on)
{
    m_highlighter->SetCrossOut(on);
    m_otherHighlighter->SetCrossOut(on);
}

void TMyEdit::SetLineNumbers(bool on)
{
    m_itemArea->SetLineNumbers(on);
    Action(QStringLiteral("actNumberLines"))->setChecked(on);
}

void TMyEdit::SaveGroup()
{
    if (m_group)
        m_group->SaveAll();
}

// ---- size and colour -------------------------------------------------------------------

void TMyEdit::ApplySize(int width, int height)
{
    resize(width, height);
    m_editorHeight = height;
    const DayLabelStyle style = LabelStyleForWidth(width);
    if (style.dayNumberFont) {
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
    m_style.weekdayPattern = style.weekdayPattern;
    m_style.monthPattern = style.monthPattern;
    if (m_date.isValid()) {
        m_texts = DayTextsFor(m_date, m_style);
        ShowTexts();
    }
    LayDateStripButtons();
}

void TMyEdit::LayDateStripButtons()
{
    // The buttons show where the column leaves them room, once the details form exists.
    if (!m_detailsAvailable) {
        m_newItem->hide();
        m_details->hide();
        return;
    }
    m_dateStrip->layout()->activate();
    const bool room = m_newItem->x() + m_newItem->width() < width();
    m_newItem->setVisible(room);
    m_details->setVisible(room);
}

void TMyEdit::ShowTexts()
{
    m_dayNumber->setText(m_texts.dayNumber);
    m_weekday->setText(m_texts.weekday);
    m_month->setText(m_texts.month);
    setToolTip(m_texts.longDate);
}

void TMyEdit::Colour(const QColor& background)
{
    m_background = background;
    for (QWidget* w :
         {static_cast<QWidget*>(m_itemArea), static_cast<QWidget*>(m_otherProjects), m_toolbar}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, background);
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::Button, background);
        w->setPalette(pal);
    }
    // Narrow columns: small buttons without menu arrows, so all of them fit.
    m_toolbar->setStyleSheet(
        QStringLiteral("QToolBar { background: %1; border: none; border-top: 1px solid #d8dde3; "
                       "spacing: 0px; padding: 1px; }"
                       "QToolButton { padding: 1px; margin: 0px; }"
                       "QToolButton::menu-indicator { image: none; width: 0px; }")
            .arg(background.name()));
    m_itemArea->Gutter()->update();
    m_otherProjects->Gutter()->update();
}

// ---- other-projects pane ---------------------------------------------------------------

void TMyEdit::SetOtherProjectsLines(const QStringList& lines)
{
    EditorText::setLines(m_otherProjects, lines);
}

QStringList TMyEdit::OtherProjectsLines() const
{
    return EditorText::lines(m_otherProjects);
}

void TMyEdit::CollapseOtherProjects()
{
    // A hidden pane takes its splitter handle with it.
    m_otherProjects->hide();
    m_categoriesState = 1;
}

void TMyEdit::OpenOtherProjects(int height)
{
    m_otherProjects->show();
    const int total = qMax(height + 1, m_splitter->height());
    m_splitter->setSizes({total - height, height});
}

int TMyEdit::OtherProjectsHeight() const
{
    if (m_otherProjects->isHidden())
        return 0;
    const QList<int> sizes = m_splitter->sizes();
    return sizes.size() > 1 ? sizes.at(1) : 0;
}

void TMyEdit::btnShowAllCategoriesClick()
{
    switch (m_categoriesState) {
    case 1:
        OpenOtherProjects(int(m_editorHeight / 2.5));
        m_categoriesState = 2;
        break;
    case 2:
        OpenOtherProjects(int(m_editorHeight * 0.75));
        m_categoriesState = 3;
        break;
    default:
        CollapseOtherProjects();
        break;
    }
}

void TMyEdit::OtherProjectsGutterClick(int line)
{
    if (!m_group)
        return;
    // Editors showing a page the pane rewrites write theirs first and read it back after,
    // so neither change is lost.
    m_group->SaveAll();
    const TEditorGroup::ProjectListState list = m_group->ProjectListNow();
    const PaneToggle toggle =
        ToggleOtherProjectsLine(m_group->Dir(), list.entries, OtherProjectsLines(), line, m_date);
    if (!toggle.toggled)
        return;
    const QTextBlock block = m_otherProjects->document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(toggle.paneLines.at(line));
    m_otherProjects->Gutter()->update();
    if (!toggle.pageWritten || !IsUsableProjectName(toggle.project))
        return;
    for (TMyEdit* editor : m_group->Editors()) {
        if (editor->PagePath() == toggle.pagePath)
            editor->ReloadPage();
    }
}

void TMyEdit::OtherProjectsDblClick()
{
    if (!m_group)
        return;
    const QString caretLine = m_otherProjects->textCursor().block().text();
    const int entry = FindProjectEntry(m_group->ProjectListNow().entries, caretLine);
    // Not a project's name: its item would open in the item details form.
    Q_EMIT ProjectRequested(entry);
}

// ---- commands --------------------------------------------------------------------------

void TMyEdit::btnCheckAllClick()
{
    m_itemArea->setFocus();
    CheckAllClick();
}

void TMyEdit::CheckAllClick()
{
    if (m_readFailed)
        return;
    ReplaceLines(m_allChecked ? UncheckAllLines(Lines()) : CheckAllLines(Lines()));
    m_allChecked = !m_allChecked;
    Action(QStringLiteral("actCheckAll"))->setChecked(m_allChecked);
    SaveGroup();
}

void TMyEdit::SortClick()
{
    if (m_readFailed)
        return;
    ReplaceLines(SortLines(Lines(), QLocale()));
}

void TMyEdit::NumberLinesClick()
{
    SetLineNumbers(!LineNumbers());
    m_slots = 0;
    m_timeLines->setExclusive(false);
    for (QAction* a : m_timeLines->actions())
        a->setChecked(false);
    m_timeLines->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
}

void TMyEdit::ClearClick()
{
    if (m_readFailed)
        return;
    ReplaceLines({});
    SaveGroup();
}

void TMyEdit::MoveUncheckedFrom(const QList<QDate>& sourceDays)
{
    if (m_readFailed || m_pagePath.isEmpty())
        return;
    SaveGroup();
    // The editor's own folder: a general-week day takes from the general days, a project
    // day from the project's.
    const MoveUncheckedResult result = MoveUnchecked(m_folder, sourceDays, Lines(), m_pagePath);
    for (const QString& message : result.statusMessages)
        Q_EMIT StatusMessage(message);
    if (!result.moved)
        return;
    // The sources were rewritten: no undo back past this point.
    SetLines(result.editorLines);
    m_loaded = true;
    if (m_group)
        m_group->ReloadAll();
}

void TMyEdit::MoveAllProjectsClick()
{
    Q_EMIT RescheduleAllRequested();
}

void TMyEdit::TimeLinesClick(int slotCount)
{
    for (QAction* a : m_timeLines->actions()) {
        if (a->data().toInt() == slotCount)
            a->trigger();
    }
}

void TMyEdit::ApplyTimeLines(int slotCount)
{
    if (m_readFailed)
        return;
    m_slots = slotCount;
    SetLineNumbers(false);
    // Taking the mark away only ends the time lines; there is nothing to ask.
    if (slotCount <= 0)
        return;
    QStringList lines = TrimmedLines(Lines());
    const QTime now = Clock::now().time();
    if (desktop().ask(QStringLiteral("Starting Now?"), Desktop::Icon::Question,
                      Desktop::Buttons::YesNo) == Desktop::Answer::Yes) {
        m_startSlot = TimeLineStartSlot(slotCount, now);
    } else {
        const QString prefilled = StartHourPrompt(now);
        const QString answer = desktop()
                                   .input(QStringLiteral("Enter Start Hour (1..24)"),
                                          QStringLiteral("Start Hour"), prefilled)
                                   .value_or(prefilled);
        m_startSlot = TimeLineStartSlotForHour(slotCount, StartHourFromAnswer(answer));
    }
    ReplaceLines(AddTimeLines(lines, slotCount, m_startSlot));
}

// ---- stop-watch ------------------------------------------------------------------------

bool TMyEdit::StopWatchRunning() const
{
    return m_watch->Running();
}

bool TMyEdit::StopWatchPaused() const
{
    return m_watch->Paused();
}

int TMyEdit::StopWatchSeconds() const
{
    return int(m_watch->Seconds());
}

void TMyEdit::ShowStopWatch(bool on)
{
    if (auto* bar = qobject_cast<QToolBar*>(m_toolbar)) {
        if (QAction* a = bar->findChild<QAction*>(QStringLiteral("actStopWatchLabel")))
            a->setVisible(on);
    }
}

void TMyEdit::TimerStartClick()
{
    ShowStopWatch(true);
    Q_EMIT TimingStarted();
    m_watch->Start();
    ShowPauseState();
}

void TMyEdit::TimerPauseClick()
{
    m_watch->Pause();
    ShowPauseState();
    Q_EMIT TimingPaused(m_watch->Paused());
}

void TMyEdit::ShowPauseState()
{
    for (const char* name : {"actPause", "actTimerPause"})
        Action(QString::fromLatin1(name))->setChecked(m_watch->Paused());
}

void TMyEdit::StopWatchTick()
{
    m_watch->Tick();
}

void TMyEdit::TimerStopClick()
{
    if (!m_watch->Running())
        return;
    const qint64 seconds = m_watch->Stop();
    ShowStopWatch(false);
    ShowPauseState();
    if (!m_readFailed) {
        const int caretLine = m_itemArea->textCursor().blockNumber() + 1;
        ReplaceLines(PlaceStopWatchNote(Lines(), caretLine, StopWatchNote(int(seconds))));
    }
    Q_EMIT TimingStopped();
}

// ---- printing, sending, folder ---------------------------------------------------------

QString TMyEdit::ListText(bool withPane) const
{
    QString text = TPagePrinter::FormatList(Lines(), LineNumbers(), 38);
    if (withPane)
        text += QStringLiteral("\r\n") + TPagePrinter::FormatList(OtherProjectsLines(), false, 38);
    return text;
}

void TMyEdit::PrintLines(const QString& text)
{
    QFont font(QStringLiteral("Arial"), 10);
    if (m_group)
        font = m_group->PrintFont();
    try {
        TPagePrinter printer;
        printer.PrintIndexCard(LongDate(), text, true, font);
    } catch (const TError& e) {
        desktop().error(e.text());
    }
}

void TMyEdit::PrintCategoryClick()
{
    PrintLines(ListText(false));
}

void TMyEdit::PrintGroupClick()
{
    PrintLines(ListText(true));
}

void TMyEdit::PrintDayClick()
{
    if (!m_group)
        return;
    // The list is read from the pages, so what the editors show is written first.
    m_group->SaveAll();
    const QStringList lines =
        AllProjectsLines(m_group->Dir(), m_group->ProjectListNow().entries, m_date);
    PrintLines(TPagePrinter::FormatList(lines, LineNumbers(), 38));
}

void TMyEdit::btnSendTextClick()
{
    if (!m_group)
        return;
    const TConfig& config = m_group->Config();
    const QString subject = QStringLiteral("ToDo List :") + LongDate();
    const QString text = ListText(true);
    TEmail* mail = MailText(config, subject, text, this, MailCheck::AlsoPlaceholderHost);
    if (!mail)
        return;
    m_sendText->setEnabled(false);
    ShowMailProgress(mail, window());
    connect(mail, &TEmail::Finished, this, [this](const MailResult& result) {
        m_sendText->setEnabled(true);
        if (result.sent())
            desktop().inform(QStringLiteral("Message Sent!"));
    });
}

void TMyEdit::btnOpenDataFolderClick()
{
    TDirBase::OpenFolder(m_folder);
}

} // namespace taldrin
