// The three project-level cost sheets: equipment, general items and the price-escalation
// contingency, with their edits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/costs/hang_muc_chung.h"
#include "core/costs/thiet_bi.h"
#include "core/costs/truot_gia.h"
#include "cost_sheets_fixture.h"
#include "sheets/chi_phi_tb.h"
#include "sheets/chi_phi_tb_edit.h"
#include "sheets/dp_truot_gia.h"
#include "sheets/dp_truot_gia_edit.h"
#include "sheets/hang_muc_chung_sheet.h"
#include "sheets/text_join.h"
#include "sheets/thdt_hang_muc.h"

namespace velor::sheets {
namespace {

using cost_fixture::expectFormulasHold;
using cost_fixture::Keys;

json::Value parse(std::string_view text)
{
    return fixture::parse(text);
}

// These sheets use the pink background for inputs still to be filled in, so the tests read it as
// "missing".
bool pink(const O& cell)
{
    return cell.dd.get(KhoaKieu::Nen) == kNenHong;
}

// ---- chi-phi-tb ----

constexpr std::string_view kEquipment = R"({"ten": "Trường A", "thietBi": {
    "dong": [
        {"id": "a", "khoan": 1, "ma": "TB01", "ten": "Máy bơm", "donVi": "cái", "soLuong": "3",
         "donGia": "1.000.001"},
        {"id": "b", "khoan": 1},
        {"id": "c", "khoan": 2, "ten": "Tủ gỗ", "soLuong": "2", "donGia": "4.500.000", "thue": "8"}
    ],
    "khoan": {"6": {"truoc": "2.000.000", "thue": "5"}}}})";

