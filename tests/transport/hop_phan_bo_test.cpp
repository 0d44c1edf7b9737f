/*
 * Checks how a material lifted to several floors is shared out among them: the shares the dialog
 * opens with, the percentages, coefficients and average worked out from them, and how they are
 * stored. Shares are relative weights, not percentages. An even split is stored as no shares at
 * all, which opening turns back into one on every floor.
 */
#include "core/transport/hop_phan_bo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/json.h"
#include "tests/transport/fixture.h"

namespace velor {
namespace {

using transport_fixture::parse;

TEST(HopPhanBo, OpensWithTheStoredSharesOrOneOnEveryFloor)
{
    const json::Value duAn =
        parse(R"({"lenCao":{"soTang":"3","dong":{"A":{"phanBo":["0","2"]},"B":{}}}})");
    const HopPhanBo typed = moHopPhanBo(duAn, "A", "Cát vàng");
    EXPECT_EQ(typed.tieuDe, "Phân bổ theo tầng: Cát vàng");
    // Two shares are stored for three floors; the third is filled with 0, not 1, so it gets
    // nothing.
    EXPECT_EQ(typed.tyLe, (std::vector<std::string>{"0", "2", "0"}));
    EXPECT_EQ(moHopPhanBo(duAn, "B", "Đá").tyLe, (std::vector<std::string>{"1", "1", "1"}));
}

TEST(HopPhanBo, PercentagesCoefficientsAndTheAverage)
{
    // Shares 1 and 3: 25 % and 75 %; (1 + 3 × 1,1) ÷ 4 = 1,075.
    const std::vector<std::string> shares = {"1", "3"};
    // A floor's percentage is its share over the sum, and its coefficient is 1,1 times that of the
    // floor below, starting at 1.
    const std::vector<DongPhanBo> rows = dongPhanBo(shares);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].phanTram, "25,0%");
    EXPECT_EQ(rows[1].phanTram, "75,0%");
    EXPECT_EQ(rows[0].heSo, "1,000");
    EXPECT_EQ(rows[1].heSo, "1,100");
    EXPECT_EQ(binhQuanPhanBo(shares), "1,075");
    // Four equal floors: 1,16025 shown with 3 decimals; 1/3 each: 33,3 %.
    EXPECT_EQ(binhQuanPhanBo(std::vector<std::string>{"1", "1", "1", "1"}), "1,160");
    EXPECT_EQ(dongPhanBo(std::vector<std::string>{"1", "1", "1"})[2].phanTram, "33,3%");
    EXPECT_EQ(dongPhanBo(std::vector<std::string>{"1", "1", "1"})[2].heSo, "1,210");
    const std::vector<std::string> none = {"0", "x"};
    // Zero and unreadable shares sum to nothing, so the results stay blank instead of dividing by
    // zero.
    EXPECT_EQ(binhQuanPhanBo(none), "");
    EXPECT_EQ(dongPhanBo(none)[0].phanTram, "");
}

TEST(HopPhanBo, DoneStoresTheSharesAndEvenRemovesThem)
{
    const json::Value duAn = parse(R"({"lenCao":{"dong":{"A":{"cach":"cauThang"}}}})");
    // The leading zero is stored because the position in the list is the floor.
    const json::Value stored = luuPhanBo(duAn, "A", std::vector<std::string>{"0", "1"});
    EXPECT_EQ(json::write(stored.get("lenCao")),
              R"({"dong":{"A":{"cach":"cauThang","phanBo":["0","1"]}}})");
    // Only the shares go; the other setting of the material stays.
    EXPECT_EQ(json::write(chiaDeuPhanBo(stored, "A").get("lenCao")),
              R"({"dong":{"A":{"cach":"cauThang"}}})");
}

}  // namespace
}  // namespace velor
