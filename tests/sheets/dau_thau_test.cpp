// The bidding sheets: the bid prices of a work item, the bid summary and the two package
// estimates, their rows, keys, link formulas, typed cells and default signatures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/costs/gia_du_thau.h"
#include "core/costs/goi_thau.h"
#include "cost_sheets_fixture.h"
#include "sheets/chi_phi_tb.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/don_gia_chi_tiet.h"
#include "sheets/du_thau.h"
#include "sheets/goi_thau.h"
#include "sheets/goi_thau_edit.h"
#include "sheets/th_gia_du_thau.h"

namespace velor::sheets {
namespace {

using cost_fixture::expectFormulasHold;
using cost_fixture::Keys;

// Takes plain digits without group dots, such as "-12000". The parse result is dereferenced
// unchecked, so a literal that does not parse must not be passed.
Decimal d(const char* canonical)
{
    return *Decimal::fromCanonical(canonical);
}

// The texts of a row's cells, "|"-joined up to its last non-blank one.
std::string texts(const Dong& row)
{
    std::string out;
    // One past the last non-blank column, so a wholly blank row leaves it at 0 and gives an empty
    // text.
    std::size_t last = 0;
    for (std::size_t c = 0; c < row.o.size(); ++c) {
        if (!row.o[c].gt.empty()) {
            last = c + 1;
        }
    }
    // Blank cells before that point keep their separator, so the text still tells the column:
    // "||Móng" stands in column 2.
    for (std::size_t c = 0; c < last; ++c) {
        out += (c > 0 ? "|" : "") + row.o[c].gt;
    }
    return out;
}

// The row whose cell in `column` shows `text`, or null.
const Dong* rowWith(const Trang& page, std::size_t column, std::string_view text)
{
    // Gives the first row whose text matches in full. The pointer leads into the page, so the page
    // must outlive it.
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        if (page.row(r).at(column).gt == text) {
            return &page.row(r);
        }
    }
    return nullptr;
}

// The fixture's priced work item with its worksheet and unit price pages, whose cells the bid
// prices link to.
struct Bid {
    // Members are initialised in the order they are declared, whatever the order of the
    // constructor's list. The document has to come first, since the result and the pages are built
    // from it, and the result before the two pages that take it.
    json::Value doc;
    std::shared_ptr<const KetQuaHangMuc> result;
    TrangCongTrinh worksheet;
    Trang donGia;
    Trang page;

