/*
 * Follows a typed cell address through its life: ghi stores it as a reference to a row id,
 * chuDangGo turns it back into an address for the editor, and fixture::compute resolves it to a
 * quantity. The address map comes from the rows of one document, so each step builds it from the
 * document that step works on. The tests also cover the columns that keep an address as plain
 * text, and the editor text of cells with nothing stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/worksheet/ghi.h"
#include "core/worksheet/ghi_fields.h"
#include "fixture.h"

namespace velor {
namespace {

using fixture::rowsOf;

json::Value withRows(const json::Value& doc, const json::Array& rows)
{
    return json::setIn(doc, {"hangMuc", 0, "dong"}, json::Value(rows));
}

BanDoDiaChi addresses(const json::Value& doc)
{
    // Built anew from the given rows on each call, because inserting or deleting a row changes
    // which number an id has.
    return BanDoDiaChi(cotMacDinh(), rowsOf(doc));
}

// The editor text of a row's cell, as the grid asks for it.
std::string editorText(const json::Value& doc, std::string_view id, std::string_view column)
{
    const json::Value& item = doc.get("hangMuc")[0];
    // Passing false keeps measurement lines in the grid, so they can be looked up too. An id that
    // is not shown ends in "no row", which an empty cell, "", cannot be mistaken for.
    for (const DongLuoi& shown : dongLuoi(rowsOf(doc), false)) {
        if (shown.id == id) {
            return chuDangGo(doc, item, shown, column, addresses(doc));
        }
    }
    return "no row";
}

TEST(GhiReferences, ATypedReferenceFollowsItsRowAndBreaksWhenTheRowGoes)
{
    const json::Value doc = fixture::document(R"([
        {"id": "a", "loai": "congtac", "ten": "Đào", "klNhap": "1"},
        {"id": "b", "loai": "congtac", "ten": "Đắp", "klNhap": "4"},
        {"id": "c", "loai": "congtac", "ten": "Lấp"}])");
    // Row 8 is the second work item row, "b"; column L is its quantity.
    const json::Value typed = ghi(doc, "hm1", "c", "kl", "=L8*2", addresses(doc)).duAn;
    EXPECT_EQ(rowsOf(typed)[2].get("klNhap").stringOr(), "={b!kl}*2");
    EXPECT_EQ(fixture::quantity(*fixture::compute(typed), "c"), "8");
    EXPECT_EQ(editorText(typed, "c", "kl"), "=L8*2");

    // The new row goes in at index 1 and pushes "b" from row 8 to row 9. The stored {b!kl} is
    // untouched, so only the displayed address changes.
    const json::Value inserted = withRows(
        typed, rowsOf(typed).insert(1, fixture::parse(R"({"id":"n","loai":"congtac","ten":""})")));
    EXPECT_EQ(editorText(inserted, "c", "kl"), "=L9*2");
    EXPECT_EQ(fixture::quantity(*fixture::compute(inserted), "c"), "8");

    // After the insertion the order is a, n, b, c, so index 2 is the row the formula refers to.
    const json::Value deleted = withRows(inserted, rowsOf(inserted).erase(2));
    EXPECT_EQ(editorText(deleted, "c", "kl"), "=#REF!*2");
    EXPECT_EQ(fixture::quantity(*fixture::compute(deleted), "c"), "none");
}

TEST(GhiReferences, CodesUnitsAndDrawingMarksKeepAddressesAsTyped)
{
    const json::Value doc = fixture::document(R"([
        {"id": "a", "loai": "congtac", "ten": "Đào", "klNhap": "1"}])");
    for (const char* column : {"donVi", "kyHieuBV", "ma"}) {
        const json::Value typed = ghi(doc, "hm1", "a", column, "L7+1", addresses(doc)).duAn;
        EXPECT_EQ(rowsOf(typed)[0].get(column).stringOr(), "L7+1") << column;
    }
    // A unit price is calculated, so the same text is converted here even without a leading "=".
    // Row 7 is "a" itself, the first row after the six title rows.
    const json::Value typed = ghi(doc, "hm1", "a", "dgVL", "L7+1", addresses(doc)).duAn;
    EXPECT_EQ(rowsOf(typed)[0].get("donGiaNhap").get("vl").stringOr(), "{a!kl}+1");
}

TEST(GhiReferences, EditorTextsOfEveryRowKind)
{
    const json::Value doc = fixture::document(R"([
        {"id": "h", "loai": "nhom", "ten": "Móng", "oNhap": {"kl": "15"}},
        {"id": "t", "loai": "congtac", "ten": "Đào", "heSo": {"nc": "{t!kl}"}, "sttNhap": "1a"},
        {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h"}])");
    // The heading's text comes from oNhap, while hsNC reads heSo.nc and shows {t!kl} as L8 because
    // "t" is on row 8. A task without klNhap, the new row and the total row give an empty text.
    EXPECT_EQ(editorText(doc, "h", "kl"), "15");
    EXPECT_EQ(editorText(doc, "t", "hsNC"), "L8");
    EXPECT_EQ(editorText(doc, "t", "stt"), "1a");
    EXPECT_EQ(editorText(doc, "t", "kl"), "");
    EXPECT_EQ(editorText(doc, "__moi__", "ten"), "");
    EXPECT_EQ(editorText(doc, "__thm__", "ten"), "");
}

}  // namespace
}  // namespace velor
