/*
 * One day's editor: a date strip, then a vertical splitter holding the item area and the
 * collapsible other-projects pane, with the toolbar and menus built only when first needed. It
 * either owns a DayPageDocument made from a tag or uses one it is given. In both cases Build binds
 * the page's text to this editor and the destructor unbinds it. The page's Redated,
 * ReadStateChanged and OtherProjectsChanged signals drive what is shown. Commands edit the item
 * lines through EditorText and, with a group set, reach the week and the session through it. One
 * event filter routes focus, clicks, keys and double clicks from the areas, viewports, date labels
 * and toolbar parts, and most editing commands return early when the page could not be read.
 */
#include "planner/widgets/TMyEdit.h"

#include "foundation/widgets/EditorText.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "foundation/Error.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "planner/DayPage.h"
#include "planner/PlannerSession.h"
#include "planner/ProjectPages.h"
#include "planner/StopWatch.h"
#include "planner/WeekPages.h"
#include "planner/tools/Email.h"
#include "planner/tools/widgets/MailProgress.h"
#include "planner/tools/widgets/PagePrinter.h"
#include "planner/widgets/TDateStrip.h"
#include "planner/widgets/TDayListOutput.h"
#include "planner/widgets/TEditorGroup.h"
#include "planner/widgets/TOtherProjectsPane.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace taldrin
{

// Members are initialized in declaration order, so taking m_ownPage.get() here needs m_ownPage
// declared ahead of m_page.
TMyEdit::TMyEdit(int tag, QWidget* parent)
    : QWidget(parent), m_ownPage(std::make_unique<DayPageDocument>(tag)), m_page(m_ownPage.get()),
      m_watch(new taldrin::StopWatch(this)), m_configureMenuDelay(new QTimer(this))
{
    Build();
}

// The destructor still calls the page, so the page given here has to outlive the editor.
TMyEdit::TMyEdit(DayPageDocument& page, QWidget* parent)
    : QWidget(parent), m_page(&page), m_watch(new taldrin::StopWatch(this)),
      m_configureMenuDelay(new QTimer(this))
{
    Build();
}

TMyEdit::~TMyEdit()
{
    // The page outlives its editor; from now on it keeps its text itself.
    if (m_page)
        m_page->SetText(nullptr);
    // Deleting the parts moves the focus; this editor no longer follows it.
    disconnect(m_focusWatch);
    // The areas outlive this object by a moment; their last focus changes are not ours.
    if (m_bar.toolbar)
        m_bar.toolbar->removeEventFilter(this);
    // The areas are children and are deleted only later by QWidget's destructor, so their filters
    // are removed here so no event reaches this half-destroyed object.
    m_itemArea->removeEventFilter(this);
    m_itemArea->viewport()->removeEventFilter(this);
    m_otherProjects->removeEventFilter(this);
    m_otherProjects->viewport()->removeEventFilter(this);
}

void TMyEdit::Build()
{
    setObjectName(Name());
    setAutoFillBackground(true);

    m_dateStrip = new TDateStrip(this);

    // ---- item area and other-projects pane
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(true);
    // The item area and the pane share the same 10-point font.
    m_itemArea = new TItemArea(m_splitter);
    QFont itemFont = m_itemArea->font();
    itemFont.setPointSize(10);
    m_itemArea->setFont(itemFont);
    m_itemArea->setContextMenuPolicy(Qt::CustomContextMenu);
    // The steps mark goes through the group's week, so an editor without a group shows none.
    m_itemArea->SetStepsLookup([this](const QString& line) { return HasStepsFile(line); });
    m_otherProjects = new TOtherProjectsPane(m_splitter);
    m_otherProjects->setFont(itemFont);
    m_splitter->addWidget(m_itemArea);
    m_splitter->addWidget(m_otherProjects);
    // Extra height goes to the item area, not to the pane.
    m_splitter->setStretchFactor(0, 1);
    m_highlighter = new TCompletedHighlighter(m_itemArea->document());
    m_otherHighlighter = new TCompletedHighlighter(m_otherProjects->document());
    m_otherHighlighter->SetOrangeSymbols(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 1, 0);
    layout->setSpacing(0);
    layout->addWidget(m_dateStrip);
    layout->addWidget(m_splitter, 1);

    // A page that failed to load cannot be ticked from the gutter.
    connect(m_itemArea, &TItemArea::GutterClicked, this, [this](int line) {
        if (!ReadFailed())
            ToggleLine(line);
    });
    connect(m_dateStrip->NewItem(), &QToolButton::clicked, this, [this] { AddReminderClick(); });
    connect(m_dateStrip->Details(), &QToolButton::clicked, this, [this] { btnDetailsClick(); });
    connect(m_otherProjects, &TItemArea::GutterClicked, this,
            [this](int line) { OtherProjectsGutterClick(line); });
    connect(m_itemArea, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { EditorMenu()->popup(m_itemArea->mapToGlobal(at)); });
    // Filters go on once every part exists.
    for (QObject* watched : {static_cast<QObject*>(m_dateStrip->DayNumber()),
                             static_cast<QObject*>(m_dateStrip->Weekday()),
                             static_cast<QObject*>(m_dateStrip->Month())})
        watched->installEventFilter(this);
    m_itemArea->installEventFilter(this);
    m_itemArea->viewport()->installEventFilter(this);
    m_otherProjects->installEventFilter(this);
    m_otherProjects->viewport()->installEventFilter(this);
    // The connection handle is kept so that the destructor can cut it; qApp outlives every editor.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
    // Each tick re-renders the label from the whole elapsed seconds.
    connect(m_watch, &taldrin::StopWatch::Ticked, this,
            [this](qint64 seconds) { StopWatch()->setText(StopWatchLabel(int(seconds))); });

    // The page's text is the item area's from now on.
    m_page->SetText(this);
    connect(m_page, &DayPageDocument::Redated, this, [this] { ShowPage(); });
    connect(m_page, &DayPageDocument::ReadStateChanged, this, [this] { ShowReadState(); });
    connect(m_page, &DayPageDocument::OtherProjectsChanged, this, [this] { ShowOtherProjects(); });

    // Paints the palettes with the current background and starts with the pane collapsed before
    // anything is shown.
    Colour(m_background);
    CollapseOtherProjects();
    m_dateStrip->LayButtons(m_detailsAvailable, width());
    // An invalid date means there is no page to show yet.
    if (m_page->Date().isValid())
        ShowPage();
    ShowOtherProjects();
    // The menus are not built at this point, so this call returns at once; Menus() applies the
    // state when they are built.
    UpdateMenus();
}

TItemArea* TMyEdit::OtherProjectsPane() const
{
    return m_otherProjects;
}

int TMyEdit::CategoriesState() const
{
    return m_otherProjects->State();
}

QWidget* TMyEdit::DateStrip() const
{
    return m_dateStrip;
}

QLabel* TMyEdit::DayNumberLabel() const
{
    return m_dateStrip->DayNumber();
}

QLabel* TMyEdit::WeekdayLabel() const
{
    return m_dateStrip->Weekday();
}

QLabel* TMyEdit::MonthLabel() const
{
    return m_dateStrip->Month();
}

// ---- menus -----------------------------------------------------------------------------

const DayEditorBar& TMyEdit::Tools() const
{
    // The toolbar is built on the first call and added at the bottom of the layout, under the
    // splitter. const_cast lets a const accessor build it lazily. The filters installed here bring
    // its show event, configure double clicks and stopwatch clicks to eventFilter.
    if (!m_bar.toolbar) {
        auto* self = const_cast<TMyEdit*>(this);
        BuildDayEditorToolbar(*self, m_configureMenuDelay, m_bar);
        static_cast<QBoxLayout*>(self->layout())->addWidget(m_bar.toolbar);
        for (QObject* watched :
             {static_cast<QObject*>(m_bar.toolbar), static_cast<QObject*>(m_bar.stopWatch),
              static_cast<QObject*>(m_bar.configure)})
            watched->installEventFilter(self);
        PaintBackground(m_bar.toolbar);
    }
    return m_bar;
}

void TMyEdit::HideToolbar()
{
    if (m_bar.toolbar)
        m_bar.toolbar->hide();
}

const DayEditorBar& TMyEdit::Menus() const
{
    // UpdateMenus runs right after the build so that the new actions start with the current
    // enabled and checked state.
    if (!MenusBuilt()) {
        auto* self = const_cast<TMyEdit*>(this);
        BuildDayEditorMenus(*self, m_bar);
        self->UpdateMenus();
    }
    return m_bar;
}

QAction* TMyEdit::Action(const QString& objectName) const
{
    // Forces the menus to exist before looking an action up among this widget's children by object
    // name.
    Menus();
    return findChild<QAction*>(objectName);
}

void TMyEdit::UpdateMenus()
{
    // Menus not built yet take the state when they are.
    if (!MenusBuilt())
        return;
    const bool editable = !ReadFailed();
    const bool selection = m_itemArea->textCursor().hasSelection();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    Action(QStringLiteral("actCopy"))->setEnabled(selection);
    Action(QStringLiteral("actCut"))->setEnabled(selection && editable);
    // Paste needs both an editable page and text on the clipboard.
    Action(QStringLiteral("actPaste"))->setEnabled(editable && clip && clip->hasText());
    for (const char* name :
         {"actSort", "actSortItems", "actToggleItem", "actCheckAll", "actClear", "actMoveLastDay",
          "actMoveLastWeek", "actMoveLastMonth", "actMoveLastYear", "actMoveNextWeek",
          "actHourLines", "actHalfHourLines", "actQuarterHourLines"})
        Action(QString::fromLatin1(name))->setEnabled(editable);
    Action(QStringLiteral("actNumberLines"))->setChecked(LineNumbers());
    Action(QStringLiteral("actCheckAll"))->setChecked(m_allChecked);
    ShowPauseState();
    // A lone editor has no session to open the item details with.
    Action(QStringLiteral("actAddReminder"))->setVisible(m_detailsAvailable);
    Action(QStringLiteral("actEditReminder"))->setVisible(m_detailsAvailable);
    // The commands that reach the other projects need the group.
    Action(QStringLiteral("actMoveAllProjects"))->setVisible(m_group != nullptr);
    // For example, a command project "Work" gives the text "Print 'Work'".
    Action(QStringLiteral("actPrintCategory"))
        ->setText(QStringLiteral("Print '") + CommandProject() + u'\'');
}

// ---- focus, use and keys ---------------------------------------------------------------

bool TMyEdit::Owns(const QWidget* widget) const
{
    // A null widget counts as outside; so does any widget that is neither this editor nor one of
    // its descendants.
    return widget && (widget == this || isAncestorOf(widget));
}

void TMyEdit::FocusChanged(QWidget* old, QWidget* now)
{
    // The pane shows a scroll bar only while it has the focus.
    if (now == m_otherProjects)
        m_otherProjects->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    else if (old == m_otherProjects)
        m_otherProjects->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Owns(nullptr) is false, so focus coming from nowhere into the pane also counts as entering.
    if (now == m_otherProjects && !Owns(old))
        Q_EMIT Entered(this);
    // Leaving the editor for another part of the window; a menu or a message box opening
    // over it is not leaving it.
    if (Owns(old) && now && !Owns(now) && now->window() == window()) {
        HideToolbar();
        CollapseOtherProjects();
    }
}

// In a group, the group decides how the editor is put to use; a lone editor collapses its pane and
// shows its own toolbar.
void TMyEdit::ItemAreaClick()
{
    if (m_group) {
        m_group->UseEditor(this);
    } else {
        CollapseOtherProjects();
        Toolbar()->show();
    }
}

bool TMyEdit::ItemAreaKey(QKeyEvent* event)
{
    // Shift+Tab goes to the day before, as in any list of fields; Tab stays a tab.
    if (event->key() == Qt::Key_Backtab) {
        // Backtab is consumed even when there is no day before, for example for the first editor
        // or a lone one, so Qt never moves the focus by itself.
        TMyEdit* previous = m_group ? m_group->Neighbour(this, -1) : nullptr;
        if (previous)
            previous->ItemArea()->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    // Only the exact ToggleItemKey combination toggles the caret's line; any other key goes on to
    // the text edit.
    if (QKeySequence(event->keyCombination()) == ToggleItemKey()) {
        ToggleCaretLineClick();
        return true;
    }
    return false;
}

bool TMyEdit::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_itemArea) {
        if (type == QEvent::FocusIn) {
            // The window coming back to the front is not the user entering this editor.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
                if (!m_group)
                    Toolbar()->show();
                Q_EMIT Entered(this);
            }
        } else if (type == QEvent::FocusOut) {
            // Leaving the item area writes the page, silently and even when empty.
            if (m_page && !PagePath().isEmpty())
                SavePage();
        } else if (type == QEvent::KeyPress) {
            if (ItemAreaKey(static_cast<QKeyEvent*>(event)))
                return true;
        }
    } else if (watched == m_itemArea->viewport()) {
        if (type == QEvent::MouseButtonPress)
            ItemAreaClick();
        if (type == QEvent::MouseButtonDblClick) {
            // The caret goes to the clicked line first.
            m_itemArea->viewport()->removeEventFilter(this);
            QApplication::sendEvent(m_itemArea->viewport(), event);
            m_itemArea->viewport()->installEventFilter(this);
            EditReminderClick();
            return true;
        }
    } else if (watched == m_otherProjects->viewport()) {
        if (type == QEvent::MouseButtonDblClick) {
            // Let the pane put its caret on the clicked line first.
            m_otherProjects->viewport()->removeEventFilter(this);
            QApplication::sendEvent(m_otherProjects->viewport(), event);
            m_otherProjects->viewport()->installEventFilter(this);
            OtherProjectsDblClick();
            return true;
        }
    } else if (watched == m_bar.toolbar) {
        // The toolbar's style sheet is applied on show only if Colour reset it since the last
        // styling.
        if (type == QEvent::Show) {
            // Its clock and print buttons open menus.
            Menus();
            if (!m_toolbarStyled)
                StyleToolbar();
        }
    } else if (watched == m_bar.configure) {
        if (type == QEvent::MouseButtonDblClick) {
            // The delay timer handed to the toolbar builder is stopped before the double-click
            // command runs.
            m_configureMenuDelay->stop();
            btnConfigureDblClick();
            return true;
        }
    } else if (watched == m_dateStrip->DayNumber() || watched == m_dateStrip->Weekday() ||
               watched == m_dateStrip->Month() || watched == m_bar.stopWatch) {
        // Qt delivers a press before a double click, so a double click first starts or pauses the
        // watch and then stops it.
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
    // With a group, the week chooses the project for this page; a lone editor uses the page's own
    // project.
    return m_group ? m_group->Week().CommandProject(*m_page) : m_page->Project();
}