    // With `dienGiai` set, the bid page also prints the measurement lines; the worksheet and the
    // unit price page do not depend on it.
    explicit Bid(json::Value document, bool dienGiai = false)
        : doc(std::move(document)), result(cost_fixture::compute(doc)),
          worksheet(dungTrangCongTrinh(doc, cost_fixture::item(doc), *result, TrangThaiCot{})),
          donGia(
              dungTrangDonGiaChiTiet(doc, cost_fixture::item(doc), result, cost_fixture::lookup())),
          page(dungTrangDuThau(doc, cost_fixture::item(doc), cost_fixture::lookup(), dienGiai))
    {
    }
};

TEST(DuThau, EveryLinkFormulaGivesTheShownValueAndTheUnitPriceIsTheAnalysisTotal)
{
    const Bid b(cost_fixture::document(cost_fixture::kRows));
    // The bid page's formulas name keys of the other two pages, "cp." on the unit price page and
    // "o." on the worksheet, so all three are needed to find every linked value.
    const Keys keys({&b.page, &b.donGia, &b.worksheet.trang});
    expectFormulasHold(b.page, keys, "du-thau");
    // For t5 the links read: price {cp.t5.TC}, quantity {o.t5.kl}, amount
    // ROUND({dt.t5.kl}*{dt.t5.gia};0). The price is also compared by value, so a link to the right
    // key with another number shown would fail.
    for (const char* task : {"t1", "t2", "t3", "t4", "t5"}) {
        const std::string price = std::string("dt.") + task + ".gia";
        EXPECT_EQ(keys.ct(price), std::string("{cp.") + task + ".TC}");
        EXPECT_FALSE(keys.gt(price).empty()) << price;
        EXPECT_EQ(keys.value(price), keys.value(std::string("cp.") + task + ".TC")) << price;
        EXPECT_EQ(keys.ct(std::string("dt.") + task + ".kl"), std::string("{o.") + task + ".kl}");
        EXPECT_EQ(keys.ct(std::string("dt.") + task + ".tien"),
                  std::string("ROUND({dt.") + task + ".kl}*{dt." + task + ".gia};0)");
    }
    // The code the norms lack has no price: no price, no amount, nothing added.
    EXPECT_TRUE(keys.gt("dt.t6.gia").empty());
    EXPECT_TRUE(keys.gt("dt.t6.tien").empty());
    // The range still ends at t6, although that row has no amount: a blank cell adds nothing to
    // the sum.
    EXPECT_EQ(keys.ct("dt.tong"), "SUM({dt.t1.tien}:{dt.t6.tien})");
    EXPECT_EQ(keys.ct("dt.lamTron"), "ROUND({dt.tong};-3)");
    // Computes the bid without going through the sheet, so that the page's total and rounded total
    // are held against the core figures and not only against their own formulas.
    const auto bid = giaDuThauHangMuc(b.doc, cost_fixture::item(b.doc), cost_fixture::lookup());
    EXPECT_EQ(keys.value("dt.tong"), bid->tongCong);
    EXPECT_EQ(keys.value("dt.lamTron"), bid->lamTron);
}

TEST(DuThau, TitleRowsTaskRowsAndClosingRows)
{
    const Bid b(cost_fixture::document(
        cost_fixture::kRows,
        std::string(cost_fixture::kPrices) +
            R"(, "thongTin": {"tenDuAn": "Dự án trường học", "ngayLap": "ngày 2 tháng 1"})"));
    const Trang& page = b.page;
    EXPECT_EQ(page.cot.size(), 7U);
    EXPECT_EQ(texts(page.row(0)), "BẢNG GIÁ DỰ THẦU");
    EXPECT_EQ(texts(page.row(1)), "Dự án: Dự án trường học");
    // The document names no package, so dots stand in the name's place.
    EXPECT_EQ(texts(page.row(2)), "Gói thầu: ……");
    // One less than the page's seven columns, just as the closing line of the four-column summary
    // has 3.
    EXPECT_EQ(page.row(2).at(0).gop, 6);
    EXPECT_EQ(texts(page.row(3)), "");
    EXPECT_EQ(texts(page.row(4)), "STT|Mã hiệu|Tên công tác|Đơn vị|Khối lượng|Đơn giá|Thành tiền");
    EXPECT_EQ(texts(page.row(5)), "||Móng");
    EXPECT_EQ(page.row(5).at(2).ct.front(), "?{o.h.ten}");
    // Leads back to the worksheet of item hm1, at the heading row h the line was made from.
    EXPECT_EQ(page.row(5).nguon, (Nguon{"cong-trinh", "h", "hm1"}));
    const Dong* labour = rowWith(page, 2, "Công nhật");
    ASSERT_NE(labour, nullptr);
    // 150.000 of labour a unit builds up to 189.724 (T 150.000, C 10.950, TT 3.750, TL 9.059,
    // G 173.759, GTGT 13.901, LT 2.064).
    EXPECT_EQ(texts(*labour), "5||Công nhật|công|1|189.724|189.724");
    // Number, name and unit are linked to the worksheet's row, while the sheet keeps its own keys
    // for quantity, price and amount.
    EXPECT_EQ(labour->at(0).ct.front(), "?{o.t5.stt}");
    EXPECT_EQ(labour->at(3).ct.front(), "?{o.t5.donVi}");
    EXPECT_EQ(labour->nguon, (Nguon{"cong-trinh", "t5", "hm1"}));
    // The measurement line is not printed.
    EXPECT_EQ(rowWith(page, 2, "10"), nullptr);
    // Searched by its beginning, because the amount in words that follows depends on the fixture's
    // prices. The null start lets the assertion below stop the test before the row is used.
    const Dong* words = nullptr;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        if (page.row(r).at(0).gt.starts_with("Bằng chữ: ")) {
            words = &page.row(r);
        }
    }
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->at(0).gop, 6);
    EXPECT_TRUE(words->at(0).bang);
    EXPECT_TRUE(words->at(0).gt.ends_with(" đồng./.")) << words->at(0).gt;
    const json::Value& blocks = page.kyMacDinh.get("khoi");
    ASSERT_EQ(blocks.asArray()->size(), 1U);
    const json::Value& block = blocks[0];
    EXPECT_EQ(block.get("chucDanh").stringOr(), "ĐẠI DIỆN HỢP PHÁP CỦA NHÀ THẦU");
    EXPECT_EQ(block.get("chuNgay").stringOr(), "ngày 2 tháng 1");
    EXPECT_TRUE(block.get("ngay").boolOr(false));
    // The fallback differs from the expected value here, as in the lines around it, so a missing
    // member fails instead of passing as 0.
    EXPECT_EQ(block.get("y").numberOr(-1), 0);
    EXPECT_EQ(block.get("cao").numberOr(0), 104);
    // Over columns 3-6: 44 + 80 + 350 of 886 before, 80 + 92 + 100 + 140 of it its own.
    EXPECT_NEAR(block.get("x").numberOr(0), 474.0 / 886, 0.002);
    // Offset and width are shares of the page's width, and 474 + 412 = 886 puts the block's right
    // edge at the page's. The tolerance of 0,002 is under 2 of those 886 units.
    EXPECT_NEAR(block.get("rong").numberOr(0), 412.0 / 886, 0.002);
}

