/*
 * Holds the fixed table of worksheet columns and applies the user's view state to it. The state is
 * read leniently from JSON, then cotHienThi turns it into an ordered list of columns with widths,
 * and cotTrangIn narrows that list for paper. The resulting entries point into the static table,
 * so they stay valid without an owner and can be compared by address.
 */
#include "sheets/cong_trinh_columns.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/document/json.h"

namespace velor::sheets {
namespace {

constexpr std::string_view kDienGiai = "Diễn giải tính toán";
constexpr std::string_view kDonGia = "Đơn giá";
constexpr std::string_view kThanhTien = "Thành tiền";
constexpr std::string_view kHeSo = "Hệ số công tác";

// The table order is the default order on screen and page. Neighbours that share an upper name and
// have a lower one get a joint heading, so they should stay together. The fifth value is the group
// hidden as one: "dgtt" covers the six columns from "sl" to "klMot". Ids of cost columns must
// remain prefix plus "VL", "NC" or "M", since loaiCot takes them apart.
constexpr std::array<CotCongTrinh, 23> kColumns = {{
    {"stt", "STT", "", 46, "stt", true, false, false},
    {"kyHieuBV", "Ký hiệu bản vẽ", "", 72, "bv", true, false, false},
    {"ma", "Mã hiệu công tác", "", 100, "ma", true, false, false},
    {"ten", "Danh mục công tác", "", 260, "ten", false, false, false},
    {"donVi", "Đơn vị", "", 70, "dv", false, false, false},
    {"sl", "Số bộ phận giống nhau", "", 64, "dgtt", false, true, false},
    {"dai", kDienGiai, "Dài", 56, "dgtt", false, true, false},
    {"rong", kDienGiai, "Rộng", 56, "dgtt", false, true, false},
    {"cao", kDienGiai, "Cao", 56, "dgtt", false, true, false},
    {"heSoCK", "Hệ số cấu kiện", "", 60, "dgtt", false, true, false},
    {"klMot", "Khối lượng một bộ phận", "", 88, "dgtt", false, true, false},
    {"kl", "Khối lượng toàn bộ", "", 92, "kl", false, true, false},
    {"dgVL", kDonGia, "Vật liệu", 96, "dg", false, true, false},
    {"dgNC", kDonGia, "Nhân công", 96, "dg", false, true, false},
    {"dgM", kDonGia, "Máy thi công", 96, "dg", false, true, false},
    {"ttVL", kThanhTien, "Vật liệu", 96, "tt", false, true, false},
    {"ttNC", kThanhTien, "Nhân công", 96, "tt", false, true, false},
    {"ttM", kThanhTien, "Máy thi công", 96, "tt", false, true, false},
    {"hsVL", kHeSo, "VL", 42, "hs", false, false, false},
    {"hsNC", kHeSo, "NC", 42, "hs", false, false, false},
    {"hsM", kHeSo, "M", 42, "hs", false, false, false},
    {"nguonGia", "Nguồn", "Đơn giá", 90, "nguon", false, false, true},
    {"nguonDM", "Nguồn", "Định mức", 90, "nguon", false, false, true},
}};

bool contains(const std::vector<std::string>& list, std::string_view text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

std::span<const CotCongTrinh> cacCotCongTrinh()
{
    return kColumns;
}

const CotCongTrinh* cotCongTrinh(std::string_view id)
{
    for (const CotCongTrinh& column : kColumns) {
        if (column.id == id) {
            return &column;
        }
    }
    return nullptr;
}

TrangThaiCot trangThaiCotTuJson(const json::Value& value)
{
    TrangThaiCot state;
    state.an = json::stringItems(value.get("an"));
    state.anRieng = json::stringItems(value.get("anRieng"));
    // Without a "cot" array the optional stays unset, which selects the default layout. An empty
    // array does set it, and then no column is listed.
    if (const json::Array* saved = value.get("cot").asArray()) {
        std::vector<CotDaLuu> columns;
        for (const json::Value& item : *saved) {
            if (!item.get("id").isString()) {
                continue;
            }
            CotDaLuu column;
            column.id = std::string(item.get("id").stringOr());
            const double width = item.get("rong").numberOr(NAN);
            // A missing width reads as NAN and fails the finite test. The range is checked before
            // rounding, so the conversion to int cannot overflow: 72.5 becomes 73, while 0 or
            // 20000 leaves the width unset and the table default applies.
            if (std::isfinite(width) && width >= 1 && width <= 10'000) {
                column.rong = static_cast<int>(std::lround(width));
            }
            column.ghimTrai = item.get("ghim").stringOr() == "trai";
            column.an = item.get("an").boolOr(false);
            columns.push_back(std::move(column));
        }
        state.cot = std::move(columns);
    }
    return state;
}

std::vector<CotHien> cotHienThi(const TrangThaiCot& state)
{
    // Both layouts apply this test, so a hidden group also hides a column that the saved state
    // lists as visible.
    const auto hidden = [&state](const CotCongTrinh& column) {
        return contains(state.an, column.nhom) || contains(state.anRieng, column.id);
    };
    std::vector<CotHien> shown;
    if (!state.cot) {
        for (const CotCongTrinh& column : kColumns) {
            if (!hidden(column)) {
                shown.push_back({&column, column.rong});
            }
        }
        return shown;
    }
    // Two passes over the saved list put the left-fixed columns first while keeping the saved
    // order inside both parts. In this branch a table column that the list does not mention is not
    // shown.
    for (const bool left : {true, false}) {
        for (const CotDaLuu& saved : *state.cot) {
            const CotCongTrinh* column = cotCongTrinh(saved.id);
            if (column == nullptr || saved.ghimTrai != left || saved.an || hidden(*column)) {
                continue;
            }
            // A repeated id keeps its first appearance, and the left pass runs first: an id saved
            // both fixed and free is shown once, as fixed.
            const bool repeated = std::any_of(
                shown.begin(), shown.end(), [column](const CotHien& c) { return c.cot == column; });
            if (!repeated) {
                shown.push_back({column, saved.rong.value_or(column->rong)});
            }
        }
    }
    return shown;
}

std::vector<CotHien> cotTrangIn(const TrangThaiCot& state)
{
    std::vector<CotHien> printed = cotHienThi(state);
    std::erase_if(printed, [](const CotHien& column) { return column.cot->khongIn; });
    return printed;
}

}  // namespace velor::sheets