// Amounts are text with dots between thousands. Line a is 3 × 1.000.001 = 3.000.003, with no rate
// typed, so 10% applies: 300.000,3 rounds to 300.000. Line c is 2 × 4.500.000 at its own 8%, a tax
// of 720.000. Item 6 has no lines but a typed 2.000.000 at 5%. Before tax the total is 3.000.003 +
// 9.000.000 + 2.000.000 = 14.000.003.
TEST(ChiPhiTb, LinesItemsAndTotalWithTheirKeysAndFormulas)
{
    const json::Value doc = parse(kEquipment);
    const Trang page = dungTrangChiPhiThietBi(doc);
    Keys keys({&page});
    // An empty formula in this table means the cell holds a typed or default value, and the test
    // requires that the cell has no formula.
    struct Line {
        std::string_view key;
        std::string_view shown;
        std::string_view formula;
    };
    // Line b has neither quantity nor price, yet item 1's sums must still name it, so that they
    // take it in once it is filled. In the same way the totals name all nine items, blank ones
    // included.
    const Line lines[] = {
        {"tb.a.soLuong", "3", ""},
        {"tb.a.donGia", "1.000.001", ""},
        {"tb.a.thueSuat", "10", ""},
        {"tb.a.truoc", "3.000.003", "ROUND({tb.a.soLuong}*{tb.a.donGia};0)"},
        {"tb.a.thue", "300.000", "ROUND({tb.a.truoc}*{tb.a.thueSuat}%;0)"},
        {"tb.a.sau", "3.300.003", "{tb.a.truoc}+{tb.a.thue}"},
        {"tb.k1.truoc", "3.000.003", "{tb.a.truoc}+{tb.b.truoc}"},
        {"tb.k1.sau", "3.300.003", "{tb.a.sau}+{tb.b.sau}"},
        {"tb.c.thueSuat", "8", ""},
        {"tb.k2.thue", "720.000", "{tb.c.thue}"},
        {"tb.k6.truoc", "2.000.000", ""},
        {"tb.k6.thueSuat", "5", ""},
        {"tb.k6.thue", "100.000", "ROUND({tb.k6.truoc}*{tb.k6.thueSuat}%;0)"},
        {"tb.k6.sau", "2.100.000", "{tb.k6.truoc}+{tb.k6.thue}"},
        {"tb.k3.thueSuat", "10", ""},
        {"tb.tong.truoc", "14.000.003",
         "{tb.k1.truoc}+{tb.k2.truoc}+{tb.k3.truoc}+{tb.k4.truoc}+{tb.k5.truoc}+{tb.k6.truoc}+"
         "{tb.k7.truoc}+{tb.k8.truoc}+{tb.k9.truoc}"},
        {"tb.tong.thue", "1.120.000",
         "{tb.k1.thue}+{tb.k2.thue}+{tb.k3.thue}+{tb.k4.thue}+{tb.k5.thue}+{tb.k6.thue}+"
         "{tb.k7.thue}+{tb.k8.thue}+{tb.k9.thue}"},
        {"tb.tong.sau", "15.120.003",
         "{tb.k1.sau}+{tb.k2.sau}+{tb.k3.sau}+{tb.k4.sau}+{tb.k5.sau}+{tb.k6.sau}+{tb.k7.sau}+"
         "{tb.k8.sau}+{tb.k9.sau}"},
    };
    for (const Line& line : lines) {
        EXPECT_EQ(keys.gt(line.key), line.shown) << line.key;
        EXPECT_EQ(keys.ct(line.key), line.formula) << line.key;
    }
    // The table compares formulas as text only; this step checks that they agree with the numbers
    // on the page.
    expectFormulasHold(page, keys, "chi-phi-tb");

    // Typed cells send their own edit keys; computed ones are locked.
    EXPECT_EQ(keys.o("tb.a.donGia").sua(), "tb:a:donGia");
    // The cell key and the edit key differ here: in cell keys "thue" is the computed tax amount,
    // while the record stores the rate under "thue".
    EXPECT_EQ(keys.o("tb.a.thueSuat").sua(), "tb:a:thue");
    EXPECT_EQ(keys.o("tb.a.ten").sua(), "tb:a:ten");
    EXPECT_EQ(keys.o("tb.k6.truoc").sua(), "khoan:6:truoc");
    EXPECT_EQ(keys.o("tb.k6.thueSuat").sua(), "khoan:6:thue");
    // A computed cell is both locked and without an edit key, so typing on it has nowhere to go.
    EXPECT_TRUE(keys.o("tb.a.truoc").lienKet);
    EXPECT_TRUE(keys.o("tb.a.truoc").sua().empty());
    // A line still missing its quantity and price shows them pink.
    EXPECT_TRUE(pink(keys.o("tb.b.soLuong")));
    EXPECT_TRUE(pink(keys.o("tb.b.donGia")));
    EXPECT_FALSE(pink(keys.o("tb.a.soLuong")));
    // An item without a typed value stays blank.
    EXPECT_EQ(keys.gt("tb.k3.truoc"), "");

    // Rows 0 to 2 hold the title, the project and a blank; rows 3 and 4 are the header. Item 1
    // follows at row 5 with its lines at 6 and 7, then item 2 at row 8 with its line at 9.
    ASSERT_EQ(page.cot.size(), 11U);
    EXPECT_EQ(fixture::texts(page, 0).front(), "BẢNG TỔNG HỢP CHI PHÍ THIẾT BỊ");
    EXPECT_EQ(page.row(1).at(0).gt, "Công trình: Trường A");
    // Two header rows: "Thuế VAT" over its two columns, the others merged down.
    EXPECT_EQ(page.row(3).at(0).gt, "STT");
    EXPECT_EQ(page.row(3).at(0).gopDoc, 1);
    EXPECT_EQ(page.row(3).at(7).gt, "Thuế VAT");
    // One extra column puts the heading over columns 7 and 8, whose own headings stand in the row
    // below.
    EXPECT_EQ(page.row(3).at(7).gop, 1);
    EXPECT_EQ(page.row(4).at(7).gt, "%");
    EXPECT_EQ(page.row(4).at(8).gt, "Thành tiền");
    EXPECT_TRUE(page.row(4).at(0).biGop);
    // A line's number joins its item's number and its place within that item, so line c is 2.1
    // although it is third in the record.
    EXPECT_EQ(fixture::texts(page, 6)[0], "1.1");
    EXPECT_EQ(fixture::texts(page, 7)[0], "1.2");
    EXPECT_EQ(fixture::texts(page, 9)[0], "2.1");
    // The total and the amount in words are the last two rows, so they are counted from the end;
    // lines added above do not move them there.
    const Dong& total = page.row(page.soDong() - 2);
    EXPECT_EQ(total.at(2).gt, "TỔNG CỘNG");
    EXPECT_EQ(total.at(2).dd.get(KhoaKieu::Chu), "#1a1ad6");
    EXPECT_EQ(total.at(10).gt, "Gtb");
    const Dong& words = page.row(page.soDong() - 1);
    EXPECT_EQ(words.at(0).gt,
              "Bằng chữ: Mười lăm triệu một trăm hai mươi nghìn không trăm linh ba đồng./.");
    EXPECT_EQ(words.at(0).gop, 9);
    EXPECT_TRUE(words.laBang());
}

TEST(ChiPhiTb, AnEmptyRecordListsTheNineItemsAndNoWords)
{
    const Trang page = dungTrangChiPhiThietBi(parse(R"({"ten": "A"})"));
    // Title, project, blank, two header rows, nine items, total, words.
    ASSERT_EQ(page.soDong(), 16U);
    // The nine items stay on the page with no record behind them, starting at row 5 after the
    // header.
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(page.row(5 + static_cast<std::size_t>(k)).at(0).gt, std::to_string(k + 1));
    }
    EXPECT_EQ(page.row(7).at(2).gt, "Chi phí quản lý mua sắm thiết bị (nếu có)");
    // A total of zero is still written out in words.
    EXPECT_EQ(page.row(15).at(0).gt, "Bằng chữ: Không đồng./.");
}

