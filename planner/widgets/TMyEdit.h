#pragma once

#include "planner/WeekView.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QWidget>
#include <functional>

class QLabel;
class QSplitter;

namespace taldrin
{

// Colours a day editor's lines: completed items (from "//") silver, struck through when
// CrossOut is on; braces and (* *) comments the same; numbers and symbols in their colours.
class TCompletedHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
  public:
    explicit TCompletedHighlighter(QTextDocument* document);
    void SetCrossOut(bool on);
    bool CrossOut() const { return m_crossOut; }
    // The other-projects pane's variant: bold orange symbols.
    void SetOrangeSymbols(bool on);

  protected:
    void highlightBlock(const QString& text) override;

  private:
    bool m_crossOut = true;
    bool m_orangeSymbols = false;
};

class TItemArea;

// The check-box gutter beside the item area: an empty box for every item, a check mark over
// it for completed ones, and optionally line numbers. A click toggles the line.
class TGutter : public QWidget
{
    Q_OBJECT
  public:
    explicit TGutter(TItemArea& area);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    TItemArea& m_area;
};

// The item area: one day page, one item per line, word-wrapped, with the gutter.
class TItemArea : public QPlainTextEdit
{
    Q_OBJECT
  public:
    explicit TItemArea(QWidget* parent);

    TGutter* Gutter() const { return m_gutter; }
    int GutterWidth() const;
    void SetLineNumbers(bool on);
    bool LineNumbers() const { return m_lineNumbers; }
    // Whether a line has an item details file (draws the steps mark); none until set.
    void SetStepsLookup(std::function<bool(const QString&)> lookup) { m_steps = std::move(lookup); }
    bool HasSteps(const QString& line) const { return m_steps && m_steps(line); }
    // The line (block) shown at a y position of the viewport, -1 below the last line.
    int LineAt(int y) const;
    // Where a line (block) is drawn in the viewport; empty for no such line.
    QRect LineRect(int line) const;

    void PaintGutter(QPaintEvent* event);

  Q_SIGNALS:
    void GutterClicked(int line);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);

    TGutter* m_gutter;
    bool m_lineNumbers = false;
    std::function<bool(const QString&)> m_steps;
};

// One day editor: a date strip (big day number, weekday, month), the item area with its
// gutter, the other-projects pane under it behind a splitter (collapsed until opened) and a
// toolbar that is shown while the editor is in use.
class TMyEdit : public QWidget
{
    Q_OBJECT
  public:
    TMyEdit(int tag, QWidget* parent);
    ~TMyEdit() override;

    int Tag() const { return m_tag; }
    QString Name() const { return QString::number(m_tag); }

    QString Folder() const { return m_folder; }
    void SetFolder(const QString& folder) { m_folder = folder; }
    // The project this editor last worked for (empty until set).
    QString Project() const { return m_project; }
    void SetProject(const QString& project) { m_project = project; }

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
    void SetLines(const QStringList& lines);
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
    void SetLineNumbers(bool on) { m_itemArea->SetLineNumbers(on); }
    bool LineNumbers() const { return m_itemArea->LineNumbers(); }

    // Size from the week view's layout; the date labels follow the width.
    void ApplySize(int width, int height);
    int EditorHeight() const { return m_editorHeight; }
    void SetEditorHeight(int height) { m_editorHeight = height; }
    const DayLabelStyle& LabelStyle() const { return m_style; }

    void SetOtherProjectsLines(const QStringList& lines);
    QStringList OtherProjectsLines() const;
    // Collapses the other-projects pane and hides its splitter handle.
    void CollapseOtherProjects();
    // Opens the pane at the given height and shows the splitter handle.
    void OpenOtherProjects(int height);
    int OtherProjectsHeight() const;

    TItemArea* ItemArea() const { return m_itemArea; }
    QPlainTextEdit* OtherProjectsPane() const { return m_otherProjects; }
    TCompletedHighlighter* Highlighter() const { return m_highlighter; }
    TCompletedHighlighter* OtherProjectsHighlighter() const { return m_otherHighlighter; }
    QSplitter* Splitter() const { return m_splitter; }
    QWidget* DateStrip() const { return m_dateStrip; }
    QLabel* DayNumberLabel() const { return m_dayNumber; }
    QLabel* WeekdayLabel() const { return m_weekday; }
    QLabel* MonthLabel() const { return m_month; }
    // Empty until the editor's commands are added; hidden until the editor is in use.
    QWidget* Toolbar() const { return m_toolbar; }
    QColor Background() const { return m_background; }

  Q_SIGNALS:
    void Entered(TMyEdit* editor);
    void Left(TMyEdit* editor);
    void Clicked(TMyEdit* editor);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowTexts();
    void ShowReadState();
    void Colour(const QColor& background);

    int m_tag;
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

    QWidget* m_dateStrip;
    QLabel* m_dayNumber;
    QLabel* m_weekday;
    QLabel* m_month;
    QSplitter* m_splitter;
    TItemArea* m_itemArea;
    QPlainTextEdit* m_otherProjects;
    TCompletedHighlighter* m_highlighter;
    TCompletedHighlighter* m_otherHighlighter;
    QWidget* m_toolbar;
};

} // namespace taldrin
