/*
 * Builds the starting document from the sample's JSON text. firstRunDocument parses the text and
 * lays the sample's fields over newDocument(); convertWorkItem flattens the groups of one work
 * item into a single row list, and addTask appends each task with its measurements. Nesting
 * survives only as row order, so rows must be appended in reading order. A list that is absent or
 * of another type counts as empty.
 */
#include "core/document/first_run.h"

#include <optional>
#include <unordered_set>
#include <vector>

#include "core/document/document.h"
#include "core/document/text_forms.h"
#include "core/document/work_item.h"
#include "core/number/decimal.h"

namespace velor {

namespace {

// A sample number: a JSON number or a canonical text.
std::optional<Decimal> sampleNumber(const json::Value& value)
{
    if (value.isNumber()) {
        // Going through the shortest text keeps the digits as written: 0.1 becomes the decimal
        // 0.1, not the binary fraction nearest to it.
        return Decimal::fromCanonical(json::numberText(value.numberOr(0)));
    }
    return Decimal::fromCanonical(value.stringOr());
}

// The quantity as the user would type it: the sample's own digits with "," for ".".
std::string typedQuantity(const json::Value& value)
{
    std::string text =
        value.isNumber() ? json::numberText(value.numberOr(0)) : std::string(value.stringOr());
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) {
        text[dot] = ',';
    }
    return text;
}

// Returns a reference into the value, or to a static empty array that outlives the call, so
// callers can loop without a null check. The value must outlive the reference.
const json::Array& listOf(const json::Value& value)
{
    static const json::Array none;
    const json::Array* list = value.asArray();
    return list != nullptr ? *list : none;
}

// Hands out ids that differ from all those the same instance gave before. Each list needs its own
// instance, kept for as long as the list grows.
class RowMaker {
public:
    std::string id()
    {
        std::string made = newId(
            [this](std::string_view candidate) { return used_.contains(std::string(candidate)); });
        used_.insert(made);
        return made;
    }

private:
    std::unordered_set<std::string> used_;
};

// Appends the task row first and its measurement rows right after it, because only their position
// ties them to the task.
void addTask(const json::Value& task, RowMaker& ids, std::vector<json::Value>& rows)
{
    json::ObjectBuilder row;
    row.add("id", ids.id()).add("loai", kTask);
    if (const std::string_view code = task.get("ma").stringOr(); !code.empty()) {
        row.add("ma", code);
    }
    row.add("ten", collapseBlanks(task.get("ten").stringOr()));
    if (const std::string_view unit = task.get("donVi").stringOr(); !unit.empty()) {
        row.add("donVi", unit);
    }
    const json::Array& lines = listOf(task.get("dienGiai"));
    const json::Value& quantity = task.get("khoiLuong");
    if (const std::optional<Decimal> total = sampleNumber(quantity)) {
        Decimal sum;
        for (const json::Value& line : lines) {
            // A measurement without a readable result adds nothing to the sum but still gets its
            // row.
            sum += sampleNumber(line.get("kl")).value_or(Decimal());
        }
        // With results 6 and 6.5 and a quantity of 12.5 the difference is 0, so no typed quantity
        // is stored; a quantity of 13 would be stored as "13". The check for lines matters for a
        // quantity of 0, which an empty sum would otherwise match.
        const bool linesGiveIt =
            !lines.empty() && (sum - *total).abs() < *Decimal::fromCanonical("0.0001");
        if (!linesGiveIt) {
            row.add("klNhap", typedQuantity(quantity));
        }
    }
    rows.emplace_back(row.build());
    for (const json::Value& line : lines) {
        rows.push_back(json::Object{{"id", ids.id()},
                                    {"loai", kMeasurement},
                                    {"ten", withoutResultTail(line.get("text").stringOr())}});
    }
}

json::Value convertWorkItem(const json::Value& sample, std::string_view id)
{
    // Row ids start afresh for each work item, since they need to be unique only within its list.
    RowMaker ids;
    std::vector<json::Value> rows;
    for (const json::Value& group : listOf(sample.get("nhom"))) {
        rows.push_back(json::Object{{"id", ids.id()},
                                    {"loai", kHeading},
                                    {"ten", sentenceCase(group.get("ten").stringOr())}});
        for (const json::Value& task : listOf(group.get("congTac"))) {
            addTask(task, ids, rows);
        }
    }
    return workItem(id, sentenceCase(sample.get("ten").stringOr()), json::Array(std::move(rows)));
}

}  // namespace

json::Value firstRunDocument(std::string_view sampleJson)
{
    const json::Parsed parsed = json::parse(sampleJson);
    // Valid JSON whose root is not an object is treated like unreadable text.
    if (!parsed.value || !parsed.value->isObject()) {
        return newDocument();
    }
    const json::Value& sample = *parsed.value;
    RowMaker ids;
    std::vector<json::Value> items;
    for (const json::Value& item : listOf(sample.get("hangMuc"))) {
        items.push_back(convertWorkItem(item, ids.id()));
    }
    // The price table label is written in either case, while the other fields leave the new
    // document's value in place when the sample lacks them or has another type.
    const std::string* table = sample.get("bangGia").asString();
    json::Value document = json::setIn(newDocument(), {"bangGia"},
                                       table != nullptr ? *table : "Thanh Hóa – chưa chọn tháng");
    if (const std::string* name = sample.get("ten").asString()) {
        document = json::setIn(document, {"ten"}, *name);
    }
    if (!items.empty()) {
        document = json::setIn(document, {"hangMuc"}, json::Array(std::move(items)));
    }
    if (const std::string* site = sample.get("diaDiem").asString()) {
        document = json::setIn(document, {"diaDiem"}, *site);
    }
    // The equipment, price escalation, price, applied wage, machine, truck freight and site
    // transport records, the project information and the total investment choices are written in
    // the document's own form.
    for (const std::string_view record :
         {"thietBi", "truotGia", "giaThongBao", "giaVL", "luongNC", "caMay", "cuocOto", "cuocBo",
          "bocXep", "lenCao", "thongTin", "tmdt"}) {
        if (const json::Value& value = sample.get(record); value.isObject()) {
            document = json::setIn(document, {record}, value);
        }
    }
    return document;
}

}  // namespace velor
