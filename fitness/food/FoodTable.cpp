/*
 * Describes the food table's fields, widths and group codes, and turns a name keyword into LIKE
 * patterns for a search that matches names beginning or ending with it. Names are compared
 * lowercased with backslash-escaped patterns. A keyword's non-ASCII characters become
 * single-character wildcards in the SQL, and NameMatches rechecks the rows those patterns return.
 * Open only reuses or opens the connection registered under TableEngine::kConnection. BuildFromCsv
 * builds a fresh database under its own connection in a ".partial" file and puts it in place only
 * after a successful commit.
 */
#include "fitness/food/FoodTable.h"

#include "fitness/TableEngine.h"
#include "foundation/Error.h"
#include "foundation/GridTable.h"
#include "foundation/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace fitness::FoodTable
{

namespace
{

const QChar kEscape = u'\\';

QString sqlFailure(const QString& what, const QSqlError& error)
{
    return what + QStringLiteral(": ") + error.text();
}

// The error message starts with the failed SQL text.
void exec(QSqlQuery& query, const QString& sql)
{
    if (!query.exec(sql))
        throw TError(sqlFailure(sql, query.lastError()));
}

// Any UTF-16 unit from 0x80 upward counts as non-ASCII, so both halves of a surrogate pair do.
bool isAsciiOnly(const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

// Each name's position is the field index used by SelectList, CreateTable, the inserts and
// FoodRecord::fields.
const QStringList& FieldNames()
{
    static const QStringList names = {
        QStringLiteral("NDB_No"),     QStringLiteral("FdGrp_Cd"),  QStringLiteral("Long_Desc"),
        QStringLiteral("Energ_Kcal"), QStringLiteral("Protein"),   QStringLiteral("Carbohydrt"),
        QStringLiteral("Sugar_Tot"),  QStringLiteral("Lipid_Tot"), QStringLiteral("Cholestrl"),
        QStringLiteral("GMWT_1"),     QStringLiteral("GMWT_DESC1")};
    return names;
}

// These widths set both each column's VARCHAR size and the length that edited or new text is cut
// to; numeric fields fall to the default of 12.
int FieldWidth(int field)
{
    switch (field) {
    case NDB_No:
        return 5;
    case FdGrp_Cd:
        return 4;
    case Long_Desc:
        return 200;
    case GMWT_1:
    case GMWT_DESC1:
        return 64;
    default:
        return 12;
    }
}

// Built once, on the first call, and shared by every caller afterward.
const QList<FoodGroup>& Groups()
{
    static const QList<FoodGroup> groups = [] {
        const char* const texts[] = {"Dairy and Egg ",
                                     "Spices and Herbs",
                                     "Baby Foods",
                                     "Fats and Oils",
                                     "Poultry ",
                                     "Soups and Sauces",
                                     "Sausages and Lunch Meats",
                                     "Breakfast Cereals",
                                     "Fruits and Fruit Juices",
                                     "Pork ",
                                     "Vegetables",
                                     "Nut and Seed ",
                                     "Beef ",
                                     "Beverages",
                                     "Finfish and Shellfish ",
                                     "Legumes and Legume ",
                                     "Lamb, Veal, and Game ",
                                     "Baked ",
                                     "Sweets",
                                     "Cereal Grains and Pasta",
                                     "Fast Foods",
                                     "Meals, Entrees, and Sides",
                                     "Snacks",
                                     "Ethnic Foods"};
        QList<FoodGroup> list;
        for (int i = 0; i < 24; ++i) {
            // The database's group codes: 0100 .. 2200 in list order, then 2500 and 3500.
            QString code;
            // For example, i = 4 gives 500, padded to "0500".
            if (i <= 21)
                code = QStringLiteral("%1").arg((i + 1) * 100, 4, 10, QLatin1Char('0'));
            else
                code = i == 22 ? QStringLiteral("2500") : QStringLiteral("3500");
            list.append({QString::fromLatin1(texts[i]), code});
        }
        return list;
    }();
    return groups;
}

// A position outside the list gives an empty code, so a group search with it finds only foods
// whose group code is empty.
QString GroupCode(int position)
{
    const QList<FoodGroup>& groups = Groups();
    return position >= 0 && position < groups.size() ? groups[position].code : QString();
}

// The C locale is tried first, then the system locale, so both "1.5" and a comma-decimal "1,5" can
// be read. Text that neither reads, or that reads as infinity or NaN, gives 0.
double FieldNumber(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        v = QLocale().toDouble(t, &ok);
    return ok && std::isfinite(v) ? v : 0;
}

// The keyword is lowercased, then %, _ and the backslash are each preceded by a backslash, so
// "50%_x" becomes "50\%\_x". This matches ESCAPE '\' in NameSearchSql.
QString LikeLiteral(const QString& keyword)
{
    QString out;
    for (const QChar ch : keyword.toLower()) {
        if (ch == u'%' || ch == u'_' || ch == kEscape)
            out += kEscape;
        out += ch;
    }
    return out;
}

QString BeginsPattern(const QString& keyword)
{
    return LikeLiteral(keyword) + u'%';
}

QString EndsPattern(const QString& keyword)
{
    return u'%' + LikeLiteral(keyword);
}

bool NeedsFoldCheck(const QString& keyword)
{
    return !isAsciiOnly(keyword);
}

namespace
{

// SQLite's built-in LOWER and LIKE fold only ASCII letters, so each non-ASCII character is sent as
// the _ wildcard; "Crème" becomes "cr_me". Rows that match only through the wildcard are dropped
// later by NameMatches.
QString sqlLiteral(const QString& keyword)
{
    if (!NeedsFoldCheck(keyword))
        return LikeLiteral(keyword);
    QString out;
    for (const QChar ch : LikeLiteral(keyword))
        out += ch.unicode() >= 0x80 ? QChar(u'_') : ch;
    return out;
}

} // namespace

QString BeginsSqlPattern(const QString& keyword)
{
    return sqlLiteral(keyword) + u'%';
}

QString EndsSqlPattern(const QString& keyword)
{
    return u'%' + sqlLiteral(keyword);
}

// Qt lowercases the full Unicode range, so this settles the non-ASCII cases that the SQL patterns
// could only approximate.
bool NameMatches(const QString& name, const QString& keyword)
{
    const QString n = name.toLower();
    const QString k = keyword.toLower();
    return n.startsWith(k) || n.endsWith(k);
}

// The rowid comes first, which is why fetchMore reads it from column 0 and the fields from column
// 1 onward.
QString SelectList()
{
    return QStringLiteral("SELECT rowid, ") + FieldNames().join(QStringLiteral(", ")) +
           QStringLiteral(" FROM food");
}

// The first ? takes the begins pattern and the second takes the ends pattern, in that bind order.
QString NameSearchSql()
{
    return SelectList() + QStringLiteral(" WHERE LOWER(Long_Desc) LIKE ? ESCAPE '\\'"
                                         " OR LOWER(Long_Desc) LIKE ? ESCAPE '\\'");
}

QString GroupSearchSql()
{
    return SelectList() + QStringLiteral(" WHERE FdGrp_Cd = ?");
}

// A connection that is not registered is an error; none is made here. The file's existence is
// checked before open, because opening SQLite on a missing path would create an empty database.
QSqlDatabase Open()
{
    if (!QSqlDatabase::contains(TableEngine::kConnection))
        throw TError(QStringLiteral("The food database is not set up."));
    QSqlDatabase db = QSqlDatabase::database(TableEngine::kConnection, false);
    if (db.isOpen())
        return db;
    if (!QFileInfo(db.databaseName()).isFile())
        throw TError(QStringLiteral("The food database %1 does not exist.").arg(db.databaseName()));
    if (!db.open())
        throw TError(sqlFailure(db.databaseName(), db.lastError()));
    return db;
}

// NDB_No is NOT NULL and has a unique index, so two foods cannot share a number.
void CreateTable(QSqlDatabase& db)
{
    QStringList columns;
    for (int f = 0; f < FieldCount; ++f) {
        columns << QStringLiteral("%1 VARCHAR(%2)%3")
                       .arg(FieldNames()[f])
                       .arg(FieldWidth(f))
                       .arg(f == NDB_No ? QStringLiteral(" NOT NULL") : QString());
    }
    QSqlQuery query(db);
    exec(query, QStringLiteral("CREATE TABLE food (") + columns.join(QStringLiteral(", ")) +
                    QStringLiteral(")"));
    exec(query, QStringLiteral("CREATE UNIQUE INDEX food_number ON food (NDB_No)"));
    // The group search's index; the name search looks at every name (a name may end with
    // the keyword), so no index serves it.
    exec(query, QStringLiteral("CREATE INDEX food_group ON food (FdGrp_Cd)"));
}

// The first line must equal FieldNames exactly, and empty lines are skipped. Line numbers in the
// errors are file lines counted from 1. The count returned is the number of rows inserted.
int BuildFromCsv(const QString& csvPath, const QString& dbPath)
{
    bool readOk = false;
    const QStringList lines = TextFile::readLines(csvPath, &readOk);
    if (!readOk)
        throw TError(QStringLiteral("Cannot read %1").arg(csvPath));
    if (lines.isEmpty() || SplitGridLine(lines.first()) != FieldNames())
        throw TError(QStringLiteral("%1 does not start with the food table's fields").arg(csvPath));

    const QString partial = dbPath + QStringLiteral(".partial");
    QFile::remove(partial);
    // A connection name of its own keeps the build away from the shared food connection.
    const QString connection = QStringLiteral("food-build-") + QUuid::createUuid().toString();
    int count = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(partial);
        if (!db.open())
            throw TError(sqlFailure(partial, db.lastError()));
        try {
            CreateTable(db);
            db.transaction();
            QSqlQuery insert(db);
            QStringList marks;
            for (int f = 0; f < FieldCount; ++f)
                marks << QStringLiteral("?");
            insert.prepare(QStringLiteral("INSERT INTO food (") +
                           FieldNames().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
            for (int i = 1; i < lines.size(); ++i) {
                if (lines[i].isEmpty())
                    continue;
                const QStringList cells = SplitGridLine(lines[i]);
                if (cells.size() != FieldCount)
                    throw TError(QStringLiteral("%1 line %2: %3 fields instead of %4")
                                     .arg(csvPath)
                                     .arg(i + 1)
                                     .arg(cells.size())
                                     .arg(int(FieldCount)));
                for (int f = 0; f < FieldCount; ++f)
                    insert.bindValue(f, cells[f]);
                if (!insert.exec())
                    throw TError(sqlFailure(QStringLiteral("line %1").arg(i + 1), insert.lastError()));
                ++count;
            }
            if (!db.commit())
                throw TError(sqlFailure(partial, db.lastError()));
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            QFile::remove(partial);
            throw;
        }
        db.close();
    }
    // Runs after the block so that db has gone out of scope first.
    QSqlDatabase::removeDatabase(connection);
    // The old file is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(dbPath);
    if (!QFile::rename(partial, dbPath))
        throw TError(QStringLiteral("Cannot create %1").arg(dbPath));
    return count;
}

// Only numbers written as "F" followed by digits count. With "F7" and "F12" in the table the
// result is "F13", and with none it is "F1".
QString NextUserFoodNumber(QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT NDB_No FROM food WHERE NDB_No LIKE 'F%'")))
        throw TError(sqlFailure(QStringLiteral("food"), query.lastError()));
    qint64 highest = 0;
    while (query.next()) {
        bool ok = false;
        const qint64 n = query.value(0).toString().mid(1).toLongLong(&ok);
        if (ok && n > highest)
            highest = n;
    }
    return u'F' + QString::number(highest + 1);
}

} // namespace fitness::FoodTable
