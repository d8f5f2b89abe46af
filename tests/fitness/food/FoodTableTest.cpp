/*
 * Tests the food table layer against a copy of the shipped SQLite food database. It covers how
 * keywords become LIKE patterns, how group list positions become group codes, name and group
 * searches through TFoodResults, numbering of added foods, the edit, post, cancel and delete flow,
 * and how servings scale amounts. Each database test builds a FoodDb, which copies the table into
 * its own temporary directory and points TableEngine at it. Expected answers are checked by
 * running the same query through the sqlite3 command-line tool in a separate process, not through
 * the code under test. Several checks depend on the shipped table holding 7413 foods.
 */
#include "fitness/TableEngine.h"
#include "fitness/food/FoodResults.h"
#include "fitness/food/FoodTable.h"
#include "foundation/Error.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fitness;
using namespace fitness::FoodTable;

namespace
{

// TEST_BINARY_DIR is joined to the rest of the path by string-literal concatenation, so it must
// expand to a string literal.
const QString kShippedTable = QStringLiteral(TEST_BINARY_DIR "/Fitness/DB/food.db");

// A copy of the shipped food table in its own DBDir, with the engine pointed at it.
struct FoodDb {
    // The directory and the copy inside it live only as long as the fixture, so each test starts
    // from an unmodified shipped table.
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/food.db"; }
    FoodDb()
    {
        // The copy is made before PointAt, so the engine finds the file already in place.
        QFile::copy(kShippedTable, path());
        TableEngine::PointAt(dir.path() + "/");
    }
    // Passing false looks up the engine's named connection without opening it, then closes it
    // before the temporary directory is removed.
    ~FoodDb() { QSqlDatabase::database(TableEngine::kConnection, false).close(); }

    // The same question asked of the sqlite3 tool, outside the program.
    QStringList sqlite(const QString& sql) const
    {
        // sqlite3 prints one row per line with columns joined by '|'. SkipEmptyParts drops the
        // trailing newline, so a query with no rows gives an empty list.
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {path(), sql});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
};

// Fetches every row before counting, so rowCount covers all matches rather than only the rows read
// so far.
QStringList names(TFoodResults& results)
{
    results.FetchAll();
    QStringList list;
    for (int r = 0; r < results.rowCount(); ++r)
        list << results.Food(r)->field(Long_Desc);
    return list;
}

// Group 13 is the Beverages position, whose code is "1400", as GroupCodesFollowTheListOrder and
// the insert test both check.
NewFood newFood(const QString& name, int group = 13)
{
    NewFood f;
    f.name = name;
    f.group = group;
    f.serving = "1 glass";
    f.weight = 250;
    f.calories = 120;
    f.carbs = 30;
    f.protein = 2;
    f.fat = 1;
    return f;
}

} // namespace

