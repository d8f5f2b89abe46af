#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTimer;

namespace taldrin
{

// "Add Topic": asks for the name of a new topic or question. The field starts as "Topic
// Name"; a second after the dialog opens the keyboard focus moves into it.
class TAddTopic final : public QDialog
{
    Q_OBJECT
  public:
    explicit TAddTopic(QWidget* parent = nullptr);

    QLineEdit* Field() const { return m_field; }
    QString TopicName() const;
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QTimer* FocusTimer() const { return m_focusTimer; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLineEdit* m_field;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QTimer* m_focusTimer;
};

} // namespace taldrin
