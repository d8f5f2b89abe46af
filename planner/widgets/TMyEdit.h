#pragma once

#include "planner/DayPageDocument.h"
#include "planner/EditorCommands.h"
#include "planner/WeekView.h"
#include "planner/widgets/DayEditorBar.h"
#include "planner/widgets/TItemArea.h"

#include <QDate>
#include <QPointer>
#include <QToolBar>
#include <QWidget>
#include <memory>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolButton;

namespace taldrin
{

class StopWatch;
class TDateStrip;
class TEditorGroup;
class TOtherProjectsPane;

// One day editor, the view of a day page (DayPageDocument) and of a stop-watch: a date strip
// (big day number, weekday, month), the item area with its gutter, the other-projects pane
// under it behind a splitter (collapsed until opened) and a toolbar shown while the editor is
// in use. The page decides what is read and written; the rules behind the commands live in
// EditorCommands and WeekPages; the editor reads its text, calls them and shows the result.
// Commands that reach the other editors or the session go through its group (none in a lone
// editor, which keeps a page of its own).
class TMyEdit : public QWidget, public PageText
{
    Q_OBJECT
  public:
    // A lone editor with a page of its own.
    TMyEdit(int tag, QWidget* parent);
    // The editor of a week's page.
    TMyEdit(DayPageDocument& page, QWidget* parent);
    ~TMyEdit() override;

    DayPageDocument& Page() const { return *m_page; }
    int Tag() const { return m_page->Tag(); }
    QString Name() const { return QString::number(Tag()); }

    // The item details need the group's session: a lone editor has none.
    void SetGroup(TEditorGroup* group)
    {
        m_group = group;
        m_detailsAvailable = group != nullptr;
    }
    TEditorGroup* Group() const { return m_group; }

    QString Folder() const { return m_page->Folder(); }
    void SetFolder(const QString& folder) { m_page->SetFolder(folder); }
    // The project commands work for: the page's own, else the one the project week shows.
    QString CommandProject() const;

    QDate Date() const { return m_page->Date(); }
    QString PagePath() const { return m_page->PagePath(); }
    bool Loaded() const { return m_page->Loaded(); }
    bool ReadFailed() const { return m_page->ReadFailed(); }
    const DayTexts& Texts() const { return m_texts; }
    QString ShortDate() const { return m_texts.shortDate; }
    QString LongDate() const { return m_texts.longDate; }

    // A lone editor's re-dating (a week's pages are re-dated by WeekPages).
    void Redate(const QDate& day, bool save, bool crossOut, bool lineNumbers);
    bool SavePage(QString* error = nullptr) const { return m_page->Save(error); }
    bool ReloadPage(QString* error = nullptr) { return m_page->Reload(error); }

    // The item area's lines; none when the text is empty.
    QStringList Lines() const override;
    // Sets the text afresh (no undo back to the text before).
    void SetLines(const QStringList& lines) override;
    // A command's new text: one step the user can undo.
    void ReplaceLines(const QStringList& lines);
    bool HasLines() const { return !Lines().isEmpty(); }

    // Replaces a non-blank line by its toggled form; false when nothing changed.
    bool ToggleLine(int line);
    // The keyboard's tick: the caret line's item.
    void ToggleCaretLineClick();

    void SetCrossOut(bool on);
    // The number-lines toggle: line numbers in the gutter, the menu's check mark.
    void SetLineNumbers(bool on);
    bool LineNumbers() const { return m_itemArea->LineNumbers(); }

    // Size from the week view's layout; the date labels follow the width.
    void ApplySize(int width, int height);
    int EditorHeight() const { return m_editorHeight; }
    void SetEditorHeight(int height) { m_editorHeight = height; }
    const DayLabelStyle& LabelStyle() const { return m_style; }

    // ---- other-projects pane
    QStringList OtherProjectsLines() const;
    // Collapses the other-projects pane and hides its splitter handle.
    void CollapseOtherProjects();
    int OtherProjectsHeight() const;
    // A click in the pane's gutter: the line toggled in the pane and in its project's page.
    void OtherProjectsGutterClick(int line);
    // A double click in the pane: the caret line's project is asked for.
    void OtherProjectsDblClick();
    // "Show All Categories": closed -> 2/5 of the editor -> 3/4 -> closed.
    void btnShowAllCategoriesClick();
    int CategoriesState() const;

    // ---- commands (menus and toolbar)
    void btnCheckAllClick(); // focus into the item area, then "Check All"
    void CheckAllClick();    // the menu item: check all, or uncheck all when checked
    void SortClick();
    void NumberLinesClick();
    void ClearClick();
    // "Move Unchecked": the open items of the days before (or the day after) come in.
    void MoveFromLastDays(int days);
    void MoveFromNextWeekClick();
    void MoveAllProjectsClick();
    // A double click on "Configure" moves yesterday's open items in.
    void btnConfigureDblClick() { MoveFromLastDays(1); }

    // Time lines: 24, 48 or 96 slots a day; the radio item chosen toggles its mark.
    void TimeLinesClick(int slotCount);
    void ApplyTimeLines(int slotCount);
    void StartTimeLineMenu() { m_startSlot = 0; }
    int TimeLineSlots() const { return m_slots; }

