/*
 * Implements immutable JSON objects, each a single heap block with a node header followed by its
 * members in insertion order. Edits copy the members into a new node and leave the old one as it
 * was, or return the same object when nothing changes. Lookups scan small nodes and, for larger
 * ones, build a hash index on first use, which nodes with the same keys at the same places then
 * share by reference count. Builders and the initializer-list constructor go through makeObject,
 * which folds repeated keys before the node is allocated. An empty object has no node at all, so
 * the handle methods test for null first.
 */
#include <bit>
#include <functional>
#include <new>
#include <unordered_map>

#include "core/document/json_internal.h"

namespace velor::json {

namespace detail {

// Open-addressing table from key hash to member position. Immutable once published; a set that
// replaces a value keeps every key at its place, so the new node shares its parent's table.
struct KeyIndex {
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = 0;  // member position + 1; 0 marks an empty slot
    };

    mutable std::atomic<std::uint32_t> refs{1};
    std::uint32_t mask = 0;

    // The slots sit directly behind the header in the same allocation, so this is only valid on an
    // index created by buildIndex.
    Slot* slots() noexcept { return reinterpret_cast<Slot*>(this + 1); }
    const Slot* slots() const noexcept { return reinterpret_cast<const Slot*>(this + 1); }
};

namespace {

// Up to this many members a straight scan over the (mostly inline) keys beats hashing, and rows
// carry no index of their own.
constexpr std::uint32_t kScanLimit = 32;

std::size_t hashKey(std::string_view key) noexcept
{
    return std::hash<std::string_view>{}(key);
}

// Relaxed is enough because the caller already reaches the index through a node that holds a
// reference to it.
void retainIndex(const KeyIndex* index) noexcept
{
    if (index != nullptr) {
        index->refs.fetch_add(1, std::memory_order_relaxed);
    }
}

void releaseIndex(const KeyIndex* index) noexcept
{
    if (index != nullptr && index->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Header and slots share one raw allocation, so the destructor is called by hand and the
        // block freed once; slots are plain integers and need no destruction.
        index->~KeyIndex();
        ::operator delete(const_cast<KeyIndex*>(index));
    }
}

const KeyIndex* buildIndex(const Member* members, std::uint32_t count)
{
    // At least twice the member count, rounded up to a power of two so that a mask can replace the
    // modulo: 33 members give 66, hence 128 slots and mask 127. At least half the slots stay
    // empty, which is what ends every probe.
    const std::uint32_t capacity = std::bit_ceil(count * 2U);
    void* memory = ::operator new(sizeof(KeyIndex) + capacity * sizeof(KeyIndex::Slot));
    auto* index = new (memory) KeyIndex();
    index->mask = capacity - 1;
    KeyIndex::Slot* slots = index->slots();
    for (std::uint32_t i = 0; i < capacity; ++i) {
        new (slots + i) KeyIndex::Slot();
    }
    for (std::uint32_t position = 0; position < count; ++position) {
        const std::size_t hash = hashKey(members[position].key.view());
        std::size_t slot = hash & index->mask;
        // Linear probing: step to the next slot, wrapping at the end, until a free one turns up.
        // Keys are not compared here, because members are already unique.
        while (slots[slot].position != 0) {
            slot = (slot + 1) & index->mask;
        }
        slots[slot] = {static_cast<std::uint32_t>(hash), position + 1};
    }
    return index;
}

// Returns the node's index, building it on first use. The node keeps the reference, so the result
// is borrowed and lasts as long as the node does. Threads may race to build; one result is
// published and the others are dropped.
const KeyIndex* indexOf(const ObjectNode* node)
{
    const KeyIndex* index = node->index.load(std::memory_order_acquire);
    if (index != nullptr) {
        return index;
    }
    const KeyIndex* built = buildIndex(membersOf(node), node->count);
    // On failure the exchange loads the winner's pointer into index with acquire ordering, so its
    // slots can be read straight away.
    if (node->index.compare_exchange_strong(index, built, std::memory_order_acq_rel)) {
        return built;
    }
    releaseIndex(built);  // another thread published first
    return index;
}

// Position of the key, or count when absent.
std::uint32_t positionOf(const Node* node, std::string_view key) noexcept
{
    const Member* members = membersOf(node);
    const std::uint32_t count = node->count;
    if (count <= kScanLimit) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (members[i].key.view() == key) {
                return i;
            }
        }
        return count;
    }
    const KeyIndex* index = indexOf(static_cast<const ObjectNode*>(node));
    const std::size_t hash = hashKey(key);
    const auto tag = static_cast<std::uint32_t>(hash);
    const KeyIndex::Slot* slots = index->slots();
    // Must probe in the same order as buildIndex; reaching an empty slot proves the key is absent.
    for (std::size_t slot = hash & index->mask; slots[slot].position != 0;
         slot = (slot + 1) & index->mask) {
        const std::uint32_t position = slots[slot].position - 1;
        // The stored hash rejects nearly all other keys without touching their members. Different
        // keys can still share 32 bits, so the key itself decides.
        if (slots[slot].hash == tag && members[position].key.view() == key) {
            return position;
        }
    }
    return count;
}

