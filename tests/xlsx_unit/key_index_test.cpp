// The export's key index finds the cells link formulas name by the same rules as the sheets' own
// index: the referring work item first, then the project-wide sheets, "@<id>" one work item and
// "@*" the first anywhere; a covered cell and a row past the exported ones bear no key.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "output/xlsx_key_index.h"
#include "sheets/builder.h"
#include "sheets/key_index.h"

namespace velor::xlsx {
namespace {

using sheets::ViTriO;

struct KeyedCell {
    std::size_t column = 0;
    std::string key;
    bool covered = false;
};

// A page of four columns whose rows hold the given keyed cells.
sheets::Trang page(const std::vector<std::vector<KeyedCell>>& rows)
{
    sheets::SheetBuilder builder = sheets::SheetBuilder::theoDoRong({40, 40, 40, 40});
    for (const std::vector<KeyedCell>& row : rows) {
        std::vector<sheets::ODat> cells;
        for (const KeyedCell& one : row) {
            sheets::O cell;
            cell.gt = "1";
            cell.khoa = one.key;
            cell.biGop = one.covered;
            cells.push_back({static_cast<int>(one.column), std::move(cell)});
        }
        builder.dong(std::move(cells));
    }
    return builder.ket();
}

std::optional<ViTriO> at(const ChiMucXuat& index, std::string_view inner, std::string_view item)
{
    return index.o(*sheets::docThamChieu(inner), item);
}

TEST(ChiMucXuat, LooksUpByWorkItemThenProjectWide)
{
    // Sheet 0 of work item "a" lacks "k", which work item "b" bears first (sheet 1), then "a"
    // again (sheet 2, twice: the first counts). The project-wide sheet comes last.
    const sheets::Trang a0 = page({{{0, "only.a"}}, {{1, "x", true}}});
    const sheets::Trang b1 = page({{{2, "k"}}, {{0, "chung"}}});
    const sheets::Trang a2 = page({{}, {{3, "k"}, {1, "k"}}, {{0, "k"}}, {{0, "past"}}});
    sheets::Trang project = page({{{1, "chung"}}, {{1, "k"}}});
    project.khoaCongThuc["tong"] = "1+2";
    project.khoaCot["cot.kl"] = 2;
    const std::vector<sheets::SheetTrongBo> sheets = {
        {"s0", "a", &a0, 2}, {"s1", "b", &b1, 2}, {"s2", "a", &a2, 3}, {"s3", "", &project, 2}};
    const ChiMucXuat index(sheets);

    struct Case {
        std::string_view inner;
        std::string_view item;
        std::optional<ViTriO> found;
    };
    const std::vector<Case> cases = {
        {"k", "a", ViTriO{2, 1, 1}},         // its own work item, the first column of the row
        {"k", "b", ViTriO{1, 0, 2}},         // another work item's own
        {"k", "", ViTriO{3, 1, 1}},          // a project-wide sheet finds the project's
        {"k", "zz", ViTriO{3, 1, 1}},        // an unknown work item falls back likewise
        {"chung", "a", ViTriO{3, 0, 1}},     // missing in its work item: project-wide
        {"chung", "b", ViTriO{1, 1, 0}},     // its own comes before the project's
        {"k@b", "a", ViTriO{1, 0, 2}},       // a named work item
        {"chung@a", "b", std::nullopt},      // a named work item does not fall back
        {"k@*", "a", ViTriO{1, 0, 2}},       // the first anywhere, in sheet order
        {"only.a@*", "", ViTriO{0, 0, 0}},   //
        {"x", "a", std::nullopt},            // covered
        {"past", "a", std::nullopt},         // past the exported rows
        {"nothing", "a", std::nullopt},      //
        {"SUMIF|a|b|c", "a", std::nullopt},  // no cell reference
    };
    for (const Case& one : cases) {
        EXPECT_EQ(at(index, one.inner, one.item), one.found) << one.inner << " from " << one.item;
    }
    // Work items in the order of their first sheet, then the project-wide sheets.
    EXPECT_EQ(index.tatCa("k"), (std::vector<ViTriO>{{2, 1, 1}, {1, 0, 2}, {3, 1, 1}}));
    EXPECT_TRUE(index.tatCa("nothing").empty());
    ASSERT_TRUE(index.congThuc("tong", "a"));
    EXPECT_EQ(index.congThuc("tong", "a")->congThuc, "1+2");
    EXPECT_EQ(index.cot("cot.kl", "b"), (sheets::CotTen{3, 2}));
    EXPECT_EQ(index.cot("k", "b"), (sheets::CotTen{1, 2}));  // the column of the cell bearing it
    EXPECT_FALSE(index.cot("nothing", "b"));
}

// Many keys over a few work items, as in a large workbook: every lookup agrees with the sheets'
// own index, a plain map per rule.
TEST(ChiMucXuat, AgreesWithTheSheetsIndexOverManyKeys)
{
    std::mt19937 random(7);
    const std::vector<std::string> items = {"", "a", "b", "c"};
    std::vector<std::string> keys;
    for (int k = 0; k < 3000; ++k) {
        keys.push_back("ct." + std::to_string(k) + ".tien");
    }
    std::vector<sheets::Trang> pages;
    std::vector<std::size_t> counted;
    for (std::size_t s = 0; s < 8; ++s) {
        std::vector<std::vector<KeyedCell>> rows(700);
        for (auto& row : rows) {
            for (std::size_t c = 0; c < 4; ++c) {
                if (random() % 3 != 0) {
                    row.push_back({c, keys[random() % keys.size()], random() % 10 == 0});
                }
            }
        }
        pages.push_back(page(rows));
        counted.push_back(600 + random() % 101);
    }
    std::vector<sheets::SheetTrongBo> sheets;
    for (std::size_t s = 0; s < pages.size(); ++s) {
        sheets.push_back(
            {"s" + std::to_string(s), items[(s + 1) % items.size()], &pages[s], counted[s]});
    }
    const ChiMucXuat index(sheets);
    const sheets::ChiMucKhoa expected(sheets);

    keys.emplace_back("absent");
    std::size_t found = 0;
    for (const std::string& key : keys) {
        for (const std::string& item : items) {
            const std::string named = key + "@" + (item.empty() ? "a" : item);
            for (const std::string& inner : {key, named, key + "@*"}) {
                const auto reference = sheets::docThamChieu(inner);
                ASSERT_TRUE(reference) << inner;
                const std::optional<ViTriO> mine = index.o(*reference, item);
                ASSERT_EQ(mine, expected.o(*reference, item)) << inner << " from " << item;
                found += mine.has_value();
            }
            ASSERT_EQ(index.cot(key, item), expected.cot(key, item)) << key;
        }
        const auto byPlace = [](const ViTriO& x, const ViTriO& y) {
            return std::tie(x.sheet, x.dong, x.cot) < std::tie(y.sheet, y.dong, y.cot);
        };
        std::vector<ViTriO> mine = index.tatCa(key);
        std::vector<ViTriO> theirs = expected.tatCa(key);
        std::sort(mine.begin(), mine.end(), byPlace);
        std::sort(theirs.begin(), theirs.end(), byPlace);
        ASSERT_EQ(mine, theirs) << key;
    }
    // Most lookups find a cell: the comparison is not one of empty answers.
    EXPECT_GT(found, keys.size() * items.size());
}

}  // namespace
}  // namespace velor::xlsx
