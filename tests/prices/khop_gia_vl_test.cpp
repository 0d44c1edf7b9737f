/*
 * Checks how a project's materials are matched to the lines of a material price table and how the
 * chosen prices are written into the project. Names and units are first brought to one form; name
 * variants and token search then give candidate lines, and a suggestion marks one of them as sure
 * or none. Row states are worked out from these suggestions, and applying the rows returns a new
 * project document, which later steps take as their input. The tests share one table, loaded on
 * first use.
 */
#include "core/prices/khop_gia_vl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/json.h"
#include "core/prices/lap_gia_vl.h"
#include "vat_lieu_fixture.h"

namespace velor {
namespace {

using vat_lieu_fixture::checked;
using vat_lieu_fixture::period;

// A parse error is recorded as a test failure, but a null value is still returned, so the calling
// test runs on instead of dereferencing an empty optional.
json::Value parse(std::string_view text)
{
    json::Parsed parsed = json::parse(text);
    EXPECT_TRUE(parsed.value.has_value()) << parsed.error;
    return parsed.value.value_or(json::Value());
}

// Built on the first call and shared by the tests after it, so it is handed out as const.
const BangGiaVatLieu& table()
{
    static const BangGiaVatLieu loaded(checked(period("aaa", 1), vat_lieu_fixture::kTable).duLieu);
    return loaded;
}

// Searches return line indexes, not ids. This turns them into the ids of the fixture's lines,
// keeping the order; -1 marks a line without a numeric id.
std::vector<double> ids(const BangGiaVatLieu& bang, const std::vector<std::uint32_t>& lines)
{
    std::vector<double> out;
    for (const std::uint32_t k : lines) {
        out.push_back(bang.line(k).get("id").numberOr(-1));
    }
    return out;
}

TEST(KhopGiaVL, UnitsAndNamesAsMatchingComparesThem)
{
    const std::pair<std::string_view, std::string_view> units[] = {
        {"M³", "m3"}, {" m 2 ", "m2"}, {"Lit", "lít"}, {"md", "m"}, {"Tan", "tấn"}, {"kg", "kg"}};
    for (const auto& [typed, normal] : units) {
        EXPECT_EQ(chuanHoaDonVi(typed), normal) << typed;
    }
    // The tone mark moves when the vowel pair ends the syllable, Hoà to hòa and Thuỷ to thủy, but
    // Hoạt and thoát keep theirs because a consonant follows. A closing "các loại" is dropped,
    // while "loại 1" stays. Blanks around x go only between sizes.
    const std::pair<std::string_view, std::string_view> names[] = {
        {"Xi măng PC 30", "xi măng pc30"},
        {"Xi măng  PCB   40 ", "xi măng pcb40"},
        {"Đá 1 x 2", "đá 1x2"},
        {"Gạch các loại", "gạch"},
        {"Ống thoát nước Hoà Phát", "ống thoát nước hòa phát"},
        {"Sơn Thuỷ tinh", "sơn thủy tinh"},
        {"Hoạt chất khoáng", "hoạt chất khoáng"},
        {"Ống nhựa loại 1, thoát nước", "ống nhựa loại 1, thoát nước"},
        {"Tấm 1,2 x 2,4m", "tấm 1,2x2,4m"},
    };
    for (const auto& [typed, normal] : names) {
        EXPECT_EQ(chuanHoaTen(typed), normal) << typed;
    }
    EXPECT_EQ(tuCuaTen("thép tròn d10, (loại 1)."),
              (std::vector<std::string>{"thép", "tròn", "d10", "loại", "1"}));
    EXPECT_EQ(khoaVatLieu("Đá dăm 1 x 2", "M3"), "đá dăm 1x2|m3");
}

TEST(KhopGiaVL, NameVariants)
{
    // The order of the variants counts: the shorter name comes before the full one. A stone
    // without a size is widened to three common sizes, and a name that fits no rule gives an empty
    // list.
    EXPECT_EQ(bienTheTen("đá dăm 1x2"), (std::vector<std::string>{"đá 1x2", "đá dăm 1x2"}));
    EXPECT_EQ(bienTheTen("đá dăm"),
              (std::vector<std::string>{"đá dăm", "đá 1x2", "đá 2x4", "đá 4x6"}));
    EXPECT_EQ(bienTheTen("cát vàng hạt to").front(), "cát vàng");
    EXPECT_EQ(bienTheTen("đinh 5cm"), (std::vector<std::string>{"đinh"}));
    EXPECT_TRUE(bienTheTen("đinh tán").empty());
    EXPECT_EQ(bienTheTen("ống nhựa pvc d90"),
              (std::vector<std::string>{"ống nhựa pvc", "ống pvc"}));
    EXPECT_TRUE(bienTheTen("sơn lót").empty());
}

TEST(KhopGiaVL, PackedLinesAndConversion)
{
    const json::Value drum = parse(R"({"ten": "Sơn", "donVi": "kg", "quyCach": "Thùng 18 kg"})");
    const json::Value bag = parse(R"({"ten": "Xi măng", "donVi": "Kg", "quyCach": "bao 50kg"})");
    const json::Value loose = parse(R"({"ten": "Xi măng", "donVi": "tấn", "quyCach": "rời"})");
    const json::Value canned = parse(R"({"ten": "Nhựa", "donVi": "m3", "quyCach": "can 30 lít"})");
    EXPECT_TRUE(laDongDongGoi(drum));
    EXPECT_TRUE(laDongDongGoi(bag));
    EXPECT_FALSE(laDongDongGoi(loose));
    EXPECT_FALSE(laDongDongGoi(canned));  // packed words count only for kg and litres
    // The factor turns a price per line unit into a price per material unit: from tấn to kg it is
    // 0,001, from kg to tấn 1000. A packed line gives none even though both units are kg, and
    // neither do units of different kinds such as m3 and m2.
    EXPECT_EQ(quyDoiTuDong("kg", drum), std::nullopt);
    EXPECT_EQ(quyDoiTuDong("kg", loose), "0,001");
    EXPECT_EQ(quyDoiTuDong("tấn", parse(R"({"donVi": "kg"})")), "1000");
    EXPECT_EQ(quyDoiTuDong("m³", parse(R"({"donVi": "M3"})")), "1");
    EXPECT_EQ(quyDoiTuDong("m3", parse(R"({"donVi": "m2"})")), std::nullopt);
}

TEST(KhopGiaVL, TheCheckDropsBrokenLinesOfEveryKind)
{
    const DuLieuKy data = checked(period("aaa", 1), vat_lieu_fixture::kTable);
    // Both counts belong to the fixture's table, so a line added there has to be reflected here.
    EXPECT_EQ(data.canhBao.size(), 6u);
    EXPECT_EQ(table().dong().size(), 8u);
}

TEST(KhopGiaVL, TokenSearchAndSuggestions)
{
    const BangGiaVatLieu& bang = table();
    const std::vector<std::string> stone = {"đá", "1x2"};
    EXPECT_EQ(ids(bang, bang.timTheoTu(stone, "m3")), (std::vector<double>{1, 2}));
    EXPECT_TRUE(bang.timTheoTu(stone, "tấn").empty());
    EXPECT_EQ(ids(bang, bang.timTheoTu(std::vector<std::string>{"đá", "2x4"}, "m3")),
              (std::vector<double>{3}));
    // The first token must lead the line's name.
    EXPECT_TRUE(bang.timTheoTu(std::vector<std::string>{"1x2"}, "m3").empty());

    // "Đá dăm 1x2" finds the "Đá 1x2" lines through its variant, the cheaper first; two prices,
    // so no sure match; in one area, that area's line, still no sure match ("dăm" is not in it).
    const GoiYVatLieu all = goiYVatLieu(bang, "Đá dăm 1x2", "m3", "", json::Value());
    EXPECT_EQ(ids(bang, all.ungVien), (std::vector<double>{2, 1}));
    EXPECT_FALSE(all.chac.has_value());
    const GoiYVatLieu city = goiYVatLieu(bang, "Đá dăm 1x2", "m3", "tp", json::Value());
    EXPECT_EQ(ids(bang, city.ungVien), (std::vector<double>{1}));
    EXPECT_FALSE(city.chac.has_value());
    // Named as the table names it, the one line of the area is sure.
    const GoiYVatLieu sure = goiYVatLieu(bang, "Đá 1x2", "m3", "tp", json::Value());
    ASSERT_TRUE(sure.chac.has_value());
    EXPECT_EQ(bang.line(*sure.chac).get("id").numberOr(0), 1);
    // Dropping trailing tokens: "Thép tròn D10 loại 1" finds the steel after two tries.
    EXPECT_EQ(ids(bang, goiYVatLieu(bang, "Thép tròn D10 loại 1", "kg", "", json::Value()).ungVien),
              (std::vector<double>{4}));
    // A packed line is a candidate, never the sure match.
    const GoiYVatLieu paint = goiYVatLieu(bang, "Sơn chống thấm", "kg", "", json::Value());
    EXPECT_EQ(ids(bang, paint.ungVien), (std::vector<double>{5}));
    EXPECT_FALSE(paint.chac.has_value());
}

TEST(KhopGiaVL, RememberedMatchIsFoundAgainByItsSixValuesAndArea)
{
    const BangGiaVatLieu& bang = table();
    // Renumbered: found by name, unit and area.
    const json::Value renumbered =
        parse(R"({"id": 99, "ten": "Đá 1x2", "donVi": "m3", "khuVuc": "nc", "quyDoi": "1"})");
    ASSERT_TRUE(bang.timLai(renumbered).has_value());
    EXPECT_EQ(bang.line(*bang.timLai(renumbered)).get("id").numberOr(0), 2);
    // Id 1 exists with this name and unit, but the remembered value lacks the area, so the id
    // alone does not bring the line back.
    EXPECT_FALSE(bang.timLai(parse(R"({"id": 1, "ten": "Đá 1x2", "donVi": "m3"})")).has_value());
    // A remembered line of another area is taken in the chosen area first.
    const GoiYVatLieu moved = goiYVatLieu(bang, "Đá dăm 1x2", "m3", "tp", renumbered);
    ASSERT_TRUE(moved.chac.has_value());
    EXPECT_EQ(bang.line(*moved.chac).get("id").numberOr(0), 1);
    EXPECT_EQ(moved.quyDoi, "1");
}

constexpr std::string_view kProject = R"({
    "gia": {"DA": "300.000", "THEP": "14.000", "SON": "90.000", "CAT": "400.000"},
    "giaThongBao": {"CAT": "410.000"},
    "cuocOto": {"daAp": {"CAT": "20.000"}}})";

