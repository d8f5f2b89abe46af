#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Processes events until pred() holds or `ms` milliseconds have passed; true when it held.
// Use it inside ASSERT_TRUE/EXPECT_TRUE so that a timeout fails the test.
template <typename Pred> bool waitUntil(Pred pred, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!pred()) {
        if (deadline.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
    }
    return true;
}