TEST(ChiPhiTb, TypingStoresTheTextWhereTheKeySays)
{
    // An edit key reads "tb", line id, field for a line, or "khoan", item number, field for an
    // item without lines.
    const json::Value doc = parse(kEquipment);
    const auto typed = suaChiPhiThietBi(doc, "tb:b:soLuong", "2x2");
    ASSERT_TRUE(typed);
    // The text is stored as typed, and the arithmetic is done only on reading: "2x2" stays in the
    // record while the quantity comes out as 4.
    EXPECT_EQ(typed->get("thietBi").get("dong")[1].get("soLuong").stringOr(), "2x2");
    EXPECT_EQ(tongHopThietBiCuaDuAn(*typed)->khoan[0].dong[1].soLuong, Decimal(4));
    // An empty text removes the field.
    const auto cleared = suaChiPhiThietBi(doc, "tb:a:ma", "");
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(cleared->get("thietBi").get("dong")[0].get("ma").isNull());
    // The items without lines.
    const auto value = suaChiPhiThietBi(doc, "khoan:9:truoc", "1.500.000");
    // Item 9 has no entry yet, so writing its value must create one.
    ASSERT_TRUE(value);
    EXPECT_EQ(value->get("thietBi").get("khoan").get("9").get("truoc").stringOr(), "1.500.000");
    const auto emptied = suaChiPhiThietBi(doc, "khoan:6:truoc", "");
    ASSERT_TRUE(emptied);
    // Item 6 holds a value and a rate. Clearing the value leaves the rate behind; only when the
    // second field goes does the whole entry "6" go.
    const auto dropped = suaChiPhiThietBi(*emptied, "khoan:6:thue", "");
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->get("thietBi").get("khoan").get("6").isNull());
    // Nothing for the same text, an unknown line, field or item, or a key of another sheet.
    for (const auto& [key, text] :
         std::vector<std::pair<std::string_view, std::string_view>>{{"tb:a:soLuong", "3"},
                                                                    {"tb:zz:soLuong", "1"},
                                                                    {"tb:a:tien", "1"},
                                                                    {"tb:a:id", "x"},
                                                                    {"khoan:1:truoc", "5"},
                                                                    {"khoan:10:truoc", "5"},
                                                                    {"khoan:6:ten", "5"},
                                                                    {"khoan:6:truoc", "2.000.000"},
                                                                    {"tyLe:c", "5"},
                                                                    {"tb:b:ma", ""}}) {
        // An empty result tells the caller that nothing changed. Line b has no "ma", so clearing
        // it is no change. The id cannot be typed over, since the edit keys find lines by it. Item
        // 1 takes its value from its lines, and 10 lies past the nine items, so neither accepts a
        // typed value.
        EXPECT_FALSE(suaChiPhiThietBi(doc, key, text).has_value()) << key << " " << text;
    }
}

TEST(ChiPhiTb, NewLinesGoAfterTheirItemsLastLineAndEmptyLinesGo)
{
    const json::Value doc = parse(kEquipment);
    // The new line for item 1 goes after b, at index 2, which pushes c of item 2 to index 3.
    // Keeping an item's lines together in the record keeps their order and numbering on the sheet.
    // The result carries the new id, so the caller can find the line.
    const DongThemMoi first = themDongThietBi(doc, 1);
    const json::Array& lines = *first.duAn.get("thietBi").get("dong").asArray();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[2].get("id").stringOr(), first.id);
    EXPECT_EQ(lines[2].get("khoan").numberOr(0), 1);
    EXPECT_EQ(lines[3].get("id").stringOr(), "c");
    EXPECT_FALSE(first.id.empty());
    EXPECT_NE(first.id, "a");

    // With no thietBi in the record, adding a line has to create both the object and its list.
    const DongThemMoi second = themDongThietBi(parse("{}"), 2);
    ASSERT_EQ(second.duAn.get("thietBi").get("dong").asArray()->size(), 1U);
    EXPECT_EQ(second.duAn.get("thietBi").get("dong")[0].get("khoan").numberOr(0), 2);

    // A line holding only an id and an item number counts as empty: b in the original document,
    // then b and the new line. The count of 1 also shows that adding a line left the original
    // document unchanged.
    EXPECT_EQ(soDongThietBiTrong(doc), 1U);
    EXPECT_EQ(soDongThietBiTrong(first.duAn), 2U);
    // Both empty lines go at once, while a and c keep their order. A second pass finds nothing to
    // remove and returns no document.
    const auto cleaned = xoaDongThietBiTrong(first.duAn);
    ASSERT_TRUE(cleaned);
    std::vector<std::string> ids;
    for (const json::Value& line : *cleaned->get("thietBi").get("dong").asArray()) {
        ids.emplace_back(line.get("id").stringOr());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(xoaDongThietBiTrong(*cleaned).has_value());
}

