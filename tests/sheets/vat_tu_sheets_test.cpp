// The resource summary sheets: per work item for the three groups, and the project-wide one.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// Blank cells are kept, so the result has one text per page row and an index into it is also a row
// number. ShownTasksFollowTheirEntry turns a found code back into a row that way.
std::vector<std::string> rowTexts(const Trang& page, std::size_t column)
{
    std::vector<std::string> out;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        out.push_back(page.row(r).at(column).gt);
    }
    return out;
}

// Matches the whole cell text, not a part of it, so a label such as "Tổng vật liệu:" has to be
// given with its colon.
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
    // Keys is given the pages by address, so they are named locals declared before it. The
    // consumption page joins in because quantities on the summary come from the tasks' consumption
    // and the formula check has to resolve references across sheets.
    Keys keys({&page, &consumption});

    EXPECT_EQ(page.row(0).at(0).gt, "BẢNG TỔNG HỢP VẬT LIỆU VÀ CHÊNH LỆCH GIÁ");
    // The price list name is typed with blanks at both ends in kPriced; the subtitle shows it
    // trimmed inside the brackets.
    EXPECT_EQ(page.row(1).at(0).gt, "(Theo giá thông báo Thanh Hóa, tháng 7/2026)");
    EXPECT_EQ(page.soCot(), 14u);

    // Cement: 2 × 2 (concrete) + the mortar's 0,25 × (10 + 20) × 0,02 + 0,25 × 30,5 × 0,03.
    // = 4 + 0,15 + 0,22875 = 4,37875 kg; difference 200, total round(875,75) = 876.
    EXPECT_EQ(keys.gt("vt.VL.XM.kl"), "4,3788");
    // The shown text is rounded to four places while the value keeps all five. 200 × 4,3788 =
    // 875,76 would also round to 876, so the total below would not reveal a quantity rounded too
    // early; this line does.
    EXPECT_EQ(keys.value("vt.VL.XM.kl").toString(), "4.37875");
    EXPECT_EQ(keys.gt("vt.VL.XM.giaThongBao"), "1.700");
    // The published 1 700 takes the place of the base 1 500 as the current price, with no freight
    // applied to cement; the difference below is 1 700 − 1 500 = 200.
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
    // The cell shows the base price, yet typing in it writes the published price of CAT. The base
    // has its own edit key, "gia:" plus the code, as the cement check further down shows.
    EXPECT_EQ(sand.sua(), "giaThongBao:CAT");
    // The first reference points at the project sheet's published price, the second at the base
    // price on this row, which is the one displayed here.
    EXPECT_EQ(sand.ct.toVector(),
              (std::vector<std::string>{"?{vlncm.VL.CAT.giaThongBao}", "{vt.VL.CAT.giaGoc}"}));
    EXPECT_EQ(keys.gt("vt.VL.CAT.buGia"), "20.000");
    EXPECT_EQ(keys.gt("gia.VL.CAT"), "143.457");
    // 143 457 − 123 457 = 20 000: with the published price falling back to the base, the freight
    // alone makes up the difference.
    EXPECT_EQ(keys.gt("vt.VL.CAT.chenh"), "20.000");
    EXPECT_EQ(keys.o("vt.VL.XM.giaGoc").sua(), "gia:XM");

    // "Vật liệu khác" shows only its identity and its difference, after the priced entries.
    const std::vector<std::string> codes = rowTexts(page, 1);
    // Rows 0 to 5 are the titles and the column heads, so entries start at row 6. Task rows are
    // off by default, which is why three consecutive rows are three entries.
    EXPECT_EQ(std::vector<std::string>(codes.begin() + 6, codes.begin() + 9),
              (std::vector<std::string>{"CAT", "XM", "VLK"}));
    EXPECT_TRUE(keys.o("vt.VL.VLK.tongChenh").ct.empty());
    EXPECT_FALSE(keys.co("vt.VL.VLK.kl"));
    EXPECT_FALSE(keys.co("gia.VL.VLK"));

    // The last argument is the id under which the registry finds this same sheet.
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
    // The group is part of each key, as in gia.NC.NC1 and gia.M.MTR, so pages of different groups
    // can share one lookup without their keys clashing.
    Keys keys({&labour, &machines, &consumption});
    EXPECT_EQ(labour.soCot(), 9u);
    EXPECT_EQ(machines.soCot(), 11u);
    // Row 5 holds the column heads, just above the first entry.
    EXPECT_EQ(labour.row(5).at(6).gt, "Giá hiện tại");
    // The labour's current price column is its published wage, typed there.
    EXPECT_EQ(keys.gt("gia.NC.NC1"), "230.000");
    EXPECT_EQ(keys.o("gia.NC.NC1").sua(), "giaThongBao:NC1");
    // 230 000 published − 200 000 base = 30 000.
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
        // The prices are still in the document, so this also shows that a price without a row
        // using it makes no entry. The message stands in the name column.
        EXPECT_TRUE(contains(rowTexts(page, 2), "Không có vật tư nào.")) << group;
    }
    // Without a price list name the subtitle row stays but its text is blank, rather than showing
    // brackets around nothing.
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
    // The project sheet's formulas refer to vt cells of the group sheets, so those pages must be
    // in the lookup for the formula check at the end to resolve them.
    Keys keys({&project, &materials, &labour, &machines, &consumption});
    EXPECT_EQ(project.row(0).at(0).gt, "BẢNG TỔNG HỢP VẬT LIỆU, NHÂN CÔNG, MÁY THI CÔNG");
    EXPECT_EQ(project.soCot(), 16u);
    EXPECT_EQ(project.row(3).at(11).gt, "Cước sông");
    // The heads end at row 3 on this sheet, against row 5 on the group sheets. The river freight
    // column keeps its head while its cells stay blank.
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
    // Here the missing published price refers straight to the base on the same row. On the
    // material sheet the same cell refers to this one first and then to its own base.
    EXPECT_EQ(keys.ct("vlncm.VL.CAT.giaThongBao"), "{vlncm.VL.CAT.giaGoc}");
    EXPECT_EQ(keys.gt("vlncm.VL.CAT.giaHienTai"), "143.457");
    EXPECT_EQ(keys.o("vlncm.VL.XM.giaThongBao").dd.get(KhoaKieu::Chu), kMauXanhDuong);
    // The quantity is not worked out again from the tasks: it is gathered from the cement quantity
    // cell of the material sheet.
    EXPECT_EQ(keys.ct("vlncm.VL.XM.kl"), "{TONG|vt.VL.XM.kl}");
    EXPECT_EQ(keys.gt("vlncm.M.MTR.buGia"), "5.000");
    expectFormulasHold(project, keys, "th-vl-nc-m");
}

