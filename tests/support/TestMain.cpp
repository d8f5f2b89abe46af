// The main of the widget tests: offscreen widgets, the Fusion style, en_US, UTC, a fixed hash seed and a
// temporary HOME with its own XDG folders, so no test touches the user's files.
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    TestEnvironment::prepareProcess();
    QApplication app(argc, argv);
    TestEnvironment::prepareApplication();
    QApplication::setStyle(QStringLiteral("Fusion"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
