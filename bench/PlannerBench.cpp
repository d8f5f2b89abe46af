// Times the planner's cross-day and cross-project page readers against their floor: reading
// the same distinct files with plain reads and nothing else. Builds a synthetic documents
// tree in a temporary folder (220 folders: 20 categories with 10 projects each, two years of
// day pages with 5 to 15 items each) and removes it afterwards.
//
// Usage: planner_bench [repetitions] [--reads-only]  (the latter skips the rescheduling run
// that moves items, whose synced writes take minutes on a slow disk)
#include "bench/SyntheticTree.h"
#include "foundation/DateFormat.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/Agenda.h"
#include "planner/AllProjects.h"
#include "planner/DayPage.h"
#include "planner/OtherProjects.h"
#include "planner/ProjectPages.h"
#include "planner/Rescheduling.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

using namespace taldrin;
using namespace bench;

namespace
{

constexpr int kAgendaDays = 378;
constexpr int kRescheduleDays = 30;

// The floor: plain reads of the given files (open, read all, close), nothing else.
qint64 readPlain(const QStringList& paths)
{
    qint64 bytes = 0;
    for (const QString& path : paths) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            bytes += f.readAll().size();
    }
    return bytes;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Measure {
    double op = 0;
    double floor = 0;
    double opMin = 0;
    double floorMin = 0;
};

// Warms both once, then alternates them; before each run `prepare` (untimed) may reset state.
Measure measure(int repetitions, const std::function<void()>& op, const QStringList& floorPaths,
                const std::function<void()>& prepare = {})
{
    if (prepare)
        prepare();
    readPlain(floorPaths);
    op();
    std::vector<double> ops, floors;
    QElapsedTimer t;
    for (int r = 0; r < repetitions; ++r) {
        if (prepare)
            prepare();
        t.start();
        readPlain(floorPaths);
        floors.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        op();
        ops.push_back(t.nsecsElapsed() / 1e6);
    }
    return {median(ops), median(floors), *std::min_element(ops.begin(), ops.end()),
            *std::min_element(floors.begin(), floors.end())};
}

void report(const char* name, int files, const Measure& m)
{
    std::printf("%-34s %5d files %9.2f ms  floor %8.2f ms  ratio %5.2f", name, files, m.op, m.floor,
                m.op / m.floor);
    if (m.opMin > 0)
        std::printf("   (fastest runs: %.2f / %.2f ms = %.2f)", m.opMin, m.floorMin,
                    m.opMin / m.floorMin);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // Keep the folder object's own tree out of the user's folders.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + "/Documents").toLocal8Bit());
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int repetitions = 9;
    bool withWrites = true;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--reads-only")
            withWrites = false;
        else
            repetitions = std::max(1, atoi(argv[i]));
    }

    const QDate today(2026, 6, 16);
    QElapsedTimer build;
    build.start();
    const Tree tree = buildTree(home.path(), today);
    TDir dir(home.path() + QStringLiteral("/program/"));
    dir.DocumentsDir = tree.documents;
    const int pages = int(tree.entries.size()) * (kPastDays + kFutureDays + 1);
    std::printf("tree: %d folders, %d day pages, built in %.1f s; %d repetitions; medians\n",
                int(tree.entries.size()), pages, build.elapsed() / 1000.0, repetitions);

    const QDateTime now(today, QTime(9, 0));
    auto calendar = [&](const QString& name) {
        return tree.documents + name + QStringLiteral("/calendar/");
    };

    // Agenda refresh at the largest range: today - 378 .. today + 378.
    {
        const QString project = tree.entries.at(1);
        QStringList paths;
        for (int d = -kAgendaDays; d <= kAgendaDays; ++d)
            paths << calendar(project) + DayFileName(today.addDays(d));
        int lines = 0;
        const Measure m = measure(
            repetitions,
            [&] {
                const AgendaLists a = BuildAgenda(dir, project, kAgendaDays, now);
                lines = a.completed.count + a.upcoming.count + a.pastDue.count;
            },
            paths);
        report("agenda refresh, 378 days", int(paths.size()), m);
        std::printf("%-34s %d agenda lines\n", "", lines);
    }

