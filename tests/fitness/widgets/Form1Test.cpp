/*
 * Drives the main window the way a user does and checks where its day, notes and settings end up.
 * Each test builds a FitnessWindow, which holds the clock at a fixed moment, answers message boxes
 * from a script and gives the window its own program folder, then runs the start-up step through
 * start() or Timer1Timer. The calendar grid, the date bar's picker, the note page and the module
 * pages are checked against one another, since the grid and the date bar can hold different days.
 * Files under the data folder and the scripted desktop's record of asked dialogs show what was
 * saved and what was asked.
 */
#include "tests/fitness/widgets/FitnessFixture.h"

#include "fitness/DayMarkers.h"
#include "fitness/ModuleBar.h"
#include "fitness/MonthGrid.h"
#include "fitness/ViewPage.h"
#include "fitness/widgets/LinkLabel.h"
#include "fitness/widgets/MyCalendar.h"
#include "fitness/widgets/NotePage.h"
#include "foundation/AutoStart.h"
#include "foundation/IniFile.h"
#include "foundation/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

// Maps a date to its grid column and row and returns that cell's centre, so a click lands inside
// the day rather than on a border.
QPoint cellCentre(TMyCalendar* grid, const QDate& day)
{
    int c = 0;
    int r = 0;
    MonthGrid::CellOfDay(day.year(), day.month(), day.day(), &c, &r);
    return grid->CellRect(c, r).center();
}

void clickDay(TMyCalendar* grid, const QDate& day)
{
    QTest::mouseClick(grid, Qt::LeftButton, {}, cellCentre(grid, day));
}

// Reports a missing child by name and returns null; EXPECT is used because ASSERT cannot appear in
// a function returning a value.
template <typename T> T* child(TForm1& form, const char* name)
{
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QString iniValue(const QString& path, const char* section, const char* key)
{
    return IniFile(path).readString(QString::fromLatin1(section), QString::fromLatin1(key),
                                    "<none>");
}

} // namespace

TEST(Form1, StartUpShowsTodayInTheDiaryView)
{
    FitnessWindow w;
    TForm1& form = w.start();
    EXPECT_TRUE(form.Started());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Fitness Tracker"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Fitness Tracker"));
    EXPECT_EQ(form.CurrentView(), View::Eat);
    EXPECT_EQ(form.CurrentPage()->objectName(), QStringLiteral("pnlEat"));
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 6, 19));
    EXPECT_EQ(form.DatePicker()->displayFormat(), QStringLiteral("MMMM d, yyyy"));
    EXPECT_EQ(form.Calendar()->Date(), QDate(2012, 6, 19));
    EXPECT_TRUE(form.Calendar()->isVisible());
    EXPECT_EQ(child<QLabel>(form, "ui_calendarmonth")->text(), QStringLiteral("June"));
    EXPECT_EQ(form.NotePage()->Caption(), QStringLiteral("Tuesday, June 19, 2012"));
    EXPECT_EQ(form.Notes().NoteKey(), QStringLiteral("Y2012M6D19"));
    EXPECT_FALSE(child<QAction>(form, "chkAutoStart")->isChecked()); // no entry yet
    // With no settings file the window opens at (2, 2) in its design size, writes a settings file
    // and asks nothing.
    EXPECT_EQ(form.pos(), QPoint(2, 2));
    EXPECT_EQ(form.size(), QSize(TForm1::kDesignWidth, TForm1::kDesignHeight));
    EXPECT_TRUE(QFile::exists(w.iniPath()));
    EXPECT_TRUE(w.scripted.asked.isEmpty()) << w.scripted.texts().join('|').toStdString();
    // The month label follows the grid's month.
    EXPECT_TRUE(form.Calendar()->SetMonth(8));
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 8, 19));
    EXPECT_EQ(form.NotePage()->Caption(), QStringLiteral("Sunday, August 19, 2012"));
    EXPECT_EQ(child<QLabel>(form, "ui_calendarmonth")->text(), QStringLiteral("August"));
    // The grid's header holds the short day names, Sunday first.
    EXPECT_EQ(form.Calendar()->CellText(0, 0), QStringLiteral("Sun"));
    EXPECT_EQ(form.Calendar()->CellText(6, 0), QStringLiteral("Sat"));
}

TEST(Form1, Timer1RunsTheStartUpStepOnce)
{
    FitnessWindow w;
    w.form = std::make_unique<TForm1>(w.program.path());
    // Constructing the window does not start it; a timer does, and qWaitFor lets that timer run
    // for up to three seconds.
    EXPECT_FALSE(w.form->Started());
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.form->Started(); }, 3000));
    EXPECT_TRUE(w.form->isVisible());
    TMyCalendar* grid = w.form->Calendar();
    // A second call changes nothing: the calendar is the same object, not a rebuilt one.
    w.form->Timer1Timer();
    EXPECT_EQ(w.form->Calendar(), grid);
}

