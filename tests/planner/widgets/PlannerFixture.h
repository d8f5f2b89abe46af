#pragma once

// A started planner main window on a fixed day, with scripted dialogs.
#include "foundation/PlannerDir.h"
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

struct Planner {
    ScriptedDesktop desk;
    FakeClock clock;
    taldrin::TForm1 form;

    explicit Planner(const QStringList& args = {},
                     const QDateTime& now = QDateTime(kToday, QTime(10, 0)))
        : clock(now), form(args)
    {
        form.StartUpTimerTimer();
    }

    taldrin::TEditorGroup& group() { return *form.EditorGroup(); }
    taldrin::TDir& dir() { return *form.Dir(); }
    // The editor showing column `tag` of a week.
    taldrin::TMyEdit* column(bool projectWeek, int tag)
    {
        const auto& editors = group().Editors();
        for (int i = projectWeek ? 7 : 0; i < (projectWeek ? 14 : 7); ++i)
            if (editors.at(i)->Tag() == tag)
                return editors.at(i);
        return nullptr;
    }
    void click(const char* name) { form.findChild<QToolButton*>(QLatin1String(name))->click(); }
    void trigger(const char* name) { form.findChild<QAction*>(QLatin1String(name))->trigger(); }
    QStringList listEntries() { return form.ProjectListBox()->Entries(); }
};

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

} // namespace planner_fixture
