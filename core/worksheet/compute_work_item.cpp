#include "core/worksheet/compute_work_item.h"

#include <list>
#include <mutex>

#include "core/worksheet/work_item_passes.h"

namespace velor {
namespace {

struct MemoEntry {
    json::Array rows;  // held, so that no other rows object can take this identity
    std::shared_ptr<const MoiTruongTinh> env;
    std::shared_ptr<const KetQuaHangMuc> result;

    bool matches(const json::Array& otherRows, const MoiTruongTinh& other) const
    {
        return rows.sameAs(otherRows) && env->sameAs(other);
    }
};

// The most recent results, newest first, bounded in entries and in rows held, so that editing a
// large document for hours keeps a few states (enough for every work item of the current and the
// previous document) and no more.
class Memo {
public:
    std::shared_ptr<const KetQuaHangMuc> find(const json::Array& rows, const MoiTruongTinh& env)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->matches(rows, env)) {
                entries_.splice(entries_.begin(), entries_, it);
                return entries_.front().result;
            }
        }
        return nullptr;
    }

    void add(MemoEntry entry)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        rowsHeld_ += entry.rows.size();
        entries_.push_front(std::move(entry));
        while (entries_.size() > 1 && (entries_.size() > kMaxEntries || rowsHeld_ > kMaxRows)) {
            rowsHeld_ -= entries_.back().rows.size();
            entries_.pop_back();
        }
    }

private:
    static constexpr std::size_t kMaxEntries = 64;
    static constexpr std::size_t kMaxRows = 150'000;
    std::mutex mutex_;
    std::list<MemoEntry> entries_;
    std::size_t rowsHeld_ = 0;
};

// Never destroyed: it holds document values, which must not be freed after the per-thread state
// the values' destruction uses is gone at exit.
Memo& memo()
{
    static auto* instance = new Memo;
    return *instance;
}

}  // namespace

std::shared_ptr<const KetQuaHangMuc> computeWorkItem(const json::Array& rows,
                                                     const json::Value& duAn, const TraMa& traMa)
{
    auto env = std::make_shared<const MoiTruongTinh>(moiTruongTinh(duAn, traMa));
    if (auto known = memo().find(rows, *env)) {
        return known;
    }
    auto result = std::make_shared<const KetQuaHangMuc>(tinhHangMuc(rows, env));
    memo().add(MemoEntry{rows, std::move(env), result});
    return result;
}

}  // namespace velor
