/*
 * Turns the displayed column ids into one OLuoi per column for the title, column name and total
 * rows. The builders share no state, and each sizes its result to nguon.cot, so index k is the
 * same column in the result and in cot. A cell under a neighbour's span stays in the vector,
 * marked biGop, instead of being dropped. Only the total row reads the computed results.
 */
#include "ui/worksheet/worksheet_cells_titles.h"

#include <algorithm>

#include "core/number/number_text.h"
#include "sheets/cong_trinh_cell.h"
#include "sheets/cong_trinh_columns.h"
#include "sheets/cong_trinh_page.h"

namespace velor::ui {
namespace {

// Falls back to column 0 when "ten" is not displayed. An empty list also gives 0, which is no
// valid index then, so the caller must rule that out first.
std::size_t descriptionColumn(const std::vector<std::string>& cot)
{
    const auto found = std::find(cot.begin(), cot.end(), "ten");
    return found != cot.end() ? static_cast<std::size_t>(found - cot.begin()) : 0;
}

}  // namespace

std::vector<OLuoi> oDongTieuDe(const NguonLuoi& nguon, const DongLuoi& dong)
{
    const std::vector<std::string>& cot = *nguon.cot;
    std::vector<OLuoi> cells(cot.size());
    if (cot.empty()) {
        return cells;
    }
    const std::string key = "cong-trinh:" + std::string(nguon.hangMuc->get("id").stringOr());
    const json::Value& handTexts = nguon.duAn->get("noiDungTrang").get(key);
    const std::size_t start = descriptionColumn(cot);
    for (std::size_t k = 0; k < start; ++k) {
        cells[k].chu = std::string(handTexts.get(dong.id + "!" + cot[k]).stringOr());
    }
    OLuoi& text = cells[start];
    const std::span<const std::string_view> ids = dongTieuDe();
    // An id not found gives ids.size(), and min holds the index at 3, so an unknown row takes the
    // fourth text.
    const auto which = static_cast<std::size_t>(
        std::min<std::ptrdiff_t>(std::find(ids.begin(), ids.end(), dong.id) - ids.begin(), 3));
    text.chu = sheets::chuTieuDeCongTrinh(which, *nguon.duAn, *nguon.hangMuc);
    // With 10 columns and "ten" at index 2, the text spans 8 columns, and columns 3 to 9 are
    // marked covered.
    text.gop = static_cast<int>(cot.size() - start);
    for (std::size_t k = start + 1; k < cot.size(); ++k) {
        cells[k].biGop = true;
    }
    return cells;
}

// The two rows of column names: a name over a group of columns spans them in the upper row.
std::vector<OLuoi> oTenCot(const NguonLuoi& nguon, bool upper)
{
    const std::vector<std::string>& cot = *nguon.cot;
    std::vector<OLuoi> cells(cot.size());
    for (std::size_t k = 0; k < cot.size(); ++k) {
        const sheets::CotCongTrinh* column = sheets::cotCongTrinh(cot[k]);
        if (column == nullptr) {
            continue;
        }
        OLuoi& o = cells[k];
        o.xuong = true;
        if (!upper) {
            o.chu = std::string(column->duoi);
            o.biGop = column->duoi.empty();
            continue;
        }
        o.chu = std::string(column->tren);
        if (column->duoi.empty()) {
            continue;
        }
        const auto sameGroup = [&](std::size_t j) {
            const sheets::CotCongTrinh* other = sheets::cotCongTrinh(cot[j]);
            return other != nullptr && !other->duoi.empty() && other->tren == column->tren;
        };
        // Only neighbours are compared: with one upper name over columns 4, 5 and 6, column 4 gets
        // gop 3 and the other two are covered. A foreign column in between starts a second span
        // that repeats the name.
        if (k > 0 && sameGroup(k - 1)) {
            o.biGop = true;
            continue;
        }
        std::size_t end = k;
        while (end + 1 < cot.size() && sameGroup(end + 1)) {
            ++end;
        }
        o.gop = static_cast<int>(end - k + 1);
    }
    return cells;
}

std::vector<OLuoi> oDongTong(const NguonLuoi& nguon)
{
    const std::vector<std::string>& cot = *nguon.cot;
    std::vector<OLuoi> cells(cot.size());
    for (std::size_t k = 0; k < cot.size(); ++k) {
        OLuoi& o = cells[k];
        o.phai = cotSo(cot[k]);
        o.chu = std::string(sheets::chuDongTongHangMuc(cot[k]));
        // A "tt" column's cost group is the index into tong, and its amount, with no decimals,
        // replaces any fixed text set above.
        if (const int g = nhomCot(cot[k], "tt"); g >= 0) {
            o.chu = formatNumber(nguon.ketQua->tong[static_cast<std::size_t>(g)], 0);
        }
    }
    return cells;
}

}  // namespace velor::ui
