// The main window's rescheduling and daily actions: start-up, the Tools menu, the day timer,
// sending the day's list to a real local SMTP server and printing it to PDF.
#include "foundation/PlannerConfig.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/ProjectFolders.h"
#include "planner/Rescheduling.h"
#include "planner/settings/widgets/TfrmConfigure.h"
#include "planner/tools/Email.h"
#include "planner/tools/widgets/PagePrinter.h"
#include "tests/planner/tools/SmtpTestServer.h"
#include "tests/planner/widgets/PlannerFixture.h"
#include "tests/planner/widgets/PrintToPdf.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace taldrin;
using namespace planner_fixture;

namespace
{

// Full path of one day's page in a project's calendar folder.
QString PageOf(const TDir& dir, const char* project, const QDate& day)
{
    return ProjectFolders(dir, QLatin1String(project)).EnsureCalendarDir() + DayFileName(day);
}

// Folders, settings and pages made before the window starts.
struct BeforeStart {
    // Uses the application's folder, the one the started window is then checked against.
    TDir dir{QCoreApplication::applicationDirPath()};
    void write(const char* project, const QDate& day, const QStringList& lines)
    {
        // ASSERT_TRUE needs a void function; a failed write ends this call, not the whole test.
        ASSERT_TRUE(TextFile::writeLines(PageOf(dir, project, day), lines));
    }
    void settings(bool rescheduleAtStart)
    {
        // Saved before the window starts, so start-up finds RescheduleAtStart as it was set.
        TConfig config(dir);
        config.RescheduleAtStart = rescheduleAtStart;
        config.Save();
    }
};

void UseServer(TConfig& config, const SmtpTestServer& server)
{
    // Points mail at the local test server; shoplist is the recipient, which the no-recipient test
    // clears.
    config.smtp_custom = true;
    config.smtp_host = QStringLiteral("127.0.0.1");
    config.smtp_port = QString::number(server.port());
    config.smtp_EmailAddress = QStringLiteral("me@example.org");
    config.shoplist = QStringLiteral("ann@example.org");
}

bool Sending(const TForm1& form)
{
    // The tests take any TEmail child of the form to mean that a message is still going out.
    return !form.findChildren<TEmail*>().isEmpty();
}

} // namespace

TEST(DailyActions, StartUpMovesTheLastWeeksOpenItemsToTodayWhenSwitchedOn)
{
    // Both settings run in one test; each pass rewrites the three pages, so the second pass does
    // not see the first pass's move.
    for (const bool on : {true, false}) {
        ScriptedDesktop desk;
        FakeClock clock(QDateTime(kToday, QTime(9, 0)));
        BeforeStart before;
        before.settings(on);
        before.write("@Life", kToday, {QStringLiteral("Now")});
        // Three days back: Old is open and moves, while //Done is completed and stays.
        before.write("@Life", kToday.addDays(-3),
                     {QStringLiteral("Old"), QStringLiteral("//Done")});
        // Eight days back is outside the start-up window, so Older stays in both passes.
        before.write("@Life", kToday.addDays(-8), {QStringLiteral("Older")});
        TForm1 form({}, ProgramPages());
        form.StartUpTimerTimer();
        const TDir& dir = *form.Dir();
        TMyEdit* today = form.EditorGroup()->Editor(13); // the project week's first column
        ASSERT_EQ(today->Date(), kToday);
        if (on) {
            EXPECT_EQ(FileBytes(PageOf(dir, "@Life", kToday)), QByteArray("Now\r\nOld\r\n"));
            EXPECT_EQ(FileBytes(PageOf(dir, "@Life", kToday.addDays(-3))),
                      QByteArray("//Done\r\n"));
            // The editor was reloaded after the move.
            EXPECT_EQ(today->Lines(), (QStringList{QStringLiteral("Now"), QStringLiteral("Old")}));
        } else {
            EXPECT_EQ(FileBytes(PageOf(dir, "@Life", kToday)), QByteArray("Now\r\n"));
            EXPECT_EQ(today->Lines(), QStringList{QStringLiteral("Now")});
        }
        EXPECT_EQ(FileBytes(PageOf(dir, "@Life", kToday.addDays(-8))), QByteArray("Older\r\n"));
        EXPECT_TRUE(desk.asked.isEmpty());
        // The window is closed before the next pass builds another on the same folder.
        form.close();
    }
}

