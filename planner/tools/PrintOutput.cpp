/*
 * Builds the name of the PDF file a print is saved to, from a title made fit for file systems and
 * the print's time, and the message shown after a print.
 */
#include "planner/tools/PrintOutput.h"

#include <QDir>

namespace taldrin
{

namespace
{

// Long enough to tell prints apart, short enough for any file system's name limit.
constexpr int kMaxTitleLength = 100;

QString FileNameTitle(const QString& title)
{
    QString name;
    for (QChar c : title) {
        // Control characters and the listed characters become spaces, so "a/b" gives "a b";
        // simplified() then collapses runs of spaces.
        const bool unsafe = c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|'").contains(c);
        name += unsafe ? QChar(u' ') : c;
    }
    name = name.simplified();
    // A leading dot would hide the file.
    while (name.startsWith(u'.') || name.startsWith(u' '))
        name.remove(0, 1);
    name = name.left(kMaxTitleLength).trimmed();
    // A title with nothing left after cleaning, such as "..." or an empty one, falls back to a
    // fixed default name.
    return name.isEmpty() ? QStringLiteral("Taldrin") : name;
}

} // namespace

QString PrintFileName(const QString& folder, const QString& title, const QDateTime& at,
                      const std::function<bool(const QString& path)>& taken)
{
    const QString base = QDir(folder).filePath(FileNameTitle(title) + u' ' +
                                               at.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
    QString path = base + QStringLiteral(".pdf");
    // With no taken function the first name is used as is; otherwise " (2)", " (3)" and so on are
    // tried until one is free.
    for (int n = 2; taken && taken(path); ++n)
        path = base + QStringLiteral(" (%1).pdf").arg(n);
    return path;
}

QString PagesPrintedMessage(int pages, const QString& file)
{
    QString text = QString::number(pages) + QStringLiteral(" pages printed");
    if (!file.isEmpty())
        text += QStringLiteral("\nSaved as ") + QDir::toNativeSeparators(file);
    return text;
}

} // namespace taldrin
