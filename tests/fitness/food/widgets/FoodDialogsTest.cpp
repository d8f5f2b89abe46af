/*
 * Drives the food dialogs through their slots and widgets: TfrmUSDA over a copy of the shipped
 * food table, TfrmAddFood's defaults, and TfrmFridge over a temporary directory. Timer slots such
 * as SearchTimerTimer, ReadyTimerTimer and OpeningTimer are called directly rather than waiting
 * for the event loop. ScriptedDesktop records the questions shown and URLs opened, and supplies
 * queued answers, so confirmations need no user. Database results are checked with the sqlite3
 * tool outside the program.
 */
#include "fitness/TableEngine.h"
#include "fitness/food/widgets/FrmAddFood.h"
#include "fitness/food/widgets/FrmFridge.h"
#include "fitness/food/widgets/FrmUSDA.h"
#include "fitness/food/widgets/GridView.h"
#include "foundation/TextFile.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestFiles.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

// The dialog over a copy of the shipped food table.
struct Usda {
    // Declared first, so it is built before the dialog and destroyed after it.
    ScriptedDesktop scripted;
    QTemporaryDir db;
    std::unique_ptr<TfrmUSDA> dialog;
    Usda()
    {
        QFile::copy(TEST_BINARY_DIR "/Fitness/DB/food.db", db.path() + "/food.db");
        TableEngine::PointAt(db.path() + "/");
        dialog = std::make_unique<TfrmUSDA>();
    }
    // The dialog is destroyed before the connection is closed, and the temporary directory goes
    // last as members are destroyed.
    ~Usda()
    {
        dialog.reset();
        QSqlDatabase::database(TableEngine::kConnection, false).close();
    }
    // Looks a widget up by object name. A missing widget records a failure, and the null pointer
    // is still returned.
    template <typename T> T* child(const char* name)
    {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Fetches every row, then scans for an exact name. Returns -1 when the name is absent.
    int rowOf(const QString& name)
    {
        dialog->Results().FetchAll();
        for (int r = 0; r < dialog->Results().rowCount(); ++r)
            if (dialog->Results().Food(r)->field(FoodTable::Long_Desc) == name)
                return r;
        return -1;
    }
    QString sqlite(const QString& sql) const
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {db.path() + "/food.db", sql});
        p.waitForFinished(30000);
        // Trimmed, so a one-value result compares as a plain string.
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};

} // namespace

TEST(FrmUSDA, SearchWaitsTwoSecondsThenShowsAmountsOnceReady)
{
    Usda u;
    EXPECT_EQ(u.dialog->windowTitle(), "USDA - Food Database");
    EXPECT_EQ(u.child<QLineEdit>("Search_Keyword")->text(), "Search");
    // Slider position 4 is one serving.
    EXPECT_EQ(u.child<QSlider>("track")->value(), 4);
    EXPECT_EQ(u.child<QDoubleSpinBox>("multiple")->value(), 1.0);
    EXPECT_EQ(u.child<QListWidget>("Group")->count(), 24);
    EXPECT_EQ(u.dialog->Results().rowCount(), 0);

    // Setting the keyword only starts the 2-second timer; the search runs when its slot fires,
    // called here directly.
    u.dialog->SetKeyword("apple");
    ASSERT_TRUE(u.dialog->SearchTimer()->isActive());
    EXPECT_EQ(u.dialog->SearchTimer()->interval(), 2000);
    EXPECT_EQ(u.dialog->Results().rowCount(), 0);
    u.dialog->SearchTimerTimer();
    EXPECT_GT(u.dialog->Results().rowCount(), 20);

    // Before the ready step, servings show nothing.
    const int apple = u.rowOf("Apples, raw, with skin");
    ASSERT_GE(apple, 0);
    u.dialog->DBGrid2CellClick(apple);
    EXPECT_EQ(u.child<QLabel>("Calories_Label")->text(), QString());
    // Until the ready step has run, a row click leaves the amount labels empty. Afterwards they
    // show the clicked food.
    u.dialog->ReadyTimerTimer();
    EXPECT_TRUE(u.dialog->Ready());
    EXPECT_EQ(u.child<QLabel>("Calories_Label")->text(), "52 calories");
    EXPECT_EQ(u.child<QLabel>("lblFoodName")->text(), "Apples, raw, with skin");
    EXPECT_EQ(u.child<QLabel>("lblServing")->text(), "1 cup, quartered or chopped");
    EXPECT_EQ(u.child<QLabel>("grams_label")->text(), "125 grams");

    // The spin box and slider drive the labels: 52 × 1.5 = 78. Slider 0 is zero servings, and
    // slider 40 sets the spin box to 10, giving 520 calories.
    u.child<QDoubleSpinBox>("multiple")->setValue(1.5);
    EXPECT_EQ(u.child<QLabel>("Calories_Label")->text(), "78 calories");
    u.child<QSlider>("track")->setValue(0);
    EXPECT_EQ(u.dialog->Servings(), 0.0);
    EXPECT_EQ(u.child<QLabel>("Calories_Label")->text(), "0 calories");
    u.child<QSlider>("track")->setValue(40);
    EXPECT_EQ(u.child<QDoubleSpinBox>("multiple")->value(), 10.0);
    EXPECT_EQ(u.child<QLabel>("Calories_Label")->text(), "520 calories");

    // A click on a row starts again at one serving.
    u.dialog->DBGrid2CellClick(apple);
    EXPECT_EQ(u.child<QSlider>("track")->value(), 4);
    EXPECT_EQ(u.child<QLabel>("Calories_Label")->text(), "52 calories");
    u.dialog->btnEatClick();
    EXPECT_TRUE(u.dialog->Chosen());
    // Eating rounds the amounts: 13.81 carbs gives "14", while 0.26 protein and 0.17 fat give "0".
    EXPECT_EQ(u.dialog->Result().cells(), (QStringList{"Apples, raw, with skin", "52", "14", "0", "0"}));
}

