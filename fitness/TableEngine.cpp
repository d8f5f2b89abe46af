/*
 * Registers the SQLite connection for the food table and, when no food table exists yet, copies
 * the shipped tables into the data folder. PointAt only sets up the connection and its file name,
 * so CopyShippedTables can run after it and still put food.db in place before the connection is
 * opened.
 */
#include "fitness/TableEngine.h"

#include "foundation/Error.h"
#include "fitness/FitnessDir.h"

#include <QFileInfo>
#include <QSqlDatabase>

namespace fitness::TableEngine
{

void PointAt(const QString& dbDir)
{
    const QString driver = QStringLiteral("QSQLITE");
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw TError(QStringLiteral("The SQLite driver is not available."));
    if (!QFileInfo(dbDir).isDir())
        throw TError(QStringLiteral("The database folder %1 does not exist.").arg(dbDir));
    // The false argument fetches a registered connection without opening it, so a repeat call only
    // repoints it. An open connection is closed first so that the new file name is used at its
    // next open.
    QSqlDatabase db = QSqlDatabase::contains(kConnection)
                          ? QSqlDatabase::database(kConnection, false)
                          : QSqlDatabase::addDatabase(driver, kConnection);
    if (db.isOpen())
        db.close();
    db.setDatabaseName(dbDir + kFoodTableFile);
}

bool CopyShippedTables(const TDir& dir)
{
    if (QFileInfo::exists(dir.DBDir + kFoodTableFile))
        return false;
    return TDir::CopyTree(dir.ProgramDir + QStringLiteral("DB"), dir.DataDir, u'N');
}

} // namespace fitness::TableEngine