    // Rescheduling K = 30 over all entries. Each run starts from the same pages (rewritten,
    // untimed), so every run moves the same items and rewrites the same pages. Those writes
    // are atomic and synced to disk, which no read floor covers: the second floor adds the
    // same atomic writes of the same pages (their current text written back).
    {
        QStringList paths;
        for (const QString& entry : tree.entries)
            for (int d = 0; d <= kRescheduleDays; ++d)
                paths << calendar(entry) + DayFileName(today.addDays(-d));
        auto reset = [&] { writePages(tree, -kRescheduleDays, 0); };
        reset();
        // The pages a run writes: today's page of every entry that gathers something, and
        // each of its source pages that does not already hold only trimmed completed lines.
        QStringList written;
        for (const QString& entry : tree.entries) {
            QStringList sources;
            bool gathers = false;
            for (int d = 1; d <= kRescheduleDays; ++d) {
                const QString path = calendar(entry) + DayFileName(today.addDays(-d));
                const QString text = TextFile::readText(path);
                if (text.isEmpty())
                    continue;
                gathers = gathers || !OpenItems(text).isEmpty();
                QStringList kept = CompletedLinesTrimmed(text);
                if (kept.join(QStringLiteral("\r\n")) + (kept.isEmpty() ? "" : "\r\n") != text)
                    sources << path;
            }
            if (gathers)
                written << calendar(entry) + DayFileName(today) << sources;
        }
        auto writeBack = [&] {
            for (const QString& path : written)
                TextFile::writeText(path, TextFile::readText(path));
        };
        int moved = 0;
        const int writeRepetitions = withWrites ? std::max(1, repetitions / 3) : 0;
        std::vector<double> ops, readFloors, writeFloors;
        QElapsedTimer t;
        for (int r = 0; r < writeRepetitions; ++r) {
            reset();
            t.start();
            readPlain(paths);
            readFloors.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            readPlain(paths);
            writeBack();
            writeFloors.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            moved = Reschedule(dir, tree.entries, kRescheduleDays, today).movedItems;
            ops.push_back(t.nsecsElapsed() / 1e6);
        }
        if (withWrites) {
            report("rescheduling K=30, moving", int(paths.size()),
                   {median(ops), median(readFloors), 0, 0});
            std::printf("%-34s %d items moved, %d pages written a run (%d runs)\n", "", moved,
                        int(written.size()), writeRepetitions);
            report("  against reads + the same writes", int(paths.size()),
                   {median(ops), median(writeFloors), 0, 0});
        }
        // The same once nothing is left to move (the state after the daily runs).
        const Measure idle = measure(
            repetitions,
            [&] { moved = Reschedule(dir, tree.entries, kRescheduleDays, today).movedItems; },
            paths);
        report("rescheduling K=30, nothing to move", int(paths.size()), idle);
    }

    // The all-projects list of one day (one the rescheduling above does not touch).
    {
        const QDate day = today.addDays(-40);
        QStringList paths;
        for (const QString& entry : tree.entries)
            paths << calendar(entry) + DayFileName(day);
        qsizetype size = 0;
        const Measure m = measure(
            repetitions, [&] { size = AllProjectsList(dir, tree.entries, day).size(); }, paths);
        report("all-projects list, one day", int(paths.size()), m);
        std::printf("%-34s %lld characters\n", "", static_cast<long long>(size));
    }

    // A project selection: the project week's seven pages and the other-projects pane of each
    // of the seven days (the projects below it up to the next category).
    {
        const int selected = 1;
        const QString project = tree.entries.at(selected);
        QStringList paths;
        for (int d = 0; d < 7; ++d) {
            const QString fileName = DayFileName(today.addDays(d));
            paths << calendar(project) + fileName;
            for (int e = selected + 1;
                 e < tree.entries.size() && !tree.entries.at(e).contains(u'@'); ++e)
                paths << calendar(tree.entries.at(e)) + fileName;
        }
        int paneLines = 0;
        const Measure m = measure(
            repetitions,
            [&] {
                paneLines = 0;
                for (int d = 0; d < 7; ++d) {
                    const QDate day = today.addDays(d);
                    const QString own = calendar(project) + DayFileName(day);
                    const QStringList week = LoadDayPage(own);
                    paneLines += int(week.size()) +
                                 int(OtherProjectsPaneText(dir, tree.entries, selected, day, own)
                                         .count(u'\n'));
                }
            },
            paths);
        report("project selection (7 days + panes)", int(paths.size()), m);
        std::printf("%-34s %d lines shown (pane line ends counted)\n", "", paneLines);
    }
    return 0;
}
