/*
 * Builds and measures the synthetic planner tree. TreeEntries only names the entries; WritePages
 * then creates each entry's calendar folder and fills it with MakePage pages, seeded per entry and
 * day so that a rewrite repeats the text. WriteRaw stores bytes as given or ends the process. The
 * remaining helpers measure: plain reads as a floor, medians, resident memory and monotonic time.
 */
#include "bench/BenchTree.h"

#include "planner/DayPage.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace bench
{

namespace
{

// Both lists hold 15 entries, because MakePage uses the one distribution word(0, 14) to index each
// of them.
const char* const kWords[] = {"Call", "Email", "Buy",  "Fix",   "Plan", "Review", "Write", "Pay",
                              "Book", "Clean", "Read", "Check", "Send", "Order",  "Visit"};
const char* const kThings[] = {"report", "invoice", "groceries", "car",      "meeting notes",
                               "budget", "dentist", "garden",    "tickets",  "slides",
                               "letter", "backup",  "presents",  "tax form", "library books"};

} // namespace

QByteArray MakePage(std::mt19937& rng, int dayOffset)
{
    std::uniform_int_distribution<int> count(5, 15);
    std::uniform_int_distribution<int> word(0, 14);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // Chance that a line is marked done: 0.8 for past days, 0.3 for today and 0 for future days,
    // so future pages hold only open items.
    const double done = dayOffset < 0 ? 0.8 : dayOffset == 0 ? 0.3 : 0.0;
    QByteArray page;
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        QByteArray line;
        if (chance(rng) < 0.05)
            line += "  ";
        line += kWords[word(rng)];
        line += ' ';
        line += kThings[word(rng)];
        if (chance(rng) < 0.05)
            line += " see https://example.org/item";
        // Done lines get "//" in front of everything, an indent included, and every line ends with
        // CRLF.
        if (chance(rng) < done)
            line.prepend("//");
        page += line + "\r\n";
        if (chance(rng) < 0.03)
            page += "\r\n";
    }
    return page;
}

void WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as a failure too; exit(1) ends the whole benchmark rather than leaving
    // a partial tree.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

Tree TreeEntries(const QString& documents, const QDate& today, int categories,
                 int projectsPerCategory)
{
    Tree tree{documents, {}, today};
    for (int c = 0; c < categories; ++c) {
        // Each category name is followed by its projects, which are numbered across the whole
        // tree: with 10 projects per category, the second category gives "@Area02" and then
        // "Project 0011" to "Project 0020".
        tree.entries << QStringLiteral("@Area%1").arg(c + 1, 2, 10, QLatin1Char('0'));
        for (int p = 0; p < projectsPerCategory; ++p)
            tree.entries << QStringLiteral("Project %1")
                                .arg(c * projectsPerCategory + p + 1, 4, 10, QLatin1Char('0'));
    }
    return tree;
}

QString CalendarDir(const Tree& tree, const QString& entry)
{
    return tree.documents + entry + QStringLiteral("/calendar/");
}

void WritePages(const Tree& tree, int from, int to)
{
    for (int e = 0; e < tree.entries.size(); ++e) {
        const QString folder = CalendarDir(tree, tree.entries.at(e));
        QDir().mkpath(folder);
        for (int d = from; d <= to; ++d) {
            // The seed depends only on the entry index and the day offset: entry 2 at offset -5
            // gives 200006 - 5 + 1000 = 201001 on every call.
            std::mt19937 rng(unsigned(e * 100003 + d + 1000));
            WriteRaw(folder + taldrin::DayFileName(tree.today.addDays(d)), MakePage(rng, d));
        }
    }
}

qint64 ReadPlain(const QStringList& paths)
{
    qint64 bytes = 0;
    for (const QString& path : paths) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            bytes += f.readAll().size();
    }
    return bytes;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // For even sizes this picks the upper middle: four values give index 2.
    return v[v.size() / 2];
}

double PeakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double CurrentMemoryMb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The second field of statm is the count of resident pages; a failed read leaves 0.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

qint64 MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace bench