bool TMyEdit::HasStepsFile(const QString& line) const
{
    return m_group && m_group->Week().HasItemDetails(line);
}

void TMyEdit::Redate(const QDate& day, bool save, bool crossOut, bool lineNumbers)
{
    m_page->Redate(day, save, crossOut, lineNumbers);
}

// Applies cross-out, the weekend or weekday colour, the date texts, the read state and the line
// numbers, in that order, all taken from the page.
void TMyEdit::ShowPage()
{
    SetCrossOut(m_page->CrossOut());
    const QDate day = m_page->Date();
    const QColor background =
        IsWeekendDay(day) ? QColor::fromRgb(kWeekendRgb) : QColor::fromRgb(kWeekdayRgb);
    // A style sheet is costly to apply; most re-datings keep the colour.
    if (background != m_background)
        Colour(background);
    m_texts = DayTextsFor(day, m_style);
    ShowTexts();
    ShowReadState();
    SetLineNumbers(m_page->LineNumbers());
}

void TMyEdit::ShowReadState()
{
    // A page that failed to load is shown read-only, with the path in the tooltip.
    m_itemArea->setReadOnly(ReadFailed());
    m_itemArea->setToolTip(ReadFailed() ? QStringLiteral("Could not load: ") + PagePath()
                                        : QString());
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
    // Equal lines leave the document untouched, so no undo step, change or gutter repaint results.
    if (lines == Lines())
        return;
    EditorText::replaceLines(m_itemArea, lines);
    m_itemArea->Gutter()->update();
}

