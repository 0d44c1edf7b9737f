#include "core/worksheet/compute_work_item.h"

#include <deque>
#include <mutex>

#include "core/document/bo_nho_gan.h"
#include "core/worksheet/work_item_passes.h"

namespace velor {
namespace {

// What a result is computed from, held, so that no other rows or environment can take their
// identities while the entry lives.
struct MemoKey {
    json::Array rows;
    std::shared_ptr<const MoiTruongTinh> env;

    bool sameAs(const MemoKey& other) const
    {
        return rows.sameAs(other.rows) && env->sameAs(*other.env);
    }
    std::size_t lines() const { return rows.size(); }
};

// Enough for every work item of the current and the previous document.
auto& memo()
{
    constexpr std::size_t kEntries = 64;
    return boNhoChung<MemoKey, KetQuaHangMuc, kEntries>();
}

// The latest results computed, which the next computation in the same environment builds on when
// its rows are these after an edit: what a one-cell edit costs then follows what it reaches.
class Latest {
public:
    std::shared_ptr<const KetQuaHangMuc> like(const MemoKey& key)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) {
            if (kept->first.env->sameAs(*key.env) && kept->first.rows.size() == key.rows.size()) {
                return kept->second;
            }
        }
        return nullptr;
    }

    void keep(const MemoKey& key, std::shared_ptr<const KetQuaHangMuc> result)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // One per environment and number of rows: most often the rows this result came from.
        std::erase_if(kept_, [&](const auto& kept) {
            return kept.first.env->sameAs(*key.env) && kept.first.rows.size() == key.rows.size();
        });
        constexpr std::size_t kKept = 8;
        if (kept_.size() == kKept) {
            kept_.pop_front();
        }
        kept_.emplace_back(key, std::move(result));
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        kept_.clear();
    }

private:
    std::mutex mutex_;
    std::deque<std::pair<MemoKey, std::shared_ptr<const KetQuaHangMuc>>> kept_;
};

// Never destroyed: it holds document values, which must not be freed after the per-thread state
// the values' destruction uses is gone at exit.
Latest& latest()
{
    static auto* kept = [] {
        auto* made = new Latest;
        registerMemo([made] { made->clear(); });
        return made;
    }();
    return *kept;
}

}  // namespace

std::shared_ptr<const KetQuaHangMuc> computeWorkItem(const json::Array& rows,
                                                     const json::Value& duAn, const TraMa& traMa)
{
    MemoKey key{rows, std::make_shared<const MoiTruongTinh>(moiTruongTinh(duAn, traMa))};
    if (auto known = memo().find(key)) {
        return known;
    }
    const std::shared_ptr<const KetQuaHangMuc> before = latest().like(key);
    auto result = memo().get(key, [&] { return tinhHangMuc(rows, key.env, before.get()); });
    latest().keep(key, result);
    return result;
}

std::shared_ptr<const KetQuaHangMuc> ketQuaDaCo(const json::Array& rows, const json::Value& duAn,
                                                const TraMa& traMa)
{
    return memo().find(
        MemoKey{rows, std::make_shared<const MoiTruongTinh>(moiTruongTinh(duAn, traMa))});
}

}  // namespace velor
