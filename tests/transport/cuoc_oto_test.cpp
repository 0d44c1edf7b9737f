/*
 * Checks truck freight from the group table through to the price of a material: a group is found
 * by code or guessed from a name, its trucks come from the norms, each material gets a freight
 * row, and the results are written back into the project. Most tests start from the shared
 * project, change one setting, rebuild the table with bangCuocOto and compare the row. Decimals
 * are compared as text, where "none" stands for a value that could not be worked out. The apply
 * tests rebuild the table from the changed document before asking for the button state, because
 * that state compares the rows with the freight already stored in the document.
 */
#include "core/transport/cuoc_oto.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/prices/gia_hien_tai.h"
#include "tests/transport/freight_fixture.h"

namespace velor {
namespace {

using freight_test::lookup;
using freight_test::project;
using test_support::text;

// The result points into table.dong, so it is good only while that table lives. A code without a
// row gives null.
const DongCuocOto* rowOf(const BangCuocOto& table, std::string_view ma)
{
    for (const DongCuocOto& row : table.dong) {
        if (row.ma == ma) {
            return &row;
        }
    }
    return nullptr;
}

// Joins the names of the missing inputs in the order the row lists them. A complete row gives an
// empty string, so the case tables can write "" for nothing missing.
std::string missing(const DongCuocOto& row)
{
    std::string out;
    for (const std::string_view item : row.thieu) {
        out += out.empty() ? "" : ", ";
        out += item;
    }
    return out;
}

TEST(FreightGroups, CarriedTableReads)
{
    EXPECT_EQ(loiNhomCuoc(), "");
    ASSERT_EQ(dsNhomCuoc().size(), 14U);
    const NhomCuoc* sand = timNhomCuoc("AM.231");
    ASSERT_NE(sand, nullptr);
    EXPECT_EQ(sand->ten, "cát");
    // The unit label follows theoTan: false gives 10m³ and true gives 10tấn. The conversion of
    // each material's own unit depends on this.
    EXPECT_FALSE(sand->theoTan);
    // The count of truck sizes the group may have, not of those found: the norms of this fixture
    // yield only two trucks for sand.
    EXPECT_EQ(sand->soXe, 4);
    EXPECT_EQ(nhanDonViNhom(*sand), "10m³/1km");
    const NhomCuoc* precast = timNhomCuoc("AM.251");
    ASSERT_NE(precast, nullptr);
    EXPECT_TRUE(precast->theoTan);
    EXPECT_EQ(precast->soXe, 3);
    EXPECT_EQ(nhanDonViNhom(*precast), "10tấn/1km");
    // A code between two carried groups gives null, not a neighbouring group.
    EXPECT_EQ(timNhomCuoc("AM.233"), nullptr);
}

TEST(FreightGroups, GuessedFromTheName)
{
    // The guess ignores case and outer spaces and wants the keyword as a whole word at the front:
    // "Gỗ," matches, "Cátxi" does not, and mortar is not taken for cement although its name
    // contains "xi măng". A name that leaves the group open, such as plain "Gạch", gets none, so
    // the user has to choose.
    const struct {
        const char* ten;
        const char* nhom;  // empty: none
    } cases[] = {
        {"Cát vàng", "AM.231"},
        {"  cát đen ", "AM.231"},
        {"CÁT", "AM.231"},
        {"Cátxi", ""},
        {"Đất đồi", "AM.232"},
        {"Đá dăm 1x2", "AM.234"},
        {"Đá 1x2", "AM.234"},
        {"Cấp phối đá dăm loại 1", "AM.234"},
        {"Đá hộc", "AM.235"},
        {"Đá xẻ", ""},
        {"Gạch xây không nung", "AM.241"},
        {"Gạch block 10x20x40", "AM.241"},
        {"Gạch bê tông", "AM.241"},
        {"Gạch ốp tường 30x60", "AM.242"},
        {"gạch granit 60x60", "AM.242"},
        {"Gạch lá dừa", "AM.242"},
        {"Gạch", ""},
        {"Gạch vỡ", ""},
        {"Ngói 22 viên/m²", "AM.243"},
        {"Xi măng PCB40", "AM.244"},
        {"XI MĂNG trắng", "AM.244"},
        {"Thép tròn D10", "AM.245"},
        {"Sắt vuông 14x14", "AM.245"},
        {"Thépxyz", ""},
        {"Nhựa đường 60/70", "AM.246"},
        {"Bitum nhũ tương", "AM.246"},
        {"Gỗ ván cầu công tác", "AM.247"},
        {"Gỗ", "AM.247"},
        {"Gỗ,", "AM.247"},
        {"Cấu kiện bê tông đúc sẵn", ""},
        {"Ống cống bê tông D600", "AM.261"},
        {"Cọc bê tông 30x30", "AM.271"},
        {"Cột bê tông ly tâm", "AM.271"},
        {"Vữa xi măng mác 75", ""},
        {"Sơn chống gỉ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const NhomCuoc* nhom = doanNhomCuoc(c.ten);
        // No group is turned into "" here to match the empty entries of the table.
        EXPECT_EQ(nhom != nullptr ? nhom->ma : "", c.nhom) << c.ten;
    }
}

TEST(FreightGroups, TrucksFromTheNorms)
{
    // A norm code is the group code, a size digit and a band digit, so AM.23112 is sand, size 1,
    // band 2. dinhMuc holds the bands from index 0: up to 1 km, up to 10 km, up to 60 km and
    // beyond.
    const std::vector<XeCuoc> sand = xeCuaNhom(*timNhomCuoc("AM.231"), lookup());
    ASSERT_EQ(sand.size(), 2U);  // size 3 has no machine line, size 4 no norm
    EXPECT_EQ(sand[0].co, 1);
    EXPECT_EQ(sand[0].maMay, "M1");
    EXPECT_EQ(sand[0].tenMay, "Ô tô tự đổ 5 T");
    EXPECT_EQ(text(sand[0].dinhMuc[0]), "0.052");
    EXPECT_EQ(text(sand[0].dinhMuc[2]), "0.0114");
    EXPECT_EQ(text(sand[0].dinhMuc[3]), "0.01083");  // 0,0114 × 0,95
    EXPECT_EQ(sand[1].maMay, "M2");
    EXPECT_EQ(text(sand[1].dinhMuc[1]), "0.0142");
    // The norm beyond 60 km is derived from band 3, so a truck without band 3 lacks both.
    EXPECT_EQ(text(sand[1].dinhMuc[2]), "none");
    EXPECT_EQ(text(sand[1].dinhMuc[3]), "none");

    const std::vector<XeCuoc> bricks = xeCuaNhom(*timNhomCuoc("AM.241"), lookup());
    ASSERT_EQ(bricks.size(), 1U);
    EXPECT_EQ(bricks[0].maMay, "M3");  // "other machines" is no truck
    EXPECT_EQ(text(bricks[0].dinhMuc[0]), "0.05");
    // The carried table knows this group but the norms have no code for it, which gives an empty
    // list.
    EXPECT_TRUE(xeCuaNhom(*timNhomCuoc("AM.232"), lookup()).empty());
}

TEST(FreightOfMaterial, ProjectWorkedByHand)
{
    // Held in a variable because the row pointers below go into it.
    const auto table = bangCuocOto(project(), lookup());
    // The kilometres of a route fill the four bands in travel order, each weighted by the factor
    // of its road class. Their products with the norms add up to the shifts in caMay, and freight
    // is shifts × shift price × conversion, rounded to whole đồng. The conversion turns one unit
    // of the material into the unit of the norm: 1 kg is 0,0001 of 10 tấn. Paint lacks a group and
    // says so; earth is set to no trucking, so it has no freight and nothing missing.
    const struct {
        const char* ma;
        const char* nhom;
        bool doan;
        const char* maDinhMuc;
        const char* quyDoi;
        const char* nhan;
        const char* caMay;
        const char* giaCa;
        const char* cuoc;
        const char* thieu;
    } cases[] = {
        // 1 × 0,052 + 9 × 0,0187 + 2 × 0,0114 = 0,2431; × 2.000.000 × 0,1 = 48.620.
        {"CAT", "AM.231", true, "AM.2311x", "0.1", "10m³/m³", "0.2431", "2000000", "48620", ""},
        // 1,5 × 0,043 + 9,4 × 0,0155 + 34 × 0,0095 + 10,2 × 0,009025 = 0,625255;
        // × 1.500.000 × 0,0001 = 93,78825 -> 94.
        {"XM", "AM.244", true, "AM.2441x", "0.0001", "10tấn/kg", "0.625255", "1500000", "94", ""},
        // 0,05 + 9 × 0,02 + 2 × 0,01 = 0,25; × 1.500.000 × 0,00023 = 86,25 -> 86.
        {"GACH", "AM.241", true, "AM.2411x", "0.00023", "10tấn/viên", "0.25", "1500000", "86", ""},
        // 1,35 × 0,05 + 2,7 × 0,02 = 0,1215; × 1.500.000 × 0,1 = 18.225.
        {"THEP", "AM.245", true, "AM.2451x", "0.1", "10tấn/tấn", "0.1215", "1500000", "18225", ""},
        {"SON", "", false, "", "none", "", "none", "none", "none", "nhóm vật liệu"},
        {"DAT", "", false, "", "none", "", "none", "none", "none", ""},
    };
    // Stops on a different row count, since an extra row would go unnoticed in the loop. The
    // labour line of the same norm must not become a row.
    ASSERT_EQ(table->dong.size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ma);
        const DongCuocOto* row = rowOf(*table, c.ma);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->nhom != nullptr ? row->nhom->ma : "", c.nhom);
        EXPECT_EQ(row->nhomDoan, c.doan);
        EXPECT_EQ(row->maDinhMuc, c.maDinhMuc);
        EXPECT_EQ(text(row->quyDoi), c.quyDoi);
        EXPECT_EQ(row->nhanQuyDoi, c.nhan);
        EXPECT_EQ(text(row->caMay), c.caMay);
        EXPECT_EQ(text(row->giaCa), c.giaCa);
        EXPECT_EQ(text(row->cuoc), c.cuoc);
        EXPECT_EQ(missing(*row), c.thieu);
    }
    // This flag tells earth from paint, whose other values in the table above are the same apart
    // from the missing input.
    EXPECT_TRUE(rowOf(*table, "DAT")->khongChon);
    // The brick conversion is typed in the project; the one for sand follows from its unit.
    EXPECT_TRUE(rowOf(*table, "GACH")->quyDoiGo);
    EXPECT_FALSE(rowOf(*table, "CAT")->quyDoiGo);
    // Five pieces come from two segments cut at the band limits: L5 from 0 to 1 and 1 to 5 km,
    // then L2 from 5 to 10, 10 to 60 and 60 to 75 km.
    EXPECT_EQ(rowOf(*table, "XM")->theoBac.size(), 5U);
    // The route key is the source when there is one, so sand and bricks from the quarry share a
    // route. Steel names no source and falls back to its own code.
    EXPECT_EQ(rowOf(*table, "GACH")->khoaTuyen, "nguon:Mỏ cát Hàm Rồng");
    EXPECT_EQ(rowOf(*table, "THEP")->khoaTuyen, "vl:THEP");
    // The same inputs give the very same table.
    const json::Value once = project();
    // Compares addresses, not contents. Both results live until the comparison is over, so equal
    // addresses mean one shared table, even though each call gets its own lookup.
    EXPECT_EQ(bangCuocOto(once, lookup()).get(), bangCuocOto(once, lookup()).get());
}

// One material's settings changed, against the project's sand row.
TEST(FreightOfMaterial, MissingInputsAndChoices)
{
    // A brick weight is in tấn, so 0,0023 ÷ 10 = 0,00023, the same as the typed conversion. A
    // weight of zero stays as 0 and counts as missing, unlike a typed zero conversion, which falls
    // back to the unit. A truck position out of range falls back to the first truck. Where a norm
    // is missing, the absent price of the second tipper is not reported as well. The older route
    // gives 0,5 × 1,8 × 0,043 = 0,0387 shifts, and × 1.500.000 × 0,0001 = 5,805, rounded to 6.
    const struct {
        const char* name;
        const char* ma;
        const char* settings;  // cuocOto.dong[ma]
        const char* maDinhMuc;
        const char* quyDoi;
        const char* caMay;
        const char* giaCa;
        const char* cuoc;
        const char* thieu;
    } cases[] = {
        {"bricks without conversion", "GACH", R"({"nguon": "Mỏ cát Hàm Rồng"})", "AM.2411x", "none",
         "0.25", "1500000", "none", "quy đổi đơn vị"},
        {"bricks by weight", "GACH", R"({"nguon": "Mỏ cát Hàm Rồng", "trongLuong": "0,0023"})",
         "AM.2411x", "0.00023", "0.25", "1500000", "86", ""},
        // As in the other transport tools, a typed zero is no typed conversion.
        {"a typed zero conversion", "CAT", R"({"nguon": "Mỏ cát Hàm Rồng", "quyDoi": "0"})",
         "AM.2311x", "0.1", "0.2431", "2000000", "48620", ""},
        {"bricks weighing nothing", "GACH", R"({"nguon": "Mỏ cát Hàm Rồng", "trongLuong": "0"})",
         "AM.2411x", "0", "0.25", "1500000", "none", "quy đổi đơn vị"},
        {"second truck without a band-3 norm", "CAT", R"({"nguon": "Mỏ cát Hàm Rồng", "xe": "2"})",
         "AM.2312x", "0.1", "none", "none", "none", "định mức"},
        {"a truck position that does not exist", "CAT",
         R"({"nguon": "Mỏ cát Hàm Rồng", "xe": "7"})", "AM.2311x", "0.1", "0.2431", "2000000",
         "48620", ""},
        {"typed shift price", "CAT", R"({"nguon": "Mỏ cát Hàm Rồng", "giaCa": "1.800.000"})",
         "AM.2311x", "0.1", "0.2431", "1800000", "43758", ""},
        {"no route", "CAT", R"({})", "AM.2311x", "0.1", "none", "2000000", "none", "cung đường"},
        {"chosen group without trucks", "CAT", R"({"nguon": "Mỏ cát Hàm Rồng", "nhom": "AM.232"})",
         "AM.232x", "0.1", "none", "none", "none", "định mức"},
        {"paint chosen as cement", "SON", R"({"nhom": "AM.244"})", "AM.2441x", "0.0001", "none",
         "1500000", "none", "cung đường"},
        {"older one-segment route", "SON",
         R"({"nhom": "AM.244", "cuLy": "0,5", "loaiDuong": "L6"})", "AM.2441x", "0.0001", "0.0387",
         "1500000", "6", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json::Value doc = project();
        // Replaces the whole settings object of the material, which is why the cases repeat the
        // source: left out, the material would lose its route.
        doc = json::setIn(doc, {"cuocOto", "dong", c.ma}, test_support::parse(c.settings));
        const auto table = bangCuocOto(doc, lookup());
        const DongCuocOto* row = rowOf(*table, c.ma);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->maDinhMuc, c.maDinhMuc);
        EXPECT_EQ(text(row->quyDoi), c.quyDoi);
        EXPECT_EQ(text(row->caMay), c.caMay);
        EXPECT_EQ(text(row->giaCa), c.giaCa);
        EXPECT_EQ(text(row->cuoc), c.cuoc);
        EXPECT_EQ(missing(*row), c.thieu);
    }
}

TEST(FreightOfMaterial, ShiftPriceMissing)
{
    // Shifts need only the route and the norm, so they are still worked out without a price; only
    // the freight is lost.
    const json::Value doc = json::eraseIn(project(), {"gia", "M1"});
    const DongCuocOto* row = rowOf(*bangCuocOto(doc, lookup()), "CAT");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->caMay), "0.2431");
    EXPECT_EQ(missing(*row), "giá ca máy");
    EXPECT_EQ(text(row->cuoc), "none");
}

