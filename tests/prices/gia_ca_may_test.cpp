/*
 * Checks how a machine's price per shift is worked out, from the carried machine tables to the
 * prices written into a project. The usual path first finds the machine data for a norms code,
 * next collects fuel prices from typed values, published periods or a material, and then combines
 * both with the crew's wages into one row. A row lacking an input stays unpriced and says what is
 * missing. The later tests apply finished rows to the project, check the apply button, and cover
 * loading and the rounding of wages.
 */
#include "core/prices/gia_ca_may.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/json.h"
#include "data/embedded.h"

namespace velor {
namespace {

// Takes the canonical form with a decimal point. The result is opened unchecked, so the text must
// be valid.
Decimal dec(std::string_view text)
{
    return *Decimal::fromCanonical(text);
}

// A text that does not parse becomes an empty value and no error, so a typing mistake in a test's
// JSON shows up as missing data.
json::Value parsed(std::string_view text)
{
    return json::parse(text).value.value_or(json::Value());
}

class GiaCaMay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both tables are loaded anew for each test. A failed assertion in SetUp keeps the test
        // body from running on empty tables.
        Result<SoLieuMay> data = docSoLieuMay(embedded::mayTt37());
        ASSERT_TRUE(data) << data.error().message;
        soLieu = std::move(data).value();
        Result<GhepMay> mapping = docGhepMay(embedded::ghepMayTt38());
        ASSERT_TRUE(mapping) << mapping.error().message;
        ghep = std::move(mapping).value();
    }

    // Follows the usual order: find the machine for the code, then price it with the given fuel
    // and the fixture's wages. The name matters for crews whose wage group depends on it.
    DongCaMay price(const json::Value& duAn, std::string_view ma, std::string_view ten,
                    const std::map<std::string, GiaNhienLieu, std::less<>>& fuel) const
    {
        const MayCuaMa m = mayCuaMa(duAn, ma, &soLieu, &ghep);
        return tinhCaMay(duAn, {std::string(ma), std::string(ten), Decimal(1)}, m, fuel, wages);
    }

    // Passes no period and no fuel material, so prices can come only from those typed under
    // caMay.giaNL.
    static std::map<std::string, GiaNhienLieu, std::less<>> typedFuel(const json::Value& duAn)
    {
        return giaNhienLieu(duAn, NguonNhienLieu{}, {}, GiaDuAn(duAn));
    }

    SoLieuMay soLieu;
    GhepMay ghep;
    // The Thanh Hóa sample's first region, as the wage document carries it.
    LuongThoMay wages{parsed(R"({"ma":"II","gia":{"van-hanh-may":"318000","lai-xe":"335000",
        "thuyen-truong":"412000","thuy-thu":"305000","may-truong-bien":"398000"}})"),
                      Decimal(1), 0};
};

