// The agenda page inside the started main window: showing it, the range, the check boxes,
// Check All / Delete All and the list menus.
#include "planner/widgets/TAgendaPage.h"

#include "foundation/PlannerConfig.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/ProjectFolders.h"
#include "planner/tools/Email.h"
#include "planner/tools/widgets/PagePrinter.h"
#include "tests/planner/tools/SmtpTestServer.h"
#include "tests/planner/widgets/PlannerFixture.h"
#include "tests/planner/widgets/PrintToPdf.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace taldrin;
using namespace planner_fixture;

namespace
{

using Kind = TAgendaList::Kind;

// A planner on Work's agenda (kToday is Wednesday 6 March 2024).
struct AgendaFixture : Planner {
    // Selects project 1 (Work) and shows the window at 1800 by 900. Processing events then lays
    // out the splitter and lists at real sizes before any test measures them.
    AgendaFixture()
    {
        form.SelectProject(1);
        form.showNormal();
        form.resize(1800, 900);
        QCoreApplication::processEvents();
    }
    TAgendaPage& agenda() { return *form.findChild<TAgendaPage*>(); }
    // The Work calendar page for a day offset, with the folder created if needed; page(-1) is the
    // page for Tuesday 5 March 2024.
    QString page(int daysFromToday) const
    {
        return ProjectFolders(*form.Dir(), QStringLiteral("Work")).EnsureCalendarDir() +
               DayFileName(kToday.addDays(daysFromToday));
    }
    void write(int daysFromToday, const QStringList& lines)
    {
        ASSERT_TRUE(TextFile::writeLines(page(daysFromToday), lines));
    }
    QString text(Kind kind) { return agenda().List(kind)->toPlainText(); }
    QString title(Kind kind) { return agenda().ListTitle(kind)->text(); }
    // Clicks the gutter at x = 8, on the vertical centre of the displayed line's rectangle; lines
    // count from 0 in the order the list shows them.
    void clickCheckBox(Kind kind, int line)
    {
        TAgendaList* list = agenda().List(kind);
        const QRect r = list->LineRect(line);
        ASSERT_TRUE(r.isValid()) << "no line " << line;
        QTest::mouseClick(list->Gutter(), Qt::LeftButton, {}, QPoint(8, r.center().y()));
    }
};

} // namespace

