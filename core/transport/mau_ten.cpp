/*
 * Reads name patterns from a carried table and tests material names against them. Patterns and
 * names are both lower-cased and composed first, so the comparison itself works on plain bytes;
 * khopMauTen expects a name that tenSoKhop has prepared.
 */
#include "core/transport/mau_ten.h"

#include "core/document/json.h"
#include "core/norms/text_fold.h"
#include "core/norms/utf8.h"
#include "core/number/blanks.h"

namespace velor {

namespace {

bool khopMot(const MauTenNhom& mau, std::string_view name)
{
    // An empty beginning would match every name, so such a pattern matches none.
    if (mau.dau.empty() || !name.starts_with(mau.dau)) {
        return false;
    }
    const std::string_view rest = name.substr(mau.dau.size());
    if (mau.caTu) {
        if (rest.empty()) {
            return true;
        }
        // A whole character is decoded, since a Vietnamese letter may take several bytes. With the
        // beginning "cát", "cát vàng" passes and "cáts" does not.
        std::size_t at = 0;
        return !isLetterOrDigit(utf8::next(rest, at));
    }
    if (mau.theoSo) {
        return !rest.empty() && rest.front() >= '0' && rest.front() <= '9';
    }
    if (!mau.sau.empty()) {
        // `rest` starts right behind the beginning, so a space between the two words must be part
        // of the pattern.
        for (const std::string& next : mau.sau) {
            if (rest.starts_with(next)) {
                return true;
            }
        }
        return false;
    }
    return true;
}

}  // namespace

std::vector<MauTenNhom> docMauTen(const json::Value& list)
{
    std::vector<MauTenNhom> out;
    if (const json::Array* patterns = list.asArray()) {
        for (const json::Value& pattern : *patterns) {
            MauTenNhom mau;
            mau.dau = lowerComposed(pattern.get("dau").stringOr());
            const json::Value& after = pattern.get("sau");
            mau.caTu = after.stringOr() == "tu";
            mau.theoSo = after.stringOr() == "so";
            for (const std::string& next : json::stringItems(after)) {
                mau.sau.push_back(lowerComposed(next));
            }
            out.push_back(std::move(mau));
        }
    }
    return out;
}

std::string tenSoKhop(std::string_view ten)
{
    return lowerComposed(trimBlanks(ten));
}

bool khopMauTen(std::string_view tenDaChuan, const std::vector<MauTenNhom>& mau)
{
    for (const MauTenNhom& one : mau) {
        if (khopMot(one, tenDaChuan)) {
            return true;
        }
    }
    return false;
}

}  // namespace velor
