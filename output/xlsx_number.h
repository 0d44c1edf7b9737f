#pragma once

// The numbers sheet cells show, and the spreadsheet number formats that show them the same way.

#include <optional>
#include <string>
#include <string_view>

#include "core/number/decimal.h"
#include "sheets/page.h"

namespace velor::xlsx {

struct SoHien {
    Decimal giaTri;  // the value (a percentage already divided by 100)
    int soLe = 0;    // decimals shown
    bool phanTram = false;
    bool nhom = false;  // thousands grouping (also for values below 1,000)
};

// The number a shown text stands for: grouped ("1.234,5") or plain ("1234,5"), optional "-" and
// "%", at most 15 digits; `so` gives the exact value when the cell has one.
std::optional<SoHien> soHien(std::string_view text, const std::optional<Decimal>& so = {});
inline std::optional<SoHien> soHien(const sheets::O& cell)
{
    return soHien(cell.gt, cell.so);
}

// "#,##0.00", "0", "0.0%"...: grouping when the shown number groups, when there is none or when
// the cell is right-aligned; `roundPlaces` is n of a ROUND(…,n) formula, raising the decimals to
// min(n, 4).
std::string dinhDangSo(const std::optional<SoHien>& shown, bool rightAligned,
                       std::optional<int> roundPlaces = std::nullopt);

// n of a formula text of the form ROUND(…,n), else nothing.
std::optional<int> soLeRound(std::string_view formula);

// The value as spreadsheet XML number text.
std::string soXml(const Decimal& value);

}  // namespace velor::xlsx
