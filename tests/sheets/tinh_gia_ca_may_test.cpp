/*
 * Checks the machine shift price sheet and the fuel summary, from the priced rows to the finished
 * cells, and the edits that lead from a cell back into the project. One `BangCaMay` feeds both
 * page builders, and the cells' formulas name other cells by key, so a key on one sheet can be
 * used by a formula on the other. The edit, menu and chooser functions take a project and return a
 * changed copy, or nothing when the input is refused or alters nothing. What they write lies under
 * the project's `caMay` record, and an entry that goes back to its default is removed together
 * with the parents it leaves empty. The remaining tests check which trucks the freight adds to the
 * sheet and how the source of the fuel prices is chosen.
 */
#include "sheets/tinh_gia_ca_may.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/document/json.h"
#include "core/prices/nguon_gia.h"
#include "data/embedded.h"
#include "fixture.h"
#include "sheets/ca_may_edit.h"
#include "tests/transport/freight_fixture.h"

namespace velor::sheets {
namespace {

using fixture::parse;
using fixture::rowText;

// A sheet of three machines computed by the rule from the carried machine data: the worked
// example with diesel typed, a machine chosen by hand with a typed purchase price, and a machine
// the mapping does not know.
class CaMaySheet : public ::testing::Test {
protected:
    // Order matters: fuel prices and wages are worked out first because every machine is priced
    // from them, the fuel summary then reads the finished rows, and the totals come last from its
    // lines.
    void SetUp() override
    {
        soLieu = *docSoLieuMay(embedded::mayTt37());
        ghep = *docGhepMay(embedded::ghepMayTt38());
        // `giaThongBao` and `caMay.daAp` carry the same 1958784 for M101.0101, which is the state
        // the sheet shows as applied. The typed purchase price is filed under the row's own code
        // M101.0201 and not under the machine chosen for it.
        duAn = parse(R"({"ten":"Nhà A","luongNC":{"maVung":"II"},
            "giaThongBao":{"M101.0101":"1958784"},"caMay":{"daAp":{"M101.0101":"1958784"},
            "giaNL":{"diezel":"20000"},"chonTT37":{"M101.0201":"M101.0101"},
            "sua":{"M101.0201":{"nguyenGia":"900.000.000"}}}})");
        bang.vungLuong = parse(R"j({"ma":"II","ten":"Khu vực 1 (Vùng II)",
            "gia":{"van-hanh-may":"318000"}})j");
        bang.moTaVungLuong = "Thanh Hóa, văn bản 5190/SXD-KTVL: Khu vực 1 (Vùng II)";
        bang.giaNL = giaNhienLieu(duAn, bang.nguon, {}, GiaDuAn(duAn));
        const LuongThoMay wages = luongThoMay(duAn, bang.vungLuong);
        for (const auto& [code, name] :
             std::vector<std::pair<std::string, std::string>>{{"M101.0101", "Máy đào 0,8 m³"},
                                                              {"M101.0201", "Máy ủi 110 CV"},
                                                              {"M999.0001", "Máy lạ"}}) {
            const MayCuaMa m = mayCuaMa(duAn, code, &soLieu, &ghep);
            // Each machine gets 2 shifts, the quantity from which the fuel summary reaches its
            // litres.
            bang.dong.push_back(tinhCaMay(duAn, {code, name, Decimal(2)}, m, bang.giaNL, wages));
        }
        bang.nhienLieu = tongHopNhienLieu(duAn, bang.dong, bang.giaNL);
        for (const DongNhienLieu& line : bang.nhienLieu) {
            // A line without a price has no amounts, and counts as zero in the totals.
            bang.thanhTien += line.thanhTien.value_or(Decimal(0));
            bang.tongChenh += line.tongChenh.value_or(Decimal(0));
        }
    }

    SoLieuMay soLieu;
    GhepMay ghep;
    json::Value duAn;
    // Filled by `SetUp` and then adjusted by each test before it builds a page; the page builders
    // read the rows and totals from here.
    BangCaMay bang;
};

