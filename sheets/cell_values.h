#pragma once

// The compact values a sheet cell carries besides its shown text: its reference key, the exact
// number behind the text and the list of link formula alternatives. A page of a hundred thousand
// rows holds a million cells, so these read like a text, a `std::optional<Decimal>` and a list of
// texts while taking 8, 32 and 8 bytes, and a key or a formula list costs one allocation of just
// its size.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/number/decimal.h"

namespace velor::sheets {

// A reference key ("ct.<line>.tien"): a text held in one block of its size, null when empty.
class KhoaO {
public:
    KhoaO() noexcept = default;
    KhoaO(std::string_view text) { assign(text); }    // NOLINT(google-explicit-constructor)
    KhoaO(const std::string& text) { assign(text); }  // NOLINT(google-explicit-constructor)
    KhoaO(const char* text) { assign(text); }         // NOLINT(google-explicit-constructor)
    KhoaO(const KhoaO& other) { assign(other.view()); }
    KhoaO(KhoaO&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    KhoaO& operator=(const KhoaO& other)
    {
        if (this != &other) {
            assign(other.view());
        }
        return *this;
    }
    KhoaO& operator=(KhoaO&& other) noexcept
    {
        if (this != &other) {
            release();
            block_ = other.block_;
            other.block_ = nullptr;
        }
        return *this;
    }
    KhoaO& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    KhoaO& operator=(const std::string& text) { return *this = std::string_view(text); }
    KhoaO& operator=(const char* text) { return *this = std::string_view(text); }
    ~KhoaO() { release(); }

    // A key joined from pieces, written straight into its block.
    static KhoaO ghep(std::initializer_list<std::string_view> pieces);

    std::string_view view() const noexcept
    {
        if (block_ == nullptr) {
            return {};
        }
        std::uint32_t size = 0;
        std::memcpy(&size, block_, sizeof size);
        return {block_ + sizeof size, size};
    }
    operator std::string_view() const noexcept { return view(); }  // NOLINT
    operator std::string() const { return std::string(view()); }   // NOLINT
    std::string str() const { return std::string(view()); }

    bool empty() const noexcept { return block_ == nullptr; }
    std::size_t size() const noexcept { return view().size(); }
    const char* data() const noexcept { return view().data(); }
    const char* begin() const noexcept { return view().data(); }
    const char* end() const noexcept { return view().data() + view().size(); }
    bool starts_with(std::string_view prefix) const noexcept { return view().starts_with(prefix); }
    bool ends_with(std::string_view suffix) const noexcept { return view().ends_with(suffix); }
    std::size_t find(std::string_view what, std::size_t from = 0) const noexcept
    {
        return view().find(what, from);
    }
    std::size_t find(char what, std::size_t from = 0) const noexcept
    {
        return view().find(what, from);
    }
    std::string_view substr(std::size_t from, std::size_t count = std::string_view::npos) const
    {
        return view().substr(from, count);
    }

    friend bool operator==(const KhoaO& a, const KhoaO& b) { return a.view() == b.view(); }
    friend bool operator==(const KhoaO& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const KhoaO& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const KhoaO& a, const char* b) { return a.view() == b; }
    friend auto operator<=>(const KhoaO& a, const KhoaO& b) { return a.view() <=> b.view(); }
    friend auto operator<=>(const KhoaO& a, std::string_view b) { return a.view() <=> b; }

private:
    void assign(std::string_view text);
    void release() noexcept;

    char* block_ = nullptr;  // [std::uint32_t size][chars]
};

std::ostream& operator<<(std::ostream& out, const KhoaO& key);
inline std::string operator+(const KhoaO& a, std::string_view b)
{
    std::string out(a.view());
    out += b;
    return out;
}
inline std::string operator+(std::string_view a, const KhoaO& b)
{
    std::string out(a);
    out += b.view();
    return out;
}

// An optional exact number stored without the optional's alignment padding. No value is a bit
// pattern no number has (every byte 0xff: booleans inside a number are 0 or 1).
class SoCuaO {
public:
    SoCuaO() noexcept { bytes_.fill(kNone); }
    SoCuaO(std::nullopt_t) noexcept : SoCuaO() {}          // NOLINT(google-explicit-constructor)
    SoCuaO(const Decimal& value) noexcept { set(value); }  // NOLINT(google-explicit-constructor)
    SoCuaO(const std::optional<Decimal>& value) noexcept   // NOLINT(google-explicit-constructor)
        : SoCuaO()
    {
        if (value) {
            set(*value);
        }
    }