TEST(TAgendaPage, ScheduleButtonSavesTheEditorsAndShowsTheAgenda)
{
    AgendaFixture p;
    ASSERT_EQ(p.form.SelectedProjectName(), QStringLiteral("Work"));
    // Today's items are still only in the editor: the agenda sees them after the save.
    p.column(true, 1)->SetLines({QStringLiteral("A"), QStringLiteral("B")});
    p.write(-1, {QStringLiteral("A1"), QStringLiteral("B1")});
    // A leading "//" marks an item completed. The completed list drops the marker and keeps the
    // inner spaces as written.
    p.write(-2, {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("//Paid   rent")});
    p.write(3, {QStringLiteral("Dentist")});
    p.click("Schedule_Icon");

    EXPECT_EQ(p.form.MainPages()->currentIndex(), 1);
    EXPECT_EQ(p.form.ProjectPages()->currentIndex(), 4);
    EXPECT_EQ(p.form.TrackingPages()->currentIndex(), 1);
    EXPECT_TRUE(p.agenda().isVisible());
    EXPECT_EQ(p.form.ListCaption(), QStringLiteral("Agenda"));
    EXPECT_EQ(p.form.Heading(), QStringLiteral("Work Overview"));
    EXPECT_EQ(p.agenda().Title()->text(), QStringLiteral("Work Overview"));
    EXPECT_EQ(p.form.Hint(), QStringLiteral("Agenda view of your \"To Do\" items. Click next to "
                                            "the item to check off completed items."));
    EXPECT_EQ(p.form.PictureCaption(2)->text(), QStringLiteral("Work Overview"));

    EXPECT_EQ(p.agenda().RangeSlider()->orientation(), Qt::Vertical);
    EXPECT_EQ(p.agenda().RangeSlider()->minimum(), 1);
    EXPECT_EQ(p.agenda().RangeSlider()->maximum(), 54);
    EXPECT_EQ(p.agenda().RangeSlider()->value(), 1);
    // Each slider step is 7 days, so value 1 gives 7 days.
    EXPECT_EQ(p.agenda().RangeLabel()->text(), QStringLiteral("7 days"));
    // Completed spans both directions (Feb 28 to Mar 13 is today ± 7). Past Due runs back to today
    // and Upcoming runs forward from today.
    EXPECT_EQ(p.title(TAgendaList::Completed),
              QStringLiteral("Completed Items   (Feb 28 to Mar 13)"));
    EXPECT_EQ(p.title(TAgendaList::Upcoming), QStringLiteral("Upcoming Items   (Mar 6 to Mar 13)"));
    EXPECT_EQ(p.title(TAgendaList::PastDue), QStringLiteral("Past Due Items   (Feb 28 to Mar 6)"));

    // Days are listed in ascending order, but each day's items run last first: B comes before A.
    // The Dentist page at +3 lands on Saturday 9 March.
    EXPECT_EQ(p.text(TAgendaList::Upcoming),
              QStringLiteral("Mar-06-2024 We\tB\nMar-06-2024 We\tA\nMar-09-2024 Sa\tDentist"));
    EXPECT_EQ(p.text(TAgendaList::PastDue),
              QStringLiteral("Mar-04-2024 Mo\tD\nMar-04-2024 Mo\tC\n"
                             "Mar-05-2024 Tu\tB1\nMar-05-2024 Tu\tA1"));
    EXPECT_EQ(p.text(TAgendaList::Completed), QStringLiteral("Mar-04-2024 Mo\tPaid   rent"));

    const QColor colours[3] = {QColor(255, 255, 240), QColor(240, 247, 255), QColor(255, 240, 232)};
    // Casting 0 to 2 to Kind visits all three lists; each must use its own base colour and be
    // read-only.
    for (int k = 0; k < 3; ++k) {
        TAgendaList* list = p.agenda().List(Kind(k));
        EXPECT_EQ(list->palette().color(QPalette::Base), colours[k]) << k;
        EXPECT_TRUE(list->isReadOnly()) << k;
    }
    EXPECT_TRUE(p.desk.asked.isEmpty()) << p.desk.texts().join(u'\n').toStdString();
}

TEST(TAgendaPage, SliderWidensTheRangeAndASelectionShowsTheOtherProject)
{
    // The page at -10 (25 February) and the page at +12 (18 March) both fall outside the 7-day
    // range, so both lists start empty.
    AgendaFixture p;
    p.write(-10, {QStringLiteral("Ten days late")});
    p.write(12, {QStringLiteral("In twelve days")});
    p.click("Schedule_Icon");
    EXPECT_EQ(p.text(TAgendaList::PastDue), QString());
    EXPECT_EQ(p.text(TAgendaList::Upcoming), QString());

    // Value 2 widens the range to 14 days: 21 February to 20 March, which takes in both pages.
    p.agenda().RangeSlider()->setValue(2);
    EXPECT_EQ(p.agenda().RangeLabel()->text(), QStringLiteral("14 days"));
    EXPECT_EQ(p.title(TAgendaList::Completed),
              QStringLiteral("Completed Items   (Feb 21 to Mar 20)"));
    EXPECT_EQ(p.title(TAgendaList::PastDue), QStringLiteral("Past Due Items   (Feb 21 to Mar 6)"));
    EXPECT_EQ(p.text(TAgendaList::PastDue), QStringLiteral("Feb-25-2024 Su\tTen days late"));
    EXPECT_EQ(p.text(TAgendaList::Upcoming), QStringLiteral("Mar-18-2024 Mo\tIn twelve days"));

    // The maximum of 54 steps gives 54 × 7 = 378 days.
    p.agenda().RangeSlider()->setValue(54);
    EXPECT_EQ(p.agenda().RangeLabel()->text(), QStringLiteral("378 days"));

    // Another project, picked while the agenda is on view.
    TextFile::writeLines(ProjectFolders(p.dir(), QStringLiteral("Family")).EnsureCalendarDir() +
                             DayFileName(kToday.addDays(-1)),
                         {QStringLiteral("Call Mum")});
    // Picking a project while the agenda is on view refreshes the title, heading and lists at
    // once, and the tracking stack stays on the agenda.
    p.form.SelectProject(2);
    EXPECT_EQ(p.agenda().Title()->text(), QStringLiteral("Family Overview"));
    EXPECT_EQ(p.form.Heading(), QStringLiteral("Family Overview"));
    EXPECT_EQ(p.text(TAgendaList::PastDue), QStringLiteral("Mar-05-2024 Tu\tCall Mum"));
    EXPECT_EQ(p.form.TrackingPages()->currentIndex(), 1);
}