TEST_F(CaMaySheet, RowsKeysFormulasAndMarks)
{
    // The message takes a row of its own above the header, which is why the machines start one row
    // lower than they would without it.
    bang.loi = {"Không đọc được kỳ giá xăng dầu, điện (x: 404)"};
    const Trang page = dungTrangTinhGiaCaMay(duAn, bang);
    EXPECT_EQ(rowText(page, 0), "BẢNG TÍNH GIÁ CA MÁY");
    EXPECT_EQ(rowText(page, 1), kCanCuCaMay);
    EXPECT_EQ(rowText(page, 2), "Giá nhiên liệu, năng lượng: Dầu Diezel 0,05S 20.000 đồng/lít. "
                                "Vùng/Khu vực: II (Thanh Hóa, văn bản 5190/SXD-KTVL: Khu vực 1 "
                                "(Vùng II)).");
    EXPECT_EQ(rowText(page, 3), "Không đọc được kỳ giá xăng dầu, điện (x: 404)");
    // Rows 0 to 3 are the title, the basis, the prices and the message; rows 4 and 5 are the
    // header.
    const std::size_t first = 6;  // after the two header rows
    ASSERT_EQ(page.soDong(), first + 3 + 1);
    // Under the machines, the legend of the marks across the whole table.
    EXPECT_EQ(rowText(page, first + 3), kChuGiaiCaMay);
    // `gop` counts the cells merged beyond the first: the table has 17 columns, so 16 covers its
    // full width.
    EXPECT_EQ(page.row(first + 3).o[0].gop, 16);

    // 809 944 000 × 17 % × 0,9 ÷ 280 = 442 576,54…; 43 × 20 000 × 1,03 = 885 800; the region's
    // operator 318 000; the sum rounded: 1 958 784 (worked by hand with the repairs and others).
    const Dong& example = page.row(first);
    // The repairs are 809 944 000 × 5,8 % ÷ 280 = 167 774,11 and the other costs 809 944 000 × 5 %
    // ÷ 280 = 144 632,86. With depreciation, fuel and wages the unrounded sum is 1 958 783,51,
    // which rounds to the last cell.
    EXPECT_EQ(rowText(page, first),
              "M101.0101 | Máy đào 0,8 m³ | 280 | 809.944.000 | 0,1 | 17 | 5,8 | 5 | 442.577 | "
              "167.774 | 144.633 | 43 lít diezel | 1,03 | 885.800 | 1 nhân công vận hành | "
              "318.000 | 1.958.784");
    // A cell has two names: the key with dots is how formulas refer to it, the one with colons is
    // what `suaOCaMay` takes when the user types into it.
    EXPECT_EQ(example.o[2].khoa.view(), "cm.M101.0101.soCaNam");
    EXPECT_EQ(example.o[2].sua(), "cm:M101.0101:soCaNam");
    // The sheet shows the recovery factor itself, 0,1, and the formula takes it from 1, which
    // gives the 0,9 of the worked example.
    EXPECT_EQ(example.o[8].ct[0],
              "{cm.M101.0101.nguyenGia}*{cm.M101.0101.khauHao}%*(1-{cm.M101.0101.heSoThuHoi})/"
              "{cm.M101.0101.soCaNam}");
    EXPECT_EQ(example.o[9].ct[0],
              "{cm.M101.0101.nguyenGia}*{cm.M101.0101.suaChua}%/{cm.M101.0101.soCaNam}");
    // The quantity stands in the formula as a number because its cell holds text, "43 lít diezel".
    // The price is named by key, and that key belongs to a cell of the fuel summary.
    EXPECT_EQ(example.o[13].ct[0], "?43*{nl.diezel.ht}*1,03");
    EXPECT_EQ(example.o[16].khoa.view(), "caMay.M101.0101");
    // Rounding is applied once, to the sum of the five cost cells, so that the formula gives the
    // same whole amount as the computed price.
    EXPECT_EQ(example.o[16].ct[0], "ROUND({cm.M101.0101.cKH}+{cm.M101.0101.cSC}+{cm.M101.0101.cK}"
                                   "+{cm.M101.0101.cNL}+{cm.M101.0101.cNC};0)");
    // Applied: the price is blue, with its tooltip.
    EXPECT_EQ(example.o[16].dd.get(KhoaKieu::Chu), kMauXanhDuong);
    EXPECT_NE(example.o[16].phu, nullptr);

    // Chosen by hand: the code bold red with the default machine in its tooltip; the typed
    // purchase price blue.
    const Dong& chosen = page.row(first + 1);
    // The row belongs to M101.0201 but shows the code of the machine whose data it uses; the
    // tooltip is where the row's default machine can still be read.
    EXPECT_EQ(chosen.o[0].gt, "M101.0101");
    EXPECT_EQ(chosen.o[0].dd.get(KhoaKieu::Chu), kMauDo);
    EXPECT_TRUE(std::string(chosen.o[0].phu->goiY).find("máy mặc định: M101.0201") !=
                std::string::npos);
    // The typed price replaces the 809.944.000 of the chosen machine, so a correction outranks the
    // data even when that data comes from a choice made by hand.
    EXPECT_EQ(chosen.o[3].gt, "900.000.000");
    EXPECT_EQ(chosen.o[3].dd.get(KhoaKieu::Chu), kMauXanhDuong);
    EXPECT_EQ(chosen.o[3].phu->goiY, kGoiYSoSua);
    // A field nobody typed keeps no colour, even on a row where another field was corrected.
    EXPECT_TRUE(chosen.o[2].dd.get(KhoaKieu::Chu).empty());

    // No machine: a red star, "Thiếu số liệu" with what is missing.
    const Dong& unknown = page.row(first + 2);
    EXPECT_EQ(unknown.o[0].gt, "*");
    EXPECT_EQ(unknown.o[0].phu->goiY,
              "Chưa có máy TT37 (Không tra được máy TT37): bấm vào ô để chọn máy TT37");
    EXPECT_EQ(unknown.o[16].gt, "Thiếu số liệu");
    EXPECT_EQ(unknown.o[16].phu->goiY, "Còn thiếu: số ca năm, nguyên giá");
    // No formula either: it would name cells that have no value, and the text would be lost on
    // recalculation.
    EXPECT_TRUE(unknown.o[16].ct.empty());

    BangCaMay empty;
    const Trang none = dungTrangTinhGiaCaMay(parse("{}"), empty);
    EXPECT_EQ(rowText(none, 2), "Giá nhiên liệu, năng lượng: chưa có. Vùng/Khu vực: chưa chọn.");
    // Counted from the end: the notice that there are no machines stands in for the rows, and the
    // legend remains the last line.
    EXPECT_EQ(rowText(none, none.soDong() - 2), kChuaDungMay);
    EXPECT_EQ(rowText(none, none.soDong() - 1), kChuGiaiCaMay);
}

