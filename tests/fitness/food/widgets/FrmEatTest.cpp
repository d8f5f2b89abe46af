/*
 * Exercises the food diary form on a temporary food folder with the clock held at June 19, 2012.
 * Tests type into the meal grids, press its buttons and search field, then check the labels, the
 * meal tables in memory and the CSV files written beside them. The Diary fixture replaces the food
 * picker with a lambda that records each keyword and returns a scripted line, so no dialog opens.
 * One test instead drives the real database and fridge dialogs, answering each from inside its
 * exec() through answerModal. The last two start the whole main window and check that typed meals
 * reach disk when it is closed or terminated.
 */
#include "fitness/TableEngine.h"
#include "fitness/food/widgets/FoodPages.h"
#include "fitness/food/widgets/FrmEat.h"
#include "fitness/food/widgets/FrmFridge.h"
#include "fitness/food/widgets/FrmUSDA.h"
#include "fitness/food/widgets/GridView.h"
#include "fitness/widgets/LinkLabel.h"
#include "foundation/TextFile.h"
#include "tests/fitness/widgets/FitnessFixture.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

// A diary on its own food folder, showing June 19, 2012; pickers answer from a script.
struct Diary {
    // Members are built in declaration order, so the clock and scripted desktop exist before the
    // form is constructed, and the folder exists before its path is handed to the form;
    // destruction runs in reverse, so the form is gone before its folder is removed.
    FakeClock clock{QDateTime(QDate(2012, 6, 19), QTime(9, 0))};
    ScriptedDesktop scripted;
    QTemporaryDir dir;
    TfrmEat eat{dir.path() + "/"};
    QStringList keywords; // what the food database was opened with
    // What the fake picker returns on its next call; a test may swap in another line, or reset it
    // to mean the user chose nothing.
    std::optional<MealLine> answer = MealLine{"Apples, raw, with skin", "52", "14", "0", "0"};

    Diary()
    {
        // The lambda reads answer at call time, so changing it between key presses changes the
        // next pick, and it appends every keyword in order so tests can check what was searched.
        eat.SetFoodPicker([this](const QString& keyword) {
            keywords << keyword;
            return answer;
        });
        eat.resize(598, 377);
        // The form must be shown for the isVisible checks, which are false while any ancestor is
        // hidden.
        eat.show();
        eat.ShowDay(QDate(2012, 6, 19));
    }
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // a missing child is reported by name and comes back as null.
    template <typename T> T* child(const char* name)
    {
        T* w = eat.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Writes table rows 1 to lines as "food r" with 10 calories, row 0 being the saved file's
    // header line, then copies the table into the grid, so table row r shows in grid row r-1.
    void fillMeal(int meal, int lines)
    {
        for (int r = 1; r <= lines; ++r)
            eat.Day().table(meal).setRow(r, {QStringLiteral("food %1").arg(r), "10", "", "", ""});
        eat.MealGrid(meal)->ShowTable(eat.Day().table(meal));
    }
};

// Types into a cell the way a user does: the first key opens the editor, the rest go to it.
void typeIntoCell(TGridView* grid, int widgetRow, int column, const QString& text)
{
    // Focus comes first so the key events reach the grid; the first character opens the cell's
    // editor and is kept as its first character, the rest are typed into that editor, so text must
    // hold at least one Latin-1 character.
    grid->setFocus();
    grid->setCurrentCell(widgetRow, column);
    QTest::keyClick(grid, text.at(0).toLatin1());
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    // ASSERT in a void helper returns from the helper only, so the calling test carries on after
    // this failure.
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
}

// Answers the next modal dialog from inside the event loop, so exec() returns.
void answerModal(std::function<void(QWidget*)> answer)
{
    // A zero-delay timer fires once the event loop runs, which for a modal dialog is inside its
    // exec(); exec() returns only when the answer ends the dialog.
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            // No dialog is up yet, so the helper schedules itself again for the next pass of the
            // event loop.
            answerModal(answer);
            return;
        }
        answer(modal);
    });
}

} // namespace

