#pragma once

#include <QString>
#include <optional>

namespace fitness
{

// Numbers in the health tracker's files: written with the user's decimal separator and no
// group separators; read with the user's separator first and "." after, so a file made
// under another locale keeps its values.
namespace LocaleNumber
{

// The trimmed text as a number; nothing when it reads neither way (or is not finite).
std::optional<double> Read(const QString& text);
double ReadOr(const QString& text, double fallback);

// Exactly `decimals` digits after the separator.
QString Fixed(double value, int decimals);
// As few digits as give the value back (2.5, 3, 0.125).
QString Shortest(double value);

} // namespace LocaleNumber

} // namespace fitness
