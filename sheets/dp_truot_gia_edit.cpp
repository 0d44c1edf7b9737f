/*
 * Turns a key from the sheet, with its typed text or click, into a changed copy of the document.
 * Both handlers map the key to a path below `truotGia` and answer none for a name or year outside
 * the accepted forms, so a stray key cannot add members there.
 */
#include "sheets/dp_truot_gia_edit.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/document/json.h"
#include "sheets/typed_store.h"

namespace velor::sheets {
namespace {

constexpr std::array<std::string_view, 5> kFields = {"coSoTu", "coSoDen", "tienDoTu", "tienDoDen",
                                                     "bienDong"};
constexpr std::array<std::string_view, 3> kYearMaps = {"chiSo", "phanBo", "laiVay"};

bool oneOf(std::string_view name, std::span<const std::string_view> names)
{
    return std::ranges::find(names, name) != names.end();
}

// A year as the sheet writes it: digits, at most a few of them.
bool isYear(std::string_view text)
{
    // Bounds the length first: "2024" passes, an empty year or one of eight digits does not.
    if (text.empty() || text.size() > 7) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<json::Value> suaTruotGia(const json::Value& duAn, std::string_view editKey,
                                       std::string_view typed)
{
    if (oneOf(editKey, kFields)) {
        const json::PathStep path[] = {"truotGia", editKey};
        return neuKhac(duAn, ghiVanBanGo(duAn, path, typed, 2));
    }
    // "chiSo:2024" splits at the first colon into the map and the year; a second colon stays in
    // the year and fails isYear.
    const std::size_t colon = editKey.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view map = editKey.substr(0, colon);
    const std::string_view year = editKey.substr(colon + 1);
    if (!oneOf(map, kYearMaps) || !isYear(year)) {
        return std::nullopt;
    }
    const json::PathStep path[] = {"truotGia", map, year};
    return neuKhac(duAn, ghiVanBanGo(duAn, path, typed, 2));
}

std::optional<json::Value> bamTruotGia(const json::Value& duAn, std::string_view clickKey)
{
    constexpr std::string_view prefix = "boNam:";
    if (!clickKey.starts_with(prefix) || !isYear(clickKey.substr(prefix.size()))) {
        return std::nullopt;
    }
    const std::string_view year = clickKey.substr(prefix.size());
    const json::PathStep path[] = {"truotGia", "boNam", year};
    // A missing member reads as false, so unticking writes an empty text, which removes it,
    // instead of storing false.
    if (json::getIn(duAn, path).boolOr(false)) {
        return ghiVanBanGo(duAn, path, {}, 2);
    }
    return json::setIn(duAn, path, true);
}

}  // namespace velor::sheets