TEST(Form1, OnTheFirstOfAMonthTodaysNoteIsStillOpened)
{
    FitnessWindow w(QDateTime(QDate(2012, 9, 1), QTime(8, 0)));
    QDir().mkpath(w.notesDir());
    ASSERT_TRUE(TextFile::writeLines(w.notesDir() + "Y2012M9D1.txt", {"Race day"}));
    TForm1& form = w.start();
    EXPECT_EQ(form.NotePage()->Editor()->toPlainText(), QStringLiteral("Race day"));
    EXPECT_EQ(form.NotePage()->Caption(), QStringLiteral("Saturday, September 1, 2012"));
}

TEST(Form1, ModuleBarIsCentredInSlotsAfterTheDateBar)
{
    FitnessWindow w;
    TForm1& form = w.start();
    auto* bar = child<QWidget>(form, "Date_Panel");
    const int barEnd = bar->x() + bar->width();
    EXPECT_GE(barEnd, TForm1::kDateBarWidth);
    // The slot width comes from the window width, where the date bar ends and the five buttons; at
    // this window size it reaches the cap.
    const int slot = ModuleSlotWidth(form.width(), barEnd, 5);
    EXPECT_EQ(slot, kModuleSlotCap);
    const char* buttons[] = {"Calories_Icon", "Exercise_Icon", "Weight_Icon", "Heart_Icon",
                             "Journal_icon"};
    const char* hints[] = {"Diet Diary", "Fitness Tracker", "Weight Tracker", "Blood Pressure",
                           "Note"};
    for (int i = 0; i < 5; ++i) {
        auto* b = child<QToolButton>(form, buttons[i]);
        // Each button is centred in its slot: with the bar ending at 300, a 90-pixel slot and a
        // 32-pixel button, the third button (i = 2) sits at 300 + 180 + 29 = 509.
        EXPECT_EQ(b->x(), barEnd + slot * i + (slot - b->width()) / 2) << buttons[i];
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(hints[i]));
        EXPECT_FALSE(b->icon().isNull());
    }
    auto* label = child<QLabel>(form, "Heart_Label");
    EXPECT_EQ(label->text(), QStringLiteral("Blood Pressure"));
    // The label of the fourth button is centred in slot 3 by the same rule.
    EXPECT_EQ(label->x(), barEnd + slot * 3 + (slot - label->width()) / 2);
}

TEST(Form1, ModuleButtonsSelectViewsAndTheirLabelsActAsToday)
{
    FitnessWindow w;
    TForm1& form = w.start();
    child<QToolButton>(form, "Journal_icon")->click();
    EXPECT_EQ(form.CurrentView(), View::Note);
    EXPECT_EQ(form.CurrentPage(), form.NotePage());

    // The label's clicked signal is emitted directly, without a mouse event; two steps take the
    // picker from June 19 to June 21.
    child<TLinkLabel>(form, "ArrowRight")->clicked();
    child<TLinkLabel>(form, "ArrowRight")->clicked();
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 6, 21));
    auto* weightLabel = child<TLinkLabel>(form, "Weight_Label");
    // Clicking a module's label sets the picker back to today without changing the view.
    QTest::mouseClick(weightLabel, Qt::LeftButton);
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 6, 19));
    EXPECT_EQ(form.CurrentView(), View::Note); // the label does not open the weight page
}

TEST(Form1, DateBarMovesThePickerButNeverTheGrid)
{
    // At 23:15 on June 30 one step right crosses into July, and the picker keeps the time of day.
    FitnessWindow w(QDateTime(QDate(2012, 6, 30), QTime(23, 15)));
    TForm1& form = w.start();
    QSignalSpy changes(form.Calendar(), &TMyCalendar::Change);
    child<QToolButton>(form, "Journal_icon")->click();
    form.NotePage()->Editor()->setPlainText("June's last day");

    // The right arrow moves only the picker: the grid keeps June 30 and sends no Change signal.
    QTest::mouseClick(child<TLinkLabel>(form, "ArrowRight"), Qt::LeftButton);
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 7, 1));
    EXPECT_EQ(form.PickerDateTime(), QDateTime(QDate(2012, 7, 1), QTime(23, 15)));
    EXPECT_EQ(form.Calendar()->Date(), QDate(2012, 6, 30));
    // June 2012 starts on a Friday, so Saturday June 30 is in column 6 of the fifth day row.
    EXPECT_EQ(form.Calendar()->CellText(6, 5), QStringLiteral("30"));
    // The note page stays on the grid's day.
    EXPECT_EQ(form.NotePage()->Caption(), QStringLiteral("Saturday, June 30, 2012"));
    EXPECT_EQ(form.NotePage()->Editor()->toPlainText(), QStringLiteral("June's last day"));

    form.DatePicker()->setDate(QDate(2012, 8, 15)); // as the user typing a date
    // The left arrow steps from whatever date the picker holds, here a typed August 15.
    QTest::mouseClick(child<TLinkLabel>(form, "ArrowLeft"), Qt::LeftButton);
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 8, 14));
    // lblToday sets the picker back to the clock's day, which the grid already shows, so the grid
    // sends no Change.
    QTest::mouseClick(child<TLinkLabel>(form, "lblToday"), Qt::LeftButton);
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 6, 30));
    EXPECT_EQ(form.Calendar()->Date(), QDate(2012, 6, 30));
    EXPECT_EQ(changes.count(), 0);
    // The grid never changed day, so the typed note was not written.
    EXPECT_TRUE(QDir(w.notesDir()).isEmpty());
}

