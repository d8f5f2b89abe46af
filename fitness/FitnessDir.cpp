/*
 * Builds the tracker's folder paths and creates them. Each data subfolder is DataDir plus a name
 * ending in "/", so file names can be appended directly. The Brand and program Config paths hang
 * off ProgramDir and are only set, never created here.
 */
#include "fitness/FitnessDir.h"

#include "foundation/ProgramLayout.h"

namespace fitness {

TDir::TDir(const QString& executableDir)
    : TDirBase(executableDir, QString::fromLatin1(ProgramLayout::kFitnessExecutable),
               QStringLiteral("Sorrelin"))
{
    FTPDir = DataDir + QStringLiteral("FTP/");
    NotesDir = DataDir + QStringLiteral("Notes/");
    ToDoDir = DataDir + QStringLiteral("ToDo/");
    BasalDir = DataDir + QStringLiteral("Basal/");
    SleepDir = DataDir + QStringLiteral("Sleep/");
    WeightDir = DataDir + QStringLiteral("Weight/");
    ExerciseDir = DataDir + QStringLiteral("Exercise/");
    HealthDir = DataDir + QStringLiteral("Health/");
    HeartDir = DataDir + QStringLiteral("Heart/");
    FoodDir = DataDir + QStringLiteral("Food/");
    BabyDir = DataDir + QStringLiteral("Baby/");
    BrandDir = ProgramDir + QStringLiteral("Brand/");
    ProgramConfigDir = ProgramDir + QStringLiteral("Config/");
    // The list also holds the base class folders, so the whole tree exists once construction ends;
    // BrandDir and ProgramConfigDir are left out.
    for (const QString* folder :
         {&ProgramDir, &CompanyDir, &DataDir, &LogDir, &DBDir, &ConfigDir, &BuildDir, &HelpDir,
          &FTPDir, &NotesDir, &ToDoDir, &BasalDir, &WeightDir, &ExerciseDir, &HealthDir,
          &FoodDir, &SleepDir, &BabyDir, &HeartDir})
        CreateFolder(*folder);
}

} // namespace fitness
