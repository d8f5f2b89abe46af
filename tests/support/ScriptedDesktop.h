#pragma once

#include "foundation/Desktop.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

// A desktop seam for tests: answers from a script, records every question and action.
// Installs itself on construction and restores the previous seam on destruction.
class ScriptedDesktop final : public Desktop
{
public:
    struct Asked {
        QString text;
        Icon icon;
        Buttons buttons;
    };

    ScriptedDesktop();
    ~ScriptedDesktop() override;

    // Queued answers, used in order. With the queue empty a plain message is answered Ok
    // and a question (OkCancel, YesNo, YesNoCancel) fails the test and answers Cancel/No.
    std::deque<Answer> answers;
    // Queued input-box answers; a null QString() means cancelled. Empty queue: cancelled.
    std::deque<QString> inputs;
    std::deque<QString> folders;
    std::deque<QString> saveFiles;

    QList<Asked> asked;           // every message box, in order
    QStringList inputPrompts;      // caption + "|" + prompt + "|" + initial
    QStringList opened;            // "url:..", "folder:..", "document:..", "program:.."
    int busyDepth = 0;
    int busyCalls = 0;

    QStringList texts() const;     // just the texts of the message boxes
    bool wasAsked(const QString& text) const { return texts().contains(text); }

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
    Desktop* m_previous;
};
