/*
 * Builds project documents and edits their work items without changing the document passed in:
 * each edit returns a document value. The starting and the appended work items come from one
 * builder, so they share one shape. Callers must keep the returned value.
 */
#include "core/document/document.h"

#include "core/document/work_item.h"

namespace velor {

json::Value workItem(std::string_view id, std::string_view name, json::Array rows)
{
    return json::Object{{"id", id}, {"ten", name}, {"dong", std::move(rows)}};
}

json::Value newDocument()
{
    return json::Object{
        {"dinhDang", kDocumentFormat},
        {"quyUocSo", 1},
        {"ten", "Công trình mới"},
        {"boDinhMuc", "TT38/2026"},
        {"bangGia", ""},
        {"gia", json::Object()},
        {"heSoDinhMuc", json::Object{{"vl", "1"}, {"nc", "1"}, {"m", "1"}}},
        {"hangMuc", json::Array::of({workItem(newId(json::Array()), "Hạng mục 1", {})})},
    };
}

AddedWorkItem addWorkItem(const json::Value& document, std::string_view name)
{
    const json::Object* fields = document.asObject();
    if (fields == nullptr) {
        return {document, {}};
    }
    // A missing or non-array "hangMuc" counts as an empty list, and the set below then replaces
    // it.
    const json::Array* existing = document.get("hangMuc").asArray();
    const json::Array items = existing != nullptr ? *existing : json::Array();
    std::string id = newId(items);
    const std::string named =
        name.empty() ? "Hạng mục " + std::to_string(items.size() + 1) : std::string(name);
    // Braced initializers run left to right, so `id` is copied into the work item before it is
    // moved out.
    return {fields->set("hangMuc", items.push_back(workItem(id, named, {}))), std::move(id)};
}

json::Value renameWorkItem(const json::Value& document, std::string_view workItemId,
                           std::string_view name)
{
    const std::optional<std::size_t> index = viTriHangMuc(document, workItemId);
    // Tests presence, not value: index 0 is the first work item.
    return index ? json::setIn(document, {"hangMuc", *index, "ten"}, name) : document;
}

}  // namespace velor