// ---- hang-muc-chung ----

TEST(HangMucChung, SubLinesTakeTheirItemsPreTaxCostTimesTheRate)
{
    // Item "a": T 863.267.121 gives G 1.000.000.000 at the default rates; item "b": G 1.158.390.
    const json::Value doc = parse(R"({"ten": "Trường A", "hangMuc": [
        {"id": "a", "ten": "Nhà chính", "dong": [
            {"id": "t", "loai": "congtac", "ten": "x", "klNhap": "1", "donGiaNhap": {"vl": "863.267.121"}}]},
        {"id": "b", "ten": "Cổng tường rào", "dong": [
            {"id": "t", "loai": "congtac", "ten": "x", "klNhap": "4", "donGiaNhap": {"nc": "250.000"}}]}]})");
    const TraMa lookup = cost_fixture::lookup();
    const Trang page = dungTrangHangMucChung(doc, lookup);
    // The sub-lines take their base from {th.G@a} and {th.G@b}, which this page does not hold. The
    // summary sheets are built here, in work item order, so that those references can be resolved.
    std::vector<Trang> summaries;
    for (const json::Value& item : *doc.get("hangMuc").asArray()) {
        const json::Array& rows = *item.get("dong").asArray();
        summaries.push_back(dungTrangThdtHangMuc(doc, item, computeWorkItem(rows, doc, lookup)));
    }
    // Shown text and formula are compared together; an empty formula stands for the fixed rates.
    struct Line {
        std::string_view key;
        std::string_view shown;
        std::string_view formula;
    };
    // Each sub-line is rounded before it is summed. For item b, 1.158.390 × 1,1% = 12.742,29 gives
    // 12.742, and × 2,5% = 28.959,75 gives 28.960. Group 2 after tax is 27.000.000 + 28.960 +
    // 2.317 = 27.031.277. Rounding only the group sums could move the totals by a đồng.
    const Line lines[] = {
        {"hmc.1.1.tyLe", "1,1%", ""},
        {"hmc.1.1.truoc", "11.000.000", "ROUND({th.G@a}*{hmc.1.1.tyLe};0)"},
        {"hmc.1.1.thue", "880.000", "ROUND({hmc.1.1.truoc}*8%;0)"},
        {"hmc.1.1.sau", "11.880.000", "{hmc.1.1.truoc}+{hmc.1.1.thue}"},
        {"hmc.1.2.truoc", "12.742", "ROUND({th.G@b}*{hmc.1.2.tyLe};0)"},
        {"hmc.2.1.tyLe", "2,5%", ""},
        {"hmc.2.1.truoc", "25.000.000", "ROUND({th.G@a}*{hmc.2.1.tyLe};0)"},
        {"hmc.2.2.truoc", "28.960", "ROUND({th.G@b}*{hmc.2.2.tyLe};0)"},
        {"hmc.1.truoc", "11.012.742", "{hmc.1.1.truoc}+{hmc.1.2.truoc}"},
        {"hmc.2.sau", "27.031.277", "{hmc.2.1.sau}+{hmc.2.2.sau}"},
        {"hmc.tong.truoc", "36.041.702", "{hmc.1.truoc}+{hmc.2.truoc}"},
        {"hmc.tong.sau", "38.925.038", "{hmc.1.sau}+{hmc.2.sau}"},
    };
    const Keys keys({&page});
    for (const Line& line : lines) {
        EXPECT_EQ(keys.gt(line.key), line.shown) << line.key;
        EXPECT_EQ(keys.ct(line.key), line.formula) << line.key;
    }
    // The formulas of each work item's lines hold over that item's summary sheet.
    const Keys itemA({&page, &summaries[0]});
    // Each set of keys joins the page with one summary sheet, so index 0 goes with "a" and index 1
    // with "b".
    const Keys itemB({&page, &summaries[1]});
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        for (const O& cell : page.row(r).o) {
            // Cells without a formula have nothing to evaluate, and those whose formula starts
            // with '?' are left out of the comparison.
            if (cell.ct.empty() || cell.ct.front().starts_with('?')) {
                continue;
            }
            const std::string formula(cell.ct.front());
            // Formulas naming item b are evaluated over b's summary. The others go to a's, and
            // that also suits the group and total sums, which refer only to keys of this page.
            const Keys& over = formula.find("@b}") != std::string::npos ? itemB : itemA;
            // A cell without a number is compared as zero.
            EXPECT_EQ(over.evaluate(formula), cell.so.value_or(Decimal())) << cell.khoa;
        }
    }

    EXPECT_EQ(page.cot.size(), 7U);
    EXPECT_EQ(page.row(0).at(0).gt, "BẢNG TỔNG HỢP DỰ TOÁN CHI PHÍ HẠNG MỤC CHUNG");
    EXPECT_EQ(page.row(1).at(0).gt,
              "(Căn cứ theo Thông tư 38/2026/TT-BXD ngày 26/06/2026 của Bộ Xây dựng)");
    EXPECT_EQ(page.row(1).at(0).dd.get(KhoaKieu::Nghieng), "1");
    EXPECT_EQ(page.row(4).at(1).gt, "Hạng mục chung");
    // Row 5 is the first group, rows 6 and 7 its lines for items a and b, row 8 the second group,
    // and the total comes last.
    const Dong& group = page.row(5);
    EXPECT_EQ(group.at(0).gt, "1");
    EXPECT_EQ(group.at(1).dd.get(KhoaKieu::Dam), "1");
    EXPECT_EQ(group.at(2).gt, "");
    EXPECT_EQ(group.at(6).gt, "Cnt");
    const Dong& sub = page.row(6);
    // The work item's name is shown in capitals, though the record holds "Nhà chính".
    EXPECT_EQ(sub.at(1).gt, "NHÀ CHÍNH");
    EXPECT_TRUE(sub.at(1).lienKet);
    // Stop here if the source is missing, because the next line dereferences it. The source leads
    // from the line to the summary sheet of the work item with id "a".
    ASSERT_TRUE(sub.nguon);
    EXPECT_EQ(*sub.nguon, (Nguon{"thdt-hang-muc", {}, "a"}));
    EXPECT_EQ(page.row(8).at(6).gt, "Ckkl");
    const Dong& total = page.row(page.soDong() - 1);
    EXPECT_EQ(total.at(1).gt, "Tổng cộng");
    EXPECT_EQ(total.at(6).gt, "Chmc");
    // Nothing is typed here.
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        for (const O& cell : page.row(r).o) {
            EXPECT_TRUE(cell.sua().empty());
        }
    }
}

