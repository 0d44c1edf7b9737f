#pragma once

// The cells the site transport sheets share: numbers that show 0, missing inputs in pink, the
// typed or computed unit conversion, the sheet-wide wage and a formula's number.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "sheets/builder.h"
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
// The cost per material unit, bold, keyed "<record>.<code>", with the rounding formula of
// {<prefix>.<code>.cong}*{….gia}, plus {….ca}*{….giaMay} when a machine works, times the
// conversion (in parentheses on the loading and lifting sheets); the missing inputs as its tooltip.
struct CongThucChiPhi {
    std::string_view banGhi;  // "cuocBo", "bocXep", "lenCao"
    std::string_view tienTo;  // "bo", "bx", "lc"
    bool ngoac = true;
    bool may = false;
};
O oChiPhi(const std::optional<Decimal>& value, std::string_view code, const CongThucChiPhi& ct,
          const std::optional<Decimal>& quyDoi, const std::vector<std::string>& thieu);
// The head of a transport sheet: its title, the italic line of the norms it follows and
// "Công trình: <name>".
void dauTrangVanChuyen(SheetBuilder& builder, std::string_view tieuDe, std::string_view canCu,
                       const json::Value& duAn);
// A table row across every column, italic: a sheet's closing remark.
void dongGhiChu(SheetBuilder& builder, std::string text);
// The legend in italics under the table, outside its borders.
void dongChuGiai(SheetBuilder& builder, std::string_view text);
// A number as a spreadsheet formula writes it: "," decimals, no grouping.
std::string soCongThuc(const Decimal& value);
// "a, b, c".
std::string noiDanhSach(const std::vector<std::string>& items);

}  // namespace velor::sheets::van_chuyen
