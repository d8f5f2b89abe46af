/*
 * Implements the session's day-list output for the desktop. Mail goes through MailText with the
 * session's configuration and does nothing while the session has no configuration. Printing
 * formats the lines for an index card and prints it in the session's print font; a TError thrown
 * there is shown as an error message rather than passed on.
 */
#include "planner/widgets/TDayListOutput.h"

#include "foundation/Desktop.h"
#include "foundation/Error.h"
#include "planner/tools/Email.h"
#include "planner/tools/widgets/MailProgress.h"
#include "planner/tools/widgets/PagePrinter.h"

#include <QWidget>

namespace taldrin
{

QFont PrintFontOf(const PrintFontSetting& setting)
{
    return QFont(setting.family, setting.pointSize);
}

QFont PrintFontOf(const PlannerSession& session)
{
    return PrintFontOf(session.PrintFont());
}

TDayListOutput::TDayListOutput(PlannerSession& session, QWidget* window)
    : m_session(session), m_window(window)
{
}

void TDayListOutput::Mail(const QString& subject, const QString& text, const QString& sentMessage)
{
    if (!m_session.Config())
        return;
    // MailText can return null; then there is no progress dialog and no sent message.
    TEmail* mail = MailText(*m_session.Config(), subject, text, m_window);
    if (!mail)
        return;
    ShowMailProgress(mail, m_window);
    // Said only when the server took the message; a failure has its own message.
    QObject::connect(mail, &TEmail::Finished, m_window, [sentMessage](const MailResult& result) {
        if (result.sent() && !sentMessage.isEmpty())
            desktop().inform(sentMessage);
    });
}

void TDayListOutput::MailUnattended(const QString& subject, const QString& text)
{
    // Goes out in the background; the window does not wait for the server.
    if (m_session.Config())
        MailText(*m_session.Config(), subject, text, m_window);
}

void TDayListOutput::Print(const QString& title, const QStringList& lines, bool numbered,
                           bool allowDialogs)
{
    // The window is set as the parent of the printer dialogs before any dialog can open.
    SetPrintDialogParent(m_window);
    try {
        TPagePrinter printer;
        // FormatList numbers the lines only when numbered is true; allowDialogs is passed on to
        // the printer unchanged.
        printer.PrintIndexCard(title, TPagePrinter::FormatList(lines, numbered, 38), allowDialogs,
                               PrintFontOf(m_session));
    } catch (const TError& e) {
        desktop().error(e.text());
    }
}

} // namespace taldrin
