#pragma once

// Immutable JSON values with structural sharing.
//
// A Value is 16 bytes: a type tag and either a scalar or one pointer to a reference-counted,
// immutable node. Copying a Value never copies its content. Every "change" (Object::set,
// Array::insert, ...) builds a new value that shares every untouched node with the old one, so
// keeping many versions of a large document (undo history) costs only the nodes on the changed
// paths, and computations can memoise on identity(): a node that has not changed keeps its address.
//
// Objects keep their members in insertion order. JavaScript objects put integer-like keys first in
// ascending order; this program's documents do not use such keys, so plain insertion order is kept
// for every key.
//
// Values may be read from several threads at once; nothing reachable from a Value is ever mutated
// (the lazily built key index of a large object is published atomically).

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/document/json_node.h"

namespace velor::json {

enum class Type : std::uint8_t { Null, Bool, Number, String, Array, Object };

class Value;

namespace detail {
struct NodeAccess;
}

// Persistent ordered map from text keys to values.
class Object {
public:
    // What iteration yields: `for (const auto& [key, value] : object)`.
    struct Entry {
        std::string_view key;
        const Value& value;
    };
    class Iterator;

    constexpr Object() noexcept = default;
    // Members in the given order; a repeated key keeps its first place and takes the last value.
    Object(std::initializer_list<std::pair<std::string_view, Value>> members);
    Object(const Object& other) noexcept : node_(other.node_) { detail::retain(node_); }
    Object(Object&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    Object& operator=(Object other) noexcept
    {
        std::swap(node_, other.node_);
        return *this;
    }
    ~Object() { detail::release(node_); }

    std::size_t size() const noexcept { return node_ != nullptr ? node_->count : 0; }
    bool empty() const noexcept { return node_ == nullptr; }
    // Hash lookup for large objects (index built on first use), a scan for small ones.
    const Value* find(std::string_view key) const noexcept;
    // The member's value, or a null Value when the key is absent.
    const Value& get(std::string_view key) const noexcept;
    bool contains(std::string_view key) const noexcept { return find(key) != nullptr; }
    // Positional access; index < size().
    std::string_view keyAt(std::size_t index) const noexcept;
    const Value& valueAt(std::size_t index) const noexcept;
    Iterator begin() const noexcept;
    Iterator end() const noexcept;

    // Replaces the value in place when the key exists, appends the member otherwise. Returns this
    // very object (same identity) when the key already holds the same value (see Value::sameAs).
    [[nodiscard]] Object set(std::string_view key, Value value) const;
    // Returns this very object when the key is absent.
    [[nodiscard]] Object erase(std::string_view key) const;
    // The same keys with each value replaced by map(key, value), in one copy; this very object
    // when every value comes back the same.
    [[nodiscard]] Object
    mapValues(const std::function<Value(std::string_view key, const Value& value)>& map) const;

    // Stable address of the content: equal identities mean the same (unchanged) object.
    const void* identity() const noexcept;
    bool sameAs(const Object& other) const noexcept { return node_ == other.node_; }

private:
    friend struct detail::NodeAccess;
    explicit Object(const detail::Node* adopted) noexcept : node_(adopted) {}
    const detail::Node* node_ = nullptr;  // an ObjectNode, or null for the empty object
};

// Persistent sequence: a balanced tree of chunks, so that reading an element, replacing, inserting
// or erasing one touches O(log n) small nodes and shares everything else.
class Array {
public:
    class Iterator;

    constexpr Array() noexcept = default;
    explicit Array(std::vector<Value> items);
    static Array of(std::initializer_list<Value> items);
    Array(const Array& other) noexcept : root_(other.root_) { detail::retain(root_); }
    Array(Array&& other) noexcept : root_(std::exchange(other.root_, nullptr)) {}
    Array& operator=(Array other) noexcept
    {
        std::swap(root_, other.root_);
        return *this;
    }
    ~Array() { detail::release(root_); }

    std::size_t size() const noexcept;
    bool empty() const noexcept { return root_ == nullptr; }
    // The element, or a null Value when index >= size().
    const Value& operator[](std::size_t index) const noexcept;
    Iterator begin() const noexcept;
    Iterator end() const noexcept;
    std::vector<Value> toVector() const;

    // Out-of-range indexes leave the array unchanged; insert at or past the end appends.
    // set returns this very array when the element already is the same value.
    [[nodiscard]] Array set(std::size_t index, const Value& value) const;
    [[nodiscard]] Array insert(std::size_t index, Value value) const;
    [[nodiscard]] Array erase(std::size_t index) const;
    [[nodiscard]] Array push_back(Value value) const;