TEST(FrmEat, ShowsTheDayWithItsPagesAndLabels)
{
    Diary d;
    EXPECT_EQ(d.child<QLabel>("lblDate")->text(), QStringLiteral("Tuesday, June 19, 2012"));
    QTabWidget* pg = d.eat.Pages();
    ASSERT_EQ(pg->count(), 7);
    EXPECT_EQ(pg->tabText(0), "Breakfast");
    EXPECT_EQ(pg->tabText(6), "History");
    EXPECT_EQ(pg->currentIndex(), 0);
    EXPECT_EQ(d.child<QLineEdit>("Fridge_Search")->text(), "Search");
    EXPECT_TRUE(d.child<QWidget>("pnlHands")->isVisible());
    EXPECT_TRUE(d.child<QRadioButton>("History_View7")->isChecked());
    EXPECT_EQ(d.eat.MealGrid(0)->horizontalHeaderItem(3)->text(), "Prot g");
    EXPECT_EQ(d.eat.MealGrid(0)->rowCount(), 24);
    EXPECT_TRUE(d.eat.HasLoadedDay());

    // The hands panel, shown on the breakfast page, is hidden on the totals page, and so is the
    // fridge panel.
    pg->setCurrentIndex(TfrmEat::TotalPage);
    EXPECT_FALSE(d.child<QWidget>("pnlHands")->isVisible());
    EXPECT_FALSE(d.child<QWidget>("Fridge_Panel")->isVisible());
}

TEST(FrmEat, BreakfastAndLunchGiveTheLabelsFactsAndBars)
{
    Diary d;
    // Grid row 0 is table row 1 and column 1 is calories; lunch is written straight into the
    // table, so the figures below come from the table, not from the lunch grid.
    typeIntoCell(d.eat.MealGrid(0), 0, 1, "300");
    d.eat.Day().table(TMealDay::Lunch).setRow(1, {"Pasta", "700", "100", "50", "20"});
    // Switching to this page recomputes the labels and bars from both meals.
    d.eat.Pages()->setCurrentIndex(TfrmEat::TodayPage);
    // Worked: 300 of the day's 300 + 700 = 1000 calories is 30%.
    EXPECT_EQ(d.child<QLabel>("Breakfast_Calories")->text(),
              QStringLiteral("Breakfast: 300 Calories or 30% of Day Total 1000 Calories"));
    EXPECT_EQ(d.child<QLabel>("Fact_Calories")->text(), "1000");
    // 20 g of lunch fat at 9 kcal a gram gives 180.
    EXPECT_EQ(d.child<QLabel>("Fact_FatCalories")->text(), "180");
    EXPECT_EQ(d.child<QLabel>("Fact_Fat")->text(), "20g");
    EXPECT_EQ(d.child<QLabel>("Fact_CarbsP")->text(), "33%");
    // Each bar is a meal's percent of the day's calories, 300/1000 and 700/1000, with the last two
    // meals empty. In the saved TOTAL line the shares are of macro calories, not of the 1000:
    // carbs 100 × 4 = 400, protein 50 × 4 = 200, fat 180, sum 780; 400/780 = 51.3, 200/780 = 25.6,
    // 180/780 = 23.1, cut to 51%, 25% and 23%.
    EXPECT_EQ(d.eat.EnergyBars(), (QList<qreal>{30, 70, 0, 0}));
    // The page change saved the day; the share table holds fat at 9 kcal a gram.
    EXPECT_EQ(TextFile::readLines(d.path("Y2012M6D19-Treat.txt")).value(1),
              QStringLiteral("TOTAL,1000,51%,25%,23%"));
}