namespace
{

// Stands in for a module page: records the days it was given, answers from a year table.
class RecordingPage : public TViewPage
{
  public:
    // Every day handed to ShowDay, in order.
    QList<QDate> shown;
    QHash<int, QString> weightColumn; // row -> cell of column 1
    void ShowDay(const QDate& day) override { shown << day; }
    // The year of the last day shown, or 0 before any day has been shown.
    int LoadedYear() const override { return shown.isEmpty() ? 0 : shown.last().year(); }
    QString YearTableCell(int row, int column) const override
    {
        // Only column 1 is answered; every other column is empty.
        return column == 1 ? weightColumn.value(row) : QString();
    }
};

} // namespace

TEST(Form1, ModulePagesGetTheDayFromTheDateBarWhileTheGridStays)
{
    FitnessWindow w;
    w.form = std::make_unique<TForm1>(w.program.path());
    RecordingPage weight;
    // Weights keyed by day of year: 72.5 on June 18 and 0.0 on June 21.
    weight.weightColumn.insert(QDate(2012, 6, 18).dayOfYear(), "72.5");
    weight.weightColumn.insert(QDate(2012, 6, 21).dayOfYear(), "0.0");
    QWidget* made = nullptr;
    // The factory is set before the start-up step, which calls it with the panel of the weight
    // view as parent.
    w.form->SetModulePageFactory(View::Weight, [&](TForm1&, QWidget* panel) {
        made = new QWidget(panel);
        return TForm1::ModulePage{made, &weight};
    });
    w.form->Timer1Timer();
    TForm1& form = *w.form;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parentWidget(), form.ViewPanel(View::Weight));
    EXPECT_EQ(weight.shown, QList<QDate>{QDate(2012, 6, 1)}); // created on the grid's first day

    child<QToolButton>(form, "Weight_Icon")->click();
    // Opening the view hands the page the picker's day.
    EXPECT_EQ(weight.shown.last(), QDate(2012, 6, 19));
    QTest::mouseClick(child<TLinkLabel>(form, "ArrowRight"), Qt::LeftButton);
    EXPECT_EQ(weight.shown.last(), QDate(2012, 6, 20));
    EXPECT_EQ(form.Calendar()->Date(), QDate(2012, 6, 19));

    // June 18's 72.5 is marked and June 21's 0.0 is not, so a zero reading does not mark its day.
    int c = 0;
    int r = 0;
    MonthGrid::CellOfDay(2012, 6, 18, &c, &r);
    EXPECT_TRUE(form.Calendar()->CellMarked(c, r));
    MonthGrid::CellOfDay(2012, 6, 21, &c, &r);
    EXPECT_FALSE(form.Calendar()->CellMarked(c, r));

    // The note view gives its page nothing.
    const qsizetype count = weight.shown.size();
    child<QToolButton>(form, "Journal_icon")->click();
    QTest::mouseClick(child<TLinkLabel>(form, "ArrowRight"), Qt::LeftButton);
    EXPECT_EQ(weight.shown.size(), count);
}

TEST(Form1, GridSelectsOnlyDayCellsAndOnlyRealChangesCount)
{
    FitnessWindow w;
    TForm1& form = w.start();
    TMyCalendar* grid = form.Calendar();
    EXPECT_EQ(grid->ColWidth(), MonthGrid::CellExtent(grid->width(), 1));
    EXPECT_EQ(grid->RowHeight(), MonthGrid::CellExtent(grid->height(), 1));
    child<QToolButton>(form, "Journal_icon")->click();
    form.NotePage()->Editor()->setPlainText("typed");
    QSignalSpy changes(grid, &TMyCalendar::Change);

    // In June 2012 row 6 holds no day, as the month ends in row 5, and row 0 is the header;
    // neither click selects anything.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(0, 6).center()); // empty
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(3, 0).center()); // header
    clickDay(grid, QDate(2012, 6, 19));                                         // already selected
    QTest::mouseDClick(grid, Qt::LeftButton, {}, cellCentre(grid, QDate(2012, 6, 19)));
    // None of the four clicks counted as a change, so the typed note was neither saved nor
    // replaced.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(grid->Date(), QDate(2012, 6, 19));
    EXPECT_TRUE(QDir(w.notesDir()).isEmpty()); // the note was neither saved nor reloaded
    EXPECT_EQ(form.NotePage()->Editor()->toPlainText(), QStringLiteral("typed"));

    // A resize recomputes the cells.
    grid->parentWidget()->resize(300, 230);
    // Processing events delivers the resize, after which the cell sizes are recomputed from the
    // grid's new size.
    QApplication::processEvents();
    EXPECT_EQ(grid->ColWidth(), MonthGrid::CellExtent(grid->width(), 1));
    EXPECT_EQ(grid->RowHeight(), MonthGrid::CellExtent(grid->height(), 1));

    // Keyboard moves stay in the month.
    grid->setFocus();
    // Down moves one week, June 19 to 26; the next Down would leave the month for July 3, so it is
    // ignored and only one change is counted.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Date(), QDate(2012, 6, 26));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Date(), QDate(2012, 6, 26));
    EXPECT_EQ(changes.count(), 1);
}