TEST(FrmUSDA, GroupsAndOddKeywordsFindOnlyWhatTheyShould)
{
    Usda u;
    auto* groups = u.child<QListWidget>("Group");
    const QList<QListWidgetItem*> ethnic = groups->findItems("Ethnic Foods", Qt::MatchExactly);
    ASSERT_EQ(ethnic.size(), 1);
    // Groups are chosen by their row in the list; Ethnic Foods has code 3500.
    u.dialog->GroupClick(groups->row(ethnic[0]));
    u.dialog->Results().FetchAll();
    EXPECT_EQ(QString::number(u.dialog->Results().rowCount()),
              u.sqlite("SELECT COUNT(*) FROM food WHERE FdGrp_Cd = '3500'"));

    // A hostile keyword finds nothing, shows no question and leaves the table whole.
    u.dialog->SearchByName("a%' OR 1=1 --");
    EXPECT_EQ(u.dialog->Results().rowCount(), 0);
    EXPECT_TRUE(u.scripted.asked.isEmpty());
    EXPECT_EQ(u.sqlite("SELECT COUNT(*) FROM food"), "7413");
}

TEST(FrmUSDA, RecordButtonsAddEditAndDeleteFoods)
{
    Usda u;
    NewFood cola;
    cola.name = "Cola, home-made";
    cola.group = 13;
    cola.serving = "1 can";
    cola.weight = 330;
    cola.calories = 140;
    cola.carbs = 35;
    cola.protein = 0;
    cola.fat = 0;
    // The add-food dialog is replaced by a function that returns the food, so InsertClick needs no
    // window.
    u.dialog->SetAddFoodDialog([&] { return std::optional<NewFood>(cola); });
    u.dialog->ReadyTimerTimer();
    u.dialog->InsertClick();
    EXPECT_EQ(u.sqlite("SELECT NDB_No, FdGrp_Cd, Long_Desc, GMWT_DESC1, GMWT_1, Energ_Kcal, "
                       "Carbohydrt, Lipid_Tot, Protein FROM food WHERE Long_Desc LIKE 'Cola, home%'"),
              "F1|1400|Cola, home-made|1 can|330|140|35|0|0");
    // The inserted food becomes the shown food.
    EXPECT_EQ(u.child<QLabel>("lblFoodName")->text(), "Cola, home-made");

    // In-place editing: a double click does not choose while editing; post writes.
    u.dialog->EditClick();
    // Assumes the new food is row 0 of the results.
    u.dialog->Results().setData(u.dialog->Results().index(0, 1), "150");
    // While editing, a double click does not choose the food.
    u.dialog->DBGrid2DblClick(0);
    EXPECT_FALSE(u.dialog->Chosen());
    // At dialog level, posting writes the change and ends editing.
    u.dialog->PostClick();
    EXPECT_FALSE(u.dialog->Results().Editing());
    EXPECT_EQ(u.sqlite("SELECT Energ_Kcal FROM food WHERE NDB_No = 'F1'"), "150");

    // Deleting asks first; Cancel keeps the food.
    u.scripted.answers = {Desktop::Answer::Cancel, Desktop::Answer::Ok};
    u.dialog->DeleteClick();
    EXPECT_EQ(u.sqlite("SELECT COUNT(*) FROM food WHERE NDB_No = 'F1'"), "1");
    u.dialog->DeleteClick();
    EXPECT_EQ(u.sqlite("SELECT COUNT(*) FROM food WHERE NDB_No = 'F1'"), "0");
    EXPECT_EQ(u.scripted.texts(), (QStringList{"Delete record?", "Delete record?"}));
}