// ---- dp-truot-gia ----

constexpr std::string_view kFourBaseYears =
    R"("coSoTu": "2022", "coSoDen": "2025",
       "chiSo": {"2022": "100", "2023": "105", "2024": "110,25", "2025": "115,7625"})";

// The calculation runs first on the truotGia member and the base amount; the page is then built
// from its result together with the document.
Trang escalationPage(const json::Value& doc, const Decimal& base)
{
    return trangDuPhongTruotGia(doc, tinhTruotGia(doc.get("truotGia"), base));
}

// The argument is pasted as raw text between the braces of truotGia, so it has to be a valid list
// of JSON members without outer braces. An empty string gives an empty object.
json::Value escalation(std::string_view members)
{
    return parse(noi({R"({"ten": "Trường A", "truotGia": {)", members, "}}"}));
}

TEST(DpTruotGia, TheSixtyPercentExampleWithFormulasThatHold)
{
    // A share may be typed with or without "%". The amounts must agree in both cases; only the
    // displayed share and its formula differ.
    for (const std::string_view share : {"60", "60%"}) {
        SCOPED_TRACE(share);
        const json::Value doc = escalation(noi({kFourBaseYears,
                                                R"(, "tienDoTu": "2026", "tienDoDen": "2027",
                                                   "phanBo": {"2026": ")",
                                                share, R"("})"}));
        const Decimal base(1'000'000'000);
        const Trang page = escalationPage(doc, base);
        Keys keys({&page});
        // The base amount belongs to another sheet, so its key is supplied by hand; {tg.tong}
        // refers to it and could not be evaluated from this page alone.
        keys.dat("tm.coSoDP", base);
        // Four year columns between the method and the sum: the widths of the example.
        EXPECT_EQ(page.cot, (std::vector<int>{40, 270, 189, 112, 112, 112, 112, 112, 64}));
        // The page repeats the base amount in a cell of its own, and the later formulas refer to
        // that cell.
        EXPECT_EQ(keys.gt("tg.tong"), "1.000.000.000");
        EXPECT_EQ(keys.ct("tg.tong"), "{tm.coSoDP}");
        EXPECT_EQ(keys.gt("tg.lienHoan.2023"), "1,0500");
        EXPECT_EQ(keys.ct("tg.lienHoan.2023"), "{tg.chiSo.2023}/{tg.chiSo.2022}");
        // The first base year has no year before it to divide by, so 2022 gets no chain index.
        EXPECT_FALSE(keys.co("tg.lienHoan.2022"));
        // Each index is 1,05 times the one before (105/100, 110,25/105, 115,7625/110,25), so the
        // three chain indices average 1,05.
        EXPECT_EQ(keys.gt("tg.binhQuan"), "1,0500");
        EXPECT_EQ(keys.ct("tg.binhQuan"),
                  "({tg.lienHoan.2023}+{tg.lienHoan.2024}+{tg.lienHoan.2025})/3");
        // The share is shown exactly as typed, and its edit key carries the year.
        EXPECT_EQ(keys.gt("tg.phanBo.2026"), share);
        EXPECT_EQ(keys.o("tg.phanBo.2026").sua(), "phanBo:2026");
        // The last year takes what the others leave, 100 − 60 = 40%, and is locked so that the
        // shares add up to 100%.
        EXPECT_EQ(keys.gt("tg.phanBo.2027"), "40%");
        EXPECT_TRUE(keys.o("tg.phanBo.2027").lienKet);
        // Only a share typed without "%" needs one in the formula.
        EXPECT_EQ(keys.ct("tg.chiPhi.2026"), share == "60" ? "ROUND({tg.tong}*{tg.phanBo.2026}%;0)"
                                                           : "ROUND({tg.tong}*{tg.phanBo.2026};0)");
        // The computed share is shown with its "%", so its formula adds none, whichever way the
        // first share was typed.
        EXPECT_EQ(keys.ct("tg.chiPhi.2027"), "ROUND({tg.tong}*{tg.phanBo.2027};0)");
        EXPECT_EQ(keys.gt("tg.chiPhi.2026"), "600.000.000");
        EXPECT_EQ(keys.gt("tg.chiPhi.2027"), "400.000.000");
        // The power is the year's place in the schedule: 2027 is the second year, so 1,05² =
        // 1,1025.
        EXPECT_EQ(keys.gt("tg.heSo.2027"), "1,1025");
        EXPECT_EQ(keys.ct("tg.heSo.2027"), "({tg.binhQuan})^2");
        // For 2026, 600.000.000 × 0,05 = 30.000.000; for 2027, 400.000.000 × 0,1025 = 41.000.000.
        EXPECT_EQ(keys.gt("tg.truotGia.2026"), "30.000.000");
        EXPECT_EQ(keys.gt("tg.truotGia.2027"), "41.000.000");
        EXPECT_EQ(keys.ct("tg.truotGia.2027"),
                  "ROUND(({tg.chiPhi.2027}-{tg.laiVay.2027})*({tg.heSo.2027}-1);0)");
        // The running sum starts from the first year's own amount and adds each later year to it:
        // 30.000.000 + 41.000.000 = 71.000.000, which is also the final contingency.
        EXPECT_EQ(keys.gt("tg.luyTich.2027"), "71.000.000");
        EXPECT_EQ(keys.ct("tg.luyTich.2027"), "{tg.luyTich.2026}+{tg.truotGia.2027}");
        EXPECT_EQ(keys.ct("tg.luyTich.2026"), "{tg.truotGia.2026}");
        EXPECT_EQ(keys.ct("tg.cong.truotGia"), "SUM({tg.truotGia.2026}:{tg.truotGia.2027})");
        EXPECT_EQ(keys.gt("tg.duPhong"), "71.000.000");
        EXPECT_EQ(keys.ct("tg.duPhong"), "{tg.cong.truotGia}");
        expectFormulasHold(page, keys, "dp-truot-gia");

        // The check line is the last row. When the conditions are met it is a single line stating
        // so, in the color kMauXanhDam instead of the warning red.
        const Dong& check = page.row(page.soDong() - 1);
        EXPECT_EQ(check.at(1).gt, "Kiểm tra: đủ 3 năm liên hoàn, tổng phân bổ 100%");
        EXPECT_EQ(check.at(1).dd.get(KhoaKieu::Chu), kMauXanhDam);
        EXPECT_EQ(check.at(1).dd.get(KhoaKieu::Nghieng), "1");
    }
}

// Three base years give only two chain indices, one short of the three required, and the schedule
// starts in 2025, the last base year itself. Both conditions must be reported, while the amounts
// are still calculated.
TEST(DpTruotGia, ThreeBaseYearsAverageTwoInRedWithTheWarning)
{
    const json::Value doc = escalation(R"("coSoTu": "2023", "coSoDen": "2025",
        "chiSo": {"2023": "100", "2024": "105", "2025": "110,25"}, "bienDong": "-1",
        "tienDoTu": "2025", "tienDoDen": "2026", "laiVay": {"2026": "1.000.000"})");
    const Decimal base(500'000'000);
    const Trang page = escalationPage(doc, base);
    Keys keys({&page});
    keys.dat("tm.coSoDP", base);
    expectFormulasHold(page, keys, "dp-truot-gia");
    // The divisor follows the number of chain indices averaged, here 2.
    EXPECT_EQ(keys.ct("tg.binhQuan"), "({tg.lienHoan.2024}+{tg.lienHoan.2025})/2");
    // A typed change of the index enters the factor.
    EXPECT_EQ(keys.ct("tg.heSo.2026"), "({tg.binhQuan}+{tg.bienDong}%)^2");
    // The typed change of -1 is in percentage points: 1,05 − 0,01 = 1,04, and 1,04² = 1,0816 for
    // the second year.
    EXPECT_EQ(keys.gt("tg.heSo.2026"), "1,0816");
    EXPECT_EQ(keys.gt("tg.laiVay.2026"), "1.000.000");
    EXPECT_EQ(keys.o("tg.laiVay.2026").sua(), "laiVay:2026");
    // The count of years averaged beside the average, red below three.
    bool found = false;
    // The row is found by its text in column 7, so the test does not depend on how many rows stand
    // above it.
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        const O& cell = page.row(r).at(7);
        if (cell.gt == "2 năm") {
            found = true;
            EXPECT_EQ(cell.dd.get(KhoaKieu::Chu), kMauDo);
        }
    }
    // Without this, a page lacking the count would pass, because the color check inside the loop
    // would never run.
    EXPECT_TRUE(found);
    // The warnings are expected in this order, each on a row of its own with the same prefix.
    const std::vector<std::string> expected = {
        "Kiểm tra: Chỉ số giá bình quân mới tính từ 2 năm liên hoàn, TT36 yêu cầu tối thiểu 3 "
        "năm gần nhất",
        "Kiểm tra: Năm đầu tiến độ phải sau năm cuối của các năm làm cơ sở"};
    std::vector<std::string> checks;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        const O& cell = page.row(r).at(1);
        if (cell.gt.starts_with("Kiểm tra: ")) {
            checks.push_back(cell.gt);
            EXPECT_EQ(cell.dd.get(KhoaKieu::Chu), kMauDo);
        }
    }
    EXPECT_EQ(checks, expected);
}

TEST(DpTruotGia, EmptyRangesKeepFourYearColumnsPinkInputsAndNoCheck)
{
    const Trang page = escalationPage(escalation(""), Decimal(0));
    // Five columns are fixed and at least four are kept for years, so 9 remain even when no year
    // is given.
    EXPECT_EQ(page.cot.size(), 9U);
    // Cells are gathered row by row, so the list also fixes the order of the inputs on the page.
    // With no years set there are no cells for yearly indices, shares or interest; only the range
    // ends and the index change can be typed.
    std::vector<std::string> inputs;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        for (const O& cell : page.row(r).o) {
            if (!cell.sua().empty()) {
                inputs.emplace_back(cell.sua());
                EXPECT_TRUE(pink(cell)) << cell.sua();
            }
            EXPECT_FALSE(cell.gt.starts_with("Kiểm tra")) << cell.gt;
        }
    }
    EXPECT_EQ(inputs,
              (std::vector<std::string>{"coSoTu", "coSoDen", "tienDoTu", "tienDoDen", "bienDong"}));
    const Keys keys({&page});
    // With no schedule there is nothing to add up, so the result has no formula, and an average
    // without chain indices shows as 1, which means no price change.
    EXPECT_EQ(keys.ct("tg.duPhong"), "");
    EXPECT_EQ(keys.gt("tg.binhQuan"), "1,0000");
}

