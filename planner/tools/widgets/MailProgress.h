#pragma once

#include <QDialog>

class QPushButton;

namespace taldrin
{

class TEmail;

// A window-modal progress dialog over one send, with a Cancel button that stops it. It shows
// only when the send takes a moment, and goes away when the send ends.
class TMailProgress final : public QDialog
{
  public:
    static constexpr int kShowDelayMs = 300;

    TMailProgress(TEmail* mail, QWidget* parent);

  private:
    QPushButton* m_cancel;
    bool m_ended = false;
};

// Shows the progress dialog for a send that MailText started; nothing when it started none.
void ShowMailProgress(TEmail* mail, QWidget* parent);

} // namespace taldrin
