/*
 * Implements the desktop interface with Qt: message boxes, input and file dialogs, the desktop's
 * URL handlers and detached processes. Every dialog is parented to the window given to
 * setParentWindow (none when unset), and message boxes carry the title given at construction.
 * setBusy and ask both work on the application's override-cursor stack.
 */
#include "foundation/widgets/WidgetDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

WidgetDesktop::WidgetDesktop(QString title) : m_title(std::move(title)) {}

Desktop::Answer WidgetDesktop::ask(const QString& text, Icon icon, Buttons buttons)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(m_title);
    box.setText(text);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::DiscardCancel:
        box.setStandardButtons(QMessageBox::Discard | QMessageBox::Cancel);
        // Cancel is the default button, so pressing Enter does not discard.
        box.setDefaultButton(QMessageBox::Cancel);
        break;
    }
    // A busy cursor must not hide the box's buttons.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    switch (result) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Discard: return Answer::Discard;
    // Any other result, such as Cancel or a box closed without a choice, reads as No for a Yes/No
    // box and as Cancel otherwise.
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

std::optional<QString> WidgetDesktop::input(const QString& caption, const QString& prompt,
                                            const QString& initial)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_parent, caption, prompt, QLineEdit::Normal, initial, &ok);
    // A cancelled dialog gives nullopt, so an accepted empty text stays distinct from a cancel.
    if (!ok)
        return std::nullopt;
    return text;
}

QString WidgetDesktop::pickFolder(const QString& title, const QString& start)
{
    // Returns an empty string when the user cancels.
    return QFileDialog::getExistingDirectory(m_parent, title, start);
}

QString WidgetDesktop::pickSaveFile(const QString& title, const QString& filter,
                                    const QString& defaultSuffix)
{
    QFileDialog dialog(m_parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is added only when the chosen name has none.
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool WidgetDesktop::openUrl(const QString& url)
{
    // fromUserInput accepts text without a scheme, such as a bare host name, as well as full URLs.
    return QDesktopServices::openUrl(QUrl::fromUserInput(url));
}

bool WidgetDesktop::openFolder(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool WidgetDesktop::openDocument(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool WidgetDesktop::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

void WidgetDesktop::setBusy(bool busy)
{
    // The cursor is popped only when an override exists, so an unmatched setBusy(false) does
    // nothing.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
