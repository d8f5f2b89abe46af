#pragma once

#include <QString>

namespace fitness
{

class TDir;

// The SQLite connection behind the food table. Pointing it at DBDir registers the
// connection without opening it, so no empty food.db appears before the shipped one is
// copied in.
namespace TableEngine
{

inline const QString kConnection = QStringLiteral("food");
inline const QString kFoodTableFile = QStringLiteral("food.db");

// Raises TError when SQLite is unavailable or the folder is missing.
void PointAt(const QString& dbDir);

// When DBDir holds no food table, copies ProgramDir + "DB" into DataDir. True when a copy
// was made and succeeded.
bool CopyShippedTables(const TDir& dir);

} // namespace TableEngine

} // namespace fitness
