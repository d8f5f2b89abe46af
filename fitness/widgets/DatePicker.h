#pragma once

#include <QDateTimeEdit>

namespace fitness
{

// The date bar's picker, as wide as the widest date it can show in its locale and font (the
// plain date edit measures only its first and last date and cuts longer month names off).
class TDatePicker : public QDateTimeEdit
{
    Q_OBJECT
  public:
    using QDateTimeEdit::QDateTimeEdit;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace fitness
