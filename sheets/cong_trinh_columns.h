#pragma once

// The columns of the "cong-trinh" worksheet, in default order, and the grid's view state that
// decides which of them are shown, in what order and how wide.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"

namespace velor::sheets {

struct CotCongTrinh {
    std::string_view id;
    std::string_view tren;  // upper name
    std::string_view duoi;  // lower name, empty when the column has none
    int rong = 0;           // default width
    std::string_view nhom;  // the group it is shown and hidden with
    bool ghimTrai = false;  // fixed at the left by default
    bool canPhai = false;   // numbers, right-aligned on the printed page
    bool khongIn = false;   // the source columns, never printed
};

std::span<const CotCongTrinh> cacCotCongTrinh();
const CotCongTrinh* cotCongTrinh(std::string_view id);

// One column of the grid's saved column state.
struct CotDaLuu {
    std::string id;
    std::optional<int> rong;
    bool ghimTrai = false;
    bool an = false;
};

// The grid's view state, kept on the machine (not in the document): hidden groups, individually
// hidden columns and, once the user has moved or resized a column, the column state.
struct TrangThaiCot {
    std::vector<std::string> an;
    std::vector<std::string> anRieng;
    std::optional<std::vector<CotDaLuu>> cot;
};

// {"an": [...], "anRieng": [...], "cot": [{"id", "rong", "ghim": "trai", "an"}...]}; anything
// unreadable is left out.
TrangThaiCot trangThaiCotTuJson(const json::Value& value);

struct CotHien {
    const CotCongTrinh* cot = nullptr;
    int rong = 0;
};

// The columns the grid displays, in order: with a saved state its known columns, those fixed at
// the left first, each in saved order and width; else all in default order and width. Hidden
// columns and the columns of hidden groups are left out.
std::vector<CotHien> cotHienThi(const TrangThaiCot& state);

// The displayed columns that are printed (the source columns left out).
std::vector<CotHien> cotTrangIn(const TrangThaiCot& state);

}  // namespace velor::sheets
