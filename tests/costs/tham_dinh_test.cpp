/*
 * Pins the rules that decide who appraises a construction project, through which steps, and which
 * design stages are suggested for it. The conditions are read from a saved record plus the project
 * size, then combined with the kind and level of the works to give an authority and a list of
 * steps. The design part works from its own conditions and returns an ordered list of options,
 * each with notes on its cost. Many expectations are whole Vietnamese sentences, so a change of
 * wording in the core code shows up here.
 */
#include "core/costs/tham_dinh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace velor {
namespace {

TEST(ThamDinh, TheReportKindFollowsTheSize)
{
    EXPECT_EQ(baoCaoTheoQuyMo(Decimal(0)), "bcnckt");
    EXPECT_EQ(baoCaoTheoQuyMo(Decimal(std::int64_t{40'000'000'000})), "bcktkt");
    EXPECT_EQ(baoCaoTheoQuyMo(Decimal(std::int64_t{40'000'000'001})), "bcnckt");
    EXPECT_EQ(baoCaoTheoQuyMo(Decimal(1)), "bcktkt");
    // With a null record the report kind comes from the size, here 5.000.000, and the other
    // conditions take their defaults.
    const DieuKienThamDinh d = docDieuKienThamDinh(json::Value(), Decimal(5'000'000));
    EXPECT_EQ(d.baoCao, "bcktkt");
    EXPECT_EQ(d.nguonVon, "dau-tu-cong");
    EXPECT_EQ(d.nguoiQuyetDinh, "ubnd-xa");
    EXPECT_EQ(d.linhVuc, "thuong");
    // A saved report kind wins over the size: 5.000.000 alone would give bcktkt.
    const DieuKienThamDinh saved = docDieuKienThamDinh(
        costs_fixture::parse(R"({"baoCao":"bcnckt","haiTinh":true,"maAnhHuong":"V.1b"})"),
        Decimal(5'000'000));
    EXPECT_EQ(saved.baoCao, "bcnckt");
    EXPECT_TRUE(saved.haiTinh);
    EXPECT_EQ(saved.maAnhHuong, "V.1b");
}

TEST(ThamDinh, AProvincialPublicProjectGoesToTheDepartmentBelowSpecialLevel)
{
    DieuKienThamDinh d;
    d.nguoiQuyetDinh = "ubnd-tinh";
    const CoQuanThamDinh levelI = coQuanThamDinh(d, "dan-dung", 1);
    EXPECT_EQ(levelI.moTa, "Cơ quan chuyên môn về xây dựng thuộc UBND cấp tỉnh (Sở Xây dựng)");
    EXPECT_EQ(levelI.canCu, "điểm đ khoản 1 Điều 33 Nghị định 217/2026/NĐ-CP");
    EXPECT_EQ(levelI.tenNgan, "Sở Xây dựng (cơ quan chuyên môn thuộc UBND cấp tỉnh)");
    // Level 0 is the special level and sorts above level 1, so a smaller number means a higher
    // level. Here it moves the appraisal from the province to the ministry in charge of the kind
    // of works.
    const CoQuanThamDinh special = coQuanThamDinh(d, "cong-nghiep", 0);
    EXPECT_EQ(
        special.moTa,
        "Cơ quan chuyên môn về xây dựng thuộc bộ quản lý công trình xây dựng chuyên ngành (Bộ "
        "Công Thương (công nghiệp vật liệu xây dựng: Bộ Xây dựng))");
    EXPECT_EQ(special.canCu, "khoản 2 Điều 32 Nghị định 217/2026/NĐ-CP");
    EXPECT_EQ(special.tenNgan, "Cơ quan chuyên môn thuộc Bộ Công Thương");
}

TEST(ThamDinh, TheFirstRuleThatAppliesDecides)
{
    struct Case {
        DieuKienThamDinh d;
        std::string tenNgan;
    };
    // Two conditions are set on purpose. The field of the works is tested before national
    // importance, otherwise this case would end at the council like the one named national.
    DieuKienThamDinh aviation;
    aviation.linhVuc = "hang-khong-duong-sat-hang-hai";
    aviation.quanTrongQG = true;
    DieuKienThamDinh ministry;
    ministry.nguoiQuyetDinh = "bo";
    DieuKienThamDinh national;
    national.nguonVon = "kinh-doanh";
    national.quanTrongQG = true;
    // Also matches two rules: the city comes before the zone, so trongKhu has no effect here. The
    // next case sets trongKhu alone and does reach the zone's board.
    DieuKienThamDinh capital;
    capital.nguonVon = "kinh-doanh";
    capital.haNoiHcm = true;
    capital.trongKhu = true;
    DieuKienThamDinh zone;
    zone.nguonVon = "kinh-doanh";
    zone.trongKhu = true;
    // Left at the defaults of the struct, which lead to the commune's authority.
    DieuKienThamDinh commune;
    // No special rule applies, so the choice falls through to the provincial department for the
    // kind of works, agriculture in this test.
    DieuKienThamDinh other;
    other.nguonVon = "kinh-doanh";
    other.nguoiQuyetDinh = "khac";
    const std::vector<Case> cases = {
        {aviation, "Cơ quan chuyên môn thuộc Bộ Xây dựng"},
        {ministry, "Cơ quan chuyên môn trực thuộc bộ chủ quản"},
        {national, "Hội đồng thẩm định"},
        {capital, "Cơ quan chuyên môn thuộc UBND thành phố"},
        {zone, "Ban Quản lý khu"},
        {commune, "Cơ quan chuyên môn thuộc UBND cấp xã"},
        {other, "Sở Nông nghiệp và Môi trường (cơ quan chuyên môn thuộc UBND cấp tỉnh)"},
    };
    for (const Case& c : cases) {
        // Kind and level stay fixed, so a different answer can come only from the conditions.
        EXPECT_EQ(coQuanThamDinh(c.d, "nong-nghiep", 3).tenNgan, c.tenNgan);
    }
}

TEST(ThamDinh, AListedWorksTypeCountsFromItsLevel)
{
    DieuKienThamDinh d;
    d.nguonVon = "kinh-doanh";
    d.maAnhHuong = "V.1b";
    // The listed type V.1b counts from level III upwards. Level IV has the larger number but is
    // the lower level, so it falls outside the list.
    const KetQuaThamDinh levelIV = cacBuocThamDinh(d, "nong-nghiep", 4);
    EXPECT_FALSE(levelIV.thuocDanhMuc);
    EXPECT_FALSE(levelIV.coQuanChuyenMon);
    EXPECT_EQ(levelIV.tomTat, "Người quyết định đầu tư thẩm định Báo cáo nghiên cứu khả thi");
    ASSERT_EQ(levelIV.buoc.size(), 4U);
    // The fourth step stays in the list when it is not compulsory and says so in its text, so the
    // number of steps is the same for both levels.
    EXPECT_TRUE(levelIV.buoc[3].noiDung.starts_with("Không bắt buộc theo danh mục"))
        << levelIV.buoc[3].noiDung;
    const KetQuaThamDinh levelIII = cacBuocThamDinh(d, "nong-nghiep", 3);
    EXPECT_TRUE(levelIII.thuocDanhMuc);
    EXPECT_TRUE(levelIII.coQuanChuyenMon);
    ASSERT_EQ(levelIII.buoc.size(), 4U);
    EXPECT_EQ(levelIII.buoc[3].canCu,
              "khoản 3 Điều 29 Luật Xây dựng số 135/2025/QH15; khoản 4 Điều 41, Phụ lục IV Nghị "
              "định 217/2026/NĐ-CP");
    EXPECT_EQ(
        levelIII.buoc[1].noiDung,
        "Cơ quan chuyên môn về xây dựng thuộc UBND cấp xã thẩm định Báo cáo nghiên cứu khả thi.");
    EXPECT_EQ(levelIII.tomTat,
              "Cơ quan chuyên môn thuộc UBND cấp xã thẩm định Báo cáo nghiên cứu khả thi");
}

TEST(ThamDinh, StepsOfAnEconomicTechnicalReportAndOfAPppProject)
{
    DieuKienThamDinh small;
    small.baoCao = "bcktkt";
    small.nguonVon = "kinh-doanh-dnnn";
    const KetQuaThamDinh r = cacBuocThamDinh(small, "dan-dung", 3);
    ASSERT_EQ(r.buoc.size(), 4U);
    EXPECT_EQ(
        r.buoc[0].noiDung,
        "Người quyết định đầu tư giao cơ quan chuyên môn trực thuộc làm cơ quan chủ trì thẩm định "
        "Báo cáo kinh tế - kỹ thuật; doanh nghiệp nhà nước tự quyết định việc thẩm định, xác định "
        "tổng mức đầu tư.");
    // A step that does not apply keeps its place with an explanation, which keeps the later
    // indexes stable: the design appraisal is still buoc[2].
    EXPECT_EQ(r.buoc[1].noiDung,
              "Không thực hiện: Báo cáo kinh tế - kỹ thuật do người quyết định đầu tư thẩm định.");
    EXPECT_EQ(r.buoc[2].ten, "Thẩm định thiết kế");
    DieuKienThamDinh ppp;
    ppp.nguonVon = "ppp";
    ppp.nguoiQuyetDinh = "bo";
    const KetQuaThamDinh p = cacBuocThamDinh(ppp, "giao-thong", 1);
    EXPECT_EQ(p.buoc[0].ten, "Thẩm định dự án");
    EXPECT_TRUE(p.coQuanChuyenMon);
    EXPECT_EQ(p.tomTat,
              "Cơ quan chuyên môn trực thuộc bộ chủ quản thẩm định Báo cáo nghiên cứu khả thi");
    // Only the report kind changes. The summary then names the PPP authority instead of the
    // ministry's specialised body.
    ppp.baoCao = "bcktkt";
    EXPECT_EQ(cacBuocThamDinh(ppp, "giao-thong", 1).tomTat,
              "Cơ quan có thẩm quyền theo pháp luật PPP thẩm định Báo cáo kinh tế - kỹ thuật");
}

// Reduces a suggestion to its codes in order, so one comparison checks both choice and ranking.
// The result holds views, not copies, so the text behind ma must outlive the vector.
std::vector<std::string_view> codes(const GoiYThietKe& g)
{
    std::vector<std::string_view> out;
    for (const PhuongAnThietKe* p : g.phuongAn) {
        out.push_back(p->ma);
    }
    return out;
}

TEST(ThamDinh, TheDesignSuggestionComesFirst)
{
    DieuKienThietKe d;
    EXPECT_EQ(codes(goiYThietKe(d)), (std::vector<std::string_view>{"2b-cs", "2b-kt", "3b-cs-kt"}));
    // A complex project moves the three-stage option to the front; the other two keep their order.
    d.phucTap = true;
    EXPECT_EQ(codes(goiYThietKe(d)), (std::vector<std::string_view>{"3b-cs-kt", "2b-cs", "2b-kt"}));
    // phucTap is still true, so this also shows that technology design outranks complexity. The
    // options with a FEED stage join the list, and 3b-feed-kt takes the first place.
    d.coCongNghe = true;
    const GoiYThietKe both = goiYThietKe(d);
    EXPECT_EQ(codes(both), (std::vector<std::string_view>{"3b-feed-kt", "2b-cs", "2b-feed", "2b-kt",
                                                          "3b-cs-kt", "3b-cs-feed"}));
    EXPECT_TRUE(both.lyDo.starts_with("Dự án có thiết kế công nghệ")) << both.lyDo;
    // This report kind leaves the one-stage option alone, even with both flags still on.
    d.baoCao = "bcktkt";
    EXPECT_EQ(codes(goiYThietKe(d)), (std::vector<std::string_view>{"1b"}));
}

TEST(ThamDinh, CostNotesOfADesignOption)
{
    // The return type is spelled out because a deduced one would copy the option instead of
    // referring to it.
    const auto option = [](std::string_view code) -> const PhuongAnThietKe& {
        for (const PhuongAnThietKe& p : phuongAnThietKe()) {
            if (p.ma == code) {
                return p;
            }
        }
        return phuongAnThietKe().front();
    };
    EXPECT_EQ(ghiChuChiPhiThietKe(option("1b")).size(), 2U);
    const auto basic = ghiChuChiPhiThietKe(option("2b-cs"));
    // Stops the test before basic[0] is read from an empty list.
    ASSERT_EQ(basic.size(), 1U);
    EXPECT_TRUE(basic[0].starts_with("Thiết kế bản vẽ thi công tra bảng")) << basic[0];
    const auto feedKt = ghiChuChiPhiThietKe(option("3b-feed-kt"));
    ASSERT_EQ(feedKt.size(), 3U);
    EXPECT_TRUE(feedKt[0].starts_with("Thiết kế kỹ thuật tra Bảng 2.7")) << feedKt[0];
    EXPECT_TRUE(feedKt[2].starts_with("Chi phí thiết kế FEED")) << feedKt[2];
    EXPECT_EQ(ghiChuChiPhiThietKe(option("3b-cs-feed")).size(), 2U);
}

}  // namespace
}  // namespace velor