// 809 944 000 × 0,17 × 0,9 ÷ 280 and the rest worked by hand (diesel typed at 20 000 đồng/lít).
TEST_F(GiaCaMay, TheWorkedExampleMachine)
{
    const json::Value duAn = parsed(R"({"caMay":{"giaNL":{"diezel":"20000"}}})");
    const DongCaMay row = price(duAn, "M101.0101", "Máy đào 0,8 m³", typedFuel(duAn));
    EXPECT_EQ(row.may.cach, "ghep");
    EXPECT_EQ(row.nguyenGia, Decimal(809'944'000));
    EXPECT_EQ(row.heSoThuHoi, dec("0.1"));
    // 0,9 is one minus the salvage share 0,1, so 809 944 000 × 0,17 × 0,9 = 123 921 432. The next
    // two numerators are 0,058 and 0,05 of the same price. The quotients over 280 shifts stay
    // unrounded and only the final price is rounded; rounding each part first could shift the sum.
    EXPECT_EQ(row.cKH, Decimal(123'921'432) / Decimal(280));
    EXPECT_EQ(row.cSC, Decimal(46'976'752) / Decimal(280));
    EXPECT_EQ(row.cK, Decimal(40'497'200) / Decimal(280));
    EXPECT_EQ(row.cNL, Decimal(885'800));  // 43 × 20 000 × 1,03
    EXPECT_EQ(row.cNC, Decimal(318'000));
    EXPECT_EQ(row.heSoNLP, "1,03");
    // 442 576,54 + 167 774,11 + 144 632,86 + 885 800 + 318 000 = 1 958 783,51
    EXPECT_EQ(row.gia, Decimal(1'958'784));
    EXPECT_TRUE(row.thieu.empty());
}

TEST_F(GiaCaMay, MachineKindsOfTheData)
{
    // X.BIEN and X.MAZUT are codes made up in the project and reach their machine data only
    // through chonTT37.
    const json::Value duAn =
        parsed(R"({"caMay":{"giaNL":{"diezel":"20000","xang":"21000","mazut":"14000","dien":"2000"},
                  "chonTT37":{"X.BIEN":"M110.0301","X.MAZUT":"M112.0101"}}})");
    const auto fuel = typedFuel(duAn);
    struct Case {
        std::string_view ma;
        // An empty optional means that the row must lack the value, as with the fuel cost of the
        // heavy oil machine.
        std::optional<Decimal> heSoThuHoi, cNL, cNC;
        std::string heSoNLP;
        std::vector<std::string> thieu;
    };
    // The wages add up by crew: 318 000 + 335 000 = 653 000 for operator and driver, 412 000 + 305
    // 000 = 717 000 for the tug, and 954 000 is three times 318 000. Two factors joined by " / "
    // belong to two fuels, each multiplied by its own before adding: 494 400 + 29 400 = 523 800.
    const std::vector<Case> cases = {
        // 18 500 000 đồng: below 30 000 000, no salvage; 3 lít xăng × 21 000 × 1,02
        {"M101.0501", Decimal(0), Decimal(64'260), Decimal(318'000), "1,02", {}},
        // 5,5 kWh × 2 000 × 1,05
        {"M104.0101", dec("0.1"), Decimal(11'550), Decimal(318'000), "1,05", {}},
        // 24 × 20 000 × 1,03 + 14 × 2 000 × 1,05; crew of one operator
        {"M106.0301", dec("0.1"), Decimal(523'800), Decimal(318'000), "1,03 / 1,05", {}},
        // an operator and a driver
        {"M104.0501", dec("0.1"), Decimal(803'400), Decimal(653'000), "1,03", {}},
        // a sea-going tug: the master and the sailor of the sea groups; 152 × 20 000 × 1,03
        {"X.BIEN", dec("0.1"), Decimal(3'131'200), Decimal(717'000), "1,03", {}},
        // heavy oil has no factor of its own: the electricity after it is not reached
        {"X.MAZUT", dec("0.1"), std::nullopt, Decimal(954'000), "1,05", {"hệ số nhiên liệu phụ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ma));
        const DongCaMay row = price(duAn, c.ma, "", fuel);
        EXPECT_EQ(row.heSoThuHoi, c.heSoThuHoi);
        EXPECT_EQ(row.cNL, c.cNL);
        EXPECT_EQ(row.cNC, c.cNC);
        EXPECT_EQ(row.heSoNLP, c.heSoNLP);
        EXPECT_EQ(row.thieu, c.thieu);
        // A price exists exactly when nothing is missing; a partial sum is never offered as a
        // price.
        EXPECT_EQ(row.gia.has_value(), c.thieu.empty());
    }
}

TEST_F(GiaCaMay, TypedFactorPricesTheHeavyOilMachine)
{
    const json::Value duAn = parsed(R"({"caMay":{"giaNL":{"mazut":"14000","dien":"2000"},
        "chonTT37":{"X":"M112.0101"},"sua":{"X":{"heSoNLP":"1,01","soCaNam":" "}}}})");
    const DongCaMay row = price(duAn, "X", "", typedFuel(duAn));
    // (130 × 14 000 + 180 × 2 000) × 1,01: the typed factor counts for every fuel of the machine
    EXPECT_EQ(row.cNL, Decimal(2'201'800));
    EXPECT_EQ(row.heSoNLP, "1,01");
    EXPECT_EQ(row.soCaNam, Decimal(200));  // a blank typed value keeps the data's
    // The blank soCaNam is not counted as an edit, so only the factor is reported as changed.
    EXPECT_EQ(row.daSua, std::vector<std::string>{"heSoNLP"});
    EXPECT_TRUE(row.gia.has_value());
}

TEST_F(GiaCaMay, MissingInputsKeepTheMachineUnpriced)
{
    const json::Value duAn = parsed(R"({"caMay":{"sua":{"M101.0201":{"soCaNam":"0"}},
        "chonTT37":{"M101.0202":"M109.0101"}}})");
    const auto fuel = typedFuel(duAn);
    // The message names the fuel by its full name and not by the key diezel.
    EXPECT_EQ(price(duAn, "M101.0101", "", fuel).thieu,
              std::vector<std::string>{"giá Dầu Diezel 0,05S"});
    const DongCaMay noShifts = price(duAn, "M101.0201", "", fuel);
    // Zero shifts a year counts as missing because the yearly costs are divided by it; the cost
    // that needs it stays empty. It is reported ahead of the other missing inputs.
    EXPECT_EQ(noShifts.thieu.front(), "số ca năm");
    EXPECT_FALSE(noShifts.cKH.has_value());

    const MayCuaMa m = mayCuaMa(duAn, "M101.0101", &soLieu, &ghep);
    const json::Value typed = parsed(R"({"caMay":{"giaNL":{"diezel":"20000"}}})");
    // A default LuongThoMay holds no region's wages. The message tells the user where to choose
    // the region instead of naming each crew member.
    const DongCaMay noRegion =
        tinhCaMay(typed, {"M101.0101", "", Decimal(1)}, m, typedFuel(typed), LuongThoMay{});
    EXPECT_EQ(noRegion.thieu,
              std::vector<std::string>{"đơn giá nhân công (chọn khu vực ở Bảng tính lương)"});
    const json::Value unknownCrew = parsed(
        R"({"caMay":{"giaNL":{"diezel":"20000"},"sua":{"M101.0101":{"nhanCong":"2 thợ phụ"}}}})");
    // The missing item names the trade that has no wage group and leaves out the number of people.
    EXPECT_EQ(price(unknownCrew, "M101.0101", "", typedFuel(unknownCrew)).thieu,
              std::vector<std::string>{"nhóm của \"thợ phụ\""});
}

TEST_F(GiaCaMay, MachineOfANormsCode)
{
    const json::Value duAn =
        parsed(R"({"caMay":{"chonTT37":{"M101.0102":"M101.0151","M101.0103":"KHONG.CO"}}})");
    // The ending "-2" is dropped for the search, so both spellings of the code reach the same
    // machine.
    const MayCuaMa same = mayCuaMa(duAn, "M101.0115-2", &soLieu, &ghep);
    EXPECT_EQ(same.maTT37, "M101.0115");
    EXPECT_EQ(mayCuaMa(duAn, "M101.0115", &soLieu, &ghep).maTT37, "M101.0115");
    const MayCuaMa chosen = mayCuaMa(duAn, "M101.0102", &soLieu, &ghep);
    EXPECT_EQ(chosen.cach, "tay");
    EXPECT_EQ(chosen.maTT37, "M101.0151");
    // maGoc keeps the project's own code beside the chosen machine's, so the row can still be
    // traced to the norms.
    EXPECT_EQ(chosen.maGoc, "M101.0102");
    // a choice of a machine the data lacks falls back on the mapping
    EXPECT_EQ(mayCuaMa(duAn, "M101.0103", &soLieu, &ghep).cach, "ghep");
    const MayCuaMa unmatched = mayCuaMa(duAn, "M109.0401", &soLieu, &ghep);
    EXPECT_EQ(unmatched.may, nullptr);
    EXPECT_FALSE(unmatched.lyDoTrong.empty());
    // The reason comes from the mapping's list of unmatched codes. A code found neither there nor
    // in the data, such as Z.0001 below, gets a general text.
    EXPECT_EQ(unmatched.lyDoTrong, ghep.khongKhop.at("M109.0401"));
    // This code exists in the machine data itself and is taken directly, which cach tells apart
    // from a mapped or hand-picked machine.
    EXPECT_EQ(mayCuaMa(duAn, "M112.0101", &soLieu, &ghep).cach, "trung-ma");
    EXPECT_EQ(mayCuaMa(duAn, "Z.0001", &soLieu, &ghep).lyDoTrong, "Không tra được máy TT37");
    // Null tables are allowed and mean that the data is still being loaded; the reason says which
    // of the two is awaited.
    EXPECT_EQ(mayCuaMa(duAn, "M101.0101", nullptr, &ghep).lyDoTrong, "Đang đọc số liệu máy TT37");
    EXPECT_EQ(mayCuaMa(duAn, "M101.0101", &soLieu, nullptr).lyDoTrong, "Đang đọc bảng ghép máy");
}

// Every machine of the carried norms is mapped to a machine of the data or says why not.
TEST_F(GiaCaMay, EveryNormsMachineIsMapped)
{
    const json::Value norms = parsed(embedded::tt38DinhMuc());
    std::size_t machines = 0;
    // Materials and labour share this table with the machines; the first element of an entry gives
    // its kind, and M marks a machine.
    for (const auto& entry : *norms.get("vatTu").asObject()) {
        if (entry.value[0].stringOr() != "M") {
            continue;
        }
        ++machines;
        SCOPED_TRACE(std::string(entry.key));
        // An empty project rules out choices made by hand, so the mapping alone is tested.
        const MayCuaMa m = mayCuaMa(json::Value(), entry.key, &soLieu, &ghep);
        EXPECT_TRUE(m.cach == "ghep" || ghep.khongKhop.contains(entry.key));
    }
    // Without this check the loop would pass on a table in which no entry is marked M.
    EXPECT_GT(machines, 0U);
    EXPECT_GE(soLieu.size(), 200U);
}

TEST(NhienLieu, FuelTexts)
{
    // The text is split at "+" and each part read as an amount and a unit: kWh stands for
    // electricity, "lít diezel" for diesel. A comma is the decimal sign, so "5,5 kWh" gives 5.5.
    const std::vector<MucNhienLieu> items = docNhienLieu("24 lít diezel + 14 kWh");
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].soLuong, Decimal(24));
    EXPECT_EQ(items[0].loai, "diezel");
    EXPECT_EQ(items[1].soLuong, Decimal(14));
    EXPECT_EQ(items[1].loai, "dien");
    const std::vector<MucNhienLieu> comma = docNhienLieu("5,5 kWh");
    ASSERT_EQ(comma.size(), 1U);
    EXPECT_EQ(comma[0].soLuong, dec("5.5"));
    // A part whose unit is no known fuel gives no item at all. Likewise "lít dầu" below has no
    // kind, because it does not say which oil is meant.
    EXPECT_TRUE(docNhienLieu("2 kg que hàn").empty());
    EXPECT_EQ(loaiCuaDonVi("lít Diesel"), "diezel");
    EXPECT_EQ(loaiCuaDonVi("kg MAZUT"), "mazut");
    EXPECT_EQ(loaiCuaDonVi("lít xăng"), "xang");
    EXPECT_EQ(loaiCuaDonVi("lít dầu"), std::nullopt);
}