TEST(FrmEat, DatabasePicksInsertFromTheSearchFieldAndReplaceOnEnter)
{
    Diary d;
    // Lunch table rows 1 to 6 hold food 1 to food 6.
    d.fillMeal(TMealDay::Lunch, 6);
    d.eat.Pages()->setCurrentIndex(TfrmEat::LunchPage);
    auto* search = d.child<QLineEdit>("Fridge_Search");
    search->setText("apple");
    search->setFocus();
    // Return in the search field calls the picker with the field's text and inserts its line at
    // table row 1, pushing every line down one, so food 1 moves to row 2.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(d.keywords, QStringList{"apple"});
    const GridTable& lunch = d.eat.Day().table(TMealDay::Lunch);
    EXPECT_EQ(lunch.row(1), d.answer->cells());
    EXPECT_EQ(lunch.cell(2, 0), "food 1");
    EXPECT_EQ(lunch.rowCount(), 26);
    EXPECT_EQ(d.eat.MealGrid(TMealDay::Lunch)->item(0, 0)->text(), "Apples, raw, with skin");
    // The insert is written to disk at once, and the name, which holds commas, is saved in quotes.
    EXPECT_TRUE(TextFile::readLines(d.path("Y2012M6D19-Lunch.txt")).value(1).startsWith("\"Apples"));

    // Enter in row 5 looks up that row's food and puts the pick over it.
    TGridView* grid = d.eat.MealGrid(TMealDay::Lunch);
    grid->setFocus();
    // Grid row 4 is table row 5, which after the insert holds food 4: that cell is the keyword,
    // the pick replaces only that row, rows 4 and 6 keep food 3 and food 5, and the row count
    // stays 26.
    grid->setCurrentCell(4, 0);
    d.answer = MealLine{"Pears, raw", "57", "15", "0", "0"};
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(d.keywords.last(), "food 4");
    EXPECT_EQ(lunch.row(5), d.answer->cells());
    EXPECT_EQ(lunch.cell(4, 0), "food 3");
    EXPECT_EQ(lunch.cell(6, 0), "food 5");
    EXPECT_EQ(lunch.rowCount(), 26);

    // Nothing chosen changes no line.
    d.answer.reset();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(lunch.row(5), (QStringList{"Pears, raw", "57", "15", "0", "0"}));
}

TEST(FrmEat, RowButtonsDeleteInPlaceAndMoveWithinTheMeal)
{
    Diary d;
    // Fills all 24 grid rows, so the last grid row is table row 24.
    d.fillMeal(TMealDay::Breakfast, 24);
    TGridView* grid = d.eat.MealGrid(TMealDay::Breakfast);
    const GridTable before = d.eat.Day().table(TMealDay::Breakfast);

    // Moving the first row up and the last row down both leave the table unchanged, as the
    // comparison with its copy shows.
    grid->setCurrentCell(0, 0);
    d.child<QToolButton>("SpeedButton3")->click(); // up on row 1
    grid->setCurrentCell(23, 0);
    d.child<QToolButton>("SpeedButton4")->click(); // down on the last row
    EXPECT_EQ(d.eat.Day().table(TMealDay::Breakfast), before);

    grid->setCurrentCell(2, 0);
    d.child<QToolButton>("SpeedButton1")->click();
    const QStringList saved = TextFile::readLines(d.path("Y2012M6D19-Breakfast.txt"));
    EXPECT_EQ(saved.value(3), ",,,,");
    EXPECT_EQ(saved.value(4), "\"food 4\",10,,,");
    EXPECT_EQ(saved.size(), 25);
    EXPECT_EQ(grid->item(3, 0)->text(), "food 4");

    // Up on grid row 3, which holds food 4, moves it into table row 3, and the current row follows
    // it.
    grid->setCurrentCell(3, 0);
    d.child<QToolButton>("SpeedButton3")->click();
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(TextFile::readLines(d.path("Y2012M6D19-Breakfast.txt")).value(3), "\"food 4\",10,,,");
}

