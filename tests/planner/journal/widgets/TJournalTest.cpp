/*
 * Drives the journal and decision pages inside a started main window. Each Planner builds a TForm1
 * from a shared page registry, with a ScriptedDesktop whose queued answers and recorded questions
 * the tests use, and a fake clock set to a fixed morning. Helpers click list rows, answer the
 * modal add-topic dialog from a zero-delay timer, and read the list texts back. The tests then
 * check what the widgets show and which files in the journal, decision and config folders appear,
 * change or vanish.
 */
#include "planner/journal/widgets/TAddTopic.h"
#include "planner/journal/widgets/TDecision.h"
#include "planner/journal/widgets/TJournal.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "foundation/widgets/EditorText.h"
#include "planner/PageRegistry.h"
#include "planner/widgets/PlannerPages.h"
#include "planner/widgets/TForm1.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

const PageRegistry& Pages()
{
    // The registry is built once, on first use, and shared by every Planner in the run.
    static const PageRegistry pages = [] {
        PageRegistry registry;
        RegisterPlannerPages(registry);
        RegisterJournalPages(registry);
        return registry;
    }();
    return pages;
}

// Members are built in declaration order, so the desktop and the clock exist before the form is
// built and outlive it when it is destroyed.
struct Planner {
    ScriptedDesktop desk;
    FakeClock clock{QDateTime(QDate(2024, 3, 6), QTime(10, 0))};
    TForm1 form{{}, Pages()};

    // The startup handler is called directly, so each test begins from the started state without
    // waiting for a timer.
    Planner() { form.StartUpTimerTimer(); }
    TJournal* journal() { return form.findChild<TJournal*>(); }
    TDecision* decision() { return form.findChild<TDecision*>(); }
    TDir& dir() { return *form.Dir(); }
    // This matches the real page file only for topics with none of the characters that page file
    // names drop.
    QString journalFile(const QString& topic) { return dir().JournalDir + topic + "_todo.txt"; }
    void show(const char* icon)
    {
        // The tool button is found by its object name; processing events lets the page switch
        // finish before the test goes on.
        form.findChild<QToolButton*>(QLatin1String(icon))->click();
        QApplication::processEvents();
    }
};

void ClickRow(TTopicView* view, int row)
{
    // Setting the row alone does not open the topic, so the click handler is then called by hand,
    // as a click would call it.
    view->Topic_list()->setCurrentRow(row);
    view->Topic_listClick();
}

// Runs the "+" button with the dialog answered: the name typed and OK, or Cancel (null).
void AddTopic(TTopicView* view, const QString& name)
{
    // The flag proves the timer callback ran, so a dialog that never opened fails the test instead
    // of passing quietly.
    bool seen = false;
    // The zero-delay timer fires inside the modal dialog's own event loop, which the click below
    // starts; the click returns only after the dialog closes.
    QTimer::singleShot(0, view, [&] {
        auto* dialog = qobject_cast<TAddTopic*>(QApplication::activeModalWidget());
        // A failed ASSERT here leaves only the lambda, not the test.
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Topic"));
        EXPECT_EQ(dialog->Field()->text(), QStringLiteral("Topic Name"));
        // Only a null string cancels; an empty but non-null string would be typed in and
        // confirmed.
        if (name.isNull()) {
            dialog->CancelButton()->click();
            return;
        }
        dialog->Field()->setText(name);
        dialog->OkButton()->click();
    });
    view->AddButton()->click();
    EXPECT_TRUE(seen);
}

QStringList ListTexts(TTopicView* view)
{
    QStringList texts;
    for (int i = 0; i < view->Topic_list()->count(); ++i)
        texts << view->Topic_list()->item(i)->text();
    return texts;
}

} // namespace