// A source over the embedded files with a store that is always empty. An absent carried file is an
// error, an absent store file is not.
class NguonCarried : public NguonGia {
public:
    Result<std::string> docNhung(std::string_view tep) const override
    {
        if (const std::optional<std::string_view> bytes = embedded::bangGia(tep)) {
            return std::string(*bytes);
        }
        return EvalError{std::string(tep) + ": 404"};
    }
    Result<std::optional<std::string>> docKho(std::string_view) const override
    {
        return std::optional<std::string>();
    }
};

// Carried periods: the newest fuel period (99/TCBC-BCT) and the region file, which lists some
// communes of Thanh Hóa for region 2 and names no Hà Nội commune at all.
TEST(NhienLieu, PricesOfThePeriods)
{
    const NguonCarried nguon;
    const Decimal tax = dec("1.08");
    struct Case {
        // An empty diezel means that the prices are not compared in that case; the region and the
        // electricity price are checked for all.
        std::string_view duAn;
        std::optional<int> vung;
        std::optional<Decimal> diezel, mazut;
    };
    // The place is found despite extra spaces and the word "Xã", which gives region 2 and diesel
    // at 19 240 ÷ 1,08, about 17 814,81. Hạc Thành gives no region, and Hà Nội falls to region 1.
    // With cachGia "tcbc" the published price is not divided by 1,08, while mazut takes the factor
    // 0,87 either way.
    const std::vector<Case> cases = {
        {R"({"luongNC":{"maTinh":"thanh-hoa","diaBan":"Xã  Mường   Lát"}})", 2,
         Decimal(19240) / tax, Decimal(16750) / tax * dec("0.87")},
        {R"({"luongNC":{"maTinh":"thanh-hoa","diaBan":"Hạc Thành"}})", std::nullopt, std::nullopt,
         std::nullopt},
        {R"({"luongNC":{"maTinh":"ha-noi"}})", 1, Decimal(18860) / tax,
         Decimal(16420) / tax * dec("0.87")},
        {R"({"luongNC":{"maTinh":"ha-noi"},"caMay":{"nguonNL":{"cachGia":"tcbc"}}})", 1,
         Decimal(18860), Decimal(16420) * dec("0.87")},
        {R"({"luongNC":{"maTinh":"ha-noi"},"caMay":{"nguonNL":{"kyXD":"2026-10-23-1500"}}})", 1,
         std::nullopt, std::nullopt},
        {R"({})", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.duAn));
        const json::Value duAn = parsed(c.duAn);
        const NguonNhienLieu source = docNguonNhienLieu(duAn, nguon);
        EXPECT_TRUE(source.loi.empty());
        EXPECT_EQ(source.vung, c.vung);
        const auto prices = giaNhienLieu(duAn, source, {}, GiaDuAn(duAn));
        if (c.diezel) {
            EXPECT_EQ(prices.at("diezel").gia, c.diezel);
            EXPECT_EQ(prices.at("mazut").gia, c.mazut);
            EXPECT_EQ(prices.at("xang").matHang, "Xăng E5 RON 92-II");
        }
        // Electricity does not depend on the fuel region, so it is priced even for the empty
        // project.
        EXPECT_EQ(prices.at("dien").gia, dec("2204.0655"));
    }
    // An older period is read when chosen, at its own prices.
    const json::Value older = parsed(cases[4].duAn);
    const NguonNhienLieu source = docNguonNhienLieu(older, nguon);
    ASSERT_TRUE(source.kyXangDau.has_value());
    EXPECT_EQ(source.kyXangDau->ky, "2026-10-23-1500");
}