    const void* identity() const noexcept;
    bool sameAs(const Array& other) const noexcept { return root_ == other.root_; }

private:
    friend struct detail::NodeAccess;
    explicit Array(const detail::Node* adopted) noexcept : root_(adopted) {}
    const detail::Node* root_ = nullptr;  // a LeafNode or BranchNode, or null when empty
};

class Value {
public:
    constexpr Value() noexcept = default;
    constexpr Value(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
    Value(bool flag) noexcept : type_(Type::Bool) { u_.boolean = flag; }  // NOLINT
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) Value(T number)
    noexcept : type_(Type::Number)  // NOLINT
    {
        u_.number = static_cast<double>(number);
    }
    Value(const char* text) : Value(std::string_view(text)) {}  // NOLINT
    Value(std::string_view text);                               // NOLINT
    Value(std::string text);                                    // NOLINT
    explicit Value(detail::StringRef text) noexcept : type_(Type::String)
    {
        u_.string = text.take();
    }
    Value(Object object) noexcept : type_(Type::Object)  // NOLINT
    {
        new (&u_.object) Object(std::move(object));
    }
    Value(Array array) noexcept : type_(Type::Array)  // NOLINT
    {
        new (&u_.array) Array(std::move(array));
    }

    Value(const Value& other) noexcept : type_(other.type_) { copyFrom(other); }
    Value(Value&& other) noexcept : type_(other.type_) { takeFrom(other); }
    Value& operator=(const Value& other) noexcept
    {
        if (this != &other) {
            Value copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept
    {
        if (this != &other) {
            clear();
            type_ = other.type_;
            takeFrom(other);
        }
        return *this;
    }
    ~Value() { clear(); }

    Type type() const noexcept { return type_; }
    bool isNull() const noexcept { return type_ == Type::Null; }
    bool isBool() const noexcept { return type_ == Type::Bool; }
    bool isNumber() const noexcept { return type_ == Type::Number; }
    bool isString() const noexcept { return type_ == Type::String; }
    bool isArray() const noexcept { return type_ == Type::Array; }
    bool isObject() const noexcept { return type_ == Type::Object; }

    const std::string* asString() const noexcept
    {
        return type_ == Type::String ? &stringNode()->text : nullptr;
    }
    const Object* asObject() const noexcept { return type_ == Type::Object ? &u_.object : nullptr; }
    const Array* asArray() const noexcept { return type_ == Type::Array ? &u_.array : nullptr; }
    // The text (valid while this value lives), or the fallback when this is not a string.
    std::string_view stringOr(std::string_view fallback = {}) const noexcept
    {
        return type_ == Type::String ? std::string_view(stringNode()->text) : fallback;
    }
    double numberOr(double fallback) const noexcept
    {
        return type_ == Type::Number ? u_.number : fallback;
    }
    bool boolOr(bool fallback) const noexcept
    {
        return type_ == Type::Bool ? u_.boolean : fallback;
    }

    // Member of an object / element of an array; a null Value for anything else.
    const Value& get(std::string_view key) const noexcept;
    const Value& operator[](std::size_t index) const noexcept;

    // Address of the node holding a string, array or object (a fixed tag for empty containers);
    // null for null, booleans and numbers, which have no identity of their own.
    const void* identity() const noexcept;
    // Interchangeable without looking deeper: the same type and either equal scalars (strings by
    // content) or the very same array or object node.
    bool sameAs(const Value& other) const noexcept;
    // Deep equality: the same JSON text would be written for both.
    friend bool operator==(const Value& a, const Value& b) noexcept;

private:
    const detail::StringNode* stringNode() const noexcept
    {
        return static_cast<const detail::StringNode*>(u_.string);
    }
    void copyFrom(const Value& other) noexcept
    {
        switch (type_) {
        case Type::Null:
            break;
        case Type::Bool:
            u_.boolean = other.u_.boolean;
            break;
        case Type::Number:
            u_.number = other.u_.number;
            break;
        case Type::String:
            u_.string = other.u_.string;
            detail::retain(u_.string);
            break;
        case Type::Array:
            new (&u_.array) Array(other.u_.array);
            break;
        case Type::Object:
            new (&u_.object) Object(other.u_.object);
            break;
        }
    }
    void takeFrom(Value& other) noexcept
    {
        switch (type_) {
        case Type::Null:
            break;
        case Type::Bool:
            u_.boolean = other.u_.boolean;
            break;
        case Type::Number:
            u_.number = other.u_.number;
            break;
        case Type::String:
            u_.string = std::exchange(other.u_.string, nullptr);
            break;
        case Type::Array:
            new (&u_.array) Array(std::move(other.u_.array));
            break;
        case Type::Object:
            new (&u_.object) Object(std::move(other.u_.object));
            break;
        }
        other.clear();
    }
    void clear() noexcept
    {
        switch (type_) {
        case Type::Null:
        case Type::Bool:
        case Type::Number:
            break;
        case Type::String:
            detail::release(u_.string);
            break;
        case Type::Array:
            u_.array.~Array();
            break;
        case Type::Object:
            u_.object.~Object();
            break;
        }
        type_ = Type::Null;
    }

    union Payload {
        constexpr Payload() noexcept : number(0) {}
        // Not "= default": a union whose members have destructors would get a deleted one.
        ~Payload() {}  // NOLINT(modernize-use-equals-default)
        Payload(const Payload&) = delete;
        Payload& operator=(const Payload&) = delete;
        bool boolean;
        double number;
        const detail::Node* string;  // a StringNode
        Array array;
        Object object;
    } u_;
    Type type_ = Type::Null;
};

// The value every failed lookup refers to.
inline constinit const Value kNull{};

namespace detail {

struct Member {
    Key key;
    Value value;
};

struct KeyIndex;

struct ObjectNode : Node {
    mutable std::atomic<const KeyIndex*> index{nullptr};  // built on the first lookup, or shared

    explicit ObjectNode(std::uint32_t n) noexcept : Node(NodeKind::Object, n) {}
};

struct alignas(8) LeafNode : Node {
    explicit LeafNode(std::uint32_t n) noexcept : Node(NodeKind::Leaf, n) {}
};

static_assert(sizeof(ObjectNode) % alignof(Member) == 0);
static_assert(sizeof(LeafNode) % alignof(Value) == 0);

// The members of an object node and the items of a leaf node sit right after the node's header.
inline const Member* membersOf(const Node* object) noexcept
{
    return std::launder(
        reinterpret_cast<const Member*>(static_cast<const ObjectNode*>(object) + 1));
}

inline const Value* itemsOf(const Node* leaf) noexcept
{
    return std::launder(reinterpret_cast<const Value*>(static_cast<const LeafNode*>(leaf) + 1));
}

inline const char emptyObjectTag = 0;
inline const char emptyArrayTag = 0;

}  // namespace detail

class Object::Iterator {
public:
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using reference = Entry;

    Iterator() noexcept = default;
    Entry operator*() const noexcept { return Entry{at_->key.view(), at_->value}; }
    Iterator& operator++() noexcept
    {
        ++at_;
        return *this;
    }
    Iterator operator++(int) noexcept
    {
        Iterator before = *this;
        ++at_;
        return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.at_ == b.at_; }

private:
    friend class Object;
    explicit Iterator(const detail::Member* at) noexcept : at_(at) {}
    const detail::Member* at_ = nullptr;
};

inline Object::Iterator Object::begin() const noexcept
{
    return Iterator(node_ != nullptr ? detail::membersOf(node_) : nullptr);
}

inline Object::Iterator Object::end() const noexcept
{
    return Iterator(node_ != nullptr ? detail::membersOf(node_) + node_->count : nullptr);
}

inline std::string_view Object::keyAt(std::size_t index) const noexcept
{
    return detail::membersOf(node_)[index].key.view();
}

inline const Value& Object::valueAt(std::size_t index) const noexcept
{
    return detail::membersOf(node_)[index].value;
}

inline const Value& Object::get(std::string_view key) const noexcept
{
    const Value* found = find(key);
    return found != nullptr ? *found : kNull;
}

class Array::Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = const Value*;
    using reference = const Value&;

    Iterator() noexcept = default;
    const Value& operator*() const noexcept { return *at_; }
    const Value* operator->() const noexcept { return at_; }
    Iterator& operator++() noexcept
    {
        ++index_;
        if (++at_ == leafEnd_) {
            enterLeaf();
        }
        return *this;
    }
    Iterator operator++(int) noexcept
    {
        Iterator before = *this;
        ++*this;
        return before;
    }
    std::size_t index() const noexcept { return index_; }
    friend bool operator==(const Iterator& a, const Iterator& b) noexcept
    {
        return a.index_ == b.index_;
    }

private:
    friend class Array;
    Iterator(const detail::Node* root, std::size_t index) noexcept : root_(root), index_(index)
    {
        enterLeaf();
    }
    void enterLeaf() noexcept;  // points at_ at element index_ (or nowhere past the end)

    const detail::Node* root_ = nullptr;
    std::size_t index_ = 0;
    const Value* at_ = nullptr;
    const Value* leafEnd_ = nullptr;
};

inline Array::Iterator Array::begin() const noexcept
{
    return Iterator(root_, 0);
}
inline Array::Iterator Array::end() const noexcept
{
    return Iterator(root_, size());
}

inline const Value& Value::get(std::string_view key) const noexcept
{
    return type_ == Type::Object ? u_.object.get(key) : kNull;
}

inline const Value& Value::operator[](std::size_t index) const noexcept
{
    return type_ == Type::Array ? u_.array[index] : kNull;
}

// Collects members and builds the object in one allocation. A repeated key keeps its first place
// and takes the last value, as JavaScript does.
class ObjectBuilder {
public:
    ObjectBuilder() = default;
    void reserve(std::size_t n) { members_.reserve(n); }
    ObjectBuilder& add(std::string_view key, Value value);
    [[nodiscard]] Object build();  // leaves the builder empty

private:
    std::vector<detail::Member> members_;
};

}  // namespace velor::json