TEST(TJournal, FirstStartShowsTheDefaultsWithTheFirstOpened)
{
    Planner p;
    TJournal* journal = p.journal();
    TDecision* decision = p.decision();
    ASSERT_NE(journal, nullptr);
    ASSERT_NE(decision, nullptr);
    // The journal is page 3 and the decision view page 4 of the main stack.
    EXPECT_EQ(p.form.MainPages()->indexOf(journal), 3);
    EXPECT_EQ(p.form.MainPages()->indexOf(decision), 4);

    EXPECT_EQ(ListTexts(journal), DefaultTopics(TopicTool::Journal));
    EXPECT_EQ(journal->Topic_list()->count(), 16);
    EXPECT_EQ(journal->Topic_list()->currentRow(), 0);
    EXPECT_EQ(journal->Title_Label()->text(), QStringLiteral("I Want To Accomplish This Year"));
    EXPECT_EQ(journal->Book()->OpenTopic(), QStringLiteral("I Want To Accomplish This Year"));
    EXPECT_TRUE(EditorText::lines(journal->todo()).isEmpty());

    EXPECT_EQ(ListTexts(decision), DefaultTopics(TopicTool::Decisions));
    EXPECT_EQ(decision->Topic_list()->count(), 9);
    // The decision title adds a question mark to the topic, while the journal title shows the
    // topic as it is.
    EXPECT_EQ(decision->Title_Label()->text(), QStringLiteral("Ask for a raise?"));
    EXPECT_TRUE(EditorText::lines(decision->plus()).isEmpty());
    EXPECT_TRUE(EditorText::lines(decision->made()).isEmpty());

    // Closing writes both lists; no page was typed, so no page file appears.
    p.form.close();
    // Both topic lists are written to the config folder on close, even though only the defaults
    // are in them.
    EXPECT_EQ(TextFile::readLines(p.dir().ConfigDir + "Journal_Topics.txt"),
              DefaultTopics(TopicTool::Journal));
    EXPECT_EQ(TextFile::readLines(p.dir().ConfigDir + "Decision_Topics.txt"),
              DefaultTopics(TopicTool::Decisions));
    EXPECT_TRUE(QDir(p.dir().JournalDir).entryList(QDir::Files).isEmpty());
}

TEST(TJournal, TicksSortAndSavesOnFocusOutSwitchAndClose)
{
    Planner p;
    p.show("Plans_Icon");
    TJournal* j = p.journal();
    TTopicEditor* todo = j->todo();
    EditorText::setLines(todo, {"b", "", "//a", "B", "a", "see http://example.org"});

    // A click in the gutter beside line 6 ticks it; the tick button acts on the caret's line.
    const QRect line6 = todo->LineRect(5);
    ASSERT_FALSE(line6.isEmpty());
    QTest::mouseClick(todo->Gutter(), Qt::LeftButton, {}, QPoint(4, line6.center().y()));
    EXPECT_EQ(EditorText::lines(todo).at(5), QStringLiteral("//see http://example.org"));
    // The caret goes to block 2, "//a", which the tick button toggles off and then on again.
    QTextCursor caret(todo->document()->findBlockByNumber(2));
    todo->setTextCursor(caret);
    j->SpeedButton5()->click();
    EXPECT_EQ(EditorText::lines(todo).at(2), QStringLiteral("a"));
    j->SpeedButton5()->click();
    EXPECT_EQ(EditorText::lines(todo).at(2), QStringLiteral("//a"));
    // A second gutter click on the same line removes the tick it added.
    QTest::mouseClick(todo->Gutter(), Qt::LeftButton, {}, QPoint(4, line6.center().y()));
    EXPECT_EQ(EditorText::lines(todo).at(5), QStringLiteral("see http://example.org"));

    // The result matches SortJournalPage: the blank line is gone, "B" is folded into "b", and the
    // ticked "//a" moves to the end.
    j->btnSOrt()->click();
    EXPECT_EQ(EditorText::lines(todo), (QStringList{"a", "b", "see http://example.org", "//a"}));
    const QString first = p.journalFile("I Want To Accomplish This Year");
    EXPECT_FALSE(QFile::exists(first)); // sorting does not save

    // Leaving the editor saves the page.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // A synthetic focus-out event is sent, so no real focus change or window activation is needed.
    QApplication::sendEvent(todo, &out);
    // The saved page ends each line with CRLF.
    EXPECT_EQ(readBytes(first), "a\r\nb\r\nsee http://example.org\r\n//a\r\n");

    // Opening another topic saves and loads; closing saves the open one.
    EditorText::setLines(todo, {"milk"});
    // Row 2 is "Books I Want To Read". Switching writes "milk" over the first page and loads the
    // new topic's empty page.
    ClickRow(j, 2);
    EXPECT_EQ(readBytes(first), "milk\r\n");
    EXPECT_EQ(j->Title_Label()->text(), QStringLiteral("Books I Want To Read"));
    EXPECT_TRUE(EditorText::lines(todo).isEmpty());
    EditorText::setLines(todo, {"Dune"});
    // Closing saves the page of the topic that is open at that moment.
    p.form.close();
    EXPECT_EQ(readBytes(p.journalFile("Books I Want To Read")), "Dune\r\n");
}

