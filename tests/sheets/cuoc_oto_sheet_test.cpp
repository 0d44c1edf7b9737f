/*
 * Follows freight data from a JSON project to the sheet's cells and back again. A project and the
 * fixture's lookup give a table, the table gives a page, and the tests read its cells by column
 * number for shown text, keys, formulas and fill. Edits run the other way: a cell's key, with a
 * typed text or a chosen menu entry, leads to a changed document, which is read back or built into
 * a page anew. The tests share nothing but the fixture's project and lookup.
 */
#include "sheets/cuoc_oto_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/json.h"
#include "sheets/cuoc_oto_edit.h"
#include "sheets/style.h"
#include "sheets/van_chuyen_edit.h"
#include "tests/transport/freight_fixture.h"

namespace velor::sheets {
namespace {

using freight_test::lookup;
using freight_test::project;

// Computes the table afresh at each call, so a page built from a changed document shows the
// change. The table is dereferenced unchecked, so the document must give one; a project with every
// material opted out still does.
Trang pageOf(const json::Value& doc)
{
    return dungTrangCuocOto(doc, *bangCuocOto(doc, lookup()));
}

// The first table row whose material code column holds the code.
std::size_t rowOf(const Trang& page, std::string_view ma)
{
    for (std::size_t k = 0; k < page.soDong(); ++k) {
        if (page.row(k).at(1).gt == ma) {
            return k;
        }
    }
    // ADD_FAILURE marks the test failed without ending it. The caller then reads on from row 0,
    // the title row, so failures listed after this message are probably its consequence.
    ADD_FAILURE() << "no row of " << ma;
    return 0;
}

bool isPink(const O& cell)
{
    return cell.dd.get(KhoaKieu::Nen) == kNenHong;
}

TEST(FreightSheet, MaterialRowsCellsKeysAndFormulas)
{
    const Trang page = pageOf(project());
    EXPECT_EQ(page.soCot(), 28U);
    EXPECT_EQ(page.row(0).at(0).gt, kTieuDeCuocOto);
    const Dong& sand = page.row(rowOf(page, "CAT"));
    EXPECT_EQ(sand.at(3).gt, "AM.2311x");
    EXPECT_EQ(sand.at(4).gt, "10m³/1km");
    EXPECT_EQ(sand.at(5).gt, "Mỏ cát Hàm Rồng");
    EXPECT_EQ(sand.at(6).gt, "Ô tô tự đổ 5 T");
    EXPECT_EQ(sand.at(7).gt, "12,000");
    EXPECT_EQ(sand.at(8).gt, "1 đoạn");
    EXPECT_EQ(sand.at(9).gt, "0 – 12,000");
    // The 12 km are split over the distance bands: 1 up to km 1, 9 up to km 10, which leaves 2 for
    // the third band and 0 for the fourth, beyond km 60.
    EXPECT_EQ(sand.at(10).gt, "1,000");
    EXPECT_EQ(sand.at(11).gt, "9,000");
    EXPECT_EQ(sand.at(13).gt, "0");
    EXPECT_EQ(sand.at(14).gt, "L3");
    EXPECT_EQ(sand.at(15).gt, "1,00");
    EXPECT_EQ(std::string(sand.at(17).khoa.view()), "oto.CAT.km1");
    EXPECT_EQ(sand.at(21).gt, "0,0187");
    EXPECT_EQ(sand.at(23).gt, "");  // no km beyond 60: no rate shown
    EXPECT_EQ(sand.at(24).gt, "0,100000 10m³/m³");
    // The sum has a term for each of the three bands that hold km; the empty fourth band is left
    // out of the formula.
    EXPECT_EQ(sand.at(25).gt, "0,243");
    ASSERT_EQ(sand.at(25).ct.size(), 1U);
    EXPECT_EQ(sand.at(25).ct[0], "{oto.CAT.km0}*{oto.CAT.dm0}+{oto.CAT.km1}*{oto.CAT.dm1}+"
                                 "{oto.CAT.km2}*{oto.CAT.dm2}");
    EXPECT_EQ(sand.at(26).gt, "2.000.000");
    ASSERT_EQ(sand.at(26).ct.size(), 1U);
    EXPECT_EQ(sand.at(26).ct[0], "?{vlncm.M.M1.giaHienTai}");
    // 48.620 / (2.000.000 × 0,1) = 0,2431, so the amount comes from the unrounded figure behind
    // column 25; the 0,243 shown there would give 48.600.
    EXPECT_EQ(sand.at(27).gt, "48.620");
    EXPECT_EQ(std::string(sand.at(27).khoa.view()), "cuocOto.CAT");
    EXPECT_EQ(sand.at(27).ct[0], "ROUND({oto.CAT.caMay}*{oto.CAT.giaCa}*0,1;0)");
    EXPECT_EQ(sand.at(3).bam(), khoaBamNhomCuoc(bangCuocOto(project(), lookup())->dong[0]));
    // A route of one segment can be typed over in its distance cell, so the cell carries an edit
    // key naming the material and the field.
    EXPECT_EQ(sand.at(7).sua(), "oto:CAT:cuLy");

    // Neither the paint without group nor the earth not trucked has a row.
    for (std::size_t k = 0; k < page.soDong(); ++k) {
        EXPECT_NE(page.row(k).at(1).gt, "SON");
        EXPECT_NE(page.row(k).at(1).gt, "DAT");
    }
}

TEST(FreightSheet, PiecesOfASeveralSegmentRoute)
{
    const Trang page = pageOf(project());
    const std::size_t cement = rowOf(page, "XM");
    const Dong& row = page.row(cement);
    EXPECT_EQ(row.at(8).gt, "2 đoạn");
    EXPECT_EQ(row.at(7).sua(), "");  // several segments: edited in the dialog
    EXPECT_EQ(row.at(14).gt, "");
    // A segment is cut wherever a distance band ends, at km 1, 10 and 60. The first, 5 km long,
    // gives 1 + 4; the second, 70 km long, gives 5 + 50 + 15. Parts after a segment's first are
    // marked "(tiếp)".
    const std::vector<std::vector<std::string>> pieces = {
        {"1,000", "Đoạn 1. Đường vào nhà máy", "0 – 1,000", "L5"},
        {"4,000", "Đoạn 1. Đường vào nhà máy (tiếp)", "1,000 – 5,000", "L5"},
        {"5,000", "Đoạn 2. QL1A (ước tính)", "5,000 – 10,000", "L2"},
        {"50,000", "Đoạn 2. QL1A (ước tính) (tiếp)", "10,000 – 60,000", "L2"},
        {"15,000", "Đoạn 2. QL1A (ước tính) (tiếp)", "60,000 – 75,000", "L2"},
    };
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Dong& piece = page.row(cement + 1 + k);
        EXPECT_EQ(piece.at(7).gt, pieces[k][0]) << k;
        EXPECT_EQ(piece.at(8).gt, pieces[k][1]) << k;
        EXPECT_EQ(piece.at(9).gt, pieces[k][2]) << k;
        EXPECT_EQ(piece.at(14).gt, pieces[k][3]) << k;
    }
    // Every piece belongs to the cement's row; the header rows to no material.
    const auto table = bangCuocOto(project(), lookup());
    // The loop runs one past the number of pieces because k = 0 is the cement's own row and the
    // five pieces follow as 1 to 5.
    for (std::size_t k = 0; k <= pieces.size(); ++k) {
        EXPECT_EQ(maVatLieuCuaHang(page, cement + k, *table), "XM") << k;
    }
    EXPECT_EQ(maVatLieuCuaHang(page, 4, *table), "");
    // A row number past the end must give the empty code as well, not read outside the page.
    EXPECT_EQ(maVatLieuCuaHang(page, page.soDong() + 3, *table), "");
    // The last piece lies beyond 60 km: its converted km 15 × 0,68 in the fourth band.
    EXPECT_EQ(page.row(cement + 5).at(19).gt, "10,200");
    EXPECT_EQ(row.at(23).gt, "0,0090");  // 0,0095 × 0,95 = 0,009025
}

TEST(FreightSheet, SharedRouteHiddenUntilShownAndMissingInputsPink)
{
    // The steel joins the cement works: listed before the cement (by name), it shows the pieces;
    // the cement's start hidden.
    json::Value doc = json::setIn(project(), {"cuocOto", "dong", "THEP", "nguon"},
                                  json::Value("Nhà máy Bỉm Sơn"));
    // Takes away the bricks' conversion and then the price of M1, the two inputs whose cells are
    // checked for pink further down.
    doc = json::eraseIn(doc, {"cuocOto", "dong", "GACH", "quyDoi"});
    doc = json::eraseIn(doc, {"gia", "M1"});
    Trang page = pageOf(doc);
    const std::size_t steel = rowOf(page, "THEP");
    EXPECT_EQ(page.row(steel).at(8).gt, "2 đoạn");
    EXPECT_EQ(page.row(steel + 1).at(8).gt, "Đoạn 1. Đường vào nhà máy");
    std::size_t cement = rowOf(page, "XM");
    EXPECT_EQ(page.row(cement).at(8).gt, "2 đoạn (đang ẩn)");
    // With its pieces hidden the cement is the last row of the page; shown, they would follow it.
    EXPECT_EQ(cement + 1, page.soDong());
    const std::vector<LuaChonO> menu = bamOCuocOto(doc, page.row(cement).at(8).bam());
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu[0].nhan, "Hiện các đoạn");
    // The choice hands back a changed document, so the page has to be built again before the
    // pieces can be seen.
    const json::Value shown = menu[0].ap(doc);
    page = pageOf(shown);
    cement = rowOf(page, "XM");
    EXPECT_EQ(page.row(cement).at(8).gt, "2 đoạn");
    EXPECT_EQ(page.row(cement + 1).at(8).gt, "Đoạn 1. Đường vào nhà máy");
    // Hidden again by hand, the steel's too.
    const json::Value hidden = bamOCuocOto(shown, page.row(steel).at(8).bam())[0].ap(shown);
    // The steel's row number from the first page still holds, because the pieces shown since then
    // come after the cement, which is listed below the steel.
    EXPECT_EQ(pageOf(hidden).row(steel).at(8).gt, "2 đoạn (đang ẩn)");