// Each row is code, name and unit. GACH has no price in the project and no line in the table,
// which gives the row without candidates.
std::vector<VatLieuCanGia> materials()
{
    return {{"DA", "Đá 1x2", "m3"},
            {"THEP", "Thép tròn D10", "kg"},
            {"SON", "Sơn chống thấm", "kg"},
            {"CAT", "Cát vàng", "m3"},
            {"GACH", "Gạch ốp lát", "viên"}};
}

TEST(KhopGiaVL, RowStatesAndApplying)
{
    const json::Value doc = parse(kProject);
    const std::vector<DongLapGia> rows = dongLapGia(doc, table(), materials(), "tp", json::Value());
    ASSERT_EQ(rows.size(), 5u);
    // Stone: 350 000 against the base 300 000.
    EXPECT_EQ(rows[0].trangThai, "doi");
    EXPECT_EQ(rows[0].giaMoi->toString(), "350000");
    // Steel in kg against a line in tấn: 15 000 000 × 0,001 = 15 000.
    EXPECT_EQ(rows[1].trangThai, "doi");
    EXPECT_EQ(rows[1].quyDoi, "0,001");
    EXPECT_EQ(rows[1].giaMoi->toString(), "15000");
    // The packed paint line is not matched; sand keeps its hand-typed published price.
    EXPECT_EQ(rows[2].trangThai, "chua-chon");
    EXPECT_EQ(rows[2].soUngVien, 1u);
    EXPECT_EQ(rows[3].trangThai, "chua-chon");
    // The published price 410.000 wins over the base 400.000 as the current price.
    EXPECT_EQ(rows[3].giaHienTai->toString(), "410000");
    EXPECT_EQ(rows[4].trangThai, "chua-chon");
    EXPECT_EQ(rows[4].soUngVien, 0u);

    const KyGia v1 = period("sha-1", 1);
    const KetQuaLapGia applied = lapGiaVatLieu(doc, v1, "tp", rows);
    const json::Value& after = applied.duAn;
    EXPECT_EQ(after.get("giaThongBao").get("DA").stringOr(), "350000");
    EXPECT_EQ(after.get("giaThongBao").get("THEP").stringOr(), "15000");
    // Sand was not matched, so its text stays as typed with the dot, while the applied prices are
    // written without separators.
    EXPECT_EQ(after.get("giaThongBao").get("CAT").stringOr(), "410.000");
    EXPECT_TRUE(after.get("giaThongBao").get("SON").isNull());
    const json::Value& record = after.get("giaVL");
    EXPECT_EQ(json::write(record.get("daAp").get("THEP")), R"({"gia":"15000","sha256":"sha-1"})");
    EXPECT_EQ(record.get("khuVuc").stringOr(), "tp");
    EXPECT_EQ(record.get("dangDung").get("sha256").stringOr(), "sha-1");
    EXPECT_EQ(record.get("dangDung").get("phienBan").numberOr(0), 1);
    EXPECT_EQ(record.get("ban").asArray()->size(), 1u);
    // The factor 0,001 was derived from the units and is not recorded with the match, so this
    // reads as empty.
    EXPECT_EQ(record.get("khop").get("THEP").get("quyDoi").stringOr(), "");
    EXPECT_EQ(record.get("khop").get("DA").get("ten").stringOr(), "Đá 1x2");
    EXPECT_EQ(after.get("bangGia").stringOr(), "Thanh Hóa, kỳ 07/2026");
    EXPECT_EQ(applied.daNhoThem.count("thép tròn d10|kg"), 1u);

    // Applied prices are matched again automatically, and kept when equal ("giu"); a second
    // version that raises the steel moves it, and both versions stay in `ban`.
    const std::vector<DongLapGia> again =
        dongLapGia(after, table(), materials(), "tp", json::Value());
    EXPECT_EQ(again[0].trangThai, "giu");
    const BangGiaVatLieu second(checked(period("sha-2", 2), vat_lieu_fixture::kTableV2).duLieu);
    const std::vector<DongLapGia> renewed =
        dongLapGia(after, second, materials(), "tp", json::Value());
    EXPECT_EQ(renewed[0].trangThai, "giu");
    EXPECT_EQ(renewed[1].trangThai, "doi");
    EXPECT_EQ(renewed[1].giaMoi->toString(), "15500");
    // Only the steel moves to the second version. The stone still has its price from sha-1, so
    // that version must stay in the record beside sha-2.
    std::vector<DongLapGia> steelOnly = {renewed[1]};
    const json::Value later = lapGiaVatLieu(after, period("sha-2", 2), "tp", steelOnly).duAn;
    const json::Array& versions = *later.get("giaVL").get("ban").asArray();
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].get("sha256").stringOr(), "sha-1");  // the stone still comes from it
    EXPECT_EQ(versions[1].get("sha256").stringOr(), "sha-2");
    EXPECT_EQ(later.get("giaVL").get("daAp").get("DA").get("sha256").stringOr(), "sha-1");
}

TEST(KhopGiaVL, ApplyingOnlyTypedPricesLeavesTheTableRecord)
{
    const json::Value doc = parse(kProject);
    // No rows are passed, only typed prices. "91.000,5" loses its thousands dot and keeps the
    // decimal comma, and an empty text removes the published sand price 410.000. With no table
    // line applied, neither giaVL nor bangGia is written.
    const json::Value applied =
        lapGiaVatLieu(doc, period("sha-1", 1), "", {}, {{"SON", "91.000,5"}, {"CAT", ""}}).duAn;
    EXPECT_TRUE(applied.get("giaVL").isNull());
    EXPECT_TRUE(applied.get("bangGia").isNull());
    EXPECT_EQ(applied.get("giaThongBao").get("SON").stringOr(), "91000,5");
    EXPECT_TRUE(applied.get("giaThongBao").get("CAT").isNull());
}

}  // namespace
}  // namespace velor
