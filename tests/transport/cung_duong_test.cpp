/*
 * Checks how a road route is read, valued, stored and found for a material. Class and length are
 * kept as typed text and interpreted on use, so odd text has to lead to a default or to no value.
 * Routes live in the project under a key made from the supply source or, without one, from the
 * material code. Materials with the same source therefore share one route. An older form that kept
 * the distance on the material's own record is still read when no route is stored.
 */
#include "core/transport/cung_duong.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/document/json.h"
#include "tests/support/norms_fixture.h"

namespace velor {
namespace {

using test_support::parse;

TEST(RoadClass, ReadFromText)
{
    // A class is one digit from 1 to 6 after an optional L in either case, with blanks, tabs and
    // no-break spaces ignored. Anything else yields no class, so L34 is not cut down to 3.
    const struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"L4", 4},   {"l4", 4},  {" l 4 ", 4}, {"6", 6},    {"1", 1},
        {"L7", {}},  {"0", {}},  {"L", {}},    {"", {}},    {"L34", {}},
        {"LL3", {}}, {"3a", {}}, {"-3", {}},   {"L\t2", 2}, {"\u00a0L5", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(docLoaiDuong(c.text), c.expected) << c.text;
    }
}

TEST(RoadClass, CoefficientsOfTheNormsTable)
{
    // Classes outside 1 to 6 get the coefficient 1, the same as class 3.
    const struct {
        int loai;
        const char* heSo;
    } cases[] = {{1, "0.57"}, {2, "0.68"}, {3, "1"}, {4, "1.35"},
                 {5, "1.5"},  {6, "1.8"},  {0, "1"}, {7, "1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(heSoLoaiDuong(c.loai), *Decimal::fromCanonical(c.heSo)) << c.loai;
    }
}

TEST(RouteSegment, LengthCountsOnlyWhenAboveZero)
{
    // Lengths are read as typed numbers: a comma marks decimals, the dot in 1.500 groups
    // thousands, and a sum such as 2+3 is worked out to 5.
    const struct {
        const char* dai;
        const char* expected;  // canonical, or "none"
    } cases[] = {
        {"12,5", "12.5"}, {"12", "12"}, {" 3 ", "3"},    {"0", "none"}, {"0,0", "none"},
        {"-2", "none"},   {"", "none"}, {"abc", "none"}, {"2+3", "5"},  {"1.500", "1500"},
    };
    for (const auto& c : cases) {
        DoanDuong doan;
        doan.dai = c.dai;
        const std::optional<Decimal> km = doDaiDoan(doan);
        EXPECT_EQ(km ? km->toString() : "none", c.expected) << c.dai;
    }
}

TEST(RouteSegment, ClassDefaultsToThree)
{
    DoanDuong doan;
    EXPECT_EQ(loaiCuaDoan(doan), 3);
    // An out-of-range class falls back just as an unset one does, and class 3 leaves the length
    // unconverted.
    doan.loai = "9";
    EXPECT_EQ(loaiCuaDoan(doan), 3);
    doan.loai = "5";
    EXPECT_EQ(loaiCuaDoan(doan), 5);
}

TEST(RouteSegment, StoredFormRoundTrips)
{
    const CungDuong route{{"QL1, Km312 đến Km337", "25", "2", true, "_p~iF~ps|U"},
                          {"Đường vào mỏ", "1,2", "5", false, ""}};
    // Length text is stored as typed, so 1,2 keeps its comma. The second segment is written
    // without a hinh key and still reads back equal.
    const json::Value stored = ghiCungDuong(route);
    EXPECT_EQ(
        json::write(stored),
        R"([{"ten":"QL1, Km312 đến Km337","dai":"25","loai":"2","uocTinh":true,)"
        R"("hinh":"_p~iF~ps|U"},{"ten":"Đường vào mỏ","dai":"1,2","loai":"5","uocTinh":false}])");
    EXPECT_EQ(docCungDuong(stored), route);
}

TEST(RouteSegment, OddStoredShapesReadAsAbsentFields)
{
    // A number is accepted for length and class but not for the name, and a flag that is not a
    // boolean reads as false. Entries that are not objects become default segments, so the
    // following ones keep their positions.
    const CungDuong route =
        docCungDuong(parse(R"([{"ten": 5, "dai": 7.5, "loai": 4, "uocTinh": "yes"}, null, "x"])"));
    ASSERT_EQ(route.size(), 3U);
    EXPECT_EQ(route[0], (DoanDuong{"", "7.5", "4", false, ""}));
    EXPECT_EQ(route[1], DoanDuong{});
    EXPECT_EQ(route[2], DoanDuong{});
    EXPECT_TRUE(docCungDuong(parse(R"({"a": 1})")).empty());
}

TEST(RouteKey, SourceOrMaterial)
{
    // The source is trimmed, no-break spaces included, before it becomes the key. One that is
    // blank after trimming counts as none. The prefixes keep a source and a material code with
    // equal text apart.
    const struct {
        const char* ma;
        const char* nguon;
        const char* expected;
    } cases[] = {
        {"CAT", "Mỏ cát Hàm Rồng", "nguon:Mỏ cát Hàm Rồng"},
        {"CAT", "  Mỏ cát Hàm Rồng \u00a0", "nguon:Mỏ cát Hàm Rồng"},
        {"CAT", "", "vl:CAT"},
        {"CAT", " \u00a0 ", "vl:CAT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(khoaTuyen(c.ma, c.nguon), c.expected) << c.nguon;
    }
}

TEST(RouteOfMaterial, SharedBySourceElseOwnElseOlderForm)
{
    const json::Value duAn = parse(R"({"cuocOto": {
        "dong": {
            "CAT": {"nguon": "Mỏ Hàm Rồng"},
            "DA": {"nguon": " Mỏ Hàm Rồng "},
            "XM": {"cuLy": "7,5", "loaiDuong": "L4"},
            "THEP": {"cuLy": "9", "loaiDuong": "2"},
            "GO": {"cuLy": "  "},
            "GACH": {}
        },
        "tuyen": {
            "nguon:Mỏ Hàm Rồng": [{"ten": "QL1", "dai": "12", "loai": "3"}],
            "vl:THEP": [{"ten": "QL45", "dai": "30", "loai": "2"}]
        }}})");
    const CungDuong shared{{"QL1", "12", "3", false, ""}};
    EXPECT_EQ(cungDuongCua(duAn, "CAT"), shared);
    EXPECT_EQ(cungDuongCua(duAn, "DA"), shared);
    EXPECT_EQ(khoaTuyenCua(duAn, "DA"), "nguon:Mỏ Hàm Rồng");
    // The older fields become one unnamed segment, with the class text passed on unchanged.
    EXPECT_EQ(cungDuongCua(duAn, "XM"), (CungDuong{{"", "7,5", "L4", false, ""}}));
    // A route entry of the key wins over the older fields.
    EXPECT_EQ(cungDuongCua(duAn, "THEP"), (CungDuong{{"QL45", "30", "2", false, ""}}));
    // A blank older distance makes no segment, so the route is empty and does not hold a segment
    // without length.
    EXPECT_TRUE(cungDuongCua(duAn, "GO").empty());
    EXPECT_TRUE(cungDuongCua(duAn, "GACH").empty());
    EXPECT_TRUE(cungDuongCua(duAn, "KHONG-CO").empty());
    EXPECT_TRUE(cungDuongCua(json::Value(), "CAT").empty());
}

}  // namespace
}  // namespace velor
