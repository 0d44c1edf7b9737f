/*
 * Checks the text form of references between sheets and the index that resolves them to cells. The
 * writers return a reference with its braces, while the parser takes only the text inside them.
 * The index tests send parsed references straight into lookups, with the asking work item as the
 * second argument. Pages are built in memory, and a sheet's place in the list given to the index
 * is the first number of each position found.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "sheets/key_index.h"
#include "sheets/reference.h"

namespace velor::sheets {
namespace {

TEST(References, WrittenAndRead)
{
    EXPECT_EQ(thamChieu("tg.tong"), "{tg.tong}");
    EXPECT_EQ(thamChieu("hm.ten", "abc"), "{hm.ten@abc}");
    EXPECT_EQ(thamChieuBatKy("ct.ten"), "{ct.ten@*}");
    EXPECT_EQ(thamChieuBangTinh("r1", "kl"), "?{o.r1.kl}");
    EXPECT_EQ(thamChieuSumIf("vt.ma", "vt.r1.ma", "vt.kl"), "{SUMIF|vt.ma|vt.r1.ma|vt.kl}");
    EXPECT_EQ(thamChieuTong("th.vl"), "{TONG|th.vl}");

    struct Case {
        std::string_view inner;
        std::optional<ThamChieu> read;
    };
    // Any work item ("@*") sets the flag and leaves the item name empty. The last four have a
    // missing part or no key, so they give no reference.
    const Case cases[] = {
        {"o.r1.kl", ThamChieu{LoaiThamChieu::O, "o.r1.kl", "", false, "", "", ""}},
        {"hm.ten@abc", ThamChieu{LoaiThamChieu::O, "hm.ten", "abc", false, "", "", ""}},
        {"ct.ten@*", ThamChieu{LoaiThamChieu::O, "ct.ten", "", true, "", "", ""}},
        {"SUMIF|a|b|c", ThamChieu{LoaiThamChieu::SumIf, "", "", false, "a", "b", "c"}},
        {"TONG|th.vl", ThamChieu{LoaiThamChieu::Tong, "th.vl", "", false, "", "", ""}},
        {"SUMIF|a|b", std::nullopt},
        {"TONG|", std::nullopt},
        {" ", std::nullopt},
        {"@abc", std::nullopt},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(docThamChieu(one.inner), one.read) << one.inner;
    }
    // The unclosed "{c" at the end is not reported.
    EXPECT_EQ(cacThamChieu("ROUND({a}*{b@*};0)+{c"), (std::vector<std::string_view>{"a", "b@*"}));
    EXPECT_TRUE(alternative("?{x}").optional);
    EXPECT_EQ(alternative("?{x}").formula, "{x}");
    EXPECT_FALSE(alternative("{x}").optional);
}

// A page with one keyed cell per row: (key, covered).
Trang keyed(std::vector<std::pair<std::string, bool>> cells)
{
    SheetBuilder builder = SheetBuilder::theoDoRong({50, 50});
    for (auto& [key, covered] : cells) {
        // The cell goes into column 1, hence the last number of the positions expected below.
        O cell;
        cell.khoa = key;
        cell.biGop = covered;
        builder.dong({{1, std::move(cell)}});
    }
    return builder.ket();
}

TEST(KeyIndex, OwnWorkItemFirstThenProjectWideThenNamedOrAny)
{
    const Trang project = keyed({{"k", false}, {"chung", false}});
    Trang itemA = keyed({{"x", true}, {"k", false}, {"k", false}});
    itemA.khoaCongThuc["tong.VL"] = "SUM(1)";
    itemA.khoaCot["cot.kl"] = 0;
    const Trang itemB = keyed({{"k", false}});
    // The final number of each entry is how many of its rows are indexed.
    const ChiMucKhoa index({{"tmdt", "", &project, 2},
                            {"cong-trinh:a", "a", &itemA, 3},
                            {"cong-trinh:b", "b", &itemB, 1}});

    const auto at = [&](std::string_view inner, std::string_view item) {
        return index.o(*docThamChieu(inner), item);
    };
    EXPECT_EQ(at("k", "a"), (ViTriO{1, 1, 1}));  // its own work item, the first one
    EXPECT_EQ(at("k", "b"), (ViTriO{2, 0, 1}));
    EXPECT_EQ(at("k", ""), (ViTriO{0, 0, 1}));       // a project-wide sheet
    EXPECT_EQ(at("chung", "a"), (ViTriO{0, 1, 1}));  // falls back to project-wide sheets
    EXPECT_EQ(at("k@b", "a"), (ViTriO{2, 0, 1}));
    // "@*" takes the first sheet in list order, even though "b" has a "k" of its own.
    EXPECT_EQ(at("k@*", "b"), (ViTriO{0, 0, 1}));
    EXPECT_EQ(at("x", "a"), std::nullopt);  // covered cells bear no key
    EXPECT_EQ(at("k@c", "a"), std::nullopt);

    // One position per sheet: the second "k" of itemA, in row 2, is left out.
    EXPECT_EQ(index.tatCa("k"), (std::vector<ViTriO>{{0, 0, 1}, {1, 1, 1}, {2, 0, 1}}));
    ASSERT_TRUE(index.congThuc("tong.VL", "a"));
    EXPECT_EQ(index.congThuc("tong.VL", "a")->congThuc, "SUM(1)");
    EXPECT_FALSE(index.congThuc("tong.VL", "b"));
    EXPECT_EQ(index.cot("cot.kl", "a"), (CotTen{1, 0}));
    // No named column "k" exists, so the cell decides.
    EXPECT_EQ(index.cot("k", "b"), (CotTen{2, 1}));  // the column of the cell bearing the key
}

TEST(KeyIndex, OnlyTheCountedRowsAreRegistered)
{
    const Trang page = keyed({{"a", false}, {"b", false}});
    const ChiMucKhoa index({{"s", "", &page, 1}});
    EXPECT_TRUE(index.o(*docThamChieu("a"), "").has_value());
    EXPECT_FALSE(index.o(*docThamChieu("b"), "").has_value());
}

}  // namespace
}  // namespace velor::sheets
