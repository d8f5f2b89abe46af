#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace fitness
{

// The food table `food` in DBDir/food.db: every field is text, nutrients per serving unit
// of the table; a text that does not read as a number counts as 0.
namespace FoodTable
{

enum Field {
    NDB_No,
    FdGrp_Cd,
    Long_Desc,
    Energ_Kcal,
    Protein,
    Carbohydrt,
    Sugar_Tot,
    Lipid_Tot,
    Cholestrl,
    GMWT_1,
    GMWT_DESC1,
    FieldCount
};

// The field names in table order, and their widths in characters.
const QStringList& FieldNames();
int FieldWidth(int field);

// The groups of the group list and of the "Add Food" choice, in list order.
struct FoodGroup {
    QString text;
    QString code;
};
const QList<FoodGroup>& Groups();
// The code a group list position selects; empty outside the list.
QString GroupCode(int position);

// A field's text read as a number: the table's own "." form first, then the user's
// locale; 0 when it reads as neither.
double FieldNumber(const QString& text);

// A keyword as a LIKE pattern piece: lower case, and "%", "_" and the escape character
// "\" each preceded by "\", so they match only themselves.
QString LikeLiteral(const QString& keyword);
// The name search's two patterns: names that begin with the keyword, names that end
// with it.
QString BeginsPattern(const QString& keyword);
QString EndsPattern(const QString& keyword);
// SQLite's LOWER and LIKE fold ASCII letters only. For a keyword with other letters the
// statement is given patterns where each such letter matches any one character, and the
// rows it returns are checked here with full case folding.
bool NeedsFoldCheck(const QString& keyword);
QString BeginsSqlPattern(const QString& keyword);
QString EndsSqlPattern(const QString& keyword);
bool NameMatches(const QString& name, const QString& keyword);

// The statements, with the keyword or code bound, never pasted in.
QString SelectList();
QString NameSearchSql();
QString GroupSearchSql();

// Opens the food connection (set up by TableEngine::PointAt). Raises TError with the
// engine's message, or when food.db is missing: opening must not create an empty table.
QSqlDatabase Open();

// Creates the table and the index the group search uses in an empty database.
void CreateTable(QSqlDatabase& db);
// Builds a new food.db at dbPath from the shipped text form (a header line with the field
// names, then one comma line per food, as a grid table file). The file appears only when
// complete. Raises TError naming what failed.
int BuildFromCsv(const QString& csvPath, const QString& dbPath);

// "F" + a number no food of the table has yet.
QString NextUserFoodNumber(QSqlDatabase& db);

} // namespace FoodTable

} // namespace fitness