    const Dong& bricks = page.row(rowOf(page, "GACH"));
    EXPECT_TRUE(isPink(bricks.at(24)));
    // A gap colours its own cell only: the bricks lack their conversion but not a machine price,
    // and for the sand it is the other way round.
    EXPECT_FALSE(isPink(bricks.at(26)));
    const Dong& sand = page.row(rowOf(page, "CAT"));
    EXPECT_TRUE(isPink(sand.at(26)));
    // Without the machine price no amount can be worked out, and the cell stays blank rather than
    // showing 0.
    EXPECT_EQ(sand.at(27).gt, "");
    EXPECT_FALSE(isPink(sand.at(24)));

    const json::Value none = freight_test::project(R"("cuocOto": {"dong": {
        "CAT": {"nhom": "khong"}, "XM": {"nhom": "khong"}, "GACH": {"nhom": "khong"},
        "THEP": {"nhom": "khong"}, "DAT": {"nhom": "khong"}}})");
    const Trang empty = pageOf(none);
    EXPECT_EQ(empty.row(empty.soDong() - 1).at(0).gt, kChuaCoVatLieuAM);
}

TEST(FreightSheet, WaitingCountOfTheMaterialSummarysButton)
{
    // The four are the materials that have a row: sand, cement, bricks and steel. Paint and earth
    // have none and do not wait.
    EXPECT_EQ(soChoApDung("cuoc-oto", project(), lookup()), 4U);
    const json::Value applied = apDungCuocOto(project(), bangCuocOto(project(), lookup())->dong);
    EXPECT_EQ(soChoApDung("cuoc-oto", applied, lookup()), 0U);
    EXPECT_EQ(soChoApDung("khong-co", project(), lookup()), 0U);
    EXPECT_EQ(choApDungBang("cuoc-oto", project(), lookup()),
              "4 vật liệu có cước ô tô chưa áp dụng vào giá");
    EXPECT_EQ(goiYChoApDung(4, "Cước ô tô"),
              "4 vật liệu có số chưa áp dụng vào giá: mở bảng Cước ô tô, bấm Áp dụng");
}

