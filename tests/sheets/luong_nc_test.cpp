/*
 * Checks the wage sheet built from a project and a wage table: heading lines, row texts, cell keys
 * and formulas, and then the same sheet with its inputs emptied. The region and the settings have
 * to be filled in first, because the wage rows are computed from them and the sheet only shows
 * those rows.
 */
#include "sheets/luong_nc.h"

#include <gtest/gtest.h>

#include <string>

#include "core/document/json.h"
#include "fixture.h"

namespace velor::sheets {
namespace {

using fixture::parse;
using fixture::rowText;

TEST(LuongNcSheet, RowsKeysAndFormulasOfTheWageSheet)
{
    BangLuong bang;
    KyGia ky;
    ky.vanBan = "5190/SXD-KTVL";
    ky.ngay = "2026-07-04";
    ky.tenTinh = "Thanh Hóa";
    bang.luaChon.ungVien = {ky};
    bang.luaChon.chon = 0;
    bang.caiDat = parse(R"({"maVung":"II","diaBan":"Hạc Thành","heSo":"1,05","lamTron":-3,
                            "heSoMa":{"N02":"1,1"}})");
    // The text contains a closing bracket followed by a quote, which would end a plain raw string,
    // hence the extra delimiter j.
    bang.vung = parse(R"j({"ma":"II","ten":"Khu vực 1 (Vùng II)","gia":{"nhom-2":"274000"}})j");
    // The second entry has no group number in its code or name, so it stands for labour that
    // cannot be matched to a wage.
    bang.dong = tinhDongLuong({{"N02", "Nhân công nhóm 2", "công"}, {"NX", "Nhân công", "công"}},
                              bang.vung, bang.caiDat);
    // The current price equals the computed one, which is the case without a highlight below.
    const json::Value duAn = parse(R"({"ten":"Nhà A","giaThongBao":{"N02":"316000"}})");
    const Trang page = dungTrangLuongNc(duAn, bang);
    ASSERT_EQ(page.soDong(), 8U);
    EXPECT_EQ(rowText(page, 0), "BẢNG TÍNH LƯƠNG NHÂN CÔNG");
    EXPECT_EQ(rowText(page, 1),
              "(Căn cứ TT 37/2026/TT-BXD và văn bản 5190/SXD-KTVL ngày 04/7/2026 của Thanh Hóa)");
    EXPECT_EQ(rowText(page, 2), "Công trình: Nhà A");
    EXPECT_EQ(rowText(page, 3), "Địa điểm: Hạc Thành - Khu vực 1 (Vùng II)");
    EXPECT_EQ(rowText(page, 5), "Mã | Tên nhân công | Nhóm TT37 | Mức lương (đ/công) | Hệ số | "
                                "Đơn giá (đ/công) | Đang dùng");
    // 274000 × 1,155 = 316470 → 316000 to thousands; the code's own 1,1 under a general 1,05 shows
    // the effective coefficient, which the formula multiplies by.
    EXPECT_EQ(rowText(page, 6),
              "N02 | Nhân công nhóm 2 | Nhân công nhóm 2 | 274.000 | 1,155 | 316.000 | 316.000");
    const Dong& row = page.row(6);
    EXPECT_EQ(row.o[3].khoa.view(), "lg.N02.muc");
    EXPECT_EQ(row.o[4].khoa.view(), "lg.N02.heSo");
    EXPECT_EQ(row.o[4].sua(), "lg.N02.heSo");
    EXPECT_EQ(row.o[5].khoa.view(), "luong.N02");
    ASSERT_FALSE(row.o[5].ct.empty());
    EXPECT_EQ(row.o[5].ct[0], "ROUND({lg.N02.muc}*{lg.N02.heSo};-3)");
    EXPECT_EQ(row.o[6].ct[0], "?{vlncm.NC.N02.giaHienTai}");
    // Equal to the current price: no orange.
    EXPECT_TRUE(row.o[5].dd.get(KhoaKieu::Nen).empty());
    // Without a group only the general coefficient is left: no wage, no price and no formula.
    EXPECT_EQ(rowText(page, 7), "NX | Nhân công | " + std::string(kChuaNhanRaNhom) + " | 1,05");
    EXPECT_TRUE(page.row(7).o[5].ct.empty());

    // Reuses the table with everything cleared; the heading then drops the document, and a notice
    // takes the place of the rows.
    bang.dong.clear();
    bang.vung = json::Value();
    bang.luaChon = {};
    bang.caiDat = parse("{}");
    const Trang empty = dungTrangLuongNc(duAn, bang);
    EXPECT_EQ(rowText(empty, 1), "(Căn cứ TT 37/2026/TT-BXD)");
    EXPECT_EQ(rowText(empty, 3), "Địa điểm: chưa chọn khu vực");
    EXPECT_EQ(rowText(empty, 6), "Dự toán chưa có nhân công nào.");
}

}  // namespace
}  // namespace velor::sheets
