#pragma once

// How a material's name is recognised as belonging to a norm group: the name, trimmed and lower
// cased with Vietnamese rules, begins with one of the group's patterns.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace velor {

enum class KieuMau {
    Dau,    // the name begins with the text
    Tu,     // ... as a whole word (no letter or digit follows)
    ChuSo,  // ... and a digit follows ("đá " and a digit: "đá 1x2")
    Sau,    // ... followed by one of `sau` ("gạch " followed by xây, chỉ, …)
};

struct MauTen {
    std::string_view dau;  // lower case, composed
    KieuMau kieu = KieuMau::Dau;
    std::span<const std::string_view> sau = {};
};

// The form names are compared in: trimmed, lower case, composed.
std::string tenSoKhop(std::string_view ten);
// Whether a name in that form matches one of the patterns.
bool khopMau(std::string_view tenDaChuan, std::span<const MauTen> mau);

}  // namespace velor
