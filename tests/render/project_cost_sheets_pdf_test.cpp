// The sample's equipment, general items and escalation sheets printed to PDF and read back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"
#include "data/embedded.h"
#include "output/render_measure.h"
#include "output/render_run.h"
#include "output/render_worksheet.h"
#include "sheets/chi_phi_tb.h"
#include "sheets/dp_truot_gia.h"
#include "sheets/hang_muc_chung_sheet.h"
#include "sheets/prepared_sheet.h"
#include "tests/render/render_support.h"

namespace velor::output {
namespace {

// Hands on the lookup the whole test program shares, so the norms library is not loaded again for
// this file.
const TraMa& traMa()
{
    return test::carriedLookup();
}

// Prepares three project-wide sheets from the sample document, prints them as one set and searches
// the text of the finished PDF.
TEST(PdfProjectCostSheets, PrintTheSamplesEquipmentGeneralItemsAndEscalation)
{
    const json::Value& duAn = test::sample().duAn;
    std::vector<SheetInPtr> sheets;
    for (const std::string_view key :
         {sheets::kSheetChiPhiTb, sheets::kSheetHangMucChung, sheets::kSheetDpTruotGia}) {
        SheetInPtr sheet = chuanBiSheetHangMuc(duAn, key, "x", traMa(), doChuChung());
        // Stops the test before the next line reads through a null pointer, and names the key that
        // gave no sheet.
        ASSERT_NE(sheet, nullptr) << key;
        EXPECT_EQ(sheet->khoa, key);
        sheets.push_back(std::move(sheet));
    }
    const std::string path = test::scratchFolder("project-costs") + "/project-costs.pdf";
    MoiTruongIn env;
    env.soSheet = sheets.size();
    // The callback holds the vector by reference, which works because chayIn has returned before
    // sheets goes away.
    env.dungSheet = [&sheets](std::size_t i) { return sheets[i]; };
    env.chonNoiLuuPdf = [&path](const QString&) {
        return std::optional<QString>(QString::fromStdString(path));
    };
    // The margins are read from the document, as they are for the sample's worksheets.
    const KetQuaIn result = chayIn(env, TuyChonIn{}, ViTriSo::Khong, sheets::leCua(duAn), "Mẫu");
    ASSERT_EQ(result.trangThai, KetQuaIn::TrangThai::Xong) << result.loi;
    std::size_t pages = 0;
    for (const SheetInPtr& sheet : sheets) {
        pages += sheet->soTrang();
    }
    EXPECT_EQ(test::pdfPages(path), static_cast<int>(pages));

    // The sample's equipment: 395.900.000 before tax, 435.382.000 after it.
    const std::string text = test::pdfText(path);
    // find needs each text in one unbroken run, so a heading or amount split over two lines would
    // fail. The amount in words spells the same 435.382.000 as the figure before it.
    for (const std::string_view wanted :
         {sheets::kTieuDeChiPhiTb, std::string_view("435.382.000"),
          std::string_view("Bằng chữ: Bốn trăm ba mươi lăm triệu ba trăm tám mươi hai nghìn"),
          sheets::kTieuDeHangMucChung, std::string_view("Chmc"), sheets::kTieuDeDpTruotGia,
          std::string_view("Năm 2025"), std::string_view("GDP2"), sheets::kKiemTraDat}) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    }
}

}  // namespace
}  // namespace velor::output
