/*
 * Answers, without changing the document, whether a grid cell takes typing and which text its
 * editor opens with. Both functions branch on the kind of grid row first: title rows go to the
 * title helpers, and work item rows are looked up by position and resolved with `noiLuu`, the
 * mapping that writes use too.
 */
#include "core/worksheet/ghi.h"

#include "core/document/rows.h"
#include "core/worksheet/ghi_fields.h"
#include "core/worksheet/ghi_title.h"

namespace velor {

bool suaDuoc(const json::Value& hangMuc, const DongLuoi& dong, std::string_view cot)
{
    switch (dong.loai) {
    case LoaiDongLuoi::TieuDe:
        return suaDuocTieuDe(dong.id, cot);
    case LoaiDongLuoi::Tong:
        return false;
    case LoaiDongLuoi::Moi:
        return laCotLuoi(cot);
    case LoaiDongLuoi::HangMuc:
        break;
    }
    const json::Value& row = hangMuc.get("dong")[dong.viTri];
    // The position may come from a grid list built before rows moved, so the id must still match
    // or another row would be judged.
    if (!row.isObject() || row.get("id").stringOr() != dong.id) {
        return false;
    }
    return noiLuu(cot, rowKind(row)).has_value() && !(cot == "ten" && rowKind(row) == kSubtotal);
}

std::string chuDangGo(const json::Value& duAn, const json::Value& hangMuc, const DongLuoi& dong,
                      std::string_view cot, const BanDoDiaChi& diaChi)
{
    if (dong.loai == LoaiDongLuoi::TieuDe) {
        return chuTieuDe(duAn, hangMuc.get("id").stringOr(), dong.id, cot);
    }
    if (dong.loai != LoaiDongLuoi::HangMuc) {
        return {};
    }
    const json::Value& row = hangMuc.get("dong")[dong.viTri];
    const json::Object* fields = row.asObject();
    const std::optional<NoiLuu> noi = noiLuu(cot, rowKind(row));
    if (fields == nullptr || !noi) {
        return {};
    }
    // What `oNhap` holds for the column is what the cell shows, whatever the row's kind.
    std::string_view typed = row.get("oNhap").get(cot).stringOr();
    // An `oNhap` text wins; the column's own field is read only when there is none.
    if (typed.empty()) {
        typed = docTruong(*fields, *noi);
    }
    return hienThamChieu(typed, diaChi);
}

}  // namespace velor