TEST(VatTuSheets, TypedPricesAreStoredAsTypedThroughTheRegistry)
{
    const json::Value doc = document(cost_fixture::kRows, kPriced);
    for (const std::string_view id : {"vat-lieu", "nhan-cong", "may-thi-cong", "th-vl-nc-m"}) {
        // The entry supplies both the builder and the edit function. The latter takes the
        // document, an edit key and the typed text, and returns a changed document.
        const SheetDangKy* entry = timSheet(id);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->dung, nullptr) << id;
        ASSERT_NE(entry->sua, nullptr) << id;
        const std::optional<json::Value> typed = entry->sua(doc, "gia:XM", "1.234,5");
        ASSERT_TRUE(typed.has_value()) << id;
        // The text is stored with its separators as typed, not converted to a number, and the
        // other prices in the same field stay as they were.
        EXPECT_EQ(typed->get("gia").get("XM").stringOr(), "1.234,5");
        EXPECT_EQ(typed->get("gia").get("CAT").stringOr(), "123.457");
    }
    const auto sua = timSheet("vat-lieu")->sua;
    EXPECT_FALSE(sua(doc, "gia:XM", "1.500").has_value());  // the same text: no change
    // An empty result stands for a refused edit as well as for no change: here a field that is not
    // a price, then a price field with no code after the colon.
    EXPECT_FALSE(sua(doc, "ten:XM", "1").has_value());
    EXPECT_FALSE(sua(doc, "gia:", "1").has_value());
    // Clearing a price counts as a change, because XM had 1.700 published.
    const std::optional<json::Value> cleared = sua(doc, "giaThongBao:XM", "");
    ASSERT_TRUE(cleared.has_value());
    // The base price is current again.
    const Trang page = dungTrangVatTu(*cleared, item(*cleared), lookup(), "VL");
    Keys keys({&page});
    EXPECT_EQ(keys.gt("gia.VL.XM"), "1.500");
    // A machine supplement is accepted through the material sheet's edit function, so the edit key
    // decides what is written, not the sheet it came from. It starts again from doc, not from the
    // cleared copy.
    const std::optional<json::Value> machine = sua(doc, "buGiaMay:MTR", "7.000");
    ASSERT_TRUE(machine.has_value());
    EXPECT_EQ(machine->get("buGiaMay").get("MTR").stringOr(), "7.000");
}

