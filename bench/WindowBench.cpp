/*
 * Times the planner's and health tracker's windows on Qt's offscreen platform, each action
 * measured from its start until the event loop goes idle and set beside a bare window with plain
 * editors doing comparable file work. The parent reruns this program with --child for each
 * measurement set. Start-up children build one window and print a RESULT line with the idle moment
 * and peak memory. The actions and scale children start the planner window, run every action in
 * one process and print rows or a SCALE line. RunChildProcess points HOME and the XDG folders at
 * the run's home, passes other output on and returns the last RESULT or SCALE fields.
 */
#include "bench/WindowBench.h"

#include "fitness/body/widgets/BodyPages.h"
#include "fitness/food/widgets/FoodPages.h"
#include "fitness/widgets/Form1.h"
#include "foundation/PlannerDir.h"
#include "planner/Agenda.h"
#include "planner/DayPage.h"
#include "planner/PageRegistry.h"
#include "planner/PlannerSession.h"
#include "planner/WeekView.h"
#include "planner/widgets/PlannerPages.h"
#include "planner/widgets/TAgendaPage.h"
#include "planner/widgets/TForm1.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QLocale>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSlider>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace bench
{

namespace
{

using namespace taldrin;

// The moment the event loop went idle: the first time it is about to wait after the last
// event delivered, once nothing has happened for a quiet spell.
class IdleWatch : public QObject
{
  public:
    // The application-wide filter sees every event dispatched in the process, so m_lastEvent
    // follows the latest delivery; aboutToBlock fires whenever the dispatcher is about to wait,
    // and only the first such signal after a new event moves m_idleAt, because m_seenEvent then
    // catches up with m_lastEvent.
    IdleWatch()
    {
        qApp->installEventFilter(this);
        m_poll.setInterval(20);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                this, [this] {
                    if (m_lastEvent > m_seenEvent) {
                        m_idleAt = MonotonicNs();
                        m_seenEvent = m_lastEvent;
                    }
                });
    }

    // Runs the event loop until it has been idle for the quiet spell; returns when it went
    // idle (never before `since`, the end of the action).
    qint64 WaitIdle(qint64 since)
    {
        // Setting m_seenEvent one below `since` makes the first wait after the call record an idle
        // moment even if no event arrives, and m_idleAt starting at `since` keeps the result from
        // being earlier than the end of the action.
        m_lastEvent = since;
        m_seenEvent = since - 1;
        m_idleAt = since;
        QEventLoop loop;
        QMetaObject::Connection tick = connect(&m_poll, &QTimer::timeout, &loop, [&] {
            // The loop quits once 120 ms pass with no event other than the poll's own; with a
            // check every 20 ms that is roughly 120 to 140 ms after the last event, while the
            // returned moment is the first wait after that event, not the quit.
            if (MonotonicNs() - m_lastEvent > kQuietNs)
                loop.quit();
        });
        m_poll.start();
        loop.exec();
        m_poll.stop();
        // Disconnecting drops the lambda that captures this call's local loop before the loop goes
        // out of scope; the timer and the filter stay for the next call.
        disconnect(tick);
        return m_idleAt;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Q_UNUSED(event);
        // The poll's own timer events are left out, or each 20 ms tick would count as activity and
        // the quiet spell would never come; returning false lets every event reach its target.
        if (watched != &m_poll)
            m_lastEvent = MonotonicNs();
        return false;
    }

  private:
    static constexpr qint64 kQuietNs = 120 * 1000 * 1000;
    QTimer m_poll;
    // Monotonic time of the latest event delivery; m_seenEvent is the last such value already
    // turned into an idle moment, and m_idleAt is what WaitIdle returns.
    qint64 m_lastEvent = 0;
    qint64 m_seenEvent = 0;
    qint64 m_idleAt = 0;
};

// WaitIdle gets the end of the action, so work the action queued for later, such as posted events
// or zero timers, is counted too. Example: a start at 1,000,000 ns and idle at 46,000,000 ns give
// 45.0 ms.
double TimeToIdle(IdleWatch& watch, const std::function<void()>& action)
{
    const qint64 start = MonotonicNs();
    action();
    return (watch.WaitIdle(MonotonicNs()) - start) / 1e6;
}

// Installed in child processes; it replaces Qt's default output, so every other message still goes
// to stderr, which the parent forwards.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // The offscreen platform's note on window hints says nothing about the run.
    if (!text.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s%s\n", type >= QtWarningMsg ? "warning: " : "", qPrintable(text));
}

void PrepareApplication()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A blinking caret would keep the loop from ever being idle for long.
    QApplication::setCursorFlashTime(0);
}