TEST(FrmUSDA, AddFoodStartsWithItsDefaults)
{
    TfrmAddFood add;
    EXPECT_EQ(add.windowTitle(), "Add Food");
    EXPECT_EQ(add.findChild<QLineEdit*>("Foodname")->text(), "Name");
    EXPECT_EQ(add.findChild<QLineEdit*>("amount")->text(), "1 Cup");
    auto* group = add.findChild<QComboBox*>("Group");
    ASSERT_EQ(group->count(), 24);
    EXPECT_EQ(group->currentIndex(), 0);
    // "Beverages" sits at position 13, so its code is 1400. Weight and fat keep their default of
    // 1.
    group->setCurrentText("Beverages");
    add.findChild<QSpinBox*>("Calories")->setValue(90);
    const NewFood f = add.Values();
    EXPECT_EQ(FoodTable::GroupCode(f.group), "1400");
    EXPECT_EQ(f.calories, 90);
    EXPECT_EQ(f.weight, 1);
    EXPECT_EQ(f.fat, 1);
}

namespace
{

struct FridgeDialog {
    ScriptedDesktop scripted;
    QTemporaryDir dir;
    // Built after dir, as declared, so the path exists when the dialog is made.
    std::unique_ptr<TfrmFridge> dialog = std::make_unique<TfrmFridge>(dir.path() + "/");
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    void reopen()
    {
        // Assigning a new dialog builds it first and then destroys the old one. LoadShelves reads
        // what was saved.
        dialog = std::make_unique<TfrmFridge>(dir.path() + "/");
        dialog->LoadShelves();
    }
};

constexpr int kDairy = 9;
constexpr int kOther = 16;
constexpr int kDrinks = 17;

// The first key press on the current cell opens an editor, and the remaining characters go into
// that editor. Grid row r shows table row r + 1, since the header row is not a grid row.
void typeIntoCell(TGridView* grid, int widgetRow, int column, const QString& text)
{
    grid->setFocus();
    grid->setCurrentCell(widgetRow, column);
    // Only the first character is sent as a Latin-1 key code.
    QTest::keyClick(grid, text.at(0).toLatin1());
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
}

} // namespace

TEST(FrmFridge, LinesTypedOnShelvesSurviveAReopen)
{
    FridgeDialog f;
    f.dialog->LoadShelves();
    EXPECT_EQ(f.dialog->windowTitle(), "Fridge - Every Item You Ever Ate");
    // The opening step leaves shelf 0 shown.
    f.dialog->OpeningTimer();
    EXPECT_EQ(f.dialog->CurrentTable(), 0);
    auto* shelves = f.dialog->findChild<QListWidget*>("Shelf");
    shelves->setCurrentRow(TFridge::ShelfList().indexOf("Other"));
    EXPECT_EQ(f.dialog->CurrentTable(), kOther);
    typeIntoCell(f.dialog->Grid(kOther), 0, 0, "Granola bar");
    shelves->setCurrentRow(TFridge::ShelfList().indexOf("Drinks"));
    typeIntoCell(f.dialog->Grid(kDrinks), 1, 2, "110");
    // List entry 4 has no shelf, so the shown table stays Drinks.
    shelves->setCurrentRow(4); // an empty entry changes nothing
    EXPECT_EQ(f.dialog->CurrentTable(), kDrinks);
    f.dialog->findChild<QPushButton*>("btnClose")->click();
    // Closing rejects the dialog, yet the typed lines are still on disk after the reopen.
    EXPECT_EQ(f.dialog->result(), QDialog::Rejected);

    f.reopen();
    EXPECT_EQ(f.dialog->Fridge().table(kOther).cell(1, 0), "Granola bar");
    EXPECT_EQ(f.dialog->Fridge().table(kDrinks).cell(2, 2), "110");
    EXPECT_EQ(f.dialog->Grid(kOther)->item(0, 0)->text(), "Granola bar");
    EXPECT_EQ(TextFile::readLines(f.path("Fridge-Drinks.txt")).value(0),
              "\"Drinks foods\",Amount,Calories,\"Carbs g\",\"Prot g\",\"Fat g\"");
}

