#pragma once

// The pages of a print run: every page of the ticked sheets in print order, numbered continuously
// with the outer cover left unnumbered, and the page range the user typed.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "output/render_sheet.h"

namespace velor::output {

// The sheet id of the outer cover, whose pages carry no number.
inline constexpr std::string_view kBiaNgoai = "bia-ngoai";

struct TrangBo {
    const SheetIn* sheet = nullptr;
    std::size_t trang = 0;  // page of that sheet
    std::optional<int> so;  // its number in the set; none on the outer cover
};

// Every page of the sheets in order. The sheets must outlive the result.
std::vector<TrangBo> trangCuaBo(std::span<const SheetInPtr> sheets);

// The positions (zero-based, ascending, each once) that a range text such as "2-3; 5" picks among
// `count` pages; the empty text picks all of them. Nothing when the text is not a valid range:
// items separated by "," or ";", each a page number or "a-b" with 1 <= a <= b <= count.
std::optional<std::vector<std::size_t>> docDaiTrang(std::string_view text, std::size_t count);

// The chosen pages of the set, in order.
std::vector<TrangBo> chonTrang(std::span<const TrangBo> all,
                               std::span<const std::size_t> positions);

}  // namespace velor::output
