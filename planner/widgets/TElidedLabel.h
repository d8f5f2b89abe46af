#pragma once

#include <QLabel>

namespace taldrin
{

// A one-line label that shows "…" where its text does not fit, instead of cutting it off
// (a cut "Dec 2026" reads as "Dec 2"). text() keeps the whole text.
class TElidedLabel : public QLabel
{
    Q_OBJECT
  public:
    explicit TElidedLabel(QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace taldrin