// Blank lines come back unchanged, so ticking one is not a change. The gutter is repainted because
// its box and check follow the line's text.
bool TMyEdit::ToggleLine(int line)
{
    // A blank line has no item to tick.
    const bool changed = EditorText::changeLine(m_itemArea, line, [](const QString& text) {
        return IsBlankLine(text) ? text : ToggleCompleted(text);
    });
    if (changed)
        m_itemArea->Gutter()->update();
    return changed;
}

void TMyEdit::ToggleCaretLineClick()
{
    if (!ReadFailed())
        ToggleLine(m_itemArea->textCursor().blockNumber());
}

void TMyEdit::SetCrossOut(bool on)
{
    m_highlighter->SetCrossOut(on);
    m_otherHighlighter->SetCrossOut(on);
}

void TMyEdit::SetLineNumbers(bool on)
{
    m_itemArea->SetLineNumbers(on);
    if (MenusBuilt())
        Action(QStringLiteral("actNumberLines"))->setChecked(on);
}

void TMyEdit::SaveGroup()
{
    if (m_group)
        m_group->Week().SaveAll();
}

// ---- size and colour -------------------------------------------------------------------

void TMyEdit::ApplySize(int width, int height)
{
    // The height is kept for the pane's steps. The date patterns follow the width, the texts are
    // redone only for a valid date, and the buttons are laid out for the new width.
    resize(width, height);
    m_editorHeight = height;
    const DayLabelStyle style = LabelStyleForWidth(width);
    m_dateStrip->ApplyStyle(style);
    m_style.weekdayPattern = style.weekdayPattern;
    m_style.monthPattern = style.monthPattern;
    if (Date().isValid()) {
        m_texts = DayTextsFor(Date(), m_style);
        ShowTexts();
    }
    m_dateStrip->LayButtons(m_detailsAvailable, width);
}

