/*
 * Checks the dialog for the legs of an on-site carry: the summary of where the first 10 m end, the
 * chainage of each leg, and opening and saving. The dialog opens from rows already worked out for
 * the project, while saving works on the project itself and finds the route by the material's
 * source, so a change made from one material reaches the others that share it.
 */
#include "core/transport/hop_doan_bo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/json.h"
#include "tests/transport/fixture.h"

namespace velor {
namespace {

using transport_fixture::parse;
using transport_fixture::vatLieu;

TEST(HopDoanBo, SummaryTellsWhereTheRouteIsSplit)
{
    // The 21 m leg runs from 4 to 25 m, so the 10 m mark cuts it into 6 m and 15 m. Legs of 10 and
    // 15 m meet exactly at the mark and are not split. A total of zero does not get the note for
    // routes under 10 m.
    const std::vector<std::pair<std::vector<DoanBo>, std::string>> cases = {
        {{{"4"}, {"21", 1, 0}},
         "Tổng cự ly 25 m. Đoạn 2 tách thành 2a 4 – 10 (bù đủ 10m khởi điểm) và 2b 10 – 25 (10m "
         "tiếp theo), cùng độ dốc, mặt đường."},
        {{{"3,5"}, {"2"}},
         "Tổng cự ly 5,5 m. Ngắn hơn 10 m: vẫn tính đủ 1 lần 10m khởi điểm, chia theo tỷ lệ mét "
         "các đoạn."},
        {{{"10"}, {"15"}}, "Tổng cự ly 25 m. Không đoạn nào vắt qua mốc 10 m."},
        {{{""}}, "Tổng cự ly 0 m. Không đoạn nào vắt qua mốc 10 m."},
    };
    for (const auto& [legs, summary] : cases) {
        EXPECT_EQ(tomTatDoanBo(legs), summary);
    }
    const std::vector<DoanBo> legs = {{"4"}, {"x"}, {"21"}};
    // An unreadable length counts as zero, so its leg starts and ends at 4 and the next one goes
    // on from there.
    EXPECT_EQ(lyTrinhDoanBo(legs), (std::vector<std::string>{"0 – 4", "4 – 4", "4 – 25"}));
    // The position in the list is the number a leg stores for its slope, and likewise for the
    // surface below.
    EXPECT_EQ(luaChonDoDoc()[1], "Dốc ≤ 10° (hệ số 1,2)");
    EXPECT_EQ(luaChonMatDuong()[2], "Trơn, lầy lún (hệ số 2,5)");
}

TEST(HopDoanBo, OpensOnTheSharedRouteAndStoresTheLegsWithALength)
{
    const json::Value duAn =
        parse(R"({"cuocBo":{"dong":{"A":{"nguon":"Bãi A"},"B":{"nguon":"Bãi A"}},
        "tuyen":{"nguon:Bãi A":[{"dai":"4","doDoc":"0","matDuong":"0"}]}}})");
    const std::vector<VatLieuCanGia> materials = {vatLieu("A", "Cát vàng", "m3"),
                                                  vatLieu("B", "Cát đen", "m3"),
                                                  vatLieu("C", "Đá hộc", "m3")};
    const std::vector<DongCuocBo> rows =
        dongCuocBo(duAn, materials, transport_fixture::lookup(), GiaDuAn(duAn));
    const HopDoanBo shared = moHopDoanBo(rows, "B");
    // The title names the source when there is one and the material otherwise, as for C below.
    EXPECT_EQ(shared.tieuDe, "Các đoạn vận chuyển: Bãi A");
    EXPECT_TRUE(shared.phuDe.ends_with("Dùng chung cho: Cát vàng, Cát đen."));
    ASSERT_EQ(shared.doan.size(), 1U);
    EXPECT_EQ(shared.doan[0].dai, "4");
    const HopDoanBo fresh = moHopDoanBo(rows, "C");
    EXPECT_EQ(fresh.tieuDe, "Các đoạn vận chuyển: Đá hộc");
    ASSERT_EQ(fresh.doan.size(), 1U);  // one empty leg to type into
    EXPECT_EQ(fresh.doan[0].dai, "");

    // The middle leg has a slope and a surface but no length, so it is not stored.
    const std::vector<DoanBo> typed = {{"4"}, {"", 2, 1}, {"21", 1, 0}};
    const json::Value saved = luuHopDoanBo(duAn, "B", typed);
    // Slope and surface are written as text, and the remaining legs keep their order.
    EXPECT_EQ(
        json::write(saved.get("cuocBo").get("tuyen").get("nguon:Bãi A")),
        R"([{"dai":"4","doDoc":"0","matDuong":"0"},{"dai":"21","doDoc":"1","matDuong":"0"}])");
}

}  // namespace
}  // namespace velor
