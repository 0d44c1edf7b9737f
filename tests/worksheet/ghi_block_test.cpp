/*
 * Checks writing many cells at once: pasting a block, clearing a block and inserting codes from
 * the lookup. dan and xoaKhoi take an address map, built here from the rows being changed, while
 * chenMa takes the code lookup. Rows are filled in displayed order and new tasks are added when
 * the rows run out, with the trailing subtotal kept last. Refused or empty input returns the same
 * document, which the tests check with sameAs.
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

// "ten|donVi" of every row, or the kind for subtotal rows.
std::string rows(const json::Value& doc)
{
    std::string out;
    for (const json::Value& row : rowsOf(doc)) {
        out += out.empty() ? "" : " ";
        if (rowKind(row) == kSubtotal) {
            out += "[tong]";
            continue;
        }
        // The bar is written even without a unit, so a row with neither value still shows as "|".
        out +=
            std::string(row.get("ten").stringOr()) + "|" + std::string(row.get("donVi").stringOr());
    }
    return out;
}

// Pastes into hm1 with measurement lines shown, which is what the false stands for. The same
// column list serves the paste and the address map, so letters and displayed columns can't
// disagree.
json::Value paste(const json::Value& doc, std::string_view row, std::string_view column,
                  const std::vector<std::vector<std::string>>& block,
                  std::vector<std::string> columns = cotMacDinh())
{
    return dan(doc, "hm1", row, column, block, columns, false, BanDoDiaChi(columns, rowsOf(doc)));
}

constexpr const char* kRows = R"([
    {"id": "h", "loai": "nhom", "ten": "Móng"},
    {"id": "a", "loai": "congtac", "ten": "Đào", "donVi": "m3"},
    {"id": "x", "loai": "congtac", "ten": "Ẩn", "an": true},
    {"id": "b", "loai": "congtac", "ten": "Đắp"},
    {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h"}])";

TEST(GhiBlock, ThreeLinesPastedAtTheNewRowMakeThreeTasksInOneDocument)
{
    const json::Value doc = fixture::document(kRows);
    // The subtotal s is the last row of the document, yet the three tasks go in front of it, at 4
    // to 6, so they belong to the section of h.
    const json::Value pasted =
        paste(doc, kDongMoi, "ten", {{"Xây tường", "m3"}, {"Trát", "m2"}, {"Sơn", "m2"}});
    EXPECT_EQ(rows(pasted), "Móng| Đào|m3 Ẩn| Đắp| Xây tường|m3 Trát|m2 Sơn|m2 [tong]");
    for (std::size_t k = 4; k < 7; ++k) {
        EXPECT_EQ(rowKind(rowsOf(pasted)[k]), kTask);
    }
}

TEST(GhiBlock, LinesGoToTheShownRowsThenToNewRows)
{
    const json::Value doc = fixture::document(kRows);
    // From "a": the hidden row is skipped, "b" comes next, then a new row.
    const json::Value pasted = paste(doc, "a", "ten", {{"Đào A"}, {"Đắp B"}, {"Lấp C", "m"}});
    EXPECT_EQ(rows(pasted), "Móng| Đào A|m3 Ẩn| Đắp B| Lấp C|m [tong]");
    // Values past the last displayed column are dropped; a subtotal's description is skipped.
    const json::Value wide = paste(doc, "s", "ttM", {{"5", "6", "7", "8", "9", "10", "11"}});
    EXPECT_EQ(json::write(rowsOf(wide)[4].get("oNhap")),
              R"({"ttM":"5","hsVL":"6","hsNC":"7","hsM":"8","nguonGia":"9","nguonDM":"10"})");
    const json::Value subtotal = paste(doc, "s", "ten", {{"Khác", "m"}});
    // The skipped description still uses up its value: "m" goes to donVi and doesn't shift to the
    // left.
    EXPECT_EQ(json::write(rowsOf(subtotal)[4].get("oNhap")), R"({"donVi":"m"})");
    EXPECT_EQ(rowsOf(subtotal)[4].get("ten").stringOr(), kSubtotalName);
}

// The same two values land differently: with lines shown, 2 goes to the line l, and with lines
// hidden it passes over l and becomes the typed quantity of b. The hidden line must stay the very
// same value.
TEST(GhiBlock, HiddenMeasurementLinesAreNotPastedInto)
{
    const json::Value doc = fixture::document(R"([
        {"id": "a", "loai": "congtac", "ten": "Đào"},
        {"id": "l", "loai": "diengiai", "ten": "2x3"},
        {"id": "b", "loai": "congtac", "ten": "Đắp"}])");
    const std::vector<std::string> columns = cotMacDinh();
    const BanDoDiaChi diaChi(columns, rowsOf(doc));
    const json::Value shown = dan(doc, "hm1", "a", "kl", {{"1"}, {"2"}}, columns, false, diaChi);
    EXPECT_EQ(rowsOf(shown)[1].get("oNhap").get("kl").stringOr(), "2");
    const json::Value hidden = dan(doc, "hm1", "a", "kl", {{"1"}, {"2"}}, columns, true, diaChi);
    EXPECT_EQ(rowsOf(hidden)[2].get("klNhap").stringOr(), "2");
    EXPECT_TRUE(rowsOf(hidden)[1].sameAs(rowsOf(doc)[1]));
}

// An empty value overwrites, so a loses its unit and b, next after the hidden row, loses its
// description. The third line runs past the last row and makes a task because it has a unit; a
// line with no value at all makes none.
TEST(GhiBlock, EmptyCellsClearAndAnEmptyLineAtTheNewRowAddsNothing)
{
    const json::Value doc = fixture::document(kRows);
    const json::Value pasted = paste(doc, "a", "ten", {{"Đào lại", ""}, {"", ""}, {"", "m"}});
    EXPECT_EQ(rows(pasted), "Móng| Đào lại| Ẩn| | |m [tong]");
    EXPECT_TRUE(paste(doc, kDongMoi, "ten", {{"", ""}}).sameAs(doc));
}

TEST(GhiBlock, PastingIsRefusedOnTitleRowsAndOutsideTheColumns)
{
    const json::Value doc = fixture::document(kRows);
    EXPECT_TRUE(paste(doc, "__dau_congTrinh__", "ten", {{"Nhà"}}).sameAs(doc));
    EXPECT_TRUE(paste(doc, "a", "khac", {{"Nhà"}}).sameAs(doc));
    // The column ten exists but is not among the displayed ones, so there is no place to start
    // from.
    EXPECT_TRUE(paste(doc, "a", "ten", {{"x"}}, {"stt", "ma"}).sameAs(doc));
}

// A cleared description stays as an empty text, while the code and quantities are removed as
// members, and donGiaNhap goes too once its last price is cleared. donVi is outside the block and
// stays. The new row and the unknown id are passed over.
TEST(GhiBlock, ClearingABlockEmptiesEveryEditableCell)
{
    const json::Value doc = fixture::document(R"([
        {"id": "t", "loai": "congtac", "ma": "AF.11111", "ten": "Bê tông", "donVi": "m3",
         "klNhap": "5", "donGiaNhap": {"vl": "1"}},
        {"id": "l", "loai": "diengiai", "ten": "2x3", "klNhap": "6"}])");
    const json::Value cleared =
        xoaKhoi(doc, "hm1", {"t", "l", "__moi__", "nope"}, {"ma", "ten", "kl", "dgVL", "klMot"},
                BanDoDiaChi(cotMacDinh(), rowsOf(doc)));
    EXPECT_EQ(json::write(rowsOf(cleared)), R"([{"id":"t","loai":"congtac","ten":"","donVi":"m3"},)"
                                            R"({"id":"l","loai":"diengiai","ten":""}])");
}

// The first code replaces the code, description and unit of t and drops its haoPhiSua, while the
// quantity and vatTuTT stay. XX.00000 is unknown and makes no row. NC.00001 comes after l, since a
// task put right behind t would take over that measurement line.
TEST(GhiChenMa, TheFirstCodeFillsTheRowAndFurtherCodesFollowItsLines)
{
    const json::Value doc = fixture::document(R"([
        {"id": "t", "loai": "congtac", "ma": "TT01", "ten": "Tạm", "donVi": "cái", "klNhap": "2",
         "haoPhiSua": {"XM": "1"}, "vatTuTT": {"vl": "TT.VL001"}},
        {"id": "l", "loai": "diengiai", "ten": "2x3"},
        {"id": "u", "loai": "congtac", "ten": "Sau"}])");
    const KetQuaGhi result =
        chenMa(doc, "hm1", "t", {"AK.21120", "XX.00000", "NC.00001"}, fixture::lookup());
    EXPECT_EQ(result.dongId, "t");
    const json::Array& changed = rowsOf(result.duAn);
    ASSERT_EQ(changed.size(), 4U);
    EXPECT_EQ(json::write(changed[0]),
              R"({"id":"t","loai":"congtac","ma":"AK.21120","ten":"Trát tường","donVi":"1 m²",)"
              R"("klNhap":"2","vatTuTT":{"vl":"TT.VL001"}})");
    EXPECT_EQ(changed[1].get("id").stringOr(), "l");
    EXPECT_EQ(changed[2].get("ma").stringOr(), "NC.00001");
    EXPECT_EQ(changed[2].get("ten").stringOr(), "Công nhật");
    EXPECT_EQ(changed[3].get("id").stringOr(), "u");
}

TEST(GhiChenMa, OnTheNewRowTheCodesMakeTasksBeforeTheTrailingSubtotal)
{
    const json::Value doc = fixture::document(kRows);
    // Both codes make new tasks here, as there is no row to fill, and dongId names the first of
    // them.
    const KetQuaGhi result =
        chenMa(doc, "hm1", kDongMoi, {"AF.11111", "NC.00001"}, fixture::lookup());
    const json::Array& changed = rowsOf(result.duAn);
    ASSERT_EQ(changed.size(), 7U);
    EXPECT_EQ(changed[4].get("id").stringOr(), result.dongId);
    EXPECT_EQ(changed[4].get("ma").stringOr(), "AF.11111");
    EXPECT_EQ(changed[5].get("ma").stringOr(), "NC.00001");
    EXPECT_EQ(rowKind(changed[6]), kSubtotal);
    EXPECT_FALSE(result.khoaGop.has_value());
}

// The document also stays the same when a known code is put on a heading, or when the lookup is an
// empty TraMa and so finds nothing.
TEST(GhiChenMa, UnknownCodesAloneChangeNothing)
{
    const json::Value doc = fixture::document(kRows);
    const KetQuaGhi result = chenMa(doc, "hm1", "a", {"XX.1", ""}, fixture::lookup());
    EXPECT_TRUE(result.duAn.sameAs(doc));
    EXPECT_EQ(result.dongId, "a");
    EXPECT_TRUE(chenMa(doc, "hm1", "h", {"AF.11111"}, fixture::lookup()).duAn.sameAs(doc));
    EXPECT_TRUE(chenMa(doc, "hm1", "a", {"AF.11111"}, TraMa()).duAn.sameAs(doc));
}

}  // namespace
}  // namespace velor
