/*
 * Turns the rows of a work item into bid lines, prices its tasks and adds them up. The build works
 * from a Held, which doubles as the memo key and carries the rows, their results, the cost rates
 * and the norm lookup. An item of the document is first computed by the worksheet and then takes
 * the same path. The project summary runs that path for each item and adds the item totals.
 */
#include "core/costs/gia_du_thau.h"

#include "core/costs/chi_phi.h"
#include "core/costs/tong_hop_hang_muc.h"
#include "core/costs/ty_le_chi_phi.h"
#include "core/document/bo_nho_gan.h"
#include "core/number/number_text.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/row_fields.h"
#include "core/worksheet/task_norm.h"

namespace velor {
namespace {

struct Held {
    json::Array rows;
    std::shared_ptr<const KetQuaHangMuc> ketQua;
    TyLeChiPhi tyLe;
    TraMa traMa;

    bool sameAs(const Held& other) const
    {
        // Rates are compared by value, the results by pointer, so a recomputed results object does
        // not match an older entry.
        return rows.sameAs(other.rows) && ketQua == other.ketQua && tyLe == other.tyLe &&
               traMa.sameAs(other.traMa);
    }
    // The extra one keeps an item without rows from counting as zero lines.
    std::size_t lines() const { return rows.size() + 1; }
};

std::string firstOf(std::string_view a, std::string_view b)
{
    return std::string(a.empty() ? b : a);
}

GiaDuThau build(const Held& in, const json::Value& duAn)
{
    static const KetQuaDong noResult;
    GiaDuThau out;
    out.dong.reserve(in.rows.size());
    int tasks = 0;
    for (const json::Value& value : in.rows) {
        const json::Object& row = objectOf(value);
        const LoaiDong kind = loaiDong(row);
        // Subtotals add nothing of their own; rows of no known kind are not the worksheet's.
        if (kind == LoaiDong::TongNhom || kind == LoaiDong::Khac) {
            continue;
        }
        const std::string_view id = textOr(row, "id");
        const KetQuaDong* found = in.ketQua ? in.ketQua->kq(id) : nullptr;
        const KetQuaDong& result = found != nullptr ? *found : noResult;
        DongDuThau& line = out.dong.emplace_back();
        line.id = std::string(id);
        line.ten = std::string(textOr(row, "ten"));
        if (kind == LoaiDong::Nhom || kind == LoaiDong::NhomNhanh) {
            line.loai = LoaiDongDuThau::Nhom;
            line.nhanh = kind == LoaiDong::NhomNhanh;
            continue;
        }
        line.kl = result.kl;
        if (kind == LoaiDong::DienGiai) {
            line.loai = LoaiDongDuThau::DienGiai;
            continue;
        }
        line.loai = LoaiDongDuThau::CongTac;
        // The counter moves on even when a number was typed: if the second task is typed "2a", the
        // third still gets "3".
        line.stt = firstOf(textOr(row, "sttNhap"), std::to_string(++tasks));
        line.ma = std::string(textOr(row, "ma"));
        const DinhMucCongTac norm = taskNorm(row, in.traMa);
        line.donVi = firstOf(textOr(row, "donVi"), norm ? norm->donVi : std::string_view());
        const BaNhom& unit = result.donGia;
        // The price is rounded before it is multiplied, so the amount follows from the figures
        // shown: 1 234.4 becomes 1 234, and a quantity of 12.3 gives 15 178, where the unrounded
        // price would give 15 183.
        const Decimal price =
            roundPlaces(tinhChiPhi(unit.vl, unit.nc, unit.m, in.tyLe).TongCong, 0);
        if (!price.isZero()) {
            line.donGia = price;
        }
        if (line.kl && line.donGia) {
            line.thanhTien = roundPlaces(*line.kl * *line.donGia, 0);
            // Adds the rounded amounts, so the total matches the sum of the lines.
            out.tongCong += *line.thanhTien;
        }
    }
    // 12 345 678 becomes 12 346 000, and the words are made from that figure.
    out.lamTron = roundPlaces(out.tongCong, -3);
    out.bangChu = bangChuSoTien(out.lamTron);
    const BaNhom sums = in.ketQua ? in.ketQua->tong : BaNhom{};
    // Both sides are already rounded, so a summary of 1 250 000 against a bid of 1 249 000 gives 1
    // 000; a bid above the summary gives a negative difference.
    out.chenhDuToan = tongHopHangMuc(sums, duAn).lamTron - out.lamTron;
    return out;
}

}  // namespace

std::shared_ptr<const GiaDuThau> lapGiaDuThau(const json::Array& rows,
                                              const std::shared_ptr<const KetQuaHangMuc>& ketQua,
                                              const json::Value& duAn, const TraMa& traMa)
{
    Held key{rows, ketQua, tyLeChiPhi(duAn), traMa};
    // The key is moved into the memo call, so the build reads from this copy.
    const Held held = key;
    return boNhoChung<Held, GiaDuThau>().get(std::move(key), [&] { return build(held, duAn); });
}

std::shared_ptr<const GiaDuThau> giaDuThauHangMuc(const json::Value& duAn,
                                                  const json::Value& hangMuc, const TraMa& traMa)
{
    // Stands in when the item has no "dong" array, which then gives a bid without lines.
    static const json::Array noRows;
    const json::Array* rows = hangMuc.get("dong").asArray();
    const json::Array& list = rows != nullptr ? *rows : noRows;
    return lapGiaDuThau(list, computeWorkItem(list, duAn, traMa), duAn, traMa);
}

TongHopGiaDuThau tongHopGiaDuThau(const json::Value& duAn, const TraMa& traMa)
{
    TongHopGiaDuThau out;
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        for (const json::Value& item : *items) {
            const auto bid = giaDuThauHangMuc(duAn, item, traMa);
            out.dong.push_back({std::string(item.get("id").stringOr()),
                                std::string(item.get("ten").stringOr()), bid->tongCong});
            // Adds the unrounded item totals and rounds once at the end: two items of 1 400 make 2
            // 800 and then 3 000, not 1 000 twice.
            out.tong += bid->tongCong;
        }
    }
    out.lamTron = roundPlaces(out.tong, -3);
    out.bangChu = bangChuSoTien(out.lamTron);
    return out;
}

}  // namespace velor
