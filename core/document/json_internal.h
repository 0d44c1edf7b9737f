#pragma once

// Node plumbing shared by the json_*.cpp files only.

#include <cstddef>
#include <span>

#include "core/document/json_value.h"

namespace velor::json::detail {

// Wraps freshly built nodes (taking over their one reference) and reaches the nodes of handles.
struct NodeAccess {
    static Object adoptObject(const Node* node) noexcept { return Object(node); }
    static Array adoptArray(const Node* node) noexcept { return Array(node); }
    static const Node* node(const Object& object) noexcept { return object.node_; }
    static const Node* node(const Array& array) noexcept { return array.root_; }
};

void destroyObjectNode(const Node* node) noexcept;
void destroyArrayNode(const Node* node) noexcept;

// Builds an object from members, moving them out of the span. A repeated key keeps its first
// place and takes the last value.
Object makeObject(std::span<Member> members);

// Builds an array, moving the values out of the span.
Array makeArray(std::span<Value> items);

}  // namespace velor::json::detail