// The lists split the width in thirds, and the header titles and buttons follow the splitter
// handles.
TEST(TAgendaPage, ListsSplitTheWidthInThirdsAndTheHeaderFollowsTheSplitters)
{
    AgendaFixture p;
    p.click("Schedule_Icon");
    QCoreApplication::processEvents();
    QSplitter* splitter = p.agenda().Splitter();
    const int width = splitter->width();
    const QList<int> sizes = splitter->sizes();
    ASSERT_EQ(sizes.size(), 3);
    // The first two lists get width / 3 each and the third gets the rest minus both handles. A
    // width of 1000 with 5-pixel handles gives 333, 333 and 324.
    EXPECT_EQ(sizes.at(0), width / 3);
    EXPECT_EQ(sizes.at(1), width / 3);
    EXPECT_EQ(sizes.at(2), width - 2 * (width / 3) - 2 * splitter->handleWidth());

    // Maps a widget's top-left corner into header coordinates, so header widgets can be compared
    // with splitter handles.
    const auto headerX = [&](QWidget* w) {
        return p.agenda().Header()->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))).x();
    };
    // Each list title sits 32 pixels to the right of the handle before its list, and its menu
    // button sits at the handle's own x.
    EXPECT_EQ(p.agenda().ListTitle(TAgendaList::Upcoming)->x(), headerX(splitter->handle(1)) + 32);
    EXPECT_EQ(p.agenda().ListTitle(TAgendaList::PastDue)->x(), headerX(splitter->handle(2)) + 32);
    EXPECT_EQ(p.agenda().MenuButton(TAgendaList::Upcoming)->x(), headerX(splitter->handle(1)));
    EXPECT_EQ(p.agenda().MenuButton(TAgendaList::PastDue)->x(), headerX(splitter->handle(2)));
    EXPECT_TRUE(p.agenda().CheckAllButton()->isVisible());
    EXPECT_TRUE(p.agenda().DeleteAllButton()->isVisible());

    // Dragging the second splitter far right leaves no room for the buttons.
    splitter->setSizes({sizes.at(0), width - sizes.at(0) - 90, 90 - 2 * splitter->handleWidth()});
    Q_EMIT splitter->splitterMoved(0, 2);
    EXPECT_EQ(p.agenda().ListTitle(TAgendaList::PastDue)->x(), headerX(splitter->handle(2)) + 32);
    EXPECT_FALSE(p.agenda().CheckAllButton()->isVisible());
    EXPECT_FALSE(p.agenda().DeleteAllButton()->isVisible());

    // A resize of the window deals the thirds out again.
    p.form.resize(1700, 880);
    QCoreApplication::processEvents();
    EXPECT_EQ(splitter->sizes().at(0), splitter->width() / 3);
    EXPECT_TRUE(p.agenda().CheckAllButton()->isVisible());
}

