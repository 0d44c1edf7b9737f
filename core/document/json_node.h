#pragma once

// The reference-counted heap nodes behind json::Value. Nothing outside core/document uses these
// directly; they live in a header only because the handles retain and release them inline.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace velor::json::detail {

enum class NodeKind : std::uint8_t { String, Object, Leaf, Branch };

// Common header of every node. A node is immutable once built and published; only the reference
// count (and an object's lazily built key index) changes afterwards.
struct Node {
    mutable std::atomic<std::uint32_t> refs{1};
    NodeKind kind;
    std::uint32_t count = 0;  // members of an object, items of a leaf, children of a branch

    explicit Node(NodeKind k, std::uint32_t n = 0) noexcept : kind(k), count(n) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
};

struct StringNode : Node {
    std::string text;

    explicit StringNode(std::string t) noexcept : Node(NodeKind::String), text(std::move(t)) {}
};

void destroy(const Node* node) noexcept;

inline void retain(const Node* node) noexcept
{
    if (node != nullptr) {
        node->refs.fetch_add(1, std::memory_order_relaxed);
    }
}

inline void release(const Node* node) noexcept
{
    if (node != nullptr && node->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        destroy(node);
    }
}

// Owning pointer to a string node, used for object keys.
class StringRef {
public:
    StringRef() noexcept = default;
    static StringRef adopt(const StringNode* node) noexcept { return StringRef(node); }
    static StringRef make(std::string text);

    StringRef(const StringRef& other) noexcept : node_(other.node_) { retain(node_); }
    StringRef(StringRef&& other) noexcept : node_(other.node_) { other.node_ = nullptr; }
    StringRef& operator=(StringRef other) noexcept
    {
        std::swap(node_, other.node_);
        return *this;
    }
    ~StringRef() { release(node_); }

    const StringNode* get() const noexcept { return node_; }
    const StringNode* take() noexcept { return std::exchange(node_, nullptr); }
    const std::string& str() const noexcept { return node_->text; }

private:
    explicit StringRef(const StringNode* node) noexcept : node_(node) {}
    const StringNode* node_ = nullptr;
};

// An object key. Keys of up to kInline bytes (nearly every key of a document) are kept inside
// the member itself, so comparing keys during a lookup touches no other memory; longer keys live
// in a shared string node.
class Key {
public:
    static constexpr std::size_t kInline = 14;

    Key() noexcept { bytes_[kTagByte] = 0; }
    explicit Key(std::string_view text)
    {
        if (text.size() <= kInline) {
            std::memcpy(bytes_, text.data(), text.size());
            bytes_[kTagByte] = static_cast<char>(text.size());
        } else {
            setNode(StringRef::make(std::string(text)).take());
        }
    }
    explicit Key(StringRef shared) noexcept { setNode(shared.take()); }

    Key(const Key& other) noexcept
    {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        retain(node());
    }
    Key(Key&& other) noexcept
    {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.bytes_[kTagByte] = 0;
    }
    Key& operator=(Key other) noexcept
    {
        char swapped[sizeof bytes_];
        std::memcpy(swapped, bytes_, sizeof bytes_);
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memcpy(other.bytes_, swapped, sizeof bytes_);
        return *this;
    }
    ~Key() { release(node()); }

    std::string_view view() const noexcept
    {
        const StringNode* shared = node();
        return shared != nullptr
                   ? std::string_view(shared->text)
                   : std::string_view(bytes_, static_cast<unsigned char>(bytes_[kTagByte]));
    }

private:
    static constexpr std::size_t kTagByte = 15;
    static constexpr char kNodeTag = static_cast<char>(0x7F);

    // The bytes of the node pointer itself, not of the node: bit_cast checks that the sizes agree.
    using PointerBytes = std::array<char, sizeof(const void*)>;
    static_assert(std::tuple_size_v<PointerBytes> <= kTagByte);

    void setNode(const StringNode* shared) noexcept
    {
        const auto raw = std::bit_cast<PointerBytes>(shared);
        std::copy(raw.begin(), raw.end(), bytes_);
        bytes_[kTagByte] = kNodeTag;
    }
    const StringNode* node() const noexcept
    {
        if (bytes_[kTagByte] != kNodeTag) {
            return nullptr;
        }
        PointerBytes raw{};
        std::copy_n(bytes_, raw.size(), raw.begin());
        return std::bit_cast<const StringNode*>(raw);
    }

    alignas(8) char bytes_[16];  // inline text and its length in the last byte, or a node pointer
};

}  // namespace velor::json::detail
