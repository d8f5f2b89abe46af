#pragma once

#include <QLabel>

namespace fitness
{

// A text that acts like a link: pointing-hand cursor, click or Enter/Space from the
// keyboard raises clicked().
class TLinkLabel : public QLabel
{
    Q_OBJECT
  public:
    explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);

  Q_SIGNALS:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace fitness
