#pragma once

// The cells the site transport sheets share: numbers that show 0, missing inputs in pink, the
// typed or computed unit conversion, the sheet-wide wage and a formula's number.

#include <optional>
#include <string>
#include <string_view>

#include "core/number/decimal.h"
#include "sheets/page.h"
#include "sheets/style.h"

namespace velor::sheets::van_chuyen {

// A computed number with `places` decimals (zero shows "0"), right-aligned; pink when `thieu`.
O oSo(const std::optional<Decimal>& value, int places, bool thieu = false,
      const DinhDang& style = {});
// A text cell; pink when `thieu`.
O oChu(std::string text, bool thieu = false, const DinhDang& style = {});
// Sets the tooltip and the edit and click keys of a cell.
void datPhu(O& cell, std::string_view goiY, std::string_view sua = {}, std::string_view bam = {});
// The conversion cell "<value> <norm unit>/<material unit>" with its hint, editable.
O oQuyDoi(const std::optional<Decimal>& quyDoi, bool go, std::string_view donViDinhMuc,
          std::string_view donVi, std::string_view suaKhoa, std::string_view goiYTuTinh);
// A number as a spreadsheet formula writes it: "," decimals, no grouping.
std::string soCongThuc(const Decimal& value);
// "a, b, c".
std::string noiDanhSach(const std::vector<std::string>& items);

}  // namespace velor::sheets::van_chuyen