TEST(Form1, PickingAnotherDayWritesTheTypedNoteWithCrLf)
{
    FitnessWindow w;
    TForm1& form = w.start();
    QDir().mkpath(w.notesDir());
    ASSERT_TRUE(TextFile::writeLines(w.notesDir() + "Y2012M6D5.txt", {"Rest day"}));
    child<QToolButton>(form, "Journal_icon")->click();
    // Return puts a line break into the note.
    QTest::keyClicks(form.NotePage()->Editor(), "Ran 5 km");
    QTest::keyClick(form.NotePage()->Editor(), Qt::Key_Return);
    QTest::keyClicks(form.NotePage()->Editor(), "Felt good");

    // Leaving the day writes its note with CRLF after every line, the last included; June 20 has
    // no file, so the editor empties.
    clickDay(form.Calendar(), QDate(2012, 6, 20));
    EXPECT_EQ(readBytes(w.notesDir() + "Y2012M6D19.txt"),
              QByteArray("Ran 5 km\r\nFelt good\r\n"));
    EXPECT_EQ(form.NotePage()->Editor()->toPlainText(), QString());
    EXPECT_EQ(form.NotePage()->Caption(), QStringLiteral("Wednesday, June 20, 2012"));
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 6, 20));

    clickDay(form.Calendar(), QDate(2012, 6, 5));
    EXPECT_EQ(form.NotePage()->Editor()->toPlainText(), QStringLiteral("Rest day"));
    // Leaving June 20 with an empty note wrote no file for it.
    EXPECT_FALSE(QFile::exists(w.notesDir() + "Y2012M6D20.txt"));

    // An emptied note is never saved: its file comes back next time.
    form.NotePage()->Editor()->clear();
    clickDay(form.Calendar(), QDate(2012, 6, 19));
    EXPECT_EQ(TextFile::readLines(w.notesDir() + "Y2012M6D5.txt"), QStringList{"Rest day"});
}

TEST(Form1, NoteViewMarksDaysWithNotesOnly)
{
    FitnessWindow w;
    QDir().mkpath(w.notesDir());
    ASSERT_TRUE(TextFile::writeLines(w.notesDir() + "Y2012M6D3.txt", {"a"}));
    ASSERT_TRUE(TextFile::writeLines(w.notesDir() + "Y2012M6D28.txt", {"b"}));
    ASSERT_TRUE(TextFile::writeLines(w.notesDir() + "Y2012M7D4.txt", {"other month"}));
    TForm1& form = w.start();
    TMyCalendar* grid = form.Calendar();
    // Scans the six day rows, skipping the header, and returns the day numbers of the marked cells
    // in ascending order.
    auto markedDays = [&] {
        QList<int> days;
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                if (grid->CellMarked(c, r))
                    days << MonthGrid::CellDay(2012, 6, c, r);
        std::sort(days.begin(), days.end());
        return days;
    };
    EXPECT_TRUE(markedDays().isEmpty()); // diary view: no page, no markers
    child<QToolButton>(form, "Journal_icon")->click();
    // Only the shown month's notes are marked; the July 4 note is not.
    EXPECT_EQ(markedDays(), (QList<int>{3, 28}));
    // The marker is drawn in the day's top-left corner.
    const QImage image = grid->grab().toImage();
    int c = 0;
    int r = 0;
    MonthGrid::CellOfDay(2012, 6, 3, &c, &r);
    // The point 6 pixels in from the cell's top-left corner lies inside the marker.
    const QPoint corner = grid->CellRect(c, r).topLeft() + QPoint(6, 6);
    EXPECT_NE(image.pixelColor(corner), QColor(Qt::white));
    MonthGrid::CellOfDay(2012, 6, 4, &c, &r);
    EXPECT_EQ(image.pixelColor(grid->CellRect(c, r).topLeft() + QPoint(6, 6)), QColor(Qt::white));
    child<QToolButton>(form, "Heart_Icon")->click();
    EXPECT_TRUE(markedDays().isEmpty());
}

TEST(Form1, SaveLinkWritesOnlyANoteWithALine)
{
    FitnessWindow w;
    TForm1& form = w.start();
    child<QToolButton>(form, "Journal_icon")->click();
    auto* save = child<TLinkLabel>(form, "Label11");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(w.scripted.asked.isEmpty());
    EXPECT_FALSE(QFile::exists(w.notesDir() + "Y2012M6D19.txt"));

    form.NotePage()->Editor()->setPlainText("Yoga");
    QTest::mouseClick(save, Qt::LeftButton);
    // A note with text is written with a trailing CRLF and confirmed with a single message.
    EXPECT_EQ(w.scripted.texts(), QStringList{"Note saved"});
    EXPECT_EQ(readBytes(w.notesDir() + "Y2012M6D19.txt"), QByteArray("Yoga\r\n"));
}

