/*
 * Checks where the program finds its shipped files, both when run from its build folder and when
 * run from an installed prefix. Trees builds both shapes under the test home from placeholder
 * files. The tests then compare ProgramLayout::ShippedDir and the planner's TDir paths against the
 * expected folders. Every expected folder ends in a slash.
 */
#include "foundation/ProgramLayout.h"
#include "foundation/PlannerDir.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace
{

QString home()
{
    return TestEnvironment::home();
}

// The build folder's shape and an installed prefix's, each with both programs.
struct Trees {
    // Each root ends in a slash so that file names can be appended to it directly.
    QString build = home() + "/build/";
    QString prefix = home() + "/prefix/";
    Trees()
    {
        // Build shape: the planner sits at the top, and the health tracker and its data sit in
        // Fitness/.
        for (const char* file : {"taldrin", "Help/index.html", "Fitness/fitness",
                                 "Fitness/DB/food.db", "Fitness/Brand/brand.ini"})
            writeBytes(build + file, "x");
        // Installed shape: both executables are in bin/, and each program's data is in
        // share/<program>/.
        for (const char* file : {"bin/taldrin", "bin/fitness", "share/taldrin/Help/index.html",
                                 "share/fitness/DB/food.db", "share/fitness/Brand/brand.ini"})
            writeBytes(prefix + file, "x");
    }
};

} // namespace

TEST(ProgramLayout, ShippedFilesAreFoundInTheBuildFolderAndInAnInstalledCopy)
{
    const Trees t;
    // A bin/ folder without a share/ beside it is no installed copy.
    writeBytes(home() + "/loose/bin/taldrin", "x");
    // Every expected folder has exactly one trailing slash, whether or not the given folder had
    // one.
    const struct {
        QString executableDir;
        const char* program;
        QString shipped;
    } cases[] = {
        {t.build, "taldrin", t.build},
        {home() + "/build", "taldrin", t.build},
        {t.build + "Fitness", "fitness", t.build + "Fitness/"},
        {t.prefix + "bin", "taldrin", t.prefix + "share/taldrin/"},
        {t.prefix + "bin/", "fitness", t.prefix + "share/fitness/"},
        {home() + "/loose/bin", "taldrin", home() + "/loose/bin/"},
    };
    // The streamed message names the failing case, because the loop otherwise hides which row
    // broke.
    for (const auto& c : cases)
        EXPECT_EQ(ProgramLayout::ShippedDir(c.executableDir, QString::fromLatin1(c.program)),
                  c.shipped)
            << c.executableDir.toStdString() << " " << c.program;
}

TEST(ProgramLayout, ThePlannerFindsTheHealthTrackerAndItsHelpInEitherShape)
{
    const Trees t;
    const struct {
        QString executableDir;
        QString programDir;
        QString fitness;
    } cases[] = {
        {home() + "/build", t.build, t.build + "Fitness/fitness"},
        {t.prefix + "bin", t.prefix + "share/taldrin/", t.prefix + "bin/fitness"},
    };
    for (const auto& c : cases) {
        // TDir takes the executable's folder and works out every other path from it.
        const taldrin::TDir dir(c.executableDir);
        EXPECT_EQ(dir.ProgramDir, c.programDir);
        EXPECT_EQ(dir.HelpDir, c.programDir + "Help/");
        // In the build shape the tracker is Fitness/fitness; installed, it sits in bin/ beside the
        // planner.
        EXPECT_EQ(dir.FitnessProgram, c.fitness);
        // The path must name a real file, and Trees created one in each shape.
        EXPECT_TRUE(QFileInfo(dir.FitnessProgram).isFile()) << dir.FitnessProgram.toStdString();
    }
}
