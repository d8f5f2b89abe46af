// Times the time tracker's month opening (one year file and one day note read) and a slot
// toggle (one year file written) for a project with five years of files, each against its
// floor: a plain read of the same two files, and the same bytes written by the same atomic
// writer. Builds the files in a temporary folder and removes it afterwards.
//
// Usage: tracker_bench [repetitions]
#include "foundation/DateFormat.h"
#include "foundation/GridTable.h"
#include "foundation/TextFile.h"
#include "planner/tracker/TimeTracker.h"
#include "planner/tracker/TrackerNote.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace taldrin;

namespace
{

constexpr int kFirstYear = 2020;
constexpr int kYears = 5;

// A year in which most working days hold a few runs of marks, and a note every few days.
void MakeYear(const QString& dataDir, int year, std::mt19937& rng)
{
    GridTable table = NewTrackerYear(year);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::uniform_int_distribution<int> start(9, 44);
    std::uniform_int_distribution<int> length(1, 8);
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
        if (chance(rng) < 0.25)
            continue;
        int marks = 0;
        for (int run = 0; run < 3; ++run) {
            const int first = start(rng);
            for (int s = first; s < std::min(first + length(rng), 49); ++s) {
                if (table.cell(d.dayOfYear(), TrackerColumn::Slot(s)).isEmpty())
                    ++marks;
                table.setCell(d.dayOfYear(), TrackerColumn::Slot(s), QStringLiteral("*"));
            }
        }
        table.setCell(d.dayOfYear(), TrackerColumn::ShortDate, FormatDate(QStringLiteral("mmm d"), d));
        table.setCell(d.dayOfYear(), TrackerColumn::Hours, HoursText(0.5 * marks));
        if (chance(rng) < 0.3)
            TextFile::writeLines(dataDir + TrackerNoteFileName(d),
                                 {QStringLiteral("Worked on the report"),
                                  QStringLiteral("Call with the client about the next steps")});
    }
    SaveGridTable(table, dataDir + TrackerYearFileName(year));
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

void PrintLine(const char* what, double median, double floor)
{
    std::printf("%-34s %8.3f ms   floor %8.3f ms   ratio %5.2f\n", what, median, floor,
                floor > 0 ? median / floor : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : 100;
    QTemporaryDir tmp;
    const QString data = tmp.path() + QStringLiteral("/Project/data/");
    QDir().mkpath(data);
    std::mt19937 rng(15);
    for (int y = kFirstYear; y < kFirstYear + kYears; ++y)
        MakeYear(data, y, rng);
    std::printf("time tracker: %d year files of %lld bytes each (about), %d repetitions\n", kYears,
                static_cast<long long>(QFile(data + TrackerYearFileName(kFirstYear)).size()),
                repetitions);

    // Opening a month: each time another year and another day, so every open reads afresh.
    QList<double> opens, reads;
    TimeTracker tracker;
    TrackerNote note;
    QElapsedTimer clock;
    for (int i = 0; i < repetitions; ++i) {
        const QDate day(kFirstYear + i % kYears, 1 + i % 11, 1 + i % 28);
        clock.start();
        note.Switch(data + TrackerNoteFileName(day), day, {}, false, nullptr);
        tracker.OpenDay(data, day);
        opens << clock.nsecsElapsed() / 1e6;

        clock.start();
        for (const QString& path : {data + TrackerYearFileName(day.year()), data + TrackerNoteFileName(day)}) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                f.readAll();
        }
        reads << clock.nsecsElapsed() / 1e6;
    }
    PrintLine("OpenDay (year file + note)", Median(opens), Median(reads));

    // A toggle: the mark, the day's hours and one write of the year file.
    QList<double> toggles, writes;
    const QDate day(kFirstYear + 2, 6, 19);
    tracker.OpenDay(data, day);
    const QString path = data + TrackerYearFileName(day.year());
    for (int i = 0; i < repetitions; ++i) {
        clock.start();
        const TimeTracker::Change change = tracker.ToggleDay(day, 1 + i % 48);
        toggles << clock.nsecsElapsed() / 1e6;
        if (!change.done || !change.messages.isEmpty()) {
            std::fprintf(stderr, "toggle failed\n");
            return 1;
        }
        const QByteArray bytes = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        clock.start();
        TextFile::writeBytes(path, bytes);
        writes << clock.nsecsElapsed() / 1e6;
    }
    PrintLine("slot toggle (year file written)", Median(toggles), Median(writes));
    return 0;
}
