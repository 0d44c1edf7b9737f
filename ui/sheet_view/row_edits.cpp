/*
 * Inserts or deletes a row in two steps: the sheet's row order is brought up to date, edited and
 * stored, then the sheet's other overlays are shifted to match. Doi holds the shifting rule for
 * one row number, and the helpers apply it to addresses, plain row numbers and ranges. In the
 * order, an entry is the index of a built row, or -1 for a blank one. The public functions take
 * zero-based rows while Doi works one-based. Json values are replaced, not edited in place, so
 * each result must be assigned.
 */
#include "ui/sheet_view/row_edits.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/document/json.h"
#include "core/formula/cell_address.h"
#include "ui/sheet_view/vung.h"

namespace velor::ui {
namespace {

// Where a one-based row number goes: +1 on insertion at `at` (also one-based), and on deletion
// none for the deleted row.
struct Doi {
    int at = 1;
    bool chen = true;

    // With at = 3, insertion leaves 2 alone and turns 3 into 4; deletion gives none for 3 and
    // turns 4 into 3.
    std::optional<int> move(int number) const
    {
        if (chen) {
            return number >= at ? number + 1 : number;
        }
        if (number == at) {
            return std::nullopt;
        }
        return number > at ? number - 1 : number;
    }
};

// No result means just one thing, that the row was deleted. Text that does not parse as an address
// comes back unchanged, so the caller keeps it.
std::optional<std::string> movedAddress(std::string_view text, const Doi& shift)
{
    const std::optional<CellAddress> at = parseCellAddress(text);
    if (!at) {
        return std::string(text);
    }
    const std::optional<int> row = shift.move(at->row);
    if (!row) {
        return std::nullopt;
    }
    return cellAddress(at->column, *row);
}

// The entries go into a new object because renaming in place could overwrite a neighbour: on
// insertion A3 becomes A4 while the old A4 is still waiting to move.
json::Object byAddress(const json::Object& entry, const Doi& shift)
{
    json::Object moved;
    for (const auto& [key, value] : entry) {
        if (const std::optional<std::string> address = movedAddress(key, shift)) {
            moved = moved.set(*address, value);
        }
    }
    return moved;
}

json::Object byRowNumber(const json::Object& entry, const Doi& shift)
{
    json::Object moved;
    for (const auto& [key, value] : entry) {
        int number = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
        // The whole key has to be a number that fits an int; a key such as "12a" is kept as it is.
        if (error != std::errc() || end != key.data() + key.size()) {
            moved = moved.set(key, value);
        } else if (const std::optional<int> row = shift.move(number)) {
            moved = moved.set(std::to_string(*row), value);
        }
    }
    return moved;
}

std::optional<std::string> movedRange(std::string_view text, const Doi& shift)
{
    const std::optional<Vung> range = docVung(text);
    if (!range) {
        return std::string(text);
    }
    int first = static_cast<int>(range->tren) + 1;
    int last = static_cast<int>(range->duoi) + 1;
    if (shift.chen) {
        // On insertion move gives a number for every row, so the results are used without a test.
        first = *shift.move(first);
        last = *shift.move(last);
    } else {
        // A range lying wholly on the deleted row disappears with it.
        if (first == last && first == shift.at) {
            return std::nullopt;
        }
        // A range that loses one of its rows shrinks. For rows 3 to 5, deleting 3, 4 or 5 gives 3
        // to 4, deleting 2 gives 2 to 4, and deleting 6 changes nothing.
        first = first > shift.at ? first - 1 : first;
        last = last >= shift.at ? last - 1 : last;
    }
    return vungSangChu(Vung{static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - 1),
                            range->trai, range->phai});
}

json::Value textList(const json::Value& list, const Doi& shift, bool ranges)
{
    std::vector<json::Value> moved;
    if (const json::Array* items = list.asArray()) {
        for (const json::Value& item : *items) {
            const std::optional<std::string> text =
                ranges ? movedRange(item.stringOr(), shift) : movedAddress(item.stringOr(), shift);
            if (text) {
                moved.emplace_back(*text);
            }
        }
    }
    // The result is an array even when the input is not one; moveOverlays depends on this when it
    // calls empty() on it without a null test.
    return json::Array(std::move(moved));
}

// An absent entry removes the key, and a field left with no keys is removed as well, so no empty
// maps stay in the document. A document that is not an object is returned untouched.
json::Value withSheetEntry(const json::Value& duAn, std::string_view field, std::string_view key,
                           std::optional<json::Value> entry)
{
    const json::Object* document = duAn.asObject();
    if (document == nullptr) {
        return duAn;
    }
    const json::Object* outer = duAn.get(field).asObject();
    json::Object map = outer != nullptr ? *outer : json::Object();
    map = entry ? map.set(key, *entry) : map.erase(key);
    return map.empty() ? json::Value(document->erase(field))
                       : json::Value(document->set(field, json::Value(map)));
}

json::Value moveOverlays(json::Value duAn, std::string_view key, const Doi& shift)
{
    for (const std::string_view field : {"noiDungTrang", "dinhDangTrang", "caoDongTrang"}) {
        const json::Object* entry = duAn.get(field).get(key).asObject();
        if (entry == nullptr) {
            continue;
        }
        // Row heights are keyed by plain row number, the other two fields by cell address.
        const json::Object moved =
            field == "caoDongTrang" ? byRowNumber(*entry, shift) : byAddress(*entry, shift);
        duAn = withSheetEntry(duAn, field, key,
                              moved.empty() ? std::nullopt : std::optional(json::Value(moved)));
    }
    const json::Value& merges = duAn.get("gopTrang").get(key);
    if (merges.isObject()) {
        json::Object entry;
        // "them" lists ranges and "bo" single addresses. Both are worked out before duAn is
        // replaced below, since merges may refer into the old value.
        const json::Value them = textList(merges.get("them"), shift, true);
        const json::Value bo = textList(merges.get("bo"), shift, false);
        if (!them.asArray()->empty()) {
            entry = entry.set("them", them);
        }
        if (!bo.asArray()->empty()) {
            entry = entry.set("bo", bo);
        }
        duAn = withSheetEntry(duAn, "gopTrang", key,
                              entry.empty() ? std::nullopt : std::optional(json::Value(entry)));
    }
    return duAn;
}

// The stored order brought up to date with the build: entries past the built rows dropped and
// the rows the build has gained since appended.
std::vector<double> currentOrder(const json::Value& record, std::size_t builtRows)
{
    // With no stored order the rows stand as built: 0, 1, 2 and so on.
    const json::Array* stored = record.get("thu").asArray();
    if (stored == nullptr) {
        std::vector<double> order;
        for (std::size_t i = 0; i < builtRows; ++i) {
            order.push_back(static_cast<double>(i));
        }
        return order;
    }
    const double built = static_cast<double>(builtRows);
    // n is the number of built rows when the order was saved, and tells a deleted row from a new
    // one. With n = 3, a stored order of 0, -1, 2 and 5 built rows, the result is 0, -1, 2, 3, 4:
    // row 1 stays deleted, while 3 and 4 are new. Without n, nothing is appended.
    const double n = std::clamp(std::floor(record.get("n").numberOr(built)), 0.0, built);
    std::vector<double> order;
    for (const json::Value& entry : *stored) {
        // The default of -2 makes an entry that is not a number fail the test below, as fractions
        // and indices past the build do.
        const double index = entry.numberOr(-2);
        if (index == -1 || (index >= 0 && index < built && index == std::floor(index))) {
            order.push_back(index);
        }
    }
    for (double index = n; index < built; ++index) {
        order.push_back(index);
    }
    return order;
}

// The order and n must be written together, because currentOrder reads the one in the light of the
// other.
json::Value withOrder(const json::Value& duAn, std::string_view key, std::size_t builtRows,
                      const std::vector<double>& order)
{
    std::vector<json::Value> items(order.begin(), order.end());
    const json::Object record{{"n", json::Value(builtRows)},
                              {"thu", json::Value(json::Array(std::move(items)))}};
    return withSheetEntry(duAn, "dongTrang", key, json::Value(record));
}

}  // namespace

