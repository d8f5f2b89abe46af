/*
 * Tests IniFile, which reads values by section and key without regard to case and falls back to
 * the caller's default on anything it cannot parse. It writes by editing the lines it read, so
 * comments, odd lines and duplicate keys survive. A file that could not be read is never written
 * over.
 */
#include "foundation/IniFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(IniFile, ReadsWithoutRegardToCaseAndFirstDuplicateWins)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    // Lines may end in CRLF, a lone CR or LF. Keys and values are trimmed, and a line before any
    // section header is ignored.
    writeBytes(path, "garbage\r\n[Main]\rKey = first \nkey=second\r\n[main]\r\nkey=third\r\n"
                     "Num=12");
    const IniFile ini(path);
    EXPECT_EQ(ini.readString("MAIN", "KEY", "d"), "first");
    EXPECT_EQ(ini.readString("main", "missing", "d"), "d");
    EXPECT_EQ(ini.readString("nosection", "key", "d"), "d");
    // A repeated section is not merged: the first one answers.
    EXPECT_EQ(ini.readInteger("Main", "Num", 5), 5);
    EXPECT_EQ(ini.value("Main", "key").value_or("none"), "first");
}

TEST(IniFile, TypedReadsFallBackToTheDefault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("b.ini");
    writeBytes(path,
               "[S]\r\nNum=12\r\nNeg=-3\r\nBad=1.5\r\nWord=abc\r\nFlag=7\r\nOff=0\r\nEmpty=\r\n");
    const IniFile ini(path);
    // readInteger accepts signed whole numbers only. readBool is false only for 0; it returns the
    // default for anything that is not a whole number and is true for any other number, such as 7.
    const struct {
        const char* key;
        int integer;
        bool flag;
    } cases[] = {{"Num", 12, true},   {"Neg", -3, true}, {"Bad", 99, true}, {"Word", 99, true},
                 {"Flag", 7, true},   {"Off", 0, false}, {"Empty", 99, true},
                 {"Missing", 99, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(ini.readInteger("s", c.key, 99), c.integer) << c.key;
        EXPECT_EQ(ini.readBool("s", c.key, true), c.flag) << c.key;
    }
    // An empty value is still present, so readString returns it rather than the default.
    EXPECT_EQ(ini.readString("S", "Empty", "d"), "");
}

TEST(IniFile, WritesInPlaceAndKeepsEverythingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("c.ini");
    writeBytes(path, "; note\r\n[One]\r\nA=1\r\nodd line\r\nA=dup\r\n\r\n\r\n[Two]\r\nB=2");
    IniFile ini(path);
    // Keys are matched without regard to case, and the file's own spelling is kept ("A=x"). A new
    // key goes after the last non-blank line of its section, a new section goes at the end, and CR
    // and LF in a value each become a blank. Nothing reaches the disk until flush.
    ini.writeString("ONE", "a", "x");
    ini.writeBool("one", "New", true);
    ini.writeInteger("Three", "C", 3);
    ini.writeString("Two", "B", "line\r\nbreak");
    ASSERT_TRUE(ini.flush());
    EXPECT_EQ(readBytes(path), QByteArray("; note\r\n[One]\r\nA=x\r\nodd line\r\nA=dup\r\nNew=1\r\n"
                                          "\r\n\r\n[Two]\r\nB=line  break\r\n[Three]\r\nC=3\r\n"));
}

TEST(IniFile, AFileThatCannotBeReadIsNeverOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("d.ini");
    // A folder where the file should be cannot be read as text.
    ASSERT_TRUE(QDir().mkpath(path));
    IniFile ini(path);
    EXPECT_FALSE(ini.readable());
    ini.writeString("S", "K", "v");
    QString error;
    EXPECT_FALSE(ini.flush(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
}
