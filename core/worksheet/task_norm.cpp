/*
 * Decides which norm entry a task is costed with. taskNorm trims the code and, for a provisional
 * one, asks a cache that calls buildProvisional on a miss; when that yields nothing, or the code
 * is an ordinary one, the library lookup answers. The cache is shared by all callers and guarded
 * by a mutex, and the returned handle keeps a provisional entry alive even after the cache drops
 * it.
 */
#include "core/worksheet/task_norm.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/number/blanks.h"
#include "core/worksheet/row_fields.h"

namespace velor {
namespace {

constexpr std::string_view kGroups[3] = {"VL", "NC", "M"};

struct ProvisionalEntry {
    json::Object row;  // the texts below point into it
    std::vector<HaoPhi> lines;
    DinhMuc entry;
};

bool isProvisionalCode(std::string_view code)
{
    // The length is tested before the letters are read. Only the first two letters matter, so
    // "tt05" and "TT" both pass.
    return code.size() >= 2 && (code[0] == 'T' || code[0] == 't') &&
           (code[1] == 'T' || code[1] == 't');
}

std::shared_ptr<const ProvisionalEntry> buildProvisional(const json::Object& row,
                                                         std::string_view code)
{
    auto built = std::make_shared<ProvisionalEntry>();
    built->row = row;
    const std::string_view ten = textOr(row, "ten");
    const std::string_view donVi = textOr(row, "donVi");
    for (std::size_t g = 0; g < 3; ++g) {
        const std::optional<std::string_view> key = textField(row, "vatTuTT", kGroupKeys[g]);
        if (!key || trimBlanks(*key).empty()) {
            continue;
        }
        // Each named resource becomes one line that uses 1 of it per unit of the task, under the
        // task's own name and unit. Resources in vl and m give two lines, VL and M.
        HaoPhi line;
        line.maVatTu = *key;
        line.nhom = kGroups[g];
        line.ten = ten;
        line.donVi = donVi;
        line.muc = "1";
        built->lines.push_back(line);
    }
    if (built->lines.empty()) {
        return nullptr;
    }
    built->entry.ma = code;
    built->entry.ten = ten;
    built->entry.donVi = donVi;
    built->entry.haoPhi = built->lines;
    return built;
}

// Provisional entries by row object. Two generations: an entry survives while it was asked for
// since the generation before last, so the cache follows the rows in use without growing.
class ProvisionalCache {
public:
    std::shared_ptr<const ProvisionalEntry> get(const json::Object& row, std::string_view code)
    {
        // The code is not part of the key because it comes from the row itself. A built entry
        // holds its row, so that row's address cannot pass to another row while the entry is
        // cached.
        const void* key = row.identity();
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const auto found = current_.find(key); found != current_.end()) {
            return found->second;
        }
        std::shared_ptr<const ProvisionalEntry> entry;
        if (const auto found = previous_.find(key); found != previous_.end()) {
            entry = found->second;
        } else {
            entry = buildProvisional(row, code);
        }
        // At 32768 entries the current map becomes the previous one and the older map is dropped.
        // An entry found in the older map was already copied to `entry`, so it moves on into the
        // new generation.
        if (current_.size() >= kGeneration) {
            previous_ = std::move(current_);
            current_ = {};
        }
        current_.emplace(key, entry);
        return entry;
    }

private:
    static constexpr std::size_t kGeneration = 32768;
    std::mutex mutex_;
    std::unordered_map<const void*, std::shared_ptr<const ProvisionalEntry>> current_;
    std::unordered_map<const void*, std::shared_ptr<const ProvisionalEntry>> previous_;
};

// Never destroyed, as it holds rows (see the memo of computeWorkItem).
ProvisionalCache& provisionalCache()
{
    static auto* cache = new ProvisionalCache;
    return *cache;
}

}  // namespace

bool coMa(const json::Object& row)
{
    return !trimBlanks(textOr(row, "ma")).empty();
}

DinhMucCongTac taskNorm(const json::Object& row, const TraMa& lookup)
{
    const std::string_view code = trimBlanks(textOr(row, "ma"));
    if (code.empty()) {
        return {};
    }
    if (isProvisionalCode(code) && row.get("vatTuTT").isObject()) {
        if (auto provisional = provisionalCache().get(row, code)) {
            // Taken before the call, since the argument that moves `provisional` away could be
            // evaluated first.
            const DinhMuc* entry = &provisional->entry;
            return DinhMucCongTac(entry, std::move(provisional), true);
        }
    }
    return DinhMucCongTac(lookup(code), nullptr, false);
}

}  // namespace velor
