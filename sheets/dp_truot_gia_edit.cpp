#include "sheets/dp_truot_gia_edit.h"

#include <array>
#include <string>

#include "core/document/json.h"

namespace velor::sheets {
namespace {

constexpr std::array<std::string_view, 5> kFields = {"coSoTu", "coSoDen", "tienDoTu", "tienDoDen",
                                                     "bienDong"};
constexpr std::array<std::string_view, 3> kYearMaps = {"chiSo", "phanBo", "laiVay"};

template <std::size_t N>
bool oneOf(std::string_view name, const std::array<std::string_view, N>& names)
{
    for (const std::string_view one : names) {
        if (one == name) {
            return true;
        }
    }
    return false;
}

// A year as the sheet writes it: digits, at most a few of them.
bool isYear(std::string_view text)
{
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

// The entry removed, and the map with it when it becomes empty; the document when there is none.
json::Value without(const json::Value& duAn, std::string_view map, std::string_view year)
{
    if (json::getIn(duAn, {"truotGia", map, year}).isNull()) {
        return duAn;
    }
    json::Value after = json::eraseIn(duAn, {"truotGia", map, year});
    if (const json::Object* rest = json::getIn(after, {"truotGia", map}).asObject();
        rest != nullptr && rest->empty()) {
        after = json::eraseIn(after, {"truotGia", map});
    }
    return after;
}

std::optional<json::Value> changed(const json::Value& before, json::Value after)
{
    if (after.sameAs(before) || after == before) {
        return std::nullopt;
    }
    return after;
}

}  // namespace

std::optional<json::Value> suaTruotGia(const json::Value& duAn, std::string_view editKey,
                                       std::string_view typed)
{
    if (oneOf(editKey, kFields)) {
        if (typed.empty()) {
            if (json::getIn(duAn, {"truotGia", editKey}).isNull()) {
                return std::nullopt;
            }
            return changed(duAn, json::eraseIn(duAn, {"truotGia", editKey}));
        }
        return changed(duAn, json::setIn(duAn, {"truotGia", editKey}, std::string(typed)));
    }
    const std::size_t colon = editKey.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view map = editKey.substr(0, colon);
    const std::string_view year = editKey.substr(colon + 1);
    if (!oneOf(map, kYearMaps) || !isYear(year)) {
        return std::nullopt;
    }
    if (typed.empty()) {
        return changed(duAn, without(duAn, map, year));
    }
    return changed(duAn, json::setIn(duAn, {"truotGia", map, year}, std::string(typed)));
}

std::optional<json::Value> bamTruotGia(const json::Value& duAn, std::string_view clickKey)
{
    constexpr std::string_view prefix = "boNam:";
    if (!clickKey.starts_with(prefix) || !isYear(clickKey.substr(prefix.size()))) {
        return std::nullopt;
    }
    const std::string_view year = clickKey.substr(prefix.size());
    if (json::getIn(duAn, {"truotGia", "boNam", year}).boolOr(false)) {
        return without(duAn, "boNam", year);
    }
    return json::setIn(duAn, {"truotGia", "boNam", year}, true);
}

}  // namespace velor::sheets
