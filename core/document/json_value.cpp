#include <cstring>
#include <vector>

#include "core/document/json_internal.h"

#include <boost/container/small_vector.hpp>

namespace velor::json {

static_assert(sizeof(Value) == 16, "a Value is a tag and one pointer-sized payload");

namespace detail {

namespace {

void destroyNow(const Node* node) noexcept
{
    switch (node->kind) {
    case NodeKind::String:
        delete static_cast<const StringNode*>(node);
        break;
    case NodeKind::Object:
        destroyObjectNode(node);
        break;
    case NodeKind::Leaf:
    case NodeKind::Branch:
        destroyArrayNode(node);
        break;
    }
}

}  // namespace

// Freeing a node releases its children, which may free theirs: done with a worklist instead of
// recursion, so that however deep a value is nested its destruction cannot exhaust the stack (only
// a node that finds no memory to be queued is freed by recursion). The worklist lives on the stack
// of the outermost call; the thread-local pointer to it is trivially destructible, so values held
// by static objects can still be freed after thread-local storage has been torn down at exit.
void destroy(const Node* node) noexcept
{
    thread_local boost::container::small_vector<const Node*, 32>* pending = nullptr;
    if (pending != nullptr) {
        try {
            pending->push_back(node);
            return;
        } catch (...) {
            // No memory to queue the node: free it at once, by recursion, rather than let the
            // failure out of a destructor.
        }
        destroyNow(node);
        return;
    }
    boost::container::small_vector<const Node*, 32> worklist;
    pending = &worklist;
    destroyNow(node);
    while (!worklist.empty()) {
        const Node* next = worklist.back();
        worklist.pop_back();
        destroyNow(next);
    }
    pending = nullptr;
}

StringRef StringRef::make(std::string text)
{
    return StringRef(new StringNode(std::move(text)));
}

}  // namespace detail

Value::Value(std::string_view text) : Value(std::string(text)) {}

Value::Value(std::string text) : type_(Type::String)
{
    u_.string = new detail::StringNode(std::move(text));
}

const void* Value::identity() const noexcept
{
    switch (type_) {
    case Type::String:
        return u_.string;
    case Type::Array:
        return u_.array.identity();
    case Type::Object:
        return u_.object.identity();
    case Type::Null:
    case Type::Bool:
    case Type::Number:
        break;
    }
    return nullptr;
}

bool Value::sameAs(const Value& other) const noexcept
{
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
    case Type::Null:
        return true;
    case Type::Bool:
        return u_.boolean == other.u_.boolean;
    case Type::Number:
        return std::bit_cast<std::uint64_t>(u_.number) ==
               std::bit_cast<std::uint64_t>(other.u_.number);
    case Type::String:
        return u_.string == other.u_.string || stringNode()->text == other.stringNode()->text;
    case Type::Array:
        return u_.array.sameAs(other.u_.array);
    case Type::Object:
        return u_.object.sameAs(other.u_.object);
    }
    return false;
}

bool operator==(const Value& a, const Value& b) noexcept
{
    if (a.type_ != b.type_) {
        return false;
    }
    switch (a.type_) {
    case Type::Null:
        return true;
    case Type::Bool:
        return a.u_.boolean == b.u_.boolean;
    case Type::Number:
        return a.u_.number == b.u_.number;
    case Type::String:
        return a.u_.string == b.u_.string || a.stringNode()->text == b.stringNode()->text;
    case Type::Array: {
        const Array& x = a.u_.array;
        const Array& y = b.u_.array;
        if (x.sameAs(y)) {
            return true;
        }
        if (x.size() != y.size()) {
            return false;
        }
        auto yi = y.begin();
        for (const Value& item : x) {
            if (!(item == *yi)) {
                return false;
            }
            ++yi;
        }
        return true;
    }
    case Type::Object: {
        const Object& x = a.u_.object;
        const Object& y = b.u_.object;
        if (x.sameAs(y)) {
            return true;
        }
        if (x.size() != y.size()) {
            return false;
        }
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x.keyAt(i) != y.keyAt(i) || !(x.valueAt(i) == y.valueAt(i))) {
                return false;
            }
        }
        return true;
    }
    }
    return false;
}

}  // namespace velor::json
