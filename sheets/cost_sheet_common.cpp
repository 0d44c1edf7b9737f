/*
 * Builds the cells, rows and signature blocks that the cost sheets share. The dat... functions
 * fill a cell in place, and their o... counterparts make a new cell and pass it through the same
 * code, so both give the same result. A HangBang is sized from the builder, filled by column and
 * then moved into it. The signature functions turn column positions into shares of the page width
 * and return the layout as JSON, with kyCacNguoi doing the work for the one-signer and two-signer
 * forms.
 */
#include "sheets/cost_sheet_common.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "sheets/titles.h"

namespace velor::sheets::cost_sheets {
namespace {

// Consumption rates and mix amounts are never written with more places than this.
constexpr int kRatePlaces = 12;
// Height of one line in a signature block; the starting offsets and signing room below are
// multiples of it.
constexpr int kLine = 26;

// A value of blanks only comes back empty, so a date typed as spaces counts as no date.
std::string field(const json::Value& thongTin, std::string_view key)
{
    return std::string(trimBlanks(thongTin.get(key).stringOr()));
}

}  // namespace

SheetBuilder taoBuilder(std::span<const Cot> columns)
{
    std::vector<double> widths;
    widths.reserve(columns.size());
    for (const Cot& column : columns) {
        widths.push_back(column.rong);
    }
    return SheetBuilder(std::span<const double>(widths));
}

void dongTenCot(SheetBuilder& builder, std::span<const Cot> columns)
{
    // Built once and shared by later calls, since the header style does not depend on the columns.
    static const DinhDang style = ghepKieu({dam(), giua()});
    std::vector<ODat> cells;
    cells.reserve(columns.size());
    for (std::size_t k = 0; k < columns.size(); ++k) {
        O cell = oChu(std::string(columns[k].ten), style);
        cell.xuong = true;
        cells.push_back({static_cast<int>(k), std::move(cell)});
    }
    builder.dongBang(std::move(cells));
}

HangBang::HangBang(const SheetBuilder& builder)
{
    // The row takes its size here, so it must be appended to a builder with the same number of
    // columns.
    row_.o.resize(static_cast<std::size_t>(builder.soCot()));
}

void HangBang::dat(int column, O cell)
{
    // A column outside the row is ignored and the cell dropped, whereas operator[] does no check
    // and needs a valid index.
    if (column >= 0 && static_cast<std::size_t>(column) < row_.o.size()) {
        row_.o[static_cast<std::size_t>(column)] = std::move(cell);
    }
}

void HangBang::them(SheetBuilder& builder, std::optional<Nguon> source)
{
    // Cells that were never filled are marked too, so that blank ones still belong to the table.
    for (O& cell : row_.o) {
        cell.bang = true;
    }
    row_.nguon = std::move(source);
    // The row is moved out, so a HangBang can be appended once only; make a new one for the next
    // row.
    builder.themDong(std::move(row_));
}

void dauTrang(SheetBuilder& builder, std::string_view title, const json::Value& duAn,
              const json::Value& hangMuc)
{
    dongTieuDe(builder, title);
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    dongNhan(builder, "Hạng mục", hangMuc.get("ten").stringOr(), false);
}

O& datSo(O& cell, const std::optional<Decimal>& value, int places, const DinhDang& style)
{
    cell.gt = formatNumber(value, places);
    // The number follows the text: a value shown as blank leaves `so` untouched, so pass a cell
    // that holds no earlier number. With 0 places, 1234.6 is shown rounded while `so` keeps
    // 1234.6.
    if (!cell.gt.empty()) {
        cell.so = value;
    }
    cell.dd = style;
    cell.lienKet = true;
    return cell;
}

O oSo(const std::optional<Decimal>& value, int places, const DinhDang& style)
{
    O cell;
    datSo(cell, value, places, style);
    return cell;
}

O oTien(const Decimal& value, const DinhDang& style, std::string key, std::string formula)
{
    O cell = oSo(value, 0, style);
    // The key is set even when the amount is zero and shows blank, so formulas elsewhere can still
    // refer to the cell.
    cell.khoa = std::move(key);
    if (!formula.empty()) {
        cell.ct = {std::move(formula)};
    }
    return cell;
}

O& datMuc(O& cell, std::string_view canonical, bool percentage, const DinhDang& style)
{
    cell.dd = style;
    cell.lienKet = true;
    // Style and lock are already set at this point, so an unreadable text gives a blank cell that
    // looks like its neighbours.
    if (!isCanonical(canonical)) {
        return cell;
    }
    const Decimal value = canonicalOr(canonical, Decimal());
    cell.gt = formatNumber(value, kRatePlaces);
    if (!cell.gt.empty()) {
        cell.so = value;
        // The sign is added only to a text that is there, so a zero rate stays blank instead of
        // showing a lone "%". The value is not divided by 100: "2" shows as "2%" and `so` holds 2.
        if (percentage) {
            cell.gt += '%';
        }
    }
    return cell;
}

O oMuc(std::string_view canonical, bool percentage, const DinhDang& style)
{
    O cell;
    datMuc(cell, canonical, percentage, style);
    return cell;
}

// Unlike the number cells, a text cell is not locked here.
O& datChu(O& cell, std::string text, const DinhDang& style)
{
    cell.gt = std::move(text);
    cell.dd = style;
    return cell;
}

O oChu(std::string text, const DinhDang& style)
{
    O cell;
    datChu(cell, std::move(text), style);
    return cell;
}

std::shared_ptr<const OPhu> phuO(std::string_view tip, std::optional<Nguon> source,
                                 std::string_view editKey)
{
    // The texts are copied into strings, so the views passed in need not outlive the call.
    OPhu attributes;
    attributes.goiY = std::string(tip);
    attributes.nguon = std::move(source);
    attributes.sua = std::string(editKey);
    return phu(std::move(attributes));
}

std::string_view tenNhom(std::string_view nhom)
{
    // Any code other than "NC" and "M" counts as material, in agreement with index 0 from
    // chiSoNhom; change the two together.
    return nhom == "NC" ? "Nhân công" : nhom == "M" ? "Máy thi công" : "Vật liệu";
}

std::size_t chiSoNhom(std::string_view nhom)
{
    return nhom == "NC" ? 1 : nhom == "M" ? 2 : 0;
}

Nguon nguonBangTinh(std::string_view lineId, std::string_view workItemId)
{
    // The id "d7:2" gives the row "d7"; an id without a colon is used whole.
    return Nguon{"cong-trinh", std::string(lineId.substr(0, lineId.find(':'))),
                 std::string(workItemId)};
}

namespace {

// The share of the page width before a place and its own share.
std::pair<double, double> shareOf(std::span<const int> widths, ViTri at)
{
    // With widths 10, 20, 30, 40 and a place at column 1 spanning 2, the sum before is 10 and its
    // own is 50 of 100, giving 0.1 and 0.5. Places past the last column are cut to the end, and a
    // zero total gives zero shares instead of a division by zero. The column must not be negative.
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    const auto begin = widths.begin();
    const auto from = begin + std::min<std::ptrdiff_t>(at.cot, std::ssize(widths));
    const auto to = begin + std::min<std::ptrdiff_t>(at.cot + at.soCot, std::ssize(widths));
    const double before = std::accumulate(begin, from, 0.0);
    const double own = std::accumulate(from, to, 0.0);
    return {total > 0 ? before / total : 0.0, total > 0 ? own / total : 0.0};
}

json::Object datedBlock(json::Object block, const json::Value& thongTin)
{
    // `set` returns the changed object, hence the assignments. The date line is asked for even
    // when no date is stored; only its text is then left out.
    block = block.set("ngay", true);
    if (const std::string date = field(thongTin, "ngayLap"); !date.empty()) {
        block = block.set("chuNgay", date);
    }
    return block;
}

}  // namespace

json::Value kyCacNguoi(std::span<const int> widths, const json::Value& thongTin,
                       std::span<const NguoiKy> signers, int top, int cao)
{
    // Must be known before the first block is placed, because an undated signer may come before
    // the dated one.
    const bool anyDated =
        std::any_of(signers.begin(), signers.end(), [](const NguoiKy& s) { return s.ngay; });
    json::Array blocks;
    for (std::size_t i = 0; i < signers.size(); ++i) {
        const NguoiKy& signer = signers[i];
        const auto [x, rong] = shareOf(widths, signer.at);
        // Undated blocks start one line lower, so that the titles line up.
        json::Object block{{"id", "md" + std::to_string(i)},
                           {"x", x},
                           {"rong", rong},
                           {"y", top + (anyDated && !signer.ngay ? kLine : 0)},
                           {"cao", cao},
                           {"chucDanh", signer.chucDanh},
                           {"ten", signer.ten}};
        if (signer.ngay) {
            block = datedBlock(std::move(block), thongTin);
        }
        blocks = blocks.push_back(std::move(block));
    }
    return json::Object{{"khoi", std::move(blocks)}};
}

json::Value kyHaiNguoi(std::span<const int> widths, const json::Value& thongTin, ViTri first,
                       ViTri second)
{
    const bool review = thongTin.get("thamTra").boolOr(false);
    // The first signer is undated and the second dated, so with a top of 26 the blocks start at 52
    // and 26. The name fields are the same for preparing and reviewing; only the titles change.
    const NguoiKy signers[2] = {
        {first, review ? "NGƯỜI THẨM TRA" : "NGƯỜI LẬP", field(thongTin, "kySuLap"), false},
        {second, review ? "CHỦ TRÌ THẨM TRA" : "NGƯỜI CHỦ TRÌ", field(thongTin, "chuTri"), true},
    };
    return kyCacNguoi(widths, thongTin, signers, kLine, 3 * kLine);
}

json::Value kyMotNguoi(std::span<const int> widths, const json::Value& thongTin,
                       std::string_view title, ViTri at)
{
    // The name is left empty, so the block carries just the title and the date line.
    const NguoiKy signer[1] = {{at, title, std::string(), true}};
    return kyCacNguoi(widths, thongTin, signer, 0, 4 * kLine);
}

}  // namespace velor::sheets::cost_sheets
