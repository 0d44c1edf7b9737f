/*
 * Writes the cell part of a worksheet's XML in pieces and returns the merge list separately,
 * because it belongs after the sheet data. Merged ranges and bold rows are worked out once up
 * front, since borders and styles of each cell depend on them. While cells are written, texts and
 * styles are registered in the tables held by the context, and cells refer to them by index. The
 * shared string table is therefore complete only after the sheets using it have been written.
 */
#include "output/xlsx_cells.h"

#include <algorithm>
#include <unordered_map>

#include "core/formula/cell_address.h"
#include "output/xlsx_number.h"
#include "output/xlsx_xml.h"

namespace velor::xlsx {
namespace {

using sheets::KhoaKieu;

struct Range {
    std::size_t top = 0;
    std::size_t left = 0;
    std::size_t bottom = 0;  // inclusive
    std::size_t right = 0;   // inclusive
};

// Which range each cell of the exported grid lies in (-1: none).
struct Ranges {
    std::vector<Range> list;
    std::vector<int> owner;
    std::size_t columns = 0;

    // The grid is stored row by row; no bounds are checked, so row and column must lie inside the
    // exported grid.
    int at(std::size_t row, std::size_t column) const { return owner[row * columns + column]; }
};

// Scans in reading order, so the first range to claim a cell keeps it and a later one that would
// touch it is dropped whole. Spreadsheet programs do not accept overlapping merges.
Ranges merges(const sheets::Trang& page, std::size_t rows)
{
    Ranges out;
    out.columns = page.soCot();
    out.owner.assign(rows * out.columns, -1);
    for (std::size_t r = 0; r < rows; ++r) {
        const sheets::Dong& row = page.row(r);
        for (std::size_t c = 0; c < out.columns && c < row.o.size(); ++c) {
            const sheets::O& cell = row.o[c];
            if (cell.biGop || (cell.gop <= 0 && cell.gopDoc <= 0) || out.at(r, c) >= 0) {
                continue;
            }
            // gop and gopDoc count the extra cells: gop 2 at column 3 ends at column 5. Both ends
            // are cut to the exported grid.
            Range range{
                r, c, std::min(rows - 1, r + static_cast<std::size_t>(std::max(0, cell.gopDoc))),
                std::min(out.columns - 1, c + static_cast<std::size_t>(std::max(0, cell.gop)))};
            // A range cut down to its own cell is no merge.
            if (range.bottom == r && range.right == c) {
                continue;
            }
            // The whole rectangle is tested before any cell is claimed, so a dropped range leaves
            // no marks in owner.
            bool overlaps = false;
            for (std::size_t y = range.top; y <= range.bottom && !overlaps; ++y) {
                for (std::size_t x = range.left; x <= range.right && !overlaps; ++x) {
                    overlaps = out.at(y, x) >= 0;
                }
            }
            if (overlaps) {
                continue;
            }
            const int id = static_cast<int>(out.list.size());
            out.list.push_back(range);
            for (std::size_t y = range.top; y <= range.bottom; ++y) {
                std::fill_n(out.owner.begin() +
                                static_cast<std::ptrdiff_t>(y * out.columns + range.left),
                            range.right - range.left + 1, id);
            }
        }
    }
    return out;
}

// Holds references into the context, which must outlive it. Members are initialised in declaration
// order, and ranges_ is built from page_, so page_ has to stay declared before it.
class CellWriter {
public:
    explicit CellWriter(const NguCanhO& context)
        : context_(context), page_(context.sheet.trang),
          base_(context.sheet.nen ? *context.sheet.nen : context.sheet.trang),
          ranges_(merges(page_, context.soDong))
    {
        for (std::size_t c = 0; c < page_.soCot(); ++c) {
            columnLetters_.push_back(columnLetters(static_cast<int>(c)));
        }
        // Computed once per row because every horizontal rule asks about the rows on both sides of
        // it.
        boldRows_.reserve(context.soDong);
        for (std::size_t r = 0; r < context.soDong; ++r) {
            boldRows_.push_back(hasBoldText(r));
        }
    }

