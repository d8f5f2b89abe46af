#pragma once

#include <QWidget>

class QPainter;
#include <functional>

// The column beside a text view where per-line boxes and marks are drawn. The view paints
// it and tells which line a height falls on; a left click reports that line.
class TLineGutter : public QWidget
{
    Q_OBJECT
  public:
    struct Host {
        std::function<int()> width;
        std::function<void(QPaintEvent*)> paint;
        std::function<int(int y)> lineAt;
    };

    TLineGutter(QWidget* parent, Host host);
    QSize sizeHint() const override;

    // The gutter's ground in the view's base colour, with the thin rule at its right edge.
    void PaintBackground(QPainter& p, const QRect& area, const QColor& base) const;

  Q_SIGNALS:
    void LineClicked(int line);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    Host m_host;
};
