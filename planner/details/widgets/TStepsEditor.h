#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace taldrin
{

// An item's steps, one per line, wrapped, with a gutter that shows a check mark beside each
// ticked step (its first character "/"); a click in the gutter ticks or unticks the line.
class TStepsEditor : public QPlainTextEdit
{
    Q_OBJECT
  public:
    explicit TStepsEditor(QWidget* parent);

    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    // Ticks an open step ("//" in front) or unticks a ticked one (the "//" run at its start
    // goes; an address further on stays). A blank line is left alone; false when nothing
    // changed.
    bool ToggleLine(int line);
    // The line drawn at a height of the viewport; -1 below the last.
    int LineAt(int y) const;
    // Where a line is drawn in the viewport; empty for no such line.
    QRect LineRect(int line) const;
    QWidget* Gutter() const { return m_gutter; }
    static constexpr int kGutterWidth = 20;

    void PaintGutter(QPaintEvent* event);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Tab puts in blanks to the next tab stop: a step file holds no tabs of the form's making.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* m_gutter;
};

} // namespace taldrin
