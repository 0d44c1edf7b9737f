/*
 * Edits the title rows above the work items. In the two name rows the ten column renames the
 * project or the work item; other editable cells keep free text in noiDungTrang, and fixed cells
 * refuse input. suaDuoc tells whether a cell may be edited, and ghi is checked to agree with it
 * for the fixed title cells.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/worksheet/ghi.h"
#include "core/worksheet/ghi_fields.h"
#include "fixture.h"

namespace velor {
namespace {

KetQuaGhi type(const json::Value& doc, std::string_view row, std::string_view column,
               std::string_view value)
{
    return ghi(doc, "hm1", row, column, value, BanDoDiaChi(cotMacDinh(), fixture::rowsOf(doc)));
}

// The project starts with a name of its own, so a case that renames only the work item can show
// that "Cũ" is left alone.
const json::Value kDoc = fixture::document("[]", R"("ten": "Cũ")");

TEST(GhiTitleRows, TheNameRowsRenameWithoutTheirLabel)
{
    // The label is recognised in upper, lower or mixed case, with or without blanks around it, and
    // is cut off before the name is stored. "Nhà D: khu 2" has a colon but no known label, so it
    // is kept whole.
    const struct {
        const char* row;
        const char* typed;
        const char* project;
        const char* item;
        const char* mergeKey;
    } cases[] = {
        {"__dau_congTrinh__", "CÔNG TRÌNH: Nhà A", "Nhà A", "Hạng mục 1", "tenCT"},
        {"__dau_congTrinh__", "công trình:Nhà B ", "Nhà B", "Hạng mục 1", "tenCT"},
        {"__dau_congTrinh__", "  Công Trình:  Nhà C", "Nhà C", "Hạng mục 1", "tenCT"},
        {"__dau_congTrinh__", "Nhà D: khu 2", "Nhà D: khu 2", "Hạng mục 1", "tenCT"},
        {"__dau_hangMuc__", "HẠNG MỤC: Móng", "Cũ", "Móng", "tenHM:hm1"},
        {"__dau_hangMuc__", "Phần thân", "Cũ", "Phần thân", "tenHM:hm1"},
    };
    for (const auto& one : cases) {
        const KetQuaGhi result = type(kDoc, one.row, "ten", one.typed);
        EXPECT_EQ(result.duAn.get("ten").stringOr(), one.project) << one.typed;
        EXPECT_EQ(result.duAn.get("hangMuc")[0].get("ten").stringOr(), one.item) << one.typed;
        // The key names what was renamed: tenCT for the project, and tenHM with the item's id for
        // a work item, so renames of different items have different keys.
        EXPECT_EQ(result.khoaGop, one.mergeKey) << one.typed;
    }
}

TEST(GhiTitleRows, OtherCellsOfTheTextRowsAreFreeTexts)
{
    const KetQuaGhi typed = type(kDoc, "__dau_tieuDe__", "stt", " Biểu 01 ");
    EXPECT_FALSE(typed.khoaGop.has_value());
    // Texts are grouped by sheet and work item, then keyed by row and column joined with "!". The
    // value is stored trimmed.
    EXPECT_EQ(json::write(typed.duAn.get("noiDungTrang")),
              R"({"cong-trinh:hm1":{"__dau_tieuDe__!stt":"Biểu 01"}})");
    const json::Value both = type(typed.duAn, "__dau_hangMuc__", "kl", "=L8").duAn;
    EXPECT_EQ(json::write(both.get("noiDungTrang")),
              R"({"cong-trinh:hm1":{"__dau_tieuDe__!stt":"Biểu 01","__dau_hangMuc__!kl":"=L8"}})");
    // Clearing the second text empties the item's group, and then noiDungTrang itself must
    // disappear from the document.
    const json::Value cleared =
        type(type(both, "__dau_tieuDe__", "stt", "").duAn, "__dau_hangMuc__", "kl", "").duAn;
    EXPECT_FALSE(cleared.asObject()->contains("noiDungTrang"));
    // This row is built by hand: it is the fourth title row, and npos says that it has no place in
    // the work item's list.
    const DongLuoi title{LoaiDongLuoi::TieuDe, "__dau_hangMuc__", 4, DongLuoi::npos};
    EXPECT_EQ(chuDangGo(both, both.get("hangMuc")[0], title, "kl",
                        BanDoDiaChi(cotMacDinh(), fixture::rowsOf(both))),
              "=L8");
}

TEST(GhiTitleRows, FixedCellsCannotBeEdited)
{
    const json::Value& item = kDoc.get("hangMuc")[0];
    // Whether a cell is fixed depends on row and column together: __dau_thongTu__ refuses ten but
    // takes dgVL. The new row takes ten but not the unknown column "khac".
    const struct {
        LoaiDongLuoi kind;
        const char* row;
        const char* column;
        bool editable;
    } cases[] = {
        {LoaiDongLuoi::TieuDe, "__dau_tieuDe__", "ten", false},
        {LoaiDongLuoi::TieuDe, "__dau_thongTu__", "ten", false},
        {LoaiDongLuoi::TieuDe, "__dau_thongTu__", "dgVL", true},
        {LoaiDongLuoi::TieuDe, "__dau_congTrinh__", "ten", true},
        {LoaiDongLuoi::TieuDe, "__dau_hangMuc__", "ten", true},
        {LoaiDongLuoi::TieuDe, "__dau_cot1__", "stt", false},
        {LoaiDongLuoi::TieuDe, "__dau_cot2__", "ten", false},
        {LoaiDongLuoi::Tong, "__thm__", "ttVL", false},
        {LoaiDongLuoi::Moi, "__moi__", "ten", true},
        {LoaiDongLuoi::Moi, "__moi__", "khac", false},
    };
    for (const auto& one : cases) {
        const DongLuoi row{one.kind, one.row, 0, DongLuoi::npos};
        EXPECT_EQ(suaDuoc(item, row, one.column), one.editable) << one.row << " " << one.column;
        // suaDuoc only answers the question, so this checks that ghi itself also refuses a fixed
        // title cell.
        if (one.kind == LoaiDongLuoi::TieuDe && !one.editable) {
            EXPECT_TRUE(type(kDoc, one.row, one.column, "x").duAn.sameAs(kDoc)) << one.row;
        }
    }
}

}  // namespace
}  // namespace velor