json::Value chenDongTrong(const json::Value& duAn, std::string_view sheetKey, std::size_t builtRows,
                          std::size_t row)
{
    std::vector<double> order = currentOrder(duAn.get("dongTrang").get(sheetKey), builtRows);
    // A row equal to the size is allowed and adds the blank row at the end; anything further
    // leaves the document as it was.
    if (row > order.size()) {
        return duAn;
    }
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(row), -1.0);
    const json::Value ordered = withOrder(duAn, sheetKey, builtRows, order);
    // Inserting before shown row 2 gives at = 3, so what was typed in A3 moves to A4 with its row.
    return moveOverlays(ordered, sheetKey, Doi{static_cast<int>(row) + 1, true});
}

json::Value xoaDongTrang(const json::Value& duAn, std::string_view sheetKey, std::size_t builtRows,
                         std::size_t row)
{
    std::vector<double> order = currentOrder(duAn.get("dongTrang").get(sheetKey), builtRows);
    if (row >= order.size()) {
        return duAn;
    }
    // The built row's index is now missing from the order while still below n, which keeps
    // currentOrder from bringing it back.
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(row));
    const json::Value ordered = withOrder(duAn, sheetKey, builtRows, order);
    return moveOverlays(ordered, sheetKey, Doi{static_cast<int>(row) + 1, false});
}

}  // namespace velor::ui