void TMyEdit::ShowTexts()
{
    m_dateStrip->ShowTexts(m_texts);
    setToolTip(m_texts.longDate);
}

void TMyEdit::Colour(const QColor& background)
{
    m_background = background;
    // The toolbar entry is null until Tools() builds it.
    for (QWidget* w : {static_cast<QWidget*>(m_itemArea), static_cast<QWidget*>(m_otherProjects),
                       static_cast<QWidget*>(m_bar.toolbar)}) {
        if (w)
            PaintBackground(w);
    }
    // The gutters paint with the palette's Base colour, so they have to repaint to follow it.
    m_itemArea->Gutter()->update();
    m_otherProjects->Gutter()->update();
    // The toolbar is hidden until the editor is in use, and a style sheet is costly: it takes
    // the colour when it is next shown.
    m_toolbarStyled = false;
    // A visible toolbar is restyled at once; a hidden one is restyled on its next show.
    if (m_bar.toolbar && m_bar.toolbar->isVisible())
        StyleToolbar();
}

void TMyEdit::PaintBackground(QWidget* widget) const
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, m_background);
    pal.setColor(QPalette::Window, m_background);
    pal.setColor(QPalette::Button, m_background);
    widget->setPalette(pal);
}

void TMyEdit::StyleToolbar()
{
    m_toolbarStyled = true;
    // name() gives the colour as "#rrggbb" for the style sheet.
    const QColor background = m_background;
    // Narrow columns: small buttons without menu arrows, so all of them fit.
    m_bar.toolbar->setStyleSheet(
        QStringLiteral("QToolBar { background: %1; border: none; border-top: 1px solid #d8dde3; "
                       "spacing: 0px; padding: 1px; }"
                       "QToolButton { padding: 1px; margin: 0px; }"
                       "QToolButton::menu-indicator { image: none; width: 0px; }")
            .arg(background.name()));
}

