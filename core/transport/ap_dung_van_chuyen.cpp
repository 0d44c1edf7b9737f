/*
 * Compares freshly computed costs with the map a tool has already applied, and builds the document
 * that holds the new map. An absent cost and a zero cost count as the same thing, so neither gets
 * an entry. The count from soThayDoi is what nutVanChuyen takes as soDoi.
 */
#include "core/transport/ap_dung_van_chuyen.h"

#include <set>

#include "core/document/json.h"
#include "core/number/number_text.h"
#include "core/transport/quy_doi.h"

namespace velor {

namespace {

bool coChiPhi(const ChiPhiVatLieu& one)
{
    return one.chiPhi && !one.chiPhi->isZero();
}

}  // namespace

std::size_t soThayDoi(const json::Value& daAp, std::span<const ChiPhiVatLieu> chiPhi)
{
    std::size_t count = 0;
    std::set<std::string_view, std::less<>> withCost;
    for (const ChiPhiVatLieu& one : chiPhi) {
        if (!coChiPhi(one)) {
            continue;
        }
        withCost.insert(one.ma);
        // Both sides are optionals, so an applied value that reads as empty differs from the cost
        // and counts as a change.
        if (soDaGo(daAp.get(one.ma)) != one.chiPhi) {
            ++count;
        }
    }
    if (const json::Object* applied = daAp.asObject()) {
        for (std::size_t k = 0; k < applied->size(); ++k) {
            // Applying would drop such a code: with A and B applied and only A still costed at the
            // same value, the count is 1.
            if (!withCost.contains(applied->keyAt(k))) {
                ++count;
            }
        }
    }
    return count;
}

std::size_t soCoChiPhi(std::span<const ChiPhiVatLieu> chiPhi)
{
    std::size_t count = 0;
    for (const ChiPhiVatLieu& one : chiPhi) {
        count += coChiPhi(one) ? 1U : 0U;
    }
    return count;
}

NutApDung nutVanChuyen(const json::Value& daAp, std::size_t soDoi)
{
    if (soDoi > 0) {
        return NutApDung::Cho;
    }
    const json::Object* applied = daAp.asObject();
    return applied != nullptr && !applied->empty() ? NutApDung::Xong : NutApDung::Tat;
}

json::Value apDungChiPhi(const json::Value& duAn, std::string_view congCu,
                         std::span<const ChiPhiVatLieu> chiPhi)
{
    json::ObjectBuilder applied;
    std::set<std::string_view, std::less<>> seen;
    for (const ChiPhiVatLieu& one : chiPhi) {
        // For a repeated code the first non-zero cost is kept, because insert reports false for
        // later ones.
        if (coChiPhi(one) && seen.insert(one.ma).second) {
            applied.add(one.ma, storedText(*one.chiPhi));
        }
    }
    return json::setIn(duAn, {congCu, "daAp"}, applied.build());
}

}  // namespace velor