    std::string write(const DayRa& piece)
    {
        std::string data;
        // The size is tested only after a full row, so the buffer gets extra room for the row that
        // passes kManhXml.
        data.reserve(kManhXml + 64 * 1024);
        data += "<sheetData>";
        std::unordered_map<int, std::string> heights;
        // Rows from soDong up to the size of cao are written with their height but without cells.
        for (std::size_t r = 0; r < context_.cao.size(); ++r) {
            // An empty string means this height has not been formatted yet; equal heights reuse
            // the text.
            std::string& height = heights[context_.cao[r]];
            if (height.empty()) {
                // Row heights in the file are in points, 72 per inch against 96 pixels per inch:
                // 20 becomes 15.
                height = soThapPhan(context_.cao[r] * 0.75, 2);
            }
            data += "<row r=\"";
            data += std::to_string(r + 1);
            data += "\" ht=\"";
            data += height;
            data += "\" customHeight=\"1\">";
            if (r < context_.soDong) {
                for (std::size_t c = 0; c < page_.soCot(); ++c) {
                    writeCell(data, r, c);
                }
            }
            data += "</row>";
            // Cutting here makes each piece end on a complete row.
            if (data.size() >= kManhXml) {
                piece(data);
                data.clear();
            }
        }
        data += "</sheetData>";
        piece(data);
        std::string mergeCells;
        // Without merges the element is left out altogether, as an empty list is not valid in the
        // format.
        if (!ranges_.list.empty()) {
            mergeCells = "<mergeCells count=\"" + std::to_string(ranges_.list.size()) + "\">";
            for (const Range& range : ranges_.list) {
                mergeCells += "<mergeCell ref=\"" + address(range.top, range.left) + ":" +
                              address(range.bottom, range.right) + "\"/>";
            }
            mergeCells += "</mergeCells>";
        }
        return mergeCells;
    }

private:
    static std::string address(std::size_t row, std::size_t column)
    {
        // The column goes first and stays zero-based while the row becomes one-based: row 4,
        // column 2 is passed as (2, 5).
        return cellAddress(static_cast<int>(column), static_cast<int>(row) + 1);
    }

    std::string overrideKey(std::size_t row, std::size_t column) const
    {
        return address(row, column);
    }

    sheets::DinhDang style(std::size_t row, std::size_t column) const
    {
        const sheets::DinhDang& built = page_.row(row).at(column).dd;
        // Skips building an address string for each cell when the sheet has no format overrides.
        if (context_.sheet.dinhDang.empty()) {
            return built;
        }
        const auto found = context_.sheet.dinhDang.find(overrideKey(row, column));
        return found != context_.sheet.dinhDang.end() ? built.merged(found->second) : built;
    }

    bool hasBoldText(std::size_t row) const
    {
        const sheets::Dong& cells = page_.row(row);
        for (std::size_t c = 0; c < cells.o.size(); ++c) {
            // Bold formatting on a cell without content does not count.
            if (sheets::coNoiDung(cells.o[c]) && style(row, c).value(KhoaKieu::Dam) == "1") {
                return true;
            }
        }
        return false;
    }

    bool tableCell(std::size_t row, std::size_t column) const
    {
        // The table flag is read from base_, which is nen when the context has one, while contents
        // and formats come from page_. Rows past the end of base_ are outside the table.
        return row < base_.soDong() && base_.row(row).at(column).bang;
    }

    // Between two rows of the table body a rule is dashed, unless either row holds bold text.
    NetVien rule(std::size_t row, std::size_t neighbour, bool exists, std::size_t column) const
    {
        // For row 0 the upper neighbour r - 1 wraps around, and exists stops it from being used.
        // The test treats both rows alike, so the bottom rule of one row and the top rule of the
        // next agree.
        if (exists && neighbour < context_.soDong && tableCell(row, column) &&
            tableCell(neighbour, column) && !boldRows_[row] && !boldRows_[neighbour]) {
            return NetVien::Dut;
        }
        return NetVien::Manh;
    }

