/*
 * Supports the fuzz targets. LLVMFuzzerInitialize makes a temporary home with a scratch folder
 * inside it and pins the environment and locale. The targets then plant input files, read them
 * back, split inputs at their first line, and report failed checks through fail, using show to
 * print values. scratch() and home() stay empty until initialisation has run.
 */
#include "fuzz/FuzzSupport.h"

#include "foundation/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz
{

namespace
{

// The folders live for the whole run. g_scratch lies inside g_home and, being declared later, is
// destroyed first.
std::unique_ptr<QTemporaryDir> g_home;
std::unique_ptr<QTemporaryDir> g_scratch;
QString g_homePath;
QString g_scratchPath;

void setEnv(const char* name, const QString& value)
{
    qputenv(name, value.toLocal8Bit());
}

// ./dev fuzz names a folder it removes after each target, also when a finding ended it.
QString scratchParent()
{
    const QString given = qEnvironmentVariable("TALDRIN_FUZZ_SCRATCH");
    if (!given.isEmpty())
        return given;
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    // /dev/shm, which is memory-backed, is used when it is usable; otherwise the system temp
    // folder is used.
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

} // namespace

const QString& scratch()
{
    return g_scratchPath;
}

const QString& home()
{
    return g_homePath;
}

void plant(const QString& path, const QByteArray& bytes)
{
    QString error;
    // A failed write aborts the run, since every later check would be testing the wrong file.
    if (!TextFile::writeBytes(path, bytes, &error))
        fail("plant", __FILE__, __LINE__, path + QStringLiteral(": ") + error);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A missing or unopenable file reads as empty bytes, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void splitFirstLine(const QByteArray& input, QByteArray* head, QByteArray* rest)
{
    const qsizetype lf = input.indexOf('\n');
    if (lf < 0) {
        *head = input;
        *rest = QByteArray();
        return;
    }
    *head = input.left(lf);
    // Example: "a\r\nb" gives head "a" and rest "b". Input with no line feed is all head.
    if (head->endsWith('\r'))
        head->chop(1);
    *rest = input.mid(lf + 1);
}

void fail(const char* condition, const char* file, int line, const QString& detail)
{
    std::fprintf(stderr, "\n%s:%d: check failed: %s\n", file, line, condition);
    if (!detail.isEmpty())
        std::fprintf(stderr, "%s\n", detail.toUtf8().constData());
    std::fflush(stderr);
    // abort, not exit, so the fuzzer records the input as a crash.
    std::abort();
}

QString show(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c.unicode() < 32 || c == u'"' || c == u'\\' || (c.unicode() >= 0x7F && !c.isPrint()))
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + u'"';
}

QString show(const QStringList& lines)
{
    QStringList shown;
    for (const QString& line : lines)
        shown.append(show(line));
    return u'[' + shown.join(QStringLiteral(", ")) + u']';
}

QString show(const QByteArray& bytes)
{
    // Example: "ab" prints as "61 62".
    return QString::fromLatin1(bytes.toHex(' '));
}

QString show(qint64 number)
{
    return QString::number(number);
}

QString show(const QDate& day)
{
    return day.isValid() ? day.toString(Qt::ISODate) : QStringLiteral("(invalid)");
}

} // namespace fuzz

// The same environment as the tests: a temporary HOME with its XDG folders, en_US, UTC and a
// fixed hash seed, so a finding replays alike.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace fuzz;
    g_home =
        std::make_unique<QTemporaryDir>(scratchParent() + QStringLiteral("/taldrin-fuzz-XXXXXX"));
    g_scratch = std::make_unique<QTemporaryDir>(g_home->path() + QStringLiteral("/scratch-XXXXXX"));
    // Without both folders no target can run, so the process exits with code 2.
    if (!g_home->isValid() || !g_scratch->isValid()) {
        std::fprintf(stderr, "no temporary folder for the fuzz run\n");
        std::exit(2);
    }
    g_homePath = g_home->path();
    // The trailing slash lets targets append file names directly.
    g_scratchPath = g_scratch->path() + u'/';
    const QString& h = g_homePath;
    setEnv("HOME", h);
    setEnv("XDG_CONFIG_HOME", h + QStringLiteral("/.config"));
    setEnv("XDG_DATA_HOME", h + QStringLiteral("/.local/share"));
    setEnv("XDG_CACHE_HOME", h + QStringLiteral("/.cache"));
    setEnv("XDG_DOCUMENTS_DIR", h + QStringLiteral("/Documents"));
    setEnv("XDG_CONFIG_DIRS", h + QStringLiteral("/etc-xdg"));
    setEnv("LANG", QStringLiteral("en_US.UTF-8"));
    setEnv("LC_ALL", QStringLiteral("en_US.UTF-8"));
    setEnv("TZ", QStringLiteral("UTC"));
    setEnv("QT_HASH_SEED", QStringLiteral("0"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return 0;
}
