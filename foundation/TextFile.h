#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The one way in and out for whole text files. Reading accepts CR LF, lone CR and lone LF,
// and falls back to Windows-1252 when the bytes are not valid UTF-8. Writing is atomic
// (the old file survives a failed write), UTF-8, every line ended by CR LF.
namespace TextFile {

struct ReadResult {
    bool exists = false;   // false: the file is missing (reads as empty)
    bool ok = false;       // false: it exists but could not be read
    QString text;          // the decoded text, line ends untouched
    QString error;
};

ReadResult read(const QString& path);

// The decoded text of the file, empty when missing or unreadable.
QString readText(const QString& path);

// The file's lines; no lines for a missing or empty file. A final line end adds no line.
QStringList readLines(const QString& path, bool* ok = nullptr);

// Splits text at CR LF, CR or LF; a trailing line end adds no empty last line.
QStringList splitLines(const QString& text);

// UTF-8 where the bytes are UTF-8; otherwise each line that is not is read as Windows-1252.
// A leading byte-order mark is dropped; every other U+FEFF is kept.
QString decode(const QByteArray& bytes);

// The steps of a save. Data goes to a temporary file beside the target, is flushed and
// synced, and only then renamed over the target; a failure at any step leaves the old file.
enum class SaveStep { Open, Write, Flush, Sync, Rename };

// A failure that tests make a save meet: the step it fails at and the error it reports.
struct SaveFault {
    SaveStep step;
    QString error;
};

// Asked once per save with the target path; a fault makes that save fail at its step.
// For tests only: the programs never install one.
using SaveFaultHook = std::function<std::optional<SaveFault>(const QString& path)>;
void setSaveFaultHook(SaveFaultHook hook);
// The fault installed for a save to this path, if any: writers that commit a file in steps
// of their own (an archive) meet the same faults as a save here.
std::optional<SaveFault> faultFor(const QString& path);

// The error text of a full disk, as a failed flush reports it.
QString diskFullError();

// Writes each line followed by CR LF. Returns false and sets error when it fails;
// the previous file is then left as it was.
bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// Writes text as it is (callers choose the line ends).
bool writeText(const QString& path, const QString& text, QString* error = nullptr);
bool writeBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Copies a file of any size to `to` in the same atomic steps, replacing what is there.
bool copyFile(const QString& from, const QString& to, QString* error = nullptr);

// As above, the new file carrying exactly these permissions from its first byte (for files
// that hold a secret).
bool writeBytes(const QString& path, const QByteArray& bytes, QString* error,
                QFileDevice::Permissions permissions);
bool writeLines(const QString& path, const QStringList& lines, QString* error,
                QFileDevice::Permissions permissions);

} // namespace TextFile