TEST_F(CaMaySheet, FuelSummaryRowsAndTotals)
{
    // `setIn` returns a new project, and the fuel lines from `SetUp` were computed without this
    // base price, so they have to be summed up again before the page is built.
    duAn = json::setIn(duAn, {"caMay", "giaGocNL", "diezel"}, json::Value("18000"));
    bang.nhienLieu = tongHopNhienLieu(duAn, bang.dong, bang.giaNL);
    ASSERT_EQ(bang.nhienLieu.size(), 1U);
    // Assigned and not added, since `SetUp` has already put its own sums into these totals.
    bang.tongChenh = *bang.nhienLieu[0].tongChenh;
    bang.thanhTien = *bang.nhienLieu[0].thanhTien;
    const Trang page = dungTrangNhienLieu(duAn, bang);
    EXPECT_EQ(rowText(page, 0), "BẢNG TỔNG HỢP NHIÊN LIỆU");
    EXPECT_EQ(rowText(page, 1), "Công trình: Nhà A");
    EXPECT_EQ(rowText(page, 3),
              "STT | Tên nhiên liệu | Đơn vị | Hao phí | Giá gốc | Giá hiện tại | "
              "Chênh lệch | Tổng chênh | Thành tiền");
    // Two machines of 2 shifts, both on the data of M101.0101 (43 l, the second by the user's
    // choice): 172 l; × 2 000 and × 20 000. The unknown machine burns nothing.
    EXPECT_EQ(rowText(page, 4), "1 | Dầu Diezel 0,05S | lít | 172 | 18.000 | 20.000 | 2.000 | "
                                "344.000 | 3.440.000");
    const Dong& row = page.row(4);
    EXPECT_EQ(row.o[4].sua(), "nl:diezel:goc");
    EXPECT_EQ(row.o[5].sua(), "nl:diezel:ht");
    // The key the shift price formulas name, so this cell is where their fuel price comes from.
    EXPECT_EQ(row.o[5].khoa.view(), "nl.diezel.ht");
    EXPECT_EQ(row.o[6].ct[0], "{nl.diezel.ht}-{nl.diezel.goc}");
    EXPECT_EQ(row.o[7].ct[0], "ROUND({nl.diezel.kl}*{nl.diezel.chenh};0)");
    // Quantity times price alone, 172 × 20 000 = 3 440 000. The factor 1,03 belongs to the shift
    // price and is not applied here.
    EXPECT_EQ(row.o[8].ct[0], "ROUND({nl.diezel.kl}*{nl.diezel.ht};0)");
    EXPECT_EQ(rowText(page, 5), "Tổng cộng | 344.000 | 3.440.000");
    // With a single fuel the range starts and ends on the same cell. The total row keeps its cells
    // by column, 8 being the amount, although its text shows three entries.
    EXPECT_EQ(page.row(5).o[8].ct[0], "SUM({nl.diezel.tien}:{nl.diezel.tien})");

    BangCaMay empty;
    const Trang none = dungTrangNhienLieu(duAn, empty);
    EXPECT_EQ(rowText(none, none.soDong() - 1), kChuaDungNhienLieu);
}