TEST(FrmEat, SevenDaysOnJanuaryThirdDrawsThreePoints)
{
    Diary d;
    // A year table for 2012: a header and 366 day rows, since 2012 is a leap year, with 1800
    // calories on days 1 to 3 and day 300.
    QByteArray history = "Date,Calories,\"Carbs g\",\"Prot g\",\"Fat g\"\r\n";
    for (int r = 1; r <= 366; ++r)
        history += r <= 3 || r == 300 ? "x,1800,,,\r\n" : "x,,,,\r\n";
    writeBytes(d.path("2012History.txt"), history);
    // With the seven-day view checked from the start, January 3 looks back past the start of the
    // year; only January 1 to 3 lie in this year's table, and the line gets three points.
    d.eat.ShowDay(QDate(2012, 1, 3));
    d.eat.Pages()->setCurrentIndex(TfrmEat::HistoryPage);
    const QList<QAbstractSeries*> series = d.eat.HistoryChart()->series();
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(static_cast<QLineSeries*>(series[1])->count(), 3);
    EXPECT_EQ(static_cast<QLineSeries*>(series[0])->at(0), QPointF(1, 1800));
    // Rows are numbered by day of year, and column 0 gives the day's name built from its row, not
    // the file's x.
    EXPECT_EQ(d.eat.YearTableCell(300, 1), "1800");
    EXPECT_EQ(d.eat.YearTableCell(1, 0), "January 1");
}

TEST(FrmEat, TypedLinesAreSavedBeforeTheDateMovesOn)
{
    Diary d;
    typeIntoCell(d.eat.MealGrid(TMealDay::Breakfast), 0, 0, "Toast");
    EXPECT_TRUE(d.eat.Day().Unsaved());
    // Moving the date writes June 19's typed line first, then shows June 20 empty without creating
    // a file for it.
    d.eat.ShowDay(QDate(2012, 6, 20));
    EXPECT_EQ(TextFile::readLines(d.path("Y2012M6D19-Breakfast.txt")).value(1), "Toast,,,,");
    EXPECT_EQ(d.eat.MealGrid(TMealDay::Breakfast)->item(0, 0)->text(), QString());
    EXPECT_FALSE(QFile::exists(d.path("Y2012M6D20-Breakfast.txt")));
}

TEST(FrmEat, TheRealPickersHandTheirLineToTheMeal)
{
    FakeClock clock(QDateTime(QDate(2012, 6, 19), QTime(9, 0)));
    ScriptedDesktop scripted;
    QTemporaryDir dir;
    QTemporaryDir db;
    // The shipped food database is copied to a temporary folder and the table engine is pointed
    // there, so the real dialog reads a known table.
    ASSERT_TRUE(QFile::copy(TEST_BINARY_DIR "/Fitness/DB/food.db", db.path() + "/food.db"));
    TableEngine::PointAt(db.path() + "/");
    // One fridge line under Drinks; the fridge search below finds it from the text milk.
    writeBytes(dir.path() + "/Fridge-Drinks.txt",
               "Drinks foods,Amount,Calories,\"Carbs g\",\"Prot g\",\"Fat g\"\r\n"
               "Milkshake,\"1 glass\",350,50,9,12\r\n");
    TfrmEat eat(dir.path() + "/");
    eat.show();
    eat.ShowDay(QDate(2012, 6, 19));

    // The food database: the keyword is searched at once; 1.5 servings of the first apple.
    answerModal([](QWidget* modal) {
        auto* usda = qobject_cast<TfrmUSDA*>(modal);
        ASSERT_NE(usda, nullptr);
        // Runs the search at once instead of waiting for the dialog's timer.
        usda->ReadyTimerTimer();
        // Finds the result row of the apple by its long description, or -1 when it is absent.
        const int row = [&] {
            for (int r = 0; r < usda->Results().rowCount(); ++r)
                if (usda->Results().Food(r)->field(FoodTable::Long_Desc) == "Apples, raw, with skin")
                    return r;
            return -1;
        }();
        usda->DBGrid2CellClick(row);
        usda->findChild<QDoubleSpinBox*>("multiple")->setValue(1.5);
        usda->btnEatClick();
    });
    eat.findChild<QLineEdit*>("Fridge_Search")->setText("Apples, raw");
    // The search button opens the database dialog, whose exec() the lambda above answers.
    eat.btFridge_SearchClick();
    EXPECT_EQ(eat.Day().table(TMealDay::Breakfast).row(1),
              (QStringList{"Apples, raw, with skin", "78", "21", "0", "0"}));

    // The fridge: its search runs on the field's text; "Eat" hands the found line.
    answerModal([](QWidget* modal) {
        auto* fridge = qobject_cast<TfrmFridge*>(modal);
        ASSERT_NE(fridge, nullptr);
        fridge->SelectFridgeLine();
        fridge->EatClick();
    });
    eat.findChild<QLineEdit*>("Fridge_Search")->setText("milk");
    eat.PickFromFridge(true);
    // Each pick is inserted at row 1, so the milkshake goes on top and the apple moves to row 2.
    EXPECT_EQ(eat.Day().table(TMealDay::Breakfast).row(1),
              (QStringList{"Milkshake", "350", "50", "9", "12"}));
    EXPECT_EQ(eat.Day().table(TMealDay::Breakfast).cell(2, 0), "Apples, raw, with skin");

    // "Close" hands nothing.
    answerModal([](QWidget* modal) { qobject_cast<TfrmFridge*>(modal)->CloseClick(); });
    // Label3Click opens the fridge again; Close hands back no line, so the milkshake stays first
    // and row 3 stays empty.
    eat.Label3Click();
    EXPECT_EQ(eat.Day().table(TMealDay::Breakfast).cell(1, 0), "Milkshake");
    EXPECT_EQ(eat.Day().table(TMealDay::Breakfast).cell(3, 0), QString());
    // Closes the engine's named connection without opening it (the false argument), so the copied
    // database is released before its folder is deleted.
    QSqlDatabase::database(TableEngine::kConnection, false).close();
}