// A labour or machine price the wage or shift-price sheet wrote says so and links its cell there;
// typed over since, it is a plain typed price.
TEST(VatTuSheets, PricesFromTheToolsSayWhereTheyCameFrom)
{
    struct Case {
        std::string_view fields;
        std::string_view group;
        std::string_view key;
        std::string_view tip;  // empty: a typed price
        std::string_view sheet;
        std::string_view link;
    };
    // The applied price under daAp must still equal the published one for the origin to show.
    // 230.000 against 230.000 names the wage sheet; 230.000 against 220.000 means it was typed
    // over. The last case has no applied price at all.
    const Case cases[] = {
        {R"("giaThongBao": {"NC1": "230.000"}, "luongNC": {"daAp": {"NC1": "230.000"}})", "NC",
         "gia.NC.NC1", "Giá lấy từ Bảng tính lương nhân công", "luong-nc", "{luong.NC1}"},
        {R"("giaThongBao": {"NC1": "230.000"}, "luongNC": {"daAp": {"NC1": "220.000"}})", "NC",
         "gia.NC.NC1", "", "", ""},
        {R"("giaThongBao": {"MTR": "310.000"}, "caMay": {"daAp": {"MTR": "310.000"}})", "M",
         "vt.M.MTR.giaThongBao", "Giá lấy từ Bảng tính giá ca máy", "tinh-gia-ca-may",
         "{caMay.MTR}"},
        {R"("giaThongBao": {"MTR": "310.000"})", "M", "vt.M.MTR.giaThongBao", "", "", ""},
    };
    for (const Case& c : cases) {
        // Both parts are bodies of a JSON object without braces, so a comma is enough to join
        // them.
        const std::string fields =
            std::string(cost_fixture::kPrices) + ", " + std::string(c.fields);
        const json::Value doc = document(cost_fixture::kRows, fields);
        const Trang page = dungTrangVatTu(doc, item(doc), lookup(), c.group);
        Keys keys({&page});
        const O& cell = keys.o(c.key);
        // Even a plain typed price has this extra data, with an empty tooltip, since the checks
        // below read through it in both cases.
        ASSERT_NE(cell.phu, nullptr) << c.fields;
        EXPECT_EQ(cell.phu->goiY, c.tip) << c.fields;
        EXPECT_EQ(cell.sua(), std::string("giaThongBao:") + (c.group == "NC" ? "NC1" : "MTR"));
        EXPECT_EQ(cell.dd.get(KhoaKieu::Chu), c.tip.empty() ? std::string_view() : kMauXanhDuong)
            << c.fields;
        if (c.tip.empty()) {
            EXPECT_FALSE(cell.phu->nguon.has_value()) << c.fields;
            // A typed price carries one formula part; a price from a tool adds a second, the link
            // to the cell it came from.
            EXPECT_EQ(cell.ct.size(), 1u) << c.fields;
        } else {
            ASSERT_TRUE(cell.phu->nguon.has_value()) << c.fields;
            EXPECT_EQ(cell.phu->nguon->bang, c.sheet);
            ASSERT_EQ(cell.ct.size(), 2u) << c.fields;
            EXPECT_EQ(cell.ct.toVector()[1], c.link);
        }
    }
}

