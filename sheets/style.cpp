/*
 * Implements cell styles as immutable, reference-counted sets of texts, where an empty text means
 * the key is not set. Changes go through with and merged, which either hand back existing content
 * or build a new array and wrap it with adopt. Nothing writes to content once it is wrapped, which
 * is what lets many styles point to the same one. Names and defaults come from two tables indexed
 * by the key's number.
 */
#include "sheets/style.h"

namespace velor::sheets {
namespace {

// Both tables follow the order of KhoaKieu; a key added or moved there must be added or moved
// here, and kSoKhoaKieu kept in step.
constexpr std::array<std::string_view, kSoKhoaKieu> kNames = {
    "font", "co", "dam", "nghieng", "gachChan", "ngang", "doc", "nen", "chu"};
constexpr std::array<std::string_view, kSoKhoaKieu> kDefaults = {
    "Times New Roman", "14", "0", "0", "0", "trai", "giua", "transparent", "#000000"};

std::size_t slot(KhoaKieu key)
{
    return static_cast<std::size_t>(key);
}

}  // namespace

std::string_view tenKhoa(KhoaKieu key)
{
    return kNames[slot(key)];
}

std::optional<KhoaKieu> khoaTheoTen(std::string_view name)
{
    for (std::size_t k = 0; k < kSoKhoaKieu; ++k) {
        if (kNames[k] == name) {
            return static_cast<KhoaKieu>(k);
        }
    }
    return std::nullopt;
}

std::string_view macDinh(KhoaKieu key)
{
    return kDefaults[slot(key)];
}

DinhDang::DinhDang(std::initializer_list<std::pair<KhoaKieu, std::string_view>> values)
{
    Values all;
    bool any = false;
    for (const auto& [key, text] : values) {
        // A key listed twice keeps its last text.
        all[slot(key)] = std::string(text);
        any = any || !text.empty();
    }
    if (any) {
        *this = adopt(std::move(all));
    }
}

DinhDang DinhDang::adopt(Values values)
{
    DinhDang style;
    // The count starts at 1 for this style itself, so adopt must not retain again; the last
    // release deletes the content.
    style.rep_ = new Rep{{1}, std::move(values)};
    return style;
}

std::string_view DinhDang::get(KhoaKieu key) const
{
    // The view points into the shared content and is valid only while some style still holds it.
    return rep_ != nullptr ? std::string_view(rep_->values[slot(key)]) : std::string_view();
}

std::string_view DinhDang::value(KhoaKieu key) const
{
    const std::string_view set = get(key);
    return set.empty() ? macDinh(key) : set;
}

DinhDang DinhDang::with(KhoaKieu key, std::string_view text) const
{
    // Setting what is already there, or clearing a key that is not set, keeps the shared content
    // and allocates nothing.
    if (get(key) == text) {
        return *this;
    }
    Values all = rep_ != nullptr ? rep_->values : Values{};
    all[slot(key)] = std::string(text);
    for (const std::string& one : all) {
        if (!one.empty()) {
            return adopt(std::move(all));
        }
    }
    // Clearing the last key drops the content altogether, so that empty(), which only tests the
    // pointer, holds.
    return DinhDang();
}

DinhDang DinhDang::merged(const DinhDang& later) const
{
    // After this test and the next, both styles have content, so the rep_ pointers can be followed
    // below.
    if (later.empty() || sameAs(later)) {
        return *this;
    }
    if (empty()) {
        return later;
    }
    Values all = rep_->values;
    for (std::size_t k = 0; k < kSoKhoaKieu; ++k) {
        // An empty text in the later style does not clear a key: size 14 and bold, merged with
        // size 12, gives size 12 and bold.
        if (!later.rep_->values[k].empty()) {
            all[k] = later.rep_->values[k];
        }
    }
    return adopt(std::move(all));
}

json::Object DinhDang::toJson() const
{
    json::ObjectBuilder out;
    for (std::size_t k = 0; k < kSoKhoaKieu; ++k) {
        const std::string_view text = get(static_cast<KhoaKieu>(k));
        if (!text.empty()) {
            out.add(kNames[k], json::Value(text));
        }
    }
    return out.build();
}

DinhDang DinhDang::fromJson(const json::Value& value)
{
    const json::Object* object = value.asObject();
    if (object == nullptr) {
        return DinhDang();
    }
    DinhDang style;
    for (const auto& [name, text] : *object) {
        const std::optional<KhoaKieu> key = khoaTheoTen(name);
        if (key && text.isString()) {
            style = style.with(*key, text.stringOr());
        }
    }
    return style;
}

bool operator==(const DinhDang& a, const DinhDang& b)
{
    if (a.sameAs(b)) {
        return true;
    }
    for (std::size_t k = 0; k < kSoKhoaKieu; ++k) {
        const auto key = static_cast<KhoaKieu>(k);
        // get returns an empty view for a style without content, so either side may be null here.
        if (a.get(key) != b.get(key)) {
            return false;
        }
    }
    return true;
}

DinhDang dam()
{
    // Each call returns a copy pointing to this one content, so cells styled through it share it
    // and compare by pointer.
    static const DinhDang style{{KhoaKieu::Dam, "1"}};
    return style;
}

DinhDang nghieng()
{
    static const DinhDang style{{KhoaKieu::Nghieng, "1"}};
    return style;
}

DinhDang giua()
{
    static const DinhDang style{{KhoaKieu::Ngang, "giua"}};
    return style;
}

DinhDang phai()
{
    static const DinhDang style{{KhoaKieu::Ngang, "phai"}};
    return style;
}

DinhDang coChu(std::string_view size)
{
    return DinhDang{{KhoaKieu::Co, size}};
}

DinhDang mauChu(std::string_view colour)
{
    return DinhDang{{KhoaKieu::Chu, colour}};
}

DinhDang ghepKieu(std::initializer_list<DinhDang> parts)
{
    DinhDang style;
    for (const DinhDang& part : parts) {
        // The first non-empty part is taken over as it is, sharing its content; a new array is
        // needed only when a later part differs.
        style = style.merged(part);
    }
    return style;
}

}  // namespace velor::sheets
