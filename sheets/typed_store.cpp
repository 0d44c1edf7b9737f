/*
 * Stores or removes typed text by making a new document, and reports an edit without effect as
 * none.
 */
#include "sheets/typed_store.h"

#include <string>
#include <utility>

namespace velor::sheets {

json::Value ghiVanBanGo(const json::Value& duAn, json::Path path, std::string_view typed,
                        std::size_t removable)
{
    if (!typed.empty()) {
        return json::setIn(duAn, path, std::string(typed));
    }
    if (json::getIn(duAn, path).isNull()) {
        return duAn;
    }
    json::Value after = json::eraseIn(duAn, path);
    // With a path of three steps and `removable` 1, lengths 2 and 1 are tried; the first non-empty
    // object stops the climb.
    for (std::size_t length = path.size() - 1; length >= removable && length > 0; --length) {
        const json::Path enclosing = path.first(length);
        const json::Object* object = json::getIn(after, enclosing).asObject();
        if (object == nullptr || !object->empty()) {
            break;
        }
        after = json::eraseIn(after, enclosing);
    }
    return after;
}

std::optional<json::Value> neuKhac(const json::Value& before, json::Value after)
{
    // The identity test comes first to spare the full comparison.
    if (after.sameAs(before) || after == before) {
        return std::nullopt;
    }
    return after;
}

}  // namespace velor::sheets