TEST(Form1, UnwritableNotesFolderKeepsTheNoteAndItsDayOnScreen)
{
    FitnessWindow w;
    TForm1& form = w.start();
    child<QToolButton>(form, "Journal_icon")->click();
    // A plain file where the folder should be: every write fails, even for root.
    ASSERT_TRUE(QDir(w.notesDir()).removeRecursively());
    ASSERT_TRUE(TextFile::writeText(w.dataDir() + "Notes", "x"));
    form.NotePage()->Editor()->setPlainText("Hard-won words");

    // Two OK answers are queued, one for each failed switch below.
    w.scripted.answers = {Desktop::Answer::Ok, Desktop::Answer::Ok};
    // The failed save stops the switch: one error is shown, and the editor, note key, caption,
    // grid and picker all stay on June 19.
    clickDay(form.Calendar(), QDate(2012, 6, 20));
    ASSERT_EQ(w.scripted.asked.size(), 1);
    EXPECT_EQ(w.scripted.asked.first().icon, Desktop::Icon::Error);
    EXPECT_EQ(form.NotePage()->Editor()->toPlainText(), QStringLiteral("Hard-won words"));
    EXPECT_EQ(form.Notes().NoteKey(), QStringLiteral("Y2012M6D19"));
    EXPECT_EQ(form.NotePage()->Caption(), QStringLiteral("Tuesday, June 19, 2012"));
    // The grid and the date bar stay on the note's day.
    EXPECT_EQ(form.Calendar()->Date(), QDate(2012, 6, 19));
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 6, 19));
    // So they do when the failed switch was to another month.
    QTest::keyClick(form.Calendar(), Qt::Key_PageDown);
    EXPECT_EQ(w.scripted.asked.size(), 2);
    EXPECT_EQ(form.Calendar()->Date(), QDate(2012, 6, 19));
    EXPECT_EQ(child<QLabel>(form, "ui_calendarmonth")->text(), QStringLiteral("June"));

    // Closing asks whether to discard the note; Cancel keeps the window.
    QSignalSpy exits(&form, &TForm1::ExitRequested);
    w.scripted.answers = {Desktop::Answer::Cancel};
    // close() returns false because the Cancel answer keeps the window open, and no ExitRequested
    // is sent.
    EXPECT_FALSE(form.close());
    ASSERT_EQ(w.scripted.asked.size(), 3);
    EXPECT_EQ(w.scripted.asked.last().buttons, Desktop::Buttons::DiscardCancel);
    EXPECT_TRUE(w.scripted.asked.last().text.contains("Discard the note"));
    EXPECT_EQ(exits.count(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.NotePage()->Editor()->toPlainText(), QStringLiteral("Hard-won words"));
    // Discard lets it go.
    w.scripted.answers = {Desktop::Answer::Discard};
    // Exit asks the same question; Discard lets the window close and emit ExitRequested once, and
    // the blocking file is left as it was.
    EXPECT_TRUE(form.Exit());
    EXPECT_EQ(w.scripted.asked.size(), 4);
    EXPECT_EQ(exits.count(), 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(QFileInfo(w.dataDir() + "Notes").isFile());
}

TEST(Form1, TerminationKeepsAnUnsavableNoteAndTheNextStartSaysWhere)
{
    FitnessWindow w;
    TForm1& form = w.start();
    child<QToolButton>(form, "Journal_icon")->click();
    ASSERT_TRUE(QDir(w.notesDir()).removeRecursively());
    ASSERT_TRUE(TextFile::writeText(w.dataDir() + "Notes", "x"));
    form.NotePage()->Editor()->setPlainText("Hard-won words\nsecond line");
    QSignalSpy exits(&form, &TForm1::ExitRequested);
    // Termination asks nothing: the unsavable note is written into the data folder under a name
    // built from its key and the clock's time, with an extra .untold suffix.
    form.Terminate();
    form.Terminate(); // a second signal while ending changes nothing
    EXPECT_TRUE(w.scripted.asked.isEmpty()) << w.scripted.texts().join('|').toStdString();
    EXPECT_EQ(exits.count(), 1);
    EXPECT_FALSE(form.isVisible());
    const QString kept = w.dataDir() + "Unsaved note Y2012M6D19 2012-06-19 10.30.00.txt";
    // The newline typed in the editor becomes CRLF, and a CRLF also ends the last line.
    EXPECT_EQ(readBytes(kept + ".untold"), QByteArray("Hard-won words\r\nsecond line\r\n"));
    EXPECT_TRUE(QFile::exists(w.iniPath()));

    // The next start names the file, once.
    w.form.reset();
    // With the blocking file removed, the next start shows one message ending with the kept file's
    // path, and the file loses its .untold suffix.
    ASSERT_TRUE(QFile::remove(w.dataDir() + "Notes"));
    w.scripted.answers = {Desktop::Answer::Ok};
    w.start();
    ASSERT_EQ(w.scripted.asked.size(), 1);
    EXPECT_TRUE(w.scripted.asked.first().text.endsWith("\n" + kept));
    EXPECT_EQ(readBytes(kept), QByteArray("Hard-won words\r\nsecond line\r\n"));
    w.form.reset();
    // Once told, the file is not named again: a third start asks nothing.
    w.start();
    EXPECT_EQ(w.scripted.asked.size(), 1);
}

TEST(Form1, SavingADaysFirstNoteMarksItOnScreenAtOnce)
{
    FitnessWindow w;
    TForm1& form = w.start();
    child<QToolButton>(form, "Journal_icon")->click();
    QApplication::processEvents();
    TMyCalendar* grid = form.Calendar();
    int c = 0;
    int r = 0;
    MonthGrid::CellOfDay(2012, 6, 19, &c, &r);
    // The marker point is mapped from grid to window coordinates because the grab covers the whole
    // window.
    const QPoint marker = grid->mapTo(&form, grid->CellRect(c, r).topLeft() + QPoint(6, 6));
    // What the screen shows, not a fresh rendering.
    auto shown = [&] {
        QApplication::processEvents();
        // Processing events first lets any pending repaint reach the screen before it is grabbed.
        return form.screen()->grabWindow(form.winId()).toImage().pixelColor(marker);
    };
    EXPECT_EQ(shown(), QColor(Qt::white));

    form.NotePage()->Editor()->setPlainText("First run");
    w.scripted.answers = {Desktop::Answer::Ok};
    QTest::mouseClick(child<TLinkLabel>(form, "Label11"), Qt::LeftButton);
    ASSERT_EQ(w.scripted.texts(), QStringList{"Note saved"});
    // The save alone marks the day on screen; no day change is needed.
    EXPECT_NE(shown(), QColor(Qt::white));
}

TEST(Form1, PageKeysAndMonthArrowsShowOtherMonthsAndTodayComesBack)
{
    FitnessWindow w;
    QDir().mkpath(w.notesDir());
    ASSERT_TRUE(TextFile::writeLines(w.notesDir() + "Y2012M5D3.txt", {"May note"}));
    TForm1& form = w.start();
    TMyCalendar* grid = form.Calendar();
    auto* month = child<QLabel>(form, "ui_calendarmonth");
    child<QToolButton>(form, "Journal_icon")->click();
    form.NotePage()->Editor()->setPlainText("June note");

    // The month arrow keeps the day number 19, moves the picker and caption with the grid, and
    // saves the June note first.
    QTest::mouseClick(child<TLinkLabel>(form, "MonthLeft"), Qt::LeftButton);
    EXPECT_EQ(grid->Date(), QDate(2012, 5, 19));
    // May 3, 2012 is a Thursday: column 4 of the first day row.
    EXPECT_EQ(grid->CellText(4, 1), QStringLiteral("3")); // May 2012 starts on a Tuesday
    EXPECT_EQ(month->text(), QStringLiteral("May"));
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 5, 19));
    EXPECT_EQ(form.NotePage()->Caption(), QStringLiteral("Saturday, May 19, 2012"));
    EXPECT_EQ(TextFile::readLines(w.notesDir() + "Y2012M6D19.txt"), QStringList{"June note"});
    clickDay(grid, QDate(2012, 5, 3));
    EXPECT_EQ(form.NotePage()->Editor()->toPlainText(), QStringLiteral("May note"));

    grid->setFocus();
    // Two PageDowns from May 3 reach July 3.
    QTest::keyClick(grid, Qt::Key_PageDown);
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(grid->Date(), QDate(2012, 7, 3));
    EXPECT_EQ(month->text(), QStringLiteral("July"));
    // Seven PageUps from July reach December 2011; a month outside the clock's year is shown with
    // its year.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(grid, Qt::Key_PageUp);
    EXPECT_EQ(grid->Date(), QDate(2011, 12, 3));
    EXPECT_EQ(month->text(), QStringLiteral("December 2011"));
    QTest::mouseClick(child<TLinkLabel>(form, "MonthRight"), Qt::LeftButton);
    EXPECT_EQ(grid->Date(), QDate(2012, 1, 3));
    EXPECT_EQ(month->text(), QStringLiteral("January"));

    // "today" brings the grid back to today's month, and the date bar with it.
    QTest::mouseClick(child<TLinkLabel>(form, "lblToday"), Qt::LeftButton);
    EXPECT_EQ(grid->Date(), QDate(2012, 6, 19));
    EXPECT_EQ(month->text(), QStringLiteral("June"));
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 6, 19));
    // The June note, saved when the month first changed, is read back from disk.
    EXPECT_EQ(form.NotePage()->Editor()->toPlainText(), QStringLiteral("June note"));
    EXPECT_TRUE(w.scripted.asked.isEmpty()) << w.scripted.texts().join('|').toStdString();
}