TEST(FreightSheetEdits, TypedCellsAndChoosers)
{
    // Every case edits a fresh project. "refused" means an empty optional, which covers unreadable
    // text, an unknown field or road type, and a value equal to the stored one. For the steel,
    // typing a distance keeps road type 4 and typing a type keeps the 3 km.
    const struct {
        const char* key;
        const char* typed;
        const char* path;      // what to read back, dotted under cuocOto
        const char* expected;  // JSON, or "refused"
    } cases[] = {
        {"oto:SON:giaCa", "1.200.000", "dong.SON.giaCa", R"("1.200.000")"},
        {"oto:SON:giaCa", "abc", "", "refused"},
        {"oto:GACH:quyDoi", "0,00025 10tấn/viên", "dong.GACH.quyDoi", R"("0,00025 10tấn/viên")"},
        {"oto:GACH:quyDoi", "", "dong.GACH.quyDoi", "null"},
        {"oto:GACH:quyDoi", "viên", "", "refused"},
        {"oto:THEP:cuLy", "4,5", "tuyen.vl:THEP",
         R"([{"ten":"","dai":"4,5","loai":"4","uocTinh":false}])"},
        {"oto:THEP:loai", "L1", "tuyen.vl:THEP",
         R"([{"ten":"","dai":"3","loai":"1","uocTinh":false}])"},
        {"oto:THEP:loai", "L8", "", "refused"},
        {"oto:CAT:nguon", "Mỏ cát Hàm Rồng", "", "refused"},  // nothing changes
        {"oto:CAT:khong", "1", "", "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.typed);
        const std::optional<json::Value> result = suaOCuocOto(project(), c.key, c.typed);
        if (std::string(c.expected) == "refused") {
            EXPECT_FALSE(result.has_value());
            continue;
        }
        ASSERT_TRUE(result.has_value());
        std::vector<std::string> steps{"cuocOto"};
        std::string path = c.path;
        // Splits the path at its dots: "tuyen.vl:THEP" adds the steps "tuyen" and "vl:THEP", the
        // colon staying inside the key. After the last step `at` becomes npos, which ends the
        // loop.
        for (std::size_t at = 0; at != std::string::npos;) {
            const std::size_t dot = path.find('.', at);
            steps.push_back(path.substr(at, dot == std::string::npos ? dot : dot - at));
            at = dot == std::string::npos ? dot : dot + 1;
        }
        // Walks down by pointer into `result`, which must stay alive meanwhile. A member that is
        // not there reads as null, which is how the cleared conversion comes out as "null".
        const json::Value* value = &*result;
        for (const std::string& step : steps) {
            value = &value->get(step);
        }
        EXPECT_EQ(json::write(*value), c.expected);
    }

    const auto table = bangCuocOto(project(), lookup());
    // A reference into `table`, which therefore has to be kept in a variable for the rest of the
    // test.
    const DongCuocOto& sand = table->dong[0];
    ASSERT_EQ(sand.ma, "CAT");
    const std::vector<LuaChonO> groups = bamOCuocOto(project(), khoaBamNhomCuoc(sand));
    ASSERT_EQ(groups.size(), 16U);  // the guess, the fourteen groups, not trucked
    EXPECT_EQ(groups.front().nhan, "Theo tên vật liệu (vận chuyển cát)");
    EXPECT_EQ(groups[1].nhan, "Vận chuyển cát (AM.231, 10m³)");
    EXPECT_EQ(groups.back().nhan, "Không vận chuyển bằng ô tô (tính riêng ngoài bảng)");
    EXPECT_EQ(
        json::write(json::getIn(groups.back().ap(project()), {"cuocOto", "dong", "CAT", "nhom"})),
        R"("khong")");
    EXPECT_EQ(tieuDeBamCuocOto(khoaBamNhomCuoc(sand)), "Nhóm vật liệu cho: Cát vàng");
    EXPECT_EQ(tieuDeBamCuocOto(khoaBamXeCuoc(sand)), "Phương tiện cho: Cát vàng");
    EXPECT_EQ(tieuDeBamCuocOto(khoaBamTuyenCuoc(sand, false)), "Cung đường của: Cát vàng");
    EXPECT_EQ(tieuDeBamCuocOto("camay:M1:x"), "");
    const std::vector<LuaChonO> trucks = bamOCuocOto(project(), khoaBamXeCuoc(sand));
    ASSERT_EQ(trucks.size(), 2U);
    EXPECT_EQ(trucks[1].nhan, "Ô tô tự đổ 7 T (M2)");
    // What gets stored is the text "2", not the label or the "M2" shown in it.
    EXPECT_EQ(json::write(json::getIn(trucks[1].ap(project()), {"cuocOto", "dong", "CAT", "xe"})),
              R"("2")");
    const std::vector<LuaChonO> route = bamOCuocOto(project(), khoaBamTuyenCuoc(sand, false));
    std::vector<std::string> labels;
    for (const LuaChonO& choice : route) {
        labels.push_back(choice.nhan);
    }
    // Comparing the whole list also fixes the order and rules out further entries, such as the
    // sand's own source.
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "Xóa cung đường", "Dùng cung đường của nguồn Nhà máy Bỉm Sơn (75 km)"}));
}

}  // namespace
}  // namespace velor::sheets
