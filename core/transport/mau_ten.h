#pragma once

// How a material's name is recognised as belonging to a norm group of the transport tools: the
// name, trimmed and lower-cased with Vietnamese rules, begins with one of the group's patterns.
// The carried group tables write a pattern as {"dau": the beginning, "sau": "tu" (a whole word),
// "so" (a digit follows) or the list of words one of which follows}.

#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"

namespace velor {

// One beginning of a material name that guesses a group.
struct MauTenNhom {
    std::string dau;               // lower case, composed
    bool caTu = false;             // the beginning is a whole word
    bool theoSo = false;           // a digit follows it
    std::vector<std::string> sau;  // one of these words follows it (when not empty)
};

// The patterns of a carried list (anything else gives none).
std::vector<MauTenNhom> docMauTen(const json::Value& list);

// The form names are compared in: trimmed, lower case, composed.
std::string tenSoKhop(std::string_view ten);
// Whether a name in that form matches one of the patterns.
bool khopMauTen(std::string_view tenDaChuan, const std::vector<MauTenNhom>& mau);

}  // namespace velor
