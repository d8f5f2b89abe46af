#include "foundation/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <unistd.h>

namespace TextFile {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeCp1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F)
            out.append(QChar(kCp1252High[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

} // namespace

QString decode(const QByteArray& whole)
{
    // A leading byte-order mark says UTF-8 and is no character of the text, whatever the
    // lines after it hold. Every other U+FEFF is text: the decoders are told to keep one at
    // the start of what they decode.
    const QByteArray bytes = whole.startsWith("\xEF\xBB\xBF") ? whole.sliced(3) : whole;
    constexpr auto flags =
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    QStringDecoder utf8(QStringDecoder::Utf8, flags);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        // Decided line by line: a file mixed by hand or by an older program keeps its good
        // UTF-8 lines, and only the others are read as Windows-1252. Line ends are ASCII in
        // both, so the split is safe before decoding.
        text.clear();
        text.reserve(bytes.size());
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype end = start;
            while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
                ++end;
            end = end < bytes.size() ? end + 1 : end;
            const QByteArray line = bytes.mid(start, end - start);
            QStringDecoder lineDecoder(QStringDecoder::Utf8, flags);
            const QString decoded = lineDecoder(line);
            text += lineDecoder.hasError() ? decodeCp1252(line) : decoded;
            start = end;
        }
    }
    return text;
}

ReadResult read(const QString& path)
{
    ReadResult r;
    QFile f(path);
    // Open first and ask about existence only when that fails: one look-up less per file
    // for the views that read hundreds of pages.
    if (!f.open(QIODevice::ReadOnly)) {
        if (!f.exists()) {
            r.ok = true;
            return r;
        }
        r.exists = true;
        r.error = f.errorString();
        return r;
    }
    r.exists = true;
    r.text = decode(f.readAll());
    r.ok = true;
    return r;
}

QString readText(const QString& path)
{
    // Missing and unreadable read alike here, so no separate look for the file.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return decode(f.readAll());
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QStringList readLines(const QString& path, bool* ok)
{
    const ReadResult r = read(path);
    if (ok)
        *ok = r.ok;
    return splitLines(r.text);
}

namespace {

SaveFaultHook& faultHook()
{
    static SaveFaultHook hook;
    return hook;
}

bool fail(QSaveFile& f, QString* error, const QString& text)
{
    if (error)
        *error = text;
    f.cancelWriting();
    return false;
}

// Writes the data with `writeData` into a temporary file beside the target and renames it
// over the target only after every step succeeded.
bool save(const QString& path, const std::function<bool(QSaveFile&)>& writeData, QString* error,
          std::optional<QFileDevice::Permissions> permissions)
{
    const std::optional<SaveFault> fault = faultFor(path);
    auto injected = [&](SaveStep step) { return fault && fault->step == step; };

    QSaveFile f(path);
    if (injected(SaveStep::Open) || !f.open(QIODevice::WriteOnly)) {
        const QString text = injected(SaveStep::Open) ? fault->error : f.errorString();
        if (f.isOpen())
            f.cancelWriting();
        if (error)
            *error = text;
        return false;
    }
    if (permissions && !f.setPermissions(*permissions))
        return fail(f, error, f.errorString());
    if (injected(SaveStep::Write))
        return fail(f, error, fault->error);
    if (!writeData(f) || f.error() != QFileDevice::NoError)
        return fail(f, error, f.errorString());
    // commit() would rename even when its own flush fails (a full disk shows up only here),
    // so the data must be on disk before the rename is allowed.
    if (injected(SaveStep::Flush))
        return fail(f, error, fault->error);
    if (!f.flush())
        return fail(f, error, f.errorString());
    if (injected(SaveStep::Sync))
        return fail(f, error, fault->error);
    if (::fsync(f.handle()) != 0)
        return fail(f, error, QString::fromLocal8Bit(std::strerror(errno)));
    if (injected(SaveStep::Rename))
        return fail(f, error, fault->error);
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool save(const QString& path, const QByteArray& bytes, QString* error,
          std::optional<QFileDevice::Permissions> permissions)
{
    return save(
        path, [&bytes](QSaveFile& f) { return f.write(bytes) == bytes.size(); }, error,
        permissions);
}

// UTF-8. A text that starts with U+FEFF gets a byte-order mark in front, or reading would
// take that character for the mark and drop it.
QByteArray encode(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (text.startsWith(QChar(0xFEFF)))
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

QString joinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

void setSaveFaultHook(SaveFaultHook hook)
{
    faultHook() = std::move(hook);
}

std::optional<SaveFault> faultFor(const QString& path)
{
    return faultHook() ? faultHook()(path) : std::nullopt;
}

bool copyFile(const QString& from, const QString& to, QString* error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = source.errorString();
        return false;
    }
    bool readFailed = false;
    const bool saved = save(
        to,
        [&](QSaveFile& f) {
            QByteArray chunk(1 << 20, Qt::Uninitialized);
            for (;;) {
                const qint64 n = source.read(chunk.data(), chunk.size());
                if (n < 0) {
                    readFailed = true;
                    return false;
                }
                if (n == 0)
                    return true;
                if (f.write(chunk.constData(), n) != n)
                    return false;
            }
        },
        error, std::nullopt);
    if (readFailed && error)
        *error = source.errorString();
    return saved;
}

QString diskFullError()
{
    return QString::fromLocal8Bit(std::strerror(ENOSPC));
}

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    return save(path, bytes, error, std::nullopt);
}

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error,
                QFileDevice::Permissions permissions)
{
    return save(path, bytes, error, permissions);
}

bool writeText(const QString& path, const QString& text, QString* error)
{
    return writeBytes(path, encode(text), error);
}

bool writeLines(const QString& path, const QStringList& lines, QString* error)
{
    return writeText(path, joinLines(lines), error);
}

bool writeLines(const QString& path, const QStringList& lines, QString* error,
                QFileDevice::Permissions permissions)
{
    return save(path, encode(joinLines(lines)), error, permissions);
}

} // namespace TextFile