TEST(DuThau, MeasurementLinesOnlyWhenAskedInGreyItalic)
{
    const Bid b(cost_fixture::document(cost_fixture::kRows), true);
    const Dong* line = rowWith(b.page, 2, "10");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->at(4).gt, "10");
    EXPECT_TRUE(line->at(2).dd.has(KhoaKieu::Nghieng));
    EXPECT_EQ(line->at(2).dd.get(KhoaKieu::Chu), "#5f6b7a");
    // The quantity of a measurement line has no key, so no formula can link to it.
    EXPECT_TRUE(line->at(4).khoa.empty());
    // The same document without measurement lines is exactly one row shorter, so asking for them
    // adds this line and nothing else.
    EXPECT_EQ(b.page.soDong(), Bid(cost_fixture::document(cost_fixture::kRows)).page.soDong() + 1);
}

TEST(DuThau, AnItemWithoutPricesSaysSoAndTheProjectNameStandsForTheProject)
{
    const json::Value doc =
        cost_fixture::document(R"([{"id": "t1", "loai": "congtac", "ten": "Đào", "klNhap": "3"}])",
                               R"("thongTin": {"goiThau": "Gói số 2"})");
    const Trang page = dungTrangDuThau(doc, cost_fixture::item(doc), cost_fixture::lookup(), false);
    // `thongTin` gives only the package here, so the project line falls back to the name of the
    // document itself.
    EXPECT_EQ(texts(page.row(1)), "Dự án: Trường A");
    EXPECT_EQ(texts(page.row(2)), "Gói thầu: Gói số 2");
    EXPECT_EQ(texts(page.row(page.soDong() - 1)), "Bằng chữ: (chưa có giá)");
    // Lays out the page from an empty bid instead of computing one. With no task amounts there is
    // no range to add up, so the total must carry no formula.
    const Trang none = trangDuThau(doc, cost_fixture::item(doc), GiaDuThau{}, false);
    const Keys keys({&none});
    EXPECT_TRUE(keys.ct("dt.tong").empty());
    EXPECT_EQ(chenhDuToanThanh(GiaDuThau{}), "Dự toán − dự thầu: 0");
    GiaDuThau less;
    // The difference is estimate less bid, so a bid above the estimate shows a minus sign.
    less.chenhDuToan = d("-12000");
    EXPECT_EQ(chenhDuToanThanh(less), "Dự toán − dự thầu: -12.000");
}

