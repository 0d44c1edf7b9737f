/*
 * Prepares work item sheets from the sample project and follows one of them into a printed PDF.
 * Prices are added so that the summary has an amount, the sheet is laid out, and the print run
 * fetches it and its target path through callbacks; the page count and text are then read back
 * from the file. The second test prepares each usable sheet kind and tries keys that match
 * nothing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"
#include "data/embedded.h"
#include "output/render_measure.h"
#include "output/render_run.h"
#include "output/render_worksheet.h"
#include "sheets/prepared_sheet.h"
#include "sheets/sheet_registry.h"
#include "sheets/thdt_hang_muc.h"
#include "tests/render/render_support.h"

namespace velor::output {
namespace {

const TraMa& traMa()
{
    return test::carriedLookup();
}

// The sample with the cement, sand and stone of its concrete priced, so that its summary carries
// an amount.
json::Value pricedSample()
{
    const json::Object prices = json::Object{}
                                    .set("V01.0001", json::Value("1650"))
                                    .set("V02.0001", json::Value("420000"))
                                    .set("V03.0003", json::Value("380000"));
    // The three prices become the whole "gia" object of the returned project, so a test must use
    // this value and not the sample to see an amount.
    return json::Value(test::sample().duAn.asObject()->set("gia", json::Value(prices)));
}

// A sheet key is the sheet's id, a colon and this id.
std::string firstWorkItem(const json::Value& duAn)
{
    return std::string(duAn.get("hangMuc")[0].get("id").stringOr());
}

TEST(PdfThdtHangMuc, HoldsTheSummaryTitleAndItsAmountInWords)
{
    const json::Value duAn = pricedSample();
    const std::string key = "thdt-hang-muc:" + firstWorkItem(duAn);
    const SheetInPtr sheet =
        chuanBiSheetHangMuc(duAn, key, "Tổng hợp dự toán hạng mục", traMa(), doChuChung());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->loai, sheets::kSheetThdtHangMuc);
    EXPECT_EQ(sheet->khoa, key);
    ASSERT_GT(sheet->soTrang(), 0u);

    const std::string path = test::scratchFolder("thdt") + "/thdt-hang-muc.pdf";
    const std::vector<SheetInPtr> sheets{sheet};
    MoiTruongIn env;
    env.soSheet = sheets.size();
    // The callbacks hold sheets and path by reference, so both must live until chayIn returns.
    env.dungSheet = [&sheets](std::size_t i) { return sheets[i]; };
    // Gives the scratch path at once, where a user would be asked for a file.
    env.chonNoiLuuPdf = [&path](const QString&) {
        return std::optional<QString>(QString::fromStdString(path));
    };
    const KetQuaIn result = chayIn(env, TuyChonIn{}, ViTriSo::Khong, sheets::leCua(duAn), "Mẫu");
    ASSERT_EQ(result.trangThai, KetQuaIn::TrangThai::Xong) << result.loi;
    EXPECT_EQ(test::pdfPages(path), static_cast<int>(sheet->soTrang()));

    const std::string text = test::pdfText(path);
    EXPECT_NE(text.find(sheets::kTieuDeThdtHangMuc), std::string::npos) << text;
    const std::size_t words = text.find("Bằng chữ:");
    ASSERT_NE(words, std::string::npos) << text;
    // The search starts at the words line, so the text for a missing price may stand earlier in
    // the sheet without failing the test.
    EXPECT_EQ(text.find("(chưa có giá)", words), std::string::npos) << text;
    EXPECT_NE(text.find("nghìn đồng./.", words), std::string::npos) << text;
}

TEST(ChuanBiSheetHangMuc, BuildsEveryWorkItemSheetAndNothingForAnUnknownKey)
{
    const json::Value& duAn = test::sample().duAn;
    const std::string item = firstWorkItem(duAn);
    // Goes through the registry, so a newly registered usable kind is tested without a change
    // here.
    for (const sheets::SheetDangKy* kind : sheets::sheetDungDuoc(true)) {
        const std::string_view sheetId = kind->id;
        const std::string key = std::string(sheetId) + ":" + item;
        const SheetInPtr sheet = chuanBiSheetHangMuc(duAn, key, "x", traMa(), doChuChung());
        ASSERT_NE(sheet, nullptr) << key;
        EXPECT_EQ(sheet->loai, sheetId);
        EXPECT_GT(sheet->soTrang(), 0u) << key;
    }
    // In turn: an unknown item under two sheet ids, a key without an item, and an unknown sheet id
    // with a real item.
    const std::vector<std::string> unknown{"thdt-hang-muc:khong-co", "du-thau:khong-co",
                                           "thdt-hang-muc", "khong-co:" + item};
    for (const std::string& key : unknown) {
        EXPECT_EQ(chuanBiSheetHangMuc(duAn, key, "x", traMa(), doChuChung()), nullptr) << key;
    }
}

}  // namespace
}  // namespace velor::output
