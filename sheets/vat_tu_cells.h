#pragma once

// What the resource summary sheets share: their styles, the typed price cells and the tooltips
// that say where a published price came from.

#include <optional>
#include <string>
#include <string_view>

#include "core/costs/vat_tu.h"
#include "core/document/json_value.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/page.h"
#include "sheets/style.h"

namespace velor::sheets::vat_tu {

struct Kieu {
    DinhDang tron;
    DinhDang giuaK = giua();
    DinhDang phaiK = phai();
    DinhDang damK = dam();
    DinhDang damGiua = ghepKieu({dam(), giua()});
    DinhDang damPhai = ghepKieu({dam(), phai()});
    DinhDang xam = ghepKieu({phai(), mauChu(kMauXam)});
    DinhDang xanh = ghepKieu({phai(), mauChu(kMauXanhDuong)});
    DinhDang tong = ghepKieu({dam(), mauChu(kMauXanhDuong)});
    DinhDang tongPhai = ghepKieu({dam(), phai(), mauChu(kMauXanhDuong)});
    DinhDang nghiengGiua = ghepKieu({nghieng(), giua()});
    DinhDang nghiengPhai = ghepKieu({nghieng(), phai()});
};
const Kieu& kieu();

inline constexpr std::string_view kGoiYChuaThongBao =
    "Chưa gõ giá thông báo: đang lấy bằng giá gốc";

// "<prefix>.<group>.<code>.<field>".
std::string khoa(std::string_view prefix, const MucVatTu& m, std::string_view field);
// "{" + key + "}".
std::string ngoac(std::string_view key);

// A price the user types: the number with up to 4 decimals (the typed text when it is not one),
// its reference key and edit hook "<field>:<code>".
O oGiaGo(const std::optional<Decimal>& value, std::string_view typed, const DinhDang& style,
         std::string key, std::string_view field, std::string_view code, std::string_view tip = {});

// A sum or difference of prices, rounded to 6 places: a spreadsheet adds in binary, and a price
// of 34 245,59 less a base gives 34 245,5900000001 without it (and even after rounding to 10).
std::string exactSum(std::string_view formula);

// The identity cells of an entry's row, both summaries laying them out alike in their first four
// columns: number, code (keyed "<prefix>.<group>.<code>.ma"), wrapping name, unit.
void datDinhDanh(cost_sheets::HangBang& row, std::size_t number, const MucVatTu& m,
                 std::string_view prefix);

// The text stored under a price record (`gia`, `giaThongBao`, `buGiaMay`) for the code.
std::string_view giaDaGo(const json::Value& duAn, std::string_view field, std::string_view code);

// Where the code's published material price came from, when an applied table wrote it and it
// has not been typed over since; else empty.
std::string nguonGiaVatLieu(const json::Value& duAn, std::string_view code);

// A published price a price tool wrote, not typed over since: the tooltip saying where it came
// from, the tool's sheet and the key of its cell there (materials: a table, neither).
struct NguonGiaCongCu {
    std::string goiY;
    std::string_view bang;
    std::string khoa;
};
std::optional<NguonGiaCongCu> nguonGiaCongCu(const json::Value& duAn, const MucVatTu& m);

// The line under the title: "(Theo giá thông báo <label>)", or empty without a table.
std::string dongTheoGia(const json::Value& duAn);

}  // namespace velor::sheets::vat_tu
