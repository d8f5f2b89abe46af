#pragma once

#include "foundation/Desktop.h"

class QWidget;

// The real desktop seam: Qt message boxes and dialogs, the desktop's default handlers.
class WidgetDesktop final : public Desktop
{
public:
    explicit WidgetDesktop(QString title);

    // Dialogs are centred on this window when it is set.
    void setParentWindow(QWidget* window) { m_parent = window; }

    Answer ask(const QString& text, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
    QString pickFolder(const QString& title, const QString& start) override;
    QString pickSaveFile(const QString& title, const QString& filter,
                         const QString& defaultSuffix) override;
    bool openUrl(const QString& url) override;
    bool openFolder(const QString& path) override;
    bool openDocument(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void setBusy(bool busy) override;

private:
    QString m_title;
    QWidget* m_parent = nullptr;
};
