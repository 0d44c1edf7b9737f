/*
 * Types values into worksheet cells through ghi and checks the document that comes back: rows
 * created from the new row, rows that change kind, the field each column is stored in, and fields
 * removed when emptied. ghi leaves its input document as it was, so a test can type into the same
 * document many times or chain edits by passing duAn on. Refused or pointless edits are recognised
 * with sameAs, and stored rows are compared as JSON text, which makes key order part of the
 * expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/rows.h"
#include "core/worksheet/ghi.h"
#include "core/worksheet/ghi_fields.h"
#include "fixture.h"

namespace velor {
namespace {

using fixture::rowsOf;

// The order matters: "t2" comes right after the measurement line of "t1", so it can become another
// line of that task. "t1" has both a typed quantity of 5 and a line worth 2x3 = 6, which lets a
// test tell which one is used.
constexpr const char* kRows = R"([
    {"id": "h", "loai": "nhom", "ten": "Phần móng", "danhSo": "lama"},
    {"id": "t1", "loai": "congtac", "ma": "AF.11111", "ten": "Bê tông lót móng", "klNhap": "5"},
    {"id": "l1", "loai": "diengiai", "ten": "2x3"},
    {"id": "t2", "loai": "congtac", "ten": "Việc không mã"},
    {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h"}])";

// Typing into the only work item "hm1" with the default columns.
KetQuaGhi type(const json::Value& doc, std::string_view row, std::string_view column,
               std::string_view value)
{
    // The address map must match the document being edited, so chained calls get a new one for
    // each step.
    return ghi(doc, "hm1", row, column, value, BanDoDiaChi(cotMacDinh(), rowsOf(doc)));
}

// "id:loai" of every row.
std::string kinds(const json::Value& doc)
{
    std::string out;
    for (const json::Value& row : rowsOf(doc)) {
        out += out.empty() ? "" : " ";
        out += std::string(row.get("id").stringOr()) + ":" + std::string(rowKind(row));
    }
    return out;
}

// The reference points into the document's rows, so callers that pass a temporary result read it
// within the same expression. An unknown id gives json::kNull.
const json::Value& row(const json::Value& doc, std::string_view id)
{
    for (const json::Value& one : rowsOf(doc)) {
        if (one.get("id").stringOr() == id) {
            return one;
        }
    }
    return json::kNull;
}

TEST(Ghi, TypingOnTheNewRowCreatesALineOrATask)
{
    // The typed quantity of 9 is there to be lost: a measurement line created under the task
    // removes it, while a new task leaves it alone.
    const json::Value underTask =
        fixture::document(R"([{"id": "t", "loai": "congtac", "ten": "Đào đất", "klNhap": "9"}])");
    const json::Value underHeading =
        fixture::document(R"([{"id": "h", "loai": "nhom", "ten": "Móng"},
                             {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h"}])");
    const struct {
        const json::Value* doc;
        const char* column;
        const char* typed;
        const char* kind;
        bool taskKeepsQuantity;
    } cases[] = {
        {&underTask, "ten", "Móng M1:", "diengiai", false},
        {&underTask, "ten", "2x3", "diengiai", false},
        {&underTask, "ten", "Đào móng", "congtac", true},
        {&underTask, "kl", "2x3", "congtac", true},  // only a description makes a line
        {&underHeading, "ten", "2x3", "congtac", true},
        {&underHeading, "ten", "Móng M1:", "congtac", true},
    };
    for (const auto& one : cases) {
        const KetQuaGhi result = type(*one.doc, kDongMoi, one.column, one.typed);
        // dongId must name the created row, since every check below finds the row through it.
        ASSERT_NE(result.dongId, kDongMoi) << one.typed;
        const json::Value& created = row(result.duAn, result.dongId);
        EXPECT_EQ(created.get("loai").stringOr(), one.kind) << one.typed;
        EXPECT_FALSE(result.khoaGop.has_value());
        // Only this document has a row "t", so taskKeepsQuantity is not looked at for the heading
        // cases.
        if (one.doc == &underTask) {
            EXPECT_EQ(row(result.duAn, "t").get("klNhap").isString(), one.taskKeepsQuantity)
                << one.typed;
        }
    }
    // Under a heading the created row joins the section, before its subtotal.
    const KetQuaGhi result = type(underHeading, kDongMoi, "ten", "Đào móng");
    EXPECT_EQ(kinds(result.duAn), "h:nhom " + result.dongId + ":congtac s:tongnhom");
    EXPECT_EQ(row(result.duAn, result.dongId).get("ten").stringOr(), "Đào móng");
}

TEST(Ghi, AnEmptyValueOnTheNewRowDoesNothing)
{
    const json::Value doc = fixture::document(kRows);
    // The value is trimmed before it is judged, so blanks and tabs count as empty. No row is
    // created and dongId stays kDongMoi.
    for (const char* typed : {"", "   ", "\t"}) {
        const KetQuaGhi result = type(doc, kDongMoi, "ten", typed);
        EXPECT_TRUE(result.duAn.sameAs(doc)) << typed;
        EXPECT_EQ(result.dongId, kDongMoi);
    }
}

TEST(Ghi, ACodelessTaskTypedAFormulaBecomesAMeasurementLine)
{
    const json::Value doc = fixture::document(kRows);
    // t2 follows a measurement line of t1: it becomes t1's line and t1 loses its typed quantity.
    const json::Value changed = type(doc, "t2", "ten", " 3x4 ").duAn;
    // Comparing the whole row shows that the kind changed, the id was kept and the blanks around
    // 3x4 were dropped.
    EXPECT_EQ(json::write(row(changed, "t2")), R"({"id":"t2","loai":"diengiai","ten":"3x4"})");
    EXPECT_FALSE(row(changed, "t1").get("klNhap").isString());
    // Right under a heading, a task with a code, or a text without formula: it stays a task.
    const json::Value first = fixture::document(
        R"([{"id": "h", "loai": "nhom", "ten": "M"}, {"id": "t", "loai": "congtac", "ten": ""}])");
    EXPECT_EQ(row(type(first, "t", "ten", "2x3").duAn, "t").get("loai").stringOr(), "congtac");
    EXPECT_EQ(row(type(doc, "t1", "ten", "2x3").duAn, "t1").get("loai").stringOr(), "congtac");
    EXPECT_EQ(row(type(doc, "t2", "ten", "Lấp đất").duAn, "t2").get("loai").stringOr(), "congtac");
}

TEST(Ghi, TwoBlanksInACodeMakeASubHeading)
{
    const json::Value doc = fixture::document(kRows);
    // The outer blanks are trimmed and the two inner ones are kept; those inner blanks are what
    // marks a sub-heading. The text goes into "ten", replacing the old description, and no "ma" is
    // stored.
    const json::Value changed = type(doc, "t2", "ma", "  Phần  thân ").duAn;
    EXPECT_EQ(json::write(row(changed, "t2")),
              R"({"id":"t2","loai":"nhomnhanh","ten":"Phần  thân"})");
    // The same rule applies on the new row, where it decides the kind of the row that is created.
    const KetQuaGhi created = type(doc, kDongMoi, "ma", "Phần  mái");
    EXPECT_EQ(row(created.duAn, created.dongId).get("loai").stringOr(), "nhomnhanh");
    // One blank is an ordinary code, trimmed.
    EXPECT_EQ(row(type(doc, "t2", "ma", " AF 11111 ").duAn, "t2").get("ma").stringOr(), "AF 11111");
}

TEST(Ghi, ColumnsStoreIntoTheirFieldsOrIntoONhap)
{
    const json::Value doc = fixture::document(kRows);
    const struct {
        const char* row;
        const char* column;
        const char* field;  // JSON of the changed row's field
        const char* value;
    } cases[] = {
        {"t1", "kl", "klNhap", R"("7")"},
        {"t1", "dgNC", "donGiaNhap", R"({"nc":"7"})"},
        {"t1", "ttM", "thanhTienNhap", R"({"m":"7"})"},
        {"t1", "hsVL", "heSo", R"({"vl":"7"})"},
        {"t1", "stt", "sttNhap", R"("7")"},
        {"t1", "nguonDM", "nguonDM", R"("7")"},
        {"l1", "klMot", "klNhap", R"("7")"},
        {"l1", "kl", "oNhap", R"({"kl":"7"})"},
        {"t1", "klMot", "oNhap", R"({"klMot":"7"})"},
        {"h", "kl", "oNhap", R"({"kl":"7"})"},
        {"h", "dai", "dai", R"("7")"},
        {"h", "donVi", "oNhap", R"({"donVi":"7"})"},
        {"s", "ttVL", "oNhap", R"({"ttVL":"7"})"},
        {"s", "stt", "sttNhap", R"("7")"},
        {"t1", "haoPhi.XM", "haoPhiSua", R"({"XM":"7"})"},
        {"t1", "heSo.nc", "heSo", R"({"nc":"7"})"},
        {"t1", "ghiChu", "ghiChu", R"("7")"},
    };
    for (const auto& one : cases) {
        // Each case starts from the unchanged document, so a map holds just the key written here.
        // The value is typed as " 7 " and must be stored trimmed, as a string.
        const json::Value changed = type(doc, one.row, one.column, " 7 ").duAn;
        EXPECT_EQ(json::write(row(changed, one.row).get(one.field)), one.value)
            << one.row << " " << one.column;
    }
    // These names must not reach the row: structural fields such as id and loai, the bare map name
    // heSo without a key, an unknown dotted prefix and an empty name.
    for (const char* refused : {"id", "loai", "dauMuc", "an", "dinhDang", "heSo", "khac.x", ""}) {
        EXPECT_TRUE(type(doc, "t1", refused, "x").duAn.sameAs(doc)) << refused;
    }
}

TEST(Ghi, EmptyValuesRemoveFieldsAndEmptiedMaps)
{
    const json::Value doc = fixture::document(R"([{"id": "t", "loai": "congtac", "ten": "Đào",
        "klNhap": "5", "heSo": {"vl": "2", "nc": "3"}, "haoPhiSua": {"XM": "1"},
        "oNhap": {"klMot": "4"}}])");
    // Each edit from here on works on the result of the one before, so the row is emptied step by
    // step.
    json::Value changed = type(doc, "t", "kl", "").duAn;
    // The key itself must be gone; a field left behind with an empty value would fail here.
    EXPECT_FALSE(row(changed, "t").asObject()->contains("klNhap"));
    changed = type(changed, "t", "hsVL", " ").duAn;
    EXPECT_EQ(json::write(row(changed, "t").get("heSo")), R"({"nc":"3"})");
    // heSo held vl and nc. Clearing vl left {"nc":"3"}, and clearing nc takes out the last key, so
    // the map goes as well.
    changed = type(changed, "t", "hsNC", "").duAn;
    changed = type(changed, "t", "haoPhi.XM", "").duAn;
    changed = type(changed, "t", "klMot", "").duAn;
    // The description is the exception: emptied, it stays in the row as "".
    changed = type(changed, "t", "ten", "").duAn;
    EXPECT_EQ(json::write(row(changed, "t")), R"({"id":"t","loai":"congtac","ten":""})");
    // Clearing what is not there changes nothing.
    EXPECT_TRUE(type(changed, "t", "dgVL", "").duAn.sameAs(changed));
}

TEST(Ghi, TypingOverAnONhapTextReplacesIt)
{
    // A heading made a task keeps what was typed into its quantity cell; typing there now sets
    // the task's quantity and drops the old text, which would otherwise still be shown.
    const json::Value doc = fixture::document(
        R"([{"id": "t", "loai": "congtac", "ten": "Đào", "oNhap": {"kl": "15", "ttVL": "1"}}])");
    const json::Value changed = type(doc, "t", "kl", "3").duAn;
    // Only the kl text leaves oNhap; ttVL stays, and so does the map. klNhap is new to the row, so
    // it is written last.
    EXPECT_EQ(json::write(row(changed, "t")),
              R"({"id":"t","loai":"congtac","ten":"Đào","oNhap":{"ttVL":"1"},"klNhap":"3"})");
}

TEST(Ghi, RetypingWhatIsStoredGivesTheSameDocument)
{
    const json::Value doc = fixture::document(kRows);
    // Trimming comes before the comparison, so " 5" equals the stored "5".
    EXPECT_TRUE(type(doc, "t1", "kl", " 5").duAn.sameAs(doc));
    EXPECT_TRUE(type(doc, "t1", "ma", "AF.11111").duAn.sameAs(doc));
    const json::Value named = fixture::document("[]", R"("ten": "Nhà A")");
    // The label is removed before comparing, which leaves "Nhà A", the name already stored.
    EXPECT_TRUE(type(named, "__dau_congTrinh__", "ten", "CÔNG TRÌNH: Nhà A").duAn.sameAs(named));
}

TEST(Ghi, ASubtotalsDescriptionAndTheTotalRowAreNotTyped)
{
    const json::Value doc = fixture::document(kRows);
    // Only the description is refused here; the same subtotal row accepts texts in columns such as
    // ttVL and stt.
    EXPECT_TRUE(type(doc, "s", "ten", "Khác").duAn.sameAs(doc));
    EXPECT_TRUE(type(doc, kDongTong, "ttVL", "5").duAn.sameAs(doc));
    // An unknown row id, like the unknown work item "hm9" below, gives back the same document and
    // creates nothing.
    EXPECT_TRUE(type(doc, "nope", "ten", "5").duAn.sameAs(doc));
    EXPECT_TRUE(ghi(doc, "hm9", "t1", "ten", "x", BanDoDiaChi({}, rowsOf(doc))).duAn.sameAs(doc));
}

TEST(Ghi, HeadingQuantityTextLeavesTheComputedValuesAlone)
{
    const json::Value doc = fixture::document(kRows);
    const json::Value changed = type(doc, "h", "kl", "15").duAn;
    EXPECT_EQ(json::write(row(changed, "h").get("oNhap")), R"({"kl":"15"})");
    // Both documents are computed in full, and the heading, its subtotal and the grand total must
    // be equal. The 15 is shown in the cell but takes no part in any sum.
    const auto before = fixture::compute(doc);
    const auto after = fixture::compute(changed);
    EXPECT_EQ(*before->kq("h"), *after->kq("h"));
    EXPECT_EQ(*before->kq("s"), *after->kq("s"));
    EXPECT_EQ(before->tong, after->tong);
}

TEST(Ghi, ClearingATaskQuantityComputesItFromItsLines)
{
    const json::Value doc = fixture::document(kRows);
    // A typed quantity wins over the lines, so the result is 5 although line "l1" gives 2x3 = 6.
    // Once the typed value is cleared, the line's 6 is used.
    EXPECT_EQ(fixture::quantity(*fixture::compute(doc), "t1"), "5");
    const json::Value cleared = type(doc, "t1", "kl", "").duAn;
    EXPECT_EQ(fixture::quantity(*fixture::compute(cleared), "t1"), "6");
}

}  // namespace
}  // namespace velor
