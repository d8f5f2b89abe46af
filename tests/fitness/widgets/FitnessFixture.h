#pragma once

#include "fitness/widgets/Form1.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

// A main window started on a fixed day, with a scripted desktop and its own program folder.
struct FitnessWindow {
    explicit FitnessWindow(const QDateTime& now = QDateTime(QDate(2012, 6, 19), QTime(10, 30)))
        : clock(now)
    {
    }

    // Creates the window and runs its start-up step.
    fitness::TForm1& start()
    {
        form = std::make_unique<fitness::TForm1>(program.path());
        form->Timer1Timer();
        return *form;
    }

    QString dataDir() const;
    QString iniPath() const { return dataDir() + QStringLiteral("Config/application.ini"); }
    QString notesDir() const { return dataDir() + QStringLiteral("Notes/"); }

    FakeClock clock;
    ScriptedDesktop scripted;
    QTemporaryDir program;
    std::unique_ptr<fitness::TForm1> form;
};