    void writeCell(std::string& out, std::size_t r, std::size_t c)
    {
        const int id = ranges_.at(r, c);
        // A cell outside any merge is treated as a range of its own size, so the code below needs
        // no second path.
        const Range range =
            id >= 0 ? ranges_.list[static_cast<std::size_t>(id)] : Range{r, c, r, c};
        const bool topLeft = range.top == r && range.left == c;
        const sheets::O& owner = page_.row(range.top).at(range.left);
        const sheets::DinhDang effective = style(range.top, range.left);

        Vien border;
        // Each cell of a merge carries only the sides on the range's edge: for columns 2 to 4,
        // column 2 gets the left rule, column 4 the right, and column 3 neither.
        if (tableCell(range.top, range.left)) {
            if (c == range.left) {
                border.trai = NetVien::Manh;
            }
            if (c == range.right) {
                border.phai = NetVien::Manh;
            }
            if (r == range.top) {
                border.tren = rule(r, r - 1, r > 0, c);
            }
            if (r == range.bottom) {
                border.duoi = rule(r, r + 1, true, c);
            }
        }
        const CongThucO* formula = nullptr;
        // Only the top-left cell carries content; the others in a merge are written for their
        // border and fill.
        if (topLeft && context_.lienKet != nullptr && !owner.ct.empty()) {
            formula = context_.lienKet->congThuc(context_.chiSoSheet, r, c);
        }
        const std::string text = topLeft ? chuXuat(owner.gt) : std::string();
        const bool hasText = topLeft && sheets::coNoiDung(owner);
        // Returning before the style lookup keeps cells with nothing to show out of both the file
        // and the style table.
        if (!border.coVien() && !coNen(effective) && !hasText && formula == nullptr) {
            return;
        }
        // Left empty when there is a formula, so a cell is written as exactly one of formula,
        // number, text or blank.
        const std::optional<SoHien> number =
            hasText && formula == nullptr ? soHien(owner) : std::nullopt;
        KieuO cellStyle;
        cellStyle.dd = effective;
        cellStyle.vien = border;
        cellStyle.xuong = owner.xuong || range.bottom > range.top;
        const bool right = effective.value(KhoaKieu::Ngang) == "phai";
        // A formula with a text result gets no number format; for others the format also takes
        // into account the rounding found in the formula.
        if (formula != nullptr && formula->giaTri.loai != GiaTri::Loai::Chu) {
            cellStyle.dinhDangSo = dinhDangSo(soHien(owner), right, soLeRound(formula->excel));
        } else if (number) {
            cellStyle.dinhDangSo = dinhDangSo(number, right);
        }
        const std::uint32_t styleIndex = context_.kieu.chiSo(cellStyle);
        out += "<c r=\"";
        out += columnLetters_[c];
        out += std::to_string(r + 1);
        out += "\" s=\"";
        out += std::to_string(styleIndex);
        out += '"';
        if (formula != nullptr) {
            const bool isText = formula->giaTri.loai == GiaTri::Loai::Chu;
            // The result is stored beside the formula, and t="str" marks it as text held in the
            // cell itself, not an index into the shared strings.
            out += isText ? " t=\"str\"><f>" : "><f>";
            themThoat(out, formula->excel);
            out += "</f><v>";
            if (isText) {
                themThoat(out, formula->giaTri.chu);
            } else {
                out += soXml(formula->giaTri.loai == GiaTri::Loai::So ? formula->giaTri.so
                                                                      : Decimal());
            }
            out += "</v></c>";
        } else if (number) {
            out += "><v>";
            out += soXml(number->giaTri);
            out += "</v></c>";
        } else if (hasText) {
            out += " t=\"s\"><v>";
            // Asked for only when the cell is really written, because each call also raises the
            // use count.
            out += std::to_string(context_.chuoi.chiSo(text));
            out += "</v></c>";
        } else {
            out += "/>";
        }
    }

    const NguCanhO& context_;
    const sheets::Trang& page_;
    const sheets::Trang& base_;
    Ranges ranges_;
    std::vector<std::string> columnLetters_;
    std::vector<bool> boldRows_;
};

}  // namespace

std::uint32_t ChuoiChung::chiSo(const std::string& text)
{
    ++uses_;
    // The next index is the number of distinct texts so far: "a", "b", "a" yield 0, 1, 0, with
    // three uses and two entries.
    const auto [found, added] = index_.try_emplace(text, static_cast<std::uint32_t>(order_.size()));
    if (added) {
        // Points at the key inside index_, so keys must not move as the map grows.
        order_.push_back(&found->first);
    }
    return found->second;
}

std::string ChuoiChung::xml() const
{
    std::string out(kKhaiBaoXml);
    out += "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
           std::to_string(uses_) + "\" uniqueCount=\"" + std::to_string(order_.size()) + "\">";
    // Entries must come out in order_ sequence, since cells refer to them by position.
    for (const std::string* text : order_) {
        // The space attribute keeps leading and trailing blanks of a text from being dropped on
        // reading.
        out += "<si><t xml:space=\"preserve\">";
        themThoat(out, *text);
        out += "</t></si>";
    }
    out += "</sst>";
    return out;
}

std::string vietO(const NguCanhO& context, const DayRa& out)
{
    return CellWriter(context).write(out);
}

}  // namespace velor::xlsx
