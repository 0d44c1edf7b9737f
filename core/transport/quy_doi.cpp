/*
 * Turns the unit of a material into the factor that converts it to the unit of a norm, and reads
 * the numbers a user typed. Unit texts go through tenSoKhop before they are compared with the
 * fixed spellings here. An empty result means that no conversion is known, which callers must keep
 * apart from a factor.
 */
#include "core/transport/quy_doi.h"

#include <array>

#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/transport/mau_ten.h"

namespace velor {

namespace {

Decimal so(std::string_view canonical)
{
    return canonicalOr(canonical, 0);
}

bool motTrong(std::string_view donVi, std::initializer_list<std::string_view> cac)
{
    for (const std::string_view one : cac) {
        if (donVi == one) {
            return true;
        }
    }
    return false;
}

bool laM3(std::string_view donVi)
{
    return motTrong(donVi, {"m3", "m³"});
}

}  // namespace

std::string_view nhanDonVi(DonViDinhMuc donVi)
{
    // Indexed by the enumerator's value, so the order must follow DonViDinhMuc; a new enumerator
    // needs its label at the same position.
    static constexpr std::array<std::string_view, 7> kNhan = {
        "m³", "1000 viên", "tấn", "100 cây", "cấu kiện", "10m²", "100m²"};
    return kNhan[static_cast<std::size_t>(donVi)];
}

std::optional<Decimal> trongLuongTheoDonVi(std::string_view donVi)
{
    const std::string unit = tenSoKhop(donVi);
    if (unit == "kg") {
        return so("0.001");
    }
    if (unit == "tạ") {
        return so("0.1");
    }
    if (unit == "tấn" || unit == "t") {
        return Decimal(1);
    }
    return std::nullopt;
}

// The result multiplies a quantity: 2500 "viên" times 0.001 makes 2.5 units of a norm per 1000.
std::optional<Decimal> quyDoiTheoDonVi(DonViDinhMuc dinhMuc, std::string_view donVi,
                                       const std::optional<Decimal>& trongLuong)
{
    const std::string unit = tenSoKhop(donVi);
    switch (dinhMuc) {
    case DonViDinhMuc::M3:
        return laM3(unit) ? std::optional(Decimal(1)) : std::nullopt;
    case DonViDinhMuc::NghinVien:
        if (unit == "viên") {
            return so("0.001");
        }
        return motTrong(unit, {"1000v", "1000 v", "1000viên", "1000 viên"})
                   ? std::optional(Decimal(1))
                   : std::nullopt;
    case DonViDinhMuc::TramCay:
        if (unit == "cây") {
            return so("0.01");
        }
        return motTrong(unit, {"100cây", "100 cây"}) ? std::optional(Decimal(1)) : std::nullopt;
    case DonViDinhMuc::Tan: {
        // A given weight wins over the unit, and a zero weight counts as not given: "kg" with
        // weight 0 still makes 0.001, while a unit that names no weight then has no conversion.
        const std::optional<Decimal> weight =
            trongLuong && !trongLuong->isZero() ? trongLuong : trongLuongTheoDonVi(unit);
        return weight && !weight->isZero() ? weight : std::nullopt;
    }
    case DonViDinhMuc::CauKien:
        return motTrong(unit, {"cái", "tấm", "cấu kiện", "ck", "cục", "đốt", "chiếc"})
                   ? std::optional(Decimal(1))
                   : std::nullopt;
    // Area norms are converted only by quyDoiVanThang.
    case DonViDinhMuc::MuoiM2:
    case DonViDinhMuc::TramM2:
        return std::nullopt;
    }
    return std::nullopt;
}

// Takes no weight, so tons come only from a unit that is itself a weight. 50 "m2" make 5 units of
// 10 m² or 0.5 of 100 m².
std::optional<Decimal> quyDoiVanThang(DonViDinhMuc dinhMuc, std::string_view donVi)
{
    const std::string unit = tenSoKhop(donVi);
    const bool m2 = motTrong(unit, {"m2", "m²"});
    switch (dinhMuc) {
    case DonViDinhMuc::M3:
        return laM3(unit) ? std::optional(Decimal(1)) : std::nullopt;
    case DonViDinhMuc::Tan:
        return trongLuongTheoDonVi(unit);
    case DonViDinhMuc::MuoiM2:
        return m2 ? std::optional(so("0.1")) : std::nullopt;
    case DonViDinhMuc::TramM2:
        return m2 ? std::optional(so("0.01")) : std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<Decimal> quyDoiDaGo(const json::Value& text)
{
    const std::string* typed = text.asString();
    if (typed == nullptr) {
        return std::nullopt;
    }
    std::string_view body = trimBlanks(*typed);
    const std::size_t blank = body.find_first_of(" \t");
    // Without a blank the position is npos and the whole text stays; "1,5 m3" leaves "1,5".
    body = body.substr(0, blank);
    const std::optional<Decimal> value = numberValue(body);
    return value && !value->isZero() ? value : std::nullopt;
}

// Unlike quyDoiDaGo, the whole text must read as a number, and a zero is kept.
std::optional<Decimal> soDaGo(const json::Value& text)
{
    const std::string* typed = text.asString();
    if (typed != nullptr) {
        return numberValue(*typed);
    }
    // A number stored by another program is still the user's value.
    return text.isNumber() ? Decimal::fromCanonical(json::numberText(text.numberOr(0)))
                           : std::nullopt;
}

}  // namespace velor
