// The main of the logic tests: QtCore only, so a widget dependency in a logic library shows
// up as a link error here. en_US, UTC, a fixed hash seed and a temporary HOME.
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    TestEnvironment::prepareProcess();
    QCoreApplication app(argc, argv);
    TestEnvironment::prepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
