#include "core/document/bo_nho_gan.h"

#include <vector>

namespace velor {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::function<void()>> forget;
};

// Never destroyed, like the memos it lists.
Registry& registry()
{
    static auto* instance = new Registry;
    return *instance;
}

}  // namespace

void registerMemo(std::function<void()> forget)
{
    Registry& all = registry();
    const std::lock_guard<std::mutex> lock(all.mutex);
    all.forget.push_back(std::move(forget));
}

void forgetMemos()
{
    Registry& all = registry();
    std::vector<std::function<void()>> forget;
    {
        const std::lock_guard<std::mutex> lock(all.mutex);
        forget = all.forget;
    }
    // Outside the registry's lock, so that a memo first used meanwhile can register.
    for (const std::function<void()>& one : forget) {
        one();
    }
}

}  // namespace velor
