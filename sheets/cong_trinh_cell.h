#pragma once

// What a work item row of the worksheet shows in one column: the one rule for the grid on the
// screen and for the printed page. The screen adds its colours and tooltips, the page its line
// breaks, styles and link formulas; neither decides a text of its own.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/worksheet/cell_refs.h"
#include "core/worksheet/ket_qua.h"

namespace velor::sheets {

// What a column shows, found once per page rather than once per cell.
enum class LoaiCot { Stt, Ma, Ten, VanBan, KlMot, Kl, DonGia, ThanhTien, HeSo, TruongKhac };

struct CotIn {
    LoaiCot loai = LoaiCot::TruongKhac;
    std::size_t nhom = 0;  // the cost group of DonGia, ThanhTien and HeSo columns
};

CotIn loaiCot(std::string_view id);

struct ChuOCongTrinh {
    std::string chu;            // the text, its internal references in A1 form
    std::string hauTo;          // " = <quantity>" after a measurement formula, else empty
    std::optional<Decimal> so;  // the number behind a number text
    bool oNhap = false;         // the row's `oNhap` text for the column stands in for the value
    bool goTay = false;         // shows what the user typed (`oNhap`, a typed number or STT)
    bool congThuc = false;      // a measurement line's formula followed by its quantity
    std::string chuGo;          // a typed number's text, when it gives no value to show
    bool goSai = false;         // that typed text is no number or formula: `chuGo` holds it
};

// The cell of work item row `index` of `rows` in column `columnId` (of kind `kind`), from its
// computed result and its task or heading number `stt`.
ChuOCongTrinh chuOCongTrinh(const json::Array& rows, std::size_t index, const KetQuaDong& computed,
                            const CotIn& kind, std::string_view columnId, std::string_view stt,
                            const BanDoDiaChi& diaChi);

// The text of title row `which` (0 the title, 1 the circular, 2 "Công trình: " and the project
// name, 3 "Hạng mục: " and the work item name).
std::string chuTieuDeCongTrinh(std::size_t which, const json::Value& duAn,
                               const json::Value& hangMuc);

// What the total row holds in a column besides the totals: "THM" in `ma`, "TỔNG HẠNG MỤC" in
// `ten`, else nothing.
std::string_view chuDongTongHangMuc(std::string_view columnId);

// The trimmed text of the heading a subtotal row closes, or "".
std::string_view tenDauMucCuaTong(const json::Array& rows, std::size_t at);

}  // namespace velor::sheets