    // Stop-watch.
    void TimerStartClick();
    void TimerPauseClick();
    void TimerStopClick();
    // The stop-watch's timer tick: the label shows the time that passed (tests move the
    // clock, then call it).
    void StopWatchTick();
    int StopWatchSeconds() const;
    bool StopWatchRunning() const;
    bool StopWatchPaused() const;

    // Printing and sending; print failures are shown, nothing is raised.
    void PrintCategoryClick();
    void PrintGroupClick();
    void PrintDayClick();
    void btnSendTextClick();
    void btnOpenDataFolderClick();

    // ---- item details (the form TfrmAdd, modal)
    // "Add Reminder" and the new-item button: a new item, added as the last line.
    void AddReminderClick();
    // "Edit Reminder" and a double click: the caret line's item; a name changed in the form
    // renames the line.
    void EditReminderClick();
    // The details button: the pane's caret item while the pane has the focus, the caret
    // line's item, or, on a blank line, "Add ToDo" with the page's lines as the steps.
    void btnDetailsClick();
    // The details of an item of the pane, in its own project's page.
    void OpenPaneDetails(const QString& project, const QString& item);

    // An editor comes into use: a click in its item area.
    void ItemAreaClick();
    // Brings the menus' check marks and enabled states up to date.
    void UpdateMenus();

    // ---- parts
    TItemArea* ItemArea() const { return m_itemArea; }
    TItemArea* OtherProjectsPane() const;
    TCompletedHighlighter* Highlighter() const { return m_highlighter; }
    TCompletedHighlighter* OtherProjectsHighlighter() const { return m_otherHighlighter; }
    QSplitter* Splitter() const { return m_splitter; }
    QWidget* DateStrip() const;
    QLabel* DayNumberLabel() const;
    QLabel* WeekdayLabel() const;
    QLabel* MonthLabel() const;
    // The toolbar is hidden until the editor is in use, and built when first needed.
    QLabel* StopWatch() const { return Tools().stopWatch; }
    QWidget* Toolbar() const { return Tools().toolbar; }
    void HideToolbar();
    // The menus and their actions are built on first use.
    QMenu* EditorMenu() const { return Menus().editorMenu; }
    QMenu* ConfigureMenu() const { return Menus().configureMenu; }
    QMenu* ClockMenu() const { return Menus().clockMenu; }
    QMenu* PrintMenu() const { return Menus().printMenu; }
    QAction* Action(const QString& objectName) const;
    QColor Background() const { return m_background; }

  Q_SIGNALS:
    void Entered(taldrin::TMyEdit* editor);
    // A double click in the pane: the entry it names (-1: none).
    void ProjectRequested(int entryIndex);
    // ... and for an item there, its project and text (for the item details).
    void ItemDetailsRequested(const QString& project, const QString& item);
    void TimingStarted();
    void TimingPaused(bool paused);
    void TimingStopped();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    const DayEditorBar& Tools() const;
    const DayEditorBar& Menus() const;
    void PaintBackground(QWidget* widget) const;
    bool MenusBuilt() const { return m_bar.editorMenu != nullptr; }
    void ShowPage();
    void ShowOtherProjects();
    void ShowReadState();
    void ShowTexts();
    void ShowStopWatch(bool on);
    void ShowPauseState();
    void Colour(const QColor& background);
    void StyleToolbar();
    void FocusChanged(QWidget* old, QWidget* now);
    bool Owns(const QWidget* widget) const;
    bool ItemAreaKey(QKeyEvent* event);
    void SaveGroup();
    void PrintLines(const QString& text);
    QString ListText(bool withPane) const;
    bool HasStepsFile(const QString& line) const;
    void AddToDo();
    void DetailsClosed();

    std::unique_ptr<DayPageDocument> m_ownPage;
    // The week's page outlives the editor, except while the window is torn down.
    QPointer<DayPageDocument> m_page;
    TEditorGroup* m_group = nullptr;
    DayTexts m_texts;
    DayLabelStyle m_style;
    int m_editorHeight = 0;
    QColor m_background = Qt::white;
    // The pane was closed when its page's lines changed: they are shown when it opens.
    bool m_paneOutdated = false;
    bool m_toolbarStyled = false;
    int m_slots = 0;
    int m_startSlot = 0;
    bool m_allChecked = false;
    // The item details open only from an editor of the group; elsewhere their buttons and
    // items stay hidden.
    bool m_detailsAvailable = false;
    taldrin::StopWatch* m_watch;

    TDateStrip* m_dateStrip = nullptr;
    QSplitter* m_splitter = nullptr;
    TItemArea* m_itemArea = nullptr;
    TOtherProjectsPane* m_otherProjects = nullptr;
    TCompletedHighlighter* m_highlighter = nullptr;
    TCompletedHighlighter* m_otherHighlighter = nullptr;
    // A week makes fourteen editors and the user works in one: each builds its toolbar and
    // menus when they are first needed.
    mutable DayEditorBar m_bar;
    QMetaObject::Connection m_focusWatch;
    QTimer* m_configureMenuDelay;
};

} // namespace taldrin