// ---- other-projects pane ---------------------------------------------------------------

void TMyEdit::ShowOtherProjects()
{
    // A closed pane is filled when it opens: reading the neighbours' pages is most of a
    // re-dating otherwise.
    m_paneOutdated = m_otherProjects->isHidden();
    // Filled only when shown; a hidden pane is only marked outdated.
    if (!m_paneOutdated)
        m_otherProjects->ShowLines(m_page->OtherProjects());
}

QStringList TMyEdit::OtherProjectsLines() const
{
    // While the pane is outdated its text is stale, so the lines come from the page.
    return m_paneOutdated ? m_page->OtherProjects() : m_otherProjects->Lines();
}

void TMyEdit::CollapseOtherProjects()
{
    m_otherProjects->Collapse();
}

int TMyEdit::OtherProjectsHeight() const
{
    return m_otherProjects->Height();
}

void TMyEdit::btnShowAllCategoriesClick()
{
    m_otherProjects->Step(m_editorHeight);
    // Once a step opens an outdated pane, it is filled.
    if (m_paneOutdated && !m_otherProjects->isHidden())
        ShowOtherProjects();
}

void TMyEdit::OtherProjectsGutterClick(int line)
{
    if (m_group)
        m_group->Week().ToggleOtherProjectsLine(*m_page, line);
}

