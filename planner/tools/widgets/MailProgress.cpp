/*
 * A progress dialog for one mail send. It appears only after kShowDelayMs, and only if the send
 * has neither finished nor been cancelled by then. It hides when the send finishes and deletes
 * itself when the mail object is destroyed, so no caller holds or frees it.
 */
#include "planner/tools/widgets/MailProgress.h"

#include "planner/tools/Email.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace taldrin
{

TMailProgress::TMailProgress(TEmail* mail, QWidget* parent)
    : QDialog(parent), m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("dlgMailProgress"));
    setWindowTitle(QStringLiteral("Sending"));
    setWindowModality(Qt::WindowModal);
    auto* label = new QLabel(QStringLiteral("Sending the message..."), this);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0); // the server gives no measure of progress
    bar->setTextVisible(false);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the close button cancel too.
    connect(this, &QDialog::rejected, mail, [mail, this] {
        // Disabling Cancel also marks the send as cancelled for the delayed show below, which then
        // keeps the dialog hidden.
        m_cancel->setEnabled(false);
        mail->Cancel();
    });
    connect(mail, &TEmail::Finished, this, [this] {
        m_ended = true;
        hide();
    });
    connect(mail, &QObject::destroyed, this, &QObject::deleteLater);
    QTimer::singleShot(kShowDelayMs, this, [this] {
        if (!m_ended && m_cancel->isEnabled())
            show();
    });
}

void ShowMailProgress(TEmail* mail, QWidget* parent)
{
    // A null mail means no send started, so no dialog is made; otherwise the dialog is owned by
    // its parent and its own deleteLater, and the pointer is not kept.
    if (mail)
        new TMailProgress(mail, parent);
}

} // namespace taldrin
