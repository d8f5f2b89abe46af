#pragma once

#include <QIcon>
#include <QString>

namespace fitness
{

// The program's pictures: the icon theme's "sorrelin-<name>" when it has one, else the
// drawing shipped with the program.
QIcon Picture(const QString& name);

} // namespace fitness
