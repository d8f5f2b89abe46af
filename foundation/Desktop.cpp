#include "foundation/Desktop.h"

Desktop::~Desktop() = default;

namespace {

class HeadlessDesktop final : public Desktop
{
public:
    Answer ask(const QString&, Icon, Buttons buttons) override
    {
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
};

HeadlessDesktop g_headless;
Desktop* g_desktop = nullptr;

} // namespace

Desktop& desktop()
{
    return g_desktop ? *g_desktop : g_headless;
}

void setDesktop(Desktop* d)
{
    g_desktop = d;
}
