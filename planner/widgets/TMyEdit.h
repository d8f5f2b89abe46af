#pragma once

#include "planner/EditorCommands.h"
#include "planner/StopWatch.h"
#include "planner/WeekView.h"
#include "planner/widgets/TItemArea.h"

#include <QDate>
#include <QFont>
#include <QWidget>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolButton;

namespace taldrin
{

class TEditorGroup;

// One day editor: a date strip (big day number, weekday, month), the item area with its
// gutter, the other-projects pane under it behind a splitter (collapsed until opened) and a
// toolbar that is shown while the editor is in use. The rules behind its commands live in
// EditorCommands, OtherProjects and AllProjects; the editor reads its text, calls them and
// shows the result. Commands that reach the other editors or the main window go through its
// group (none in a lone editor).
class TMyEdit : public QWidget
{
    Q_OBJECT
  public:
    TMyEdit(int tag, QWidget* parent);
    ~TMyEdit() override;

    int Tag() const { return m_tag; }
    QString Name() const { return QString::number(m_tag); }

    void SetGroup(TEditorGroup* group) { m_group = group; }
    TEditorGroup* Group() const { return m_group; }

    QString Folder() const { return m_folder; }
    void SetFolder(const QString& folder) { m_folder = folder; }
    // The project this editor last worked for (empty until set).
    QString Project() const { return m_project; }
    void SetProject(const QString& project) { m_project = project; }
    // The project commands work for: the editor's own, else the group's selected one.
    QString CommandProject() const;

    QDate Date() const { return m_date; }
    QString PagePath() const { return m_pagePath; }
    bool Loaded() const { return m_loaded; }
    // The page exists but could not be read: the editor is read-only and writes nothing.
    bool ReadFailed() const { return m_readFailed; }
    const DayTexts& Texts() const { return m_texts; }
    QString ShortDate() const { return m_texts.shortDate; }
    QString LongDate() const { return m_texts.longDate; }

    // Moves the editor to a day: writes back first when save is set and a file was loaded
    // (an emptied page included), then loads the day's page or empties the text.
    void Redate(const QDate& day, bool save, bool crossOut, bool lineNumbers);

    // The item area's lines; none when the text is empty.
    QStringList Lines() const;
    // Sets the text afresh (no undo back to the text before).
    void SetLines(const QStringList& lines);
    // A command's new text: one step the user can undo.
    void ReplaceLines(const QStringList& lines);
    bool HasLines() const { return !Lines().isEmpty(); }
    // Writes the text to the page (an empty text gives an empty file).
    bool SavePage(QString* error = nullptr) const;
    // Empties the text and clears the loaded flag, so nothing is written back.
    void ForgetPage();
    // Reads the page again; sets the loaded flag.
    bool ReloadPage(QString* error = nullptr);

    // Replaces a non-blank line by its toggled form; false when nothing changed.
    bool ToggleLine(int line);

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
    void SetOtherProjectsLines(const QStringList& lines);
    QStringList OtherProjectsLines() const;
    // Collapses the other-projects pane and hides its splitter handle.
    void CollapseOtherProjects();
    // Opens the pane at the given height and shows the splitter handle.
    void OpenOtherProjects(int height);
    int OtherProjectsHeight() const;
    // A click in the pane's gutter: the line toggled in the pane and in its project's page.
    void OtherProjectsGutterClick(int line);
    // A double click in the pane: the caret line's project is asked for.
    void OtherProjectsDblClick();
    // "Show All Categories": closed (1) -> 2/5 of the editor (2) -> 3/4 (3) -> closed.
    void btnShowAllCategoriesClick();
    int CategoriesState() const { return m_categoriesState; }

    // ---- commands (menus and toolbar)
    void btnCheckAllClick(); // focus into the item area, then "Check All"
    void CheckAllClick();    // the menu item: check all, or uncheck all when checked
    void SortClick();
    void NumberLinesClick();
    void ClearClick();
    // "Move Unchecked": the open items of the days before (or the day after) come in.
    void MoveUncheckedFrom(const QList<QDate>& sourceDays);
    void MoveFromLastDays(int days) { MoveUncheckedFrom(DaysBefore(m_date, days)); }
    void MoveFromNextWeekClick() { MoveUncheckedFrom(DayAfter(m_date)); }
    void MoveAllProjectsClick();
    // A double click on "Configure" moves yesterday's open items in.
    void btnConfigureDblClick() { MoveFromLastDays(1); }