// A fuel the machines burn but no price is known for has no amounts: the totals sum the lines that
// have, and name only cells the sheet holds, wherever the unpriced line stands.
TEST(FuelSummary, TotalsNameOnlyTheLinesWithAmounts)
{
    // One fuel line of a case; `priced` decides whether it gets a current price and the amounts
    // that follow from it.
    struct Line {
        std::string_view kind;
        bool priced;
    };
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::string sumAmount;  // the amount total's formula, empty for none
        std::string totalText;  // the total row as shown
    };
    // Each priced line: 10 units at 20 000 on a base of 18 000, 20 000 of difference and
    // 200 000 of amount.
    const std::vector<Case> cases = {
        {"unpriced last",
         {{"diezel", true}, {"dien", true}, {"xang", false}},
         "SUM({nl.diezel.tien}:{nl.dien.tien})",
         "Tổng cộng | 40.000 | 400.000"},
        {"unpriced first",
         {{"xang", false}, {"diezel", true}, {"dien", true}},
         "SUM({nl.diezel.tien}:{nl.dien.tien})",
         "Tổng cộng | 40.000 | 400.000"},
        {"unpriced between",
         {{"diezel", true}, {"xang", false}, {"dien", true}},
         "SUM({nl.diezel.tien}:{nl.dien.tien})",
         "Tổng cộng | 40.000 | 400.000"},
        {"none priced", {{"xang", false}}, "", "Tổng cộng"},
    };
    const json::Value duAn = parse(R"({"ten":"Nhà A"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BangCaMay bang;
        for (const Line& line : c.lines) {
            DongNhienLieu fuel;
            fuel.loai = timLoaiNhienLieu(line.kind);
            ASSERT_NE(fuel.loai, nullptr);
            fuel.donVi = "lít";
            fuel.kl = Decimal(10);
            // The base price is set on unpriced lines as well, so it is the absence of a current
            // price that leaves a line without amounts.
            fuel.giaGoc = Decimal(18000);
            // Two priced lines give the 40.000 and 400.000 of the first three cases. The totals
            // are added up here because the page takes them from `bang` and does not sum the lines
            // itself.
            if (line.priced) {
                fuel.giaHienTai = Decimal(20000);
                fuel.chenhLech = Decimal(2000);
                fuel.tongChenh = Decimal(20000);
                fuel.thanhTien = Decimal(200000);
                bang.tongChenh += *fuel.tongChenh;
                bang.thanhTien += *fuel.thanhTien;
            }
            bang.nhienLieu.push_back(fuel);
        }
        const Trang page = dungTrangNhienLieu(duAn, bang);
        const std::size_t last = page.soDong() - 1;
        EXPECT_EQ(rowText(page, last), c.totalText);
        const Dong& total = page.row(last);
        // With no priced line the total has no formula at all, so the list must be tested before
        // its first entry is read.
        const std::string amount = total.o[8].ct.empty() ? "" : std::string(total.o[8].ct[0]);
        EXPECT_EQ(amount, c.sumAmount);
        std::string difference = c.sumAmount;
        // Derives the difference formula from the amount formula, so that both totals must span
        // the same lines. The 6 is the length of ".tien}", and the loop ends because the
        // replacement does not contain that text. "{nl.dien.tien}" becomes "{nl.dien.tongChenh}".
        for (std::size_t at; (at = difference.find(".tien}")) != std::string::npos;) {
            difference.replace(at, 6, ".tongChenh}");
        }
        EXPECT_EQ(total.o[7].ct.empty() ? "" : std::string(total.o[7].ct[0]), difference);
        // Every key a total names is a cell of the sheet.
        std::vector<std::string> keys;
        for (std::size_t row = 0; row < page.soDong(); ++row) {
            for (const O& cell : page.row(row).o) {
                keys.emplace_back(cell.khoa.view());
            }
        }
        // Takes out each name between braces; from the first formula these are "nl.diezel.tien"
        // and "nl.dien.tien". An empty formula has no brace, so the loop does not run.
        for (std::size_t open = amount.find('{'); open != std::string::npos;
             open = amount.find('{', open + 1)) {
            const std::string named = amount.substr(open + 1, amount.find('}', open) - open - 1);
            EXPECT_NE(std::find(keys.begin(), keys.end(), named), keys.end()) << named;
        }
    }
}

