#pragma once

#include "foundation/Dir.h"

namespace fitness {

// The health tracker's folders. Constructing it creates the folder tree.
class TDir : public TDirBase
{
public:
    // executableDir: the folder fitness runs from.
    explicit TDir(const QString& executableDir);

    QString FTPDir;
    QString NotesDir;
    QString ToDoDir;
    QString BasalDir;
    QString SleepDir;
    QString WeightDir;
    QString ExerciseDir;
    QString HealthDir;
    QString HeartDir;
    QString FoodDir;
    QString BabyDir;
    QString BrandDir;          // shipped, not created
    QString ProgramConfigDir;  // shipped, not created
};

} // namespace fitness
