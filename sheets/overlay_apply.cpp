/*
 * Builds the shown page from a built page and its hand edits. phuTrang reorders the rows, adds the
 * signature row and keeps that as `goc`; texts and merges are then laid over a copy, `hien`, while
 * styles and fixed sizes go into maps beside it. The order matters because addresses refer to rows
 * after reordering, and the limits are taken from `goc`. Pages share their rows through pointers,
 * so RowEditor copies a row before changing it and `goc` keeps its contents.
 */
#include "sheets/overlay_apply.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "core/formula/cell_address.h"
#include "sheets/signature_layout.h"

namespace velor::sheets {
namespace {

// Copies rows on their first change; the page sees each copy at once.
class RowEditor {
public:
    // The editor keeps a reference to the page and remembers copies by row index, so the page must
    // outlive it and its rows must not be reordered meanwhile.
    explicit RowEditor(Trang& page) : page_(page) {}

    // Rows missing up to `row` are added first, so a caller must check the index against the
    // limits. Later edits of a row reuse its first copy.
    Dong& edit(std::size_t row)
    {
        while (page_.dong.size() <= row) {
            page_.dong.push_back(dongTrong());
        }
        auto& fresh = fresh_[row];
        if (!fresh) {
            fresh = std::make_shared<Dong>(*page_.dong[row]);
            page_.dong[row] = fresh;
        }
        return *fresh;
    }

