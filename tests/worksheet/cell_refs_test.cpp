/*
 * Checks the two-way translation between typed cell addresses such as L8 and stored references
 * such as {t1!kl}. An address map built from a column list and the rows serves both directions:
 * luuThamChieu replaces addresses by ids when text is stored, and hienThamChieu writes whatever
 * address the map gives those ids now. The tests share one set of rows, and the expected texts
 * depend on its order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/worksheet/cell_refs.h"
#include "core/worksheet/ghi_fields.h"
#include "fixture.h"

namespace velor {
namespace {

// The first row h has number 7, so t1 is 8 and the hidden t2 is 9. The new row stands before the
// trailing subtotal and takes 10, which moves s to 11. Adding or reordering rows here shifts the
// addresses expected below.
constexpr const char* kRows = R"([
    {"id": "h", "loai": "nhom", "ten": "Móng"},
    {"id": "t1", "loai": "congtac", "ten": "Đào", "klNhap": "3"},
    {"id": "t2", "loai": "congtac", "ten": "Lấp", "an": true},
    {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h"}])";

BanDoDiaChi map(const json::Value& doc)
{
    return BanDoDiaChi(cotMacDinh(), fixture::rowsOf(doc));
}

TEST(CellRefs, AddressesNameRowsAndColumns)
{
    const json::Value doc = fixture::document(kRows);
    const BanDoDiaChi diaChi = map(doc);
    EXPECT_EQ(diaChi.idCot("L"), "kl");
    EXPECT_EQ(diaChi.idCot("l"), "kl");
    EXPECT_EQ(diaChi.chuCot("ttVL"), "P");
    EXPECT_EQ(diaChi.idCot("X"), std::nullopt);
    EXPECT_EQ(diaChi.chuCot("khac"), std::nullopt);
    EXPECT_EQ(diaChi.idDong(3), "__dau_congTrinh__");
    EXPECT_EQ(diaChi.idDong(8), "t1");
    EXPECT_EQ(diaChi.soDong("t2"), 9);           // hidden rows keep their numbers
    EXPECT_EQ(diaChi.idDong(10), std::nullopt);  // the new row, which took the subtotal's number
    EXPECT_EQ(diaChi.soDong("s"), 11);
    EXPECT_EQ(diaChi.soDong("__thm__"), 12);
    EXPECT_EQ(diaChi.idDong(13), std::nullopt);
    EXPECT_EQ(diaChi.idDong(0), std::nullopt);
}

TEST(CellRefs, StoringReplacesOnlyAddressesOfAFormula)
{
    const json::Value doc = fixture::document(kRows);
    const BanDoDiaChi diaChi = map(doc);
    // Typed text, then stored text. Letter case and $ signs are lost on storing, so =L8*2 and
    // =$L$8*2 end up the same.
    const std::pair<const char*, const char*> cases[] = {
        {"=L8*2", "={t1!kl}*2"},
        {"=$L$8*2", "={t1!kl}*2"},
        {"l8+1", "{t1!kl}+1"},
        {"SUM(L7:L9)", "SUM({h!kl}:{t2!kl})"},
        {"Móng M1: L8*2", "Móng M1: {t1!kl}*2"},
        {"=P11+P12", "={s!ttVL}+{__thm__!ttVL}"},
        {"2x3", "2x3"},        // no letter before a digit that stands alone
        {"=L10*2", "=L10*2"},  // the new row names nothing
        {"=X8*2", "=X8*2"},    // no such column
        {"L8a", "L8a"},        // glued to a letter after
        {"_L8+1", "_L8+1"},    // glued to "_" before
        {"AB1(2)", "AB1(2)"},  // a function call, not an address
        {"đL8+1", "đL8+1"},    // glued to a Vietnamese letter
        {"L8ạ+1", "L8ạ+1"},
        {"3×L8", "3×{t1!kl}"},  // "×" is a sign
        {"=L8\u00a0+ 1", "={t1!kl}\u00a0+ 1"},
        {"Trục A1 đến B2", "Trục A1 đến B2"},  // addresses, but no formula: kept as typed
        {"Đào đất", "Đào đất"},
    };
    for (const auto& [typed, stored] : cases) {
        EXPECT_EQ(luuThamChieu(typed, diaChi), stored) << typed;
    }
}

TEST(CellRefs, ShowingWritesCurrentAddressesOrRefError)
{
    const json::Value doc = fixture::document(kRows);
    const BanDoDiaChi diaChi = map(doc);
    // A reference to a row or column the map lacks shows as #REF!, while braces that form no
    // reference stay as text: in {a{t1!ttM} the first brace is kept and the reference starts at
    // the second.
    const std::pair<const char*, const char*> cases[] = {
        {"={t1!kl}*2", "=L8*2"},
        {"SUM({h!kl}:{t2!kl})", "SUM(L7:L9)"},
        {"={gone!kl}*2", "=#REF!*2"},
        {"={t1!khac}*2", "=#REF!*2"},
        {"{không phải}", "{không phải}"},
        {"{a{t1!ttM}", "{aR8"},
        {"{t1!kl", "{t1!kl"},
        {"Đào đất", "Đào đất"},
    };
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(hienThamChieu(stored, diaChi), shown) << stored;
    }
}

TEST(CellRefs, AReferenceFollowsItsColumnWhenColumnsMove)
{
    const json::Value doc = fixture::document(kRows);
    std::vector<std::string> columns = cotMacDinh();
    const std::string stored = luuThamChieu("=L8*2", BanDoDiaChi(columns, fixture::rowsOf(doc)));
    columns.erase(columns.begin() + 1);  // "kyHieuBV" hidden: kl becomes K
    EXPECT_EQ(hienThamChieu(stored, BanDoDiaChi(columns, fixture::rowsOf(doc))), "=K8*2");
}

}  // namespace
}  // namespace velor
