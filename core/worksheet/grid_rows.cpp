/*
 * Lays out the worksheet as the grid shows it: title rows, the visible work item rows, the new
 * row, a visible closing subtotal if there is one, and the total row. Each entry carries its
 * displayed number and, for work item rows, its position in the document list, which lets edits
 * find the row again.
 */
#include "core/worksheet/grid_rows.h"

#include "core/document/rows.h"

namespace velor {

std::span<const std::string_view> dongTieuDe()
{
    static constexpr std::string_view kIds[] = {"__dau_tieuDe__",    "__dau_thongTu__",
                                                "__dau_congTrinh__", "__dau_hangMuc__",
                                                "__dau_cot1__",      "__dau_cot2__"};
    return kIds;
}

bool dongCuoiLaTongHien(const json::Array& rows)
{
    if (rows.empty()) {
        return false;
    }
    const json::Value& last = rows[rows.size() - 1];
    return rowKind(last) == kSubtotal && !last.get("an").boolOr(false);
}

std::vector<DongLuoi> dongLuoi(const json::Array& rows, bool anDienGiai)
{
    std::vector<DongLuoi> shown;
    shown.reserve(rows.size() + 9);
    int number = 1;
    for (const std::string_view id : dongTieuDe()) {
        shown.push_back({LoaiDongLuoi::TieuDe, std::string(id), number++, DongLuoi::npos});
    }
    const bool trailingSubtotal = dongCuoiLaTongHien(rows);
    const std::size_t listed = trailingSubtotal ? rows.size() - 1 : rows.size();
    // `number` advances for skipped rows too, so hiding rows leaves gaps and does not renumber the
    // rest.
    for (std::size_t k = 0; k < listed; ++k, ++number) {
        const json::Value& row = rows[k];
        if (row.get("an").boolOr(false) || (anDienGiai && rowKind(row) == kMeasurement)) {
            continue;
        }
        shown.push_back({LoaiDongLuoi::HangMuc, std::string(row.get("id").stringOr()), number, k});
    }
    shown.push_back({LoaiDongLuoi::Moi, std::string(kDongMoi), number++, DongLuoi::npos});
    if (trailingSubtotal) {
        const std::size_t last = rows.size() - 1;
        shown.push_back(
            {LoaiDongLuoi::HangMuc, std::string(rows[last].get("id").stringOr()), number++, last});
    }
    // Three rows with a closing subtotal take 7, 8 and 10, the new row 9 and the total 11.
    const int total = static_cast<int>(rows.size()) + kSoDongTieuDe + 2;
    shown.push_back({LoaiDongLuoi::Tong, std::string(kDongTong), total, DongLuoi::npos});
    return shown;
}

}  // namespace velor