// A bid total of 12.345.678 rounds to 12.346.000 on its own sheet and stands as it is in the
// summary (VL 9.760.796 a unit builds up to 12.345.678).
TEST(ThGiaDuThau, LinesAreTheItemsBidTotals)
{
    const json::Value doc = fixture::parse(R"({"ten": "Trường A", "hangMuc": [
        {"id": "a", "ten": "Nhà học", "dong": [{"id": "t1", "loai": "congtac", "ten": "Thép",
          "klNhap": "1", "donGiaNhap": {"vl": "9760796"}}]},
        {"id": "b", "ten": "Sân", "dong": []}]})");
    // The item's own bid sheet is built first to fix both figures, the exact total and the rounded
    // one, before looking at which of them the summary takes.
    const Trang bid = dungTrangDuThau(doc, doc.get("hangMuc")[0], cost_fixture::lookup(), false);
    const Keys bidKeys({&bid});
    EXPECT_EQ(bidKeys.gt("dt.tong"), "12.345.678");
    EXPECT_EQ(bidKeys.gt("dt.lamTron"), "12.346.000");
    const Trang page = dungTrangThGiaDuThau(doc, cost_fixture::lookup());
    EXPECT_EQ(page.cot.size(), 4U);
    EXPECT_EQ(texts(page.row(0)), "BẢNG TỔNG HỢP GIÁ DỰ THẦU");
    EXPECT_EQ(texts(page.row(1)), "Công trình: Trường A");
    EXPECT_EQ(texts(page.row(3)), "STT|Hạng mục|Cách tính|Thành tiền");
    EXPECT_EQ(texts(page.row(4)), "1|NHÀ HỌC|Theo bảng giá dự thầu|12.345.678");
    // The middle part is empty because the line stands for the whole bid sheet of item a, not for
    // one of its rows.
    EXPECT_EQ(page.row(4).nguon, (Nguon{"du-thau", "", "a"}));
    // An item without rows keeps its line, its key and its place in the sum; only the amount is
    // left blank.
    EXPECT_EQ(texts(page.row(5)), "2|SÂN|Theo bảng giá dự thầu");
    const Keys keys({&page});
    // Every item's bid sheet has a key "dt.tong", so the part after @ says which item's sheet is
    // meant.
    EXPECT_EQ(keys.ct("thdt.a"), "{dt.tong@a}");
    EXPECT_EQ(keys.ct("thdt.b"), "{dt.tong@b}");
    EXPECT_EQ(keys.ct("thdt.tong"), "SUM({thdt.a}:{thdt.b})");
    EXPECT_EQ(keys.gt("thdt.tong"), "12.345.678");
    // Rounding to thousands happens once, on the total: 12.345.678 becomes 12.346.000.
    EXPECT_EQ(keys.ct("thdt.lamTron"), "ROUND({thdt.tong};-3)");
    EXPECT_EQ(keys.gt("thdt.lamTron"), "12.346.000");
    EXPECT_EQ(texts(page.row(page.soDong() - 1)),
              "Bằng chữ: Mười hai triệu ba trăm bốn mươi sáu nghìn đồng./.");
    EXPECT_EQ(page.row(page.soDong() - 1).at(0).gop, 3);
    // With no items at all the summary writes zero in words, unlike the bid sheet, which says that
    // there is no price yet.
    const Trang empty =
        dungTrangThGiaDuThau(fixture::parse(R"({"ten": "X"})"), cost_fixture::lookup());
    EXPECT_EQ(texts(empty.row(empty.soDong() - 1)), "Bằng chữ: Không đồng./.");
}