TEST(NhienLieu, WithoutAPeriodTheFuelMaterialIsPriced)
{
    const NguonCarried nguon;
    // "khong" switches off both the fuel and the electricity period, so that neither can supply a
    // price.
    const json::Value duAn = parsed(R"({"luongNC":{"maTinh":"ha-noi"},
        "caMay":{"nguonNL":{"kyXD":"khong","kyDien":"khong"}},"giaThongBao":{"V0099":"17500"}})");
    const NguonNhienLieu source = docNguonNhienLieu(duAn, nguon);
    EXPECT_FALSE(source.kyXangDau.has_value());
    const auto prices = giaNhienLieu(duAn, source, {{"diezel", "V0099"}}, GiaDuAn(duAn));
    // The material's price is taken as it stands, without the division by 1,08 that period prices
    // get. Fuels without a material keep an entry that has no price.
    EXPECT_EQ(prices.at("diezel").gia, Decimal(17500));
    EXPECT_EQ(prices.at("diezel").nguon, "vat-lieu");
    EXPECT_FALSE(prices.at("xang").gia.has_value());
    EXPECT_FALSE(prices.at("dien").gia.has_value());
}

TEST(ApDung, WritesPricedMachinesOnly)
{
    // One row with a price and one without; the second code already has the published price 5,
    // which must survive.
    DongCaMay priced;
    priced.ma = "M101.0101";
    priced.gia = Decimal(1'958'784);
    DongCaMay missing;
    missing.ma = "M101.0102";
    const json::Value duAn = parsed(R"({"giaThongBao":{"M101.0102":"5"}})");
    const json::Value out = apDungGiaCaMay(duAn, {priced, missing});
    // The price is written twice: as the published price and under daAp as a record of what this
    // table set. Comparing the two later shows which prices still come from here.
    EXPECT_EQ(json::getIn(out, {"giaThongBao", "M101.0101"}).stringOr(), "1958784");
    EXPECT_EQ(json::getIn(out, {"caMay", "daAp", "M101.0101"}).stringOr(), "1958784");
    EXPECT_EQ(json::getIn(out, {"giaThongBao", "M101.0102"}).stringOr(), "5");
    EXPECT_TRUE(json::getIn(out, {"caMay", "daAp", "M101.0102"}).isNull());
}

