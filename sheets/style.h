#pragma once

// The text style of a sheet cell (`dd`): nine optional text values. A style is an immutable value
// that shares its content, so that the million cells of a page built with the same few styles hold
// one pointer each (counted in the content itself, so a style is one pointer wide).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/document/json_value.h"

namespace velor::sheets {

enum class KhoaKieu : std::uint8_t { Font, Co, Dam, Nghieng, GachChan, Ngang, Doc, Nen, Chu };

inline constexpr std::size_t kSoKhoaKieu = 9;

// "font", "co", "dam", "nghieng", "gachChan", "ngang", "doc", "nen", "chu".
std::string_view tenKhoa(KhoaKieu key);
std::optional<KhoaKieu> khoaTheoTen(std::string_view name);
// The value a key has when neither the built style nor an override sets it.
std::string_view macDinh(KhoaKieu key);

class DinhDang {
public:
    DinhDang() = default;
    DinhDang(std::initializer_list<std::pair<KhoaKieu, std::string_view>> values);
    DinhDang(const DinhDang& other) noexcept : rep_(other.rep_) { retain(); }
    DinhDang(DinhDang&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
    DinhDang& operator=(const DinhDang& other) noexcept
    {
        DinhDang copy(other);
        std::swap(rep_, copy.rep_);
        return *this;
    }
    DinhDang& operator=(DinhDang&& other) noexcept
    {
        DinhDang taken(std::move(other));
        std::swap(rep_, taken.rep_);
        return *this;
    }
    ~DinhDang() { release(); }

    // The set value, or an empty view when the key is not set.
    std::string_view get(KhoaKieu key) const;
    bool has(KhoaKieu key) const { return !get(key).empty(); }
    // The set value, else the default.
    std::string_view value(KhoaKieu key) const;
    bool empty() const { return rep_ == nullptr; }

    // A copy with the key set (an empty value removes it).
    [[nodiscard]] DinhDang with(KhoaKieu key, std::string_view value) const;
    // This style with every key that `later` sets taken from it.
    [[nodiscard]] DinhDang merged(const DinhDang& later) const;

    // The keys set, as a JSON object of texts, in key order; keys of other names are skipped.
    json::Object toJson() const;
    static DinhDang fromJson(const json::Value& value);

    // Equal content; styles sharing their content compare without looking inside.
    friend bool operator==(const DinhDang& a, const DinhDang& b);
    // Styles whose content is the very same object.
    bool sameAs(const DinhDang& other) const { return rep_ == other.rep_; }

private:
    using Values = std::array<std::string, kSoKhoaKieu>;
    struct Rep {
        mutable std::atomic<std::size_t> refs{1};
        Values values;
    };
    static DinhDang adopt(Values values);
    void retain() const noexcept
    {
        if (rep_ != nullptr) {
            rep_->refs.fetch_add(1, std::memory_order_relaxed);
        }
    }
    void release() noexcept
    {
        if (rep_ != nullptr && rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete rep_;
        }
        rep_ = nullptr;
    }
    const Rep* rep_ = nullptr;
};

// The fragments build functions combine (later wins).
DinhDang dam();      // bold
DinhDang nghieng();  // italic
DinhDang giua();     // centred
DinhDang phai();     // right-aligned
DinhDang coChu(std::string_view size);
DinhDang mauChu(std::string_view colour);

// a, then b, then c... merged left to right.
DinhDang ghepKieu(std::initializer_list<DinhDang> parts);

// The colours the shipped sheets use.
inline constexpr std::string_view kMauXanhLa = "#1e7a3c";
inline constexpr std::string_view kNenHong = "#ffd5d5";
inline constexpr std::string_view kMauXam = "#8a96a3";
inline constexpr std::string_view kMauXanhDuong = "#0b57d0";
inline constexpr std::string_view kMauDo = "#c0392b";
inline constexpr std::string_view kMauXanhDam = "#1b7f3b";

}  // namespace velor::sheets
