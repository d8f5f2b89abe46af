#include "foundation/TextFile.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TextFile, SplitsEveryKindOfLineEnd)
{
    EXPECT_EQ(TextFile::splitLines(QStringLiteral("a\r\nb\rc\nd")),
              (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(TextFile::splitLines(QStringLiteral("a\r\n\r\n")), (QStringList{"a", ""}));
    EXPECT_TRUE(TextFile::splitLines(QString()).isEmpty());
}

TEST(TextFile, WritesCrLfAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {"Buy milk", "//Café"}));
    EXPECT_EQ(readBytes(path), QByteArray("Buy milk\r\n//Caf\xc3\xa9\r\n"));
    EXPECT_EQ(TextFile::readLines(path), (QStringList{"Buy milk", "//Café"}));
}

TEST(TextFile, FallsBackToWindows1252AndKeepsNulBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("Caf\xe9 \x80 5", 8) + QByteArray(1, '\0') + QByteArray("x\r\n"));
    f.close();
    const QStringList lines = TextFile::readLines(path);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(), QString::fromUtf8("Café € 5") + QChar(0) + u'x');
}

TEST(TextFile, FailedWriteReportsAndLeavesOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {"old"}));
    // A plain file where a folder should be makes the write fail, even for root.
    QString error;
    EXPECT_FALSE(TextFile::writeLines(path + "/inner.txt", {"new"}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(TextFile::readLines(path), QStringList{"old"});
}

TEST(TextFile, DecidesTheEncodingLineByLine)
{
    // A list edited on two systems: UTF-8 lines stay UTF-8 beside a Windows-1252 line,
    // whatever the line ends.
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {QByteArray("Caf\xc3\xa9\r\nR\xe9sum\xe9\r\nNa\xc3\xafve\r\n"), {"Café", "Résumé", "Naïve"}},
        {QByteArray("Caf\xc3\xa9\rR\xe9sum\xe9\rNa\xc3\xafve"), {"Café", "Résumé", "Naïve"}},
        {QByteArray("\x80 5\nCaf\xc3\xa9\n"), {"€ 5", "Café"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFile::splitLines(TextFile::decode(c.bytes)), c.lines);
}

TEST(TextFile, AMixedFileSavedUnchangedKeepsItsUtf8LinesByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Projects.txt");
    const QByteArray utf8Lines = "@Caf\xc3\xa9\r\nWork\r\n";
    writeBytes(path, utf8Lines + "R\xe9sum\xe9\r\n");
    ASSERT_TRUE(TextFile::writeLines(path, TextFile::readLines(path)));
    EXPECT_EQ(readBytes(path), utf8Lines + "R\xc3\xa9sum\xc3\xa9\r\n");
}

TEST(TextFile, OnlyTheLeadingByteOrderMarkIsDropped)
{
    // The mark says UTF-8 even when a line then falls back to Windows-1252; a U+FEFF anywhere
    // else, a second one at the start included, is a character of the text.
    const QString feff(QChar(0xFEFF));
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {QByteArray("\xef\xbb\xbf"
                    "Caf\xe9\r\nNa\xc3\xafve\r\n"),
         {"Café", "Naïve"}},
        {QByteArray("\xef\xbb\xbf\xef\xbb\xbfx\r\n"), {feff + "x"}},
        {QByteArray("R\xe9sum\xe9\r\n\xef\xbb\xbfy\r\n"), {"Résumé", feff + "y"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFile::splitLines(TextFile::decode(c.bytes)), c.lines)
            << c.bytes.toHex(' ').constData();

    // A text that starts with that character is saved so that it reads back with it.
    QTemporaryDir dir;
    const QString path = dir.filePath("page.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {feff + "x", "y"}));
    EXPECT_EQ(TextFile::readLines(path), (QStringList{feff + "x", "y"}));
}
