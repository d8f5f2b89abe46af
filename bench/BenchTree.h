#pragma once

// The synthetic documents tree the planner benchmarks run on: category entries ("@Area01")
// each followed by its projects, every entry with day pages of 5 to 15 items around today.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace bench
{

struct Tree {
    QString documents; // ends with '/'
    QStringList entries;
    QDate today;
};

// Entries only: `categories` categories of `projectsPerCategory` projects each.
Tree TreeEntries(const QString& documents, const QDate& today, int categories,
                 int projectsPerCategory);
// Makes every entry's calendar folder and writes the pages of the days today + [from, to]
// (seeded per entry and day, so a rewrite gives the same text again).
void WritePages(const Tree& tree, int from, int to);
QString CalendarDir(const Tree& tree, const QString& entry);
// A page of 5 to 15 items: past days mostly done, today partly, future days open; now and
// then a blank line, leading blanks or a web address.
QByteArray MakePage(std::mt19937& rng, int dayOffset);
// Writes the bytes as they are; ends the benchmark when it cannot.
void WriteRaw(const QString& path, const QByteArray& bytes);

// The floor: plain reads of the given files (open, read all, close), nothing else.
qint64 ReadPlain(const QStringList& paths);
double Median(std::vector<double> v);
// Peak and current resident memory of this process, in MB.
double PeakMemoryMb();
double CurrentMemoryMb();
// Monotonic nanoseconds, comparable between processes on this machine.
qint64 MonotonicNs();

} // namespace bench
