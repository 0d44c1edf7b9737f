/*
 * Builds edit keys for package fields and turns text typed under such a key into a changed
 * document: the key is split back into package and field, the text is cleaned, and neuKhac decides
 * whether there is a change to return.
 */
#include "sheets/goi_thau_edit.h"

#include "core/costs/goi_thau.h"
#include "core/number/blanks.h"
#include "sheets/text_join.h"
#include "sheets/typed_store.h"

namespace velor::sheets {

std::string khoaSuaGoiThau(std::string_view goi, std::string_view field)
{
    return noi({"goiThau:", goi, ":", field});
}

std::optional<json::Value> suaGoiThau(const json::Value& duAn, std::string_view editKey,
                                      std::string_view typed)
{
    constexpr std::string_view kPrefix = "goiThau:";
    if (!editKey.starts_with(kPrefix)) {
        return std::nullopt;
    }
    const std::string_view rest = editKey.substr(kPrefix.size());
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view goi = rest.substr(0, colon);
    const std::string_view field = rest.substr(colon + 1);
    // Both names become steps of the storage path, so anything else is refused before a write:
    // "goiThau:xd:a:tyLeKL" stops here, its field being read as "a:tyLeKL".
    if ((goi != "xd" && goi != "tb") || (field != kSuaTyLeKL && field != kSuaTruotGia)) {
        return std::nullopt;
    }
    std::string text;
    for (const char c : typed) {
        if (c != '%') {
            text += c;
        }
    }
    const json::PathStep path[] = {"goiThau", goi, field};
    return neuKhac(duAn, ghiVanBanGo(duAn, path, trimBlanks(text), 1));
}

}  // namespace velor::sheets