TEST(DailyActions, MoveUncompletedItemsAsksThenMovesThirtyDaysAndSelectsTheFirstEntry)
{
    Planner p;
    QStringList tools;
    // Separators are skipped so the indexes match the visible entries.
    for (QAction* a : p.form.findChild<QMenu*>(QStringLiteral("mnuTools"))->actions())
        if (!a->isSeparator())
            tools << a->text();
    EXPECT_EQ(tools.mid(0, 2), (QStringList{QStringLiteral("Move uncompleted items to today"),
                                            QStringLiteral("Email/Text your todo list ")}));
    p.form.SelectProject(1); // Work
    // Thirty days back is inside the window and moves; thirty-one days back does not.
    TextFile::writeLines(PageOf(p.dir(), "Work", kToday.addDays(-30)), {QStringLiteral("Tax")});
    TextFile::writeLines(PageOf(p.dir(), "Work", kToday.addDays(-31)), {QStringLiteral("Ancient")});

    // With Cancel nothing moves and Work stays selected.
    p.desk.answers = {Desktop::Answer::Cancel};
    p.trigger("actMoveUncompleted");
    ASSERT_EQ(p.desk.asked.size(), 1);
    EXPECT_EQ(p.desk.asked.at(0).text, RescheduleQuestion());
    EXPECT_TRUE(p.desk.asked.at(0).text.startsWith(
        QStringLiteral("This will move past due items in all projects to todays date.")));
    EXPECT_EQ(p.desk.asked.at(0).icon, Desktop::Icon::Warning);
    EXPECT_EQ(p.desk.asked.at(0).buttons, Desktop::Buttons::OkCancel);
    EXPECT_FALSE(QFile::exists(PageOf(p.dir(), "Work", kToday)));
    EXPECT_EQ(p.form.SelectedProjectIndex(), 1);

    p.desk.answers = {Desktop::Answer::Ok};
    p.trigger("actMoveUncompleted");
    EXPECT_EQ(FileBytes(PageOf(p.dir(), "Work", kToday)), QByteArray("Tax\r\n"));
    EXPECT_EQ(FileBytes(PageOf(p.dir(), "Work", kToday.addDays(-31))), QByteArray("Ancient\r\n"));
    // After a confirmed move the selection returns to the first project, @Life.
    EXPECT_EQ(p.form.SelectedProjectIndex(), 0);
    EXPECT_EQ(p.form.Heading(), QStringLiteral("@Life Planner"));
}

TEST(DailyActions, ASourcePageThatCannotBeRewrittenGoesToTheStatusLine)
{
    Planner p;
    TextFile::writeLines(PageOf(p.dir(), "@Life", kToday.addDays(-1)), {QStringLiteral("Stays")});
    TextFile::writeLines(PageOf(p.dir(), "Work", kToday.addDays(-1)), {QStringLiteral("Moved")});
    // A page that reads but cannot be replaced: it stands for a file in /proc.
    const QString stuck = PageOf(p.dir(), "@Life", kToday.addDays(-2));
    // A link to a file under /proc can be read but not rewritten.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), stuck));
    // With the start-up window, one and two days back both fall inside it.
    p.session().RescheduleItems(RescheduleAtStartDays);
    EXPECT_EQ(p.form.Status(), QStringLiteral("not saved: ") + stuck);
    // The project's items stay where they were rather than stand on two pages; the next
    // project is still done.
    EXPECT_FALSE(QFile::exists(PageOf(p.dir(), "@Life", kToday)));
    EXPECT_EQ(FileBytes(PageOf(p.dir(), "@Life", kToday.addDays(-1))), QByteArray("Stays\r\n"));
    EXPECT_EQ(FileBytes(PageOf(p.dir(), "Work", kToday)), QByteArray("Moved\r\n"));
    EXPECT_TRUE(p.desk.asked.isEmpty());
}

