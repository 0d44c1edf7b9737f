// The resource summary sheets: per work item for the three groups, and the project-wide one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cost_sheets_fixture.h"
#include "sheets/hao_phi_vt.h"
#include "sheets/sheet_registry.h"
#include "sheets/vat_tu_sheets.h"

namespace velor::sheets {
namespace {

using cost_fixture::document;
using cost_fixture::expectFormulasHold;
using cost_fixture::item;
using cost_fixture::Keys;
using cost_fixture::lookup;

// Cement published above its base, sand with applied truck freight and no published price, a
// machine with a supplement, labour with a published wage.
constexpr std::string_view kPriced = R"(
    "gia": {"XM": "1.500", "CAT": "123.457", "NC1": "200.000", "MTR": "300.000"},
    "giaThongBao": {"XM": "1.700", "NC1": "230.000"},
    "buGiaMay": {"MTR": "5.000"},
    "cuocOto": {"daAp": {"CAT": "20.000"}},
    "bangGia": "  Thanh Hóa, tháng 7/2026 ")";

std::vector<std::string> rowTexts(const Trang& page, std::size_t column)
{
    std::vector<std::string> out;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        out.push_back(page.row(r).at(column).gt);
    }
    return out;
}

bool contains(const std::vector<std::string>& texts, std::string_view wanted)
{
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

TEST(VatTuSheets, MaterialSummaryShowsPricesAndItsFormulasHold)
{
    const json::Value doc = document(cost_fixture::kRows, kPriced);
    const Trang consumption =
        dungTrangHaoPhiVatTu(doc, item(doc), cost_fixture::compute(doc), lookup());
    const Trang page = dungTrangVatTu(doc, item(doc), lookup(), "VL");
    Keys keys({&page, &consumption});

    EXPECT_EQ(page.row(0).at(0).gt, "BẢNG TỔNG HỢP VẬT LIỆU VÀ CHÊNH LỆCH GIÁ");
    EXPECT_EQ(page.row(1).at(0).gt, "(Theo giá thông báo Thanh Hóa, tháng 7/2026)");
    EXPECT_EQ(page.soCot(), 14u);

    // Cement: 2 × 2 (concrete) + the mortar's 0,25 × (10 + 20) × 0,02 + 0,25 × 30,5 × 0,03.
    // = 4 + 0,15 + 0,22875 = 4,37875 kg; difference 200, total round(875,75) = 876.
    EXPECT_EQ(keys.gt("vt.VL.XM.kl"), "4,3788");
    EXPECT_EQ(keys.value("vt.VL.XM.kl").toString(), "4.37875");
    EXPECT_EQ(keys.gt("vt.VL.XM.giaThongBao"), "1.700");
    EXPECT_EQ(keys.gt("gia.VL.XM"), "1.700");
    EXPECT_EQ(keys.gt("vt.VL.XM.chenh"), "200");
    EXPECT_EQ(keys.gt("vt.VL.XM.tongChenh"), "876");

    // Sand without a published price shows its base in grey with the tooltip and link; its
    // current price adds the applied freight.
    const O& sand = keys.o("vt.VL.CAT.giaThongBao");
    EXPECT_EQ(sand.gt, "123.457");
    EXPECT_EQ(sand.dd.get(KhoaKieu::Chu), kMauXam);
    ASSERT_NE(sand.phu, nullptr);
    EXPECT_EQ(sand.phu->goiY, "Chưa gõ giá thông báo: đang lấy bằng giá gốc");
    EXPECT_EQ(sand.sua(), "giaThongBao:CAT");
    EXPECT_EQ(sand.ct.toVector(),
              (std::vector<std::string>{"?{vlncm.VL.CAT.giaThongBao}", "{vt.VL.CAT.giaGoc}"}));
    EXPECT_EQ(keys.gt("vt.VL.CAT.buGia"), "20.000");
    EXPECT_EQ(keys.gt("gia.VL.CAT"), "143.457");
    EXPECT_EQ(keys.gt("vt.VL.CAT.chenh"), "20.000");
    EXPECT_EQ(keys.o("vt.VL.XM.giaGoc").sua(), "gia:XM");

    // "Vật liệu khác" shows only its identity and its difference, after the priced entries.
    const std::vector<std::string> codes = rowTexts(page, 1);
    EXPECT_EQ(std::vector<std::string>(codes.begin() + 6, codes.begin() + 9),
              (std::vector<std::string>{"CAT", "XM", "VLK"}));
    EXPECT_TRUE(keys.o("vt.VL.VLK.tongChenh").ct.empty());
    EXPECT_FALSE(keys.co("vt.VL.VLK.kl"));
    EXPECT_FALSE(keys.co("gia.VL.VLK"));

    expectFormulasHold(page, keys, "vat-lieu");
    const std::vector<std::string> names = rowTexts(page, 2);
    EXPECT_TRUE(contains(names, "Tổng vật liệu:"));
}

TEST(VatTuSheets, LabourAndMachineVariants)
{
    const json::Value doc = document(cost_fixture::kRows, kPriced);
    const Trang consumption =
        dungTrangHaoPhiVatTu(doc, item(doc), cost_fixture::compute(doc), lookup());
    const Trang labour = dungTrangVatTu(doc, item(doc), lookup(), "NC");
    const Trang machines = dungTrangVatTu(doc, item(doc), lookup(), "M");
    Keys keys({&labour, &machines, &consumption});
    EXPECT_EQ(labour.soCot(), 9u);
    EXPECT_EQ(machines.soCot(), 11u);
    EXPECT_EQ(labour.row(5).at(6).gt, "Giá hiện tại");
    // The labour's current price column is its published wage, typed there.
    EXPECT_EQ(keys.gt("gia.NC.NC1"), "230.000");
    EXPECT_EQ(keys.o("gia.NC.NC1").sua(), "giaThongBao:NC1");
    EXPECT_EQ(keys.gt("vt.NC.NC1.chenh"), "30.000");
    // The machine: base 300 000 (no published price) plus the supplement 5 000.
    EXPECT_EQ(keys.gt("vt.M.MTR.buGia"), "5.000");
    EXPECT_EQ(keys.o("vt.M.MTR.buGia").sua(), "buGiaMay:MTR");
    EXPECT_EQ(keys.gt("gia.M.MTR"), "305.000");
    expectFormulasHold(labour, keys, "nhan-cong");
    expectFormulasHold(machines, keys, "may-thi-cong");
    EXPECT_TRUE(contains(rowTexts(labour, 2), "Cộng nhân công:"));
    EXPECT_TRUE(contains(rowTexts(machines, 2), "Cộng Máy:"));
}

TEST(VatTuSheets, EmptyWorkItemSaysSo)
{
    const json::Value doc = document("[]", kPriced);
    for (const std::string_view group : {"VL", "NC", "M"}) {
        const Trang page = dungTrangVatTu(doc, item(doc), lookup(), group);
        EXPECT_TRUE(contains(rowTexts(page, 2), "Không có vật tư nào.")) << group;
    }
    EXPECT_EQ(
        dungTrangVatTu(document("[]", "\"ten\": \"x\""), item(doc), lookup(), "VL").row(1).at(0).gt,
        "");
}

TEST(VatTuSheets, ProjectSummaryOverTheGroups)
{
    const json::Value doc = document(cost_fixture::kRows, kPriced);
    const Trang consumption =
        dungTrangHaoPhiVatTu(doc, item(doc), cost_fixture::compute(doc), lookup());
    const Trang materials = dungTrangVatTu(doc, item(doc), lookup(), "VL");
    const Trang labour = dungTrangVatTu(doc, item(doc), lookup(), "NC");
    const Trang machines = dungTrangVatTu(doc, item(doc), lookup(), "M");
    const Trang project = dungTrangThVlNcM(doc, lookup());
    Keys keys({&project, &materials, &labour, &machines, &consumption});
    EXPECT_EQ(project.row(0).at(0).gt, "BẢNG TỔNG HỢP VẬT LIỆU, NHÂN CÔNG, MÁY THI CÔNG");
    EXPECT_EQ(project.soCot(), 16u);
    EXPECT_EQ(project.row(3).at(11).gt, "Cước sông");
    for (std::size_t r = 4; r < project.soDong(); ++r) {
        EXPECT_EQ(project.row(r).at(11).gt, "") << r;
    }
    const std::vector<std::string> names = rowTexts(project, 2);
    for (const std::string_view label :
         {"Vật liệu", "Nhân công", "Máy thi công", "Tổng cộng vật liệu", "Tổng cộng nhân công",
          "Tổng cộng máy thi công"}) {
        EXPECT_TRUE(contains(names, label)) << label;
    }
    // Cement: 4,37875 × 1 700 = 7 443,875 -> 7 444; sand shows its base as published, in plain
    // colour since it has none, and its current price with the freight.
    EXPECT_EQ(keys.gt("vlncm.VL.XM.thanhTien"), "7.444");
    EXPECT_EQ(keys.gt("vlncm.VL.CAT.giaThongBao"), "123.457");
    EXPECT_EQ(keys.ct("vlncm.VL.CAT.giaThongBao"), "{vlncm.VL.CAT.giaGoc}");
    EXPECT_EQ(keys.gt("vlncm.VL.CAT.giaHienTai"), "143.457");
    EXPECT_EQ(keys.o("vlncm.VL.XM.giaThongBao").dd.get(KhoaKieu::Chu), kMauXanhDuong);
    EXPECT_EQ(keys.ct("vlncm.VL.XM.kl"), "{TONG|vt.VL.XM.kl}");
    EXPECT_EQ(keys.gt("vlncm.M.MTR.buGia"), "5.000");
    expectFormulasHold(project, keys, "th-vl-nc-m");
}

TEST(VatTuSheets, TypedPricesAreStoredAsTypedThroughTheRegistry)
{
    const json::Value doc = document(cost_fixture::kRows, kPriced);
    for (const std::string_view id : {"vat-lieu", "nhan-cong", "may-thi-cong", "th-vl-nc-m"}) {
        const SheetDangKy* entry = timSheet(id);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->dung, nullptr) << id;
        ASSERT_NE(entry->sua, nullptr) << id;
        const std::optional<json::Value> typed = entry->sua(doc, "gia:XM", "1.234,5");
        ASSERT_TRUE(typed.has_value()) << id;
        EXPECT_EQ(typed->get("gia").get("XM").stringOr(), "1.234,5");
        EXPECT_EQ(typed->get("gia").get("CAT").stringOr(), "123.457");
    }
    const auto sua = timSheet("vat-lieu")->sua;
    EXPECT_FALSE(sua(doc, "gia:XM", "1.500").has_value());  // the same text: no change
    EXPECT_FALSE(sua(doc, "ten:XM", "1").has_value());
    EXPECT_FALSE(sua(doc, "gia:", "1").has_value());
    const std::optional<json::Value> cleared = sua(doc, "giaThongBao:XM", "");
    ASSERT_TRUE(cleared.has_value());
    // The base price is current again.
    const Trang page = dungTrangVatTu(*cleared, item(*cleared), lookup(), "VL");
    Keys keys({&page});
    EXPECT_EQ(keys.gt("gia.VL.XM"), "1.500");
    const std::optional<json::Value> machine = sua(doc, "buGiaMay:MTR", "7.000");
    ASSERT_TRUE(machine.has_value());
    EXPECT_EQ(machine->get("buGiaMay").get("MTR").stringOr(), "7.000");
}

}  // namespace
}  // namespace velor::sheets