TEST(DocMotLan, AFailedReadIsTriedAgain)
{
    int reads = 0;
    // The first read fails on broken JSON and later ones would succeed, so the counter shows what
    // is kept.
    DocMotLan<SoLieuMay> once([&]() -> Result<SoLieuMay> {
        ++reads;
        return reads == 1 ? docSoLieuMay("{") : docSoLieuMay(embedded::mayTt37());
    });
    const auto first = once.lay();
    ASSERT_FALSE(first);
    EXPECT_TRUE(first.error().message.starts_with("Không đọc được số liệu máy TT37 ("));
    ASSERT_TRUE(once.lay());
    ASSERT_TRUE(once.lay());
    // A failure is not kept, so the second call reads again; its success is kept, and the third
    // call reads nothing.
    EXPECT_EQ(reads, 2);
    EXPECT_FALSE(docGhepMay(R"({"dinhDang":"x"})"));
}

// The apply button and its status over the machines' prices, published prices and applied ones.
TEST(ApDung, ButtonStatesAndTexts)
{
    // Makes a row with just a code and, if given, a price; the button's state depends on nothing
    // else in these cases.
    const auto row = [](std::string_view ma, std::optional<int> gia) {
        DongCaMay r;
        r.ma = std::string(ma);
        if (gia) {
            r.gia = Decimal(*gia);
        }
        return r;
    };
    struct Case {
        std::string_view duAn;
        std::vector<DongCaMay> dong;
        NutApDung nut;
        std::string_view trangThai;
    };
    // In the first case A changes from 10 to 11 and B gets its first price, while C has none and
    // is not counted, hence two. In the fourth case nothing can be calculated, yet the published 9
    // equals its applied record, so the button still counts it as done.
    const std::vector<Case> cases = {
        {R"({"giaThongBao":{"A":"10"}})",
         {row("A", 11), row("B", 5), row("C", std::nullopt)},
         NutApDung::Cho,
         "2 máy sẽ đổi giá"},
        {R"({"giaThongBao":{"A":"11","B":"5"},"caMay":{"daAp":{"A":"11","B":"5"}}})",
         {row("A", 11), row("B", 5)},
         NutApDung::Xong,
         "2 giá máy lấy từ bảng này (chữ xanh)"},
        // Typed as "11.000,0" equals 11 000; no applied record: nothing to do.
        {R"({"giaThongBao":{"A":"11.000,0"}})",
         {row("A", 11000)},
         NutApDung::Tat,
         "Giá máy đang dùng đã đúng theo bảng này"},
        {R"({"giaThongBao":{"A":"9"},"caMay":{"daAp":{"A":"9"}}})",
         {row("A", std::nullopt)},
         NutApDung::Xong,
         "1 giá máy lấy từ bảng này (chữ xanh)"},
        {R"({})",
         {row("A", std::nullopt)},
         NutApDung::Tat,
         "Nhập giá nhiên liệu, năng lượng để tính giá ca máy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.duAn));
        const TinhTrangCaMay state = tinhTrangCaMay(parsed(c.duAn), c.dong);
        EXPECT_EQ(state.nut, c.nut);
        EXPECT_EQ(state.trangThai, c.trangThai);
    }
    // Applying the waiting prices makes the button done.
    const json::Value applied = apDungGiaCaMay(parsed(cases[0].duAn), cases[0].dong);
    // A and B now match both the published and the applied values, and the unpriced C does not
    // hold back the finished state.
    const TinhTrangCaMay after = tinhTrangCaMay(applied, cases[0].dong);
    EXPECT_EQ(after.nut, NutApDung::Xong);
    EXPECT_EQ(after.trangThai, "2 giá máy lấy từ bảng này (chữ xanh)");
}

}  // namespace
}  // namespace velor