TEST(FrmFridge, EatHandsTheSelectedLineAndCloseHandsNothing)
{
    FridgeDialog f;
    // Shelf files are written raw with headers unlike the defaults. On loading, the header becomes
    // the shelf's own ("Drinks foods" and the standard column headings).
    writeBytes(f.path("Fridge-Dairy.txt"),
               "Dairy foods,Amount,Calories,Carbs,Prot,Fat\r\n"
               "Yogurt,\"1 cup\",150,17.5,8,4\r\nYogurt,\"1 pot\",75,9,4,2\r\n"
               "\"skim milk\",\"1 cup\",83,12,8,0\r\n");
    writeBytes(f.path("Fridge-Drinks.txt"), "Drinks foods\r\nMilkshake,,350,50,9,12\r\n");
    f.dialog->LoadShelves();
    f.dialog->ShowShelf(kDairy);
    TGridView* dairy = f.dialog->Grid(kDairy);
    auto* amount = f.dialog->findChild<QDoubleSpinBox*>("Food_Amount");
    EXPECT_EQ(amount->value(), 1.0);

    dairy->setCurrentCell(0, 0);
    amount->setValue(2);
    // Food_AmountExit takes the new amount before the line is selected. Grid row 0 is table row 1,
    // the first Yogurt, giving 150 × 2 = 300.
    f.dialog->Food_AmountExit();
    f.dialog->SelectFridgeLine();
    EXPECT_EQ(f.dialog->Fridge().Choice().calories, "300");
    EXPECT_EQ(f.dialog->findChild<QLabel*>("Selected_Food")->text(), "Yogurt");
    // The other line of the same name gives its own values.
    dairy->setCurrentCell(1, 0);
    amount->setValue(1.5);
    f.dialog->Food_AmountExit();
    f.dialog->SelectFridgeLine();
    EXPECT_EQ(f.dialog->Fridge().Choice().calories, "112");
    EXPECT_EQ(f.dialog->Fridge().Choice().carbs, "9");

    // Eating accepts the dialog and keeps the choice.
    f.dialog->EatClick();
    EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(f.dialog->Fridge().Choice().name, "Yogurt");

    f.reopen();
    f.dialog->SetKeyword("Milk");
    f.dialog->GoClick();
    // Go shows the search table. Its first grid row is the dairy match, because shelves are
    // searched in order.
    EXPECT_EQ(f.dialog->CurrentTable(), TFridge::kSearch);
    EXPECT_EQ(f.dialog->Grid(TFridge::kSearch)->item(0, 0)->text(), "skim milk");
    EXPECT_EQ(f.dialog->Grid(TFridge::kSearch)->item(1, 0)->text(), "Milkshake");
    f.dialog->SelectFridgeLine();
    EXPECT_EQ(f.dialog->Fridge().Choice().name, "skim milk");
    // Closing clears the choice.
    f.dialog->CloseClick();
    EXPECT_EQ(f.dialog->Fridge().Choice().name, QString());
}

TEST(FrmFridge, RowButtonsAndTheUsdaPage)
{
    FridgeDialog f;
    f.dialog->LoadShelves();
    f.dialog->ShowShelf(0);
    TGridView* grid = f.dialog->Grid(0);
    f.dialog->Fridge().table(0).setRow(1, {"Eggs", "2", "140", "1", "12", "10"});
    f.dialog->Fridge().table(0).setRow(2, {"Toast", "1", "80", "15", "3", "1"});
    // The table was changed directly, so the grid is filled again from it.
    grid->ShowTable(f.dialog->Fridge().table(0));
    grid->setCurrentCell(0, 0);
    // With grid row 0 current (table row 1, Eggs), a blank line goes in at table row 2 and the
    // current grid row moves to it.
    f.dialog->AddRowClick();
    EXPECT_EQ(f.dialog->Fridge().table(0).cell(2, 0), QString());
    EXPECT_EQ(f.dialog->Fridge().table(0).cell(3, 0), "Toast");
    EXPECT_EQ(grid->currentRow(), 1);
    f.dialog->DeleteRowClick();
    EXPECT_EQ(f.dialog->Fridge().table(0).cell(2, 0), "Toast");
    // The current line, now Toast at table row 2, moves up to row 1.
    f.dialog->MoveUpClick();
    EXPECT_EQ(f.dialog->Fridge().table(0).cell(1, 0), "Toast");

    f.dialog->SearchUsdaClick();
    // The USDA page is opened through the desktop, recorded with a "url:" prefix.
    EXPECT_EQ(f.scripted.opened, QStringList{"url:" + TfrmFridge::kUsdaSearchUrl});
}