TEST(VatTuSheets, ViewSettingsOfTheBar)
{
    // The bars of the three variants: one template, the tool buttons, four check boxes.
    const ThanhSheet materials = thanhVatTu("VL");
    EXPECT_EQ(materials.mau, std::vector<std::string>{"Chênh lệch theo giá thông báo"});
    std::vector<std::string> labels;
    for (const NutThanh& button : materials.nut) {
        // A star marks a bold button, so labels, order and emphasis are compared in one go.
        labels.push_back(button.nhan + (button.dam ? "*" : ""));
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Lắp giá vật liệu", "Cước ô tô*", "Cước bộ", "Bốc xếp",
                                        "Lên cao", "Tổng hợp vật liệu, nhân công, máy"}));
    // The first button opens a dialog, whereas the freight button after it opens another sheet by
    // id.
    EXPECT_EQ(materials.nut[0].hop, kHopLapGiaVL);
    EXPECT_EQ(materials.nut[1].moBang, "cuoc-oto");
    const ThanhSheet labour = thanhVatTu("NC");
    EXPECT_EQ(labour.mau, std::vector<std::string>{"Bảng chuẩn"});
    // The same id that a labour price taken from the wage sheet names as its source.
    EXPECT_EQ(labour.nut[0].moBang, "luong-nc");
    EXPECT_TRUE(labour.nut[0].dam);
    EXPECT_EQ(thanhVatTu("M").nut[0].moBang, "tinh-gia-ca-may");
    // Of the four check boxes just the second changes its wording with the group; the order is
    // part of the check.
    for (const auto& [group, hide] :
         {std::pair{"VL", "Ẩn VL không chênh"}, std::pair{"NC", "Ẩn NC không chênh"},
          std::pair{"M", "Ẩn máy không chênh"}}) {
        std::vector<std::string> ticks;
        for (const TichThanh& tick : thanhVatTu(group).tich) {
            ticks.push_back(tick.nhan);
        }
        EXPECT_EQ(ticks, (std::vector<std::string>{"Hiện công tác", hide, "Ẩn công tác tạm tính",
                                                   "Ẩn khối lượng bằng 0"}));
    }
    for (const std::string_view id : {"vat-lieu", "nhan-cong", "may-thi-cong"}) {
        EXPECT_NE(timSheet(id)->thanh, nullptr) << id;
    }
    // The project sheet is registered without a bar of its own.
    EXPECT_EQ(timSheet("th-vl-nc-m")->thanh, nullptr);

    // The keys switched on become the settings, unknown ones ignored.
    const std::vector<std::string> on = {"anTamTinh", "hienCongTac", "khac"};
    // The order of the keys does not matter, and a switch whose key is absent stays off.
    const XemVatTu xem = xemVatTu(on);
    EXPECT_TRUE(xem.hienCongTac);
    EXPECT_TRUE(xem.an.anTamTinh);
    EXPECT_FALSE(xem.an.anKhongChenh);
    EXPECT_FALSE(xem.an.anKhoiLuong0);
}

TEST(VatTuSheets, ShownTasksFollowTheirEntry)
{
    const json::Value doc = document(cost_fixture::kRows, kPriced);
    XemVatTu xem;
    xem.hienCongTac = true;
    const Trang page = dungTrangVatTu(doc, item(doc), lookup(), "VL", xem);
    const std::vector<std::string> codes = rowTexts(page, 1);
    const auto cement = std::find(codes.begin(), codes.end(), "XM");
    ASSERT_NE(cement, codes.end());
    // The position among the codes is the row on the page, because rowTexts keeps blank cells.
    const std::size_t at = static_cast<std::size_t>(cement - codes.begin());
    // The concrete: 2 m³ × 2 kg, 4; the three plasterings' mortar
    // 0,25 × 10 × 0,02, 0,25 × 20 × 0,02 and 0,25 × 30,5 × 0,03 (0,22875 shown to 4 places).
    const std::vector<std::array<std::string, 3>> expected = {{"AF.22222", "Bê tông móng", "4"},
                                                              {"AK.21120", "Trát", "0,05"},
                                                              {"AK.21120", "Trát", "0,1"},
                                                              {"AK.21120", "Trát", "0,2288"}};
    // The unrounded shares, 4 + 0,05 + 0,1 + 0,22875, add up to the 4,37875 of the cement row
    // above them.
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Dong& row = page.row(at + 1 + k);
        EXPECT_EQ(row.at(1).gt, expected[k][0]) << k;
        EXPECT_EQ(row.at(2).gt, expected[k][1]) << k;
        EXPECT_EQ(row.at(4).gt, expected[k][2]) << k;
        EXPECT_EQ(row.at(2).dd.get(KhoaKieu::Chu), kMauXam) << k;
        // Task rows carry no number, so they do not disturb the numbering of the entries.
        EXPECT_EQ(row.at(0).gt, "") << k;
    }
    // Sand is entry 1 and cement entry 2, so the row after the four tasks continues with 3.
    EXPECT_EQ(page.row(at + 1 + expected.size()).at(0).gt, "3");  // the next entry's number

    // Without any price difference, hiding those leaves no entry.
    const json::Value unpriced = document(cost_fixture::kRows);
    XemVatTu hide;
    hide.an.anKhongChenh = true;
    EXPECT_TRUE(
        contains(rowTexts(dungTrangVatTu(unpriced, item(unpriced), lookup(), "VL", hide), 2),
                 "Không có vật tư nào."));
    // The same document without the switch does list entries, which shows that the message above
    // comes from the hiding and not from an empty work item.
    EXPECT_FALSE(contains(rowTexts(dungTrangVatTu(unpriced, item(unpriced), lookup(), "VL"), 2),
                          "Không có vật tư nào."));
}

}  // namespace
}  // namespace velor::sheets
