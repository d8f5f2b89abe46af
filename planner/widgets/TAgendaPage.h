#pragma once

#include "planner/widgets/TLineGutter.h"

#include "planner/Agenda.h"
#include "planner/PlannerSession.h"

#include <QPlainTextEdit>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QSplitter;
class QTextBlock;
class QToolButton;

namespace taldrin
{

class PageRegistry;
// One of the agenda's three read-only lists: one agenda line per line, in the list's colour,
// with a check mark (completed list) or an empty box (the other two) beside every item. A
// plain-text view, so a refresh lays out only the lines on view however long the range; a
// very long item is shown cut short, as in the day editors, and kept whole.
class TAgendaList : public QPlainTextEdit
{
    Q_OBJECT
  public:
    enum Kind { Completed, Upcoming, PastDue };

    TAgendaList(Kind kind, QWidget* parent);

    Kind ListKind() const { return m_kind; }
    // The list's text as built (lines separated by "\n"); the view keeps its scroll position.
    void SetListText(const QString& text);
    // The whole text and a whole line, long items included.
    QString ListText() const;
    QString LineText(int line) const;

    TLineGutter* Gutter() const { return m_gutter; }
    int GutterWidth() const;
    // The line (block) drawn at a y position of the viewport, -1 below the last line.
    int LineAt(int y) const;
    QRect LineRect(int line) const;
    void PaintGutter(QPaintEvent* event);

  Q_SIGNALS:
    void CheckBoxClicked(int line);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Space toggles the item on the caret's line, as a click on its box does.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void UpdateGutterGeometry();
    QRectF BlockRect(const QTextBlock& block) const;
    QTextBlock BlockAt(int y) const;

    Kind m_kind;
    TLineGutter* m_gutter;
};

// The agenda ("Schedule"): the selected project's completed, upcoming and past-due items of
// N days around today, built afresh from the day pages each time it comes on view, and on
// view at each project selection, range change, new day or rescheduling.
// Check boxes, "Check All" and "Delete All" rewrite the pages; the day editors then read theirs
// again.
class TAgendaPage : public QWidget, public PlannerPage
{
    Q_OBJECT
  public:
    TAgendaPage(PlannerSession& session, QWidget* parent);
    // Its place: the project area's Schedule page.
    static void Register(PageRegistry& registry);

    // The project whose pages are shown; also sets the title P + " Overview".
    void SetProject(const QString& project);
    QString Project() const { return m_project; }

    // Range label, titles and lists from the pages, then the sizing.
    void Refresh();
    // The same while on view; otherwise only the range label, the rest at the next showing.
    void RefreshOnView();
    // Completed and upcoming lists a third of the width each, past due the rest; then the
    // titles and buttons follow the splitters.
    void SizeLists();
    int Days() const;

    // What the controls do.
    void ClickCheckBox(TAgendaList::Kind kind, int line);
    void CheckAllClick();
    void DeleteAllClick();
    void EmailList(TAgendaList::Kind kind);
    void PrintList(TAgendaList::Kind kind);
    void ShowMenu(TAgendaList::Kind kind);

    QSlider* RangeSlider() const { return m_slider; }
    QLabel* RangeLabel() const { return m_rangeLabel; }
    QLabel* Title() const { return m_title; }
    TAgendaList* List(TAgendaList::Kind kind) const { return m_lists[kind]; }
    QLabel* ListTitle(TAgendaList::Kind kind) const { return m_titles[kind]; }
    QToolButton* MenuButton(TAgendaList::Kind kind) const { return m_menuButtons[kind]; }
    QMenu* Menu(TAgendaList::Kind kind) const { return m_menus[kind]; }
    QPushButton* CheckAllButton() const { return m_checkAll; }
    QPushButton* DeleteAllButton() const { return m_deleteAll; }
    QSplitter* Splitter() const { return m_splitter; }
    QWidget* Header() const { return m_header; }
    const AgendaLists& Lists() const { return m_built; }

    // What it follows.
    void ProjectSelected(const QString& project) override;
    void PageShown(PlannerPageSlot slot) override;
    void NewDay(const QDate& today) override;
    void PagesChanged() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlaceHeader();
    void BuildMenu(TAgendaList::Kind kind);
    const AgendaList& Built(TAgendaList::Kind kind) const;
    QString ListText(TAgendaList::Kind kind) const;
    void AfterChange(const QStringList& statusMessages);

    bool OnView() const;

    PlannerSession& m_session;
    QString m_project;
    AgendaLists m_built;

    QLabel* m_title;
    QSlider* m_slider;
    QLabel* m_rangeLabel;
    QWidget* m_header;
    QSplitter* m_splitter;
    TAgendaList* m_lists[3];
    QLabel* m_titles[3];
    QToolButton* m_menuButtons[3];
    QMenu* m_menus[3];
    QPushButton* m_checkAll;
    QPushButton* m_deleteAll;
};

} // namespace taldrin
