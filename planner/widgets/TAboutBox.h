#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace taldrin
{

class TConfig;

// The About box: a picture, "Version " + the version text, the product's short web address
// (opens the home page) and the credits.
class TAboutBox : public QDialog
{
    Q_OBJECT
  public:
    TAboutBox(const TConfig& config, QWidget* parent);

    QLabel* VersionLabel() const { return m_version; }
    QLabel* LinkLabel() const { return m_link; }
    QPlainTextEdit* Credits() const { return m_credits; }
    QPushButton* CloseButton() const { return m_close; }

  private:
    QLabel* m_version;
    QLabel* m_link;
    QPlainTextEdit* m_credits;
    QPushButton* m_close;
};

} // namespace taldrin