// A bare window: plain editors side by side, the size of the window it is compared with.
class BareWindow
{
  public:
    // The editors are children of the central widget, which the main window owns, so the window
    // member frees them; m_editors only points at them.
    BareWindow(int editors, const QRect& geometry)
    {
        auto* central = new QWidget(&m_window);
        auto* row = new QHBoxLayout(central);
        for (int i = 0; i < editors; ++i) {
            auto* edit = new QPlainTextEdit(central);
            row->addWidget(edit);
            m_editors.push_back(edit);
        }
        m_window.setCentralWidget(central);
        m_window.setGeometry(geometry);
        m_window.show();
    }
    // Reads the files, one into each editor.
    void ShowFiles(const QStringList& paths)
    {
        // Paths beyond the editor count are ignored, and a file that cannot be opened empties its
        // editor instead of leaving the previous text.
        for (int i = 0; i < paths.size() && i < int(m_editors.size()); ++i) {
            QFile f(paths.at(i));
            m_editors[i]->setPlainText(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll())
                                                                   : QString());
        }
    }
    void ShowTexts(const QStringList& texts)
    {
        for (int i = 0; i < texts.size() && i < int(m_editors.size()); ++i)
            m_editors[i]->setPlainText(texts.at(i));
    }

  private:
    QMainWindow m_window;
    std::vector<QPlainTextEdit*> m_editors;
};

struct Row {
    const char* name;
    double time;
    double anchor;
    const char* anchorName;
};

// The ratio is time over anchor, 2.00 when the action takes twice its anchor, and 0 when the
// anchor is 0 instead of dividing by zero.
void PrintRow(const Row& r)
{
    std::printf("%-46s %9.1f ms  %-34s %8.1f ms  ratio %5.2f\n", r.name, r.time, r.anchorName,
                r.anchor, r.anchor > 0 ? r.time / r.anchor : 0.0);
    std::fflush(stdout);
}

// Alternates the action and its anchor, `repetitions` times after one warm-up of each.
Row Compare(IdleWatch& watch, int repetitions, const char* name, const char* anchorName,
            const std::function<void(int)>& action, const std::function<void(int)>& anchor)
{
    // The warm-ups pass -1 and are not recorded, so first-time costs stay out of the medians;
    // within each repetition the anchor runs right after the action, so anchors that read `turn`
    // see the project the action just chose.
    TimeToIdle(watch, [&] { action(-1); });
    TimeToIdle(watch, [&] { anchor(-1); });
    std::vector<double> times, anchors;
    for (int r = 0; r < repetitions; ++r) {
        times.push_back(TimeToIdle(watch, [&] { action(r); }));
        anchors.push_back(TimeToIdle(watch, [&] { anchor(r); }));
    }
    return {name, Median(times), Median(anchors), anchorName};
}

// Seven days from `first`; with withGeneral each day adds the general folder's page before the
// project's, 14 paths, otherwise 7 project pages.
QStringList WeekPaths(const Tree& tree, const QString& generalFolder, const QString& project,
                      const QDate& first, bool withGeneral)
{
    QStringList paths;
    for (int d = 0; d < 7; ++d) {
        if (withGeneral)
            paths << generalFolder + DayFileName(first.addDays(d));
        paths << CalendarDir(tree, project) + DayFileName(first.addDays(d));
    }
    return paths;
}