TEST(TJournal, DeletingTheOpenTopicRemovesItsFilesAndOpensTheFirst)
{
    Planner p;
    TDecision* d = p.decision();
    const QString folder = p.dir().DecisionDir;
    // Row 7 is "Get married", whose title carries a question mark.
    ClickRow(d, 7);
    EXPECT_EQ(d->Title_Label()->text(), QStringLiteral("Get married?"));
    EditorText::setLines(d->plus(), {"love"});
    EditorText::setLines(d->minus(), {"cost"});
    EditorText::setLines(d->made(), {"yes"});
    // Switching to row 0 writes all three edited pages of the topic being left.
    ClickRow(d, 0);
    EXPECT_EQ(readBytes(folder + "Get married_plus.txt"), "love\r\n");
    EXPECT_EQ(readBytes(folder + "Get married_minus.txt"), "cost\r\n");
    EXPECT_EQ(readBytes(folder + "Get married_made.txt"), "yes\r\n");
    // Pages nobody shows still belong to the question.
    writeBytes(folder + "Get married_Links.txt", "http://example.org\r\n");
    writeBytes(folder + "Ask for a raise_minus.txt", "risky\r\n");

    // Reopening shows the made page read back from disk.
    ClickRow(d, 7);
    EXPECT_EQ(EditorText::lines(d->made()), QStringList{"yes"});
    // The queued Yes answers the confirmation; the question and its buttons are recorded for the
    // checks below.
    p.desk.answers = {Desktop::Answer::Yes};
    d->DeleteButton()->click();
    ASSERT_EQ(p.desk.asked.size(), 1);
    EXPECT_EQ(p.desk.asked.at(0).text, QStringLiteral("Are you sure you wan to delete'Get married'"));
    EXPECT_EQ(p.desk.asked.at(0).buttons, Desktop::Buttons::YesNo);
    // The glob takes in the Links page as well, so every file of the topic is removed, not only
    // the shown pages.
    EXPECT_EQ(QDir(folder).entryList({"Get married*"}, QDir::Files), QStringList());
    EXPECT_EQ(d->Topic_list()->count(), 8);
    // After the delete the first topic opens and its minus page is loaded from the file written
    // above.
    EXPECT_EQ(d->Book()->OpenTopic(), QStringLiteral("Ask for a raise"));
    EXPECT_EQ(EditorText::lines(d->minus()), QStringList{"risky"});
    EXPECT_FALSE(TextFile::readLines(p.dir().ConfigDir + "Decision_Topics.txt").contains("Get married"));

    // No keeps everything.
    p.desk.answers = {Desktop::Answer::No};
    // The No answer leaves the list at eight rows and writes nothing.
    d->DeleteButton()->click();
    EXPECT_EQ(d->Topic_list()->count(), 8);
    p.form.close();
    // Closing does not recreate any file for the deleted topic.
    EXPECT_EQ(QDir(folder).entryList({"Get married*"}, QDir::Files), QStringList());
}