namespace velor {
namespace {

// The crew's wages take the general coefficient and the rounding of the wage settings; an engineer
// of a machine named for the sea is of the sea-going group.
TEST(LuongThoMay, CoefficientRoundingAndSeaGroups)
{
    const json::Value duAn = json::parse(R"({"luongNC":{"heSo":"1,1","lamTron":-3},
        "caMay":{"sua":{"T":{"nhanCong":"1 máy trưởng + 2 thủy thủ"}}}})")
                                 .value.value_or(json::Value());
    const LuongThoMay luong = luongThoMay(
        duAn, json::parse(R"({"gia":{"may-truong-bien":"398000","may-truong-song":"372000",
            "thuy-thu":"305000"}})")
                  .value.value_or(json::Value()));
    // The machine is empty, so the crew can come only from the project's caMay.sua entry for T.
    // Just the name varies between the calls, and with it the group of the engineer.
    const auto cNC = [&](std::string_view ten) {
        return tinhCaMay(duAn, {"T", std::string(ten), Decimal(1)}, MayCuaMa{}, {}, luong).cNC;
    };
    // 398 000 × 1,1 = 437 800 -> 438 000; 305 000 × 1,1 = 335 500 -> 336 000 (half away from zero)
    EXPECT_EQ(cNC("Tàu kéo biển 360 CV"), Decimal(438'000 + 2 * 336'000));
    // 372 000 × 1,1 = 409 200 -> 409 000
    EXPECT_EQ(cNC("Tàu kéo 150 CV"), Decimal(409'000 + 2 * 336'000));
}

}  // namespace
}  // namespace velor