TEST(TAgendaPage, CheckBoxClickMovesAPastDueItemIntoItsPageAndTheEditor)
{
    AgendaFixture p;
    p.write(-1, {QStringLiteral("C"), QStringLiteral("E")});
    // The week starts yesterday, so an editor shows yesterday's page.
    p.click("btnPrev");
    TMyEdit* yesterday = p.column(true, 1);
    ASSERT_EQ(yesterday->Date(), kToday.addDays(-1));
    ASSERT_EQ(yesterday->Lines(), (QStringList{QStringLiteral("C"), QStringLiteral("E")}));
    p.click("Schedule_Icon");
    QCoreApplication::processEvents();
    ASSERT_EQ(p.text(TAgendaList::PastDue), QStringLiteral("Mar-05-2024 Tu\tE\nMar-05-2024 Tu\tC"));

    // Checking C rewrites the page with "//C" and updates the open editor in place. C then moves
    // from Past Due to Completed.
    p.clickCheckBox(TAgendaList::PastDue, 1);
    EXPECT_EQ(FileBytes(p.page(-1)), QByteArray("//C\r\nE\r\n"));
    EXPECT_EQ(p.text(TAgendaList::PastDue), QStringLiteral("Mar-05-2024 Tu\tE"));
    EXPECT_EQ(p.text(TAgendaList::Completed), QStringLiteral("Mar-05-2024 Tu\tC"));
    ASSERT_EQ(yesterday->Lines(), (QStringList{QStringLiteral("//C"), QStringLiteral("E")}));
    EXPECT_TRUE(IsCompletedInEditor(yesterday->Lines().first()));

    // The completed list's box takes it back.
    p.clickCheckBox(TAgendaList::Completed, 0);
    EXPECT_EQ(FileBytes(p.page(-1)), QByteArray("C\r\nE\r\n"));
    EXPECT_EQ(p.text(TAgendaList::Completed), QString());
    EXPECT_EQ(yesterday->Lines(), (QStringList{QStringLiteral("C"), QStringLiteral("E")}));

    // From the keyboard: Space on the caret's line.
    TAgendaList* pastDue = p.agenda().List(TAgendaList::PastDue);
    pastDue->setFocus();
    // After the uncheck Past Due reads E then C, so a caret at End is on C's line and Space checks
    // it again.
    QTextCursor caret = pastDue->textCursor();
    caret.movePosition(QTextCursor::End);
    pastDue->setTextCursor(caret);
    QTest::keyClick(pastDue, Qt::Key_Space);
    EXPECT_EQ(FileBytes(p.page(-1)), QByteArray("//C\r\nE\r\n"));
    EXPECT_TRUE(p.desk.asked.isEmpty());
}

// The list was built from "Call Ann" but the page now reads "Call Bob". The test expects the click
// to leave the page as it is and the list to show the page as it now stands.
TEST(TAgendaPage, CheckBoxOnAnItemThatIsGoneChangesNothing)
{
    AgendaFixture p;
    p.write(-1, {QStringLiteral("Call Ann")});
    p.click("Schedule_Icon");
    QCoreApplication::processEvents();
    // Edited elsewhere meanwhile: the click changes nothing and the list shows the page.
    p.write(-1, {QStringLiteral("Call Bob")});
    p.clickCheckBox(TAgendaList::PastDue, 0);
    EXPECT_EQ(FileBytes(p.page(-1)), QByteArray("Call Bob\r\n"));
    EXPECT_EQ(p.text(TAgendaList::PastDue), QStringLiteral("Mar-05-2024 Tu\tCall Bob"));

    EXPECT_TRUE(p.desk.asked.isEmpty());
}

TEST(TAgendaPage, CheckAllAsksThenChecksThePastDaysAndLeavesTodayAlone)
{
    AgendaFixture p;
    p.write(0, {QStringLiteral("Today's")});
    // With a 7-day range Past Due covers -7 to -1. It holds Y1 and W1: //Y2 is already completed,
    // the blank line is not counted, the page at -8 falls outside, and today's page belongs to
    // Upcoming.
    p.write(-1, {QStringLiteral("  Y1 "), QStringLiteral("//Y2"), QString()});
    p.write(-7, {QStringLiteral("W1")});
    p.write(-8, {QStringLiteral("Too old")});
    p.click("Schedule_Icon");

    p.desk.answers = {Desktop::Answer::Cancel};
    p.agenda().CheckAllButton()->click();
    // The count of 2 in the question comes from the two unchecked past-due items.
    ASSERT_EQ(p.desk.asked.size(), 1);
    EXPECT_EQ(p.desk.asked.at(0).text,
              QStringLiteral("Should I mark all 2 past due items as being completed?"));
    EXPECT_EQ(p.desk.asked.at(0).buttons, Desktop::Buttons::OkCancel);
    // Cancel leaves the page byte for byte, including the spaces around Y1 and the blank line.
    EXPECT_EQ(FileBytes(p.page(-1)), QByteArray("  Y1 \r\n//Y2\r\n\r\n"));

    p.desk.answers = {Desktop::Answer::Ok};
    p.agenda().CheckAllButton()->click();
    EXPECT_EQ(FileBytes(p.page(0)), QByteArray("Today's\r\n"));
    // Confirming trims Y1 to "//Y1" and drops the empty line. Today's page and the page at -8 stay
    // as they were.
    EXPECT_EQ(FileBytes(p.page(-1)), QByteArray("//Y1\r\n//Y2\r\n"));
    EXPECT_EQ(FileBytes(p.page(-7)), QByteArray("//W1\r\n"));
    EXPECT_EQ(FileBytes(p.page(-8)), QByteArray("Too old\r\n"));
    EXPECT_EQ(p.text(TAgendaList::PastDue), QString());
    EXPECT_EQ(p.text(TAgendaList::Completed),
              QStringLiteral("Mar-05-2024 Tu\tY1\nMar-05-2024 Tu\tY2\nFeb-28-2024 We\tW1"));
    EXPECT_EQ(p.text(TAgendaList::Upcoming), QStringLiteral("Mar-06-2024 We\tToday's"));
    // Today's editor was reloaded from its (unchanged) page, not left empty.
    EXPECT_EQ(p.column(true, 1)->Lines(), QStringList{QStringLiteral("Today's")});
}

