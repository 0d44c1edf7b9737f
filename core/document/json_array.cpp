// The array is a B+-tree of immutable nodes: leaves hold up to kLeafMax values, branches up to
// kBranchMax children with the running element count after each child, all leaves at the same
// depth. An edit copies the nodes on one root-to-leaf path (about 1.5 KB for a 50 000-element
// array) and shares the rest.

#include <algorithm>
#include <array>
#include <new>

#include "core/document/json_internal.h"

namespace velor::json {

namespace detail {

namespace {

// Upper limits on the entries of one node. A full node that gains an entry splits, 33 values
// becoming leaves of 16 and 17. Lookups rely on the running counts alone, so nodes may be filled
// unevenly.
constexpr std::uint32_t kLeafMax = 32;
constexpr std::uint32_t kBranchMax = 32;
// After an erase, a node with fewer entries than this joins a neighbour when both fit in one.
constexpr std::uint32_t kMergeBelow = 8;

// Edits put 0 into `end` for a new child, because makeBranch reads only `node` and works out the
// counts itself. Children of 16, 17 and 10 elements get the ends 16, 33 and 43.
struct Child {
    const Node* node;  // one reference held by the branch
    std::size_t end;   // elements in this child and all before it
};

// Header of a branch; its Child entries follow directly in the same allocation. `total` equals the
// last child's `end`.
struct BranchNode : Node {
    std::size_t total;

