#pragma once

// The cells of one worksheet part: merges, borders, values, formulas and styles of every exported
// row and column.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "output/xlsx_export.h"
#include "output/xlsx_links.h"
#include "output/xlsx_styles.h"

namespace velor::xlsx {

// The shared strings part, numbered in first-use order.
class ChuoiChung {
public:
    std::uint32_t chiSo(const std::string& text);
    std::string xml() const;

private:
    std::unordered_map<std::string, std::uint32_t> index_;
    std::vector<const std::string*> order_;
    std::size_t uses_ = 0;
};

// Takes the next piece of a part's text; the piece may be left emptied.
using DayRa = std::function<void(std::string&)>;

struct NguCanhO {
    const SheetXuat& sheet;
    std::size_t chiSoSheet = 0;
    std::size_t soDong = 0;       // exported rows of the page
    const std::vector<int>& cao;  // exported row heights, extra rows included
    BoKieu& kieu;
    ChuoiChung& chuoi;
    GiaiLienKet* lienKet = nullptr;  // nothing when writing plain values
};

// Writes the <sheetData> element to `out` in pieces of about kManhXml bytes, as the rows are
// made, and gives the <mergeCells> element, or the empty text.
std::string vietO(const NguCanhO& context, const DayRa& out);

inline constexpr std::size_t kManhXml = std::size_t{256} << 10;

}  // namespace velor::xlsx
