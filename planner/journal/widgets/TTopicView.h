#pragma once

#include "planner/journal/TopicBook.h"
#include "planner/widgets/TLineGutter.h"

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QWidget>
#include <memory>

class QLabel;
class QListWidget;
class QToolButton;

namespace taldrin
{

class PlannerSession;

// A page editor with a numbered gutter; the journal's also draws a check mark beside every
// ticked line (first character "/") and reports clicks on the gutter.
class TTopicEditor : public QPlainTextEdit
{
    Q_OBJECT
  public:
    TTopicEditor(int digits, bool checkMarks, QWidget* parent);

    TLineGutter* Gutter() const { return m_gutter; }
    int GutterWidth() const;
    int LineAt(int y) const;
    QRect LineRect(int line) const;
    // Replaces one line by its toggled form (one undoable edit); false for a blank line.
    bool ToggleLine(int line);

  Q_SIGNALS:
    void GutterClicked(int line);
    void FocusLost();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void PaintGutter(QPaintEvent* event);
    void UpdateGutterGeometry();

    int m_digits;
    bool m_checkMarks;
    TLineGutter* m_gutter;
};

// The journal's comment style: from "//" to the end of the line, and text in braces or
// between "(*" and "*)" (across lines too), drawn silver, italic and struck through.
class TTickHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
  public:
    explicit TTickHighlighter(QTextDocument* document);

  protected:
    void highlightBlock(const QString& text) override;
};

// What the journal and the decision aid share: the topic buttons and list on the left, the
// book of topics behind them, and when pages are saved. The right side is each view's own.
class TTopicView : public QWidget
{
    Q_OBJECT
  public:
    TTopicView(PlannerSession& session, TopicTool tool, QWidget* parent);
    ~TTopicView() override;

    TopicBook* Book() const { return m_book.get(); }
    QListWidget* Topic_list() const { return m_list; }
    QToolButton* AddButton() const { return m_add; }
    QToolButton* DeleteButton() const { return m_delete; }
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }
    QLabel* Title_Label() const { return m_title; }

    // The list's handlers.
    void Topic_listClick();
    void Topic_Add_ButtonClick();
    void Topic_Delete_ButtonClick();
    void topic_up_buttonClick();
    void topic_down_buttonClick();

    // The editors' lines into the book, and every changed page written.
    void SaveCurrentPages();
    // The pages and then the list written (the program closes).
    void FormClose();

  protected:
    // The right side: the heading first, the view's own controls under it.
    QWidget* PageArea() const { return m_pageArea; }
    virtual QString Heading(const QString& topic) const = 0;
    // Editors into the book, and the book's pages into the editors.
    virtual void PushPages() = 0;
    virtual void ShowPages() = 0;

  private:
    void SessionOpened();
    void ShowTopics();
    int SelectedRow() const;
    void Report(const QStringList& notSaved, const QStringList& notDeleted = {});
    void SaveTopicList();

    PlannerSession& m_session;
    TopicTool m_tool;
    std::unique_ptr<TopicBook> m_book;
    QListWidget* m_list;
    QToolButton* m_add;
    QToolButton* m_delete;
    QToolButton* m_up;
    QToolButton* m_down;
    QLabel* m_title;
    QWidget* m_pageArea;
};

} // namespace taldrin