TEST(CaMayEdit, TypedCellsStoreTheMachinesCorrectionsAndFuelPrices)
{
    const json::Value duAn = parse(R"({"caMay":{"sua":{"M1":{"khauHao":"15"}}}})");
    struct Case {
        std::string_view key;
        std::string_view typed;
        std::optional<std::string_view> stored;  // caMay afterwards; none: no change
    };
    // An empty text removes a correction, and with the last one the whole record goes, hence "{}".
    // No change is reported for a value already stored, a text that is no number in a number
    // field, the field `ten`, an unknown fuel, or a key of another kind. The fuel text is accepted
    // as written, and "20.500" is stored with its dot.
    const std::vector<Case> cases = {
        {"cm:M1:soCaNam", "250", R"({"sua":{"M1":{"khauHao":"15","soCaNam":"250"}}})"},
        {"cm:M1:khauHao", "", "{}"},
        {"cm:M1:khauHao", "15", std::nullopt},
        {"cm:M1:soCaNam", "nhiều", std::nullopt},
        {"cm:M1:nhienLieu", "30 lít xăng", R"({"sua":{"M1":{"khauHao":"15",
            "nhienLieu":"30 lít xăng"}}})"},
        {"cm:M101.0115-2:heSoNLP", "1,05", R"({"sua":{"M1":{"khauHao":"15"},
            "M101.0115-2":{"heSoNLP":"1,05"}}})"},
        {"cm:M1:ten", "Máy", std::nullopt},
        {"nl:diezel:ht", "20.500",
         R"({"sua":{"M1":{"khauHao":"15"}},"giaNL":{"diezel":"20.500"}})"},
        {"nl:dien:goc", "1800", R"({"sua":{"M1":{"khauHao":"15"}},"giaGocNL":{"dien":"1800"}})"},
        {"nl:dau-hoa:ht", "1", std::nullopt},
        {"nl:diezel:ht", "x", std::nullopt},
        {"tb:1:ma", "x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::string(c.typed));
        const std::optional<json::Value> out = suaOCaMay(duAn, c.key, c.typed);
        // Must stop the case on a mismatch, because `c.stored` is dereferenced below whenever
        // there is a result.
        ASSERT_EQ(out.has_value(), c.stored.has_value());
        if (out) {
            const json::Value& record = out->get("caMay");
            // Removing the last entry removes `caMay` itself, so a missing record is compared as
            // an empty one.
            EXPECT_EQ(record.isNull() ? parse("{}") : record, parse(*c.stored));
        }
    }
}

