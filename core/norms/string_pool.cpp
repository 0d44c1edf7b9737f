/*
 * Hands out views of texts copied into heap blocks that are neither resized nor freed while the
 * pool holds them, so a view stays good even when the list of blocks grows.
 */
#include "core/norms/string_pool.h"

#include <algorithm>
#include <cstring>

namespace velor {

namespace {
constexpr std::size_t kBlock = std::size_t{256} * 1024;
}

std::string_view StringPool::store(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    if (text.size() > left_) {
        // A text longer than kBlock gets a block of exactly its own size. The unused tail of the
        // previous block is abandoned, as free_ and left_ describe only the newest one.
        const std::size_t size = std::max(kBlock, text.size());
        // Not value-initialised: every byte handed out is written first.
        blocks_.push_back(std::unique_ptr<char[]>(new char[size]));
        free_ = blocks_.back().get();
        left_ = size;
        bytes_ += size;
    }
    std::memcpy(free_, text.data(), text.size());
    const std::string_view copy(free_, text.size());
    free_ += text.size();
    left_ -= text.size();
    return copy;
}

std::string_view StringPool::intern(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    if (const auto found = interned_.find(text); found != interned_.end()) {
        return *found;
    }
    const std::string_view copy = store(text);
    interned_.insert(copy);
    return copy;
}

void StringPool::freeze()
{
    std::unordered_set<std::string_view>().swap(interned_);
}

}  // namespace velor
