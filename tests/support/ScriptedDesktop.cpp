/*
 * Implements a test Desktop that answers dialogs from queues and records every request and action.
 * The constructor installs this instance and remembers the one installed before it, and the
 * destructor puts that one back. Instances therefore nest, but they must be destroyed in reverse
 * order. Each dialog first logs its request, then takes the front of its own queue, and falls back
 * to a default when the queue is empty.
 */
#include "tests/support/ScriptedDesktop.h"

#include <gtest/gtest.h>

namespace {
// The currently installed instance, so that a new one can remember it and restore it later.
Desktop* g_installed = nullptr;
}

ScriptedDesktop::ScriptedDesktop() : m_previous(g_installed)
{
    g_installed = this;
    setDesktop(this);
}

ScriptedDesktop::~ScriptedDesktop()
{
    g_installed = m_previous;
    setDesktop(m_previous);
}

QStringList ScriptedDesktop::texts() const
{
    QStringList out;
    for (const Asked& a : asked)
        out << a.text;
    return out;
}

Desktop::Answer ScriptedDesktop::ask(const QString& text, Icon icon, Buttons buttons)
{
    // The question is recorded before it is answered, so wasAsked also sees unscripted questions.
    asked.append({text, icon, buttons});
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    // A question nobody scripted: the test would otherwise accept it without noticing.
    ADD_FAILURE() << "unscripted question: " << text.toStdString();
    // YesNo gives No, while OkCancel and YesNoCancel give Cancel.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<QString> ScriptedDesktop::input(const QString& caption, const QString& prompt,
                                              const QString& initial)
{
    inputPrompts << caption + u'|' + prompt + u'|' + initial;
    if (inputs.empty())
        return std::nullopt;
    const QString a = inputs.front();
    inputs.pop_front();
    // A null entry scripts a cancel, which is distinct from an empty typed answer.
    if (a.isNull())
        return std::nullopt;
    return a;
}

QString ScriptedDesktop::pickFolder(const QString& title, const QString&)
{
    inputPrompts << QStringLiteral("folder|") + title;
    if (folders.empty())
        return {};
    QString f = folders.front();
    folders.pop_front();
    return f;
}

QString ScriptedDesktop::pickSaveFile(const QString& title, const QString&, const QString&)
{
    inputPrompts << QStringLiteral("save|") + title;
    if (saveFiles.empty())
        return {};
    QString f = saveFiles.front();
    saveFiles.pop_front();
    return f;
}

bool ScriptedDesktop::openUrl(const QString& url)
{
    opened << QStringLiteral("url:") + url;
    return true;
}

bool ScriptedDesktop::openFolder(const QString& path)
{
    opened << QStringLiteral("folder:") + path;
    return true;
}

bool ScriptedDesktop::openDocument(const QString& path)
{
    opened << QStringLiteral("document:") + path;
    return true;
}

bool ScriptedDesktop::startProgram(const QString& program, const QStringList& arguments)
{
    // For example, "git" with {"log","-1"} is recorded as "program:git log -1", and with no
    // arguments nothing follows the program.
    opened << QStringLiteral("program:") + program +
                  (arguments.isEmpty() ? QString() : u' ' + arguments.join(u' '));
    return true;
}

void ScriptedDesktop::setBusy(bool busy)
{
    ++busyCalls;
    // Two true calls followed by one false call leave a depth of 1, and balanced calls return it
    // to 0.
    busyDepth += busy ? 1 : -1;
}
