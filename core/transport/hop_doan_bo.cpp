/*
 * Builds the texts of the manual carry dialog from the sheet's rows and writes the edited legs
 * back. The positions and the summary are computed from the legs passed in, so they can follow
 * edits before anything is saved. The 10 m split itself comes from chiaTuyenBo.
 */
#include "core/transport/hop_doan_bo.h"

#include "core/document/json.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"

namespace velor {

namespace {

std::string met(const Decimal& value)
{
    return formatNumberOrZero(value, 2);
}

std::vector<std::string> luaChon(std::span<const HeSoDiaHinh> table)
{
    std::vector<std::string> out;
    for (const HeSoDiaHinh& one : table) {
        out.push_back(one.nhan + " (hệ số " + formatNumberOrZero(one.heSo, 2) + ")");
    }
    return out;
}

}  // namespace

HopDoanBo moHopDoanBo(const std::vector<DongCuocBo>& dong, std::string_view ma)
{
    HopDoanBo out;
    out.ma = std::string(ma);
    const DongCuocBo* row = nullptr;
    for (std::size_t k = 0; k < dong.size(); ++k) {
        if (dong[k].vatLieu.ma == ma) {
            row = &dong[k];
            // The index is passed because the default for hiding depends on the rows listed
            // earlier.
            out.anDoan = anDoanCuocBo(dong, k);
        }
    }
    std::string names;
    if (row != nullptr) {
        out.doan = row->doan;
        for (const DongCuocBo& one : dong) {
            // Other materials on the same route are named only if they have a group; the dialog's
            // own material is named even without one.
            if (one.khoa == row->khoa && (one.nhom != nullptr || one.vatLieu.ma == ma)) {
                names += (names.empty() ? "" : ", ") + one.vatLieu.ten;
            }
        }
    }
    if (out.doan.empty()) {
        out.doan.push_back(DoanBo{});
    }
    const std::string shown = row == nullptr        ? std::string(ma)
                              : !row->nguon.empty() ? row->nguon
                                                    : row->vatLieu.ten;
    out.tieuDe = "Các đoạn vận chuyển: " + shown;
    out.phuDe = "Mỗi đoạn một độ dốc, một mặt đường; bảng tự chia tại mốc 10 m (10m khởi điểm, "
                "10m tiếp theo). Dùng chung cho: " +
                names + ".";
    return out;
}

std::vector<std::string> luaChonDoDoc()
{
    return luaChon(cacDoDoc());
}

std::vector<std::string> luaChonMatDuong()
{
    return luaChon(cacMatDuong());
}

std::vector<std::string> lyTrinhDoanBo(std::span<const DoanBo> doan)
{
    std::vector<std::string> out;
    Decimal at;
    for (const DoanBo& leg : doan) {
        // Each leg starts where the last one ended: legs of 6 and 8 m give "0 – 6" and "6 – 14".
        const Decimal end = at + daiDoan(leg);
        out.push_back(met(at) + " – " + met(end));
        at = end;
    }
    return out;
}

std::string tomTatDoanBo(std::span<const DoanBo> doan)
{
    // Only the positions are needed here, so no rates are passed and the labour stays empty.
    const ChiaTuyenBo split = chiaTuyenBo(doan, std::nullopt, std::nullopt);
    std::string out = "Tổng cự ly " + met(split.cuLy) + " m. ";
    std::string parts;
    // A crossing leg shows up as an 'a' part directly followed by its 'b' part: with legs of 6 and
    // 8 m, leg 2 becomes 2a from 6 to 10 and 2b from 10 to 14. Testing k + 1 keeps an empty list
    // from wrapping below zero.
    for (std::size_t k = 0; k + 1 < split.phan.size(); ++k) {
        const PhanTuyenBo& a = split.phan[k];
        const PhanTuyenBo& b = split.phan[k + 1];
        if (a.phan != 'a' || b.phan != 'b') {
            continue;
        }
        const std::string n = std::to_string(a.doan);
        parts += (parts.empty() ? "" : " ") +
                 ("Đoạn " + n + " tách thành " + n + "a " + met(a.tu) + " – " + met(a.den) +
                  " (bù đủ 10m khởi điểm) và " + n + "b " + met(b.tu) + " – " + met(b.den) +
                  " (10m tiếp theo), cùng độ dốc, mặt đường.");
    }
    if (!parts.empty()) {
        return out + parts;
    }
    // A route of zero length is kept out of this message and gets the last one.
    if (split.cuLy.sign() > 0 && split.cuLy < Decimal(10)) {
        return out +
               "Ngắn hơn 10 m: vẫn tính đủ 1 lần 10m khởi điểm, chia theo tỷ lệ mét các đoạn.";
    }
    return out + "Không đoạn nào vắt qua mốc 10 m.";
}

json::Value luuHopDoanBo(const json::Value& duAn, std::string_view ma, std::span<const DoanBo> doan,
                         std::optional<bool> anDoan)
{
    std::vector<DoanBo> kept;
    for (const DoanBo& leg : doan) {
        // A leg with a slope or surface but no length is dropped here, although datTuyenBo would
        // store it.
        if (!daiDoan(leg).isZero()) {
            kept.push_back(leg);
        }
    }
    json::Value out = datTuyenBo(duAn, ma, kept);
    // The stored flag means "show", so hiding writes "0". With no choice given, the stored flag is
    // not touched.
    if (anDoan) {
        out =
            json::setIn(out, {"cuocBo", "dong", std::string(ma), "hienDoan"}, *anDoan ? "0" : "1");
    }
    return out;
}

}  // namespace velor
