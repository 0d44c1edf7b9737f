// Signature layouts of older documents, kept as rows of column-placed blocks, print as the blocks
// they convert to, at the columns they named.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/document/json.h"
#include "output/render_device.h"
#include "output/render_measure.h"
#include "output/render_prepare.h"
#include "output/render_print_set.h"
#include "sheets/builder.h"
#include "sheets/overlay_apply.h"
#include "tests/render/render_support.h"

namespace velor::output {
namespace {

TEST(ChuKyCu, RowLayoutPrintsAsConvertedBlocks)
{
    sheets::SheetBuilder builder({100, 300, 100, 100});
    for (int i = 0; i < 3; ++i) {
        sheets::O cell;
        cell.gt = "Dòng " + std::to_string(i);
        builder.dongBang({{1, cell}});
    }
    // In this older form `cot` and `rong` count table columns: the first block covers columns 0
    // and 1, the second columns 2 and 3. cachTren and caoKy count text lines.
    const json::Value layout = json::parse(R"({"hang": [{"cachTren": 1, "caoKy": 3, "khoi": [
        {"cot": 0, "rong": 2, "chucDanh": "NGƯỜI LẬP", "ten": "Trần Thị Bích"},
        {"cot": 2, "rong": 2, "chucDanh": "CHỦ TRÌ", "ngay": true}]}]})")
                                   .value.value();
    sheets::LopPhu overlays;
    overlays.chuKy = layout;
    sheets::TrangDaPhu page = sheets::phuTrang(builder.ket(), overlays);
    ASSERT_TRUE(page.dongKy);
    const SheetInPtr sheet = chuanBiSheet({"thu", "Thử", "thu", layout, {}}, std::move(page),
                                          LeGiay{}, doChuChung(), false);
    // The rows under "hang" have been turned into a flat list under "khoi" by the time the sheet
    // is ready.
    const json::Array* blocks = sheet->chuKy.get("khoi").asArray();
    ASSERT_NE(blocks, nullptr);
    ASSERT_EQ(blocks->size(), 2u);
    double total = 0;
    for (const int width : sheet->cot) {
        total += width;
    }
    // A block's x is a share of the table's width, here the part taken by the columns before
    // column 2. With the widths given above that is 400 / 600. The sheet's own widths are used
    // because preparing it may change them.
    EXPECT_DOUBLE_EQ((*blocks)[1].get("x").numberOr(-1), (sheet->cot[0] + sheet->cot[1]) / total);
    EXPECT_EQ((*blocks)[0].get("y").numberOr(-1), 52);  // level with the dated block's title
    // Three lines of signing room at 26 each make 78. The block's top follows the same measure:
    // one blank line and one line for the date give 52.
    EXPECT_EQ((*blocks)[1].get("cao").numberOr(-1), 78);

    const std::string path = test::scratchFolder("row-layout") + "/ky.pdf";
    const std::vector<SheetInPtr> sheets = {sheet};
    ASSERT_TRUE(ghiPdf(QString::fromStdString(path), trangCuaBo(sheets), ViTriSo::Khong, LeGiay{})
                    .isEmpty());
    // The whole file is read, since it does not matter here on which page the blocks land.
    const std::string text = test::pdfText(path);
    for (const char* part : {"NGƯỜI LẬP", "Trần Thị Bích", "CHỦ TRÌ", "…. , ngày …. tháng"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

}  // namespace
}  // namespace velor::output
