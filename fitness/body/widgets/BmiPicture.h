#pragma once

#include <QPoint>
#include <QWidget>

namespace fitness
{

// The BMI chart picture: weight 40 .. 200 kg across, height 140 .. 340 cm up, coloured by
// index band, with the arrow whose top-left corner sits at the place ComputeBMI gives.
// Drawn in picture coordinates and scaled to the widget.
class TBmiPicture : public QWidget
{
  public:
    explicit TBmiPicture(QWidget* parent = nullptr);

    static constexpr QSize kPictureSize{312, 272};

    void SetArrow(int left, int top);
    QPoint Arrow() const { return m_arrow; }
    bool ArrowShown() const { return m_arrowShown; }

    QSize sizeHint() const override { return kPictureSize; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPoint m_arrow;
    bool m_arrowShown = false;
};

// The colour of each band, for the picture and its legend.
QColor BmiBandColour(double bmi);

} // namespace fitness