    BranchNode(std::uint32_t n, std::size_t size) noexcept : Node(NodeKind::Branch, n), total(size)
    {
    }
};

// The entries start right behind the header, so its size must keep them aligned.
static_assert(sizeof(BranchNode) % alignof(Child) == 0);

const Child* childrenOf(const Node* branch) noexcept
{
    return std::launder(reinterpret_cast<const Child*>(static_cast<const BranchNode*>(branch) + 1));
}

std::size_t sizeOf(const Node* node) noexcept
{
    // A null node stands for the empty array.
    if (node == nullptr) {
        return 0;
    }
    return node->kind == NodeKind::Leaf ? node->count : static_cast<const BranchNode*>(node)->total;
}

// First child whose range reaches past index (the last child when none does).
std::uint32_t childFor(const Node* branch, std::size_t index) noexcept
{
    // Binary search for the first `end` above index. With ends 16, 33 and 43, index 16 gives child
    // 1, and index 43 gives child 2, which is what lets an append descend into the last child.
    const Child* children = childrenOf(branch);
    std::uint32_t low = 0;
    std::uint32_t high = branch->count - 1;
    while (low < high) {
        const std::uint32_t mid = (low + high) / 2;
        if (children[mid].end > index) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

std::size_t startOf(const Node* branch, std::uint32_t child) noexcept
{
    // Subtracting this start turns an index within the branch into one within the child: with ends
    // 16 and 33, index 20 becomes 4 in child 1.
    return child == 0 ? 0 : childrenOf(branch)[child - 1].end;
}

// Owns one reference to a node.
class NodeRef {
public:
    NodeRef() noexcept = default;
    // Takes over a reference the caller already holds, without adding one. A borrowed node has to
    // be retained first.
    static NodeRef adopt(const Node* node) noexcept { return NodeRef(node); }
    NodeRef(const NodeRef&) = delete;
    NodeRef& operator=(const NodeRef&) = delete;
    NodeRef(NodeRef&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    NodeRef& operator=(NodeRef&& other) noexcept
    {
        // The swap leaves the old node with `other`, whose destructor releases it.
        std::swap(node_, other.node_);
        return *this;
    }
    ~NodeRef() { release(node_); }

    const Node* get() const noexcept { return node_; }
    // Gives the reference up without releasing it, so the receiver has to own it from then on.
    const Node* take() noexcept { return std::exchange(node_, nullptr); }
    explicit operator bool() const noexcept { return node_ != nullptr; }

private:
    explicit NodeRef(const Node* node) noexcept : node_(node) {}
    const Node* node_ = nullptr;
};

// A sequence made of up to four contiguous pieces, read by position: the old entries of a node
// around the one or two entries an edit puts in.
template <class T>
class Pieces {
public:
    // The spans only point at their entries, so nodes and locals they refer to must outlive this
    // object. More than four parts would overrun parts_.
    Pieces(std::initializer_list<std::span<const T>> parts) noexcept
    {
        for (std::span<const T> part : parts) {
            parts_[count_++] = part;
            size_ += part.size();
        }
    }
    std::size_t size() const noexcept { return size_; }
    const T& operator[](std::size_t index) const noexcept
    {
        std::size_t p = 0;
        // Empty pieces are stepped over too, as for an insert at position 0. The index has to be
        // below size(), since nothing else stops the loop.
        while (index >= parts_[p].size()) {
            index -= parts_[p].size();
            ++p;
        }
        return parts_[p][index];
    }

private:
    std::array<std::span<const T>, 4> parts_{};
    std::size_t count_ = 0;
    std::size_t size_ = 0;
};

// Copies the entries from `from` up to but not including `to`, so that a split can build both
// halves from one sequence.
NodeRef makeLeaf(const Pieces<Value>& items, std::size_t from, std::size_t to)
{
    const auto n = static_cast<std::uint32_t>(to - from);
    // One allocation holds the header and the values, which are then constructed in place behind
    // it.
    void* memory = ::operator new(sizeof(LeafNode) + n * sizeof(Value));
    auto* leaf = new (memory) LeafNode(n);
    auto* out = reinterpret_cast<Value*>(leaf + 1);
    for (std::size_t i = from; i < to; ++i) {
        new (out++) Value(items[i]);
    }
    return NodeRef::adopt(leaf);
}

// Leaves the source values moved-from, so it suits only a list being built, not entries of a node
// that other arrays may share.
NodeRef makeLeafMoving(Value* items, std::uint32_t n)
{
    void* memory = ::operator new(sizeof(LeafNode) + n * sizeof(Value));
    auto* leaf = new (memory) LeafNode(n);
    auto* out = reinterpret_cast<Value*>(leaf + 1);
    for (std::uint32_t i = 0; i < n; ++i) {
        new (out + i) Value(std::move(items[i]));
    }
    return NodeRef::adopt(leaf);
}

// The new branch takes its own reference to each child.
NodeRef makeBranch(const Pieces<Child>& children, std::size_t from, std::size_t to)
{
    const auto n = static_cast<std::uint32_t>(to - from);
    void* memory = ::operator new(sizeof(BranchNode) + n * sizeof(Child));
    auto* branch = new (memory) BranchNode(n, 0);
    auto* out = reinterpret_cast<Child*>(branch + 1);
    std::size_t end = 0;
    for (std::size_t i = from; i < to; ++i) {
        const Node* child = children[i].node;
        // The old branch keeps its reference to the same child, which is how both versions share
        // the subtree.
        retain(child);
        end += sizeOf(child);
        new (out++) Child{child, end};
    }
    branch->total = end;
    return NodeRef::adopt(branch);
}

std::span<const Value> itemSpan(const Node* leaf, std::size_t from, std::size_t to) noexcept
{
    return {itemsOf(leaf) + from, to - from};
}

std::span<const Child> childSpan(const Node* branch, std::size_t from, std::size_t to) noexcept
{
    return {childrenOf(branch) + from, to - from};
}

// Copies the nodes from this one down to the leaf that holds index, which must be in range. The
// number of entries per node stays the same, so no split or merge can arise.
NodeRef setAt(const Node* node, std::size_t index, const Value& value)
{
    const std::size_t n = node->count;
    if (node->kind == NodeKind::Leaf) {
        return makeLeaf({itemSpan(node, 0, index), {&value, 1}, itemSpan(node, index + 1, n)}, 0,
                        n);
    }
    const std::uint32_t k = childFor(node, index);
    NodeRef changed = setAt(childrenOf(node)[k].node, index - startOf(node, k), value);
    // `changed` drops its reference on return; by then makeBranch has taken its own.
    const Child replacement{changed.get(), 0};
    return makeBranch({childSpan(node, 0, k), {&replacement, 1}, childSpan(node, k + 1, n)}, 0, n);
}

struct Split {
    NodeRef first;
    NodeRef second;  // empty unless the node had to split in two
};

// The index may equal the element count, which appends. A split is passed up one level at a time,
// and each parent either absorbs the extra child or splits as well.
Split insertAt(const Node* node, std::size_t index, const Value& value)
{
    const std::size_t n = node->count;
    if (node->kind == NodeKind::Leaf) {
        const Pieces<Value> items{itemSpan(node, 0, index), {&value, 1}, itemSpan(node, index, n)};
        if (n + 1 <= kLeafMax) {
            return {makeLeaf(items, 0, n + 1), {}};
        }
        const std::size_t half = (n + 1) / 2;
        return {makeLeaf(items, 0, half), makeLeaf(items, half, n + 1)};
    }
    const std::uint32_t k = childFor(node, index);
    Split inner = insertAt(childrenOf(node)[k].node, index - startOf(node, k), value);
    const Child first{inner.first.get(), 0};
    const Child second{inner.second.get(), 0};
    const Pieces<Child> children{childSpan(node, 0, k),
                                 {&first, 1},
                                 {&second, inner.second ? 1U : 0U},
                                 childSpan(node, k + 1, n)};
    const std::size_t m = children.size();
    if (m <= kBranchMax) {
        return {makeBranch(children, 0, m), {}};
    }
    // Here m is 33, one above the limit, which gives branches of 16 and 17 children.
    const std::size_t half = m / 2;
    return {makeBranch(children, 0, half), makeBranch(children, half, m)};
}

// Both nodes must be of the same kind, as siblings are because all leaves lie at one depth, and
// the caller checks that their entries fit in one node.
NodeRef mergeNodes(const Node* left, const Node* right)
{
    if (left->kind == NodeKind::Leaf) {
        return makeLeaf({itemSpan(left, 0, left->count), itemSpan(right, 0, right->count)}, 0,
                        left->count + right->count);
    }
    return makeBranch({childSpan(left, 0, left->count), childSpan(right, 0, right->count)}, 0,
                      left->count + right->count);
}

// The node without the element, or an empty reference when nothing is left.
NodeRef eraseAt(const Node* node, std::size_t index)
{
    const std::size_t n = node->count;
    if (node->kind == NodeKind::Leaf) {
        if (n == 1) {
            return {};
        }
        return makeLeaf({itemSpan(node, 0, index), itemSpan(node, index + 1, n)}, 0, n - 1);
    }
    const std::uint32_t k = childFor(node, index);
    NodeRef changed = eraseAt(childrenOf(node)[k].node, index - startOf(node, k));
    // The child lost its last element. Its entry goes, and a branch that had no other child
    // disappears too, so no empty node stays in the tree.
    if (!changed) {
        if (n == 1) {
            return {};
        }
        return makeBranch({childSpan(node, 0, k), childSpan(node, k + 1, n)}, 0, n - 1);
    }
    const Child* children = childrenOf(node);
    const std::uint32_t size = changed.get()->count;
    if (size < kMergeBelow && n > 1) {
        // The right neighbour is used unless k is the last child: with n = 3, k = 1 merges 1 and
        // 2, and k = 2 does the same. The order of a and b must follow this, or elements would
        // change places.
        const std::uint32_t left = k + 1 < n ? k : k - 1;  // merge child `left` with `left + 1`
        const Node* a = left == k ? changed.get() : children[left].node;
        const Node* b = left == k ? children[k + 1].node : changed.get();
        const std::uint32_t limit = a->kind == NodeKind::Leaf ? kLeafMax : kBranchMax;
        // 7 entries and a neighbour's 20 become one node of 27; with 30 the sum is 37, so the
        // small node stays as it is.
        if (a->count + b->count <= limit) {
            NodeRef merged = mergeNodes(a, b);
            const Child replacement{merged.get(), 0};
            // The merged node stands for two old children, hence the jump to left + 2 and one
            // entry less.
            return makeBranch(
                {childSpan(node, 0, left), {&replacement, 1}, childSpan(node, left + 2, n)}, 0,
                n - 1);
        }
    }
    const Child replacement{changed.get(), 0};
    return makeBranch({childSpan(node, 0, k), {&replacement, 1}, childSpan(node, k + 1, n)}, 0, n);
}

// Groups nodes of one level under parents of at most `maximum` children, spread evenly.
std::vector<NodeRef> groupLevel(std::vector<NodeRef> level)
{
    const std::size_t groups = (level.size() + kBranchMax - 1) / kBranchMax;
    std::vector<NodeRef> parents;
    parents.reserve(groups);
    std::size_t at = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        // The first groups take the remainder: 65 nodes make 3 groups of 22, 22 and 21, rather
        // than leaving a last parent with a single child.
        const std::size_t take = level.size() / groups + (g < level.size() % groups ? 1 : 0);
        std::vector<Child> children;
        children.reserve(take);
        for (std::size_t i = 0; i < take; ++i) {
            // These entries borrow the nodes from `level`; makeBranch retains them before `level`
            // is destroyed at the return.
            children.push_back({level[at + i].get(), 0});
        }
        parents.push_back(makeBranch({std::span<const Child>(children)}, 0, take));
        at += take;
    }
    return parents;
}

}  // namespace

// The entries lie in raw memory behind the header, out of reach of its destructor, so they are
// ended by hand before the block is freed.
void destroyArrayNode(const Node* node) noexcept
{
    if (node->kind == NodeKind::Leaf) {
        auto* leaf = const_cast<LeafNode*>(static_cast<const LeafNode*>(node));
        auto* items = reinterpret_cast<Value*>(leaf + 1);
        for (std::uint32_t i = 0; i < leaf->count; ++i) {
            items[i].~Value();
        }
        leaf->~LeafNode();
        ::operator delete(leaf);
        return;
    }
    auto* branch = const_cast<BranchNode*>(static_cast<const BranchNode*>(node));
    const Child* children = childrenOf(branch);
    for (std::uint32_t i = 0; i < branch->count; ++i) {
        // Gives back the reference makeBranch took; a child still held by another branch lives on.
        release(children[i].node);
    }
    branch->~BranchNode();
    ::operator delete(branch);
}

// Builds the tree from the leaves up and moves the values out of `items`. 70 values need 3 leaves,
// filled with 24, 23 and 23.
Array makeArray(std::span<Value> items)
{
    if (items.empty()) {
        return Array();
    }
    const std::size_t n = items.size();
    const std::size_t leaves = (n + kLeafMax - 1) / kLeafMax;
    std::vector<NodeRef> level;
    level.reserve(leaves);
    std::size_t at = 0;
    for (std::size_t l = 0; l < leaves; ++l) {
        const std::size_t take = n / leaves + (l < n % leaves ? 1 : 0);
        level.push_back(makeLeafMoving(items.data() + at, static_cast<std::uint32_t>(take)));
        at += take;
    }
    // Each round puts one whole level under parents, which keeps all leaves at the same depth,
    // until a single root is left.
    while (level.size() > 1) {
        level = groupLevel(std::move(level));
    }
    return NodeAccess::adoptArray(level.front().take());
}

}  // namespace detail

// The vector is taken by value, so makeArray may empty it.
Array::Array(std::vector<Value> items) : Array(detail::makeArray(items)) {}

Array Array::of(std::initializer_list<Value> items)
{
    return Array(std::vector<Value>(items));
}

std::size_t Array::size() const noexcept
{
    return detail::sizeOf(root_);
}

const Value& Array::operator[](std::size_t index) const noexcept
{
    // An index past the end, on an empty array too, gives the shared null value; the descent below
    // needs a root and a valid index.
    if (index >= size()) {
        return kNull;
    }
    const detail::Node* node = root_;
    while (node->kind == detail::NodeKind::Branch) {
        const std::uint32_t k = detail::childFor(node, index);
        index -= detail::startOf(node, k);
        node = detail::childrenOf(node)[k].node;
    }
    return detail::itemsOf(node)[index];
}

std::vector<Value> Array::toVector() const
{
    return std::vector<Value>(begin(), end());
}

Array Array::set(std::size_t index, const Value& value) const
{
    // Setting the same value returns the same root, so a caller comparing identities sees no
    // change.
    if (index >= size() || (*this)[index].sameAs(value)) {
        return *this;
    }
    return Array(detail::setAt(root_, index, value).take());
}

Array Array::insert(std::size_t index, Value value) const
{
    // insertAt reads the node it is given, so an empty array has to be built from scratch.
    if (root_ == nullptr) {
        return Array(std::vector<Value>{std::move(value)});
    }
    // An index past the end appends.
    index = std::min(index, size());
    detail::Split split = detail::insertAt(root_, index, value);
    if (!split.second) {
        return Array(split.first.take());
    }
    // The old root split, so a new root goes above the halves. This is where an edit makes the
    // tree one level deeper, and it does so for all leaves at once.
    const detail::Child pair[] = {{split.first.get(), 0}, {split.second.get(), 0}};
    return Array(detail::makeBranch({std::span<const detail::Child>(pair)}, 0, 2).take());
}

Array Array::erase(std::size_t index) const
{
    if (index >= size()) {
        return *this;
    }
    detail::NodeRef root = detail::eraseAt(root_, index);
    // A root left with one child hands the tree over to it.
    while (root && root.get()->kind == detail::NodeKind::Branch && root.get()->count == 1) {
        const detail::Node* only = detail::childrenOf(root.get())[0].node;
        // The child needs its own reference first, because the assignment releases the old root,
        // which may hold the only other one.
        detail::retain(only);
        root = detail::NodeRef::adopt(only);
    }
    return Array(root.take());
}

Array Array::push_back(Value value) const
{
    // An append is an insert at the end, so it also copies just one path, and full nodes split in
    // halves.
    return insert(size(), std::move(value));
}

const void* Array::identity() const noexcept
{
    // Empty arrays have no node, so they all share one tag address and count as identical.
    return root_ != nullptr ? static_cast<const void*>(root_) : &detail::emptyArrayTag;
}

// Finds the leaf holding index_ from the root and sets at_ to the element and leafEnd_ to the end
// of that leaf. At or past the end of the array both become null.
void Array::Iterator::enterLeaf() noexcept
{
    if (root_ == nullptr || index_ >= detail::sizeOf(root_)) {
        at_ = nullptr;
        leafEnd_ = nullptr;
        return;
    }
    const detail::Node* node = root_;
    std::size_t offset = index_;
    while (node->kind == detail::NodeKind::Branch) {
        const std::uint32_t k = detail::childFor(node, offset);
        offset -= detail::startOf(node, k);
        node = detail::childrenOf(node)[k].node;
    }
    const Value* items = detail::itemsOf(node);
    at_ = items + offset;
    leafEnd_ = items + node->count;
}

}  // namespace velor::json