TEST(CaMayEdit, TheCellMenuOffersTheMachineDataAndTheDefaultMachineBack)
{
    const json::Value duAn = parse(R"({"caMay":{"sua":{"M1":{"khauHao":"15"}},
        "chonTT37":{"M1":"M101.0101"}}})");
    const std::vector<LenhSheet> typed = lenhOCaMay(duAn, "cm:M1:khauHao");
    ASSERT_EQ(typed.size(), 2U);
    EXPECT_EQ(typed[0].nhan, kLenhVeSoLieu);
    EXPECT_TRUE(typed[0].bat);
    // The depreciation rate was the only correction, so taking it back removes `sua` as a whole
    // and not just the field.
    EXPECT_TRUE(json::getIn(typed[0].ap(duAn), {"caMay", "sua"}).isNull());
    EXPECT_EQ(typed[1].nhan, kLenhVeMayMacDinh);
    EXPECT_TRUE(typed[1].bat);
    EXPECT_TRUE(json::getIn(typed[1].ap(duAn), {"caMay", "chonTT37"}).isNull());
    // A cell of the machine data and a machine on its mapping: nothing to take back.
    const std::vector<LenhSheet> plain = lenhOCaMay(parse("{}"), "cm:M2:soCaNam");
    // Both commands are listed even when there is nothing to undo; they are switched off through
    // `bat`, and the second says why in its hint.
    ASSERT_EQ(plain.size(), 2U);
    EXPECT_FALSE(plain[0].bat);
    EXPECT_FALSE(plain[1].bat);
    EXPECT_EQ(plain[1].goiY, "Đang dùng máy mặc định theo bảng ghép");
    // The menu belongs to the machine cells; a fuel price cell gets no commands.
    EXPECT_TRUE(lenhOCaMay(duAn, "nl:diezel:ht").empty());
}

TEST(CaMayChooser, MachinesFoundByTheNormsNameAndTheDefaultMachine)
{
    // The search text is the start of the name up to the first comma, opening parenthesis or
    // number, without the space before it. A name that begins with a number leaves nothing to
    // search for.
    EXPECT_EQ(cauTimMay("Máy đào một gầu, bánh xích, dung tích gầu 0,8 m³"), "Máy đào một gầu");
    EXPECT_EQ(cauTimMay("Máy ủi 110 CV"), "Máy ủi");
    EXPECT_EQ(cauTimMay("Cần trục (tháp)"), "Cần trục");
    EXPECT_EQ(cauTimMay("180"), "");

    const json::Value plain = parse("{}");
    const std::string key = khoaBamMay("M101.0101", "Máy đào một gầu, bánh xích 0,8 m³");
    // The key carries the row's code and the shortened name, so the chooser can find machines from
    // the key alone.
    EXPECT_EQ(key, "camay:M101.0101:Máy đào một gầu");
    const std::vector<LuaChonO> found = bamOCaMay(plain, key);
    ASSERT_FALSE(found.empty());
    // The list is capped at 40 choices, however many machines match.
    EXPECT_LE(found.size(), 40U);
    // Finds a choice by its full label, which is the code, two spaces and the machine's name; a
    // change in that layout makes the lookups below fail.
    const auto pick = [](const std::vector<LuaChonO>& choices, std::string_view label) {
        return std::find_if(choices.begin(), choices.end(),
                            [&](const LuaChonO& c) { return c.nhan == label; });
    };
    const auto excavator =
        pick(found, "M101.0101  Máy đào một gầu, bánh xích, dung tích gầu 0,8 m³");
    ASSERT_NE(excavator, found.end());
    // Choosing writes the choice; the chooser then offers the way back and marks the choice.
    const json::Value chosen = excavator->ap(plain);
    // The row's code is the key and the chosen machine the value. The two happen to be equal here,
    // and the choice is stored all the same.
    EXPECT_EQ(json::getIn(chosen, {"caMay", "chonTT37", "M101.0101"}).stringOr(), "M101.0101");
    const std::vector<LuaChonO> again = bamOCaMay(chosen, key);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front().nhan, "Về máy mặc định");
    EXPECT_NE(pick(again, "✓ M101.0101  Máy đào một gầu, bánh xích, dung tích gầu 0,8 m³"),
              again.end());
    // Going back removes the only choice, and the emptied `caMay` record goes with it.
    EXPECT_TRUE(again.front().ap(chosen).get("caMay").isNull());
    // A key without a machine code and a key with another prefix both give an empty list.
    EXPECT_TRUE(bamOCaMay(plain, "camay:").empty());
    EXPECT_TRUE(bamOCaMay(plain, "boNam:1").empty());
}

