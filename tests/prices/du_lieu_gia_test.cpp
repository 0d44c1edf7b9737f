// The carried price data read through the same operations as any other source.

#include <gtest/gtest.h>

#include "core/document/json.h"
#include "core/prices/chon_ky.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/nhom_nhan_cong.h"
#include "core/prices/xa_phuong.h"
#include "data/embedded.h"

namespace velor {
namespace {

// A source over the data built into the program. The second argument gives no local store, so
// downloads on the machine running the tests cannot change the results.
NguonGiaTep carried()
{
    return NguonGiaTep(
        [](std::string_view tep) -> std::optional<std::string> {
            const auto bytes = embedded::bangGia(tep);
            return bytes ? std::optional<std::string>(*bytes) : std::nullopt;
        },
        std::nullopt);
}

TEST(DuLieuGia, EveryShippedPeriodReadsWithoutWarnings)
{
    const NguonGiaTep nguon = carried();
    const auto listed = lietKeKyGia(nguon);
    ASSERT_TRUE(listed) << listed.error().message;
    // An exact count: adding or removing a shipped period means changing this number and the list
    // of labels below.
    ASSERT_EQ(listed->size(), 7u);
    std::vector<std::string> shown;
    for (const KyGia& ky : gopKyGia(*listed)) {
        shown.push_back(ky.tenTinh + " | " + std::string(*nhanLoaiGia(ky.loai)) + " | " +
                        nhanKy(ky.ky));
        // Reading goes through the same checks as for any period, and a single skipped row would
        // leave a warning and fail the test. An unreadable period ends the loop at once.
        const auto read = docKyGia(nguon, ky);
        ASSERT_TRUE(read) << ky.ma << ": " << read.error().message;
        EXPECT_TRUE(read->canhBao.empty()) << ky.ma;
    }
    // Seven labels for seven listed periods, so no two share an identifier and merging hides none.
    // The month code 2026-07 is turned into 07/2026, while codes with a day stay as they are.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Thanh Hóa | Giá nhân công | 07/2026",
                         "Toàn quốc | Giá điện | 2025-05-10",
                         "Toàn quốc | Địa bàn Vùng 2 xăng dầu | 2026-07-01-0000",
                         "Toàn quốc | Giá xăng dầu | 2026-12-03-1500",
                         "Toàn quốc | Giá xăng dầu | 2026-11-20-1500",
                         "Toàn quốc | Giá xăng dầu | 2026-11-06-1500",
                         "Toàn quốc | Giá xăng dầu | 2026-10-23-1500",
                     }));
}

TEST(DuLieuGia, ThanhHoaWagesAndCommunes)
{
    const NguonGiaTep nguon = carried();
    const std::vector<KyGia> listed = *lietKeKyGia(nguon);
    // An empty project records no province, so the choice falls on the first one by name that has
    // wage periods.
    const LuaChonLuong choice = chonVanBanLuong(json::Value(json::Object{}), listed);
    ASSERT_EQ(choice.maTinh, "thanh-hoa");
    ASSERT_TRUE(choice.chon);
    const KyGia& ky = choice.ungVien[*choice.chon];
    EXPECT_EQ(nhanVanBanLuong(ky), "5190/SXD-KTVL ngày 04/7/2026 của Thanh Hóa");
    const auto wage = docKyGia(nguon, ky);
    ASSERT_TRUE(wage);
    const json::Value& regions = wage->duLieu.get("vung");
    ASSERT_EQ(regions.asArray()->size(), 3u);
    for (const json::Value& region : *regions.asArray()) {
        for (const NhomNhanCong& nhom : dsNhomNhanCong()) {
            // Every region must price every group, because a group without a price would leave the
            // work or machines that use it unpriced.
            EXPECT_TRUE(region.get("gia").get(nhom.ma).isString())
                << region.get("ma").stringOr() << " " << nhom.ma;
        }
    }
    EXPECT_EQ(regions[0].get("gia").get("nhom-1").stringOr(), "274000");

    const auto communes = docXaCuaTinh(nguon, "thanh-hoa");
    ASSERT_TRUE(communes);
    EXPECT_GE(communes->size(), 150u);
    EXPECT_FALSE(docXaCuaTinh(nguon, "ha-noi"));
    const std::vector<XaVung> list = dsXaKyLuong(wage->duLieu, communes);
    // Each commune gets exactly one line, so none is lost or doubled when the regions are
    // assigned.
    EXPECT_EQ(list.size(), communes->size());
    // Looks for both kind and name, and answers "?" when nothing matches so that a failure shows
    // the commune as missing rather than as a wrong region.
    const auto regionOf = [&](std::string_view loai, std::string_view ten) {
        for (const XaVung& xa : list) {
            if (xa.loai == loai && xa.ten == ten) {
                return xa.maVung;
            }
        }
        return std::string("?");
    };
    EXPECT_EQ(regionOf("phường", "Hạc Thành"), "II");
    EXPECT_EQ(regionOf("xã", "Đông Hòa"), "II");
    EXPECT_EQ(regionOf("xã", "Hoằng Hóa"), "III");  // published as "Hoằng Hoá"
    EXPECT_EQ(regionOf("xã", "Mường Lát"), "IV");
    // The hamlet "Đông" and the province in the address must not be taken for the commune; "xã
    // Hoằng Hóa" decides and gives region III.
    const auto suggestion = xaTrongDiaDiem(list, "Thôn Đông, xã Hoằng Hóa, tỉnh Thanh Hóa");
    ASSERT_TRUE(suggestion);
    EXPECT_EQ(suggestion->maVung, "III");
}

}  // namespace
}  // namespace velor