    // Time lines: 24, 48 or 96 slots a day; the radio item chosen toggles its mark.
    void TimeLinesClick(int slotCount);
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

    // An editor comes into use: a click in its item area.
    void ItemAreaClick();

    // ---- parts
    TItemArea* ItemArea() const { return m_itemArea; }
    TItemArea* OtherProjectsPane() const { return m_otherProjects; }
    TCompletedHighlighter* Highlighter() const { return m_highlighter; }
    TCompletedHighlighter* OtherProjectsHighlighter() const { return m_otherHighlighter; }
    QSplitter* Splitter() const { return m_splitter; }
    QWidget* DateStrip() const { return m_dateStrip; }
    QLabel* DayNumberLabel() const { return m_dayNumber; }
    QLabel* WeekdayLabel() const { return m_weekday; }
    QLabel* MonthLabel() const { return m_month; }
    QLabel* StopWatch() const { return m_stopWatch; }
    // Hidden until the editor is in use.
    QWidget* Toolbar() const { return m_toolbar; }
    QMenu* EditorMenu() const { return m_editorMenu; }
    QMenu* ConfigureMenu() const { return m_configureMenu; }
    QMenu* ClockMenu() const { return m_clockMenu; }
    QMenu* PrintMenu() const { return m_printMenu; }
    QAction* Action(const QString& objectName) const;
    QColor Background() const { return m_background; }

  Q_SIGNALS:
    void Entered(TMyEdit* editor);
    void Left(TMyEdit* editor);
    void Clicked(TMyEdit* editor);
    // Passed on by the group (see TEditorGroup).
    void ProjectRequested(int entryIndex);
    void RescheduleAllRequested();
    void StatusMessage(const QString& text);
    void TimingStarted();
    void TimingPaused(bool paused);
    void TimingStopped();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildToolbar();
    void BuildMenus();
    QAction* AddAction(QMenu* menu, const QString& text, const QString& name,
                       void (TMyEdit::*handler)());
    void ShowEditorMenu(const QPoint& at);
    void UpdateMenus();
    void ApplyTimeLines(int slotCount);
    void ShowStopWatch(bool on);
    void ShowPauseState();
    void ShowTexts();
    void ShowReadState();
    void Colour(const QColor& background);
    void LayDateStripButtons();
    void FocusChanged(QWidget* old, QWidget* now);
    bool Owns(const QWidget* widget) const;
    void SaveGroup();
    void PrintLines(const QString& text);
    QString ListText(bool withPane) const;
    bool HasStepsFile(const QString& line) const;

    int m_tag;
    TEditorGroup* m_group = nullptr;
    QString m_folder;
    QString m_project;
    QDate m_date;
    QString m_pagePath;
    bool m_loaded = false;
    bool m_readFailed = false;
    DayTexts m_texts;
    DayLabelStyle m_style;
    int m_editorHeight = 0;
    QColor m_background = Qt::white;
    int m_categoriesState = 1;
    int m_slots = 0;
    int m_startSlot = 0;
    bool m_allChecked = false;
    // Item details form: until it exists its buttons and items stay hidden.
    bool m_detailsAvailable = false;

    QWidget* m_dateStrip;
    QLabel* m_dayNumber;
    QLabel* m_weekday;
    QLabel* m_month;
    QToolButton* m_newItem;
    QToolButton* m_details;
    QSplitter* m_splitter;
    TItemArea* m_itemArea;
    TItemArea* m_otherProjects;
    TCompletedHighlighter* m_highlighter;
    TCompletedHighlighter* m_otherHighlighter;
    QWidget* m_toolbar;
    QToolButton* m_configure = nullptr;
    QToolButton* m_checkAll = nullptr;
    QToolButton* m_clock = nullptr;
    QLabel* m_stopWatch = nullptr;
    QToolButton* m_categories = nullptr;
    QToolButton* m_sendText = nullptr;
    QToolButton* m_print = nullptr;
    QToolButton* m_openFolder = nullptr;
    QMenu* m_editorMenu = nullptr;
    QMenu* m_configureMenu = nullptr;
    QMenu* m_clockMenu = nullptr;
    QMenu* m_printMenu = nullptr;
    QActionGroup* m_timeLines = nullptr;
    QMetaObject::Connection m_focusWatch;
    taldrin::StopWatch* m_watch;
    QTimer* m_configureMenuDelay;
};

} // namespace taldrin