// Reads the applied freight into a sorted map, so the comparison does not depend on the order of
// the keys in the document. Without such an object the map is empty.
std::map<std::string, std::string> appliedOf(const json::Value& doc)
{
    std::map<std::string, std::string> out;
    if (const json::Object* applied = json::getIn(doc, {"cuocOto", "daAp"}).asObject()) {
        for (const auto& [code, value] : *applied) {
            out[std::string(code)] = std::string(value.stringOr());
        }
    }
    return out;
}

TEST(ApplyFreight, WritesEveryNonZeroFreightAndTheButtonFollows)
{
    const json::Value before = project();
    const auto rows = bangCuocOto(before, lookup());
    // Four materials have a freight and none is applied yet. Paint and earth have no freight and
    // are not counted.
    const TinhTrangCuoc pending = tinhTrangCuoc(before, rows->dong);
    EXPECT_EQ(pending.nut, NutApDung::Cho);
    EXPECT_EQ(pending.trangThai, "4 vật liệu sẽ đổi cước");

    const json::Value applied = apDungCuocOto(before, rows->dong);
    EXPECT_EQ(appliedOf(applied),
              (std::map<std::string, std::string>{
                  {"CAT", "48620"}, {"GACH", "86"}, {"THEP", "18225"}, {"XM", "94"}}));
    // The rows must be built from the document that now holds the applied freight.
    const auto after = bangCuocOto(applied, lookup());
    const TinhTrangCuoc done = tinhTrangCuoc(applied, after->dong);
    EXPECT_EQ(done.nut, NutApDung::Xong);
    EXPECT_EQ(done.soDoi, 0U);
    EXPECT_EQ(done.trangThai, "4 vật liệu đã cộng cước vào giá");
    // The price rule adds the freight to the material's price.
    EXPECT_EQ(text(giaHienTai(applied, "CAT", "VL")), "48620");

    // The sand's route gone: its applied freight is pending, and applying removes it.
    const json::Value noRoute = json::eraseIn(applied, {"cuocOto", "dong", "CAT", "nguon"});
    const auto changed = bangCuocOto(noRoute, lookup());
    EXPECT_EQ(soCuocSeDoi(noRoute, changed->dong), 1U);
    EXPECT_EQ(appliedOf(apDungCuocOto(noRoute, changed->dong)).count("CAT"), 0U);
}