void TMyEdit::OtherProjectsDblClick()
{
    if (!m_group)
        return;
    const QString caretLine = m_otherProjects->textCursor().block().text();
    const int entry = m_group->Week().PaneEntry(caretLine);
    // ProjectRequested is emitted even for -1. An entry of 0 or more is a project line and nothing
    // more is done.
    Q_EMIT ProjectRequested(entry);
    if (entry >= 0)
        return;
    // An item: the project whose block holds it, for its details.
    const QString project = m_group->Week().PaneProject(*m_page, caretLine);
    if (!project.isEmpty()) {
        Q_EMIT ItemDetailsRequested(project, caretLine);
        OpenPaneDetails(project, caretLine);
    }
}

// ---- commands --------------------------------------------------------------------------

void TMyEdit::btnCheckAllClick()
{
    m_itemArea->setFocus();
    CheckAllClick();
}

void TMyEdit::CheckAllClick()
{
    if (ReadFailed())
        return;
    // CheckAllToggle returns the new lines and the new check-all state; the whole week is then
    // saved through the group.
    const CheckAllStep step = CheckAllToggle(Lines(), m_allChecked);
    ReplaceLines(step.lines);
    m_allChecked = step.checked;
    if (MenusBuilt())
        Action(QStringLiteral("actCheckAll"))->setChecked(m_allChecked);
    SaveGroup();
}

void TMyEdit::SortClick()
{
    if (!ReadFailed())
        ReplaceLines(SortLines(Lines(), QLocale()));
}

void TMyEdit::NumberLinesClick()
{
    SetLineNumbers(!LineNumbers());
    // Switching the line numbers ends any time lines.
    m_slots = 0;
    if (!MenusBuilt())
        return;
    // Exclusivity is turned off so that every time-lines action can be unchecked, then
    // ExclusiveOptional keeps at most one checked while allowing none.
    m_bar.timeLines->setExclusive(false);
    for (QAction* a : m_bar.timeLines->actions())
        a->setChecked(false);
    m_bar.timeLines->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
}

void TMyEdit::ClearClick()
{
    if (ReadFailed())
        return;
    ReplaceLines({});
    SaveGroup();
}

void TMyEdit::MoveFromLastDays(int days)
{
    if (m_group)
        m_group->Week().MoveUncheckedInto(*m_page, DaysBefore(Date(), days));
}

void TMyEdit::MoveFromNextWeekClick()
{
    if (m_group)
        m_group->Week().MoveUncheckedInto(*m_page, DayAfter(Date()));
}

void TMyEdit::MoveAllProjectsClick()
{
    if (m_group)
        m_group->Session().MoveUncompleted();
}

