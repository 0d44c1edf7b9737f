#pragma once

// What typing into the machine shift price sheet and the fuel summary does to the document's
// `caMay` record, and the sheets' commands: each a function from document to document, submitted
// as one undoable change.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/costs/bang_ca_may.h"
#include "core/document/json_value.h"
#include "core/prices/gia_ca_may.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/sheet_registry.h"

namespace velor::sheets {

// Edit keys: "cm:<norms machine code>:<field>" (`soCaNam`, `nguyenGia`, `heSoThuHoi`, `khauHao`,
// `suaChua`, `chiPhiKhac`, `nhienLieu`, `heSoNLP`, `nhanCong`) store `caMay.sua`; "nl:<kind>:goc"
// and "nl:<kind>:ht" store `caMay.giaGocNL` and `caMay.giaNL`. The key also tags the change.
inline constexpr std::string_view kSuaCaMay = "cm:";
inline constexpr std::string_view kSuaNhienLieu = "nl:";

// The edit key of a machine's field.
std::string khoaSuaCaMay(std::string_view ma, std::string_view field);

// The document with the typed text stored (a blank text restores the machine data, or the
// period's price), or none when the key names nothing typeable, a number field is given a text
// that is no number, or nothing changes.
std::optional<json::Value> suaOCaMay(const json::Value& duAn, std::string_view editKey,
                                     std::string_view typed);

// The typed value of a machine's field, or empty.
std::string_view giaTriDaSua(const json::Value& duAn, std::string_view ma, std::string_view field);

// Click keys: "camay:<norms machine code>:<search text>" on a machine's code cell offers the
// machines of the machine data found by the search (and the mapping's own machine once one was
// chosen by hand).
inline constexpr std::string_view kBamMay = "camay:";
std::string khoaBamMay(std::string_view ma, std::string_view tenMay);
std::vector<LuaChonO> bamOCaMay(const json::Value& duAn, std::string_view clickKey);

// The source of the fuel prices above the sheet: `kyXD` or `kyDien` ("" the newest, a period's
// identifier, "khong" none) or `cachGia` ("tcbc"; anything else is the default "/1,08", stored as
// nothing); and a fuel's product of the fuel period. None when nothing changes or the field or
// kind is not one of these.
std::optional<json::Value> chonNguonNL(const json::Value& duAn, std::string_view field,
                                       std::string_view value);
std::optional<json::Value> chonMatHangNL(const json::Value& duAn, std::string_view loai,
                                         std::string_view ten);
// The edit key of a fuel price (`ht`, shared with the fuel summary's current price) or base price
// (`goc`).
std::string khoaSuaNhienLieu(std::string_view loai, std::string_view field);

// The menu of a machine row's cell: "Về số liệu TT37" on a typed cell, "Về máy mặc định".
std::vector<LenhSheet> lenhOCaMay(const json::Value& duAn, std::string_view editKey);
inline constexpr std::string_view kLenhVeSoLieu = "Về số liệu TT37";
inline constexpr std::string_view kLenhVeMayMacDinh = "Về máy mặc định";

// The trucks of the project's truck freight (the chosen truck of every material with a freight
// group and a route), as machines without shifts, for the shift price sheet to price them.
std::vector<MayCanTinh> xeCuocDuAn(const json::Value& duAn, const TraMa& traMa);
// The shift price sheet of the document with those trucks, from the price files of `nguon`.
BangCaMay bangCaMayDuAn(const json::Value& duAn, const NguonGia& nguon, const TraMa& traMa);

// The machines of the project with the machine each has, for "Tra lại máy".
struct MayCanChon {
    std::string ma;
    std::string ten;
    MayCuaMa may;
};
std::vector<MayCanChon> mayCanChon(const json::Value& duAn, const TraMa& traMa);
// "Đang dùng <code> (bạn chọn)", "Đang dùng <code> (theo bảng ghép)", or "Chưa có máy TT37" and
// ": <reason>".
std::string trangThaiChonMay(const MayCuaMa& may);
// "Tra lại máy", with " (<n> máy chưa có)" when machines lack a machine data entry.
std::string nhanTraLaiMay(const std::vector<MayCanChon>& may);
// The document with the machine data entry chosen for a norms machine (empty: back to the
// mapping's).
json::Value chonMayTT37(const json::Value& duAn, std::string_view ma, std::string_view maTT37);

inline constexpr std::string_view kTieuDeTraLaiMay = "Tra lại máy TT37 cho máy của dự toán";
inline constexpr std::string_view kGoiYTraLaiMay =
    "Chọn máy TT37 cho máy chưa khớp hoặc đổi máy đã khớp";

inline constexpr std::string_view kGoiYSoSua = "Số bạn sửa (xóa trắng để lấy lại số TT37)";
inline constexpr std::string_view kTheApCaMay = "caMay:apDung";

}  // namespace velor::sheets
