#pragma once

// The provinces the program knows, and the province named by a code or a text.

#include <span>
#include <string>
#include <string_view>

namespace velor {

struct Tinh {
    std::string_view ma;   // "thanh-hoa"
    std::string_view ten;  // "Thanh Hóa"
};

// The code of nation-wide periods (fuel, fuel regions, electricity) and its name.
inline constexpr std::string_view kToanQuoc = "toan-quoc";
inline constexpr std::string_view kTenToanQuoc = "Toàn quốc";

// The 34 provinces, in the order the price store lists them.
std::span<const Tinh> dsTinh();

// A province code as read from a file, made comparable: trimmed, lower-cased, a leading run of
// digits and "-" removed ("01-thanh-hoa"), then a leading "tp-", "thanh-pho-" or "tinh-".
std::string chuanHoaMaTinh(std::string_view ma);

// The known province of a code after normalisation, or nullptr.
const Tinh* timTinh(std::string_view ma);

// The province named in a text such as a site address, or an empty text. The text is cut at ",",
// ";", "–" and " - " and the pieces tried from the last: the first piece that names any province
// decides, and it must name exactly one.
std::string tinhTrongVanBan(std::string_view vanBan);

}  // namespace velor