// The actions on the window's own path, each against the same files in bare editors.
void RunActions(TForm1& form, IdleWatch& watch, const Tree& tree, int repetitions, bool scale)
{
    PlannerSession& session = form.Session();
    TAgendaPage* agenda = form.findChild<TAgendaPage*>();
    const QString general = session.Dir()->DBDir;
    BareWindow bare14(14, form.geometry());
    // Two projects in different categories (or, in one big category, far apart).
    const int entries[2] = {1, int(tree.entries.size()) - 1};
    // Shared by the lambdas: switchProject advances it before choosing, so from 0 the switches
    // select entries[1], then entries[0], and so on alternately; the anchors read entries[turn %
    // 2] without advancing, so they load the project the latest switch selected.
    int turn = 0;
    auto switchProject = [&](int) { session.SelectProject(entries[++turn % 2]); };
    auto switchAnchor = [&](int) {
        bare14.ShowFiles(WeekPaths(tree, general, tree.entries.at(entries[turn % 2]),
                                   session.ShownDate(), false));
    };
    auto stepForward = [&](int) { session.StepDays(1); };
    // Reads seven days starting one day past the shown date, general and project pages together,
    // 14 files for the 14 editors.
    auto stepAnchor = [&](int) {
        bare14.ShowFiles(WeekPaths(tree, general, tree.entries.at(entries[turn % 2]),
                                   session.ShownDate().addDays(1), true));
    };

    // A scale run prints one SCALE line: the entry count less one, then the week time and its
    // anchor, then the switch time and its anchor, six space-separated fields that RunScaling
    // reads at indices 2 to 5.
    if (scale) {
        const int projects = int(tree.entries.size()) - 1;
        agenda->RangeSlider()->setValue(1);
        Row week = Compare(watch, repetitions, "week forward", "14 pages in bare editors",
                           stepForward, stepAnchor);
        Row change = Compare(watch, repetitions, "project switch, 7 days", "7 pages in bare editors",
                             switchProject, switchAnchor);
        std::printf("SCALE %d %.3f %.3f %.3f %.3f\n", projects, week.time, week.anchor,
                    change.time, change.anchor);
        return;
    }

    agenda->RangeSlider()->setValue(1);
    PrintRow(Compare(watch, repetitions, "project switch, agenda range 7 days",
                     "7 pages in bare editors", switchProject, switchAnchor));
    agenda->RangeSlider()->setValue(54);
    PrintRow(Compare(watch, repetitions, "project switch, 378 days (agenda not on view)",
                     "7 pages in bare editors", switchProject, switchAnchor));
    PrintRow(Compare(watch, repetitions, "week forward (\">\")", "14 pages in bare editors",
                     stepForward, stepAnchor));

    // The agenda on view: a click on its picture button again rebuilds it.
    TimeToIdle(watch, [&] { session.ShowPage(PlannerPageSlot::Agenda); });
    // The anchor's paths run from -days to +days inclusive, 2 × days + 1 files, which is 757 when
    // days is 378 as the labels state.
    const int days = AgendaRangeDays(54);
    const QDate today = QDate::currentDate();
    BareWindow bare3(3, form.geometry());
    // Reads the same day pages plainly, then puts the agenda's own three built texts into plain
    // editors, so it pays for reading and display without the agenda's building; Lists() is read
    // after the action has rebuilt them.
    auto agendaAnchor = [&](int) {
        const QString project = tree.entries.at(entries[turn % 2]);
        QStringList paths;
        for (int d = -days; d <= days; ++d)
            paths << CalendarDir(tree, project) + DayFileName(today.addDays(d));
        ReadPlain(paths);
        const AgendaLists& built = agenda->Lists();
        bare3.ShowTexts({built.completed.text, built.upcoming.text, built.pastDue.text});
    };
    PrintRow(Compare(
        watch, repetitions, "agenda refresh, 378 days", "757 files, 3 bare editors",
        [&](int) { session.ShowPage(PlannerPageSlot::Agenda); }, agendaAnchor));
    PrintRow(Compare(
        watch, repetitions, "project switch, agenda on view, 378 days",
        "7 pages + 757 files, bare editors", switchProject, [&](int r) {
            switchAnchor(r);
            agendaAnchor(r);
        }));

    // Taken after the timed comparisons; each of the 100 untimed refreshes is waited on until
    // idle, so queued work ends before the next one starts.
    const double before = CurrentMemoryMb();
    for (int i = 0; i < 100; ++i)
        TimeToIdle(watch, [&] { session.ShowPage(PlannerPageSlot::Agenda); });
    std::printf("memory: %.1f MB before 100 agenda refreshes, %.1f MB after (peak %.1f MB)\n",
                before, CurrentMemoryMb(), PeakMemoryMb());
    std::fflush(stdout);
}

