#include "core/transport/mau_ten.h"

#include <cstdint>

#include "core/norms/text_fold.h"
#include "core/number/blanks.h"

namespace velor {

namespace {

// The code point that starts `text`, or 0 for an empty text (malformed bytes read as U+FFFD).
char32_t firstCodePoint(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return lead;
    }
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() < static_cast<std::size_t>(length)) {
        return 0xFFFD;
    }
    char32_t c = lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
        c = (c << 6) | (static_cast<unsigned char>(text[static_cast<std::size_t>(k)]) & 0x3F);
    }
    return c;
}

bool khopMot(std::string_view ten, const MauTen& mau)
{
    if (!ten.starts_with(mau.dau)) {
        return false;
    }
    const std::string_view rest = ten.substr(mau.dau.size());
    switch (mau.kieu) {
    case KieuMau::Dau:
        return true;
    case KieuMau::Tu:
        return rest.empty() || !isLetterOrDigit(firstCodePoint(rest));
    case KieuMau::ChuSo:
        return !rest.empty() && rest[0] >= '0' && rest[0] <= '9';
    case KieuMau::Sau:
        for (const std::string_view next : mau.sau) {
            if (rest.starts_with(next)) {
                return true;
            }
        }
        return false;
    }
    return false;
}

}  // namespace

std::string tenSoKhop(std::string_view ten)
{
    return lowerComposed(trimBlanks(ten));
}

bool khopMau(std::string_view tenDaChuan, std::span<const MauTen> mau)
{
    for (const MauTen& one : mau) {
        if (khopMot(tenDaChuan, one)) {
            return true;
        }
    }
    return false;
}

}  // namespace velor
