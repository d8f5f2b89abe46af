/*
 * Builds a dialog that asks for a topic name. It has a bold heading, a prompt, a line edit
 * prefilled with "Topic Name", and OK and Cancel buttons wired to accept and reject. Callers run
 * it and then read TopicName(), which returns the field's text as it stands, so the prefilled text
 * if the user changed nothing. Each showing starts a one-shot, one-second timer whose timeout puts
 * the keyboard focus in the field.
 */
#include "planner/journal/widgets/TAddTopic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace taldrin
{

TAddTopic::TAddTopic(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AddTopic"));
    setWindowTitle(QStringLiteral("Add Topic"));
    auto* title = new QLabel(QStringLiteral("New Plan"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    auto* line = new QLabel(QStringLiteral("Enter a new name or topic"), this);
    line->setObjectName(QStringLiteral("lblPrompt"));
    m_field = new QLineEdit(QStringLiteral("Topic Name"), this);
    m_field->setObjectName(QStringLiteral("edtTopic"));
    m_field->setMinimumWidth(280);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    // As the dialog's default button, OK is pressed by Enter in the line edit, so Enter accepts
    // the dialog.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(line);
    layout->addWidget(m_field);
    layout->addLayout(buttons);

    m_focusTimer = new QTimer(this);
    m_focusTimer->setObjectName(QStringLiteral("FocusTimer"));
    // Single-shot, so the focus moves once per showing rather than being pulled back into the
    // field every second.
    m_focusTimer->setSingleShot(true);
    m_focusTimer->setInterval(1000);
    connect(m_focusTimer, &QTimer::timeout, this, [this] { m_field->setFocus(); });
}

QString TAddTopic::TopicName() const
{
    return m_field->text();
}

void TAddTopic::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Started after the base handler so the one-second delay counts from the showing; starting an
    // already running timer restarts it.
    m_focusTimer->start();
}

} // namespace taldrin
