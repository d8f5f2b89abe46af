#pragma once

#include "planner/widgets/TLineGutter.h"

#include <QIcon>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRect>
#include <QSyntaxHighlighter>
#include <QWidget>
#include <functional>

class QPainter;

namespace taldrin
{

// The day editor's own pictures (toolbar, gutter marks), by name: configure, checkall, clock,
// categories, message, print, folder, steps, newitem, details; checkbox and checkmark are
// the planner's gutter pictures.
QIcon EditorIcon(const QString& name);
QPixmap EditorPixmap(const QString& name, int size);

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

// The item area: one day page, one item per line, word-wrapped, with the gutter. The
// other-projects pane is one too, with the pane's gutter.
class TItemArea : public QPlainTextEdit
{
    Q_OBJECT
  public:
    enum class GutterStyle { Items, OtherProjects };
    explicit TItemArea(QWidget* parent, GutterStyle style = GutterStyle::Items);

    GutterStyle Style() const { return m_style; }

    TLineGutter* Gutter() const { return m_gutter; }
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
    void PaintItemMarks(QPainter& p, const QRect& line, const QString& text);
    void PaintPaneMarks(QPainter& p, const QRect& line, const QString& text);

    GutterStyle m_style;
    TLineGutter* m_gutter;
    bool m_lineNumbers = false;
    std::function<bool(const QString&)> m_steps;
};

} // namespace taldrin