// Only the header is constructed. The caller must construct all count members before the node can
// be released, since destroyObjectNode runs a destructor on each.
ObjectNode* allocateObject(std::uint32_t count)
{
    void* memory = ::operator new(sizeof(ObjectNode) + count * sizeof(Member));
    return new (memory) ObjectNode(count);
}

Member* mutableMembers(ObjectNode* node) noexcept
{
    return reinterpret_cast<Member*>(node + 1);
}

// A node with the same keys at the same places can use the source's index.
void shareIndex(const Node* source, ObjectNode* target) noexcept
{
    const KeyIndex* index =
        static_cast<const ObjectNode*>(source)->index.load(std::memory_order_acquire);
    retainIndex(index);
    // Relaxed suffices because no other thread can see the target yet. A null index is fine too:
    // the target then builds its own when needed.
    target->index.store(index, std::memory_order_relaxed);
}

// Folds repeated keys into their first occurrence; returns the number of members kept.
std::size_t foldRepeatedKeys(std::span<Member> members)
{
    const std::size_t n = members.size();
    // First occurrence of each member's key, found before anything moves.
    std::vector<std::size_t> first(n);
    bool repeated = false;
    if (n <= 16) {
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t j = 0;
            // Stops at i at the latest, where the key is compared with itself.
            while (members[j].key.view() != members[i].key.view()) {
                ++j;
            }
            first[i] = j;
            repeated = repeated || j != i;
        }
    } else {
        std::unordered_map<std::string_view, std::size_t> firstPlace;
        firstPlace.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            // try_emplace leaves an existing entry alone, so a repeat gets the position of the
            // first occurrence.
            first[i] = firstPlace.try_emplace(members[i].key.view(), i).first->second;
            repeated = repeated || first[i] != i;
        }
    }
    if (!repeated) {
        return n;
    }
    std::vector<std::size_t> placeOf(n);
    std::size_t kept = 0;
    // Keys a, b, a, c give first = 0, 1, 0, 3: the third member's value moves into place 0, c
    // moves down to place 2, and 3 is returned. The first occurrence always comes earlier, so its
    // placeOf entry is already set.
    for (std::size_t i = 0; i < n; ++i) {
        if (first[i] == i) {
            placeOf[i] = kept;
            // Skips moving a member onto itself.
            if (kept != i) {
                members[kept] = std::move(members[i]);
            }
            ++kept;
        } else {
            members[placeOf[first[i]]].value = std::move(members[i].value);
        }
    }
    return kept;
}

}  // namespace

void destroyObjectNode(const Node* node) noexcept
{
    auto* object = const_cast<ObjectNode*>(static_cast<const ObjectNode*>(node));
    Member* members = mutableMembers(object);
    for (std::uint32_t i = 0; i < object->count; ++i) {
        members[i].~Member();
    }
    releaseIndex(object->index.load(std::memory_order_acquire));
    object->~ObjectNode();
    ::operator delete(object);
}

Object makeObject(std::span<Member> members)
{
    const std::size_t kept = foldRepeatedKeys(members);
    if (kept == 0) {
        return Object();
    }
    ObjectNode* node = allocateObject(static_cast<std::uint32_t>(kept));
    Member* out = mutableMembers(node);
    for (std::size_t i = 0; i < kept; ++i) {
        new (out + i) Member(std::move(members[i]));
    }
    return NodeAccess::adoptObject(node);
}

}  // namespace detail

Object::Object(std::initializer_list<std::pair<std::string_view, Value>> members)
{
    ObjectBuilder builder;
    builder.reserve(members.size());
    for (const auto& [key, value] : members) {
        builder.add(key, value);
    }
    *this = builder.build();
}

