/*
 * Checks two helpers. PrintFileName builds a PDF path in a folder from a title and a moment, and
 * asks a callback which paths are already taken. PagesPrintedMessage reports the page count and
 * adds the saved path when there is one.
 */
#include "planner/tools/PrintOutput.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace taldrin;

TEST(PrintOutput, FileNamesHoldTheTitleAndTheMomentAndNeverATakenName)
{
    // One fixed moment, so every expected name ends in the same "2024-06-08 09.05.07" stamp.
    const QDateTime at(QDate(2024, 6, 8), QTime(9, 5, 7));
    struct Case {
        const char* title;
        const char* file;
    };
    // The cases show characters a path may not hold turning into spaces and surrounding quotes and
    // leading dots being dropped. An empty or all-dots title falls back to "Taldrin".
    for (const Case c : {
             Case{"Saturday June 8", "/docs/Saturday June 8 2024-06-08 09.05.07.pdf"},
             Case{"'Work>Notes'", "/docs/Work Notes 2024-06-08 09.05.07.pdf"},
             Case{"a/b\\c:d*e?f\"g<h|i", "/docs/a b c d e f g h i 2024-06-08 09.05.07.pdf"},
             Case{"..hidden", "/docs/hidden 2024-06-08 09.05.07.pdf"},
             Case{"", "/docs/Taldrin 2024-06-08 09.05.07.pdf"},
             Case{"../..", "/docs/Taldrin 2024-06-08 09.05.07.pdf"},
         })
        EXPECT_EQ(PrintFileName(QStringLiteral("/docs"), QString::fromUtf8(c.title), at, {}),
                  QString::fromUtf8(c.file))
            << c.title;

    // A title of any length still makes a name a file system takes.
    const QString longName = PrintFileName(QStringLiteral("/docs/"), QString(400, u'x'), at, {});
    // A 400-character title has to be shortened. The start shows that the title survives, and that
    // the folder's trailing slash is not doubled.
    EXPECT_LT(longName.size(), 160);
    EXPECT_TRUE(longName.startsWith(QStringLiteral("/docs/xxx")));

    // The plain name and its " (2)" form are taken, so the next number, 3, is expected.
    QSet<QString> taken{QStringLiteral("/docs/Day 2024-06-08 09.05.07.pdf"),
                        QStringLiteral("/docs/Day 2024-06-08 09.05.07 (2).pdf")};
    EXPECT_EQ(PrintFileName(QStringLiteral("/docs"), QStringLiteral("Day"), at,
                            [&](const QString& path) { return taken.contains(path); }),
              QStringLiteral("/docs/Day 2024-06-08 09.05.07 (3).pdf"));
}

TEST(PrintOutput, TheMessageNamesTheFileWhenThereIsOne)
{
    // The count is never made singular: one page still reads "1 pages printed".
    EXPECT_EQ(PagesPrintedMessage(1, QString()), QStringLiteral("1 pages printed"));
    EXPECT_EQ(PagesPrintedMessage(2, QStringLiteral("/docs/Day.pdf")),
              QStringLiteral("2 pages printed\nSaved as /docs/Day.pdf"));
}