// G 100.000.000, GTGT 8.000.000, LT 1.188.000 at 8 %: the camp 1.100.000 + 88.000, the group
// 101.100.000 / 8.088.000 / 109.188.000, 5 % of it 5.459.400, 114.647.400 in all.
TEST(GoiThauXD, KeysFormulasHooksAndTotals)
{
    const json::Value doc = fixture::parse(R"({"ten": "Trường A"})");
    // The item's figures are handed in directly, before tax, tax and camp cost, so the expected
    // numbers do not hang on norms or prices.
    const GoiThau p =
        lapGoiThauXD(doc, {{"hm1", "Nhà học", d("100000000"), d("8000000"), d("1188000")}});
    const Trang page = trangGoiThau(doc, p, "xd");
    EXPECT_EQ(texts(page.row(0)), "BẢNG TỔNG HỢP DỰ TOÁN GÓI THẦU THI CÔNG XÂY DỰNG");
    EXPECT_EQ(texts(page.row(3)),
              "STT|Nội dung chi phí|Tỷ lệ|Giá trị trước thuế|Thuế GTGT|Giá trị sau thuế|Ký hiệu");
    Keys keys({&page});
    // The "th." values belong to the item's cost summary, which is not built here, so they are put
    // in by hand for the links to find.
    keys.dat("th.G", d("100000000"));
    keys.dat("th.GTGT", d("8000000"));
    keys.dat("th.LT", d("1188000"));
    expectFormulasHold(page, keys, "goi-thau-xd");
    struct Case {
        std::string_view key;
        std::string_view shown;
        std::string_view formula;
    };
    const Case cases[] = {
        {"gt.xd.0.truoc", "101.100.000", "{gt.xd.1.truoc}+{gt.xd.2.truoc}"},
        {"gt.xd.0.sau", "109.188.000", "{gt.xd.1.sau}+{gt.xd.2.sau}"},
        {"gt.xd.1.truoc", "100.000.000", "{th.G@hm1}"},
        {"gt.xd.1.thue", "8.000.000", "{th.GTGT@hm1}"},
        {"gt.xd.1.sau", "108.000.000", "{gt.xd.1.truoc}+{gt.xd.1.thue}"},
        {"gt.xd.2.truoc", "1.100.000", "ROUND({th.LT@hm1}/(1+8%);0)"},
        {"gt.xd.2.thue", "88.000", "{th.LT@hm1}-{gt.xd.2.truoc}"},
        {"gt.xd.3.sau", "5.459.400", "{gt.xd.4.sau}+{gt.xd.5.sau}"},
        {"gt.xd.4.tyLe", "5%", ""},
        {"gt.xd.4.sau", "5.459.400", "ROUND(({gt.xd.0.sau})*{gt.xd.4.tyLe};0)"},
        {"gt.xd.5.sau", "", ""},
        {"gt.xd.tong", "114.647.400", "{gt.xd.0.sau}+{gt.xd.3.sau}"},
        {"gt.xd.lamTron", "114.647.000", "ROUND({gt.xd.tong};-3)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys.gt(c.key), c.shown) << c.key;
        EXPECT_EQ(keys.ct(c.key), c.formula) << c.key;
    }
    EXPECT_EQ(keys.o("gt.xd.4.tyLe").sua(), "goiThau:xd:tyLeKL");
    EXPECT_EQ(keys.o("gt.xd.4.tyLe").phu->goiY, "Tỷ lệ dự phòng khối lượng (%)");
    EXPECT_EQ(keys.o("gt.xd.5.sau").sua(), "goiThau:xd:truotGia");
    EXPECT_EQ(keys.o("gt.xd.5.sau").phu->goiY, "Gõ dự phòng trượt giá (sau thuế)");
    // The amount follows from the rate, so only the rate can be typed; the price contingency
    // beside it is typed as an amount.
    EXPECT_TRUE(keys.o("gt.xd.4.sau").sua().empty());
    const Dong* camp = rowWith(page, 1, "Chi phí nhà tạm để ở và điều hành thi công");
    ASSERT_NE(camp, nullptr);
    EXPECT_TRUE(camp->at(1).dd.has(KhoaKieu::Nghieng));
    EXPECT_EQ(camp->nguon, (Nguon{"thdt-hang-muc", "", "hm1"}));
    EXPECT_FALSE(rowWith(page, 1, "CHI PHÍ DỰ PHÒNG")->nguon.has_value());
    // Group lines are sums made on this sheet and have no source row to lead to.
    EXPECT_FALSE(page.row(4).nguon.has_value());
    const Dong& words = page.row(page.soDong() - 1);
    EXPECT_EQ(words.at(0).gt,
              "Bằng chữ: Một trăm mười bốn triệu sáu trăm bốn mươi bảy nghìn đồng./.");
    EXPECT_EQ(words.at(0).gop, 5);
    // The words stop short of the last column, whose cell stays empty but still needs its border
    // to close the table.
    EXPECT_TRUE(words.at(6).bang);
    EXPECT_TRUE(words.at(6).gt.empty());
    EXPECT_EQ(page.kyMacDinh.get("khoi").asArray()->size(), 2U);
}

TEST(GoiThauXD, RateWithDecimalsAndTheItemsOfTheDocument)
{
    // The sheet's own build from the document: the items' summaries.
    const json::Value doc = cost_fixture::document(
        cost_fixture::kRows, std::string(cost_fixture::kPrices) +
                                 R"(, "goiThau": {"xd": {"tyLeKL": "2,125", "truotGia": "1000"}})");
    const Trang page = dungTrangGoiThauXD(doc, cost_fixture::lookup());
    Keys keys({&page});
    // Takes the figures from the same document as the page, so the links are checked against the
    // values that the item's summary holds.
    const std::vector<SoLieuHangMuc> items = soLieuHangMuc(doc, cost_fixture::lookup());
    keys.dat("th.G", items[0].G);
    keys.dat("th.GTGT", items[0].GTGT);
    keys.dat("th.LT", items[0].LT);
    expectFormulasHold(page, keys, "goi-thau-xd");
    EXPECT_EQ(keys.gt("gt.xd.4.tyLe"), "2,125%");
    EXPECT_EQ(keys.gt("gt.xd.5.sau"), "1.000");
    // The typed 1.000 is added as it stands, after the 2,125% of the first group.
    EXPECT_EQ(keys.value("gt.xd.3.sau"), keys.value("gt.xd.4.sau") + d("1000"));
}

TEST(GoiThauTB, EveryLineLinksTheEquipmentSheet)
{
    const json::Value doc = fixture::parse(R"({"ten": "Trường A",
        "thietBi": {"dong": [{"id": "a", "khoan": 1, "ten": "Máy bơm", "soLuong": "2",
                              "donGia": "1.500.000"},
                             {"id": "b", "khoan": 2, "ten": "Tủ", "soLuong": "1",
                              "donGia": "700.000", "thue": "8"}],
                    "khoan": {"3": {"truoc": "1.000.000", "thue": "8"}}},
        "goiThau": {"tb": {"tyLeKL": "0"}}})");
    const Trang page = dungTrangGoiThauTB(doc);
    const Trang equipment = dungTrangChiPhiThietBi(doc);
    // The package sheet links to keys of the equipment sheet, so both pages have to be searched.
    const Keys keys({&page, &equipment});
    expectFormulasHold(page, keys, "goi-thau-tb");
    EXPECT_EQ(texts(page.row(0)),
              "BẢNG TỔNG HỢP DỰ TOÁN GÓI THẦU MUA SẮM VẬT TƯ, THIẾT BỊ LẮP ĐẶT VÀO CÔNG TRÌNH");
    EXPECT_EQ(keys.ct("gt.tb.0.sau"), "{tb.k1.sau}");
    EXPECT_EQ(keys.ct("gt.tb.1.truoc"), "{tb.a.truoc}");
    EXPECT_EQ(keys.ct("gt.tb.3.thue"), "{tb.b.thue}");
    EXPECT_EQ(keys.ct("gt.tb.4.truoc"), "{tb.k3.truoc}");
    // Items 1, 2 (with its line) and 3 to 9: the contingencies are lines 11 to 13, group 10.
    EXPECT_EQ(page.row(4 + 11).at(0).gt, "10");
    // A typed 0 is kept as a rate of its own and does not bring back the 5% used when none is
    // given.
    EXPECT_EQ(keys.gt("gt.tb.12.tyLe"), "0%");
    EXPECT_EQ(keys.ct("gt.tb.12.sau"),
              "ROUND(({gt.tb.0.sau}+{gt.tb.2.sau}+{gt.tb.4.sau}+{gt.tb.5.sau}+{gt.tb.6.sau}+{gt."
              "tb.7.sau}+{gt.tb.8.sau}+{gt.tb.9.sau}+{gt.tb.10.sau})*{gt.tb.12.tyLe};0)");
    // 3.300.000 + 756.000 + 1.080.000.
    EXPECT_EQ(keys.gt("gt.tb.tong"), "5.136.000");
    for (const std::size_t r : {4U, 5U, 8U}) {
        EXPECT_EQ(page.row(r).nguon, (Nguon{"chi-phi-tb", "", ""})) << r;
    }
    EXPECT_FALSE(page.row(4 + 11).nguon.has_value());
}

