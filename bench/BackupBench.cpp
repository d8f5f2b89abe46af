// Times the data backup against Info-ZIP's zip at its maximum compression on the same two
// folders: the synthetic documents tree (with a few MB of collected files added) and a data
// folder with the general week's pages and the settings. Both write an archive with the same
// entries at its root; zip needs one run per folder for that (the second adds to the
// archive). Reports time and archive size of each, once.
//
// Usage: backup_bench [--projects N]  (N project folders instead of all 220, for a quick look)
#include "bench/SyntheticTree.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "planner/backup/DataBackup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <random>

using namespace taldrin;
using namespace bench;

namespace
{

// Collected files: letters and notes that compress well, and pictures and documents that
// hardly do (random bytes), about 6 MB in all, in the first few projects.
qint64 addCollectedFiles(const Tree& tree)
{
    std::mt19937 rng(4242);
    qint64 bytes = 0;
    for (int p = 1; p <= 6 && p < tree.entries.size(); ++p) {
        const QString folder = tree.documents + tree.entries.at(p) + QStringLiteral("/collect/");
        QDir().mkpath(folder);
        for (int f = 0; f < 4; ++f) {
            QByteArray text;
            while (text.size() < 60 * 1024)
                text += makePage(rng, -1);
            writeRaw(folder + QStringLiteral("letter%1.txt").arg(f), text);
            QByteArray binary(200 * 1024, '\0');
            for (char& c : binary)
                c = char(rng() >> 24);
            writeRaw(folder + QStringLiteral("photo%1.jpg").arg(f), binary);
            bytes += text.size() + binary.size();
        }
    }
    return bytes;
}

// Reads every file once, so that neither writer pays for a cold cache.
void warm(const QString& folder)
{
    QProcess::execute(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("find . -type f -exec cat {} + > /dev/null")
                                   .prepend(QStringLiteral("cd '%1' && ").arg(folder))});
}

double runZip(const QString& folder, const QString& archive)
{
    QProcess zip;
    zip.setWorkingDirectory(folder);
    QElapsedTimer t;
    t.start();
    zip.start(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-9"),
                                      QStringLiteral("-q"), archive, QStringLiteral(".")});
    zip.waitForFinished(-1);
    const double ms = t.nsecsElapsed() / 1e6;
    if (zip.exitCode() != 0)
        std::fprintf(stderr, "zip failed in %s: %s\n", qPrintable(folder),
                     zip.readAllStandardError().constData());
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + "/Documents").toLocal8Bit());
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int projects = -1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--projects")
            projects = std::max(1, atoi(argv[i + 1]));
    }

    const QDate today(2026, 6, 16);
    QElapsedTimer build;
    build.start();
    Tree tree = buildTree(home.path(), today);
    if (projects > 0) {
        while (tree.entries.size() > projects) {
            QDir(tree.documents + tree.entries.last()).removeRecursively();
            tree.entries.removeLast();
        }
    }
    const qint64 collected = addCollectedFiles(tree);
    TDir dir(home.path() + QStringLiteral("/program/"));
    TConfig config(dir);
    dir.DocumentsDir = tree.documents;
    // The general week's pages, in the data folder.
    for (int d = -kPastDays; d <= kFutureDays; ++d) {
        std::mt19937 rng(unsigned(d + 77));
        writeRaw(dir.DBDir + DayFileName(today.addDays(d)), makePage(rng, d));
    }
    std::printf("tree: %d folders, %d day pages and %.1f MB of collected files; data folder "
                "with %d pages; built in %.1f s\n",
                int(tree.entries.size()), int(tree.entries.size()) * (kPastDays + kFutureDays + 1),
                collected / 1e6, kPastDays + kFutureDays + 1, build.elapsed() / 1000.0);

    const QString ours = home.path() + QStringLiteral("/ours.zip");
    const QString theirs = home.path() + QStringLiteral("/theirs.zip");
    warm(tree.documents);
    warm(dir.DataDir);

    std::atomic<bool> cancel{false};
    QElapsedTimer t;
    t.start();
    const BackupResult result = WriteBackup(PlannerBackupRequest(dir, ours), {}, cancel);
    const double ourMs = t.nsecsElapsed() / 1e6;
    if (result.outcome != BackupResult::Written) {
        std::fprintf(stderr, "backup failed: %s\n", qPrintable(result.error));
        return 1;
    }

    const double zipMs = runZip(tree.documents, theirs) + runZip(dir.DataDir, theirs);

    const qint64 ourSize = QFileInfo(ours).size();
    const qint64 zipSize = QFileInfo(theirs).size();
    std::printf("%-26s %10.0f ms %12lld bytes  %lld entries\n", "backup (libzip, level 9)", ourMs,
                static_cast<long long>(ourSize), static_cast<long long>(result.entries));
    std::printf("%-26s %10.0f ms %12lld bytes\n", "zip -r -9 -q (two runs)", zipMs,
                static_cast<long long>(zipSize));
    std::printf("ratio: time %.2f x zip's, size %+.2f %% of zip's\n", ourMs / zipMs,
                100.0 * double(ourSize - zipSize) / double(zipSize));
    return 0;
}
