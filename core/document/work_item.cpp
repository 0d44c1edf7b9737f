/*
 * Looks up work items by id with a linear scan, the record lookup building on the position lookup
 * so both pick the same item.
 */
#include "core/document/work_item.h"

namespace velor {

std::optional<std::size_t> viTriHangMuc(const json::Value& duAn, std::string_view id)
{
    const json::Array* items = duAn.get("hangMuc").asArray();
    if (items == nullptr) {
        return std::nullopt;
    }
    std::size_t index = 0;
    for (const json::Value& item : *items) {
        // With duplicate ids the first one wins.
        if (item.isObject() && item.get("id").stringOr() == id) {
            return index;
        }
        // Skipped non-object entries count too, keeping the result a valid index into `hangMuc`.
        ++index;
    }
    return std::nullopt;
}

const json::Value& timHangMuc(const json::Value& duAn, std::string_view id)
{
    const std::optional<std::size_t> index = viTriHangMuc(duAn, id);
    return index ? duAn.get("hangMuc")[*index] : json::kNull;
}

}  // namespace velor
