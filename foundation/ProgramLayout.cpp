/*
 * Locates each program's shipped files and the health tracker for the two layouts. IsInstalled
 * looks for the share folder reached from executableDir through TALDRIN_SHARE_FROM_BIN. ShippedDir
 * and FitnessProgram choose the layout by that test.
 */
#include "foundation/ProgramLayout.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramLayout
{

namespace
{

// From bin/ to the shared data folder of an installed copy, as the install rules lay it out.
const QString kShareFromBin = QStringLiteral(TALDRIN_SHARE_FROM_BIN);

QString Folder(const QString& path)
{
    // cleanPath drops a trailing "/" except on the root, so the root keeps one slash and is not
    // returned as "//".
    const QString clean = QDir::cleanPath(path);
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

QString InstalledShippedDir(const QString& executableDir, const QString& program)
{
    return Folder(QDir(executableDir).absoluteFilePath(kShareFromBin + u'/' + program));
}

} // namespace

bool IsInstalled(const QString& executableDir, const QString& program)
{
    // An empty executableDir counts as not installed rather than resolving against the current
    // folder.
    return !executableDir.isEmpty() &&
           QFileInfo(InstalledShippedDir(executableDir, program)).isDir();
}

QString ShippedDir(const QString& executableDir, const QString& program)
{
    return IsInstalled(executableDir, program) ? InstalledShippedDir(executableDir, program)
                                               : Folder(executableDir);
}

QString FitnessProgram(const QString& plannerExecutableDir)
{
    const QString fitness = QString::fromLatin1(kFitnessExecutable);
    // The test uses the planner's own share folder, since this runs from the planner's executable
    // folder.
    if (IsInstalled(plannerExecutableDir, QString::fromLatin1(kPlannerExecutable)))
        return Folder(plannerExecutableDir) + fitness;
    return Folder(plannerExecutableDir) + QStringLiteral("Fitness/") + fitness;
}

} // namespace ProgramLayout
