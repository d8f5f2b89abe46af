#include "foundation/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

ProgramCommandLine::ProgramCommandLine(QString title, QString description,
                                       QList<Argument> arguments)
    : m_title(std::move(title)), m_description(std::move(description)),
      m_arguments(std::move(arguments))
{
}

QString ProgramCommandLine::Version()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(TALDRIN_VERSION_MAJOR)
        .arg(TALDRIN_VERSION_MINOR)
        .arg(TALDRIN_VERSION_PATCH)
        .arg(TALDRIN_VERSION_TWEAK);
}

void ProgramCommandLine::Configure(QCommandLineParser& parser) const
{
    parser.setApplicationDescription(m_description);
    parser.addHelpOption();
    parser.addVersionOption();
    for (const Argument& a : m_arguments)
        parser.addPositionalArgument(a.name, a.description, u'[' + a.name + u']');
}

void ProgramCommandLine::AnswerInformationRequests(int& argc, char** argv) const
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    Configure(parser);
    // Errors wait for Parse: the display options of the application are unknown here.
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("version"))) {
        std::fputs(qPrintable(m_title + u' ' + Version() + u'\n'), stdout);
        std::exit(EXIT_SUCCESS);
    }
    // --help-all waits for Parse: the display options are the application's to list.
    if (parser.isSet(QStringLiteral("help"))) {
        // The help text names the program as it was started, which needs the application.
        const QCoreApplication app(argc, argv);
        parser.showHelp();
    }
}

QStringList ProgramCommandLine::Parse(const QCoreApplication& app) const
{
    QCommandLineParser parser;
    Configure(parser);
    parser.process(app);
    return parser.positionalArguments();
}
