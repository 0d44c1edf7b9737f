/*
 * Checks the mortar appendix of lapPhuLucVua and the consumption list of lapDongHaoPhi on the same
 * set of tasks. The appendix merges the uses of a mortar across tasks into one entry with
 * quantity, price and amount, and gives the same for its components. described() flattens that
 * tree to text, with the components indented below their mortar. The second test lists the uses
 * one by one, and their quantities add up to the 1.515 that the first test expects.
 */
#include "core/costs/phu_luc_vua.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/costs/dong_hao_phi.h"
#include "fixture.h"

namespace velor {
namespace {

using costs_fixture::text;

// The last element is the grand total, so a list without mortar still gives one line, "tong=0".
std::vector<std::string> described(const PhuLucVua& list)
{
    std::vector<std::string> out;
    for (const Vua& v : list.vua) {
        out.push_back(v.ma + " " + v.ten + " " + v.donVi + " thiCong=" + text(v.thiCong) +
                      " gia=" + text(v.donGia) + " tien=" + text(v.thanhTien));
        for (const ThanhPhanVua& p : v.thanhPhan) {
            out.push_back("  " + p.ma + " " + p.donVi + " muc=" + p.muc + " kl=" + text(p.kl) +
                          " gia=" + text(p.donGia) + " tien=" + text(p.thanhTien));
        }
    }
    out.push_back("tong=" + list.tong.toString());
    return out;
}

// One mortar in three priced tasks (one with its own consumption), one task without quantity and
// a task without mortar.
constexpr std::string_view kRows = R"([
    {"id": "a", "loai": "congtac", "ten": "x", "ma": "AK.21120", "klNhap": "10"},
    {"id": "b", "loai": "congtac", "ten": "x", "ma": "AF.11111", "klNhap": "3"},
    {"id": "c", "loai": "congtac", "ten": "x", "ma": "AK.21120", "klNhap": "20"},
    {"id": "d", "loai": "congtac", "ten": "x", "ma": "AK.21120"},
    {"id": "e", "loai": "congtac", "ten": "x", "ma": "AK.21120", "klNhap": "30,5",
     "haoPhiSua": {"VUA": "0.03"}}])";

struct MortarCase {
    const char* name;
    // A null-terminated text is needed here; kRows.data() serves because the view covers a whole
    // string literal.
    const char* rows;
    const char* prices;
    std::vector<std::string> expected;
};

TEST(LapPhuLucVua, ListsEachMortarOnceWithItsWholeConsumption)
{
    // The quantity is 10 x 0.02 + 20 x 0.02 + 30.5 x 0.03 = 1.515; task d adds nothing. The amount
    // is price times quantity, 136 178 x 1.515 = 206 310, one more than the 568 + 205 741 of the
    // components. A component without price is left out of the mix price, which then is 375; when
    // none has a price, the mix has none either, not zero.
    const MortarCase cases[] = {
        {"three uses, all priced",
         kRows.data(),
         costs_fixture::kPrices.data(),
         {"VUA Vữa xi măng mác 75 m³ thiCong=1.515 gia=136178 tien=206310",
          "  XM kg muc=0.25 kl=0.37875 gia=1500 tien=568",
          "  CAT m³ muc=1.1 kl=1.6665 gia=123457 tien=205741", "tong=206310"}},
        {"a component without price",
         kRows.data(),
         R"("gia": {"XM": "1.500"})",
         {"VUA Vữa xi măng mác 75 m³ thiCong=1.515 gia=375 tien=568",
          "  XM kg muc=0.25 kl=0.37875 gia=1500 tien=568",
          "  CAT m³ muc=1.1 kl=1.6665 gia=none tien=none", "tong=568"}},
        {"nothing priced",
         kRows.data(),
         R"("gia": {})",
         {"VUA Vữa xi măng mác 75 m³ thiCong=1.515 gia=none tien=none",
          "  XM kg muc=0.25 kl=0.37875 gia=none tien=none",
          "  CAT m³ muc=1.1 kl=1.6665 gia=none tien=none", "tong=0"}},
        {"only a use without quantity",
         R"([{"id": "d", "loai": "congtac", "ten": "x", "ma": "AK.21120"}])",
         costs_fixture::kPrices.data(),
         {"VUA Vữa xi măng mác 75 m³ thiCong=none gia=136178 tien=none",
          "  XM kg muc=0.25 kl=none gia=1500 tien=none",
          "  CAT m³ muc=1.1 kl=none gia=123457 tien=none", "tong=0"}},
        {"no mortar",
         R"([{"id": "b", "loai": "congtac", "ten": "x", "ma": "AF.11111"}])",
         costs_fixture::kPrices.data(),
         {"tong=0"}},
    };
    for (const MortarCase& c : cases) {
        const json::Value doc = costs_fixture::document(c.rows, c.prices);
        const auto list = lapPhuLucVua(costs_fixture::rowsOf(doc), costs_fixture::compute(doc), doc,
                                       costs_fixture::lookup());
        EXPECT_EQ(described(*list), c.expected) << c.name;
    }
}

TEST(LapDongHaoPhi, IsTheConsumptionListAskedOnce)
{
    const json::Value doc = costs_fixture::document(kRows, costs_fixture::kPrices);
    const auto result = costs_fixture::compute(doc);
    const auto first = lapDongHaoPhi(costs_fixture::rowsOf(doc), result, costs_fixture::lookup());
    // Rows and lookup are obtained afresh for this call, while document and result stay the same.
    EXPECT_EQ(lapDongHaoPhi(costs_fixture::rowsOf(doc), result, costs_fixture::lookup()), first);
    std::vector<std::string> mortarUses;
    for (const MucHaoPhi& line : *first) {
        // coCapPhoi narrows the resource lines to those with a mix, which leaves task b without an
        // entry.
        if (line.loai == LoaiMucHaoPhi::VatTu && line.coCapPhoi) {
            mortarUses.push_back(line.id + " " + text(line.klHaoPhi));
        }
    }
    // The use in d has no quantity and stays in the list with none. Task e takes its own 0.03 in
    // place of the norm's 0.02: 30.5 x 0.03 = 0.915.
    EXPECT_EQ(mortarUses,
              (std::vector<std::string>{"a:VUA 0.2", "c:VUA 0.4", "d:VUA none", "e:VUA 0.915"}));
}

}  // namespace
}  // namespace velor