void TMyEdit::TimeLinesClick(int slotCount)
{
    // Triggers the time-lines action whose data equals the count; a count with no such action does
    // nothing.
    for (QAction* a : Menus().timeLines->actions()) {
        if (a->data().toInt() == slotCount)
            a->trigger();
    }
}

void TMyEdit::ApplyTimeLines(int slotCount)
{
    if (ReadFailed())
        return;
    m_slots = slotCount;
    // The numbers are turned off even when the count is 0 or less, which only ends the time lines.
    SetLineNumbers(false);
    // Taking the mark away only ends the time lines; there is nothing to ask.
    if (slotCount <= 0)
        return;
    const QStringList lines = TrimmedLines(Lines());
    // The start slot is asked for with the current time before the lines are rebuilt.
    m_startSlot = AskTimeLineStartSlot(slotCount, Clock::now().time());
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
    // An unbuilt toolbar starts with the label hidden.
    if (!on && !m_bar.toolbar)
        return;
    if (QAction* a = Toolbar()->findChild<QAction*>(QStringLiteral("actStopWatchLabel")))
        a->setVisible(on);
}

void TMyEdit::ShowPauseState()
{
    if (!MenusBuilt())
        return;
    for (const char* name : {"actPause", "actTimerPause"})
        Action(QString::fromLatin1(name))->setChecked(m_watch->Paused());
}

void TMyEdit::TimerStartClick()
{
    // The label is shown and TimingStarted is emitted before the watch starts.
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

void TMyEdit::StopWatchTick()
{
    m_watch->Tick();
}

void TMyEdit::TimerStopClick()
{
    if (!m_watch->Running())
        return;
    // Stop returns the elapsed seconds. The note goes beside the caret's line, counted from 1, and
    // only on a page that was read; TimingStopped is emitted either way.
    const qint64 seconds = m_watch->Stop();
    ShowStopWatch(false);
    ShowPauseState();
    if (!ReadFailed()) {
        const int caretLine = m_itemArea->textCursor().blockNumber() + 1;
        ReplaceLines(PlaceStopWatchNote(Lines(), caretLine, StopWatchNote(int(seconds))));
    }
    Q_EMIT TimingStopped();
}

// ---- printing, sending, folder ---------------------------------------------------------

QString TMyEdit::ListText(bool withPane) const
{
    QString text = TPagePrinter::FormatList(Lines(), LineNumbers(), 38);
    // The pane lines follow after a CRLF and never carry line numbers.
    if (withPane)
        text += QStringLiteral("\r\n") + TPagePrinter::FormatList(OtherProjectsLines(), false, 38);
    return text;
}

void TMyEdit::PrintLines(const QString& text)
{
    // The session's print font is used in a group, otherwise the font from the stored setting.
    const QFont font = m_group ? PrintFontOf(m_group->Session()) : PrintFontOf(PrintFontSetting());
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
    if (m_group)
        m_group->Session().PrintDayList(Date(), LongDate(), LineNumbers(), true);
}

void TMyEdit::btnSendTextClick()
{
    // Sending needs a group whose session has its settings loaded.
    if (!m_group || !m_group->Session().Config())
        return;
    const TConfig& config = *m_group->Session().Config();
    const QString subject = QStringLiteral("ToDo List :") + LongDate();
    TEmail* mail = MailText(config, subject, ListText(true), this, MailCheck::AlsoPlaceholderHost);
    // MailText can return null, and then nothing is sent.
    if (!mail)
        return;
    // The send button stays disabled until this mail finishes, and "Message Sent!" appears only
    // when the result reports it sent.
    m_bar.sendText->setEnabled(false);
    ShowMailProgress(mail, window());
    connect(mail, &TEmail::Finished, this, [this](const MailResult& result) {
        m_bar.sendText->setEnabled(true);
        if (result.sent())
            desktop().inform(QStringLiteral("Message Sent!"));
    });
}

void TMyEdit::btnOpenDataFolderClick()
{
    TDirBase::OpenFolder(Folder());
}

} // namespace taldrin
