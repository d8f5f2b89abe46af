// The text decoder and the line splitters: any bytes read as a file.

#include "foundation/TextFile.h"
#include "fuzz/FuzzSupport.h"
#include "planner/ProjectPages.h"

#include <QStringDecoder>

namespace
{

// The bytes' lines as the file has them: CR LF, CR or LF ends one; a final end adds none.
QList<QByteArray> byteLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

// What a line should read as, decided by Qt's own decoders: UTF-8 when it is, otherwise
// Windows-1252; every character kept (the file's leading byte-order mark is the caller's).
QString expectedLine(const QByteArray& line, bool* known)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8(line);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252", QStringDecoder::Flag::Stateless);
    *known = cp1252.isValid();
    return *known ? QString(cp1252(line)) : QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString text = TextFile::decode(bytes);

    // Decoding keeps every line end where the bytes have it, and each line reads on its own.
    const QStringList lines = TextFile::splitLines(text);
    const QList<QByteArray> raw = byteLines(bytes);
    const bool onlyMark = bytes == QByteArray("\xEF\xBB\xBF") && text.isEmpty();
    if (!onlyMark) {
        FUZZ_CHECK_EQ(qint64(lines.size()), qint64(raw.size()));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A leading byte-order mark says UTF-8 and is no character of the text.
            QByteArray line = raw.at(i);
            if (i == 0 && line.startsWith("\xEF\xBB\xBF"))
                line.remove(0, 3);
            bool known = true;
            const QString expected = expectedLine(line, &known);
            if (known)
                FUZZ_CHECK_EQ(lines.at(i), expected);
        }
    }

    // The page readers' own splitter agrees with the file's.
    QStringList viewLines;
    taldrin::ForEachLine(text, [&](QStringView line) { viewLines.append(line.toString()); });
    FUZZ_CHECK_EQ(viewLines, lines);
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));

    // What is read is what a save writes back: the text survives a write and a read.
    const QString path = fuzz::scratch() + QStringLiteral("text.txt");
    QString error;
    FUZZ_CHECK(TextFile::writeText(path, text, &error));
    FUZZ_CHECK_EQ(TextFile::readText(path), text);
    FUZZ_CHECK(TextFile::writeLines(path, lines, &error));
    FUZZ_CHECK_EQ(TextFile::readLines(path), lines);
    return 0;
}
