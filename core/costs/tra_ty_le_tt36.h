#pragma once

// Looking the cost rates up in the regulation's tables by kind of works and scale.

#include <optional>
#include <string>
#include <string_view>

#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor {

// The conditions of a lookup, scales already read as numbers (billions of đồng).
struct DieuKienTT36 {
    std::string loai = "dan-dung";       // a key of loaiCongTrinh()
    std::optional<Decimal> quyMoTy;      // the works' pre-tax construction cost, for table 3.3
    std::optional<Decimal> quyMoDuAnTy;  // the whole project's, for table 3.7
    bool chiBCKTKT = false;              // only an economic-technical report is prepared
    bool vungNui = false;                // mountain, border, sea or island area
    bool theoTuyen = false;              // linear works
};

struct TyLeTT36 {
    struct Bon {
        std::string c;
        std::string tt;
        std::string tl;
        std::string lt;
    };
    Bon tyLe;   // canonical percent texts
    Bon canCu;  // the legal basis of each
};

struct KetQuaTraTT36 {
    std::optional<TyLeTT36> ketQua;
    std::string loi;  // the message when a table has no row for the conditions
};

KetQuaTraTT36 traTyLeTT36(const DieuKienTT36& dieuKien);

inline constexpr std::string_view kLoiQuyMo = "Quy mô phải là số tỷ đồng, ví dụ 0,41";
inline constexpr std::string_view kLoiTyLeApDung = "Tỷ lệ áp dụng phải là số, ví dụ 7,3";
inline constexpr std::string_view kCanCuGTGT = "Theo Luật Thuế giá trị gia tăng, người dùng nhập";

// A scale text: trimmed, its first comma read as a point, digits with an optional point and
// digits ("0,41", "40.001"). Nothing for any other text.
std::optional<Decimal> docQuyMo(std::string_view text);
// Whether an applied rate text is digits with an optional point or comma and digits (trimmed).
bool tyLeApDungHopLe(std::string_view text);
// An applied rate text as it is stored: trimmed, its first comma turned into a point.
std::string tyLeLuu(std::string_view text);
// A pre-tax cost in đồng as the scale text in billions: rounded to 3 places, decimal comma
// (410 000 000 -> "0,41").
std::string quyMoTyText(const Decimal& dong);

// The conditions stored in `dieuKienTT36` (scale texts read with docQuyMo; an unreadable scale is
// none). Without a record, the defaults with both scales taken from `quyMoMacDinh`.
DieuKienTT36 docDieuKienTT36(const json::Value& record, const std::optional<Decimal>& quyMoMacDinh);

}  // namespace velor
