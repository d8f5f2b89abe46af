// The settings reader: any bytes as a settings file, its values read, changed and saved.

#include "foundation/IniFile.h"
#include "foundation/TextFile.h"
#include "fuzz/FuzzSupport.h"

#include <QPair>

namespace
{

// The section names and keys the file's own lines hold (as a reader would ask for them).
QList<QPair<QString, QString>> keysOf(const QStringList& lines)
{
    QList<QPair<QString, QString>> keys;
    QString section;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.contains(u']')) {
            section = t.mid(1, t.indexOf(u']') - 1).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Keys that begin like a section header are never asked for.
        if (eq >= 0 && !line.left(eq).trimmed().startsWith(u'['))
            keys.append({section, line.left(eq).trimmed()});
        if (keys.size() == 16)
            break;
    }
    return keys;
}

// Old lines that stayed in place: the new lines are the old ones with at most `replaced`
// lines changed and `added` inserted in one place.
bool keptInPlace(const QStringList& before, const QStringList& after, qsizetype replaced,
                 qsizetype added)
{
    if (after.size() - before.size() != added)
        return false;
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    return before.size() - prefix - suffix <= replaced;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray value;
    QByteArray file;
    // The first line is a value to write; the rest is the settings file.
    fuzz::splitFirstLine(fuzz::bytesOf(data, size), &value, &file);
    const QString path = fuzz::scratch() + QStringLiteral("application.ini");
    fuzz::plant(path, file);

    IniFile ini(path);
    FUZZ_CHECK(ini.readable());
    FUZZ_CHECK_EQ(ini.lines(), TextFile::readLines(path));
    const QStringList original = ini.lines();
    const QList<QPair<QString, QString>> keys = keysOf(original);
    for (const auto& [section, key] : keys) {
        const std::optional<QString> v = ini.value(section, key);
        if (v) {
            FUZZ_CHECK_EQ(*v, v->trimmed());
            FUZZ_CHECK_EQ(ini.readString(section, key, QStringLiteral("?")), *v);
        }
        ini.readInteger(section, key, 7);
        ini.readBool(section, key, true);
    }

    // A value written reads back (line ends made blanks, trimmed), and the file's other lines
    // stay as they were, where they were.
    const QString text = TextFile::decode(value);
    QString shown = text;
    shown.replace(u'\r', u' ').replace(u'\n', u' ');
    shown = shown.trimmed();
    IniFile changed(path);
    for (const auto& [section, key] : keys) {
        const QStringList before = changed.lines();
        const bool had = changed.value(section, key).has_value();
        changed.writeString(section, key, text);
        FUZZ_CHECK_EQ(changed.readString(section, key, QStringLiteral("?")), shown);
        FUZZ_CHECK(keptInPlace(before, changed.lines(), had ? 1 : 0, had ? 0 : 2) ||
                   keptInPlace(before, changed.lines(), 0, 1));
    }
    const QStringList before = changed.lines();
    changed.writeInteger(QStringLiteral("Fuzz"), QStringLiteral("Count"), -42);
    FUZZ_CHECK_EQ(qint64(changed.readInteger(QStringLiteral("fuzz"), QStringLiteral("count"), 0)),
                  qint64(-42));
    FUZZ_CHECK(keptInPlace(before, changed.lines(), 1, 0) ||
               keptInPlace(before, changed.lines(), 0, 1) ||
               keptInPlace(before, changed.lines(), 0, 2));

    // A save writes exactly these lines.
    QString error;
    FUZZ_CHECK(changed.flush(&error));
    const IniFile saved(path);
    FUZZ_CHECK_EQ(saved.lines(), changed.lines());
    return 0;
}
