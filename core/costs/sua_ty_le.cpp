/*
 * Applies one typed cost rate to the project document, or removes the saved rates. Both functions
 * leave their input alone and return a new document, or none when there is nothing to store.
 */
#include "core/costs/sua_ty_le.h"

#include <string>

#include "core/costs/ty_le_chi_phi.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"

namespace velor {

std::optional<json::Value> suaTyLeChiPhi(const json::Value& duAn, std::string_view khoa,
                                         std::string_view typed)
{
    const TyLeChiPhi macDinh;
    const std::string& defaultText = tyLeTheoKhoa(macDinh, khoa);
    if (defaultText.empty()) {
        return std::nullopt;
    }
    std::string text;
    for (const char ch : typed) {
        if (ch != '%') {
            text += ch;
        }
    }
    std::string stored;
    // An entry of only blanks and percent signs, such as "%", also restores the default.
    if (trimBlanks(text).empty()) {
        stored = defaultText;
    } else {
        const std::optional<Decimal> value = numberValue(text);
        if (!value || !value->isFinite()) {
            return std::nullopt;
        }
        stored = value->toPlainString();
    }
    json::Object record;
    if (const json::Object* present = duAn.get("tyLeChiPhi").asObject()) {
        record = *present;
    } else {
        // Without a saved record, every key is filled from the defaults, so the stored record is
        // complete and not just the edited rate.
        for (const std::string_view key : kKhoaTyLe) {
            record = record.set(key, tyLeTheoKhoa(macDinh, key));
        }
    }
    const json::Object changed = record.set(khoa, stored);
    // The second test matters when no record exists yet: typing a default rate then still writes
    // the record.
    if (changed.sameAs(record) && duAn.get("tyLeChiPhi").isObject()) {
        return std::nullopt;
    }
    const json::Object* document = duAn.asObject();
    if (document == nullptr) {
        return std::nullopt;
    }
    return json::Value(document->set("tyLeChiPhi", changed));
}

std::optional<json::Value> veTyLeMacDinh(const json::Value& duAn)
{
    const json::Object* document = duAn.asObject();
    // Either field alone is enough, so one of the two erases may name an absent field.
    if (document == nullptr ||
        (!document->contains("tyLeChiPhi") && !document->contains("dieuKienTT36"))) {
        return std::nullopt;
    }
    return json::Value(document->erase("tyLeChiPhi").erase("dieuKienTT36"));
}

}  // namespace velor
