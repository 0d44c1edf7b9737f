/*
 * Writes the heading rows shared by the sheets: titles, labelled values, the regulation line and
 * the two-sided letterhead. Each function appends to the builder it is given, so the order of
 * calls is the order of rows on the page. Widths are taken from the builder's columns, except in
 * the letterhead, which is laid out for eight columns. Some cells are locked and the name rows
 * carry formulas.
 */
#include "sheets/titles.h"

#include <algorithm>
#include <string>
#include <vector>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "core/number/blanks.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace {

constexpr std::string_view kDots = "……………………………";
constexpr std::string_view kRule = "-------------o0o-------------";

// Cell spans count the columns beyond the first, so the last index is also the span of a full row.
// The floor of 0 covers a builder without columns.
int lastColumn(const SheetBuilder& builder)
{
    return std::max(0, builder.soCot() - 1);
}

// One letterhead line before it becomes a cell; lineCell() turns the flags into style, lock and
// wrapping.
struct Line {
    std::string text;
    bool bold = false;
    bool locked = false;
    bool wraps = false;
};

O lineCell(const Line& line, int span)
{
    O cell;
    cell.gt = line.text;
    cell.dd = line.bold ? ghepKieu({dam(), giua()}) : giua();
    cell.gop = span;
    cell.xuong = line.wraps;
    cell.lienKet = line.locked;
    return cell;
}

}  // namespace

std::string vietHoa(std::string_view text)
{
    // Goes through Unicode text with the Vietnamese locale, because changing case byte by byte
    // would miss the accented letters, which take several bytes in UTF-8.
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    unicode.toUpper(icu::Locale("vi"));
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

void dongCanCu(SheetBuilder& builder, std::string_view text)
{
    O cell;
    cell.gt = std::string(text);
    cell.dd = ghepKieu({nghieng(), giua()});
    cell.gop = lastColumn(builder);
    cell.xuong = true;
    builder.dong({{0, std::move(cell)}});
}

void dongTieuDe(SheetBuilder& builder, std::string_view title)
{
    O cell;
    cell.gt = std::string(title);
    cell.dd = ghepKieu({dam(), giua(), coChu("16")});
    cell.gop = lastColumn(builder);
    builder.dong({{0, std::move(cell)}}, 30);
}

void dongNhan(SheetBuilder& builder, std::string_view label, std::string_view value, bool locked)
{
    O cell;
    cell.gt = noi({label, ": ", value});
    cell.dd = ghepKieu({dam(), giua()});
    cell.gop = lastColumn(builder);
    cell.xuong = true;
    cell.lienKet = locked;
    // The match is on the exact label text. A label spelled differently still makes a row, but
    // without the link to the name.
    if (label == "Công trình") {
        cell.ct = {"?{ct.ten@*}"};
    } else if (label == "Hạng mục") {
        cell.ct = {"?{hm.ten}"};
    }
    builder.dong({{0, std::move(cell)}});
}

void dongNhanGiaTri(SheetBuilder& builder, int column, std::string_view label,
                    std::string_view value)
{
    O head;
    head.gt = std::string(label) + ":";
    head.dd = dam();
    O body;
    body.gt = std::string(value);
    body.dd = dam();
    body.xuong = true;
    body.lienKet = true;
    // The value starts one column after the label. With nine columns and the label in column 2,
    // the span is 8-2-1 = 5, from column 3 to column 8.
    body.gop = std::max(0, lastColumn(builder) - column - 1);
    builder.dong({{column, std::move(head)}, {column + 1, std::move(body)}});
}

int dauHoSo(SheetBuilder& builder, const json::Value& thongTin)
{
    const auto field = [&thongTin](std::string_view key) {
        return std::string(trimBlanks(thongTin.get(key).stringOr()));
    };
    std::vector<Line> left;
    const std::string unit = field("donViTuVan");
    // Without a consultant the dotted line stays unlocked so that it can be filled in; a known
    // name is upper-cased and locked.
    left.push_back(unit.empty() ? Line{std::string(kDots), true, false, true}
                                : Line{vietHoa(unit), true, true, true});
    if (const std::string address = field("diaChiTuVan"); !address.empty()) {
        left.push_back({"Địa chỉ: " + address, false, true, true});
    }
    if (const std::string phone = field("dienThoaiTuVan"); !phone.empty()) {
        left.push_back({"Điện thoại: " + phone, false, true, true});
    }
    left.push_back({std::string(kRule), false, false, true});
    const std::vector<Line> right = {{"CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM", true},
                                     {"Độc lập - Tự do - Hạnh phúc", true},
                                     {std::string(kRule), false}};
    // The left side has two to four lines and the right side three, so the block is three or four
    // rows high. The shorter side leaves its part of a row empty.
    const std::size_t rows = std::max(left.size(), right.size());
    for (std::size_t k = 0; k < rows; ++k) {
        std::vector<ODat> cells;
        if (k < left.size()) {
            cells.push_back({0, lineCell(left[k], 3)});
        }
        if (k < right.size()) {
            cells.push_back({4, lineCell(right[k], 3)});
        }
        builder.dong(std::move(cells));
    }
    return static_cast<int>(rows);
}

}  // namespace velor::sheets
