/*
 * Checks the edits made to the road freight part of a project document. An edit takes a document
 * and returns a changed one, which the tests read back through cungDuongCua or as stored JSON.
 * Routes sit under "tuyen", keyed by source ("nguon:…") or, for a material without a source, by
 * its own code ("vl:…"). Materials with the same source therefore share one route, and much of
 * what is tested is when a route is copied, kept or dropped as materials move between keys.
 */
#include "core/transport/sua_cuoc_oto.h"

#include <gtest/gtest.h>

#include <string>

#include "core/document/json.h"
#include "tests/transport/freight_fixture.h"

namespace velor {
namespace {

using freight_test::project;

// Must match the routes in project(): this one belongs to the source shared by CAT and GACH, the
// next to that of XM. The first four values are name, length, class and the estimated flag.
const CungDuong kQuarry{{"QL1", "12", "3", false, ""}};
const CungDuong kWorks{{"Đường vào nhà máy", "5", "5", false, ""}, {"QL1A", "70", "2", true, ""}};

// A path that leads nowhere is written as "null", which is how the tests below recognise a removed
// entry.
std::string stored(const json::Value& doc, std::initializer_list<json::PathStep> path)
{
    return json::write(json::getIn(doc, path));
}

TEST(FreightEdits, OneSourceOneRouteEditedFromEither)
{
    const CungDuong edited{{"QL1", "14,5", "4", false, ""}};
    // Edited through the bricks but read back through the sand too, since both lead to the same
    // key. The cement's route must not move.
    const json::Value doc = ghiCungDuongCua(project(), "GACH", edited);
    EXPECT_EQ(cungDuongCua(doc, "CAT"), edited);
    EXPECT_EQ(cungDuongCua(doc, "GACH"), edited);
    EXPECT_EQ(cungDuongCua(doc, "XM"), kWorks);
    // No segment removes the route of both.
    const json::Value none = ghiCungDuongCua(doc, "CAT", {});
    // Both ways of looking are needed: an empty route could also come from a key left behind with
    // an empty list.
    EXPECT_TRUE(cungDuongCua(none, "GACH").empty());
    EXPECT_EQ(stored(none, {"cuocOto", "tuyen", "nguon:Mỏ cát Hàm Rồng"}), "null");
}

TEST(FreightEdits, ChangingTheSource)
{
    // A new source without a route takes the material's route along; the old key stays for the
    // bricks.
    const json::Value moved = doiNguonCuoc(project(), "CAT", " Bãi cát sông Mã ");
    // The name is trimmed before it is stored. Otherwise the blanks would become part of the route
    // key, and the same source typed twice would have two routes.
    EXPECT_EQ(stored(moved, {"cuocOto", "dong", "CAT", "nguon"}), R"("Bãi cát sông Mã")");
    EXPECT_EQ(cungDuongCua(moved, "CAT"), kQuarry);
    EXPECT_EQ(cungDuongCua(moved, "GACH"), kQuarry);
    // The quarry, the cement works, the steel's own key and the new source.
    EXPECT_EQ(json::getIn(moved, {"cuocOto", "tuyen"}).asObject()->size(), 4U);

    // A source that has a route keeps it: the material now follows that one.
    const json::Value joined = doiNguonCuoc(project(), "CAT", "Nhà máy Bỉm Sơn");
    EXPECT_EQ(cungDuongCua(joined, "CAT"), kWorks);
    EXPECT_EQ(cungDuongCua(joined, "GACH"), kQuarry);

    // No source: the material's own key.
    const json::Value own = doiNguonCuoc(project(), "CAT", "  ");
    // The source was the row's sole field, so the row goes with it.
    EXPECT_EQ(stored(own, {"cuocOto", "dong", "CAT"}), "null");
    EXPECT_EQ(cungDuongCua(own, "CAT"), kQuarry);
    // The route has been copied to the material's own key, so clearing the source does not lose
    // the distances.
    EXPECT_EQ(stored(own, {"cuocOto", "tuyen", "vl:CAT", 0, "dai"}), R"("12")");

    // Without a route nothing is copied.
    const json::Value paint = doiNguonCuoc(project(), "SON", "Đại lý sơn");
    EXPECT_EQ(stored(paint, {"cuocOto", "tuyen", "nguon:Đại lý sơn"}), "null");
}

TEST(FreightEdits, UsingTheRouteOfAnotherSource)
{
    // The quarry's route is still the bricks': it stays.
    const json::Value sand = dungCungDuongCuaNguon(project(), "CAT", "Nhà máy Bỉm Sơn");
    EXPECT_EQ(cungDuongCua(sand, "CAT"), kWorks);
    EXPECT_EQ(cungDuongCua(sand, "GACH"), kQuarry);
    // The last material of the quarry leaves: its route goes.
    const json::Value bricks = dungCungDuongCuaNguon(sand, "GACH", "Nhà máy Bỉm Sơn");
    EXPECT_EQ(cungDuongCua(bricks, "GACH"), kWorks);
    EXPECT_EQ(stored(bricks, {"cuocOto", "tuyen", "nguon:Mỏ cát Hàm Rồng"}), "null");
    // A material's own route goes at once.
    const json::Value steel = dungCungDuongCuaNguon(project(), "THEP", "Nhà máy Bỉm Sơn");
    EXPECT_EQ(cungDuongCua(steel, "THEP"), kWorks);
    // No other material can refer to a "vl:" key, so nothing would use the route once the steel
    // has left it.
    EXPECT_EQ(stored(steel, {"cuocOto", "tuyen", "vl:THEP"}), "null");
}

TEST(FreightEdits, OlderFieldsGoWithAnyRouteChange)
{
    // Puts the length and class straight into the material's row, the older form. It is still
    // read, as one segment without a name.
    const json::Value older =
        json::setIn(project(), {"cuocOto", "dong", "SON"},
                    test_support::parse(R"({"cuLy": "7,5", "loaiDuong": "4"})"));
    EXPECT_EQ(cungDuongCua(older, "SON"), (CungDuong{{"", "7,5", "4", false, ""}}));
    const std::optional<json::Value> typed = datCuLyTong(older, "SON", "8");
    ASSERT_TRUE(typed);
    // The edit moves the data to "tuyen" and removes the old row, so that two lengths cannot
    // disagree. The class 4 survives although just the length was typed.
    EXPECT_EQ(stored(*typed, {"cuocOto", "dong", "SON"}), "null");
    EXPECT_EQ(stored(*typed, {"cuocOto", "tuyen", "vl:SON"}),
              R"([{"ten":"","dai":"8","loai":"4","uocTinh":false}])");
}

TEST(FreightEdits, TypedTotalAndClass)
{
    // Which of the two functions runs depends on km. An unusable text is refused, but a blank
    // length is a valid edit that removes the route. "l 2" reads as class 2, and a class needs an
    // existing single segment, while a length can create one.
    const struct {
        const char* name;
        const char* ma;
        const char* km;  // nullptr: the class is typed instead
        const char* loai;
        const char* expected;  // the stored route, "refused", or "null" when removed
    } cases[] = {
        {"length of the single segment", "THEP", "8", nullptr,
         R"([{"ten":"","dai":"8","loai":"4","uocTinh":false}])"},
        {"an empty text removes the route", "THEP", " ", nullptr, "null"},
        {"a new route is one L3 segment", "SON", "2,5", nullptr,
         R"([{"ten":"","dai":"2,5","loai":"3","uocTinh":false}])"},
        {"not a length", "THEP", "abc", nullptr, "refused"},
        {"zero is no length", "THEP", "0", nullptr, "refused"},
        {"several segments are edited in the dialog", "XM", "9", nullptr, "refused"},
        {"class of the single segment", "THEP", nullptr, "l 2",
         R"([{"ten":"","dai":"3","loai":"2","uocTinh":false}])"},
        {"a class that does not read", "THEP", nullptr, "L9", "refused"},
        {"no segment to classify", "SON", nullptr, "2", "refused"},
        {"several segments", "XM", nullptr, "2", "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // XM has a source and so keeps its route under the source's key; the other two materials
        // use their own.
        const std::string khoa =
            std::string(c.ma) == "XM" ? "nguon:Nhà máy Bỉm Sơn" : "vl:" + std::string(c.ma);
        const std::optional<json::Value> result = c.km != nullptr
                                                      ? datCuLyTong(project(), c.ma, c.km)
                                                      : datLoaiDuongDon(project(), c.ma, c.loai);
        // Tells an edit that was refused (no document) from one that succeeded and left no route
        // ("null").
        EXPECT_EQ(result ? stored(*result, {"cuocOto", "tuyen", khoa}) : "refused", c.expected);
    }
}

TEST(FreightEdits, SettingsAndCoordinates)
{
    // Trimmed at the ends but otherwise kept as typed, thousands dots included.
    const json::Value typed = datCaiDatCuoc(project(), "SON", "giaCa", " 1.200.000 ");
    EXPECT_EQ(stored(typed, {"cuocOto", "dong", "SON"}), R"({"giaCa":"1.200.000"})");
    // Clearing the last setting removes the whole row instead of leaving an empty object.
    const json::Value cleared = datCaiDatCuoc(typed, "SON", "giaCa", "");
    EXPECT_EQ(stored(cleared, {"cuocOto", "dong", "SON"}), "null");
    EXPECT_EQ(stored(datCaiDatCuoc(project(), "DAT", "nhom", ""), {"cuocOto", "dong", "DAT"}),
              "null");
    // Setting one field must leave the others in the row, here the source that ties the sand to
    // its route.
    EXPECT_EQ(stored(datCaiDatCuoc(project(), "CAT", "xe", "2"), {"cuocOto", "dong", "CAT"}),
              R"({"nguon":"Mỏ cát Hàm Rồng","xe":"2"})");

    const json::Value at = ghiToaDo(project(), kKhoaToaDoCongTrinh, " 19.80, 105.77 ");
    // The point is stored as the user's text, not as numbers, so "19.80" keeps its final zero.
    EXPECT_EQ(stored(at, {"cuocOto", "toaDo"}), R"({"congTrinh":"19.80, 105.77"})");
    EXPECT_EQ(stored(ghiToaDo(at, kKhoaToaDoCongTrinh, ""), {"cuocOto", "toaDo", "congTrinh"}),
              "null");
}

}  // namespace
}  // namespace velor
