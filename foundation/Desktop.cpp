/*
 * desktop() returns the installed Desktop, or else a headless one that asks nobody. The headless
 * one answers questions with Ok, No or Cancel, gives no input, file or folder, and fails to open
 * or start anything. QuietDesktop swaps in a headless desktop that logs each question for as long
 * as it lives, then puts the previous desktop back.
 */
#include "foundation/Desktop.h"

#include <QtGlobal>

Desktop::~Desktop() = default;

namespace {

class HeadlessDesktop final : public Desktop
{
public:
    explicit HeadlessDesktop(bool log = false) : m_log(log) {}

    Answer ask(const QString& text, Icon, Buttons buttons) override
    {
        if (m_log)
            qWarning("%s", qPrintable(text));
        // YesNo gets No, and every other button set except Ok, DiscardCancel included, gets
        // Cancel.
        return buttons == Buttons::Ok ? Answer::Ok
               : buttons == Buttons::YesNo ? Answer::No
                                           : Answer::Cancel;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString pickFolder(const QString&, const QString&) override { return {}; }
    QString pickSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    bool openUrl(const QString&) override { return false; }
    bool openFolder(const QString&) override { return false; }
    bool openDocument(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    void setBusy(bool) override {}

private:
    bool m_log;
};

HeadlessDesktop g_headless;
HeadlessDesktop g_quiet(true);
Desktop* g_desktop = nullptr;

} // namespace

Desktop& desktop()
{
    // A null desktop, including one passed to setDesktop, falls back to the headless one.
    return g_desktop ? *g_desktop : g_headless;
}

void setDesktop(Desktop* d)
{
    g_desktop = d;
}

// Nested QuietDesktops restore in reverse order; a setDesktop call made while one is alive is
// undone when it ends.
QuietDesktop::QuietDesktop() : m_previous(g_desktop)
{
    g_desktop = &g_quiet;
}

QuietDesktop::~QuietDesktop()
{
    g_desktop = m_previous;
}
