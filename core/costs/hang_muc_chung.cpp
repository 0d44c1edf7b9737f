/*
 * Works out the project's two general items, each a rate applied to every work item's G, rounded
 * and then taxed. The entry point gathers the work item list, each item's computed result and the
 * rates, then looks that set up in a shared memo; compute runs only when no match is found. Work
 * item results are obtained before the lookup on every call because they are part of the key.
 */
#include "core/costs/hang_muc_chung.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/costs/tong_hop_hang_muc.h"
#include "core/costs/ty_le_chi_phi.h"
#include "core/document/bo_nho_gan.h"
#include "core/number/number_text.h"
#include "core/worksheet/compute_work_item.h"

namespace velor {
namespace {

struct Nhom {
    std::string_view stt;
    std::string_view ten;
    std::string_view kyHieu;
    std::string_view khoaTyLe;
};

// The order here is the order of the output. The first field also prefixes the numbers of the
// lines below the group, and the last selects the group's rate.
constexpr std::array<Nhom, 2> kNhom = {{
    {"1", "Chi phí xây dựng nhà tạm tại hiện trường để ở và điều hành thi công", "Cnt", "lt"},
    {"2", "Chi phí một số công tác không xác định được khối lượng từ thiết kế", "Ckkl", "tt"},
}};

// What the general items are computed from: the work items (names, order) and their results.
struct Inputs {
    json::Value hangMuc;
    std::vector<std::shared_ptr<const KetQuaHangMuc>> ketQua;
    TyLeChiPhi tyLe;

    // The results are compared as shared pointers, so a result rebuilt at another address counts
    // as different even when its figures are equal.
    bool sameAs(const Inputs& other) const
    {
        return hangMuc.sameAs(other.hangMuc) && ketQua == other.ketQua && tyLe == other.tyLe;
    }
};

TongHopHangMucChung compute(const json::Value& duAn, const Inputs& inputs)
{
    TongHopHangMucChung out;
    out.thueSuat = inputs.tyLe.gtgt;
    const Decimal vat = canonicalOr(inputs.tyLe.gtgt, 0);
    std::vector<std::pair<std::string, Decimal>> items;  // id, G
    std::vector<std::string> names;
    if (const json::Array* list = inputs.hangMuc.asArray()) {
        std::size_t k = 0;
        for (const json::Value& item : *list) {
            const BaNhom none;
            // The counter moves in step with the list, so ketQua must hold one entry per work item
            // in the same order. A null result is counted with empty totals.
            const auto& result = inputs.ketQua[k++];
            items.emplace_back(std::string(item.get("id").stringOr()),
                               tongHopHangMuc(result ? result->tong : none, duAn).chiPhi.G);
            names.emplace_back(item.get("ten").stringOr());
        }
    }
    for (const Nhom& group : kNhom) {
        const std::string& rate = tyLeTheoKhoa(inputs.tyLe, group.khoaTyLe);
        const Decimal fraction = canonicalOr(rate, 0);
        // The group line goes in before its total is known. Its position is kept rather than a
        // reference, since later push_back calls may reallocate the vector.
        const std::size_t at = out.dong.size();
        out.dong.push_back({std::string(group.stt),
                            std::string(group.ten),
                            std::nullopt,
                            {},
                            std::string(group.kyHieu),
                            true,
                            {},
                            {}});
        Tien sum;
        for (std::size_t k = 0; k < items.size(); ++k) {
            // The rate is in percent, and rounding to whole đồng comes before tax: G 1,234,567 at
            // 1.1 gives 13,580.237, so 13,580 is taxed.
            const Decimal truoc = roundPlaces(items[k].second * fraction / Decimal(100), 0);
            DongHangMucChung line{std::string(group.stt) + "." + std::to_string(k + 1),
                                  names[k],
                                  rate,
                                  tienCoThue(truoc, vat),
                                  {},
                                  false,
                                  items[k].first,
                                  items[k].second};
            sum += line.tien;
            out.dong.push_back(std::move(line));
        }
        out.dong[at].tien = sum;
        // Only group sums enter the total; adding the lines too would count them twice.
        out.tong += sum;
    }
    return out;
}

}  // namespace

std::shared_ptr<const TongHopHangMucChung> tongHopHangMucChung(const json::Value& duAn,
                                                               const TraMa& traMa)
{
    Inputs inputs{duAn.get("hangMuc"), {}, tyLeChiPhi(duAn)};
    if (const json::Array* list = inputs.hangMuc.asArray()) {
        // An item without rows still gets a result, which keeps ketQua aligned with the list.
        static const json::Array noRows;
        inputs.ketQua.reserve(list->size());
        for (const json::Value& item : *list) {
            const json::Array* rows = item.get("dong").asArray();
            inputs.ketQua.push_back(computeWorkItem(rows != nullptr ? *rows : noRows, duAn, traMa));
        }
    }
    auto& memo = boNhoChung<Inputs, TongHopHangMucChung>();
    if (auto known = memo.find(inputs)) {
        return known;
    }
    auto result = std::make_shared<const TongHopHangMucChung>(compute(duAn, inputs));
    // The inputs are moved into the memo only after compute has read them.
    memo.add(std::move(inputs), result);
    return result;
}

}  // namespace velor
