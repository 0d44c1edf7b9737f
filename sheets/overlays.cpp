/*
 * Collects the hand edits of one sheet from the project document into a single LopPhu. lopPhuCua
 * looks the sheet's key up in each overlay field, copies texts and styles as stored, and passes
 * row and column sizes through a strict reading that drops bad entries and turns one-based numbers
 * into zero-based ones. The document is never changed.
 */
#include "sheets/overlays.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/document/json.h"

namespace velor::sheets {
namespace {

// A missing entry, or one that is not an object, yields a shared empty object. Otherwise the
// reference points into duAn and lives no longer than it does.
const json::Object& entryOf(const json::Value& duAn, std::string_view field,
                            std::string_view sheetKey)
{
    static const json::Object none;
    const json::Object* found = duAn.get(field).get(sheetKey).asObject();
    return found != nullptr ? *found : none;
}

// The whole text must be a number of at least 1: "12" is read, while "", "0", "12a" and an
// overflowing value give none.
std::optional<int> positiveNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

std::map<int, int> sizes(const json::Object& entry)
{
    std::map<int, int> out;
    for (const auto& [key, value] : entry) {
        const std::optional<int> number = positiveNumber(key);
        const std::optional<int> size = doDaiCoDinh(value);
        // An entry "3": 40 becomes row 2 with 40. If two keys give the same number, such as "3"
        // and "03", emplace keeps the first.
        if (number && size) {
            out.emplace(*number - 1, *size);
        }
    }
    return out;
}

}  // namespace

// Kept from the worksheet's reading of hand heights: a stored size of zero or less is no size
// (the user cannot fix one), where clamping it to the smallest would invent a row height.
std::optional<int> doDaiCoDinh(const json::Value& value)
{
    // NAN marks an unreadable value, which the finite test below then rejects.
    double number = value.numberOr(NAN);
    if (value.isString()) {
        const std::string_view text = value.stringOr();
        double parsed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (error == std::errc() && end == text.data() + text.size()) {
            number = parsed;
        }
    }
    if (!std::isfinite(number) || number <= 0 || number > 1e6) {
        return std::nullopt;
    }
    // The limit tested above keeps the rounded value within int. 12.6 gives 13, and 0.4 rounds to
    // 0 and is raised to 8.
    return std::max(kCoNhoNhat, static_cast<int>(std::lround(number)));
}

std::string khoaSheet(std::string_view sheetId, std::string_view workItemId)
{
    std::string key(sheetId);
    if (!workItemId.empty()) {
        key += ':';
        key += workItemId;
    }
    return key;
}

LopPhu lopPhuCua(const json::Value& duAn, std::string_view sheetKey)
{
    LopPhu overlays;
    overlays.noiDung = entryOf(duAn, "noiDungTrang", sheetKey);
    overlays.dinhDang = entryOf(duAn, "dinhDangTrang", sheetKey);
    const json::Object& merges = entryOf(duAn, "gopTrang", sheetKey);
    overlays.gopThem = json::stringItems(merges.get("them"));
    overlays.gopBo = json::stringItems(merges.get("bo"));
    overlays.caoDong = sizes(entryOf(duAn, "caoDongTrang", sheetKey));
    overlays.rongCot = sizes(entryOf(duAn, "rongCotTrang", sheetKey));
    const json::Value& order = duAn.get("dongTrang").get(sheetKey);
    if (order.isObject()) {
        overlays.dongTrang = order;
    }
    // A pointer from find keeps an absent layout apart from a stored empty one, which must still
    // fill chuKy.
    if (const json::Value* layout = duAn.get("chuKy").asObject() != nullptr
                                        ? duAn.get("chuKy").asObject()->find(sheetKey)
                                        : nullptr;
        layout != nullptr && layout->isObject()) {
        overlays.chuKy = *layout;
    }
    return overlays;
}

}  // namespace velor::sheets
