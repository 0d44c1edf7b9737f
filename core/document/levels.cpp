/*
 * Changes the level of rows in a list: heading, sub-heading or plain task. Rows are immutable, so
 * each change builds a new row through rowAtLevel and a new list around it, and a request that
 * does not apply returns the list as given. setLevel asks levelBlock whether a row may change, and
 * levelBlockText words the reason for a refusal. Appending and setLevel finish with
 * restoreSubtotals, while setNumbering and makeSubHeading replace one row in place.
 */
#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_set>

#include "core/document/ids.h"
#include "core/document/list_rebuild.h"
#include "core/document/rows.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"

namespace velor {

namespace {

bool isPresentationField(std::string_view key)
{
    return std::find(std::begin(kPresentationFields), std::end(kPresentationFields), key) !=
           std::end(kPresentationFields);
}

bool hasText(const json::Value& value)
{
    // A value that is not a string counts as having no text, even a number, because stringOr then
    // yields an empty view.
    return !trimBlanks(value.stringOr()).empty();
}

std::string_view kindOfLevel(int level)
{
    return level == 1 ? kHeading : level == 2 ? kSubHeading : kTask;
}

// The row remade at another level: its id, name and presentation fields in their old order,
// the new kind, and for a heading its numbering style.
json::Value rowAtLevel(const json::Value& row, std::string_view kind, const json::Value& name,
                       std::string_view numbering)
{
    json::ObjectBuilder made;
    bool kindWritten = false;
    bool nameWritten = false;
    if (const json::Object* fields = row.asObject()) {
        for (const auto& [key, value] : *fields) {
            // Fields matched by none of these branches are dropped, so a change of level does not
            // carry them over.
            if (key == "id" || isPresentationField(key)) {
                made.add(key, value);
            } else if (key == "loai") {
                made.add(key, kind);
                kindWritten = true;
            } else if (key == "ten") {
                made.add(key, name);
                nameWritten = true;
            }
        }
    }
    // A row that lacked these fields, such as the one appendLevelRow starts from, gets them at the
    // end.
    if (!kindWritten) {
        made.add("loai", kind);
    }
    if (!nameWritten) {
        made.add("ten", name);
    }
    if (kind == kHeading) {
        made.add("danhSo", numbering);
    }
    return made.build();
}

std::string_view numberingOf(const json::Value& row)
{
    // The view points into the row's own text, so it is valid only while that text is held.
    return rowKind(row) == kHeading ? row.get("danhSo").stringOr() : std::string_view();
}

// The numbering style of the last numbered heading of the list, else Roman.
std::string_view lastNumbering(const json::Array& rows)
{
    std::string_view style = kRomanNumbering;
    for (const json::Value& row : rows) {
        if (!numberingOf(row).empty()) {
            style = numberingOf(row);
        }
    }
    return style;
}

std::optional<std::size_t> indexOfId(const json::Array& rows, std::string_view id)
{
    std::size_t index = 0;
    for (const json::Value& row : rows) {
        if (row.get("id").stringOr() == id) {
            return index;
        }
        ++index;
    }
    return std::nullopt;
}

}  // namespace

int levelOf(const json::Value& row)
{
    const std::string_view kind = rowKind(row);
    // Level 0 covers every other kind, not just tasks.
    return kind == kHeading ? 1 : kind == kSubHeading ? 2 : 0;
}

LevelBlock levelBlock(const json::Array& rows, std::size_t index)
{
    const json::Value& row = rows[index];
    const std::string_view kind = rowKind(row);
    // Headings are tested first, so they can change level even when a measurement follows.
    if (kind == kHeading || kind == kSubHeading) {
        return LevelBlock::None;
    }
    if (kind == kSubtotal) {
        return LevelBlock::SubtotalRow;
    }
    // A task with a blank code is not blocked here, but it must still pass the test on the next
    // row.
    if (kind == kTask && hasText(row.get("ma"))) {
        return LevelBlock::TaskWithCode;
    }
    if (kind == kMeasurement &&
        (hasText(row.get("klNhap")) || isFormula(row.get("ten").stringOr()))) {
        return LevelBlock::MeasurementWithValue;
    }
    // On the last row, index + 1 is past the end and reads as a null Value, so no bounds check is
    // needed.
    if (rowKind(rows[index + 1]) == kMeasurement) {
        return LevelBlock::FollowedByMeasurement;
    }
    return LevelBlock::None;
}

std::string_view levelBlockText(LevelBlock block)
{
    switch (block) {
    case LevelBlock::None:
        break;
    case LevelBlock::SubtotalRow:
        return "Dòng TỔNG ĐẦU MỤC do phần mềm tự đặt";
    case LevelBlock::TaskWithCode:
        return "Dòng công tác có mã hiệu";
    case LevelBlock::MeasurementWithValue:
        return "Dòng khối lượng: diễn giải có công thức hoặc số";
    case LevelBlock::FollowedByMeasurement:
        return "Dòng tiêu đề của nhóm diễn giải ngay bên dưới, thuộc công tác phía trên";
    }
    return {};
}

AppendedRow appendLevelRow(const json::Array& rows, int level)
{
    const std::string id = newId(rows);
    // Starting from a row with only an id lets rowAtLevel supply the rest. A new heading takes the
    // style of the last numbered one; the id is returned so that the caller can find the row.
    const json::Value empty = json::Object{{"id", id}};
    const json::Value row = rowAtLevel(empty, kindOfLevel(level), "", lastNumbering(rows));
    return {restoreSubtotals(rows.push_back(row)), id};
}

json::Array setLevel(const json::Array& rows, std::span<const std::string> selectedIds, int level)
{
    // With nothing selected, levels 1 and 2 add a new row; other levels have nothing to act on.
    if (selectedIds.empty()) {
        return level == 1 || level == 2 ? appendLevelRow(rows, level).rows : rows;
    }
    // The set holds views into selectedIds, so no id text is copied.
    const std::unordered_set<std::string_view> selected(selectedIds.begin(), selectedIds.end());
    ListRebuild out(rows);
    std::string_view numberingAbove = kRomanNumbering;
    std::size_t index = 0;
    for (const json::Value& row : rows) {
        json::Value next = row;
        // The block is judged on the original rows, so converting one selected row does not affect
        // the verdict on the next. Rows already at the level keep all their fields.
        if (levelOf(row) != level && selected.contains(row.get("id").stringOr()) &&
            levelBlock(rows, index) == LevelBlock::None) {
            const json::Value& name = row.get("ten");
            next = rowAtLevel(row, kindOfLevel(level), name.isNull() ? json::Value("") : name,
                              numberingAbove);
        }
        // Reads the converted row, not the old one: a heading just demoted no longer passes on its
        // style, while one just made does. If a heading with style X stands above two selected
        // tasks, both become headings with style X.
        if (!numberingOf(next).empty()) {
            numberingAbove = numberingOf(next);
        }
        out.push(std::move(next));
        ++index;
    }
    return restoreSubtotals(out.finish());
}

json::Array setNumbering(const json::Array& rows, std::string_view headingId,
                         std::string_view style)
{
    const std::optional<std::size_t> index = indexOfId(rows, headingId);
    if (!index || rowKind(rows[*index]) != kHeading) {
        return rows;
    }
    const json::Object& heading = *rows[*index].asObject();
    // An empty style removes the field. Setting the style already present returns the same object,
    // and then the same array, so identity shows that nothing changed.
    return rows.set(*index, style.empty() ? heading.erase("danhSo") : heading.set("danhSo", style));
}

json::Array makeSubHeading(const json::Array& rows, std::string_view rowId, std::string_view text)
{
    const std::optional<std::size_t> index = indexOfId(rows, rowId);
    if (!index) {
        return rows;
    }
    const json::Value& row = rows[*index];
    std::string_view name = trimBlanks(text);
    // Blank text falls back to the row's present name; if that is blank too, the list stays as it
    // is.
    if (name.empty()) {
        name = trimBlanks(row.get("ten").stringOr());
    }
    if (name.empty()) {
        return rows;
    }
    const json::Value made = rowAtLevel(row, kSubHeading, name, {});
    // Array::set compares objects by node, and a rebuilt row is a new node. The deep comparison is
    // what returns the same list when the row already had this content.
    return made == row ? rows : rows.set(*index, made);
}

}  // namespace velor
