/*
 * Checks the table engine setup. PointAt registers the named database connection on food.db in a
 * given folder, throws TError when the folder is missing, and does not create the file.
 * CopyShippedTables copies the program's DB folder into the user's DB folder only while food.db is
 * absent there, and returns whether it copied.
 */
#include "fitness/TableEngine.h"
#include "foundation/Error.h"
#include "fitness/FitnessDir.h"
#include "foundation/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fitness;

TEST(TableEngine, PointsAtDbDirWithoutCreatingTheTable)
{
    QTemporaryDir program;
    TDir dir(program.path());
    EXPECT_THROW(TableEngine::PointAt(program.path() + "/missing/"), TError);
    TableEngine::PointAt(dir.DBDir);
    ASSERT_TRUE(QSqlDatabase::contains(TableEngine::kConnection));
    EXPECT_EQ(QSqlDatabase::database(TableEngine::kConnection, false).databaseName(),
              dir.DBDir + "food.db");
    // Only the connection's file name is set; no file appears on disk.
    EXPECT_FALSE(QFileInfo::exists(dir.DBDir + "food.db"));
}

TEST(TableEngine, ShippedTablesAreCopiedOnlyWhenTheFoodTableIsMissing)
{
    QTemporaryDir program;
    QDir().mkpath(program.path() + "/DB");
    ASSERT_TRUE(TextFile::writeText(program.path() + "/DB/food.db", "shipped"));
    ASSERT_TRUE(TextFile::writeText(program.path() + "/DB/extra.db", "extra"));
    TDir dir(program.path());

    // Every file in the shipped DB folder is copied, not just food.db.
    EXPECT_TRUE(TableEngine::CopyShippedTables(dir));
    EXPECT_EQ(TextFile::readText(dir.DBDir + "food.db"), "shipped");
    EXPECT_EQ(TextFile::readText(dir.DBDir + "extra.db"), "extra");

    ASSERT_TRUE(TextFile::writeText(dir.DBDir + "food.db", "user's own"));
    // Once food.db exists nothing is copied, and the user's own file keeps its content.
    EXPECT_FALSE(TableEngine::CopyShippedTables(dir));
    EXPECT_EQ(TextFile::readText(dir.DBDir + "food.db"), "user's own");
}