TEST(Form1, ANewDayInAnotherMonthMovesTheGridThere)
{
    FitnessWindow w(QDateTime(QDate(2012, 6, 30), QTime(23, 58)));
    TForm1& form = w.start();
    auto* timer = child<QTimer>(form, "DayTimer");
    EXPECT_TRUE(timer->isActive());
    // The day timer checks the clock once a minute.
    EXPECT_EQ(timer->interval(), 60 * 1000);
    child<QToolButton>(form, "Journal_icon")->click();
    form.NotePage()->Editor()->setPlainText("Late run");
    form.DayTimerTimer(); // the same day: nothing moves
    EXPECT_EQ(form.Calendar()->Date(), QDate(2012, 6, 30));

    // Thirty seconds into July 1 the next check moves the grid, month label and picker to the new
    // day, saving June 30's note first.
    w.clock.set(QDateTime(QDate(2012, 7, 1), QTime(0, 0, 30)));
    form.DayTimerTimer();
    EXPECT_EQ(form.Calendar()->Date(), QDate(2012, 7, 1));
    EXPECT_EQ(child<QLabel>(form, "ui_calendarmonth")->text(), QStringLiteral("July"));
    EXPECT_EQ(form.DatePicker()->date(), QDate(2012, 7, 1));
    EXPECT_EQ(TextFile::readLines(w.notesDir() + "Y2012M6D30.txt"), QStringList{"Late run"});
    // The new day's note can be written.
    form.NotePage()->Editor()->setPlainText("New month");
    w.scripted.answers = {Desktop::Answer::Ok};
    QTest::mouseClick(child<TLinkLabel>(form, "Label11"), Qt::LeftButton);
    EXPECT_EQ(TextFile::readLines(w.notesDir() + "Y2012M7D1.txt"), QStringList{"New month"});

    // Within a month the grid keeps the user's day.
    w.clock.set(QDateTime(QDate(2012, 7, 2), QTime(0, 0, 30)));
    form.DayTimerTimer();
    EXPECT_EQ(form.Calendar()->Date(), QDate(2012, 7, 1));
}