// The trucks the materials' freight uses are priced by the shift price sheet, without shifts: the
// freight fixture's sand and bricks take the 5 T tipper M1 and the flatbed M3; a task that works
// the flatbed keeps its shifts (0,05 per 10 t × 2) and lists it once; choosing the 7 T tipper for
// sand lists that one instead.
TEST(CaMayTrucks, TheTrucksOfTheFreightAreListed)
{
    // A price source that finds no file, so the rows listed below depend on the project and the
    // lookup alone.
    const NguonGiaTep none([](std::string_view) { return std::optional<std::string>(); },
                           std::nullopt);
    const TraMa traMa = freight_test::lookup();
    struct Case {
        json::Value duAn;
        std::vector<std::pair<std::string, std::string>> rows;  // code, shifts
    };
    const json::Value plain = freight_test::project();
    // The second task works the flatbed for 2 × 0,05 = 0,1 shifts. The expected text is "0.1" with
    // a point, because `toPlainString` does not use the comma of the sheet's cells.
    const json::Value working = test_support::document(
        R"([{"id": "t1", "loai": "congtac", "ten": "Xây tường", "ma": "AB.1", "klNhap": "10"},)"
        R"( {"id": "t2", "loai": "congtac", "ten": "Chở gạch", "ma": "AM.24111", "klNhap": "2"}])",
        freight_test::projectFields());
    // The third case changes the vehicle for sand and leaves the bricks on M3; the last one clears
    // the freight routes, after which no truck is listed.
    const std::vector<Case> cases = {
        {plain, {{"M1", "0"}, {"M3", "0"}}},
        {working, {{"M1", "0"}, {"M3", "0.1"}}},
        {json::setIn(plain, {"cuocOto", "dong", "CAT", "xe"}, json::Value("2")),
         {{"M2", "0"}, {"M3", "0"}}},
        {json::setIn(plain, {"cuocOto", "tuyen"}, json::Value()), {}},
    };
    for (const Case& c : cases) {
        const BangCaMay sheet = bangCaMayDuAn(c.duAn, none, traMa);
        std::vector<std::pair<std::string, std::string>> rows;
        for (const DongCaMay& row : sheet.dong) {
            rows.emplace_back(row.ma, row.kl.toPlainString());
        }
        EXPECT_EQ(rows, c.rows);
        // The list of machines to choose for must count the freight trucks too, or a truck could
        // be priced on the sheet without being offered there.
        EXPECT_EQ(mayCanChon(c.duAn, traMa).size(), c.rows.size());
    }
    const std::vector<MayCanTinh> trucks = xeCuocDuAn(plain, traMa);
    // Stops the test before the two entries are read by index.
    ASSERT_EQ(trucks.size(), 2U);
    EXPECT_EQ(trucks[0].ten, "Ô tô tự đổ 5 T");
    EXPECT_EQ(trucks[1].ten, "Ô tô vận tải thùng 5 T");
}

