/*
 * Implements the storage of the compact cell values. A key and a formula list each own one heap
 * block, with lengths or offsets ahead of the characters and null meaning empty, while an optional
 * number keeps its bytes in place. Views handed out by a key or list point into its block and end
 * with it, so assigning from text builds the new block before the old one is freed. Integers go in
 * and out through memcpy, which avoids reading the raw bytes through another type.
 */
#include "sheets/cell_values.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace velor::sheets {
namespace {

std::size_t joinedSize(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    return size;
}

// The buffer must hold at least joinedSize of the same pieces; no terminator is written.
void writeJoined(unsigned char* out, std::initializer_list<std::string_view> pieces)
{
    for (const std::string_view piece : pieces) {
        // An empty view may carry a null pointer, which memcpy must not receive even for zero
        // bytes.
        if (!piece.empty()) {
            std::memcpy(out, piece.data(), piece.size());
            out += piece.size();
        }
    }
}

}  // namespace

KhoaO KhoaO::ghep(std::initializer_list<std::string_view> pieces)
{
    const std::size_t size = joinedSize(pieces);
    KhoaO key;
    // Empty pieces leave the block null, because empty() tests only the pointer.
    if (size == 0) {
        return key;
    }
    const auto stored = static_cast<std::uint32_t>(size);
    // The length comes first, then the characters: "ab" joined with "c" takes 4 + 3 = 7 bytes.
    key.block_ = static_cast<char*>(::operator new(sizeof stored + size));
    std::memcpy(key.block_, &stored, sizeof stored);
    writeJoined(reinterpret_cast<unsigned char*>(key.block_ + sizeof stored), pieces);
    return key;
}

void KhoaO::assign(std::string_view text)
{
    // The text may be this key's own (`k = k.substr(1)`): copy first, then let go.
    char* block = nullptr;
    // For an empty text the new block stays null, so the key ends up empty once the old block is
    // released.
    if (!text.empty()) {
        const auto stored = static_cast<std::uint32_t>(text.size());
        block = static_cast<char*>(::operator new(sizeof stored + text.size()));
        std::memcpy(block, &stored, sizeof stored);
        std::memcpy(block + sizeof stored, text.data(), text.size());
    }
    release();
    block_ = block;
}

void KhoaO::release() noexcept
{
    ::operator delete(block_);
    // Resetting the pointer keeps a second release, such as the destructor's, from freeing the
    // block again.
    block_ = nullptr;
}

std::ostream& operator<<(std::ostream& out, const KhoaO& key)
{
    return out << key.view();
}

bool SoCuaO::has_value() const noexcept
{
    static constexpr std::array<unsigned char, sizeof(Decimal)> none = [] {
        std::array<unsigned char, sizeof(Decimal)> bytes{};
        bytes.fill(kNone);
        return bytes;
    }();
    // Every byte must be 0xff for the value to count as absent, so a stored zero is still a
    // number.
    return std::memcmp(bytes_.data(), none.data(), none.size()) != 0;
}

Decimal SoCuaO::value() const
{
    if (!has_value()) {
        throw std::bad_optional_access();
    }
    return value_or(Decimal());
}

// Copies the stored bytes back into a Decimal, which works because the type is trivially copyable.
// The other accessors read the number through here.
Decimal SoCuaO::value_or(const Decimal& fallback) const noexcept
{
    if (!has_value()) {
        return fallback;
    }
    Decimal number;
    std::memcpy(static_cast<void*>(&number), bytes_.data(), sizeof number);
    return number;
}

SoCuaO::operator std::optional<Decimal>() const
{
    return has_value() ? std::optional<Decimal>(**this) : std::nullopt;
}

bool operator==(const SoCuaO& a, const SoCuaO& b)
{
    // Presence is compared first because dereferencing an absent value gives zero, which would
    // otherwise make "none" equal to a real 0. Two absent values are equal; two numbers are
    // compared by Decimal's own equality, not by bytes.
    if (!a || !b) {
        return !a && !b;
    }
    return *a == *b;
}

std::ostream& operator<<(std::ostream& out, const SoCuaO& value)
{
    return value ? out << *value : out << "(none)";
}

namespace {

using Offset = std::uint32_t;

// Needs a non-null block; size() handles the empty list before calling it.
std::size_t countOf(const unsigned char* block)
{
    Offset count = 0;
    std::memcpy(&count, block, sizeof count);
    return count;
}

Offset offsetAt(const unsigned char* block, std::size_t index)
{
    Offset end = 0;
    // Slot 0 holds the count, so the end offset of text k sits in slot k + 1.
    std::memcpy(&end, block + (1 + index) * sizeof(Offset), sizeof end);
    return end;
}

}  // namespace

DanhSachCongThuc::DanhSachCongThuc(std::initializer_list<std::string_view> alternatives)
{
    assign(alternatives.begin(), alternatives.size());
}

DanhSachCongThuc::DanhSachCongThuc(const std::vector<std::string>& alternatives)
{
    // These views only borrow the strings; assign copies the characters into the block.
    const std::vector<std::string_view> views(alternatives.begin(), alternatives.end());
    assign(views.data(), views.size());
}

