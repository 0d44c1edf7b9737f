#include "core/worksheet/row_cache.h"

#include <mutex>

#include "core/worksheet/identity_map.h"

namespace velor {
namespace {

// Two generations: an entry asked for survives into the current one, so the cache follows the
// rows in use; a generation is dropped whole once the next one is full.
class RowCache {
public:
    std::vector<DongDaTinhPtr> get(const json::Array& rows)
    {
        std::vector<DongDaTinhPtr> found;
        found.reserve(rows.size());
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const json::Value& row : rows) {
            const void* key = row.identity();
            if (const DongDaTinhPtr* hit = current_.find(key)) {
                found.push_back(*hit);
            } else if (const DongDaTinhPtr* old = previous_.find(key)) {
                found.push_back(*old);
                putLocked(key, *old);
            } else {
                found.emplace_back();
            }
        }
        return found;
    }

    void put(std::span<const DongDaTinhPtr> entries)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const DongDaTinhPtr& entry : entries) {
            if (entry) {
                putLocked(entry->row.identity(), entry);
            }
        }
    }

private:
    void putLocked(const void* key, const DongDaTinhPtr& entry)
    {
        if (current_.size() >= kGeneration && current_.find(key) == nullptr) {
            previous_ = std::move(current_);
            current_ = {};
            current_.reserve(kGeneration);
        }
        current_.assign(key, entry);
    }

    static constexpr std::size_t kGeneration = 131072;
    std::mutex mutex_;
    IdentityMap<DongDaTinhPtr> current_;
    IdentityMap<DongDaTinhPtr> previous_;
};

// Never destroyed: it holds document values, which must not be freed after the per-thread state
// the values' destruction uses is gone at exit.
RowCache& rowCache()
{
    static auto* cache = new RowCache;
    return *cache;
}

}  // namespace

void thamChieuTrong(std::string_view text, std::string_view field, std::string_view sub,
                    std::vector<ThamChieuViet>& out)
{
    std::size_t from = 0;
    bool open = false;  // the last reference found can still start a range
    while (true) {
        const std::size_t brace = text.find('{', from);
        if (brace == std::string_view::npos) {
            break;
        }
        const std::size_t close = text.find('}', brace + 1);
        if (close == std::string_view::npos) {
            break;
        }
        if (open && text.substr(from, brace - from).find(':') != std::string_view::npos) {
            out.back().rangeWithNext = true;
        }
        out.push_back(ThamChieuViet{text.substr(brace + 1, close - brace - 1), false, field, sub});
        open = true;
        from = close + 1;
    }
}

std::vector<DongDaTinhPtr> layDongDaTinh(const json::Array& rows)
{
    return rowCache().get(rows);
}

void giuDongDaTinh(std::span<const DongDaTinhPtr> entries)
{
    rowCache().put(entries);
}

}  // namespace velor
