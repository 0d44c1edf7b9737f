/*
 * Checks how cell references such as "t1!kl" are read out of a computed worksheet. Each test
 * builds a document, computes it, and makes a context from its rows and that result. The helpers
 * then flatten what the context returns, value or error, into one string, so numbers, empty cells
 * and failures can be compared in the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/worksheet/worksheet_cell_context.h"
#include "fixture.h"

namespace velor {
namespace {

using fixture::compute;
using fixture::document;

// A failed lookup gives its error message, and a successful lookup with no value gives "none", so
// the cases can tell a bad reference from an empty cell.
std::string cell(const CellContext& context, std::string_view reference)
{
    const Result<std::optional<Decimal>> value = context.cellValue(reference);
    if (!value) {
        return value.error().message;
    }
    return fixture::text(*value);
}

// Values are joined with single spaces in the order returned, so the expected strings check order
// as well as content.
std::string range(const CellContext& context, std::string_view first, std::string_view last)
{
    const Result<std::vector<Decimal>> values = context.rangeValues(first, last);
    if (!values) {
        return values.error().message;
    }
    std::string joined;
    for (const Decimal& value : *values) {
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += value.toString();
    }
    return joined;
}

// Amounts follow by hand: t1 is 2 × 10 = 20 and t2 is 5 × 1 = 5, so the subtotal s shows 25. The
// line l1 sits between the tasks and has no "kl" of its own.
constexpr const char* kRows = R"([
    {"id": "h", "loai": "nhom", "ten": "Móng"},
    {"id": "t1", "loai": "congtac", "ten": "x", "klNhap": "2", "donGiaNhap": {"vl": "10"},
     "heSo": {"nc": "1,5"}, "sl": "4", "oNhap": {"soGhi": "7", "rong": "  "}},
    {"id": "l1", "loai": "diengiai", "ten": "3"},
    {"id": "t2", "loai": "congtac", "ten": "x", "klNhap": "5", "donGiaNhap": {"vl": "1"}},
    {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h"}])";

// An unknown row fails with "#REF!", while an unknown column on an existing row is just empty. A
// coefficient left unset reads 1 on a task but nothing on a measurement line, and blank text
// counts as no value.
TEST(WorksheetCellContext, ReadsThePreviousResultByColumn)
{
    const json::Value doc = document(kRows);
    const auto result = compute(doc);
    const auto context = cellContext(fixture::rowsOf(doc), *result);
    const std::pair<const char*, const char*> cases[] = {
        {"t1!kl", "2"},         {"l1!kl", "none"},      {"l1!klMot", "3"},
        {"t1!klMot", "none"},   {"t1!dgVL", "10"},      {"s!dgVL", "none"},
        {"t1!ttVL", "20"},      {"s!ttVL", "25"},       {"h!ttVL", "none"},
        {"t1!hsNC", "1.5"},     {"t1!hsVL", "1"},       {"l1!hsVL", "none"},
        {"t1!sl", "4"},         {"t1!dai", "none"},     {"t1!soGhi", "7"},
        {"t1!rong", "none"},    {"t1!khac", "none"},    {"__dau_1!kl", "none"},
        {"__thm__!ttVL", "25"}, {"__thm__!kl", "none"}, {"nope!kl", "#REF!"},
        {"t1", "none"},         {"h!kl", "none"},       {"__moi__!kl", "#REF!"},
    };
    for (const auto& [reference, expected] : cases) {
        EXPECT_EQ(cell(*context, reference), expected) << reference;
    }
}

TEST(WorksheetCellContext, RangesStayInOneColumnAndSkipEmptyCells)
{
    const json::Value doc = document(kRows);
    const auto result = compute(doc);
    const auto context = cellContext(fixture::rowsOf(doc), *result);
    EXPECT_EQ(range(*context, "t1!kl", "t2!kl"), "2 5");
    // Ends given bottom to top yield the same values in row order.
    EXPECT_EQ(range(*context, "t2!kl", "t1!kl"), "2 5");
    // A range whose only cell is empty gives a single 0, not an empty list.
    EXPECT_EQ(range(*context, "h!kl", "h!kl"), "0");
    EXPECT_EQ(range(*context, "t1!kl", "t2!dgVL"), "vùng ô phải nằm trong một cột");
    EXPECT_EQ(range(*context, "t1!kl", "zz!kl"), "#REF!");
    // "__thm__" can be read as a single cell but not used as the end of a range.
    EXPECT_EQ(range(*context, "__thm__!ttVL", "t1!ttVL"), "#REF!");
}

TEST(WorksheetCellContext, FollowsChainsAndCutsCircles)
{
    // Five linked texts add up; a text that refers to itself is a circle and fails.
    const json::Value doc = document(R"([
        {"id": "d0", "loai": "congtac", "ten": "x", "oNhap": {"x": "{d1!x}+1"}},
        {"id": "d1", "loai": "congtac", "ten": "x", "oNhap": {"x": "{d2!x}+1"}},
        {"id": "d2", "loai": "congtac", "ten": "x", "oNhap": {"x": "{d3!x}+1"}},
        {"id": "d3", "loai": "congtac", "ten": "x", "oNhap": {"x": "{d4!x}+1"}},
        {"id": "d4", "loai": "congtac", "ten": "x", "oNhap": {"x": "1"}},
        {"id": "e", "loai": "congtac", "ten": "x", "oNhap": {"x": "{e!x}+1"}}])");
    const auto result = compute(doc);
    const auto context = cellContext(fixture::rowsOf(doc), *result);
    EXPECT_EQ(cell(*context, "d0!x"), "5");
    EXPECT_EQ(cell(*context, "e!x"), "tham chiếu vòng");
    // Asked after the circle has failed, the same context still works out linked texts: d4 is 1,
    // so d3 is 1 + 1 = 2.
    EXPECT_EQ(range(*context, "d3!x", "d4!x"), "2 1");
}

}  // namespace
}  // namespace velor
