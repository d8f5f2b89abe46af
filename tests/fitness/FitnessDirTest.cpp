/*
 * Checks how TDir lays out folders from a program path. It creates fifteen subfolders under a
 * fixed user data folder, exposes each as a field ending in a slash, and makes a Help folder
 * beside the program. Folders that ship with the program are only located, never made. When the
 * program path is a bin folder whose sibling share/fitness holds the shipped files, those folders
 * are resolved under share/fitness instead.
 */
#include "fitness/FitnessDir.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString home()
{
    return TestEnvironment::home();
}

} // namespace

TEST(FitnessDir, FreshProfileGetsTheWholeTree)
{
    // The parent of the program folder exists but the program folder does not, so the Help folder
    // checked below comes from TDir.
    QDir().mkpath(home() + "/prog");
    const fitness::TDir dir(home() + "/prog/Fitness");
    const QString data = home() + "/.local/share/Quorvane/Sorrelin/";
    EXPECT_EQ(dir.DataDir, data);
    const QStringList made{"DB", "Config", "Build", "Log", "FTP", "Notes", "ToDo", "Basal",
                           "Sleep", "Weight", "Exercise", "Health", "Heart", "Food", "Baby"};
    for (const QString& name : made)
        EXPECT_TRUE(QFileInfo(data + name).isDir()) << name.toStdString();
    // Every path field must sit under the data folder, end in a slash so file names can be
    // appended directly, and exist on disk.
    const QString fields[] = {dir.DBDir, dir.ConfigDir, dir.BuildDir, dir.LogDir, dir.FTPDir,
                              dir.NotesDir, dir.ToDoDir, dir.BasalDir, dir.SleepDir,
                              dir.WeightDir, dir.ExerciseDir, dir.HealthDir, dir.HeartDir,
                              dir.FoodDir, dir.BabyDir};
    for (const QString& f : fields) {
        EXPECT_TRUE(f.startsWith(data) && f.endsWith('/')) << f.toStdString();
        EXPECT_TRUE(QFileInfo(f).isDir()) << f.toStdString();
    }
    EXPECT_EQ(dir.HelpDir, home() + "/prog/Fitness/Help/");
    EXPECT_TRUE(QFileInfo(dir.HelpDir).isDir());
    // Shipped folders are found, never made.
    EXPECT_EQ(dir.BrandDir, home() + "/prog/Fitness/Brand/");
    EXPECT_EQ(dir.ProgramConfigDir, home() + "/prog/Fitness/Config/");
    EXPECT_FALSE(QFileInfo::exists(dir.BrandDir));
    EXPECT_FALSE(QFileInfo::exists(dir.ProgramConfigDir));
    // A folder under Documents must not be created as a side effect either.
    EXPECT_FALSE(QFileInfo::exists(home() + "/Documents/@Planner"));
}

TEST(FitnessDir, AnInstalledCopyFindsItsShippedFilesUnderShare)
{
    // Each file holds one byte; only its presence at these paths matters.
    for (const char* file : {"bin/fitness", "share/fitness/Brand/brand.ini", "share/fitness/DB/food.db"})
        writeBytes(home() + "/prefix/" + file, "x");
    const fitness::TDir dir(home() + "/prefix/bin");
    EXPECT_EQ(dir.ProgramDir, home() + "/prefix/share/fitness/");
    EXPECT_EQ(dir.BrandDir, home() + "/prefix/share/fitness/Brand/");
    EXPECT_EQ(dir.ProgramConfigDir, home() + "/prefix/share/fitness/Config/");
    EXPECT_EQ(dir.HelpDir, home() + "/prefix/share/fitness/Help/");
}
