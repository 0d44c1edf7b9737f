#pragma once

// Runs work on a thread pool and hands its answer back as a future.

#include <memory>
#include <type_traits>
#include <utility>

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

namespace velor::host {

template <class Work>
auto runOn(QThreadPool& pool, Work work) -> QFuture<std::invoke_result_t<Work&>>
{
    using Answer = std::invoke_result_t<Work&>;
    auto promise = std::make_shared<QPromise<Answer>>();
    QFuture<Answer> future = promise->future();
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

}  // namespace velor::host
