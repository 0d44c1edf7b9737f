/*
 * Checks the warnings raised for a set of switched-on cost codes. The tests pass the codes, a
 * design option or a null pointer, and a JSON object of typed coefficients to canhBaoChiPhi, then
 * compare the count, order and exact wording of the result. Where an option matters,
 * phuongAnDangDung first finds it from a project document. The texts are compared in full, so a
 * change of wording or order in the checked code must be made here too.
 */
#include "core/costs/canh_bao_chi_phi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace velor {
namespace {

json::Value doc(const char* text)
{
    return costs_fixture::parse(text);
}

TEST(CanhBaoChiPhi, BothReportsWithoutADesignOptionAreOneGeneralWarning)
{
    // With no option to say which report fits, the clash of the two codes is reported once, and
    // chiNhac stays false because it is a real warning and not a reminder.
    const auto warnings = canhBaoChiPhi({"bc-kha-thi", "bcktkt-2.5"}, nullptr, json::Value());
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].noiDung,
              "Đang bật cả lập báo cáo nghiên cứu khả thi và lập báo cáo kinh tế - kỹ thuật: dự án "
              "chỉ lập một trong hai báo cáo.");
    EXPECT_EQ(warnings[0].canCu, "Khoản 2, 3 Điều 27 Nghị định 217/2026/NĐ-CP");
    EXPECT_EQ(warnings[0].ma, (std::vector<std::string>{"bc-kha-thi", "bcktkt-2.5"}));
    EXPECT_FALSE(warnings[0].chiNhac);
}

TEST(CanhBaoChiPhi, TheOptionInForceChecksItsReportAndDesignSteps)
{
    // The option is found here by its full label; the second lookup in this test finds one by its
    // short code under traThietKe.phuongAn.
    const PhuongAnThietKe* feed = phuongAnDangDung(doc(
        R"x({"loaiThietKe": "Thiết kế 3 bước (thiết kế cơ sở, thiết kế FEED, thiết kế bản vẽ thi công)"})x"));
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->ma, "3b-cs-feed");
    // A feasibility study with its report and drawings: only the FEED reminder.
    const auto fitting = canhBaoChiPhi({"bc-kha-thi", "thiet-ke-bvtc"}, feed, json::Value());
    ASSERT_EQ(fitting.size(), 1U);
    EXPECT_TRUE(fitting[0].chiNhac);
    EXPECT_EQ(fitting[0].canCu, "Phụ lục VIII Thông tư 38/2026/TT-BXD");
    // The one-step option by its code: an economic-technical report is needed.
    const PhuongAnThietKe* one = phuongAnDangDung(doc(R"({"traThietKe": {"phuongAn": "1b"}})"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->nhan(), "Thiết kế 1 bước (thiết kế bản vẽ thi công)");
    const auto missing = canhBaoChiPhi({"bc-kha-thi"}, one, json::Value());
    // One wrong report gives two warnings in a fixed order: first the report that the option needs
    // and lacks, then the one that is on but does not fit.
    ASSERT_EQ(missing.size(), 2U);
    EXPECT_EQ(missing[0].noiDung,
              "Chưa bật Chi phí lập báo cáo kinh tế - kỹ thuật (Bảng 2.4, 2.5 hoặc 2.6), cần cho "
              "thiết kế 1 bước (Báo cáo kinh tế - kỹ thuật).");
    EXPECT_EQ(missing[0].canCu, "Điểm a khoản 3 Điều 16 NĐ 217/2026; khoản 1 Điều 19, khoản 1 "
                                "Điều 25 Luật Xây dựng 2025");
    EXPECT_EQ(missing[1].noiDung,
              "Đang bật Chi phí lập báo cáo nghiên cứu khả thi (Bảng 2.3), không hợp thiết kế 1 "
              "bước (Báo cáo kinh tế - kỹ thuật): dùng lập báo cáo kinh tế - kỹ thuật (Bảng 2.4, "
              "2.5 hoặc 2.6).");
}

TEST(CanhBaoChiPhi, OverlapsAndTheAppraisalCoefficient)
{
    const auto warnings = canhBaoChiPhi(
        {"bcktkt-2.4", "bcktkt-2.5", "tham-tra-bcktkt", "tham-tra-dt", "tham-dinh-bcktkt"}, nullptr,
        json::Value());
    // Five codes give three warnings: the two report tables together, the estimate review already
    // held in the report review, and the review combined with the appraisal.
    ASSERT_EQ(warnings.size(), 3U);
    EXPECT_EQ(warnings[0].noiDung,
              "Đang bật 2 khoản lập báo cáo kinh tế - kỹ thuật: mỗi bảng dùng cho một loại dự án, "
              "chỉ chọn một.");
    EXPECT_EQ(
        warnings[1].noiDung,
        "Tính trùng thẩm tra: Chi phí thẩm tra báo cáo kinh tế - kỹ thuật (Bảng 2.19 + Bảng "
        "2.20) đã gồm thẩm tra thiết kế và dự toán (nhân 1,2), đang bật thêm Chi phí thẩm tra "
        "dự toán công trình (Bảng 2.20).");
    // No coefficient was passed in, so the 0,8 in this text is the value in force when nothing is
    // typed.
    EXPECT_EQ(warnings[2].noiDung,
              "Đang bật cả Chi phí thẩm tra báo cáo kinh tế - kỹ thuật (Bảng 2.19 + Bảng 2.20) và "
              "Chi phí thẩm định Báo cáo kinh tế - kỹ thuật (mục 4.6 Phụ lục VIII) với hệ số 0,8: "
              "đã thuê tư vấn thẩm tra thì chi phí thẩm định bằng 15% chi phí thẩm tra (hệ số "
              "0,15).");
    // With the 15 % coefficient typed the appraisal fits.
    EXPECT_EQ(canhBaoChiPhi({"tham-tra-bcktkt", "tham-dinh-bcktkt"}, nullptr,
                            doc(R"({"tham-dinh-bcktkt": "0,15"})"))
                  .size(),
              0U);
}

}  // namespace
}  // namespace velor