// The block pointer already starts as null, so the assignment finds nothing to free.
DanhSachCongThuc::DanhSachCongThuc(const DanhSachCongThuc& other)
{
    *this = other;
}

DanhSachCongThuc& DanhSachCongThuc::operator=(const DanhSachCongThuc& other)
{
    if (this != &other) {
        const std::vector<std::string_view> views(other.begin(), other.end());
        // Detaching the old block keeps the release inside assign from freeing it; it is deleted
        // once the copy is built.
        unsigned char* previous = std::exchange(block_, nullptr);
        assign(views.data(), views.size());
        ::operator delete(previous);
    }
    return *this;
}

DanhSachCongThuc& DanhSachCongThuc::operator=(DanhSachCongThuc&& other) noexcept
{
    if (this != &other) {
        release();
        block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
}

DanhSachCongThuc& DanhSachCongThuc::operator=(std::initializer_list<std::string_view> alternatives)
{
    // The texts may live in this very list (`ct = {ct.front()}`): build first, then let go.
    DanhSachCongThuc built(alternatives);
    // The cast selects the move assignment, which takes over the new block and frees the old one.
    return *this = std::move(built);
}

DanhSachCongThuc DanhSachCongThuc::ghep(std::initializer_list<std::string_view> pieces)
{
    const std::size_t chars = joinedSize(pieces);
    DanhSachCongThuc list;
    // One slot for the count and one for the single end offset, 8 bytes in all.
    constexpr std::size_t header = 2 * sizeof(Offset);
    list.block_ = static_cast<unsigned char*>(::operator new(header + chars));
    // The count is 1 even when all pieces are empty: the list then holds one empty text and is not
    // itself empty, unlike a key joined from nothing.
    const Offset count = 1;
    const auto end = static_cast<Offset>(chars);
    std::memcpy(list.block_, &count, sizeof count);
    std::memcpy(list.block_ + sizeof(Offset), &end, sizeof end);
    writeJoined(list.block_ + header, pieces);
    return list;
}

std::size_t DanhSachCongThuc::size() const noexcept
{
    return block_ == nullptr ? 0 : countOf(block_);
}

// The index must be below size(), and the list not empty. For {"ab", "cde"} the slots hold 2, 2, 5
// and the texts start at byte 12; index 1 begins at the previous end, 2, and stops at 5.
std::string_view DanhSachCongThuc::operator[](std::size_t index) const
{
    const std::size_t count = countOf(block_);
    const unsigned char* texts = block_ + (1 + count) * sizeof(Offset);
    const Offset begin = index == 0 ? 0 : offsetAt(block_, index - 1);
    const Offset end = offsetAt(block_, index);
    return {reinterpret_cast<const char*>(texts) + begin, end - begin};
}

void DanhSachCongThuc::push_back(std::string_view alternative)
{
    // The views, and possibly the new text, point into the current block, which therefore stays
    // alive until the new list is built. Each call copies all texts again, so a long list is
    // cheaper to construct at once.
    std::vector<std::string_view> views(begin(), end());
    views.push_back(alternative);
    DanhSachCongThuc built;
    built.assign(views.data(), views.size());
    *this = std::move(built);
}

std::vector<std::string> DanhSachCongThuc::toVector() const
{
    return std::vector<std::string>(begin(), end());
}

void DanhSachCongThuc::assign(const std::string_view* first, std::size_t count)
{
    // The old block goes first, so the given texts must not lie in it. Callers either start from a
    // fresh list or detach the block beforehand.
    release();
    // No texts means no block, which keeps empty() true.
    if (count == 0) {
        return;
    }
    std::size_t chars = 0;
    for (std::size_t k = 0; k < count; ++k) {
        chars += first[k].size();
    }
    const std::size_t header = (1 + count) * sizeof(Offset);
    block_ = static_cast<unsigned char*>(::operator new(header + chars));
    const auto stored = static_cast<Offset>(count);
    std::memcpy(block_, &stored, sizeof stored);
    Offset end = 0;
    unsigned char* texts = block_ + header;
    for (std::size_t k = 0; k < count; ++k) {
        if (!first[k].empty()) {
            std::memcpy(texts + end, first[k].data(), first[k].size());
        }
        // Ends are running totals counted from the start of the texts, so an empty text simply
        // repeats the previous end.
        end += static_cast<Offset>(first[k].size());
        std::memcpy(block_ + (1 + k) * sizeof(Offset), &end, sizeof end);
    }
}

void DanhSachCongThuc::release() noexcept
{
    ::operator delete(block_);
    block_ = nullptr;
}

bool operator==(const DanhSachCongThuc& a, const DanhSachCongThuc& b)
{
    // Passing both ends makes lists of different length unequal. Order counts, so the same texts
    // in another sequence differ too.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const DanhSachCongThuc& a, const std::vector<std::string>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::ostream& operator<<(std::ostream& out, const DanhSachCongThuc& list)
{
    // Prints {"a", "b"}, or {} for an empty list; quotes inside a text are not escaped.
    out << '{';
    for (std::size_t k = 0; k < list.size(); ++k) {
        out << (k == 0 ? "\"" : ", \"") << list[k] << '"';
    }
    return out << '}';
}

}  // namespace velor::sheets
