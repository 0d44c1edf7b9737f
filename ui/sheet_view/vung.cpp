/*
 * Converts cell ranges to text and back, counting rows from 0 in the range and from 1 in the
 * address.
 */
#include "ui/sheet_view/vung.h"

#include <algorithm>

#include "core/formula/cell_address.h"

namespace velor::ui {

std::string diaChi(std::size_t row, std::size_t column)
{
    return cellAddress(static_cast<int>(column), static_cast<int>(row + 1));
}

std::string vungSangChu(const Vung& range)
{
    return diaChi(range.tren, range.trai) + ":" + diaChi(range.duoi, range.phai);
}

std::optional<Vung> docVung(std::string_view text)
{
    // Without a colon the whole text is one address, used for both corners.
    const std::size_t colon = text.find(':');
    const std::optional<CellAddress> first = parseCellAddress(text.substr(0, colon));
    const std::optional<CellAddress> last =
        colon == std::string_view::npos ? first : parseCellAddress(text.substr(colon + 1));
    if (!first || !last) {
        return std::nullopt;
    }
    const auto row = [](int number) { return static_cast<std::size_t>(number - 1); };
    const auto column = [](int index) { return static_cast<std::size_t>(index); };
    // Corners may come in either order: row numbers 5 and 2 become rows 1 to 4. An address that
    // cannot be parsed has already given an empty result.
    return Vung{row(std::min(first->row, last->row)), row(std::max(first->row, last->row)),
                column(std::min(first->column, last->column)),
                column(std::max(first->column, last->column))};
}

}  // namespace velor::ui
