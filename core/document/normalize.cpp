/*
 * Brings an opened document up to the form the rest of the program expects, in two steps that
 * normalizeOpened chains. The first walks the rows of each work item and turns certain tasks back
 * into measurement lines; it runs on every call and relies on its own conditions to leave other
 * rows alone. The second converts number texts stored under the older convention and stamps the
 * document, so that it is applied only once. Inputs are never modified: each step returns a value
 * that the next one takes.
 */
#include <cmath>

#include "core/document/document.h"
#include "core/document/list_rebuild.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"

namespace velor {

namespace {

bool isHeadingKind(std::string_view kind)
{
    // Subtotals count too: a code-less task right after any of these rows has no task above it to
    // measure, so it stays a task.
    return kind == kHeading || kind == kSubHeading || kind == kSubtotal;
}

// A code-less task written under a task or measurement line whose name is a formula was typed
// as a measurement line before the worksheet told the two apart.
json::Array measurementLinesRestored(const json::Array& rows)
{
    ListRebuild out(rows);
    std::string_view previousKind;
    // Needed because the empty previousKind of the first row would otherwise pass the "not a
    // heading" test.
    bool first = true;
    for (const json::Value& row : rows) {
        const std::string_view kind = rowKind(row);
        // All conditions must hold. After a coded task, the rows "2*3" and "4*5" without codes
        // both become lines, since a converted row still counts as a non-heading for the next one.
        const bool becomesLine = !first && kind == kTask && !isHeadingKind(previousKind) &&
                                 trimBlanks(row.get("ma").stringOr()).empty() &&
                                 row.get("ten").isString() && isFormula(*row.get("ten").asString());
        if (becomesLine) {
            // Only the kind changes and these three fields go; the row's id, text and other fields
            // stay.
            out.push(row.asObject()
                         ->set("loai", kMeasurement)
                         .erase("heSo")
                         .erase("donGiaNhap")
                         .erase("thanhTienNhap"));
        } else {
            out.push(row);
        }
        previousKind = kind;
        first = false;
    }
    return out.finish();
}

json::Value workItemsNormalized(const json::Value& document)
{
    const json::Array* items = document.get("hangMuc").asArray();
    if (items == nullptr) {
        return document;
    }
    ListRebuild out(*items);
    for (const json::Value& item : *items) {
        const json::Array* rows = item.get("dong").asArray();
        // An item without a row list is pushed as it is, which lets the rebuild keep the original
        // list.
        out.push(rows != nullptr && item.isObject()
                     ? json::Value(item.asObject()->set("dong", measurementLinesRestored(*rows)))
                     : item);
    }
    return document.asObject()->set("hangMuc", out.finish());
}

// The map with every text value converted; other values as they are.
json::Value textsConverted(const json::Value& map, LegacyDot rule)
{
    const json::Object* entries = map.asObject();
    if (entries == nullptr) {
        return map;
    }
    // The rule comes from the caller because the same text can mean different numbers in different
    // fields.
    return entries->mapValues([rule](std::string_view, const json::Value& value) {
        const std::string* text = value.asString();
        return text != nullptr ? json::Value(convertLegacyStoredText(*text, rule)) : value;
    });
}

// Follows JavaScript truthiness: NaN, 0 and "" are false, while "0", an empty array and an empty
// object are true.
bool truthy(const json::Value& value)
{
    switch (value.type()) {
    case json::Type::Null:
        return false;
    case json::Type::Bool:
        return value.boolOr(false);
    case json::Type::Number: {
        const double n = value.numberOr(0);
        return !std::isnan(n) && n != 0;
    }
    case json::Type::String:
        return !value.asString()->empty();
    case json::Type::Array:
    case json::Type::Object:
        return true;
    }
    return false;
}

// Route legs whose length was estimated by hand (not drawn on the map) kept it with "." decimals.
json::Value routeLengthsConverted(const json::Value& routes)
{
    const json::Object* byMaterial = routes.asObject();
    if (byMaterial == nullptr) {
        return routes;
    }
    return byMaterial->mapValues([](std::string_view, const json::Value& legs) -> json::Value {
        const json::Array* list = legs.asArray();
        if (list == nullptr) {
            return legs;
        }
        ListRebuild out(*list);
        for (const json::Value& leg : *list) {
            const std::string* length = leg.get("dai").asString();
            // Only a text length is converted; one already stored as a number, or a leg that has
            // `hinh`, is left alone.
            if (length != nullptr && truthy(leg.get("uocTinh")) && !truthy(leg.get("hinh"))) {
                out.push(leg.asObject()->set(
                    "dai", convertLegacyStoredText(*length, LegacyDot::AlwaysDecimal)));
            } else {
                out.push(leg);
            }
        }
        return out.finish();
    });
}

json::Value numberConventionApplied(const json::Value& document)
{
    // The presence of the key decides, not its value. A second conversion would read texts already
    // in the current form as legacy ones.
    if (document.asObject()->contains("quyUocSo")) {
        return document;
    }
    const auto stored = [](const json::Value& map) {
        return textsConverted(map, LegacyDot::ThousandsGroupsKept);
    };
    json::Value result = json::updateIn(document, {"giaThongBao"}, stored);
    for (const std::string_view tool : {"cuocOto", "cuocBo", "caMay", "luongNC"}) {
        // Each call takes the previous result, so the changes add up; passing `document` here
        // would lose the earlier ones.
        result = json::updateIn(result, {tool, "daAp"}, stored);
    }
    result = json::updateIn(result, {"cuocOto", "tuyen"}, routeLengthsConverted);
    // Stamped even when nothing needed converting, so later openings skip this step.
    return result.asObject()->set("quyUocSo", 1);
}

}  // namespace

json::Value normalizeOpened(const json::Value& document)
{
    // Both steps dereference asObject() without a check and depend on this test.
    if (!document.isObject()) {
        return document;
    }
    return numberConventionApplied(workItemsNormalized(document));
}

}  // namespace velor
