#pragma once

// The norm-code lookup the print and export workers prepare sheets with. The window sets it on the
// interface thread whenever the library changes; each preparation takes a copy under the lock, and
// the copy keeps the library's data alive for as long as the worker runs, even past the window.

#include <memory>
#include <mutex>
#include <utility>

#include "core/worksheet/tra_ma.h"

namespace velor::ui {

class TraMaChung {
public:
    void dat(TraMa traMa)
    {
        const std::lock_guard lock(mutex_);
        traMa_ = std::move(traMa);
    }

    TraMa lay() const
    {
        const std::lock_guard lock(mutex_);
        return traMa_;
    }

private:
    mutable std::mutex mutex_;
    TraMa traMa_;
};

using TraMaChungPtr = std::shared_ptr<TraMaChung>;

}  // namespace velor::ui
