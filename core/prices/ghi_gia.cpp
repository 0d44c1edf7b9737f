/*
 * Splits the target at its first colon, checks the field against a fixed list and the type of its
 * map, and only then writes the text under field and code.
 */
#include "core/prices/ghi_gia.h"

#include <array>

#include "core/document/json.h"

namespace velor {

json::Value ghiGiaNhap(const json::Value& duAn, std::string_view dich, std::string_view text)
{
    constexpr std::array<std::string_view, 3> fields{"gia", "giaThongBao", "buGiaMay"};
    const std::size_t colon = dich.find(':');
    if (colon == std::string_view::npos || !duAn.isObject()) {
        return duAn;
    }
    const std::string_view field = dich.substr(0, colon);
    // The first colon alone splits, so "gia:A:B" gives the code "A:B".
    const std::string_view code = dich.substr(colon + 1);
    bool known = false;
    for (const std::string_view name : fields) {
        known = known || name == field;
    }
    const json::Value& map = duAn.get(field);
    if (!known || code.empty() || !(map.isNull() || map.isObject())) {
        return duAn;
    }
    return json::setIn(duAn, {field, code}, json::Value(text));
}

}  // namespace velor