// The pointer refers into the node, so it stays valid only while some handle keeps that node
// alive.
const Value* Object::find(std::string_view key) const noexcept
{
    if (node_ == nullptr) {
        return nullptr;
    }
    const std::uint32_t position = detail::positionOf(node_, key);
    return position < node_->count ? &detail::membersOf(node_)[position].value : nullptr;
}

Object Object::set(std::string_view key, Value value) const
{
    const std::uint32_t count = node_ != nullptr ? node_->count : 0;
    const std::uint32_t position = count != 0 ? detail::positionOf(node_, key) : 0;
    const detail::Member* members = count != 0 ? detail::membersOf(node_) : nullptr;
    if (position < count) {
        if (members[position].value.sameAs(value)) {
            return *this;
        }
        detail::ObjectNode* node = detail::allocateObject(count);
        detail::Member* out = detail::mutableMembers(node);
        for (std::uint32_t i = 0; i < position; ++i) {
            new (out + i) detail::Member(members[i]);
        }
        new (out + position) detail::Member{members[position].key, std::move(value)};
        for (std::uint32_t i = position + 1; i < count; ++i) {
            new (out + i) detail::Member(members[i]);
        }
        detail::shareIndex(node_, node);
        return Object(node);
    }
    // The key is new, so it goes last. The source's index lacks it and is not shared.
    detail::ObjectNode* node = detail::allocateObject(count + 1);
    detail::Member* out = detail::mutableMembers(node);
    for (std::uint32_t i = 0; i < count; ++i) {
        new (out + i) detail::Member(members[i]);
    }
    new (out + count) detail::Member{detail::Key(key), std::move(value)};
    return Object(node);
}

Object Object::erase(std::string_view key) const
{
    if (node_ == nullptr) {
        return *this;
    }
    const std::uint32_t count = node_->count;
    const std::uint32_t position = detail::positionOf(node_, key);
    if (position == count) {
        return *this;
    }
    // Keeps the rule that an empty object has no node.
    if (count == 1) {
        return Object();
    }
    const detail::Member* members = detail::membersOf(node_);
    detail::ObjectNode* node = detail::allocateObject(count - 1);
    detail::Member* out = detail::mutableMembers(node);
    for (std::uint32_t i = 0, o = 0; i < count; ++i) {
        if (i != position) {
            new (out + o++) detail::Member(members[i]);
        }
    }
    // Members after the erased one have moved down a place, so the old index would point at the
    // wrong positions and is not shared.
    return Object(node);
}

// Calls map once per member, in order, and allocates nothing until a value differs; if none does,
// the same node is returned. The new node is allocated only after the last call, so an exception
// from map leaves no half-built node behind.
Object
Object::mapValues(const std::function<Value(std::string_view key, const Value& value)>& map) const
{
    const std::uint32_t count = node_ != nullptr ? node_->count : 0;
    const detail::Member* members = count != 0 ? detail::membersOf(node_) : nullptr;
    std::uint32_t firstChange = 0;
    std::vector<Value> changed;
    for (; firstChange < count; ++firstChange) {
        const detail::Member& member = members[firstChange];
        Value mapped = map(member.key.view(), member.value);
        if (!mapped.sameAs(member.value)) {
            changed.reserve(count - firstChange);
            changed.push_back(std::move(mapped));
            break;
        }
    }
    if (firstChange == count) {
        return *this;
    }
    for (std::uint32_t i = firstChange + 1; i < count; ++i) {
        changed.push_back(map(members[i].key.view(), members[i].value));
    }
    detail::ObjectNode* node = detail::allocateObject(count);
    detail::Member* out = detail::mutableMembers(node);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i < firstChange) {
            new (out + i) detail::Member(members[i]);
        } else {
            // changed starts at the first difference: with 5 members and firstChange 2 it holds 3
            // values, and member 4 takes changed[2].
            new (out + i) detail::Member{members[i].key, std::move(changed[i - firstChange])};
        }
    }
    detail::shareIndex(node_, node);
    return Object(node);
}

// Empty objects have no node, so they all report the address of one shared tag.
const void* Object::identity() const noexcept
{
    return node_ != nullptr ? static_cast<const void*>(node_) : &detail::emptyObjectTag;
}

ObjectBuilder& ObjectBuilder::add(std::string_view key, Value value)
{
    members_.push_back({detail::Key(key), std::move(value)});
    return *this;
}

Object ObjectBuilder::build()
{
    Object built = detail::makeObject(members_);
    // makeObject has moved the contents out but left the entries in place; clearing them lets the
    // builder start afresh.
    members_.clear();
    return built;
}

}  // namespace velor::json