TEST(FrmEat, MealsTypedAndTheProgramClosedAtOnceAreOnDisk)
{
    FitnessWindow w;
    w.form = std::make_unique<TForm1>(w.program.path());
    // The food pages are registered before the start-up step, so that step builds the diary page.
    RegisterFoodPages(*w.form);
    w.form->Timer1Timer();
    auto* eat = w.form->findChild<TfrmEat*>();
    ASSERT_NE(eat, nullptr);
    EXPECT_EQ(w.form->CurrentPage()->objectName(), "pnlEat");
    EXPECT_TRUE(eat->isVisible());
    EXPECT_EQ(eat->findChild<QLabel*>("lblDate")->text(), "Tuesday, June 19, 2012");

    TGridView* breakfast = eat->MealGrid(TMealDay::Breakfast);
    typeIntoCell(breakfast, 0, 0, "Porridge");
    typeIntoCell(breakfast, 0, 1, "250"); // this cell's editor is still open
    w.form->close();
    const QString file = w.dataDir() + "Food/Y2012M6D19-Breakfast.txt";
    // The 250 was still in its open editor, so closing commits that editor before the meal is
    // written.
    EXPECT_EQ(TextFile::readLines(file).value(1), "Porridge,250,,,");
    // Index 171 of the year file is June 19: 31 + 29 + 31 + 30 + 31 = 152 days before June in
    // 2012, plus 19, with index 0 the header.
    EXPECT_EQ(TextFile::readLines(w.dataDir() + "Food/2012History.txt").value(171),
              "\"June 19\",250,0,0,0");
    // No dialog was asked while closing; on failure the message lists the texts of any that were.
    EXPECT_TRUE(w.scripted.asked.isEmpty()) << w.scripted.texts().join('|').toStdString();
}

TEST(FrmEat, MealsTypedAndTheProgramTerminatedAreOnDisk)
{
    // A logout: nobody can answer, the meals are written all the same.
    FitnessWindow w;
    w.form = std::make_unique<TForm1>(w.program.path());
    RegisterFoodPages(*w.form);
    w.form->Timer1Timer();
    auto* eat = w.form->findChild<TfrmEat*>();
    ASSERT_NE(eat, nullptr);
    TGridView* breakfast = eat->MealGrid(TMealDay::Breakfast);
    typeIntoCell(breakfast, 0, 0, "Porridge");
    typeIntoCell(breakfast, 0, 1, "250");
    // Terminate asks nothing, yet the value from the still-open editor reaches the file, as with
    // close.
    w.form->Terminate();
    EXPECT_EQ(TextFile::readLines(w.dataDir() + "Food/Y2012M6D19-Breakfast.txt").value(1),
              "Porridge,250,,,");
    EXPECT_TRUE(w.scripted.asked.isEmpty()) << w.scripted.texts().join('|').toStdString();
}
