// The note pages and the collected files inside the started main window.
#include "planner/notes/widgets/TNotesPage.h"

#include "foundation/widgets/EditorText.h"
#include "planner/ProjectFolders.h"
#include "planner/notes/widgets/TFilesPage.h"
#include "planner/notes/widgets/TNoteBox.h"
#include "tests/planner/widgets/PlannerFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Wait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace taldrin;
using namespace planner_fixture;

namespace
{

// The built-in list: 0 @Life, 1 Work, 2 Family, 3 Fun.
struct NotesWindow : Planner {
    // The window is shown and made active, and the Notes page is switched to, so the focus changes
    // in the tests reach the note boxes.
    NotesWindow()
    {
        form.show();
        QApplication::setActiveWindow(&form);
        session().ShowPage(PlannerPageSlot::Notes);
    }
    // Both pages are found as children of the form, and each test relies on the form having
    // created them.
    TNotesPage& notes() { return *form.findChild<TNotesPage*>(); }
    TFilesPage& files() { return *form.findChild<TFilesPage*>(); }
    TNoteBox* box(NoteBox b) { return notes().Box(b); }
    QString notePath(const QString& project, const char* base)
    {
        // Asks the session for the project's folders, so the path follows whatever documents
        // folder the fixture uses.
        return session().Folders(project).DataDir() + QLatin1String(base) + QStringLiteral(".txt");
    }
    // The user types into a tab's box and then goes to another control.
    void typeAndLeave(NoteBox b, const QStringList& lines)
    {
        // Shows the box's tab and focuses the box before its text is replaced, then moves focus to
        // the project list; the processEvents calls deliver those focus changes, and leaving the
        // box is what trims and writes it.
        notes().Tabs()->setCurrentWidget(box(b)->parentWidget());
        box(b)->setFocus();
        QCoreApplication::processEvents();
        EditorText::replaceLines(box(b), lines);
        form.ProjectListBox()->setFocus();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(TNotesPage, WaitingOnShowsTheProjectsFileAndWritesTypedLinesAtTheNextSelection)
{
    NotesWindow w;
    // Work is entry 1 of the built-in list.
    writeBytes(w.dir().DocumentsDir + QStringLiteral("Work/data/OnHold.txt"), "Parts from Bob\r\n");
    w.form.SelectProject(1);
    EXPECT_EQ(EditorText::lines(w.box(NoteBox::OnHold)), QStringList{"Parts from Bob"});
    // A heading joins the project name to the box's caption: OnHold is captioned "Waiting On",
    // SomeDay "Goals / Some Day".
    EXPECT_EQ(w.notes().Heading(NoteBox::OnHold)->text(), QStringLiteral("Work Waiting On"));
    EXPECT_EQ(w.notes().Heading(NoteBox::SomeDay)->text(), QStringLiteral("Work Goals / Some Day"));

    // Typed, never left: the selection of another project writes it.
    EditorText::replaceLines(w.box(NoteBox::OnHold), {"Parts from Bob", "Permit"});
    // Family has no OnHold file, so once Work's page is written the box shows empty.
    w.form.SelectProject(2);
    EXPECT_EQ(FileBytes(w.notePath(QStringLiteral("Work"), "OnHold")),
              QByteArray("Parts from Bob\r\nPermit\r\n"));
    EXPECT_EQ(EditorText::lines(w.box(NoteBox::OnHold)), QStringList());
}

TEST(TNotesPage, EachProjectShowsItsOwnPageAgain)
{
    NotesWindow w;
    w.form.SelectProject(1);
    // Each box is written when left and read again on selection, so text typed for one project
    // must never show for another.
    w.typeAndLeave(NoteBox::Done, {"Work shipped"});
    w.form.SelectProject(2);
    EXPECT_EQ(EditorText::lines(w.box(NoteBox::Done)), QStringList());
    w.typeAndLeave(NoteBox::Done, {"Family moved"});
    w.form.SelectProject(1);
    EXPECT_EQ(EditorText::lines(w.box(NoteBox::Done)), QStringList{"Work shipped"});
    w.form.SelectProject(2);
    EXPECT_EQ(EditorText::lines(w.box(NoteBox::Done)), QStringList{"Family moved"});
}

TEST(TNotesPage, LeavingABoxTrimsItAndWritesIt)
{
    NotesWindow w;
    w.form.SelectProject(1);
    // The trim rule applies to the box itself as well as to the written file.
    w.typeAndLeave(NoteBox::ToDo, {"  Call Ann", "Book hall", "", "", ""});
    EXPECT_EQ(EditorText::lines(w.box(NoteBox::ToDo)), (QStringList{"Call Ann", "Book hall"}));
    EXPECT_EQ(FileBytes(w.notePath(QStringLiteral("Work"), "ToDo")),
              QByteArray("Call Ann\r\nBook hall\r\n"));
}

TEST(TNotesPage, AFailedWriteIsToldAndTheTextStays)
{
    NotesWindow w;
    w.form.SelectProject(1);
    // Only saves to Actions.txt fail, at the rename step, so any other file written meanwhile
    // still succeeds.
    TextFile::setSaveFaultHook([](const QString& path) {
        return path.endsWith(QLatin1String("Actions.txt"))
                   ? std::optional<TextFile::SaveFault>({TextFile::SaveStep::Rename, "no"})
                   : std::nullopt;
    });
    w.typeAndLeave(NoteBox::Actions, {"Risk: rain"});
    TextFile::setSaveFaultHook({});
    // The main window's status says "not saved: " with the path, and the box keeps the typed line
    // rather than reloading.
    EXPECT_EQ(w.form.Status(),
              QStringLiteral("not saved: ") + w.notePath(QStringLiteral("Work"), "Actions"));
    EXPECT_EQ(EditorText::lines(w.box(NoteBox::Actions)), QStringList{"Risk: rain"});
}

TEST(TNotesPage, SummaryShowsEveryProjectsPage)
{
    NotesWindow w;
    w.setList({"@Life", "A", "B", "Summary"});
    writeBytes(w.dir().DocumentsDir + QStringLiteral("A/data/ToDo.txt"), "a1\r\na2\r\n");
    writeBytes(w.dir().DocumentsDir + QStringLiteral("B/data/ToDo.txt"), "b1\r\nb2\r\n");
    w.form.SelectProject(3);
    const QStringList expected = {"[A]", "   a1", "   a2", "", "[B]", "   b1", "   b2"};
    EXPECT_EQ(EditorText::lines(w.box(NoteBox::ToDo)), expected);
    EXPECT_EQ(TextFile::readLines(w.dir().DocumentsDir + QStringLiteral("ToDo.txt")), expected);
    // Text typed into the summary and left must not reach A's file.
    w.typeAndLeave(NoteBox::ToDo, {"changed"});
    w.form.SelectProject(1);
    EXPECT_EQ(TextFile::readLines(w.dir().DocumentsDir + QStringLiteral("A/data/ToDo.txt")),
              (QStringList{"a1", "a2"}));
}

TEST(TNotesPage, ADoubleClickOnALinkOpensTheTrimmedAddressOnce)
{
    NotesWindow w;
    w.form.SelectProject(1);
    TNoteBox* links = w.box(NoteBox::Links);
    w.notes().Tabs()->setCurrentWidget(links->parentWidget());
    // The second line holds an address with blanks around it; the third line is empty.
    EditorText::setLines(links, {"first", "   https://example.org/plan  ", ""});
    QCoreApplication::processEvents();
    // The cursor goes to the end of the second block, and the double click lands on the cursor's
    // rectangle, so it hits that line.
    QTextCursor cursor(links->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    links->setTextCursor(cursor);
    QTest::mouseDClick(links->viewport(), Qt::LeftButton, {}, links->cursorRect().center());
    // One open is recorded, with the blanks trimmed and a "url:" kind prefix.
    EXPECT_EQ(w.desk.opened, QStringList{"url:https://example.org/plan"});

    // An empty line opens nothing.
    links->setTextCursor(QTextCursor(links->document()->findBlockByNumber(2)));
    // OpenLink acts on the line at the text cursor, so it can be called without a click.
    w.notes().OpenLink();
    EXPECT_EQ(w.desk.opened.size(), 1);
}

TEST(TNotesPage, ClearTextAndPrintWorkOnTheTabOnView)
{
    NotesWindow w;
    w.form.SelectProject(1);
    EditorText::setLines(w.box(NoteBox::ToDo), {"keep"});
    EditorText::setLines(w.box(NoteBox::OnHold), {"clear me"});
    w.notes().Tabs()->setCurrentWidget(w.box(NoteBox::OnHold)->parentWidget());
    // The scripted desktop answers Yes to the confirmation.
    w.desk.answers = {Desktop::Answer::Yes};
    w.form.findChild<QPushButton*>(QStringLiteral("btnClearText"))->click();
    EXPECT_EQ(w.desk.texts(), QStringList{"Clear all text?"});
    EXPECT_EQ(EditorText::lines(w.box(NoteBox::OnHold)), QStringList());
    EXPECT_EQ(EditorText::lines(w.box(NoteBox::ToDo)), QStringList{"keep"});
}

TEST(TFilesPage, DroppedFilesAreCopiedInAndFoldersSkipped)
{
    NotesWindow w;
    w.form.SelectProject(1);
    QTemporaryDir elsewhere(TestEnvironment::home() + QStringLiteral("/drop-XXXXXX"));
    writeBytes(elsewhere.filePath(QStringLiteral("quote.pdf")), "pdf");
    writeBytes(elsewhere.filePath(QStringLiteral("Photos/a.jpg")), "jpg");
    // The drop goes to the selected project's collect folder; the folder is skipped and only the
    // file arrives.
    w.session().DropFiles({elsewhere.filePath(QStringLiteral("Photos")),
                           elsewhere.filePath(QStringLiteral("quote.pdf"))});
    const QString collect = w.session().Folders(QStringLiteral("Work")).CollectDir();
    EXPECT_EQ(QDir(collect).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"quote.pdf"});
    // The files page shows that same folder.
    EXPECT_EQ(w.files().CollectDir(), collect);
}

TEST(TFilesPage, TheMenuMakesTextFilesAndRenamesInsideTheFolder)
{
    NotesWindow w;
    w.form.SelectProject(1);
    w.session().ShowPage(PlannerPageSlot::Files);
    TFilesPage& page = w.files();
    const QString collect = page.CollectDir();
    // Each trigger of the menu action makes the next numbered text file.
    for (int i = 0; i < 3; ++i)
        page.Menu()->findChild<QAction*>(QStringLiteral("actNewTextFile"))->trigger();
    EXPECT_EQ(QDir(collect).entryList(QDir::Files),
              (QStringList{"New File1.txt", "New File2.txt", "New File3.txt"}));

    // The list shows them; rename the first through the input box.
    auto* model = static_cast<QFileSystemModel*>(page.Files()->model());
    // QFileSystemModel fills its rows asynchronously, so the test waits up to ten seconds for the
    // three rows.
    ASSERT_TRUE(waitUntil([&] { return model->rowCount(page.Files()->rootIndex()) == 3; }, 10000));
    const QModelIndex first = model->index(collect + QStringLiteral("New File1.txt"));
    page.Files()->setFocus();
    page.Files()->setCurrentIndex(first);
    // Two scripted answers: the first name climbs out and is refused, the second rename succeeds.
    w.desk.inputs = {QStringLiteral("../escape.txt"), QStringLiteral("Plan.txt")};
    page.RenameSelected();
    EXPECT_TRUE(QFileInfo::exists(collect + QStringLiteral("New File1.txt")));
    EXPECT_FALSE(QFileInfo::exists(w.session().Folders(QStringLiteral("Work")).ProjectDir() +
                                   QStringLiteral("escape.txt")));
    // Only the refusal was put to the desktop as a message.
    EXPECT_EQ(w.desk.asked.size(), 1); // the refusal
    page.Files()->setCurrentIndex(model->index(collect + QStringLiteral("New File1.txt")));
    page.RenameSelected();
    EXPECT_TRUE(QFileInfo::exists(collect + QStringLiteral("Plan.txt")));
    // The recorded prompt joins caption, label and current name with "|".
    EXPECT_EQ(w.desk.inputPrompts.first(), QStringLiteral("Enter new name|new name|New File1.txt"));
}

TEST(TFilesPage, ANameEditedInPlaceStaysInItsFolder)
{
    NotesWindow w;
    w.form.SelectProject(1);
    w.session().ShowPage(PlannerPageSlot::Files);
    TFilesPage& page = w.files();
    const QString collect = page.CollectDir();
    writeBytes(collect + QStringLiteral("Photos/a.jpg"), "jpg");
    auto* model = static_cast<QFileSystemModel*>(page.Files()->model());
    const QModelIndex item = model->index(collect + QStringLiteral("Photos/a.jpg"));
    ASSERT_TRUE(item.isValid());
    // Editing a name in the model obeys the same rule: a path that climbs out returns false with
    // one message, while a plain name renames inside the item's own subfolder.
    EXPECT_FALSE(model->setData(item, QStringLiteral("../../a.jpg"), Qt::EditRole));
    EXPECT_EQ(w.desk.asked.size(), 1);
    EXPECT_TRUE(model->setData(item, QStringLiteral("beach.jpg"), Qt::EditRole));
    EXPECT_TRUE(QFileInfo::exists(collect + QStringLiteral("Photos/beach.jpg")));
    // Nothing moved up to collect's top level.
    EXPECT_EQ(QDir(collect).entryList(QDir::Files), QStringList());
}

TEST(TFilesPage, AFolderOpensInsideTheListAFileWithItsProgram)
{
    NotesWindow w;
    w.form.SelectProject(1);
    w.session().ShowPage(PlannerPageSlot::Files);
    TFilesPage& page = w.files();
    const QString collect = page.CollectDir();
    writeBytes(collect + QStringLiteral("Photos/a.jpg"), "jpg");
    auto* model = static_cast<QFileSystemModel*>(page.Files()->model());
    // Activating a folder shows it inside the list, with a trailing slash, and opens nothing;
    // activating a file passes it to the desktop with a "document:" prefix.
    page.Activate(model->index(collect + QStringLiteral("Photos")));
    EXPECT_EQ(page.ShownFolder(), collect + QStringLiteral("Photos/"));
    EXPECT_TRUE(w.desk.opened.isEmpty());
    page.Activate(model->index(collect + QStringLiteral("Photos/a.jpg")));
    EXPECT_EQ(w.desk.opened, QStringList{QStringLiteral("document:") + collect + "Photos/a.jpg"});

    // Backspace goes back up, and no further than the folder itself.
    page.Files()->setFocus();
    // Backspace shows the parent folder, but a second press at collect stays there.
    QTest::keyClick(page.Files(), Qt::Key_Backspace);
    EXPECT_EQ(page.ShownFolder(), collect);
    QTest::keyClick(page.Files(), Qt::Key_Backspace);
    EXPECT_EQ(page.ShownFolder(), collect);
}