TEST(DailyActions, NewDaySchedulesThenEmailsThenPrints)
{
    SmtpTestServer server;
    QString why;
    ASSERT_TRUE(server.start({}, &why)) << why.toStdString();
    // Without a printer the cards go to PDF files; yesterday's is not to be replaced.
    QTemporaryDir tmp;
    // An older card sits at the printer's file name; the new card has to go to a fresh file.
    const QString yesterday = tmp.filePath(QStringLiteral("day.pdf"));
    writeBytes(yesterday, "yesterday's card");
    CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
    CurrentPrinter().setOutputFileName(yesterday);

    // The window starts 30 seconds before midnight, so one 60-second step crosses into the next
    // day.
    Planner p({}, QDateTime(kToday, QTime(23, 59, 30)));
    UseServer(*p.form.Config(), server);
    p.form.Config()->AutoSchedule = true;
    p.form.Config()->AutoEmail = true;
    p.form.Config()->AutoPrint = true;
    const QDate tomorrow = kToday.addDays(1);
    TextFile::writeLines(PageOf(p.dir(), "Work", tomorrow), {QStringLiteral("Call Ann")});
    TextFile::writeLines(PageOf(p.dir(), "Work", kToday),
                         {QStringLiteral("Left over"), QStringLiteral("//Finished")});

    // Still the same day: no mail and no new PDF.
    p.session().DayTimerTimer(); // still today
    EXPECT_TRUE(server.messages().isEmpty());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("day.pdf")});

    p.clock.advance(60);
    // At 00:00:30 of the next day the day changes and the automatic actions run.
    p.session().DayTimerTimer();
    EXPECT_EQ(p.session().CurrentDay(), tomorrow);

    // Scheduling ran first: yesterday's open item is in the list that was sent and printed.
    EXPECT_EQ(FileBytes(PageOf(p.dir(), "Work", tomorrow)),
              QByteArray("Call Ann\r\nLeft over\r\n"));
    // The message goes out in the background.
    ASSERT_TRUE(waitUntil([&] { return !Sending(p.form); }, 20000));
    const QList<QJsonObject> received = server.messages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first()[QStringLiteral("subject")].toString(),
              QStringLiteral("Your todo: Thu Mar 7,"));
    EXPECT_EQ(received.first()[QStringLiteral("body")].toString().toStdString(),
              std::string("[Work]<br>Call Ann<br>\r\nLeft over\r\n"));
    // The PDF name is the new day's date followed by the clock time, 00.00.30.
    const QString pdf = tmp.filePath(QStringLiteral("Thursday March 7 2024-03-07 00.00.30.pdf"));
    EXPECT_EQ(LastPrintFile(), pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    // The earlier card is left as it was.
    EXPECT_EQ(readBytes(yesterday), QByteArray("yesterday's card"));
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("Thursday March 7"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Left over"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("1 Call Ann"))) << "not numbered";

    // Automatic: no question, no message.
    EXPECT_TRUE(p.desk.asked.isEmpty()) << p.desk.texts().join(u'\n').toStdString();

    // The next tick of the same day does nothing more.
    p.clock.advance(60);
    // A later tick on the same day sends nothing more.
    p.session().DayTimerTimer();
    EXPECT_FALSE(Sending(p.form));
    EXPECT_EQ(server.messages().size(), 1);
}

TEST(DailyActions, NewDayMailToAServerThatNeverAnswersDoesNotHoldUpTheWindow)
{
    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    Planner p({}, QDateTime(kToday, QTime(23, 59, 30)));
    TConfig& config = *p.form.Config();
    config.smtp_custom = true;
    config.smtp_host = QStringLiteral("127.0.0.1");
    config.smtp_port = QString::number(silent.port());
    config.shoplist = QStringLiteral("ann@example.org");
    config.AutoEmail = true;

    p.clock.advance(60);
    // Wall-clock time, not the FakeClock, measures how long DayTimerTimer holds the caller.
    QElapsedTimer clock;
    clock.start();
    p.session().DayTimerTimer();
    // It returns in under half a second even though the server never answers.
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_EQ(p.session().CurrentDay(), kToday.addDays(1));
    bool timerRanWhileSending = false;
    // Queued before the wait; it runs only when the event loop turns, and it records whether
    // sending was still under way then.
    QTimer::singleShot(0, &p.form, [&] { timerRanWhileSending = Sending(p.form); });
    ASSERT_TRUE(waitUntil([&] { return silent.hasWaitingClient(); }, 5000));
    EXPECT_TRUE(timerRanWhileSending);
    EXPECT_TRUE(Sending(p.form));
    EXPECT_TRUE(p.desk.asked.isEmpty()) << "no dialog at midnight";
    EXPECT_TRUE(p.form.findChildren<QDialog*>().isEmpty());
}

TEST(DailyActions, EmailTodoListWithoutARecipientSaysItIsNotSet)
{
    Planner p;
    p.form.Config()->shoplist.clear();
    // The settings then open on their mail page.
    bool mailPage = false;
    // Queued before the trigger, it runs inside the modal dialog's own event loop, checks which
    // page is open, then rejects the dialog so trigger returns.
    QTimer::singleShot(0, &p.form, [&] {
        if (auto* dialog = qobject_cast<TfrmConfigure*>(QApplication::activeModalWidget())) {
            mailPage = dialog->CurrentPage() == ConfigurePage::EmailSms;
            dialog->reject();
        }
    });
    p.trigger("actEmailTodo");
    // The only text shown is the one about missing mail settings.
    EXPECT_EQ(p.desk.texts(), QStringList{MailSettingsMissingText()});
    EXPECT_TRUE(mailPage);
}

TEST(DailyActions, EmailTodoListSendsThePickedDayAndSaysSoOnlyWhenTheServerTookIt)
{
    Planner p;
    const QDate day(2024, 6, 18); // a Tuesday
    TextFile::writeLines(PageOf(p.dir(), "Fun", day), {QStringLiteral("Kayak")});
    TextFile::writeLines(PageOf(p.dir(), "@Life", day), {QStringLiteral(" Rent "), QString()});
    p.form.DatePicker()->setDate(day);

    // Nobody listening: the failure is told, the "has been sent" message is not.
    p.form.Config()->smtp_custom = true;
    p.form.Config()->smtp_host = QStringLiteral("127.0.0.1");
    // A free port with nobody listening, so the connection fails.
    p.form.Config()->smtp_port = QString::number(SmtpTestServer::freePort());
    p.form.Config()->shoplist = QStringLiteral("ann@example.org");
    p.trigger("actEmailTodo");
    // The failure is reported only after sending ends in the background.
    ASSERT_TRUE(waitUntil([&] { return !Sending(p.form); }, 20000));
    EXPECT_EQ(p.desk.texts(), QStringList{QStringLiteral("Error connecting to 127.0.0.1")});

    SmtpTestServer server;
    QString why;
    ASSERT_TRUE(server.start({}, &why)) << why.toStdString();
    UseServer(*p.form.Config(), server);
    // Cleared so the next check holds only the second attempt's message.
    p.desk.asked.clear();
    p.trigger("actEmailTodo");
    ASSERT_TRUE(waitUntil([&] { return !Sending(p.form); }, 20000));
    const QList<QJsonObject> received = server.messages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first()[QStringLiteral("subject")].toString(),
              QStringLiteral("Your todo: Tue Jun 18,"));
    EXPECT_EQ(received.first()[QStringLiteral("body")].toString().toStdString(),
              std::string("[@Life]<br>Rent<br><br>[Fun]<br>Kayak\r\n"));
    EXPECT_EQ(p.desk.texts(),
              QStringList{QStringLiteral("To Do list for the selected date: Tue Jun, 18 has been "
                                         "sent")});
}

