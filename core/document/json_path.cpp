/*
 * Reads and edits nested JSON values along a Path. Lookups walk references, while edits build a
 * new root and leave the given one as it was, because values are immutable. Wrong types and
 * missing places yield null or an unchanged value, not an error.
 */
#include "core/document/json.h"

namespace velor::json {

const Value& getIn(const Value& root, Path path) noexcept
{
    const Value* at = &root;
    for (const PathStep& step : path) {
        // A failed step refers to kNull and later steps stay there, so the walk needs no checks. A
        // successful result points into root and must not outlive it.
        at = step.isKey() ? &at->get(step.key()) : &(*at)[step.index()];
    }
    return *at;
}

Value withChild(const Value& parent, const PathStep& step, Value child)
{
    if (step.isKey()) {
        if (const Object* object = parent.asObject()) {
            return object->set(step.key(), std::move(child));
        }
        // Only a key step turns null into a container; an index step leaves null as it is.
        if (parent.isNull()) {
            return Object().set(step.key(), std::move(child));
        }
        return parent;
    }
    const Array* array = parent.asArray();
    if (array == nullptr) {
        return parent;
    }
    if (step.index() < array->size()) {
        return array->set(step.index(), child);
    }
    // With 3 items, index 3 appends and index 4 changes nothing, so gaps never arise.
    if (step.index() == array->size()) {
        return array->push_back(std::move(child));
    }
    return parent;
}

Value setIn(const Value& root, Path path, Value value)
{
    return updateIn(root, path, [&value](const Value&) { return std::move(value); });
}

Value eraseIn(const Value& root, Path path)
{
    if (path.empty()) {
        return root;
    }
    const PathStep& last = path.back();
    // Erasing edits the container, so the path stops one step short and the last step is applied
    // inside it.
    return updateIn(root, path.first(path.size() - 1), [&last](const Value& parent) -> Value {
        if (last.isKey()) {
            const Object* object = parent.asObject();
            return object != nullptr ? Value(object->erase(last.key())) : parent;
        }
        const Array* array = parent.asArray();
        return array != nullptr ? Value(array->erase(last.index())) : parent;
    });
}

std::vector<std::string> stringItems(const Value& list)
{
    std::vector<std::string> items;
    if (const Array* array = list.asArray()) {
        for (const Value& item : *array) {
            if (const std::string* text = item.asString()) {
                items.push_back(*text);
            }
        }
    }
    return items;
}

}  // namespace velor::json