int ChildStart(const QString& mode, int argc, char** argv)
{
    // Set before QApplication is built, as Qt picks the platform plugin when the application is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareApplication();
    IdleWatch watch;
    // Declared after app, so the window is destroyed before the QApplication.
    std::unique_ptr<QWidget> window;
    std::function<void()> start;
    taldrin::PageRegistry pages;
    if (mode == QLatin1String("start-bare")) {
        auto* bare = new QMainWindow;
        bare->setCentralWidget(new QPlainTextEdit(bare));
        window.reset(bare);
        start = [bare] { bare->showMaximized(); };
    } else if (mode == QLatin1String("start-planner")) {
        taldrin::RegisterPlannerPages(pages);
        auto* form = new TForm1({}, pages);
        window.reset(form);
        start = [form] { form->StartUpTimerTimer(); };
    } else if (mode == QLatin1String("start-fitness")) {
        QApplication::setQuitOnLastWindowClosed(false);
        auto* form = new fitness::TForm1(QStringLiteral(FITNESS_PROGRAM_DIR));
        fitness::RegisterBodyPages(*form);
        fitness::RegisterFoodPages(*form);
        window.reset(form);
        start = [form] { form->Timer1Timer(); };
    } else {
        // An unknown mode exits with 2, which the parent reports as a failed child.
        return 2;
    }
    // The start-up step runs at once instead of after the window's start-up timer.
    QTimer::singleShot(0, &app, [&] {
        start();
        const qint64 idle = watch.WaitIdle(MonotonicNs());
        // Field 1 is this process's MonotonicNs reading at idle; the parent subtracts its own
        // reading taken before the launch, so the time includes process start and needs one clock
        // shared by both processes.
        std::printf("RESULT %lld %.1f\n", static_cast<long long>(idle), PeakMemoryMb());
        std::fflush(stdout);
        app.quit();
    });
    app.exec();
    return 0;
}

// Lets the loop go idle after the start-up step so that its work is not timed with the first
// action, then runs every action in this one process.
int ChildActions(bool scale, const Tree& tree, int repetitions, int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareApplication();
    IdleWatch watch;
    taldrin::PageRegistry pages;
    taldrin::RegisterPlannerPages(pages);
    TForm1 form({}, pages);
    QTimer::singleShot(0, &app, [&] {
        form.StartUpTimerTimer();
        watch.WaitIdle(MonotonicNs());
        RunActions(form, watch, tree, repetitions, scale);
        app.quit();
    });
    app.exec();
    return 0;
}

// Runs a child once; returns its RESULT line's fields (empty on failure). Other output is
// passed on.
QStringList RunChildProcess(const WindowRun& run, const QString& mode, qint64* started)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child resolves its home and XDG locations under run.home; the runtime folder is made
    // owner-only, as XDG runtime folders are expected to be.
    env.insert(QStringLiteral("HOME"), run.home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), run.home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), run.home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString runtime = run.home + QStringLiteral("/.runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    child.setProcessEnvironment(env);
    // Only stderr is forwarded; stdout is captured and read once the child has ended.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    *started = MonotonicNs();
    // The arguments land at argv[1] to argv[5], the layout RunChild checks for.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), mode, QString::number(run.categories),
                 QString::number(run.projectsPerCategory), QString::number(run.repetitions)});
    // No time limit; a crash or a non-zero exit, such as 2 for a bad mode, gives an empty list.
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "child %s failed\n", qPrintable(mode));
        return {};
    }
    QStringList result;
    // If several RESULT or SCALE lines appear, the last one wins; every other non-empty line, such
    // as the action rows, is printed again here.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("RESULT ") || line.startsWith("SCALE "))
            result = QString::fromUtf8(line).split(u' ');
        else if (!line.isEmpty())
            std::printf("%s\n", line.constData());
    }
    std::fflush(stdout);
    return result;
}

struct StartUp {
    double ms = 0;
    double peakMb = 0;
};

StartUp RunStart(const WindowRun& run, const QString& mode)
{
    qint64 started = 0;
    const QStringList r = RunChildProcess(run, mode, &started);
    // A failed child gives fewer than three fields and a zero StartUp. Example: started at
    // 5,000,000,000 ns and a RESULT of 5,310,000,000 give 310.0 ms.
    if (r.size() < 3)
        return {};
    return {(r.at(1).toLongLong() - started) / 1e6, r.at(2).toDouble()};
}

// Times and memory are ranked separately, so the two medians may come from different runs.
StartUp MedianStart(std::vector<StartUp> runs)
{
    std::vector<double> ms, mb;
    for (const StartUp& s : runs) {
        ms.push_back(s.ms);
        mb.push_back(s.peakMb);
    }
    return {Median(ms), Median(mb)};
}

void RunStartUps(const WindowRun& big, bool withFitness);
void RunScaling(const WindowRun& hundred, const WindowRun& thousand);

} // namespace

void RunWindowBench(const WindowRun& big, const WindowRun& hundred, const WindowRun& thousand,
                    bool withFitness, const WindowParts& parts)
{
    std::printf("\nwindows, offscreen, from the action to the event loop idle; medians of %d\n",
                big.repetitions);
    if (parts.startUp)
        RunStartUps(big, withFitness);
    qint64 started = 0;
    // The actions child prints its own rows, passed on by RunChildProcess, so its returned fields
    // are not used.
    if (parts.actions)
        RunChildProcess(big, QStringLiteral("actions"), &started);
    if (parts.scaling)
        RunScaling(hundred, thousand);
}