TEST(Form1, DatePickerShowsTheWholeDateInEachLocale)
{
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::German, QLocale::Germany),
                               // Their longest month is neither the first nor the last
                               // date's month, which a plain date edit measures.
                               QLocale(QLocale::Polish, QLocale::Poland),
                               QLocale(QLocale::Finnish, QLocale::Finland)};
    // Each locale gets a fresh window; QLocale::setDefault changes the month names the picker
    // shows.
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        FitnessWindow w;
        TForm1& form = w.start();
        auto* edit = form.DatePicker()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        auto* bar = child<QWidget>(form, "Date_Panel");
        // The 28th exists in every month, so each month name is shown in turn.
        for (int month = 1; month <= 12; ++month) {
            form.DatePicker()->setDate(QDate(2012, month, 28));
            // The line edit keeps 2 pixels of margin on each side of its text.
            EXPECT_GE(edit->width() - 4, edit->fontMetrics().horizontalAdvance(edit->text()))
                << edit->text().toStdString();
        }
        // The picker stays inside the date bar, and the first module button starts after it.
        EXPECT_LE(form.DatePicker()->geometry().right(), bar->width());
        EXPECT_GE(child<QToolButton>(form, "Calories_Icon")->x(), bar->x() + bar->width());
    }
    // The default locale is put back so later tests run in US English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(Form1, ExitSavesTheOpenNoteAndTheSettings)
{
    FitnessWindow w;
    TForm1& form = w.start();
    child<QToolButton>(form, "Journal_icon")->click();
    // The single trailing newline gives one CRLF-ended line, not an extra blank one.
    form.NotePage()->Editor()->setPlainText("Typed before closing\n");
    form.Config()->Temperature_Units = "C";
    QSignalSpy exits(&form, &TForm1::ExitRequested);
    form.close();
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(readBytes(w.notesDir() + "Y2012M6D19.txt"),
              QByteArray("Typed before closing\r\n"));
    EXPECT_EQ(iniValue(w.iniPath(), "Application", "Temperature_Units"), QStringLiteral("C"));
}

TEST(Form1, WindowOpensAtSavedPlaceWithItsDesignSizeAndStoresAllFour)
{
    FitnessWindow w;
    QDir().mkpath(w.dataDir() + "Config");
    // The saved Left and Top are used; the saved Width and Heigth are not, so the window keeps its
    // 966 by 581 size.
    ASSERT_TRUE(TextFile::writeLines(
        w.iniPath(), {"[Application]", "Left=40", "Top=30", "Width=100", "Heigth=120"}));
    TForm1& form = w.start();
    EXPECT_EQ(form.pos(), QPoint(40, 30));
    EXPECT_EQ(form.size(), QSize(966, 581));
    // After the move, Exit writes the new place and the frame's size.
    form.move(50, 60);
    EXPECT_TRUE(form.Exit());
    EXPECT_EQ(iniValue(w.iniPath(), "Application", "Left"), QStringLiteral("50"));
    EXPECT_EQ(iniValue(w.iniPath(), "Application", "Top"), QStringLiteral("60"));
    // The outer size, frame included, as the window was placed by its outer corner.
    EXPECT_EQ(iniValue(w.iniPath(), "Application", "Width"),
              QString::number(form.frameGeometry().width()));
    EXPECT_EQ(iniValue(w.iniPath(), "Application", "Heigth"),
              QString::number(form.frameGeometry().height()));
    // The frame is at least as wide as the window's 966-pixel client area.
    EXPECT_GE(form.frameGeometry().width(), 966);
}

