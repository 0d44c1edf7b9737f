/*
 * Builds the cost sheets of one small work item in memory and compares their cells with literal
 * texts and formulas. Most sheet checks share one Sheets object, which parses a document, computes
 * it and builds the worksheet, consumption, unit price and mortar pages from that one result. Keys
 * then indexes the cells of those pages, so a formula on one page can be worked out from cells on
 * another and compared with the number shown. The summary page is built separately, from three
 * group sums or from an empty item. Rate edits and resets return a new document, which has to be
 * computed and built again before its effect can be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cost_sheets_fixture.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/cost_rate_edit.h"
#include "sheets/don_gia_chi_tiet.h"
#include "sheets/hao_phi_vt.h"
#include "sheets/phu_luc_vua.h"
#include "sheets/thdt_hang_muc.h"

namespace velor::sheets {
namespace {

using cost_fixture::Keys;

// Takes text with a dot as the decimal sign, such as "0.065", unlike the cells, which show "6,5%"
// and "1.700.000". Zero is passed as the fallback value.
Decimal number(std::string_view canonical)
{
    return canonicalOr(canonical, Decimal());
}

using cost_fixture::expectFormulasHold;

// The sheets of the fixture's work item, with the worksheet page their formulas start from.
struct Sheets {
    // Members are initialised in the order of declaration, not of the initialiser list. The
    // document must come first because the computation reads it, and the result second because the
    // four pages are built from both.
    json::Value doc;
    std::shared_ptr<const KetQuaHangMuc> result;
    TrangCongTrinh worksheet;
    Trang haoPhi;
    Trang donGia;
    Trang vua;

    // The argument is moved into the member first, so the later initialisers must name doc;
    // reading document there would see a moved-from value.
    explicit Sheets(json::Value document)
        : doc(std::move(document)), result(cost_fixture::compute(doc)),
          worksheet(dungTrangCongTrinh(doc, cost_fixture::item(doc), *result, TrangThaiCot{})),
          haoPhi(
              dungTrangHaoPhiVatTu(doc, cost_fixture::item(doc), result, cost_fixture::lookup())),
          donGia(
              dungTrangDonGiaChiTiet(doc, cost_fixture::item(doc), result, cost_fixture::lookup())),
          vua(dungTrangPhuLucVua(doc, cost_fixture::item(doc), result, cost_fixture::lookup()))
    {
    }

    // The returned Keys holds pointers to this object's pages, so it must not outlive the Sheets
    // it came from.
    Keys keys() const
    {
        // If a key occurs twice, the first cell met in this page order is the one kept.
        Keys k({&worksheet.trang, &haoPhi, &donGia, &vua});
        // The price cells lie on none of these four pages, so their values are given by hand and
        // must agree with kPrices, where "1.500" means 1500 because the dot groups thousands.
        // Without them a formula such as {gia.VL.XM} would report a missing cell.
        k.dat("gia.VL.XM", number("1500"));
        k.dat("gia.VL.CAT", number("123457"));
        k.dat("gia.NC.NC1", number("200000"));
        k.dat("gia.M.MTR", number("300000"));
        return k;
    }
};

// Built on the first call and then shared. It is const, so a check that needs other data has to
// build its own Sheets.
const Sheets& fixtureSheets()
{
    static const Sheets sheets(cost_fixture::document(cost_fixture::kRows));
    return sheets;
}

TEST(ThdtHangMuc, TheBuildUpExampleWithItsKeysAndFormulas)
{
    // No rates are given, so the percentages in the expected formulas below are the defaults: 7.3,
    // 2.5, 5.5, 8 and 1.1. The item has no rows because the three group sums are passed in
    // directly, in the order VL, NC, M.
    const json::Value doc = cost_fixture::document("[]", "");
    const TongHopHangMuc summary =
        tongHopHangMuc(BaNhom{number("1000000"), number("500000"), number("200000")}, doc);
    const Trang page = trangThdtHangMuc(doc, cost_fixture::item(doc), summary);
    Keys keys({&page});
    // The tong keys name worksheet cells that are not on this page, so their values must repeat
    // the three sums above for the formulas to hold.
    keys.dat("tong.VL", number("1000000"));
    keys.dat("tong.NC", number("500000"));
    keys.dat("tong.M", number("200000"));
    struct Line {
        std::string_view key;
        std::string_view shown;
        std::string_view formula;
    };
    // Each amount is rounded before the next one uses it. T is 1,700,000, C is 7.3% of it and TT
    // 2.5%, so GT is 166,600. TL is 5.5% of 1,866,600, which is 102,663, and G is 1,969,263. LT is
    // 1,969,263 * 0.011 * 1.08 = 23,394.84, shown as 23.395. The last line rounds 2,150,199 to
    // thousands with the places argument -3.
    const Line lines[] = {
        {"th.T", "1.700.000", "ROUND({th.VL}+{th.NC}+{th.M};0)"},
        {"th.VL", "1.000.000", "ROUND({th.VLHT};0)"},
        {"th.NCHT", "500.000", "{tong.NC}"},
        {"th.MHT", "200.000", "{tong.M}"},
        {"th.C", "124.100", "ROUND({th.T}*7,3%;0)"},
        {"th.TT", "42.500", "ROUND({th.T}*2,5%;0)"},
        {"th.GT", "166.600", "{th.C}+{th.TT}"},
        {"th.TL", "102.663", "ROUND(({th.T}+{th.GT})*5,5%;0)"},
        {"th.G", "1.969.263", "ROUND({th.T}+{th.GT}+{th.TL};0)"},
        {"th.GTGT", "157.541", "ROUND({th.G}*8%;0)"},
        {"th.Gxd", "2.126.804", "ROUND({th.G}+{th.GTGT};0)"},
        {"th.LT", "23.395", "ROUND({th.G}*1,1%*(1+8%);0)"},
        {"th.TC", "2.150.199", "ROUND({th.Gxd}+{th.LT};0)"},
        {"th.lamTron", "2.150.000", "ROUND({th.TC};-3)"},
    };
    for (const Line& line : lines) {
        EXPECT_EQ(keys.gt(line.key), line.shown) << line.key;
        EXPECT_EQ(keys.ct(line.key), line.formula) << line.key;
        EXPECT_TRUE(keys.o(line.key).lienKet) << line.key;
    }
    // The literals above pin the formula texts; this pass pins that each formula really gives the
    // number in its cell. A percentage such as 7,3% is worked out as 7,3/100.
    expectFormulasHold(page, keys, "thdt-hang-muc");

    EXPECT_EQ(page.cot.size(), 5U);
    EXPECT_EQ(fixture::texts(page, 0).front(), "BẢNG TỔNG HỢP DỰ TOÁN HẠNG MỤC");
    EXPECT_EQ(page.row(3).at(3).gt, "Đơn vị tính: đồng");
    // Column 3 with a gop of 1 and, in the last row, column 0 with a gop of 4 both add up to 4,
    // the index of the last of the five columns.
    EXPECT_EQ(page.row(3).at(3).gop, 1);
    EXPECT_FALSE(page.row(3).laBang());
    const Dong& last = page.row(page.soDong() - 1);
    EXPECT_EQ(last.at(0).gt, "Bằng chữ: Hai triệu một trăm năm mươi nghìn đồng./.");
    EXPECT_EQ(last.at(0).gop, 4);
    EXPECT_FALSE(last.laBang());
    EXPECT_TRUE(page.row(page.soDong() - 2).laBang()) << "the rounded total is a table row";
}

TEST(ThdtHangMuc, DirectCostLinesGoToTheWorksheetAndBoldLinesAreBoldThroughout)
{
    const json::Value doc = cost_fixture::document("[]", "");
    const Trang page = trangThdtHangMuc(doc, cost_fixture::item(doc),
                                        tongHopHangMuc(BaNhom{number("10"), {}, {}}, doc));
    // The count keeps the symbol check from passing on a page where no row has a source.
    int worksheetRows = 0;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        const Dong& row = page.row(r);
        const std::string& symbol = row.at(4).gt;
        if (row.nguon) {
            ++worksheetRows;
            EXPECT_EQ(row.nguon->bang, "cong-trinh");
            EXPECT_EQ(row.nguon->hmId, "hm1");
            EXPECT_TRUE(symbol == "VL" || symbol == "VLHT" || symbol == "NC" || symbol == "NCHT" ||
                        symbol == "M" || symbol == "MHT")
                << symbol;
        }
        if (symbol == "Gxd" || symbol == "C") {
            // An unset style reads as empty text, so the C row proves that bold is limited to
            // certain lines while the Gxd row proves that it covers all five columns.
            const std::string_view bold = symbol == "Gxd" ? "1" : "";
            for (std::size_t c = 0; c < 5; ++c) {
                EXPECT_EQ(row.at(c).dd.get(KhoaKieu::Dam), bold) << symbol << " column " << c;
            }
        }
    }
    EXPECT_EQ(worksheetRows, 6);
}

TEST(ThdtHangMuc, RatesOfTheProjectAreWrittenIntoMethodsAndFormulas)
{
    // Only c and gtgt differ from the defaults in effect: tt and tl repeat them, and "x" is no
    // number, so lt falls back to 1.1. C becomes 1,700,000 * 6.5% = 110,500.
    const json::Value doc = cost_fixture::document(
        "[]", R"("tyLeChiPhi": {"c": "6.5", "tt": "2.5", "tl": "5.5", "gtgt": "10", "lt": "x"})");
    const TongHopHangMuc summary =
        tongHopHangMuc(BaNhom{number("1000000"), number("500000"), number("200000")}, doc);
    const Trang page = trangThdtHangMuc(doc, cost_fixture::item(doc), summary);
    Keys keys({&page});
    keys.dat("tong.VL", number("1000000"));
    keys.dat("tong.NC", number("500000"));
    keys.dat("tong.M", number("200000"));
    EXPECT_EQ(keys.ct("th.C"), "ROUND({th.T}*6,5%;0)");
    EXPECT_EQ(keys.ct("th.LT"), "ROUND({th.G}*1,1%*(1+10%);0)") << "an unreadable rate is 1.1";
    EXPECT_EQ(keys.gt("th.C"), "110.500");
    // The text is searched for in column 2 of every row, so the check does not depend on where the
    // line stands.
    bool method = false;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        method = method || page.row(r).at(2).gt == "G x 1,1% x (1 + 10%)";
    }
    EXPECT_TRUE(method);
    expectFormulasHold(page, keys, "thdt-hang-muc");
}

TEST(ThdtHangMuc, AnItemWithoutPriceHasNoWordsAndTheDefaultSigners)
{
    struct Case {
        std::string_view fields;
        std::string_view preparer;
        std::string_view inCharge;
        std::string_view name;
        std::string_view date;
    };
    // The first case gives a preparer, a person in charge and a date. The second sets thamTra,
    // which changes both titles, and leaves out the preparer and the date, which must then come
    // out as empty text and not as a placeholder.
    const Case cases[] = {
        {R"("thongTin": {"kySuLap": "An", "chuTri": "Bình", "ngayLap": "Huế, ngày 1"})",
         "NGƯỜI LẬP", "NGƯỜI CHỦ TRÌ", "An", "Huế, ngày 1"},
        {R"("thongTin": {"thamTra": true, "chuTri": "Bình"})", "NGƯỜI THẨM TRA", "CHỦ TRÌ THẨM TRA",
         "", ""},
    };
    for (const Case& c : cases) {
        const json::Value doc = cost_fixture::document("[]", c.fields);
        const Trang page =
            dungTrangThdtHangMuc(doc, cost_fixture::item(doc), cost_fixture::compute(doc));
        EXPECT_EQ(page.row(page.soDong() - 1).at(0).gt, "Bằng chữ: (chưa có giá)");
        const json::Value& blocks = page.kyMacDinh.get("khoi");
        ASSERT_EQ(blocks.asArray()->size(), 2U) << c.preparer;
        const json::Value& first = blocks[0];
        const json::Value& second = blocks[1];
        EXPECT_EQ(first.get("chucDanh").stringOr(), c.preparer);
        EXPECT_EQ(first.get("ten").stringOr(), c.name);
        // Just the second block is flagged to carry a date line; the date text is therefore read
        // from that block.
        EXPECT_FALSE(first.get("ngay").boolOr(false));
        EXPECT_EQ(second.get("chucDanh").stringOr(), c.inCharge);
        EXPECT_EQ(second.get("ten").stringOr(), "Bình");
        EXPECT_TRUE(second.get("ngay").boolOr(false));
        EXPECT_EQ(second.get("chuNgay").stringOr(), c.date);
        // Over column 1, and over columns 3-4 up to the right edge; the undated title one line
        // lower so that the titles line up.
        const double total = 1123;
        // Block positions are fractions of the page width, so column widths are divided by the
        // full 1123. The fallback of -1 makes a missing member fail, since no valid fraction is
        // negative.
        EXPECT_NEAR(first.get("x").numberOr(-1), page.cot[0] / total, 1e-9);
        EXPECT_NEAR(first.get("rong").numberOr(-1), page.cot[1] / total, 1e-9);
        EXPECT_NEAR(second.get("x").numberOr(-1) + second.get("rong").numberOr(-1), 1, 1e-9);
        EXPECT_EQ(first.get("y").numberOr(-1), second.get("y").numberOr(-1) + 26);
    }
}

TEST(DonGiaChiTiet, UnitPriceKeysReproduceTheWorksheetsUnitCosts)
{
    const Sheets& s = fixtureSheets();
    const Keys keys = s.keys();
    int groups = 0;
    int linked = 0;
    // t6 is left out because it has neither a norm nor a typed price, and so no unit price cells.
    for (const std::string_view task : {"t1", "t2", "t3", "t4", "t5"}) {
        const KetQuaDong& computed = *s.result->kq(task);
        for (std::size_t g = 0; g < 3; ++g) {
            // The index follows the order of donGia in the computed row: 0 is VL, 1 is NC and 2 is
            // M.
            const std::string group = std::string(g == 0 ? "VL" : g == 1 ? "NC" : "M");
            const std::string key = "dg." + std::string(task) + "." + group;
            const std::string worksheetKey = "o." + std::string(task) + ".dg" + group;
            if (!keys.co(key)) {
                // A group may lack its cell only when its computed unit cost is zero, as with
                // machines in t1.
                EXPECT_TRUE(computed.donGia[g].isZero()) << key;
                continue;
            }
            ++groups;
            EXPECT_EQ(keys.value(key), computed.donGia[g]) << key;
            // A typed unit price is the worksheet's own; every other one refers to this sheet.
            if (!keys.ct(worksheetKey).empty()) {
                ++linked;
                EXPECT_EQ(keys.ct(worksheetKey), "{" + key + "}");
                EXPECT_EQ(keys.evaluate(keys.ct(worksheetKey)), keys.value(worksheetKey)) << key;
            }
        }
    }
    // t1 has VL and NC, t2 to t4 have three groups each, and t5 has just its typed NC, which makes
    // 12. The linked count is 11 because the typed price of t5 has no formula on the worksheet.
    EXPECT_EQ(groups, 2 + 3 * 3 + 1);
    EXPECT_EQ(linked, 2 + 3 * 3);
    // Both percentage lines count here, wherever they stand among the priced lines. XM gives 2 *
    // 1,500 and CAT 3 * 123,457, together 373,371; times 1.15 and the coefficient 2 this is
    // 858,753.3, rounded to 858,753. The second VLK line gets the suffix #2 so that its keys stay
    // distinct.
    EXPECT_EQ(keys.ct("dg.t1.VL"),
              "ROUND(({ct.t1:XM.muc}*{ct.t1:XM.gia}+{ct.t1:CAT.muc}*{ct.t1:CAT.gia})*(1+"
              "{ct.t1:VLK.muc}+{ct.t1:VLK#2.muc})*{ct.t1:VL.heSo};0)");
    EXPECT_EQ(keys.gt("ct.t1:VL.heSo"), "2");
    EXPECT_EQ(keys.gt("ct.t2:VL.heSo"), "") << "a coefficient of 1 is not shown";
    EXPECT_EQ(keys.ct("dg.t2.M"), "ROUND(({ct.t2:MTR.muc}*{ct.t2:MTR.gia})*(1+{ct.t2:MK.muc});0)");
    EXPECT_EQ(keys.ct("dg.t5.NC"), "") << "a typed price has no resources to sum";
    expectFormulasHold(s.donGia, keys, "don-gia-chi-tiet");
}

TEST(DonGiaChiTiet, ResourceAndMixLinesCarryTheirKeysAndSources)
{
    const Sheets& s = fixtureSheets();
    const Keys keys = s.keys();
    EXPECT_EQ(keys.gt("ct.t1:VLK.muc"), "5%");
    EXPECT_EQ(keys.gt("ct.t1:VLK.tien"), "") << "no priced line above it";
    EXPECT_EQ(keys.ct("ct.t1:VLK.tien"), "");
    EXPECT_FALSE(keys.co("ct.t1:VLK.gia"));
    // The amount of a percentage line covers just the priced lines above it: 10% of 3,000 +
    // 370,371 is 37,337.1, shown as 37.337. The first VLK has no such lines and stays blank, yet
    // its 5% still enters the unit price.
    EXPECT_EQ(keys.ct("ct.t1:VLK#2.tien"),
              "ROUND(({ct.t1:XM.tien}+{ct.t1:CAT.tien})*{ct.t1:VLK#2.muc};0)");
    EXPECT_EQ(keys.gt("ct.t1:VLK#2.tien"), "37.337");
    EXPECT_EQ(keys.ct("ct.t1:XM.gia"), "{gia.VL.XM}");
    EXPECT_EQ(keys.ct("ct.t2:NC1.gia"), "{gia.NC.NC1}");
    // A mix is priced by summing the amounts of its component lines, so those lines must stay next
    // to each other, from the first component to the last.
    EXPECT_EQ(keys.ct("ct.t2:VUA.gia"), "SUM({ct.t2:VUA:XM.tien}:{ct.t2:VUA:CAT.tien})");
    EXPECT_EQ(keys.ct("ct.t2:VUA:CAT.gia"), "{gia.VL.CAT}");
    struct Source {
        std::string_view key;
        std::string_view sheet;
        std::string_view tip;
    };
    const Source sources[] = {
        {"ct.t1:XM.gia", "vat-lieu",
         "Lấy từ bảng Tổng hợp vật liệu (giá thông báo / giá hiện tại); sửa giá ở bảng đó"},
        {"ct.t1:NC1.gia", "nhan-cong",
         "Lấy từ bảng Tổng hợp nhân công (giá thông báo / giá hiện tại); sửa giá ở bảng đó"},
        {"ct.t2:MTR.gia", "may-thi-cong",
         "Lấy từ bảng Tổng hợp máy thi công (giá thông báo / giá hiện tại); sửa giá ở bảng đó"},
        {"ct.t2:VUA:XM.gia", "vat-lieu", ""},
    };
    // The resource's group decides which price sheet the cell leads to. A mix component leads
    // there too, but has no tip.
    for (const Source& source : sources) {
        const O& cell = keys.o(source.key);
        // Stops the test here, because the lines below dereference both pointers.
        ASSERT_TRUE(cell.phu && cell.phu->nguon) << source.key;
        EXPECT_EQ(cell.phu->nguon->bang, source.sheet);
        EXPECT_EQ(cell.phu->goiY, source.tip);
    }
    const O& component = keys.o("ct.t2:VUA:XM.muc");
    EXPECT_EQ(component.dd.get(KhoaKieu::Chu), kMauXanhLa);
    EXPECT_EQ(component.phu->goiY, "Số lượng cho 1 đơn vị vữa (cấp phối PL7)");
    for (std::size_t r = 4; r < s.donGia.soDong(); ++r) {
        const Dong& row = s.donGia.row(r);
        ASSERT_TRUE(row.nguon) << r;
        EXPECT_EQ(row.nguon->bang, "cong-trinh");
        // The ids in the rows are h, l and t1 to t6, so this also proves that the description row
        // l contributes no line.
        EXPECT_TRUE(row.nguon->dongId == "h" || row.nguon->dongId.starts_with("t"))
            << row.nguon->dongId;
    }
}

TEST(DonGiaChiTiet, EveryTaskHasItsBuildUpWithEditableRates)
{
    const Sheets& s = fixtureSheets();
    const Keys keys = s.keys();
    // The direct cost names just the groups the task has, so t5 has NC alone and t1 has no machine
    // term.
    EXPECT_EQ(keys.ct("cp.t5.T"), "ROUND({dg.t5.NC};0)");
    EXPECT_EQ(keys.gt("cp.t5.T"), "150.000");
    EXPECT_EQ(keys.ct("cp.t1.T"), "ROUND({dg.t1.VL}+{dg.t1.NC};0)");
    // Rates are read from cells of this sheet, unlike in the item summary, where they are written
    // into the formula as numbers.
    EXPECT_EQ(keys.ct("cp.t1.LT"), "ROUND({cp.t1.G}*{cp.t1.tyLT}*(1+{cp.t1.tyGTGT});0)");
    EXPECT_EQ(keys.ct("cp.t1.TC"), "ROUND({cp.t1.Gxd}+{cp.t1.LT};0)");
    EXPECT_EQ(keys.gt("cp.t6.TC"), "") << "a task without norm or price has empty amounts";
    EXPECT_FALSE(keys.co("dg.t6.VL"));
    struct Rate {
        std::string_view symbol;
        std::string_view shown;
        std::string_view edit;
    };
    const Rate rates[] = {{"C", "7,3%", "tyLe:c"},
                          {"TT", "2,5%", "tyLe:tt"},
                          {"TL", "5,5%", "tyLe:tl"},
                          {"GTGT", "8%", "tyLe:gtgt"},
                          {"LT", "1,1%", "tyLe:lt"}};
    // The shown text uses a decimal comma and a percent sign, while the edit key joins "tyLe:"
    // with the lower-case name of the rate.
    for (const Rate& rate : rates) {
        const O& cell = keys.o("cp.t3.ty" + std::string(rate.symbol));
        EXPECT_EQ(cell.gt, rate.shown);
        EXPECT_EQ(cell.sua(), rate.edit);
        EXPECT_EQ(cell.phu->goiY, "Tỷ lệ " + std::string(rate.symbol) + " (%), gõ số để sửa");
    }
    EXPECT_FALSE(keys.co("cp.t3.tyT"));
    // Stays false if the line for the unknown code of t6 is missing, so both the note and its
    // colour are required.
    bool redNote = false;
    for (std::size_t r = 0; r < s.donGia.soDong(); ++r) {
        const O& name = s.donGia.row(r).at(3);
        if (name.gt == "Lạ (mã không có trong định mức)") {
            redNote = name.dd.get(KhoaKieu::Chu) == kMauDo;
        }
    }
    EXPECT_TRUE(redNote);
}

TEST(DonGiaChiTiet, TypingIntoARateCellChangesTheProjectsRates)
{
    const json::Value plain = cost_fixture::document(cost_fixture::kRows);
    const json::Value own = cost_fixture::document(
        cost_fixture::kRows, std::string(cost_fixture::kPrices) +
                                 R"(, "tyLeChiPhi": {"c": "6.5"}, "dieuKienTT36": {"loai": "x"})");
    struct Case {
        const json::Value* doc;
        std::string_view edit;
        std::string_view typed;
        std::string_view stored;  // the new text of the key; empty when nothing changes
    };
    // A comma, surrounding spaces and a percent sign are accepted on input, and the stored text is
    // canonical. Clearing the cell of a project with its own rate stores the default 7.3 and does
    // not remove the key. Nothing is returned for text that is no number, for an unknown rate, for
    // a key without the prefix, or when the project's own 6.5 is typed again.
    const Case cases[] = {
        {&plain, "tyLe:c", "6,5", "6.5"}, {&plain, "tyLe:gtgt", " 10 % ", "10"},
        {&own, "tyLe:c", "", "7.3"},      {&plain, "tyLe:c", "7.3", ""},
        {&plain, "tyLe:c", "chữ", ""},    {&plain, "tyLe:x", "5", ""},
        {&plain, "c", "5", ""},           {&own, "tyLe:c", "6,5", ""},
    };
    for (const Case& c : cases) {
        const std::optional<json::Value> changed = suaOTyLe(*c.doc, c.edit, c.typed);
        const std::string name = std::string(c.edit) + " \"" + std::string(c.typed) + "\"";
        if (c.stored.empty()) {
            EXPECT_FALSE(changed) << name;
            continue;
        }
        ASSERT_TRUE(changed) << name;
        // Drops the five characters of "tyLe:". The cases that get this far all have that prefix.
        const std::string_view key = c.edit.substr(5);
        EXPECT_EQ(changed->get("tyLeChiPhi").get(key).stringOr(), c.stored) << name;
    }

    // The edit key of a built rate cell changes every task's build-up.
    const Sheets& s = fixtureSheets();
    // The temporary Keys ends with this statement, but the cell belongs to the page in the shared
    // Sheets; the edit key is copied into a string of its own.
    const std::string edit(Keys({&s.donGia}).o("cp.t2.tyC").sua());
    // The edit yields a new document and everything is computed and built from it again, so the
    // shared Sheets keeps its default rates. The optional can be dereferenced because 6,5 differs
    // from the 7.3 in effect.
    const Sheets changed(*suaOTyLe(s.doc, edit, "6,5"));
    const Keys keys = changed.keys();
    EXPECT_EQ(keys.gt("cp.t1.tyC"), "6,5%");
    // The edit came from a cell of t2 and is checked on t1, which shows that the rate belongs to
    // the project. Here T is 858,753 + 200,000, and 6.5% of 1,058,753 rounds to 68,819.
    EXPECT_EQ(keys.value("cp.t1.C"), roundPlaces(keys.value("cp.t1.T") * number("0.065"), 0));
    expectFormulasHold(changed.donGia, keys, "don-gia-chi-tiet after the edit");
}

TEST(DonGiaChiTiet, BackToTheDefaultRatesDropsRatesAndLookupTogether)
{
    const json::Value plain = cost_fixture::document("[]");
    // Both members are set so that a reset dropping just one of them would fail; the name checked
    // at the end shows that other fields survive.
    const json::Value own = cost_fixture::document(
        "[]", R"("tyLeChiPhi": {"c": "6.5"}, "dieuKienTT36": {"loai": "dan-dung"})");
    EXPECT_FALSE(lenhVeMacDinh(plain).bat);
    EXPECT_EQ(lenhVeMacDinh(plain).goiY, "Đang dùng tỷ lệ mặc định");
    EXPECT_FALSE(chayVeMacDinh(plain));
    EXPECT_TRUE(lenhVeMacDinh(own).bat);
    const std::optional<json::Value> reset = chayVeMacDinh(own);
    ASSERT_TRUE(reset);
    EXPECT_TRUE(reset->get("tyLeChiPhi").isNull());
    EXPECT_TRUE(reset->get("dieuKienTT36").isNull());
    EXPECT_EQ(reset->get("ten").stringOr(), "Trường A");
}

TEST(HaoPhiVatTu, ConsumptionCellsFollowFromTheTaskQuantity)
{
    const Sheets& s = fixtureSheets();
    const Keys keys = s.keys();
    EXPECT_EQ(keys.gt("hp.t4.kl"), "30,5");
    // The quantity is linked to the worksheet cell, so this page's formulas need the worksheet
    // among the pages of Keys.
    EXPECT_EQ(keys.ct("hp.t4.kl"), "{o.t4.kl}");
    EXPECT_EQ(keys.gt("hp.t4:VUA.muc"), "0,03") << "the task's own consumption";
    EXPECT_EQ(keys.gt("hp.t4:VUA.heSo"), "1");
    EXPECT_EQ(keys.gt("hp.t2:MK.muc"), "2%");
    EXPECT_EQ(keys.gt("hp.t2:VUA:CAT.muc"), "1,1");
    // The consumption cells have no key: find them by column.
    std::vector<std::string> consumed;
    for (std::size_t r = 4; r < s.haoPhi.soDong(); ++r) {
        const Dong& row = s.haoPhi.row(r);
        if (row.nguon && row.nguon->dongId == "t4") {
            // Columns 9, 10 and 11 hold the VL, NC and M amounts, the same numbers the page
            // publishes in khoaCot.
            for (std::size_t c = 9; c < 12; ++c) {
                if (!row.at(c).ct.empty()) {
                    consumed.push_back(row.at(1).gt + "=" + row.at(c).gt + " " + row.at(c).ct[0]);
                }
            }
        }
    }
    // The quantity 30.5 times the task's own 0.03 gives 0.915 of mortar, not the 0.61 the norm's
    // 0.02 would give. The components follow from that: 0.915 * 0.25 = 0.22875 and 0.915 * 1.1 =
    // 1.0065. The MK line has no formula in these columns and so is absent.
    const std::vector<std::string> expected = {
        "VUA=0,915 ROUND({hp.t4.kl}*{hp.t4:VUA.muc}*{hp.t4:VUA.heSo};6)",
        "XM=0,22875 ROUND({hp.t4.kl}*{hp.t4:VUA.muc}*{hp.t4:VUA.heSo}*{hp.t4:VUA:XM.muc};6)",
        "CAT=1,0065 ROUND({hp.t4.kl}*{hp.t4:VUA.muc}*{hp.t4:VUA.heSo}*{hp.t4:VUA:CAT.muc};6)",
        "NC1=6,1 ROUND({hp.t4.kl}*{hp.t4:NC1.muc}*{hp.t4:NC1.heSo};6)",
        "MTR=0,305 ROUND({hp.t4.kl}*{hp.t4:MTR.muc}*{hp.t4:MTR.heSo};6)",
    };
    EXPECT_EQ(consumed, expected) << "NC and M in their own columns, no percentage line";
    expectFormulasHold(s.haoPhi, keys, "hao-phi-vt");
    // The mortar sheet's SUMIF finds its columns through these names, so moving a column without
    // updating its number would sum the wrong cells.
    const std::map<std::string, int> columns = {
        {"hp.M", 11}, {"hp.NC", 10}, {"hp.VL", 9}, {"hp.ma", 1}};
    EXPECT_EQ(s.haoPhi.khoaCot, columns);
}

TEST(HaoPhiVatTu, TasksWithoutNormShowOnlyTheirOwnLine)
{
    const Sheets& s = fixtureSheets();
    // Collects the lines of both t5 and t6, in page order.
    std::vector<std::string> t6;
    for (std::size_t r = 0; r < s.haoPhi.soDong(); ++r) {
        const Dong& row = s.haoPhi.row(r);
        if (row.nguon && (row.nguon->dongId == "t6" || row.nguon->dongId == "t5")) {
            t6.push_back(row.at(0).gt + "|" + row.at(2).gt + "|" + row.at(3).gt);
            EXPECT_EQ(row.nguon->bang, "cong-trinh");
            EXPECT_EQ(row.nguon->hmId, "hm1");
        }
    }
    // One line per task proves that no resource lines follow. The numbers 5 and 6 show that the
    // heading and the description row take no number, and t6 has no unit because its code is not
    // in the norms.
    const std::vector<std::string> expected = {"5|Công nhật|công",
                                               "6|Lạ (mã không có trong định mức)|"};
    EXPECT_EQ(t6, expected);
}

TEST(PhuLucVua, AMortarOfThreeTasksIsListedOnceWithTheirSum)
{
    const Sheets& s = fixtureSheets();
    const Keys keys = s.keys();
    int mortarRows = 0;
    for (std::size_t r = 0; r < s.vua.soDong(); ++r) {
        // Counted on the page itself, because Keys keeps just the first cell of a repeated key and
        // would hide a second listing. The empty part between the two dots marks the mortar's own
        // line; component lines have their code there.
        mortarRows += s.vua.row(r).at(1).khoa == "plv.VUA..ma" ? 1 : 0;
    }
    EXPECT_EQ(mortarRows, 1);
    struct Cell {
        std::string_view key;
        std::string_view shown;
        std::string_view formula;
    };
    // The three tasks use 10 * 0.02 + 20 * 0.02 + 30.5 * 0.03 = 1.515 of mortar, and XM takes a
    // quarter of that, 0.37875. The price rounds each component before adding: 375 + 135,803 =
    // 136,178.
    const Cell cells[] = {
        {"plv.VUA..ma", "VUA", ""},
        {"plv.VUA..kl", "1,515", "ROUND({SUMIF|hp.ma|plv.VUA..ma|hp.VL};6)"},
        {"plv.VUA..gia", "136.178",
         "ROUND({plv.VUA.XM.muc}*{plv.VUA.XM.gia};0)+ROUND({plv.VUA.CAT.muc}*{plv.VUA.CAT.gia};0)"},
        {"plv.VUA.XM.kl", "0,37875", "ROUND({plv.VUA..kl}*{plv.VUA.XM.muc};6)"},
        {"plv.VUA.CAT.gia", "123.457", "{gia.VL.CAT}"},
    };
    for (const Cell& cell : cells) {
        EXPECT_EQ(keys.gt(cell.key), cell.shown) << cell.key;
        EXPECT_EQ(keys.ct(cell.key), cell.formula) << cell.key;
    }
    EXPECT_EQ(keys.o("plv.VUA.XM.muc").dd.get(KhoaKieu::Chu), kMauXanhLa);
    EXPECT_EQ(keys.o("plv.VUA..kl").dd.get(KhoaKieu::Dam), "1");
    // The SUMIF is worked out from the consumption page, by adding column hp.VL over the table
    // rows whose hp.ma shows VUA, so that page has to be in Keys as well.
    expectFormulasHold(s.vua, keys, "phu-luc-vua");
    for (std::size_t r = 5; r < s.vua.soDong(); ++r) {
        ASSERT_TRUE(s.vua.row(r).nguon) << r;
        EXPECT_EQ(s.vua.row(r).nguon->bang, "hao-phi-vt");
    }
    EXPECT_FALSE(s.vua.row(3).laBang()) << "one empty row above the table";
}

TEST(CostSheets, EmptyItemsSayWhatIsMissing)
{
    const json::Value empty = cost_fixture::document("[]");
    // Concrete has materials and labour but no mix, so the mortar sheet must show its message even
    // though the item has a task.
    const json::Value noMortar = cost_fixture::document(
        R"([{"id": "a", "loai": "congtac", "ten": "x", "ma": "AF.22222", "klNhap": "1"}])");
    // The index picks the builder: 0 is consumption, 1 is unit prices, and anything else is the
    // mortar sheet.
    const auto build = [](const json::Value& doc, int sheet) {
        const auto result = cost_fixture::compute(doc);
        const json::Value& item = cost_fixture::item(doc);
        switch (sheet) {
        case 0:
            return dungTrangHaoPhiVatTu(doc, item, result, cost_fixture::lookup());
        case 1:
            return dungTrangDonGiaChiTiet(doc, item, result, cost_fixture::lookup());
        default:
            return dungTrangPhuLucVua(doc, item, result, cost_fixture::lookup());
        }
    };
    struct Case {
        const json::Value* doc;
        int sheet;
        std::size_t column;
        std::string_view text;
    };
    // The column is where the message must stand: 3 on the unit price sheet and 2 on the other
    // two.
    const Case cases[] = {
        {&empty, 0, 2, "Hạng mục chưa có công tác."},
        {&empty, 1, 3, "Hạng mục chưa có công tác."},
        {&empty, 2, 2, "Hạng mục chưa có vữa nào theo cấp phối."},
        {&noMortar, 2, 2, "Hạng mục chưa có vữa nào theo cấp phối."},
    };
    for (const Case& c : cases) {
        const Trang page = build(*c.doc, c.sheet);
        const O& cell = page.row(page.soDong() - 1).at(c.column);
        EXPECT_EQ(cell.gt, c.text) << c.sheet;
        EXPECT_EQ(cell.dd.get(KhoaKieu::Nghieng), "1") << c.sheet;
        int total = 0;
        for (const int width : page.cot) {
            total += width;
        }
        EXPECT_EQ(total, 1123);
        EXPECT_EQ(page.row(1).at(0).gt, "Công trình: Trường A");
        // The leading question mark makes this an optional link, which expectFormulasHold passes
        // over, so its text is checked here.
        EXPECT_EQ(page.row(1).at(0).ct, std::vector<std::string>{"?{ct.ten@*}"});
        EXPECT_EQ(page.row(2).at(0).gt, "Hạng mục: Nhà B");
        EXPECT_FALSE(page.row(2).at(0).lienKet);
    }
}

}  // namespace
}  // namespace velor::sheets
