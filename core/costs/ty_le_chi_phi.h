#pragma once

// The project's cost rates: five percentages, kept in the document as canonical texts.

#include <array>
#include <string>
#include <string_view>

#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor {

// The rates in effect, in percent, as trimmed canonical texts ("7.3" is 7.3 %).
struct TyLeChiPhi {
    std::string c = "7.3";   // general cost, of T
    std::string tt = "2.5";  // work whose quantity the design does not give, of T
    std::string tl = "5.5";  // pre-calculated taxable income, of T + GT
    std::string gtgt = "8";  // value added tax, of G
    std::string lt = "1.1";  // site camp, of G (then taxed)

    friend bool operator==(const TyLeChiPhi&, const TyLeChiPhi&) = default;
};

// The document keys of the five rates, in the order of the build-up.
inline constexpr std::array<std::string_view, 5> kKhoaTyLe = {"c", "tt", "tl", "gtgt", "lt"};

// The rates of a `tyLeChiPhi` record: the defaults when it is no object; within an object, a key
// whose text is not canonical (or that is missing) keeps its default.
TyLeChiPhi docTyLeChiPhi(const json::Value& record);
// The rates of a project document (its field `tyLeChiPhi`).
TyLeChiPhi tyLeChiPhi(const json::Value& duAn);

// The text of one rate by document key ("c", "tt", "tl", "gtgt", "lt"); empty for another key.
const std::string& tyLeTheoKhoa(const TyLeChiPhi& tyLe, std::string_view khoa);

// A rate text as a fraction: "7.3" -> 0.073 (0 for a text that is not canonical).
Decimal phanSo(std::string_view tyLe);

}  // namespace velor
