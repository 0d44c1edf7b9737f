#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"
#include "sheets/builder.h"
#include "sheets/page.h"
#include "tests/support/norms_fixture.h"

namespace velor::sheets::fixture {

using test_support::parse;

inline O text(std::string value)
{
    O cell;
    cell.gt = std::move(value);
    return cell;
}

// A page of the given widths (used as they are) whose rows hold the given texts, one list of
// column texts per row; an empty text is a blank cell.
inline Trang page(std::vector<int> widths, const std::vector<std::vector<std::string>>& rows)
{
    SheetBuilder builder = SheetBuilder::theoDoRong(std::move(widths));
    for (const auto& texts : rows) {
        std::vector<ODat> cells;
        for (std::size_t c = 0; c < texts.size(); ++c) {
            if (!texts[c].empty()) {
                cells.push_back({static_cast<int>(c), text(texts[c])});
            }
        }
        builder.dong(std::move(cells));
    }
    return builder.ket();
}

// The texts a page's row shows, the blank cells left out, joined by " | ".
inline std::string rowText(const Trang& trang, std::size_t row)
{
    std::string out;
    for (const O& cell : trang.row(row).o) {
        if (!cell.gt.empty()) {
            out += (out.empty() ? "" : " | ") + cell.gt;
        }
    }
    return out;
}

// The texts of a page's row, one per cell it holds.
inline std::vector<std::string> texts(const Trang& trang, std::size_t row)
{
    std::vector<std::string> out;
    for (const O& cell : trang.row(row).o) {
        out.push_back(cell.gt);
    }
    return out;
}

}  // namespace velor::sheets::fixture