TEST(ApplyFreight, PendingCount)
{
    // Applied and computed freight are compared as numbers, so "48.620" equals 48620. An applied
    // code without a row counts as a change because applying would remove it, and a text that is
    // no number counts as different.
    const struct {
        const char* name;
        const char* daAp;
        std::size_t soDoi;
        NutApDung nut;
    } cases[] = {
        {"nothing applied", R"({})", 4, NutApDung::Cho},
        {"all applied, written with grouping",
         R"({"CAT": "48.620", "GACH": "86", "THEP": "18225", "XM": "94"})", 0, NutApDung::Xong},
        {"one differs", R"({"CAT": "48619", "GACH": "86", "THEP": "18225", "XM": "94"})", 1,
         NutApDung::Cho},
        {"a code no longer in the project",
         R"({"CAT": "48620", "GACH": "86", "THEP": "18225", "XM": "94", "CU": "5"})", 1,
         NutApDung::Cho},
        {"an unreadable applied text",
         R"({"CAT": "abc", "GACH": "86", "THEP": "18225", "XM": "94"})", 1, NutApDung::Cho},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json::Value doc =
            json::setIn(project(), {"cuocOto", "daAp"}, test_support::parse(c.daAp));
        const TinhTrangCuoc state = tinhTrangCuoc(doc, bangCuocOto(doc, lookup())->dong);
        EXPECT_EQ(state.soDoi, c.soDoi);
        EXPECT_EQ(state.nut, c.nut);
    }

    // With no freight settings there is nothing computed and nothing applied, so the button is off
    // and the status asks for a route instead of reporting zero changes.
    const json::Value bare = freight_test::project(R"("gia": {})");
    const TinhTrangCuoc off = tinhTrangCuoc(bare, bangCuocOto(bare, lookup())->dong);
    EXPECT_EQ(off.nut, NutApDung::Tat);
    EXPECT_EQ(off.trangThai, "Nhập cung đường để tính cước");
}

TEST(ApplyFreight, TrucksInUse)
{
    // Trucks are listed once however many materials use them, and rows without a group add none.
    const auto rows = bangCuocOto(project(), lookup());
    EXPECT_EQ(xeDangDung(rows->dong), (std::vector<std::string>{"M1", "M3"}))
        << "sand takes the tipper; bricks, cement and steel the one flatbed";
    const json::Value second =
        json::setIn(project(), {"cuocOto", "dong", "CAT", "xe"}, json::Value("2"));
    // The 7 T tipper is listed although its missing band-3 norm leaves the sand without freight:
    // the chosen truck counts, not the priced one.
    EXPECT_EQ(xeDangDung(bangCuocOto(second, lookup())->dong),
              (std::vector<std::string>{"M2", "M3"}));
}

}  // namespace
}  // namespace velor
