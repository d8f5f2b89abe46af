#include "foundation/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool MoveToTrash(const QString& path, QString* where)
{
    QString source = QDir::cleanPath(path);
    if (!QFileInfo(source).isSymLink() && !QFileInfo::exists(source))
        return false;
    // Qt 6.4 falls back to "./files" of the current folder when the home trash cannot be
    // made, so the home trash must be a folder before Qt is asked.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome))
        return false;
    const QString trash = dataHome + QStringLiteral("/Trash");
    if (!QFileInfo(trash).isDir()) {
        QDir().mkdir(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!QFileInfo(trash).isDir())
            return false;
    }
    QString trashed;
    if (!QFile::moveToTrash(source, &trashed))
        return false;
    if (where)
        *where = trashed;
    return true;
}