TEST(TJournal, AddAppendsRefusesCollisionsAndMovesKeepTheEnds)
{
    Planner p;
    TJournal* j = p.journal();
    const QString list = p.dir().ConfigDir + "Journal_Topics.txt";
    // A null name makes the helper press Cancel.
    AddTopic(j, QString());
    // Startup does not write the list file, so its absence shows that Cancel wrote nothing either.
    EXPECT_FALSE(QFile::exists(list)); // Cancel writes nothing
    AddTopic(j, "Trips");
    AddTopic(j, "Trips?"); // its page would be Trips_todo.txt
    // Case is ignored when comparing with the existing topic, so this name is refused as well.
    AddTopic(j, "books i want to read");
    EXPECT_EQ(j->Topic_list()->count(), 17);
    // Of the three names only "Trips" was accepted; it is appended, and the list file is written
    // at once.
    EXPECT_EQ(TextFile::readLines(list).last(), QStringLiteral("Trips"));
    // Adding a topic does not change which topic is open.
    EXPECT_EQ(j->Book()->OpenTopic(), QStringLiteral("I Want To Accomplish This Year"));

    const QStringList before = ListTexts(j);
    // Row 0 up and row 16 down are both at the ends, so neither button changes the list.
    j->Topic_list()->setCurrentRow(0);
    j->UpButton()->click();
    j->Topic_list()->setCurrentRow(16);
    j->DownButton()->click();
    EXPECT_EQ(ListTexts(j), before);
    EXPECT_EQ(j->Topic_list()->currentRow(), 16);
    // "Trips" moves from row 16 to 15, and the current row follows it.
    j->UpButton()->click();
    EXPECT_EQ(ListTexts(j).at(15), QStringLiteral("Trips"));
    EXPECT_EQ(j->Topic_list()->currentRow(), 15);
    // With no row selected, the down button shows a message through the desktop instead of moving
    // anything.
    j->Topic_list()->clearSelection();
    j->DownButton()->click();
    EXPECT_EQ(p.desk.texts(), QStringList{"Select a topic to move down"});
    EXPECT_EQ(TextFile::readLines(list).last(), QStringLiteral("Trips")); // moves write nothing
}

TEST(TJournal, AFailedPageWriteIsReportedAndTheTextStays)
{
    Planner p;
    TJournal* j = p.journal();
    EditorText::setLines(j->todo(), {"keep me"});
    // Only paths ending in "_todo.txt" fail, so only the journal page save is hit.
    TextFile::setSaveFaultHook([](const QString& path) -> std::optional<TextFile::SaveFault> {
        if (path.endsWith("_todo.txt"))
            return TextFile::SaveFault{TextFile::SaveStep::Write, "disk full"};
        return std::nullopt;
    });
    j->SaveCurrentPages();
    TextFile::setSaveFaultHook({});
    // The status bar names the file that could not be written.
    EXPECT_EQ(p.form.Status(),
              "not saved: " + p.journalFile("I Want To Accomplish This Year"));
    EXPECT_EQ(EditorText::lines(j->todo()), QStringList{"keep me"});
    // The text kept in the editor is written once saves work again.
    j->SaveCurrentPages();
    EXPECT_EQ(readBytes(p.journalFile("I Want To Accomplish This Year")), "keep me\r\n");
}

TEST(TJournal, DecisionDividerMovesThePictureAndTheLabel)
{
    Planner p;
    p.show("Decisions_Icon");
    TDecision* d = p.decision();
    QSplitter* splitter = d->Edit_Splitter();
    // Layout needs the window shown and given a real width before positions can be checked.
    ASSERT_GT(splitter->width(), 200);
    EXPECT_EQ(d->plus()->width(), splitter->width() / 2 - 10);
    // The position of the splitter's handle is mapped into the coordinates of the picture's
    // parent, so it can be compared with the label and picture x values.
    const auto divider = [&] {
        return d->scale_icon()->parentWidget()
            ->mapFromGlobal(splitter->handle(1)->mapToGlobal(QPoint(0, 0)))
            .x();
    };
    // The picture sits 13 pixels left of the divider and the label 50 pixels right of it.
    EXPECT_EQ(d->scale_icon()->x(), divider() - 13);
    EXPECT_EQ(d->AgainstLabel()->x(), divider() + 50);
    splitter->setSizes({100, splitter->width() - 100 - splitter->handleWidth()});
    // The handler is called directly, since the splitter was resized in code rather than dragged.
    d->Edit_SplitterMoved();
    EXPECT_EQ(d->scale_icon()->x(), divider() - 13);
    EXPECT_EQ(d->AgainstLabel()->x(), divider() + 50);
}