TEST(Form1, DamagedSettingsAndOddBrandingStillStart)
{
    FitnessWindow w;
    QDir().mkpath(w.dataDir() + "Config");
    // The file holds a section header with stray bytes, a non-numeric Left, a key with no value
    // and an empty key; the start falls back to (2, 2) and asks nothing.
    ASSERT_TRUE(TextFile::writeBytes(w.iniPath(), QByteArray("[Applic\x01\xff\r\nLeft=abc\r\n"
                                                             "Top\r\n[Application\r\n=5\r\n")));
    QDir().mkpath(w.program.path() + "/Brand");
    // Only the [BRAND] section is read: APP_CAPTION is taken, an empty APP_URL stays empty,
    // unknown keys are skipped, and APP_NAME under [OTHER] leaves the built-in value.
    ASSERT_TRUE(TextFile::writeLines(w.program.path() + "/Brand/brand.ini",
                                     {"[BRAND]", "APP_CAPTION=My Tracker", "APP_URL=",
                                      "NOT_A_KEY=1", "=", "[OTHER]", "APP_NAME=Elsewhere"}));
    TForm1& form = w.start();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), QPoint(2, 2));
    EXPECT_EQ(form.Brand().APP_CAPTION, QStringLiteral("My Tracker"));
    EXPECT_EQ(form.Brand().APP_URL, QString());
    EXPECT_EQ(form.Brand().APP_NAME, Branding::BuiltIn().APP_NAME);
    // The window title does not follow APP_CAPTION.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Fitness Tracker"));
    EXPECT_TRUE(w.scripted.asked.isEmpty());
}

TEST(Form1, ShippedFoodTableIsCopiedWhenMissing)
{
    FitnessWindow w;
    QDir().mkpath(w.program.path() + "/DB");
    // A food table in the program's DB folder is copied into the data folder's DB folder when that
    // folder has none.
    ASSERT_TRUE(TextFile::writeText(w.program.path() + "/DB/food.db", "shipped table"));
    w.start();
    EXPECT_EQ(TextFile::readText(w.dataDir() + "DB/food.db"), QStringLiteral("shipped table"));
}

TEST(Form1, StartAtLogInIsAddedOnlyWhenAskedAndTheItemShowsTheEntry)
{
    // The log-in entry file for the application in the user's autostart folder.
    const QString entry = AutoStart::entryPath(AutoStart::userFolder(), "Fitness Tracker");
    {
        FitnessWindow w;
        TForm1& form = w.start();
        auto* check = child<QAction>(form, "chkAutoStart");
        EXPECT_EQ(check->text(), QStringLiteral("Start at log in"));
        EXPECT_FALSE(check->isChecked());
        // Checking writes an entry whose Exec line runs this executable; unchecking deletes the
        // file.
        check->trigger();
        EXPECT_TRUE(check->isChecked());
        EXPECT_TRUE(form.Config()->AutoStart);
        EXPECT_TRUE(readBytes(entry).contains(
            "\nExec=" + QCoreApplication::applicationFilePath().toUtf8() + "\n"));
        check->trigger();
        EXPECT_FALSE(check->isChecked());
        EXPECT_FALSE(QFile::exists(entry));
        // Closing adds nothing on its own.
        ASSERT_TRUE(form.Exit());
        // Exit creates no entry and stores AutoStart as 0.
        EXPECT_FALSE(QFile::exists(entry));
        EXPECT_EQ(iniValue(w.iniPath(), "Application", "AutoStart"), QStringLiteral("0"));
    }
    // An entry made earlier shows as checked, whatever the settings file says.
    writeBytes(entry, "[Desktop Entry]\n");
    FitnessWindow w;
    TForm1& form = w.start();
    EXPECT_TRUE(child<QAction>(form, "chkAutoStart")->isChecked());
    EXPECT_TRUE(w.scripted.asked.isEmpty());
}

TEST(Form1, HideKeepsRunningAndOpenOrASecondStartBringsItBack)
{
    FitnessWindow w;
    TForm1& form = w.start();
    QSignalSpy exits(&form, &TForm1::ExitRequested);
    child<QAction>(form, "mmHide")->trigger();
    // Without a tray there would be no way back: the window is minimised instead.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        EXPECT_FALSE(form.isVisible());
    } else {
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.windowState() & Qt::WindowMinimized);
    }
    child<QAction>(form, "OpenLArge")->trigger();
    EXPECT_TRUE(form.isVisible());

    form.showMinimized();
    // BringToFront shows the window and also clears its minimised state.
    form.BringToFront();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(exits.count(), 0);

    const QStringList tray = [&] {
        QStringList texts;
        for (QAction* a : child<QMenu>(form, "PopupMenu1")->actions())
            texts << a->text();
        return texts;
    }();
    EXPECT_EQ(tray, (QStringList{"Calendar", "Stop Alarm", "", "Open", "Exit"}));
    // Exit in the tray menu requests the exit once; hiding and reopening requested none.
    child<QAction>(form, "Exit2")->trigger();
    EXPECT_EQ(exits.count(), 1);
}