TEST(TAgendaPage, APageThatCannotBeWrittenGoesToTheStatusLineAndTheOthersAreDone)
{
    AgendaFixture p;
    p.write(-1, {QStringLiteral("Y1")});
    // A page that reads but cannot be replaced: it stands for a file in /proc.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), p.page(-2)));
    p.write(-3, {QStringLiteral("Z1")});
    p.click("Schedule_Icon");
    ASSERT_EQ(p.agenda().Lists().pastDue.count, 3);
    p.desk.answers = {Desktop::Answer::Ok};
    p.agenda().CheckAllButton()->click();
    // The failed page goes to the status line and no dialog appears, while the pages around it are
    // still checked off.
    EXPECT_EQ(p.form.Status(), QStringLiteral("not saved: ") + p.page(-2));
    EXPECT_EQ(FileBytes(p.page(-1)), QByteArray("//Y1\r\n"));
    EXPECT_EQ(FileBytes(p.page(-3)), QByteArray("//Z1\r\n"));
}

TEST(TAgendaPage, DeleteAllWithCancelChangesNothingAndWithOkKeepsOnlyCompletedItems)
{
    AgendaFixture p;
    // The trailing space in "//Y2 " shows the completed item is trimmed when the page is written
    // back.
    p.write(-1, {QStringLiteral("Y1"), QStringLiteral("//Y2 ")});
    p.write(-3, {QStringLiteral("Gone")});
    p.write(0, {QStringLiteral("Stays")});
    p.click("Schedule_Icon");
    const QString pastDue = p.text(TAgendaList::PastDue);

    p.desk.answers = {Desktop::Answer::Cancel};
    p.trigger("actPastDueDeleteAll");
    ASSERT_EQ(p.desk.asked.size(), 1);
    EXPECT_EQ(p.desk.asked.at(0).text,
              QStringLiteral("Should I delete the 2 remaining \"Past Due\" items still on the "
                             "list?\nCheckmark an item to move it to the completed list. You can "
                             "then delete the rest. "));
    EXPECT_EQ(p.desk.asked.at(0).buttons, Desktop::Buttons::OkCancel);
    // With Cancel, both pages and the past-due text must be exactly as before.
    EXPECT_EQ(FileBytes(p.page(-1)), QByteArray("Y1\r\n//Y2 \r\n"));
    EXPECT_EQ(FileBytes(p.page(-3)), QByteArray("Gone\r\n"));
    EXPECT_EQ(p.text(TAgendaList::PastDue), pastDue);

    p.desk.answers = {Desktop::Answer::Ok};
    p.agenda().DeleteAllButton()->click();
    // Only unchecked past-due items are deleted. Completed "//Y2" stays, and today's "Stays" is
    // outside Past Due.
    EXPECT_EQ(FileBytes(p.page(-1)), QByteArray("//Y2\r\n"));
    // This checks only that "Gone" is absent, so the page may be emptied or removed ("<missing>").
    EXPECT_FALSE(FileBytes(p.page(-3)).contains("Gone"));
    EXPECT_EQ(FileBytes(p.page(0)), QByteArray("Stays\r\n"));
    EXPECT_EQ(p.text(TAgendaList::PastDue), QString());
    EXPECT_EQ(p.text(TAgendaList::Completed), QStringLiteral("Mar-05-2024 Tu\tY2"));
}

