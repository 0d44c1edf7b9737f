#include "core/worksheet/compute_work_item.h"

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

}  // namespace

std::shared_ptr<const KetQuaHangMuc> computeWorkItem(const json::Array& rows,
                                                     const json::Value& duAn, const TraMa& traMa)
{
    MemoKey key{rows, std::make_shared<const MoiTruongTinh>(moiTruongTinh(duAn, traMa))};
    return memo().get(key, [&] { return tinhHangMuc(rows, key.env); });
}

std::shared_ptr<const KetQuaHangMuc> ketQuaDaCo(const json::Array& rows, const json::Value& duAn,
                                                const TraMa& traMa)
{
    return memo().find(
        MemoKey{rows, std::make_shared<const MoiTruongTinh>(moiTruongTinh(duAn, traMa))});
}

}  // namespace velor