TEST(DpTruotGia, ManyYearsWidenTheTableAndTicksToggle)
{
    // Six base years, one of them ticked out, one with an index of zero before it.
    const json::Value doc = escalation(R"("coSoTu": "2019", "coSoDen": "2024",
        "chiSo": {"2019": "100", "2020": "0", "2021": "104"}, "boNam": {"2023": true},
        "tienDoTu": "2025", "tienDoDen": "2025")");
    const Trang page = escalationPage(doc, Decimal(1000));
    // Past four years the table grows by one column per year: 5 fixed + 6 base years = 11.
    EXPECT_EQ(page.cot.size(), 11U);
    const Keys keys({&page});
    // An index not typed counts 100, shown greyed on pink.
    EXPECT_EQ(keys.gt("tg.chiSo.2022"), "100");
    EXPECT_TRUE(pink(keys.o("tg.chiSo.2022")));
    EXPECT_FALSE(pink(keys.o("tg.chiSo.2021")));
    // The index before 2021 is zero, and dividing by it is impossible, so the key is missing
    // altogether.
    EXPECT_FALSE(keys.co("tg.lienHoan.2021")) << "no chain index after an index of zero";
    // Ticks belong to chain indices, not to base years. 2019 has no year before it and 2021
    // follows a zero, so neither gets one. 2023 is listed in boNam, so its box is empty though it
    // can still be pressed.
    std::vector<std::string> ticks;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        for (const O& cell : page.row(r).o) {
            if (!cell.bam().empty()) {
                ticks.push_back(std::string(cell.bam()) + " " + cell.gt);
                EXPECT_TRUE(cell.bamMot());
            }
        }
    }
    EXPECT_EQ(ticks, (std::vector<std::string>{"boNam:2020 ☑", "boNam:2022 ☑", "boNam:2023 ☐",
                                               "boNam:2024 ☑"}));

    // boNam lists the years left out. Pressing a ticked year stores true for it; pressing an
    // unticked one removes its entry, and the map goes with its last entry.
    const auto out = bamTruotGia(doc, "boNam:2022");
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->get("truotGia").get("boNam").get("2022").boolOr(false));
    const auto back = bamTruotGia(doc, "boNam:2023");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->get("truotGia").get("boNam").isNull()) << "the emptied map goes";
    // The part after the colon must be a year, and keys of typed cells such as chiSo are not
    // toggles, so both presses return nothing.
    EXPECT_FALSE(bamTruotGia(doc, "boNam:x").has_value());
    EXPECT_FALSE(bamTruotGia(doc, "chiSo:2022").has_value());
}

