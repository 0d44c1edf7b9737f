#pragma once

// The row list `dong` of a work item and the operations that keep its structure: headings with
// their subtotal rows, sub-headings and the row level commands. Every operation is pure and gives
// back the very same list when it changes nothing.

#include <span>
#include <string>
#include <string_view>

#include "core/document/json.h"

namespace velor {

// Values of a row's `loai`.
inline constexpr std::string_view kTask = "congtac";
inline constexpr std::string_view kMeasurement = "diengiai";
inline constexpr std::string_view kHeading = "nhom";
inline constexpr std::string_view kSubHeading = "nhomnhanh";
inline constexpr std::string_view kSubtotal = "tongnhom";

// The `ten` of every subtotal row.
inline constexpr std::string_view kSubtotalName = "TỔNG ĐẦU MỤC";

// Numbering styles of a heading's `danhSo`: I, II, III...; A, B, C...; 1, 2, 3...
inline constexpr std::string_view kRomanNumbering = "lama";
inline constexpr std::string_view kLetterNumbering = "chu";
inline constexpr std::string_view kDigitNumbering = "so";

// Row fields that belong to how a row is shown; they survive a change of level.
inline constexpr std::string_view kPresentationFields[] = {
    "sttNhap", "kyHieuBV", "ghiChu", "dinhDang", "caoDong", "an", "oNhap"};

std::string_view rowKind(const json::Value& row);

// 1 for a heading, 2 for a sub-heading, 0 for every other row.
int levelOf(const json::Value& row);

// Why a row may not change level.
enum class LevelBlock {
    None,
    SubtotalRow,            // kept by the program
    TaskWithCode,           // a task with a norm code
    MeasurementWithValue,   // a measurement line with a typed quantity or a formula
    FollowedByMeasurement,  // the title of the measurement lines right below it
};

// Headings and sub-headings may always change level; a plain row unless blocked as above.
LevelBlock levelBlock(const json::Array& rows, std::size_t index);

// The user's words for a block (empty for None), shown after "Không đổi cấp được: ".
std::string_view levelBlockText(LevelBlock block);

// Puts every heading's subtotal row at the end of its section (before the next heading, or at the
// end of the list) and drops subtotal rows that belong to no heading. A subtotal row belongs to
// the heading its `dauMuc` names, or without `dauMuc` to the nearest heading above it; the first
// one found for a heading is kept (and fixed up), a heading without one gets a new row.
json::Array restoreSubtotals(const json::Array& rows);

// Makes the selected rows headings (level 1), sub-headings (2) or plain rows (0), skipping rows
// that are blocked or already at that level. A changed row keeps its id, `ten` and presentation
// fields and loses everything else; a new heading takes the numbering style of the nearest
// numbered heading above it, else Roman. With no selection, levels 1 and 2 append an empty row
// of that kind (see appendLevelRow). Subtotals are restored afterwards.
json::Array setLevel(const json::Array& rows, std::span<const std::string> selectedIds, int level);

struct AppendedRow {
    json::Array rows;
    std::string id;  // of the appended row
};

// Appends an empty heading (level 1) or sub-heading (level 2) and restores subtotals.
AppendedRow appendLevelRow(const json::Array& rows, int level);

// Sets `danhSo` of the heading with that id; an empty style removes the numbering.
json::Array setNumbering(const json::Array& rows, std::string_view headingId,
                         std::string_view style);

// Replaces the row with a sub-heading that keeps its id and presentation fields, named by the
// trimmed text or, when that is empty, by the row's own trimmed `ten`; nothing happens when both
// are empty. Subtotals are left to the caller's restoreSubtotals.
json::Array makeSubHeading(const json::Array& rows, std::string_view rowId, std::string_view text);

}  // namespace velor
