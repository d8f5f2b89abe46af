#pragma once

#include <QString>
#include <functional>

class QApplication;

namespace fitness
{

class TForm1;

// The health tracker from its single-instance check to the end of its event loop, asking
// through the desktop seam the caller has installed. wire is given the main window before
// the loop runs.
int RunProgram(QApplication& app, const QString& programDir,
               const std::function<void(TForm1&)>& wire = {});

} // namespace fitness
