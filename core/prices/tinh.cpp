/*
 * Recognises provinces either by code, after stripping the decorations a file may put around it,
 * or by name inside free text. Both ways end in the same constant table, whose codes are already
 * in normalised form. The text search cuts an address into pieces and relies on dangSoTen for both
 * the names and the pieces, since the whole-word test compares bytes.
 */
#include "core/prices/tinh.h"

#include <array>
#include <vector>

#include "core/norms/text_fold.h"
#include "core/number/blanks.h"
#include "core/prices/ten_trong_van_ban.h"

namespace velor {

namespace {

constexpr std::array<Tinh, 34> kTinh{{
    {"an-giang", "An Giang"},       {"bac-ninh", "Bắc Ninh"},
    {"ca-mau", "Cà Mau"},           {"can-tho", "Cần Thơ"},
    {"cao-bang", "Cao Bằng"},       {"da-nang", "Đà Nẵng"},
    {"dak-lak", "Đắk Lắk"},         {"dien-bien", "Điện Biên"},
    {"dong-nai", "Đồng Nai"},       {"dong-thap", "Đồng Tháp"},
    {"gia-lai", "Gia Lai"},         {"ha-noi", "Hà Nội"},
    {"ha-tinh", "Hà Tĩnh"},         {"hai-phong", "Hải Phòng"},
    {"ho-chi-minh", "Hồ Chí Minh"}, {"hue", "Huế"},
    {"hung-yen", "Hưng Yên"},       {"khanh-hoa", "Khánh Hòa"},
    {"lai-chau", "Lai Châu"},       {"lam-dong", "Lâm Đồng"},
    {"lang-son", "Lạng Sơn"},       {"lao-cai", "Lào Cai"},
    {"nghe-an", "Nghệ An"},         {"ninh-binh", "Ninh Bình"},
    {"phu-tho", "Phú Thọ"},         {"quang-ngai", "Quảng Ngãi"},
    {"quang-ninh", "Quảng Ninh"},   {"quang-tri", "Quảng Trị"},
    {"son-la", "Sơn La"},           {"tay-ninh", "Tây Ninh"},
    {"thai-nguyen", "Thái Nguyên"}, {"thanh-hoa", "Thanh Hóa"},
    {"tuyen-quang", "Tuyên Quang"}, {"vinh-long", "Vĩnh Long"},
}};

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The pieces of a text cut at ",", ";", "–" and " - ".
std::vector<std::string_view> pieces(std::string_view text)
{
    // Separators next to each other give empty pieces, which match no name. A hyphen without
    // blanks on both sides does not cut, so a hyphenated name stays in one piece.
    static constexpr std::string_view kDash = "\xE2\x80\x93";  // "–"
    std::vector<std::string_view> out;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t cut = 0;
        if (text[pos] == ',' || text[pos] == ';') {
            cut = 1;
        } else if (text.substr(pos, kDash.size()) == kDash) {
            cut = kDash.size();
        } else if (text.substr(pos, 3) == " - ") {
            cut = 3;
        }
        if (cut == 0) {
            ++pos;
            continue;
        }
        out.push_back(text.substr(start, pos - start));
        pos += cut;
        start = pos;
    }
    // The rest after the last separator, or the whole text when there is none, so the result has
    // at least one piece.
    out.push_back(text.substr(start));
    return out;
}

}  // namespace

std::span<const Tinh> dsTinh()
{
    return kTinh;
}

std::string chuanHoaMaTinh(std::string_view ma)
{
    std::string code = lowerText(trimBlanks(ma));
    std::size_t digits = 0;
    while (digits < code.size() && code[digits] >= '0' && code[digits] <= '9') {
        ++digits;
    }
    // The digits go only when "-" and more characters may follow: "01-thanh-hoa" loses three
    // characters, while "01" and "01thanh" stay as they are.
    if (digits > 0 && digits < code.size() && code[digits] == '-') {
        code.erase(0, digits + 1);
    }
    // At most one prefix is removed, after the number: "01-tp-ho-chi-minh" becomes "ho-chi-minh".
    for (const std::string_view prefix : {"tp-", "thanh-pho-", "tinh-"}) {
        if (startsWith(code, prefix)) {
            code.erase(0, prefix.size());
            break;
        }
    }
    return code;
}

// The nation-wide code "toan-quoc" is not in the table, so it gives nullptr here and callers must
// handle it themselves.
const Tinh* timTinh(std::string_view ma)
{
    const std::string code = chuanHoaMaTinh(ma);
    for (const Tinh& tinh : kTinh) {
        if (tinh.ma == code) {
            return &tinh;
        }
    }
    return nullptr;
}

std::string tinhTrongVanBan(std::string_view vanBan)
{
    // Built once, on the first call, in the order of kTinh, so that index k means the same
    // province in both.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Tinh& tinh : kTinh) {
            out.push_back(dangSoTen(tinh.ten));
        }
        return out;
    }();
    const std::vector<std::string_view> parts = pieces(vanBan);
    // An address runs from the small place to the large one, so the search starts at the end. In
    // "Hà Trung, Thanh Hóa, Việt Nam" the last piece names no province and the middle one gives
    // "thanh-hoa".
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        const std::string piece = dangSoTen(*it);
        const Tinh* found = nullptr;
        int matches = 0;
        for (std::size_t k = 0; k < kTinh.size(); ++k) {
            if (coNguyenTu(piece, names[k])) {
                found = &kTinh[k];
                ++matches;
            }
        }
        if (matches == 1) {
            return std::string(found->ma);
        }
        // Two names in one piece are ambiguous, and earlier pieces are not asked to settle it.
        if (matches > 1) {
            return {};
        }
    }
    return {};
}

}  // namespace velor
