#pragma once

// What a task's norm contributes to its unit direct cost before coefficients: per cost group the
// priced consumption and the percentage lines.

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/document/json_value.h"
#include "core/norms/dinh_muc.h"
#include "core/number/decimal.h"
#include "core/prices/gia_hien_tai.h"

namespace velor {

// The consumption of a norm line in effect for a task: its canonical override in `haoPhiSua`
// under the line's consumption key, else the norm's own quantity (as canonical text).
std::string_view mucHieuLuc(const json::Object& row, const HaoPhi& line);

// Prices of consumption lines for one computation: mixes are priced once per composition.
class GiaDongTinh {
public:
    explicit GiaDongTinh(const GiaDuAn& gia) : gia_(gia) {}
    std::optional<Decimal> giaDong(const HaoPhi& line);

private:
    const GiaDuAn& gia_;
    std::unordered_map<const HaoPhi*, std::optional<Decimal>> mixes_;
};

struct ChiPhiDinhMuc {
    std::array<Decimal, 3> coSo;      // sum of consumption x line price, per group
    std::array<Decimal, 3> phanTram;  // sum of the percentage lines, per group
};

ChiPhiDinhMuc chiPhiDinhMuc(const json::Object& row, const DinhMuc& norm, GiaDongTinh& prices);

}  // namespace velor