TEST(DailyActions, EditorsAllProjectsItemAsksAndMovesEveryProject)
{
    Planner p;
    TextFile::writeLines(PageOf(p.dir(), "Fun", kToday.addDays(-20)), {QStringLiteral("Kite")});
    TMyEdit* editor = p.column(false, 3);
    p.desk.answers = {Desktop::Answer::Cancel};
    // Asks the same question as the Tools menu entry.
    editor->Action(QStringLiteral("actMoveAllProjects"))->trigger();
    EXPECT_EQ(p.desk.texts(), QStringList{RescheduleQuestion()});
    EXPECT_FALSE(QFile::exists(PageOf(p.dir(), "Fun", kToday)));

    p.desk.answers = {Desktop::Answer::Ok};
    editor->Action(QStringLiteral("actMoveAllProjects"))->trigger();
    EXPECT_EQ(FileBytes(PageOf(p.dir(), "Fun", kToday)), QByteArray("Kite\r\n"));
    // Fun's item from 20 days back moves, and the selection returns to the first project.
    EXPECT_EQ(p.form.SelectedProjectIndex(), 0);
}

TEST(DailyActions, EditorsPrintDayPrintsEveryProjectOfItsDateWithDialogs)
{
    // Printing is captured into day.pdf, and the print setup dialogs shown are counted.
    PrintToPdf printed(QStringLiteral("day.pdf"));
    Planner p;
    const QDate day = kToday.addDays(2);
    TextFile::writeLines(PageOf(p.dir(), "Fun", day), {QStringLiteral("Cinema")});
    TextFile::writeLines(PageOf(p.dir(), "Work", day), {QStringLiteral("Budget review")});
    TMyEdit* editor = p.column(false, 3);
    // This column is two days after today, Friday March 8.
    ASSERT_EQ(editor->Date(), day);
    editor->Action(QStringLiteral("actPrintDay"))->trigger();
    EXPECT_EQ(printed.setupShown, 1);
    EXPECT_EQ(p.desk.texts(),
              QStringList{QStringLiteral("1 pages printed\nSaved as ") + printed.pdf});
    const QString text = pdfText(printed.pdf);
    for (const char* line : {"Friday March 8", "[Work]", "Budget review", "[Fun]", "Cinema"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
}
