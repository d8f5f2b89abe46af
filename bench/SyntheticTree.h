#pragma once

// The benchmarks' synthetic documents tree: 220 folders (20 categories with 10 projects
// each), two years of day pages with 5 to 15 items each, the same text on every build.
#include "planner/DayPage.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace bench
{

using taldrin::DayFileName;

constexpr int kCategories = 20;
constexpr int kProjectsPerCategory = 10;
constexpr int kPastDays = 600;   // pages from today - 600 ...
constexpr int kFutureDays = 129; // ... to today + 129: 730 days

struct Tree {
    QString documents;
    QStringList entries;
    QDate today;
};

inline const char* const kWords[] = {"Call",   "Email", "Buy",  "Fix",   "Plan",
                                     "Review", "Write", "Pay",  "Book",  "Clean",
                                     "Read",   "Check", "Send", "Order", "Visit"};
inline const char* const kThings[] = {"report",        "invoice",  "groceries",    "car",
                                      "meeting notes", "budget",   "dentist",      "garden",
                                      "tickets",       "slides",   "letter",       "backup",
                                      "presents",      "tax form", "library books"};

// A page of 5 to 15 items: past days mostly done, today partly, future days open; now and
// then a blank line, leading blanks or a web address.
inline QByteArray makePage(std::mt19937& rng, int dayOffset)
{
    std::uniform_int_distribution<int> count(5, 15);
    std::uniform_int_distribution<int> word(0, 14);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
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
        if (chance(rng) < done)
            line.prepend("//");
        page += line + "\r\n";
        if (chance(rng) < 0.03)
            page += "\r\n";
    }
    return page;
}

inline void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Writes every page of the days [from, to] for every entry (seeded per entry and day, so a
// rewrite gives the same text again).
inline void writePages(const Tree& tree, int from, int to)
{
    for (int e = 0; e < tree.entries.size(); ++e) {
        const QString folder = tree.documents + tree.entries.at(e) + QStringLiteral("/calendar/");
        for (int d = from; d <= to; ++d) {
            std::mt19937 rng(unsigned(e * 100003 + d + 1000));
            writeRaw(folder + DayFileName(tree.today.addDays(d)), makePage(rng, d));
        }
    }
}

inline Tree buildTree(const QString& root, const QDate& today)
{
    Tree tree{root + QStringLiteral("/@Planner/"), {}, today};
    for (int c = 0; c < kCategories; ++c) {
        tree.entries << QStringLiteral("@Area%1").arg(c + 1, 2, 10, QLatin1Char('0'));
        for (int p = 0; p < kProjectsPerCategory; ++p)
            tree.entries << QStringLiteral("Project %1")
                                .arg(c * kProjectsPerCategory + p + 1, 3, 10, QLatin1Char('0'));
    }
    for (const QString& entry : tree.entries)
        QDir().mkpath(tree.documents + entry + QStringLiteral("/calendar"));
    writePages(tree, -kPastDays, kFutureDays);
    return tree;
}

} // namespace bench