TEST(DpTruotGia, TypingStoresTheTextUnderTheHook)
{
    // A plain key names a single field of truotGia, while a key with a colon names a map and the
    // year inside it. The "%" of a share is kept as typed.
    const json::Value doc = escalation(R"("coSoTu": "2022", "phanBo": {"2026": "60"})");
    const auto year = suaTruotGia(doc, "coSoDen", "2025");
    ASSERT_TRUE(year);
    EXPECT_EQ(year->get("truotGia").get("coSoDen").stringOr(), "2025");
    const auto share = suaTruotGia(doc, "phanBo:2027", "40%");
    ASSERT_TRUE(share);
    EXPECT_EQ(share->get("truotGia").get("phanBo").get("2027").stringOr(), "40%");
    // The record has no chiSo map yet, so the first index typed must create it.
    const auto index = suaTruotGia(doc, "chiSo:2023", "105");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->get("truotGia").get("chiSo").get("2023").stringOr(), "105");
    const auto cleared = suaTruotGia(doc, "phanBo:2026", "");
    ASSERT_TRUE(cleared);
    // 2026 was the only share, so clearing it removes the whole phanBo map and leaves no empty one
    // behind.
    EXPECT_TRUE(cleared->get("truotGia").get("phanBo").isNull());
    const auto noStart = suaTruotGia(doc, "coSoTu", "");
    ASSERT_TRUE(noStart);
    EXPECT_TRUE(noStart->get("truotGia").get("coSoTu").isNull());
    for (const auto& [key, text] :
         std::vector<std::pair<std::string_view, std::string_view>>{{"coSoTu", "2022"},
                                                                    {"coSoDen", ""},
                                                                    {"phanBo:2027", ""},
                                                                    {"tong", "5"},
                                                                    {"duPhong", "5"},
                                                                    {"boNam:2022", "1"},
                                                                    {"chiSo:", "5"},
                                                                    {"chiSo:20a2", "5"},
                                                                    {"khoan:6:truoc", "5"}}) {
        // No result means no change: the same text, clearing what is not there, computed cells, a
        // missing or malformed year, and another sheet's key. boNam is refused here too, since its
        // ticks go through bamTruotGia.
        EXPECT_FALSE(suaTruotGia(doc, key, text).has_value()) << key << " " << text;
    }
}

TEST(DpTruotGia, TheOptionBarSaysWhetherTheTotalTakesThisSheetsResult)
{
    // The note depends on tmdt.giaTriSau under "dp-truot-gia". With no value typed there, the
    // total takes this sheet's result.
    EXPECT_EQ(ghiChuDuPhongTruotGia(parse("{}")),
              "Chi phí dự phòng trượt giá của bảng này là dự phòng trượt giá của Tổng mức đầu tư");
    EXPECT_EQ(
        ghiChuDuPhongTruotGia(parse(R"({"tmdt": {"giaTriSau": {"dp-truot-gia": "12.000.000"}}})")),
        "Tổng mức đầu tư đang dùng giá trị dự phòng trượt giá gõ tay; xóa số gõ tay ở đó để "
        "lấy số của bảng này");
    // An empty text counts as no typed value, so the note is the same as for a record without the
    // entry.
    EXPECT_EQ(ghiChuDuPhongTruotGia(parse(R"({"tmdt": {"giaTriSau": {"dp-truot-gia": ""}}})")),
              "Chi phí dự phòng trượt giá của bảng này là dự phòng trượt giá của Tổng mức đầu tư");
}

}  // namespace
}  // namespace velor::sheets
