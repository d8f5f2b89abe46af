#pragma once

#include <QString>

namespace fitness
{

// The settings dialog's radio groups against the stored unit letters. Case matters, and
// any other stored value opens at index 0.
namespace Units
{

int TemperatureIndex(const QString& temperatureUnits); // "F" 0, "C" 1
int MeasureIndex(const QString& measureUnits);         // "I" 0, "M" 1
QString TemperatureUnits(int index);
QString MeasureUnits(int index);

// "I" means pounds and inches; any other value kilograms and centimetres.
QString WeightUnit(const QString& measureUnits); // "lbs" or "kg"
QString LengthUnit(const QString& measureUnits); // "inches" or "cm"

} // namespace Units

} // namespace fitness