    // Widens a short row as needed. The reference holds until the same row is widened again, as
    // the resize may move its cells.
    O& cell(std::size_t row, std::size_t column)
    {
        Dong& line = edit(row);
        if (line.o.size() <= column) {
            line.o.resize(column + 1);
        }
        return line.o[column];
    }

private:
    Trang& page_;
    std::unordered_map<std::size_t, std::shared_ptr<Dong>> fresh_;
};

// Zero-based corners, with bottom and right included.
struct Range {
    std::size_t top = 0;
    std::size_t left = 0;
    std::size_t bottom = 0;
    std::size_t right = 0;
};

// Address rows are one-based and columns zero-based, hence `>` for rows but `>=` for columns: with
// a limit of 1040 rows, row 1040 passes and becomes index 1039.
std::optional<CellAddress> addressWithin(std::string_view text, const GioiHan& limits)
{
    const std::optional<CellAddress> address = parseCellAddress(text);
    if (!address || static_cast<std::size_t>(address->row) > limits.soDong ||
        static_cast<std::size_t>(address->column) >= limits.soCot) {
        return std::nullopt;
    }
    return address;
}

// A lone address is a range of one cell, and the corners may come in either order: "C5:A2" gives
// top 1, left 0, bottom 4, right 2.
std::optional<Range> rangeWithin(std::string_view text, const GioiHan& limits)
{
    const std::size_t colon = text.find(':');
    const std::optional<CellAddress> first = addressWithin(text.substr(0, colon), limits);
    const std::optional<CellAddress> last =
        colon == std::string_view::npos ? first : addressWithin(text.substr(colon + 1), limits);
    if (!first || !last) {
        return std::nullopt;
    }
    const auto row = [](int one) { return static_cast<std::size_t>(one - 1); };
    const auto column = [](int zero) { return static_cast<std::size_t>(zero); };
    return Range{
        row(std::min(first->row, last->row)), column(std::min(first->column, last->column)),
        row(std::max(first->row, last->row)), column(std::max(first->column, last->column))};
}

// Rejects fractions and non-numbers; the bound of 1e15 keeps the cast within the range of int64.
std::optional<std::int64_t> wholeNumber(const json::Value& value)
{
    const double number = value.numberOr(NAN);
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 1e15) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

}  // namespace

GioiHan gioiHanCua(const Trang& base)
{
    return {base.soDong() + kDongVuotToiDa, base.soCot() + kCotVuotToiDa};
}

DinhDang TrangDaPhu::kieu(std::size_t row, std::size_t column) const
{
    // A row past the shown page has an empty built style, so an override stored for it still takes
    // effect.
    const DinhDang& built = row < hien.soDong() ? hien.row(row).at(column).dd : DinhDang();
    const auto found = dinhDang.find(khoaO(row, column));
    return found != dinhDang.end() ? built.merged(found->second) : built;
}

// `thu` lists built row indexes, -1 standing for a blank row; built rows from `n` on follow after
// the list. With 5 rows, n = 3 and thu = [2, -1, 0], the result is 2, blank, 0, 3, 4, and row 1 is
// left out.
Trang apThuTuDong(Trang page, const json::Value& dongTrang)
{
    const json::Array* order = dongTrang.get("thu").asArray();
    if (order == nullptr) {
        return page;
    }
    const std::size_t built = page.soDong();
    const std::optional<std::int64_t> n = wholeNumber(dongTrang.get("n"));
    // Without a usable `n` nothing is appended, so rows absent from the list disappear; clamping
    // keeps the subtraction below from wrapping.
    const std::size_t from = n ? static_cast<std::size_t>(std::clamp<std::int64_t>(
                                     *n, 0, static_cast<std::int64_t>(built)))
                               : built;
    DongPtr blank;
    std::vector<DongPtr> rows;
    rows.reserve(order->size() + built - from);
    for (const json::Value& entry : *order) {
        const std::optional<std::int64_t> index = wholeNumber(entry);
        if (!index) {
            continue;
        }
        if (*index == -1) {
            // All blanks share one row object, which works because RowEditor copies a row before
            // editing it. Its first cell spans the full width, gop being one less than the column
            // count.
            if (!blank) {
                Dong row;
                row.o.resize(page.soCot());
                if (!row.o.empty()) {
                    row.o[0].gop = static_cast<int>(page.soCot()) - 1;
                    row.o[0].xuong = true;
                }
                blank = std::make_shared<const Dong>(std::move(row));
            }
            rows.push_back(blank);
        } else if (*index >= 0 && static_cast<std::size_t>(*index) < built) {
            rows.push_back(page.dong[static_cast<std::size_t>(*index)]);
        }
    }
    for (std::size_t k = from; k < built; ++k) {
        rows.push_back(page.dong[k]);
    }
    page.dong = std::move(rows);
    return page;
}

Trang themDongKy(Trang page, const json::Value& layout, std::optional<std::size_t>& dongKy)
{
    // Cleared first, so a page without a signature block leaves no index from an earlier call.
    dongKy.reset();
    if (!coKhoiKy(layout)) {
        return page;
    }
    Dong row;
    row.ky = true;
    row.cao = std::max(kCoNhoNhat, static_cast<int>(std::ceil(chieuCaoBoCuc(layout))) + 8);
    // The index is taken before the push, when the row count equals the position of the new row.
    dongKy = page.soDong();
    page.dong.push_back(std::make_shared<const Dong>(std::move(row)));
    if (page.laBia()) {
        page.dong.push_back(dongTrong());
    }
    return page;
}

// Lays hand texts over cells, adding rows and columns where an address lies past the page but
// within the limits. Entries with a bad address or a non-string value are skipped.
Trang apNoiDung(Trang page, const json::Object& texts, const GioiHan& limits)
{
    RowEditor rows(page);
    for (const auto& [address, text] : texts) {
        const std::optional<CellAddress> at = addressWithin(address, limits);
        if (!at || !text.isString()) {
            continue;
        }
        const auto row = static_cast<std::size_t>(at->row - 1);
        const auto column = static_cast<std::size_t>(at->column);
        if (row < page.soDong()) {
            const O& current = page.row(row).at(column);
            // Cells with `lienKet` set or a non-empty `sua()` keep their built content.
            if (current.lienKet || !current.sua().empty()) {
                continue;
            }
        }
        O& cell = rows.cell(row, column);
        cell.gt = std::string(text.stringOr());
        // The formula text and number go too, or the cell would still carry values that no longer
        // match its text.
        cell.ct.clear();
        cell.so.reset();
    }
    return page;
}

// Removals run before additions, so an area whose merge is undone can be merged anew in the same
// call. A removal must name the top-left cell of a merge; other addresses are passed over.
Trang apGop(Trang page, std::span<const std::string> them, std::span<const std::string> bo,
            const GioiHan& limits)
{
    RowEditor rows(page);
    for (const std::string& address : bo) {
        const std::optional<CellAddress> at = addressWithin(address, limits);
        if (!at || static_cast<std::size_t>(at->row) > page.soDong()) {
            continue;
        }
        const auto row = static_cast<std::size_t>(at->row - 1);
        const auto column = static_cast<std::size_t>(at->column);
        const O& built = page.row(row).at(column);
        if (built.gop <= 0 && built.gopDoc <= 0) {
            continue;
        }
        // Both bounds are worked out before the edits, because changing a cell can replace the row
        // that `built` refers to.
        const std::size_t bottom =
            std::min(page.soDong() - 1, row + static_cast<std::size_t>(std::max(0, built.gopDoc)));
        const std::size_t right = column + static_cast<std::size_t>(std::max(0, built.gop));
        for (std::size_t r = row; r <= bottom; ++r) {
            const std::size_t end = std::min(right + 1, page.row(r).o.size());
            for (std::size_t c = column; c < end; ++c) {
                // Testing first avoids copying rows that have no covered cell here.
                if (page.row(r).o[c].biGop) {
                    rows.cell(r, c).biGop = false;
                }
            }
        }
        O& topLeft = rows.cell(row, column);
        topLeft.gop = 0;
        topLeft.gopDoc = 0;
    }
    for (const std::string& text : them) {
        const std::optional<Range> range = rangeWithin(text, limits);
        if (!range) {
            continue;
        }
        const int width = static_cast<int>(range->right - range->left);
        for (std::size_t r = range->top; r <= range->bottom; ++r) {
            for (std::size_t c = range->left; c <= range->right; ++c) {
                O& cell = rows.cell(r, c);
                if (r == range->top && c == range->left) {
                    cell.gop = width;
                    cell.gopDoc = static_cast<int>(range->bottom - range->top);
                    cell.biGop = false;
                    continue;
                }
                cell.biGop = true;
                // The left cell of each lower row keeps the width as well as the covered flag: for
                // "B2:D4", B2 gets gop 2 and gopDoc 2, B3 and B4 get gop 2 and biGop, and the
                // other cells just biGop.
                if (c == range->left) {
                    cell.gop = width;
                }
            }
        }
    }
    return page;
}

TrangDaPhu phuTrang(Trang built, const LopPhu& overlays)
{
    TrangDaPhu result;
    Trang ordered = apThuTuDong(std::move(built), overlays.dongTrang);
    // The signature layout is worked out on the reordered page, before that page is moved into the
    // next step.
    const json::Value layout = boCucKy(overlays.chuKy, ordered);
    result.goc = themDongKy(std::move(ordered), layout, result.dongKy);
    const GioiHan limits = gioiHanCua(result.goc);
    result.hien = apGop(apNoiDung(result.goc, overlays.noiDung, limits), overlays.gopThem,
                        overlays.gopBo, limits);
    for (const auto& [address, partial] : overlays.dinhDang) {
        const std::optional<CellAddress> at = addressWithin(address, limits);
        const DinhDang style = DinhDang::fromJson(partial);
        if (at && !style.empty()) {
            // Styles stay out of the cells and are merged on reading by TrangDaPhu::kieu.
            result.dinhDang.emplace(
                khoaO(static_cast<std::size_t>(at->row - 1), static_cast<std::size_t>(at->column)),
                style);
        }
    }
    for (const auto& [row, height] : overlays.caoDong) {
        if (static_cast<std::size_t>(row) < limits.soDong) {
            result.caoCoDinh.emplace(row, height);
        }
    }
    // Taken over without a limit check; rongCotTuDong skips columns the page lacks.
    result.rongCoDinh = overlays.rongCot;
    return result;
}

}  // namespace velor::sheets
