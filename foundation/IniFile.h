#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// An INI file kept as its lines, so a rewrite changes values in place: existing lines keep
// their position and unknown lines survive, new keys go to the end of their section, new
// sections to the end of the file. Section and key names match without regard to case;
// the first of duplicated keys wins. Written with CR LF.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }
    const QStringList& lines() const { return m_lines; }

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    void writeString(const QString& section, const QString& key, const QString& rawValue);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    // Writes the file atomically; false (and the reason) when it cannot be written. A file
    // that existed but could not be read is never overwritten. ownerOnly: the file is made
    // readable by its owner only (it holds a secret).
    bool flush(QString* error = nullptr) const;
    bool flush(QString* error, bool ownerOnly) const;

    // False when the file exists but could not be read.
    bool readable() const { return m_readable; }

private:
    struct Range {
        qsizetype header = -1;  // line of "[section]"
        qsizetype end = -1;     // one past the section's last line
    };
    std::optional<Range> findSection(const QString& section) const;
    qsizetype findKey(const Range& r, const QString& key) const;

    QString m_path;
    QStringList m_lines;
    bool m_readable = true;
};
