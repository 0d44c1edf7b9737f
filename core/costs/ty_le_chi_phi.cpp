/*
 * Reads the five project rates over their built-in defaults and hands them out by document key or
 * as fractions. Each key is judged separately, so one bad text does not discard the others.
 */
#include "core/costs/ty_le_chi_phi.h"

#include <utility>

#include "core/number/blanks.h"
#include "core/number/number_text.h"

namespace velor {
namespace {

// Null marks an unknown key, which keeps it distinct from a rate whose text is empty.
const std::string* slotOf(const TyLeChiPhi& tyLe, std::string_view khoa)
{
    if (khoa == "c") {
        return &tyLe.c;
    }
    if (khoa == "tt") {
        return &tyLe.tt;
    }
    if (khoa == "tl") {
        return &tyLe.tl;
    }
    if (khoa == "gtgt") {
        return &tyLe.gtgt;
    }
    if (khoa == "lt") {
        return &tyLe.lt;
    }
    return nullptr;
}

}  // namespace

TyLeChiPhi docTyLeChiPhi(const json::Value& record)
{
    TyLeChiPhi tyLe;
    if (!record.isObject()) {
        return tyLe;
    }
    const std::array<std::pair<std::string_view, std::string*>, 5> slots = {{
        {"c", &tyLe.c},
        {"tt", &tyLe.tt},
        {"tl", &tyLe.tl},
        {"gtgt", &tyLe.gtgt},
        {"lt", &tyLe.lt},
    }};
    for (const auto& [khoa, slot] : slots) {
        const std::string* text = record.get(khoa).asString();
        if (text != nullptr && isCanonical(*text)) {
            *slot = std::string(trimBlanks(*text));
        }
    }
    return tyLe;
}

TyLeChiPhi tyLeChiPhi(const json::Value& duAn)
{
    return docTyLeChiPhi(duAn.get("tyLeChiPhi"));
}

const std::string& tyLeTheoKhoa(const TyLeChiPhi& tyLe, std::string_view khoa)
{
    // Static because the function returns a reference, which must outlive the call. For a known
    // key the reference points into tyLe, so the caller has to keep that object alive.
    static const std::string none;
    const std::string* slot = slotOf(tyLe, khoa);
    return slot != nullptr ? *slot : none;
}

Decimal phanSo(std::string_view tyLe)
{
    return canonicalOr(tyLe, Decimal()) / Decimal(100);
}

}  // namespace velor
