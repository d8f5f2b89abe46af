/*
 * Keeps an INI file as its list of lines and edits that list in place. Reads and writes both
 * locate a section with findSection, which gives the header line and the line of the next header,
 * and then a key with findKey inside that range. Nothing reaches the disk until flush, which
 * refuses to write when the constructor could not read an existing file.
 */
#include "foundation/IniFile.h"

#include "foundation/TextFile.h"

namespace {

std::optional<QString> sectionName(const QString& line)
{
    // Example: "  [ Email ] extra" gives Email; text after the first "]" is ignored, and "[Email"
    // without a "]" is no header.
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path))
{
    m_lines = TextFile::readLines(m_path, &m_readable);
}

std::optional<IniFile::Range> IniFile::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines.at(i));
        // Only the first matching header counts; keys under a later header of the same name are
        // never found.
        if (!name || name->compare(section, Qt::CaseInsensitive) != 0)
            continue;
        Range r;
        r.header = i;
        r.end = m_lines.size();
        // The section runs to the next line that reads as a header, or to the end of the file.
        for (qsizetype j = i + 1; j < m_lines.size(); ++j) {
            if (sectionName(m_lines.at(j))) {
                r.end = j;
                break;
            }
        }
        return r;
    }
    return std::nullopt;
}

qsizetype IniFile::findKey(const Range& r, const QString& key) const
{
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        const QString& line = m_lines.at(i);
        const qsizetype eq = line.indexOf(u'=');
        // Lines without "=", such as blanks and comments, are skipped; the key is the trimmed text
        // before the first "=".
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const auto r = findSection(section);
    if (!r)
        return std::nullopt;
    const qsizetype i = findKey(*r, key);
    if (i < 0)
        return std::nullopt;
    const QString& line = m_lines.at(i);
    // The value is everything after the first "=", trimmed, so "a = b=c" gives b=c.
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    return value(section, key).value_or(def);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const auto v = value(section, key);
    if (!v)
        return def;
    bool ok = false;
    const int n = v->toInt(&ok);
    // A value that is not a whole number, such as "12px", gives the default.
    return ok ? n : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const auto v = value(section, key);
    if (!v)
        return def;
    bool ok = false;
    const int n = v->toInt(&ok);
    // Any non-zero number is true; text such as "true" does not read and gives the default.
    return ok ? n != 0 : def;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& rawValue)
{
    // A line end inside a value would split it into two lines.
    QString value = rawValue;
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    const auto r = findSection(section);
    if (!r) {
        // A new section goes to the very end of the file, with no blank line before it.
        m_lines.append(u'[' + section + u']');
        m_lines.append(key + u'=' + value);
        return;
    }
    const qsizetype i = findKey(*r, key);
    if (i >= 0) {
        const QString& line = m_lines.at(i);
        // The key keeps its stored spelling and case, but the spaces around it and the old value
        // are replaced.
        m_lines[i] = line.left(line.indexOf(u'=')).trimmed() + u'=' + value;
        return;
    }
    // After the section's last non-blank line, so a blank gap before the next section stays.
    qsizetype at = r->end;
    // Example: header at index 3, a key at 4, a blank line at 5 and the next header at 6; at stops
    // at 5, so the new key lands right after the existing key.
    while (at - 1 > r->header && m_lines.at(at - 1).trimmed().isEmpty())
        --at;
    m_lines.insert(at, key + u'=' + value);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::flush(QString* error) const
{
    return flush(error, false);
}

bool IniFile::flush(QString* error, bool ownerOnly) const
{
    // The lines held may not be the file's content when it could not be read, so writing them
    // would replace what is on disk.
    if (!m_readable) {
        if (error)
            *error = QStringLiteral("the file could not be read, so it is left as it is");
        return false;
    }
    if (ownerOnly)
        return TextFile::writeLines(m_path, m_lines, error,
                                    QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return TextFile::writeLines(m_path, m_lines, error);
}
