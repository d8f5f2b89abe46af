// The planner's benchmarks on a synthetic documents tree built in a temporary folder and
// removed afterwards (220 folders: 20 categories with 10 projects each, two years of day pages
// with 5 to 15 items each; for the scaling runs one category of 100 and one of 1,000
// projects). Two parts:
//  - readers: the cross-day and cross-project page readers against their floor, plain reads
//    of the same files;
//  - windows: what the user waits for, on the programs' own windows offscreen, each against
//    a bare window doing the same with plain editors (see WindowBench).
// Run with --help for the options.
#include "bench/BenchTree.h"
#include "bench/WindowBench.h"
#include "foundation/DateFormat.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/Agenda.h"
#include "planner/AllProjects.h"
#include "planner/DayPage.h"
#include "planner/OtherProjects.h"
#include "planner/ProjectList.h"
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

namespace
{

constexpr int kCategories = 20;
constexpr int kProjectsPerCategory = 10;
constexpr int kPastDays = 600;   // pages from today - 600 ...
constexpr int kFutureDays = 129; // ... to today + 129: 730 days
constexpr int kAgendaDays = 378;
constexpr int kRescheduleDays = 30;
// The scaling trees: one category of 100 or 1,000 projects, pages from today on.
constexpr int kScalePastDays = 0; // no past pages: the starts have nothing to carry forward
constexpr int kScaleFutureDays = 30;

using bench::Median;
using bench::Tree;
using bench::WritePages;

qint64 readPlain(const QStringList& paths)
{
    return bench::ReadPlain(paths);
}

double median(const std::vector<double>& v)
{
    return Median(v);
}

void writePages(const Tree& tree, int from, int to)
{
    WritePages(tree, from, to);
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

// The page readers against plain reads of the same files.
void RunReaders(const TDir& dir, const Tree& tree, int repetitions, bool withWrites)
{
    const QDate today = tree.today;
    std::printf("readers: %d repetitions; medians\n", repetitions);
    auto calendarOf = [&](const QString& name) { return bench::CalendarDir(tree, name); };
    const QDateTime now(today, QTime(9, 0));

    // Agenda refresh at the largest range: today - 378 .. today + 378.
    {
        const QString project = tree.entries.at(1);
        QStringList paths;
        for (int d = -kAgendaDays; d <= kAgendaDays; ++d)
            paths << calendarOf(project) + DayFileName(today.addDays(d));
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
                paths << calendarOf(entry) + DayFileName(today.addDays(-d));
        auto reset = [&] { writePages(tree, -kRescheduleDays, 0); };
        reset();
        // The pages a run writes: today's page of every entry that gathers something, and
        // each of its source pages that does not already hold only trimmed completed lines.
        QStringList written;
        for (const QString& entry : tree.entries) {
            QStringList sources;
            bool gathers = false;
            for (int d = 1; d <= kRescheduleDays; ++d) {
                const QString path = calendarOf(entry) + DayFileName(today.addDays(-d));
                const QString text = TextFile::readText(path);
                if (text.isEmpty())
                    continue;
                gathers = gathers || !OpenItems(text).isEmpty();
                QStringList kept = CompletedLinesTrimmed(text);
                if (kept.join(QStringLiteral("\r\n")) + (kept.isEmpty() ? "" : "\r\n") != text)
                    sources << path;
            }
            if (gathers)
                written << calendarOf(entry) + DayFileName(today) << sources;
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
            paths << calendarOf(entry) + DayFileName(day);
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
            paths << calendarOf(project) + fileName;
            for (int e = selected + 1;
                 e < tree.entries.size() && !tree.entries.at(e).contains(u'@'); ++e)
                paths << calendarOf(tree.entries.at(e)) + fileName;
        }
        int paneLines = 0;
        const Measure m = measure(
            repetitions,
            [&] {
                paneLines = 0;
                for (int d = 0; d < 7; ++d) {
                    const QDate day = today.addDays(d);
                    const QString own = calendarOf(project) + DayFileName(day);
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
}

const char kUsage[] =
    "usage: planner_bench [PART...] [REPETITIONS] [--reads-only] [--no-fitness]\n"
    "  PART          readers, windows (both when none is named); or a part of the windows:\n"
    "                startup, actions, scaling\n"
    "  REPETITIONS   runs of each measurement, medians printed (default 9 for the readers,\n"
    "                5 for the windows)\n"
    "  --reads-only  the readers without the rescheduling run that moves items\n"
    "  --no-fitness  the windows without the health tracker's start-up\n"
    "Builds its documents tree in a temporary folder (about 170,000 small files) and\n"
    "removes it at the end. The windows run offscreen in processes of their own.\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return bench::RunChild(argc, argv);
    bool readers = false, withWrites = true, withFitness = true;
    bench::WindowParts parts;
    int repetitions = 0;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", kUsage);
            return 0;
        }
        if (arg == "--reads-only")
            withWrites = false;
        else if (arg == "--no-fitness")
            withFitness = false;
        else if (arg == "readers")
            readers = true;
        else if (arg == "windows")
            parts.startUp = parts.actions = parts.scaling = true;
        else if (arg == "startup")
            parts.startUp = true;
        else if (arg == "actions")
            parts.actions = true;
        else if (arg == "scaling")
            parts.scaling = true;
        else if (arg.toInt() > 0)
            repetitions = arg.toInt();
        else {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
    }
    bool windows = parts.startUp || parts.actions || parts.scaling;
    if (!readers && !windows) {
        readers = windows = true;
        parts.startUp = parts.actions = parts.scaling = true;
    }

    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // Keep the folder object's own tree out of the user's folders.
    auto useHome = [](const QString& path) {
        qputenv("HOME", path.toLocal8Bit());
        qputenv("XDG_DATA_HOME", (path + "/.local/share").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (path + "/.config").toLocal8Bit());
    };
    useHome(home.path());
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    const QDate today = QDate::currentDate();
    QElapsedTimer build;
    build.start();
    TDir dir(QCoreApplication::applicationDirPath());
    const Tree tree = bench::TreeEntries(dir.DocumentsDir, today, kCategories, kProjectsPerCategory);
    // The scaling runs have trees of their own.
    if (readers || parts.startUp || parts.actions) {
        WritePages(tree, -kPastDays, kFutureDays);
        ProjectList list(dir);
        list.entries = tree.entries;
        list.Save();
        const int pages = int(tree.entries.size()) * (kPastDays + kFutureDays + 1);
        std::printf("tree: %d folders, %d day pages, built in %.1f s\n",
                    int(tree.entries.size()), pages, build.elapsed() / 1000.0);
        std::fflush(stdout);
    }

    if (readers)
        RunReaders(dir, tree, repetitions > 0 ? repetitions : 9, withWrites);
    if (windows) {
        // The scaling trees, each in a home of its own.
        auto scaleRun = [&](const QString& name, int projects) {
            const QString scaleHome = home.path() + u'/' + name;
            QDir().mkpath(scaleHome);
            useHome(scaleHome);
            const TDir scaleDir(QCoreApplication::applicationDirPath());
            const Tree scaleTree = bench::TreeEntries(scaleDir.DocumentsDir, today, 1, projects);
            WritePages(scaleTree, -kScalePastDays, kScaleFutureDays);
            ProjectList list(scaleDir);
            list.entries = scaleTree.entries;
            list.Save();
            useHome(home.path());
            return bench::WindowRun{scaleHome, scaleTree, 1, projects,
                                    repetitions > 0 ? repetitions : 5};
        };
        build.start();
        const bench::WindowRun hundred = scaleRun(QStringLiteral("scale100"), 100);
        const bench::WindowRun thousand = scaleRun(QStringLiteral("scale1000"), 1000);
        std::printf("scaling trees built in %.1f s\n", build.elapsed() / 1000.0);
        bench::RunWindowBench({home.path(), tree, kCategories, kProjectsPerCategory,
                               repetitions > 0 ? repetitions : 5},
                              hundred, thousand, withFitness, parts);
    }
    return 0;
}
