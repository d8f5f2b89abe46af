#pragma once

#include <QString>

// Where each program finds its shipped files and the planner finds the health tracker. Two
// shapes hold them: the build folder keeps each program's files beside its executable
// (taldrin with Help/; Fitness/fitness with Help/, Brand/, Config/, DB/), an installed copy or
// an unpacked package keeps the executables together in bin/ and each program's files in
// share/<executable name>/. Paths are folders with a trailing "/".
namespace ProgramLayout
{

inline constexpr const char* kPlannerExecutable = "taldrin";
inline constexpr const char* kFitnessExecutable = "fitness";

// The folder of the shipped files of the program whose executable named program runs from
// executableDir.
QString ShippedDir(const QString& executableDir, const QString& program);

// Whether executableDir is the bin/ folder of an installed copy of that program.
bool IsInstalled(const QString& executableDir, const QString& program);

// The health tracker's executable, found from the planner's executable folder: beside it in
// bin/ when installed, in its Fitness/ subfolder in the build folder.
QString FitnessProgram(const QString& plannerExecutableDir);

} // namespace ProgramLayout
