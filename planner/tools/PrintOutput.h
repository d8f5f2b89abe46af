#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace taldrin
{

// The PDF file a print goes to when it is not sent to a printer: in folder, named after the
// title (characters a file name cannot hold become spaces) and the moment of the print, as
// "Work Notes 2024-06-18 14.05.09.pdf". While taken(path) holds, " (2)", " (3)", ... is added,
// so a print never replaces an earlier file, not even one from the same second.
QString PrintFileName(const QString& folder, const QString& title, const QDateTime& at,
                      const std::function<bool(const QString& path)>& taken);

// The message after a print: "n pages printed", and the file when the pages went to one.
QString PagesPrintedMessage(int pages, const QString& file);

} // namespace taldrin