struct EditCase {
    const char* before;  // the document's `goiThau`, or "" for none
    const char* key;
    const char* typed;
    const char* after;  // the `goiThau` written, "-" for no change, "" for none left
};

TEST(SuaGoiThau, StoresTheTypedTextWithoutPercentUnderThePackage)
{
    // Blanks and the percent sign are dropped before storing, so "3%" over a stored "3" changes
    // nothing. Clearing the last field removes its package and then the whole `goiThau`, while a
    // remaining field or the other package is kept. Unknown packages, unknown fields and keys with
    // too few parts are turned down.
    const EditCase cases[] = {
        {"", "goiThau:xd:tyLeKL", "3,5", R"({"xd":{"tyLeKL":"3,5"}})"},
        {"", "goiThau:xd:tyLeKL", " 7 % ", R"({"xd":{"tyLeKL":"7"}})"},
        {"", "goiThau:tb:truotGia", "2.000.000", R"({"tb":{"truotGia":"2.000.000"}})"},
        {R"({"xd":{"tyLeKL":"3"}})", "goiThau:xd:tyLeKL", "", ""},
        {R"({"xd":{"tyLeKL":"3","truotGia":"5"}})", "goiThau:xd:tyLeKL", "",
         R"({"xd":{"truotGia":"5"}})"},
        {R"({"xd":{"tyLeKL":"3"}})", "goiThau:xd:tyLeKL", "3%", "-"},
        {R"({"xd":{"tyLeKL":"3"}})", "goiThau:tb:tyLeKL", "4",
         R"({"xd":{"tyLeKL":"3"},"tb":{"tyLeKL":"4"}})"},
        {"", "goiThau:xd:tyLe", "3", "-"},
        {"", "goiThau:khac:tyLeKL", "3", "-"},
        {"", "goiThau:xd", "3", "-"},
        {"", "tyLe:c", "3", "-"},
        {"", "goiThau:xd:tyLeKL", "", "-"},
    };
    for (const EditCase& c : cases) {
        // An empty `before` gives "{}", a document with no `goiThau` at all, rather than one with
        // an empty member.
        const std::string text = std::string("{") +
                                 (*c.before != 0 ? std::string(R"("goiThau": )") + c.before : "") +
                                 "}";
        const json::Value doc = fixture::parse(text);
        const std::optional<json::Value> next = suaGoiThau(doc, c.key, c.typed);
        // Compared as a string_view because == between two C strings would compare their
        // addresses.
        if (std::string_view(c.after) == "-") {
            EXPECT_FALSE(next.has_value()) << c.key << " " << c.typed;
            continue;
        }
        ASSERT_TRUE(next.has_value()) << c.key << " " << c.typed;
        const json::Value& written = next->get("goiThau");
        // A member that is gone reads as null and is turned into the empty text that the cases use
        // for "none left".
        EXPECT_EQ(written.isNull() ? std::string() : json::write(written), c.after)
            << c.key << " " << c.typed;
    }
    // The key made here has the same three parts, in the same order, as the typed-cell keys in the
    // cases above.
    EXPECT_EQ(khoaSuaGoiThau("tb", "truotGia"), "goiThau:tb:truotGia");
}

}  // namespace
}  // namespace velor::sheets