    SoCuaO& operator=(std::nullopt_t) noexcept
    {
        reset();
        return *this;
    }
    SoCuaO& operator=(const Decimal& value) noexcept
    {
        set(value);
        return *this;
    }
    SoCuaO& operator=(const std::optional<Decimal>& value) noexcept
    {
        return *this = SoCuaO(value);
    }

    bool has_value() const noexcept;
    explicit operator bool() const noexcept { return has_value(); }
    void reset() noexcept { bytes_.fill(kNone); }

    // The number; zero when there is none (check has_value first, as with an optional).
    Decimal operator*() const noexcept { return value_or(Decimal()); }
    Decimal value() const;  // throws std::bad_optional_access when there is none
    Decimal value_or(const Decimal& fallback) const noexcept;

    // `cell.so->toString()` reads as it does on an optional.
    struct Arrow {
        Decimal number;
        const Decimal* operator->() const noexcept { return &number; }
    };
    Arrow operator->() const noexcept { return Arrow{**this}; }

    operator std::optional<Decimal>() const;  // NOLINT(google-explicit-constructor)

    friend bool operator==(const SoCuaO& a, const SoCuaO& b);
    friend bool operator==(const SoCuaO& a, const Decimal& b) { return a && *a == b; }
    friend bool operator==(const SoCuaO& a, std::nullopt_t) { return !a; }
    friend bool operator==(const SoCuaO& a, const std::optional<Decimal>& b)
    {
        return a == SoCuaO(b);
    }

private:
    static_assert(std::is_trivially_copyable_v<Decimal>);
    static constexpr unsigned char kNone = 0xff;
    void set(const Decimal& value) noexcept { std::memcpy(bytes_.data(), &value, sizeof value); }

    alignas(8) std::array<unsigned char, sizeof(Decimal)> bytes_;
};

std::ostream& operator<<(std::ostream& out, const SoCuaO& value);

// Link formula alternatives held in one block: the count, the end offsets, then the texts.
// Elements read as `std::string_view`.
class DanhSachCongThuc {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const DanhSachCongThuc* list, std::size_t at) : list_(list), at_(at) {}
        std::string_view operator*() const { return (*list_)[at_]; }
        std::string_view operator[](difference_type n) const
        {
            return (*list_)[static_cast<std::size_t>(static_cast<difference_type>(at_) + n)];
        }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        const_iterator& operator--()
        {
            --at_;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator before = *this;
            --at_;
            return before;
        }
        const_iterator& operator+=(difference_type n)
        {
            at_ = static_cast<std::size_t>(static_cast<difference_type>(at_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b)
        {
            return a.at_ == b.at_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b)
        {
            return a.at_ <=> b.at_;
        }

    private:
        const DanhSachCongThuc* list_ = nullptr;
        std::size_t at_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    DanhSachCongThuc() noexcept = default;
    DanhSachCongThuc(std::initializer_list<std::string_view> alternatives);
    DanhSachCongThuc(const std::vector<std::string>& alternatives);  // NOLINT
    DanhSachCongThuc(const DanhSachCongThuc& other);
    DanhSachCongThuc(DanhSachCongThuc&& other) noexcept : block_(other.block_)
    {
        other.block_ = nullptr;
    }
    DanhSachCongThuc& operator=(const DanhSachCongThuc& other);
    DanhSachCongThuc& operator=(DanhSachCongThuc&& other) noexcept;
    DanhSachCongThuc& operator=(std::initializer_list<std::string_view> alternatives);
    ~DanhSachCongThuc() { release(); }

    // One alternative joined from pieces, written straight into the block.
    static DanhSachCongThuc ghep(std::initializer_list<std::string_view> pieces);

    bool empty() const noexcept { return block_ == nullptr; }
    std::size_t size() const noexcept;
    std::string_view operator[](std::size_t index) const;
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(std::string_view alternative);
    void clear() noexcept { release(); }

    std::vector<std::string> toVector() const;

    friend bool operator==(const DanhSachCongThuc& a, const DanhSachCongThuc& b);
    friend bool operator==(const DanhSachCongThuc& a, const std::vector<std::string>& b);

private:
    void assign(const std::string_view* first, std::size_t count);
    void release() noexcept;

    // [count][end offset of each text][texts], as std::uint32_t then chars; null when empty.
    unsigned char* block_ = nullptr;
};

std::ostream& operator<<(std::ostream& out, const DanhSachCongThuc& list);

}  // namespace velor::sheets
