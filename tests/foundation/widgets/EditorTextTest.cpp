/*
 * Checks that EditorText moves a list of lines into and out of a QPlainTextEdit without loss. Line
 * and paragraph separators stay inside their line, and no-break spaces survive. A very long line
 * is shown cut short but kept whole for saving. Replacing all the lines is a single edit that can
 * be undone.
 */
#include "foundation/widgets/EditorText.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

TEST(EditorText, EveryCharacterComesBackAsItWentIn)
{
    QPlainTextEdit editor;
    const QStringList lines = {
        QStringLiteral("Run 10\u00a0km"),          // no-break space
        QStringLiteral("one\u2028line"),           // line separator
        QStringLiteral("still\u2029one item"),     // paragraph separator
        QString(),
        QStringLiteral("\u00a0\u00a0indented"),
    };
    EditorText::setLines(&editor, lines);
    // Five lines must give five blocks, so neither separator may start a block of its own.
    EXPECT_EQ(editor.document()->blockCount(), 5);
    EXPECT_EQ(EditorText::lines(&editor), lines);
}

TEST(EditorText, EmptyAndTrailingLinesFollowTheEditor)
{
    QPlainTextEdit editor;
    EditorText::setLines(&editor, {});
    // An empty list reads back as no lines, not as one empty line.
    EXPECT_TRUE(EditorText::lines(&editor).isEmpty());
    EditorText::setText(&editor, QStringLiteral("a\r\nb\r\n"));
    // setText turns CRLF into LF, and text() keeps the trailing line end.
    EXPECT_EQ(EditorText::text(&editor), QStringLiteral("a\nb\n"));
    EditorText::setText(&editor, QStringLiteral("a"));
    // A last line without a line end still counts as a line.
    EXPECT_EQ(EditorText::lines(&editor), QStringList{QStringLiteral("a")});
}

TEST(EditorText, AHugeLineIsShownShortAndSavedWhole)
{
    // The tail "end" shows that the full line came back, not a shortened one.
    const QString huge = QStringLiteral("x").repeated(2 * 1024 * 1024) + QStringLiteral("end");
    QPlainTextEdit editor;
    editor.resize(400, 300);
    // The editor is shown so that processEvents below lays out its text.
    editor.show();
    EditorText::setLines(&editor, {QStringLiteral("Buy milk"), huge});
    // Laying out the whole line would take minutes; the shortened one is laid out at once.
    QApplication::processEvents();
    const QTextBlock block = editor.document()->findBlockByNumber(1);
    // The block on screen stays near kLongLine however long the line is.
    EXPECT_LT(block.length(), EditorText::kLongLine + 100);
    EXPECT_EQ(EditorText::lines(&editor), (QStringList{QStringLiteral("Buy milk"), huge}));

    // Ticking the shown part keeps the hidden rest.
    QTextCursor cursor(block);
    // The cursor sits at the start of the block, which is where the marker goes.
    cursor.insertText(QStringLiteral("//"));
    EXPECT_EQ(EditorText::lines(&editor).at(1), QStringLiteral("//") + huge);

    // Removing the marker is the user's choice to cut the line.
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 5);
    // Deleting the last five characters of the shown block touches the marker, so lines() then
    // returns only the shortened text.
    cursor.removeSelectedText();
    EXPECT_LT(EditorText::lines(&editor).at(1).size(), EditorText::kLongLine + 100);
}

TEST(EditorText, ReplacingLinesCanBeUndone)
{
    QPlainTextEdit editor;
    EditorText::setLines(&editor, {QStringLiteral("a\u00a0b")});
    EditorText::replaceLines(&editor, {QStringLiteral("//a\u00a0b"), QStringLiteral("c")});
    EXPECT_EQ(EditorText::lines(&editor), (QStringList{QStringLiteral("//a\u00a0b"), QStringLiteral("c")}));
    // A single undo reverts the whole replacement.
    editor.undo();
    EXPECT_EQ(EditorText::lines(&editor), QStringList{QStringLiteral("a\u00a0b")});
}
