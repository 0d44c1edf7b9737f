#pragma once

// Waits for a host command's answer, letting the event loop run: network replies and
// continuations on this thread come through it.

#include <QCoreApplication>
#include <QFuture>

namespace velor::test {

template <class T>
T await(QFuture<T> future)
{
    while (!future.isFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return future.result();
}

}  // namespace velor::test