TEST(FoodTable, KeywordsBecomeLiteralPatterns)
{
    const struct {
        const char* keyword;
        const char* begins;
        const char* ends;
    } cases[] = {
        {"Apple", "apple%", "%apple"},
        {"50%", "50\\%%", "%50\\%"},
        {"a_b", "a\\_b%", "%a\\_b"},
        {"c:\\x", "c:\\\\x%", "%c:\\\\x"},
        {"a%' OR 1=1 --", "a\\%' or 1=1 --%", "%a\\%' or 1=1 --"},
        {"", "%", "%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BeginsPattern(c.keyword), QString::fromLatin1(c.begins)) << c.keyword;
        EXPECT_EQ(EndsPattern(c.keyword), QString::fromLatin1(c.ends)) << c.keyword;
    }
}

// Codes are not simply position times 100: Pork gives 1000 but Beverages gives 1400. Position 24,
// one past the 24 entries, gives an empty code.
TEST(FoodTable, GroupCodesFollowTheListOrder)
{
    ASSERT_EQ(Groups().size(), 24);
    auto codeOf = [](const char* text) {
        for (int i = 0; i < Groups().size(); ++i) {
            if (Groups()[i].text == QString::fromLatin1(text))
                return GroupCode(i);
        }
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(codeOf("Dairy and Egg "), "0100");
    EXPECT_EQ(codeOf("Fruits and Fruit Juices"), "0900");
    EXPECT_EQ(codeOf("Pork "), "1000");
    EXPECT_EQ(codeOf("Beverages"), "1400");
    EXPECT_EQ(codeOf("Meals, Entrees, and Sides"), "2200");
    EXPECT_EQ(codeOf("Snacks"), "2500");
    EXPECT_EQ(codeOf("Ethnic Foods"), "3500");
    EXPECT_EQ(GroupCode(24), QString());
}

// Pins the shipped data itself: the row count, one known record field by field, and exactly two
// indexes on food.
TEST(FoodTable, ShippedTableHoldsTheUsdaFoods)
{
    FoodDb db;
    EXPECT_EQ(db.sqlite("SELECT COUNT(*) FROM food"), QStringList{"7413"});
    EXPECT_EQ(db.sqlite("SELECT NDB_No, FdGrp_Cd, Long_Desc, Energ_Kcal, Protein, Carbohydrt, "
                        "Lipid_Tot, GMWT_1, GMWT_DESC1 FROM food WHERE NDB_No = '09003'"),
              QStringList{"09003|0900|Apples, raw, with skin|52|0.26|13.81|0.17|125.00|1 cup, "
                          "quartered or chopped"});
    EXPECT_EQ(db.sqlite("SELECT name FROM pragma_index_list('food') ORDER BY name"),
              (QStringList{"food_group", "food_number"}));
}

// The mixed-case keyword is compared with a lower()-based LIKE query. Comparing both the count and
// the set makes order irrelevant while still catching duplicates.
TEST(FoodTable, NameSearchFindsNamesThatBeginOrEndWithTheKeyword)
{
    FoodDb db;
    TFoodResults results;
    results.SearchByName("aPPle");
    const QStringList found = names(results);
    const QStringList direct = db.sqlite(
        "SELECT Long_Desc FROM food WHERE lower(Long_Desc) LIKE 'apple%' "
        "OR lower(Long_Desc) LIKE '%apple'");
    EXPECT_EQ(found.size(), direct.size());
    EXPECT_EQ(QSet<QString>(found.begin(), found.end()), QSet<QString>(direct.begin(), direct.end()));
    EXPECT_TRUE(found.contains("Apples, raw, with skin"));
    EXPECT_TRUE(found.contains("Strudel, apple"));
    // Every name holding apple elsewhere only is left out.
    int middleOnly = 0;
    // SQLite's LIKE ignores ASCII case, so this finds "Apple" anywhere in a name. Those that
    // neither begin nor end with it must be absent from the results.
    for (const QString& name : db.sqlite("SELECT Long_Desc FROM food WHERE Long_Desc LIKE '%apple%'")) {
        const QString lower = name.toLower();
        if (!lower.startsWith("apple") && !lower.endsWith("apple")) {
            ++middleOnly;
            EXPECT_FALSE(found.contains(name)) << name.toStdString();
        }
    }
    // Ensures the exclusion check above really ran on many names.
    EXPECT_GT(middleOnly, 50);

    // An empty keyword finds every food.
    results.SearchByName("");
    results.FetchAll();
    EXPECT_EQ(results.rowCount(), 7413);
}

TEST(FoodTable, GroupSearchListsTheGroupsFoods)
{
    FoodDb db;
    TFoodResults results;
    for (const char* text : {"Ethnic Foods", "Snacks", "Pork "}) {
        int position = -1;
        for (int i = 0; i < Groups().size(); ++i)
            if (Groups()[i].text == QString::fromLatin1(text))
                position = i;
        results.SearchByGroup(position);
        results.FetchAll();
        const QString code = GroupCode(position);
        EXPECT_EQ(QString::number(results.rowCount()),
                  db.sqlite("SELECT COUNT(*) FROM food WHERE FdGrp_Cd = '" + code + "'").value(0))
            << text;
        EXPECT_GT(results.rowCount(), 100) << text;
        for (int r = 0; r < results.rowCount(); ++r)
            ASSERT_EQ(results.Food(r)->field(FdGrp_Cd), code) << text;
    }
}

// Each hostile keyword must run without throwing and find nothing. "%" and "_" are escaped, so
// they only match names beginning or ending with those literal characters. The unchanged count of
// 7413 shows no statement altered the table.
TEST(FoodTable, KeywordsAreNeverSql)
{
    FoodDb db;
    TFoodResults results;
    for (const char* keyword : {"a%' OR 1=1 --", "a\" OR \"1\"=\"1", "'); DROP TABLE food; --", "%",
                                "_"}) {
        EXPECT_NO_THROW(results.SearchByName(QString::fromUtf8(keyword))) << keyword;
        EXPECT_EQ(names(results), QStringList{}) << keyword;
    }
    EXPECT_EQ(db.sqlite("SELECT COUNT(*) FROM food"), QStringList{"7413"});

    // Wildcards and quotes in a keyword match only themselves.
    results.InsertFood(newFood("100% juice"));
    results.InsertFood(newFood("100x juice"));
    results.InsertFood(newFood("Grandma's pie"));
    // An unescaped "100%" would also match "100x juice". Only the literal percent sign matches
    // here.
    results.SearchByName("100%");
    EXPECT_EQ(names(results), QStringList{"100% juice"});
    results.SearchByName("ma's pie");
    EXPECT_EQ(names(results), QStringList{"Grandma's pie"});
}

// Case folding reaches accented letters: "crème" matches "CRÈME" at either end of a name. Accents
// are not stripped, so "Creme brulee" is not found.
TEST(FoodTable, LettersBeyondAsciiMatchInAnyCase)
{
    FoodDb db;
    TFoodResults results;
    results.InsertFood(newFood("CRÈME brûlée"));
    results.InsertFood(newFood("Creme brulee"));
    results.InsertFood(newFood("Tarte, CRÈME"));
    results.SearchByName("crème");
    EXPECT_EQ(names(results), (QStringList{"CRÈME brûlée", "Tarte, CRÈME"}));
    results.SearchByName("BRÛLÉE");
    EXPECT_EQ(names(results), QStringList{"CRÈME brûlée"});
}

// Built in memory with FieldCount empty fields, so no database is needed.
TEST(FoodTable, ServingsScaleTheAmountsHalvesToEven)
{
    FoodRecord apple;
    apple.fields = QStringList(FieldCount, QString());
    apple.fields[Long_Desc] = "Apples, raw, with skin";
    apple.fields[Energ_Kcal] = "52";
    apple.fields[Carbohydrt] = "13.81";
    apple.fields[Protein] = "n/a";
    apple.fields[Lipid_Tot] = "0.17";
    apple.fields[GMWT_1] = "182.00";
    apple.fields[GMWT_DESC1] = "1 cup";

    // With 1.5 servings: 52 × 1.5 = 78 calories, 13.81 × 1.5 = 20.715, shown as "21", and 182 ×
    // 1.5 = 273 grams. The text "n/a" counts as zero.
    ServingAmounts a = ShowAmounts(apple, 1.5);
    EXPECT_EQ(a.calories, "78");
    EXPECT_EQ(a.caloriesLabel, "78 calories");
    EXPECT_EQ(a.carbs, "21");   // 20.715
    EXPECT_EQ(a.protein, "0");  // not a number
    EXPECT_EQ(a.gramsLabel, "273 grams");
    EXPECT_EQ(a.servingDescription, "1 cup");

    // Exact halves round to the even neighbour: 21 × 2.5 = 52.5 gives 52, and 23 × 2.5 = 57.5
    // gives 58.
    apple.fields[Energ_Kcal] = "21";
    EXPECT_EQ(ShowAmounts(apple, 2.5).calories, "52"); // 52.5
    apple.fields[Energ_Kcal] = "23";
    EXPECT_EQ(ShowAmounts(apple, 2.5).calories, "58"); // 57.5

    // A slider position is a quarter of a serving: position 4 is 1 serving and position 40 is 10.
    EXPECT_EQ(SliderServings(0), 0.0);
    EXPECT_EQ(ShowAmounts(apple, SliderServings(0)).caloriesLabel, "0 calories");
    EXPECT_EQ(SliderServings(40), 10.0);
    EXPECT_EQ(SliderServings(4), 1.0);
}

TEST(FoodTable, AddedFoodsGetFreshNumbersAndEveryNamedField)
{
    FoodDb db;
    TFoodResults results;
    // "zzz" is searched first so the new food is the only row, and InsertFood returns its row in
    // the results.
    results.SearchByName("zzz");
    NewFood tea = newFood("Tea, sweet");
    const int row = results.InsertFood(tea);
    EXPECT_EQ(results.Food(row)->field(FdGrp_Cd), "1400");
    EXPECT_EQ(db.sqlite("SELECT NDB_No, FdGrp_Cd, Long_Desc, GMWT_DESC1, GMWT_1, Energ_Kcal, "
                        "Carbohydrt, Lipid_Tot, Protein FROM food WHERE Long_Desc = 'Tea, sweet'"),
              QStringList{"F1|1400|Tea, sweet|1 glass|250|120|30|1|2"});

    // A number in use, even far up, is never given again.
    db.sqlite("UPDATE food SET NDB_No = 'F7' WHERE NDB_No = 'F1'");
    results.InsertFood(newFood("Tea, green"));
    results.InsertFood(newFood("Tea, black"));
    EXPECT_EQ(db.sqlite("SELECT NDB_No FROM food WHERE NDB_No LIKE 'F%' ORDER BY rowid"),
              (QStringList{"F7", "F8", "F9"}));
}

// Column 1 of the model is the calories field, as the database check after Post shows.
TEST(FoodTable, EditsWaitForPostAndDeleteRemovesTheFood)
{
    FoodDb db;
    TFoodResults results;
    results.SearchByName("Strudel, apple");
    ASSERT_EQ(results.rowCount(), 1);
    // Before editing is switched on, setData is refused.
    EXPECT_FALSE(results.setData(results.index(0, 1), "300")); // read-only until edit
    results.SetEditing(true);
    EXPECT_TRUE(results.setData(results.index(0, 1), "300"));
    EXPECT_EQ(results.data(results.index(0, 1)).toString(), "300");
    const QString where = " FROM food WHERE Long_Desc = 'Strudel, apple'";
    // The model shows 300 but the database still holds 274 until Post.
    EXPECT_EQ(db.sqlite("SELECT Energ_Kcal" + where), QStringList{"274"});
    results.Post();
    EXPECT_EQ(db.sqlite("SELECT Energ_Kcal" + where), QStringList{"300"});

    // setData still succeeds after Post, so Post alone does not end editing at this layer.
    // CancelChanges restores the stored value in the model.
    EXPECT_TRUE(results.setData(results.index(0, 4), "99"));
    results.CancelChanges();
    EXPECT_EQ(results.data(results.index(0, 4)).toString(), "11.20");

    // Deleting removes the food from the results and from the database at once, leaving 7412 rows.
    results.DeleteFood(0);
    EXPECT_EQ(results.rowCount(), 0);
    EXPECT_EQ(db.sqlite("SELECT COUNT(*)" + where), QStringList{"0"});
    EXPECT_EQ(db.sqlite("SELECT COUNT(*) FROM food"), QStringList{"7412"});
}

// Points the engine at an empty directory. A search must throw TError, leave no rows and create no
// food.db file.
TEST(FoodTable, AMissingTableIsReportedAndNotCreated)
{
    QTemporaryDir dir;
    TableEngine::PointAt(dir.path() + "/");
    TFoodResults results;
    EXPECT_THROW(results.SearchByName("apple"), TError);
    EXPECT_EQ(results.rowCount(), 0);
    EXPECT_FALSE(QFile::exists(dir.path() + "/food.db"));
}