// The source table's choices store `caMay.nguonNL`, the default "/1,08" and the newest period as
// nothing, and a choice that changes nothing or names no such field is refused.
TEST(CaMayChooser, TheSourceChoicesStoreTheFuelPriceSource)
{
    const json::Value plain = parse("{}");
    const json::Value kept = parse(R"({"ten":"A","caMay":{"nguonNL":{"cachGia":"tcbc",)"
                                   R"("kyXD":"2026-10-23-1500"}}})");
    struct Case {
        const json::Value* before;
        std::string_view field;
        std::string_view value;
        std::optional<std::string_view> after;  // caMay.nguonNL as text; none: refused
    };
    // A default is stored by leaving it out, so choosing it on an empty project changes nothing,
    // while on a project that has the field it removes that field and keeps the other. "khong" is
    // a real choice and is stored, unlike the empty text that stands for the newest period.
    const std::vector<Case> cases = {
        {&plain, "kyXD", "2026-10-23-1500", R"({"kyXD":"2026-10-23-1500"})"},
        {&plain, "kyXD", "khong", R"({"kyXD":"khong"})"},
        {&plain, "kyDien", "khong", R"({"kyDien":"khong"})"},
        {&plain, "cachGia", "tcbc", R"({"cachGia":"tcbc"})"},
        {&plain, "cachGia", "chia-108", std::nullopt},
        {&plain, "kyXD", "", std::nullopt},
        {&plain, "vung", "2", std::nullopt},
        {&kept, "cachGia", "chia-108", R"({"kyXD":"2026-10-23-1500"})"},
        {&kept, "kyXD", "", R"({"cachGia":"tcbc"})"},
        {&kept, "kyXD", "2026-10-23-1500", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<json::Value> after = chonNguonNL(*c.before, c.field, c.value);
        SCOPED_TRACE(std::string(c.field) + "=" + std::string(c.value));
        ASSERT_EQ(after.has_value(), c.after.has_value());
        if (after) {
            EXPECT_EQ(json::getIn(*after, {"caMay", "nguonNL"}), parse(*c.after));
        }
    }
    // Back to the newest and "/1,08": the record goes with its last entry.
    const json::Value newest = *chonNguonNL(*chonNguonNL(kept, "kyXD", ""), "cachGia", "chia-108");
    EXPECT_TRUE(newest.get("caMay").isNull());
    // The clean-up stops at `caMay`; the project's other fields survive.
    EXPECT_EQ(newest.get("ten").stringOr(), "A");

    // The product is stored per fuel, under `matHang`, so one fuel's choice leaves the others
    // alone.
    const std::optional<json::Value> product = chonMatHangNL(plain, "xang", "Xăng RON 95-III");
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(json::getIn(*product, {"caMay", "nguonNL", "matHang", "xang"}).stringOr(),
              "Xăng RON 95-III");
    EXPECT_FALSE(chonMatHangNL(*product, "xang", "Xăng RON 95-III").has_value());
    // Electricity has no product to choose, and an unknown fuel is refused in the same way.
    EXPECT_FALSE(chonMatHangNL(plain, "dien", "Điện").has_value());
    EXPECT_FALSE(chonMatHangNL(plain, "khac", "X").has_value());
    EXPECT_EQ(khoaSuaNhienLieu("diezel", "ht"), "nl:diezel:ht");
    // A key made by `khoaSuaNhienLieu` must be one that `suaOCaMay` understands, so the typed
    // price is followed through to where it is stored.
    EXPECT_EQ(suaOCaMay(plain, khoaSuaNhienLieu("diezel", "ht"), "20.000")
                  ->get("caMay")
                  .get("giaNL")
                  .get("diezel")
                  .stringOr(),
              "20.000");
}

}  // namespace
}  // namespace velor::sheets