TEST(TAgendaPage, MenusHoldTheirItems)
{
    AgendaFixture p;
    const QStringList expected[3] = {
        {"Email", "Print", "Select All", "Copy"},
        {"Email", "Print", "Select All", "Copy"},
        {"Email", "Print", "Check All", "Delete All", "Select All as Text", "Copy"},
    };
    // Only the third kind's menu carries Check All and Delete All, and it labels its selection
    // item "Select All as Text". Every menu button is announced as "Menu".
    for (int k = 0; k < 3; ++k) {
        QStringList texts;
        for (QAction* a : p.agenda().Menu(Kind(k))->actions())
            texts << a->text();
        EXPECT_EQ(texts, expected[k]) << k;
        EXPECT_EQ(p.agenda().MenuButton(Kind(k))->accessibleName(), QStringLiteral("Menu"));
    }
}

TEST(TAgendaPage, SelectAllAndCopyPutTheListOnTheClipboard)
{
    AgendaFixture p;
    p.write(2, {QStringLiteral("Pack")});
    p.click("Schedule_Icon");
    // The list's own Select All and Copy put its plain text, tab included, on the clipboard.
    p.trigger("actUpcomingSelectAll");
    p.trigger("actUpcomingCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Mar-08-2024 Fr\tPack"));
    // The Edit menu works on the list that has the focus.
    QApplication::clipboard()->clear();
    // The Edit menu acts on the focused widget, so the window is activated and the focus checked
    // before its actions are triggered.
    p.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.form));
    p.agenda().List(TAgendaList::Upcoming)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), p.agenda().List(TAgendaList::Upcoming));
    QMenu* edit = p.form.findChild<QMenu*>(QStringLiteral("mnuEdit"));
    edit->findChild<QAction*>(QStringLiteral("actSelectAll"))->trigger();
    edit->findChild<QAction*>(QStringLiteral("actCopy"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Mar-08-2024 Fr\tPack"));
}

TEST(TAgendaPage, PrintAsksForThePaperAndPrintsTheListUnderItsTitle)
{
    AgendaFixture p;
    PrintToPdf output(QStringLiteral("agenda.pdf"));
    p.write(-2, {QStringLiteral("Renew the passport")});
    p.click("Schedule_Icon");

    // Cancel at the index-card question stops the print before any output, so no PDF exists.
    p.desk.answers = {Desktop::Answer::Cancel};
    p.trigger("actPastDuePrint");
    EXPECT_EQ(p.desk.texts(), QStringList{QStringLiteral("You are about to print 'Work>Past Due "
                                                         "Items'. Are your printing on index "
                                                         "cards?")});
    EXPECT_FALSE(QFile::exists(output.pdf));

    p.desk.answers = {Desktop::Answer::No}; // a full page
    p.trigger("actPastDuePrint");
    // The printer set-up dialog is shown once per print, and PrintToPdf counts it.
    EXPECT_EQ(output.setupShown, 1);
    EXPECT_EQ(p.desk.texts().last(), QStringLiteral("1 pages printed\nSaved as ") + output.pdf);
    const QString printed = pdfText(output.pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("'Work>Past Due Items'"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Renew the passport"))) << printed.toStdString();
}

TEST(TAgendaPage, EmailSendsTheListWithTheProjectAndTitleAsSubject)
{
    AgendaFixture p;
    SmtpTestServer server;
    QString why;
    ASSERT_TRUE(server.start({}, &why)) << why.toStdString();
    // The SMTP settings point at the local test server; shoplist supplies the recipient.
    TConfig& config = *p.form.Config();
    config.smtp_custom = true;
    config.smtp_host = QStringLiteral("127.0.0.1");
    config.smtp_port = QString::number(server.port());
    config.smtp_EmailAddress = QStringLiteral("me@example.org");
    config.shoplist = QStringLiteral("ann@example.org");
    p.write(-1, {QStringLiteral("//Invoice sent"), QStringLiteral("//Tax form")});
    p.click("Schedule_Icon");

    p.trigger("actCompletedEmail");
    // The send is done when no TEmail child is left on the form, so the test waits for that before
    // reading the server.
    ASSERT_TRUE(waitUntil([&] { return p.form.findChildren<TEmail*>().isEmpty(); }, 20000));
    const QList<QJsonObject> received = server.messages();
    ASSERT_EQ(received.size(), 1);
    // The subject joins the project name and the list title with ": ". The body lines, with "//"
    // removed, are separated by "<br>\r\n", and the last line ends with a bare "\r\n".
    EXPECT_EQ(received.first()[QStringLiteral("subject")].toString(),
              QStringLiteral("Work: Completed Items   (Feb 28 to Mar 13)"));
    EXPECT_EQ(received.first()[QStringLiteral("body")].toString().toStdString(),
              std::string("Mar-05-2024 Tu\tInvoice sent<br>\r\nMar-05-2024 Tu\tTax form\r\n"));
    // No confirmation message after an agenda e-mail.
    EXPECT_TRUE(p.desk.asked.isEmpty()) << p.desk.texts().join(u'\n').toStdString();
}

TEST(TAgendaPage, RefreshesReuseOneDocumentAndALongItemIsShownShortButKeptWhole)
{
    AgendaFixture p;
    const QString longItem = QStringLiteral("Read ") + QString(9000, u'x');
    p.write(-1, {longItem, QStringLiteral("Call Ann")});
    p.click("Schedule_Icon");
    // Refreshing five more times must not add QTextDocuments, which shows each refresh reuses the
    // documents it already has.
    const qsizetype documents = p.agenda().findChildren<QTextDocument*>().size();
    for (int i = 0; i < 5; ++i)
        p.click("Schedule_Icon");
    QCoreApplication::processEvents();
    EXPECT_EQ(p.agenda().findChildren<QTextDocument*>().size(), documents);

    // The past-due list shows a day's items last first.
    TAgendaList* pastDue = p.agenda().List(TAgendaList::PastDue);
    const QString line = QStringLiteral("Mar-05-2024 Tu\t") + longItem;
    // The displayed block is cut under 5000 characters, yet LineText and ListText return the whole
    // item. EXPECT_TRUE with == keeps a failure from printing the 9000-character strings.
    EXPECT_LT(pastDue->document()->lastBlock().text().size(), 5000);
    EXPECT_TRUE(pastDue->LineText(1) == line);
    EXPECT_TRUE(pastDue->ListText() == QStringLiteral("Mar-05-2024 Tu\tCall Ann\n") + line);
    p.clickCheckBox(TAgendaList::PastDue, 1);
    EXPECT_TRUE(FileBytes(p.page(-1)) == "//" + longItem.toUtf8() + "\r\nCall Ann\r\n");
}

TEST(TAgendaPage, OffViewASelectionLeavesTheListsForTheNextShowing)
{
    AgendaFixture p;
    p.write(-1, {QStringLiteral("Work item")});
    TextFile::writeLines(ProjectFolders(p.dir(), QStringLiteral("Family")).EnsureCalendarDir() +
                             DayFileName(kToday.addDays(-1)),
                         {QStringLiteral("Call Mum")});
    p.click("Schedule_Icon");
    ASSERT_EQ(p.text(TAgendaList::PastDue), QStringLiteral("Mar-05-2024 Tu\tWork item"));
    // While another page is on view, a project change and a slider move update the range label but
    // leave the lists alone. They still show Work's item until Schedule is clicked again.
    p.click("ToDo_Icon");
    p.form.SelectProject(2);
    p.agenda().RangeSlider()->setValue(2);
    EXPECT_EQ(p.agenda().RangeLabel()->text(), QStringLiteral("14 days"));
    EXPECT_EQ(p.text(TAgendaList::PastDue), QStringLiteral("Mar-05-2024 Tu\tWork item"));
    p.click("Schedule_Icon");
    EXPECT_EQ(p.agenda().Title()->text(), QStringLiteral("Family Overview"));
    EXPECT_EQ(p.text(TAgendaList::PastDue), QStringLiteral("Mar-05-2024 Tu\tCall Mum"));
}
