// The health tracker for tests that run it as a process: every message box is appended to
// the log file named by the first argument instead of being shown, and answered without
// agreeing to anything (Ok for a plain message, Cancel or No for a question).
#include "fitness/food/widgets/FoodPages.h"
#include "fitness/widgets/Program.h"
#include "foundation/TextFile.h"
#include "foundation/widgets/WidgetDesktop.h"

#include <QApplication>

namespace
{

class LoggingDesktop final : public Desktop
{
  public:
    LoggingDesktop(QString path, Desktop& real) : m_path(std::move(path)), m_real(real) {}

    Answer ask(const QString& text, Icon, Buttons buttons) override
    {
        QStringList lines = TextFile::readLines(m_path);
        lines << QString(text).replace(u'\n', u' ');
        TextFile::writeLines(m_path, lines);
        return buttons == Buttons::Ok      ? Answer::Ok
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
    void setBusy(bool busy) override { m_real.setBusy(busy); }

  private:
    QString m_path;
    Desktop& m_real;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorrelin"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (app.arguments().size() < 2)
        return 2;
    WidgetDesktop real(QStringLiteral("Sorrelin"));
    LoggingDesktop logging(app.arguments().at(1), real);
    setDesktop(&logging);
    return fitness::RunProgram(app, QStringLiteral(FITNESS_PROGRAM_DIR),
                               [](fitness::TForm1& form) { fitness::RegisterFoodPages(form); });
}
