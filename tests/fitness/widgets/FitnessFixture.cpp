/*
 * Gives the tests the per-user data folder, under the generic data location, with a trailing
 * slash.
 */
#include "tests/fitness/widgets/FitnessFixture.h"

#include <QStandardPaths>

QString FitnessWindow::dataDir() const
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).first() +
           QStringLiteral("/Quorvane/Sorrelin/");
}
