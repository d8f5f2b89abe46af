#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;
class QCoreApplication;

// The command line both programs share: --help, --version and, for the planner, one optional
// argument. --help and --version are answered before the application opens the display, so
// they work in a terminal without one.
class ProgramCommandLine
{
  public:
    struct Argument {
        QString name;
        QString description;
    };

    // title names the program in --version ("Taldrin 1.0.0.1").
    ProgramCommandLine(QString title, QString description, QList<Argument> arguments = {});

    // With --help or --version among the arguments prints the answer and ends the process;
    // otherwise returns and leaves everything for Parse.
    void AnswerInformationRequests(int& argc, char** argv) const;

    // The arguments left once the application has taken its own options. An unknown option
    // ends the process with a message on standard error.
    QStringList Parse(const QCoreApplication& app) const;

    // The version compiled in from the project.
    static QString Version();

  private:
    void Configure(QCommandLineParser& parser) const;

    QString m_title;
    QString m_description;
    QList<Argument> m_arguments;
};