namespace
{

void RunStartUps(const WindowRun& big, bool withFitness)
{
    // Settle the start of the day first: the carry-forward runs are timed on their own.
    RunStart(big, QStringLiteral("start-planner"));
    std::vector<StartUp> bare, planner, carry, fitness;
    // Bare, planner and health tracker starts alternate within each repetition, so drift during
    // the run affects them alike.
    for (int r = 0; r < big.repetitions; ++r) {
        bare.push_back(RunStart(big, QStringLiteral("start-bare")));
        planner.push_back(RunStart(big, QStringLiteral("start-planner")));
        if (withFitness)
            fitness.push_back(RunStart(big, QStringLiteral("start-fitness")));
    }
    // Half the repetitions, at least one: 5 repetitions give 2 carry runs.
    const int carryRuns = std::max(1, big.repetitions / 2);
    int carried = 0;
    for (int r = 0; r < carryRuns; ++r) {
        // The last week's pages as they were before any start carried their items.
        WritePages(big.tree, -RescheduleAtStartDays, 0);
        // The days from -RescheduleAtStartDays to 0 are rewritten just before each start, so every
        // timed start finds the same items left to carry forward.
        carry.push_back(RunStart(big, QStringLiteral("start-planner")));
        ++carried;
    }
    const StartUp b = MedianStart(bare);
    const StartUp p = MedianStart(planner);
    const StartUp c = MedianStart(carry);
    // Each row's ratios are against the bare window's median time and median peak memory.
    auto row = [&](const char* name, const StartUp& s) {
        std::printf("%-46s %9.1f ms  %-34s %8.1f ms  ratio %5.2f   peak %5.1f MB (bare %.1f, "
                    "ratio %.2f)\n",
                    name, s.ms, "bare window with one editor", b.ms, s.ms / b.ms, s.peakMb,
                    b.peakMb, s.peakMb / b.peakMb);
    };
    row("planner start-up (start-up timer left out)", p);
    row("planner start-up carrying 7 days of items", c);
    std::printf("%-46s (%d runs, the last week's pages rewritten before each)\n", "", carried);
    if (withFitness)
        row("health tracker start-up (timer left out)", MedianStart(fitness));
    std::fflush(stdout);
}

void RunScaling(const WindowRun& hundred, const WindowRun& thousand)
{
    qint64 started = 0;
    std::printf("\nscaling: one category of 100 and of 1,000 projects\n");
    const QStringList s100 = RunChildProcess(hundred, QStringLiteral("scale"), &started);
    const QStringList s1000 = RunChildProcess(thousand, QStringLiteral("scale"), &started);
    // Both children must return a full six-field SCALE line, or only the heading is printed; k = 0
    // reads fields 2 and 3 (week forward), k = 1 fields 4 and 5 (project switch).
    if (s100.size() >= 6 && s1000.size() >= 6) {
        const char* names[2] = {"week forward", "project switch, 7 days"};
        for (int k = 0; k < 2; ++k) {
            const double t100 = s100.at(2 + 2 * k).toDouble();
            const double a100 = s100.at(3 + 2 * k).toDouble();
            const double t1000 = s1000.at(2 + 2 * k).toDouble();
            const double a1000 = s1000.at(3 + 2 * k).toDouble();
            std::printf("%-24s 100: %7.1f ms (bare %5.1f)   1,000: %7.1f ms (bare %5.1f)   "
                        "1,000 / 100: %5.2f\n",
                        names[k], t100, a100, t1000, a1000, t1000 / t100);
        }
    }
    std::fflush(stdout);
}

} // namespace

int RunChild(int argc, char** argv)
{
    // Six entries are needed: program, --child, mode, categories, projects per category,
    // repetitions, as RunChildProcess passes them.
    if (argc < 6)
        return 2;
    qInstallMessageHandler(QuietOffscreenNotes);
    const QString mode = QString::fromLatin1(argv[2]);
    const int categories = atoi(argv[3]);
    const int perCategory = atoi(argv[4]);
    const int repetitions = atoi(argv[5]);
    // Start-up modes return before any tree is built here.
    if (mode.startsWith(QLatin1String("start-")))
        return ChildStart(mode, argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const Tree tree =
        TreeEntries(TDir::DefaultDocumentsDir(), QDate::currentDate(), categories, perCategory);
    // Any mode other than scale, such as actions, runs the full list of actions.
    return ChildActions(mode == QLatin1String("scale"), tree, repetitions, argc, argv);
}

} // namespace bench
