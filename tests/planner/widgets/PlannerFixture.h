/*
 * Gives widget tests a planner main window that has already run its start-up step on Wednesday 6
 * March 2024 at 10:00. A ScriptedDesktop answers its dialogs and a FakeClock fixes the time.
 * Planner declares desk and clock before form, so both exist while the form is built and are
 * destroyed after it. The helpers reach into the started form for its session, editor group,
 * directory, editors by column tag, and buttons or actions by object name. ProgramPages builds the
 * program's own page registry once and hands the same one to every window a test creates.
 */
#pragma once

// A started planner main window on a fixed day, with scripted dialogs.
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/PageRegistry.h"
#include "planner/PlannerSession.h"
#include "planner/ProjectList.h"
#include "planner/WeekPages.h"
#include "planner/widgets/PlannerPages.h"
#include "planner/widgets/TEditorGroup.h"
#include "planner/widgets/TForm1.h"
#include "planner/widgets/TMyEdit.h"
#include "planner/widgets/TProjectListBox.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QToolButton>

namespace planner_fixture
{

inline const QDate kToday(2024, 3, 6); // a Wednesday

// The pages the program registers.
inline const taldrin::PageRegistry& ProgramPages()
{
    // A function-local static is initialised once, on the first call, so every Planner shares one
    // registry filled by RegisterPlannerPages.
    static const taldrin::PageRegistry pages = [] {
        taldrin::PageRegistry registry;
        taldrin::RegisterPlannerPages(registry);
        return registry;
    }();
    return pages;
}

struct Planner {
    ScriptedDesktop desk;
    FakeClock clock;
    taldrin::TForm1 form;

    // The initialiser list follows member order: clock is set to `now` before form is built, so
    // the form's start-up already sees the fixed time.
    explicit Planner(const QStringList& args = {},
                     const QDateTime& now = QDateTime(kToday, QTime(10, 0)))
        : clock(now), form(args, ProgramPages())
    {
        // Runs the start-up step directly rather than waiting for the timer, so the window is
        // fully started when the constructor returns.
        form.StartUpTimerTimer();
    }

    taldrin::PlannerSession& session() { return form.Session(); }
    // The project list as if edited: written to Projects.txt and read again.
    void setList(const QStringList& entries)
    {
        // Writes the file first and then reloads, so the session reads the list the way it would
        // after an edit on disk.
        TextFile::writeLines(session().Projects()->ProjectsPath(), entries);
        session().ReloadProjectList();
    }
    taldrin::TEditorGroup& group() { return *form.EditorGroup(); }
    taldrin::TDir& dir() { return *form.Dir(); }
    // The editor showing column `tag` of a week.
    taldrin::TMyEdit* column(bool projectWeek, int tag)
    {
        const auto& editors = group().Editors();
        // Editors 0 to 6 belong to the first week and 7 to 13 to the project week. The scan
        // matches on Tag because an editor's index does not give its column; column(true, 1)
        // checks indices 7 through 13.
        for (int i = projectWeek ? 7 : 0; i < (projectWeek ? 14 : 7); ++i)
            if (editors.at(i)->Tag() == tag)
                return editors.at(i);
        return nullptr;
    }
    void click(const char* name) { form.findChild<QToolButton*>(QLatin1String(name))->click(); }
    void trigger(const char* name) { form.findChild<QAction*>(QLatin1String(name))->trigger(); }
    QStringList listEntries() { return form.ProjectListBox()->Entries(); }
};

// An unopenable or absent file gives "<missing>" rather than empty bytes, so a comparison shows a
// missing page apart from an empty one.
inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

} // namespace planner_fixture
