// Times the food search of the food database dialog against its floor: the same SQLite
// statement with the same bound patterns, stepped directly through the SQLite C interface.
// Runs on the shipped table and on a synthetic table of 300,000 foods built in a temporary
// folder (removed afterwards).
//
// Usage: food_bench [repetitions] [shipped food.db]
#include "fitness/TableEngine.h"
#include "fitness/food/FoodResults.h"
#include "fitness/food/FoodTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>

using namespace fitness;

namespace
{

// The number of rows buildSynthetic inserts; the label of the second run states the same count as
// fixed text.
constexpr int kSyntheticFoods = 300000;

// Every name starts with one of these 24 words, two of which are Apple and Apples.
const char* const kFoods[] = {"Apple",  "Apples", "Bread",   "Cheese", "Chicken", "Beef",
                              "Pork",   "Rice",   "Pasta",   "Milk",   "Yogurt",  "Beans",
                              "Potato", "Tomato", "Orange",  "Banana", "Carrot",  "Soup",
                              "Cereal", "Salmon", "Cookies", "Cake",   "Juice",   "Tea"};
// There are 19 details; the last one, "apple", makes a name end with apple when it is drawn as the
// final part.
const char* const kDetails[] = {"raw",      "cooked",        "boiled",  "canned",   "frozen",
                                "dried",    "with skin",     "sliced",  "fried",    "baked",
                                "low fat",  "without salt",  "roasted", "sweetened", "prepared",
                                "unheated", "includes USDA commodity", "home-made", "apple"};

// A table of foods with names such as "Beans, canned, low fat, 1234" and, now and then, a
// name ending with apple.
void buildSynthetic(const QString& path)
{
    // The table gets a named connection of its own, which is closed and removed at the end of this
    // function.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("synthetic"));
    db.setDatabaseName(path);
    db.open();
    FoodTable::CreateTable(db);
    // All 300,000 inserts go into one transaction, which is committed once after the loop instead
    // of each insert committing on its own.
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO food VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> food(0, std::size(kFoods) - 1);
    std::uniform_int_distribution<int> detail(0, std::size(kDetails) - 1);
    std::uniform_int_distribution<int> group(0, 23);
    std::uniform_int_distribution<int> kcal(0, 900);
    for (int i = 0; i < kSyntheticFoods; ++i) {
        // The name is built as food, detail, row number, detail, for example "Beans, canned, 1234,
        // low fat".
        const QString name = QStringLiteral("%1, %2, %3, %4")
                                 .arg(QString::fromLatin1(kFoods[food(rng)]),
                                      QString::fromLatin1(kDetails[detail(rng)]),
                                      QString::number(i), QString::fromLatin1(kDetails[detail(rng)]));
        // Eleven values are bound by position to the eleven placeholders. The id "S" plus the row
        // number is unique per row. Only the group code, the name and the number drawn from kcal
        // vary; the rest is fixed text.
        const QVariantList values = {QStringLiteral("S%1").arg(i), FoodTable::GroupCode(group(rng)),
                                     name, QString::number(kcal(rng)), QStringLiteral("3.1"),
                                     QStringLiteral("12.5"), QString(), QStringLiteral("4.0"),
                                     QStringLiteral("0"), QStringLiteral("100"),
                                     QStringLiteral("1 serving")};
        for (int f = 0; f < values.size(); ++f)
            insert.bindValue(f, values[f]);
        insert.exec();
    }
    db.commit();
    db.close();
    // Releases this handle before the connection name is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("synthetic"));
}

// Runs work the given number of times and returns the middle time in ms: with 9 runs that is
// sorted index 4, the fifth fastest. main keeps repetitions at 1 or more, so times is never empty.
double medianMs(int repetitions, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The floor: prepare, bind, step `limit` rows (all when negative) reading every column.
int sqliteDirect(sqlite3* db, const QString& sql, const QStringList& values, int limit)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr);
    std::vector<QByteArray> bound;
    for (int i = 0; i < values.size(); ++i) {
        bound.push_back(values[i].toUtf8());
        // SQLITE_TRANSIENT has SQLite copy the bytes during the call, so later growth of bound
        // does not affect values that are already bound.
        sqlite3_bind_text(stmt, i + 1, bound.back().constData(), int(bound.back().size()),
                          SQLITE_TRANSIENT);
    }
    int rows = 0;
    const int columns = sqlite3_column_count(stmt);
    // The limit is tested before stepping, so a limit of kBatch steps at most that many rows and
    // never fetches one more.
    while ((limit < 0 || rows < limit) && sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            sqlite3_column_text(stmt, c);
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

void run(const char* label, const QString& dbPath, int repetitions)
{
    // Points the engine at the folder that holds the table, with the slash kept:
    // ".../shipped/food.db" gives ".../shipped/".
    TableEngine::PointAt(dbPath.left(dbPath.lastIndexOf(u'/') + 1));
    // Looks up the engine connection without opening it (false) and closes it, so the run begins
    // from a closed connection.
    QSqlDatabase::database(TableEngine::kConnection, false).close();
    sqlite3* direct = nullptr;
    // A separate read-only SQLite handle for the floor, apart from the engine's Qt connection.
    sqlite3_open_v2(dbPath.toUtf8().constData(), &direct, SQLITE_OPEN_READONLY, nullptr);

    struct Search {
        const char* name;
        QString sql;
        QStringList values;
        std::function<void(TFoodResults&)> ours;
    };
    // Each search pairs the SQL and bound patterns that the floor runs with the call that ours
    // makes. Kiwi is in neither word list, so no synthetic name contains it.
    const Search searches[] = {
        {"name \"apple\"", FoodTable::NameSearchSql(),
         {FoodTable::BeginsSqlPattern(QStringLiteral("apple")), FoodTable::EndsSqlPattern(QStringLiteral("apple"))},
         [](TFoodResults& r) { r.SearchByName(QStringLiteral("apple")); }},
        {"name \"kiwi\"", FoodTable::NameSearchSql(),
         {FoodTable::BeginsSqlPattern(QStringLiteral("kiwi")), FoodTable::EndsSqlPattern(QStringLiteral("kiwi"))},
         [](TFoodResults& r) { r.SearchByName(QStringLiteral("kiwi")); }},
        {"group 0900", FoodTable::GroupSearchSql(), {QStringLiteral("0900")},
         [](TFoodResults& r) { r.SearchByGroup(8); }},
    };
    std::printf("\n%s (%s)\n", label, qPrintable(dbPath));
    std::printf("%-14s %7s | %12s %12s %6s | %12s %12s %6s\n", "search", "rows", "floor all ms",
                "ours all ms", "ratio", "floor 1st ms", "ours 1st ms", "ratio");
    for (const Search& s : searches) {
        TFoodResults results;
        int rows = 0;
        const double floorAll = medianMs(repetitions, [&] { rows = sqliteDirect(direct, s.sql, s.values, -1); });
        const double oursAll = medianMs(repetitions, [&] {
            s.ours(results);
            results.FetchAll();
        });
        // Compares the row counts left by the last all-rows run on each side.
        if (results.rowCount() != rows)
            std::printf("  ROW COUNTS DIFFER: %d against %d\n", results.rowCount(), rows);
        const double floorFirst = medianMs(repetitions, [&] {
            // For first-batch timing, the floor steps kBatch rows while ours only starts the
            // search, without FetchAll, reusing the same results object.
            sqliteDirect(direct, s.sql, s.values, TFoodResults::kBatch);
        });
        const double oursFirst = medianMs(repetitions, [&] { s.ours(results); });
        std::printf("%-14s %7d | %12.2f %12.2f %6.2f | %12.2f %12.2f %6.2f\n", s.name, rows,
                    floorAll, oursAll, oursAll / floorAll, floorFirst, oursFirst,
                    oursFirst / floorFirst);
    }
    sqlite3_close(direct);
    QSqlDatabase::database(TableEngine::kConnection, false).close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Defaults to 9 repetitions and never drops below 1, so medianMs always has a time to pick.
    const int repetitions = args.size() > 1 ? std::max(1, args[1].toInt()) : 9;
    const QString shipped = args.size() > 2 ? args[2]
                                            : QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/../Fitness/DB/food.db");
    QTemporaryDir work;
    // The shipped table is copied into the temporary folder and timed there.
    if (QFile::exists(shipped)) {
        QDir().mkpath(work.filePath(QStringLiteral("shipped")));
        QFile::copy(shipped, work.filePath(QStringLiteral("shipped/food.db")));
        run("shipped table, 7,413 foods", work.filePath(QStringLiteral("shipped/food.db")), repetitions);
    } else {
        std::printf("no shipped table at %s\n", qPrintable(shipped));
    }
    QDir().mkpath(work.filePath(QStringLiteral("synthetic")));
    QElapsedTimer build;
    build.start();
    // The synthetic table is built anew on every run inside the temporary folder, which
    // QTemporaryDir removes when main returns.
    buildSynthetic(work.filePath(QStringLiteral("synthetic/food.db")));
    std::printf("\n(synthetic table built in %.1f s)\n", build.nsecsElapsed() / 1e9);
    run("synthetic table, 300,000 foods", work.filePath(QStringLiteral("synthetic/food.db")), repetitions);
    return 0;
}
