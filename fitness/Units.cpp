/*
 * Maps the stored unit letters to radio-button indexes and back, and picks the weight and length
 * unit names. Only index 1 gives "C" or "M"; any other index gives "F" or "I".
 */
#include "fitness/Units.h"

namespace fitness::Units
{

int TemperatureIndex(const QString& temperatureUnits)
{
    return temperatureUnits == QStringLiteral("C") ? 1 : 0;
}

int MeasureIndex(const QString& measureUnits)
{
    return measureUnits == QStringLiteral("M") ? 1 : 0;
}

QString TemperatureUnits(int index)
{
    return index == 1 ? QStringLiteral("C") : QStringLiteral("F");
}

QString MeasureUnits(int index)
{
    return index == 1 ? QStringLiteral("M") : QStringLiteral("I");
}

// Only an exact "I" gives imperial names, so an empty or unknown value shows metric names even
// though MeasureIndex opens it at index 0.
QString WeightUnit(const QString& measureUnits)
{
    return measureUnits == QStringLiteral("I") ? QStringLiteral("lbs") : QStringLiteral("kg");
}

QString LengthUnit(const QString& measureUnits)
{
    return measureUnits == QStringLiteral("I") ? QStringLiteral("inches") : QStringLiteral("cm");
}

} // namespace fitness::Units
