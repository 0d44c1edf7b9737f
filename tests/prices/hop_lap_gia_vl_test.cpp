// The material price dialog without its widgets: which table and area it opens on, its notices,
// the texts and states of the rows as the user chooses, types and clears, the line chooser, the
// footer and the apply with the remembered choices.

#include "core/prices/hop_lap_gia_vl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/document/json.h"
#include "price_source.h"
#include "vat_lieu_fixture.h"

namespace velor {
namespace {

using test::catalogue;
using test::entryText;
using test::hash;
using test::parsed;

const std::string kThanhHoa = entryText("thanh-hoa/vat-lieu/2026-07", "thanh-hoa", "Thanh Hóa",
                                        "vat-lieu", "2026-07", "th/vl-2026-07.json", hash('a'));
// Listed before Thanh Hóa in the merged list (Vietnamese order of the province names).
const std::string kHaNoi = entryText("ha-noi/vat-lieu/2026-07", "ha-noi", "Hà Nội", "vat-lieu",
                                     "2026-07", "hn/vl-2026-07.json", hash('c'));

// The fixture table carried; Hà Nội's table listed too, its file readable only when `haNoi`.
std::shared_ptr<test::NguonGiaThu> source(bool haNoi = false)
{
    auto nguon = std::make_shared<test::NguonGiaThu>();
    nguon->nhung["danh-sach.json"] = catalogue(kHaNoi + "," + kThanhHoa);
    nguon->nhung["th/vl-2026-07.json"] = vat_lieu_fixture::kTable;
    if (haNoi) {
        nguon->nhung["hn/vl-2026-07.json"] =
            R"({"thongTin": {"maTinh": "ha-noi", "ky": "2026-07"},
                "gia": [{"id": 1, "ten": "Đá 1x2", "donVi": "m3", "giaTruocThue": "380000"}]})";
    }
    return nguon;
}

std::vector<VatLieuCanGia> materials()
{
    return {{"DA", "Đá 1x2", "m3"},
            {"THEP", "Thép tròn D10", "kg"},
            {"SON", "Sơn chống thấm", "kg"},
            {"CAT", "Cát vàng", "m3"},
            {"GACH", "Gạch ốp lát", "viên"}};
}

// Stone and steel at base prices; sand with a published price typed by hand and truck freight.
json::Value project(std::string_view address = "Xã Nga Sơn, tỉnh Thanh Hóa")
{
    return parsed(std::string(R"({"diaDiem": ")") + std::string(address) + R"(",
        "gia": {"DA": "300.000", "THEP": "14.000", "SON": "90.000", "CAT": "400.000"},
        "giaThongBao": {"CAT": "410.000"},
        "cuocOto": {"daAp": {"CAT": "20.000"}}})");
}

const HienDongLapGia& rowOf(const std::vector<HienDongLapGia>& rows, std::string_view code)
{
    for (const HienDongLapGia& row : rows) {
        if (row.dong.vatLieu.ma == code) {
            return row;
        }
    }
    ADD_FAILURE() << "no row " << code;
    return rows.front();
}

TEST(HopLapGiaVL, OpensOnTheProjectsProvinceAndTheAreaItsAddressNames)
{
    // Hà Nội comes first in the list, the project is in Thanh Hóa; its address names Nga Sơn.
    const HopLapGiaVatLieu dialog(project(), materials(), source(), json::Value());
    ASSERT_EQ(dialog.bangGia().size(), 2u);
    ASSERT_TRUE(dialog.bangDangChon().has_value());
    EXPECT_EQ(dialog.bangGia()[*dialog.bangDangChon()].maTinh, "thanh-hoa");
    EXPECT_EQ(dialog.nhanBang(*dialog.bangDangChon()), "Thanh Hóa, kỳ 07/2026 (1/SXD)");
    EXPECT_TRUE(dialog.coBang());
    EXPECT_EQ(dialog.khuVucChon(), "nc");
    EXPECT_EQ(dialog.phuDe(), "Thanh Hóa, kỳ 07/2026, Nga Sơn. ");
    EXPECT_FALSE(dialog.moTuyChon());

    // An address naming no area: all areas, and the options row opens by itself with the dropped
    // lines folded in it.
    const HopLapGiaVatLieu anywhere(project("Thanh Hóa"), materials(), source(), json::Value());
    EXPECT_EQ(anywhere.khuVucChon(), "");
    EXPECT_EQ(anywhere.phuDe(), "Thanh Hóa, kỳ 07/2026, tất cả khu vực. ");
    EXPECT_TRUE(anywhere.moTuyChon());
    const std::vector<ThongBaoLapGia> notices = anywhere.thongBao();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].chu, "6 dòng giá đã bỏ vì số liệu hỏng");
    EXPECT_EQ(anywhere.canhBaoDongBo().size(), 6u);

    // The applied table's recorded area wins over the address; a preselected table over both.
    json::Value applied =
        json::setIn(project(), {"giaVL"},
                    parsed(R"({"dangDung": {"maTinh": "thanh-hoa", "ky": "2026-07", "sha256": ")" +
                           hash('a') + R"("}, "khuVuc": "tp"})"));
    EXPECT_EQ(HopLapGiaVatLieu(applied, materials(), source(), json::Value()).khuVucChon(), "tp");
    const HopLapGiaVatLieu chosen(project(), materials(), source(true), json::Value(), hash('c'));
    EXPECT_EQ(chosen.bangGia()[*chosen.bangDangChon()].maTinh, "ha-noi");
    EXPECT_EQ(chosen.phuDe(), "Hà Nội, kỳ 07/2026. ");  // a table without areas
}

TEST(HopLapGiaVL, NoticesOfWhatCannotBeRead)
{
    auto empty = std::make_shared<test::NguonGiaThu>();
    empty->nhung["danh-sach.json"] = catalogue("");
    const HopLapGiaVatLieu none(project(), materials(), empty, json::Value());
    ASSERT_EQ(none.thongBao().size(), 1u);
    EXPECT_EQ(none.thongBao()[0].chu, "Máy chưa có bảng giá vật liệu nào. ");
    EXPECT_EQ(none.thongBao()[0].nut, "Tải giá tỉnh…");
    EXPECT_FALSE(none.lapGiaDuoc());
    EXPECT_TRUE(none.dong().empty());

    auto broken = std::make_shared<test::NguonGiaThu>();
    const HopLapGiaVatLieu unlisted(project(), materials(), broken, json::Value());
    ASSERT_EQ(unlisted.thongBao().size(), 1u);
    EXPECT_EQ(unlisted.thongBao()[0].chu, "/du-lieu/bang-gia/danh-sach.json: 404");

    // Hà Nội's file is missing: nothing can be applied until another table is chosen.
    HopLapGiaVatLieu missing(project(), materials(), source(), json::Value(), hash('c'));
    EXPECT_FALSE(missing.coBang());
    EXPECT_FALSE(missing.lapGiaDuoc());
    ASSERT_EQ(missing.thongBao().size(), 1u);
    EXPECT_EQ(missing.thongBao()[0].chu,
              "Không đọc được bảng giá (/du-lieu/bang-gia/hn/vl-2026-07.json: 404)");
    missing.chonBang(1);
    EXPECT_TRUE(missing.coBang());
    EXPECT_TRUE(missing.thongBao().empty());
}

TEST(HopLapGiaVL, ATableReadLaterShowsThatItIsOpeningAndTheNewestChoiceWins)
{
    using Cach = HopLapGiaVatLieu::CachDoc;
    const auto files = source(true);
    HopLapGiaVatLieu later(project(), materials(), files, json::Value(), {}, Cach::Sau);
    const HopLapGiaVatLieu now(project(), materials(), files, json::Value());

    // Opened on Thanh Hóa, not read yet: only the opening notice, no rows, nothing to apply.
    ASSERT_TRUE(later.canDoc().has_value());
    EXPECT_EQ(later.canDoc()->maTinh, "thanh-hoa");
    EXPECT_FALSE(later.coBang());
    EXPECT_FALSE(later.lapGiaDuoc());
    EXPECT_TRUE(later.dong().empty());
    ASSERT_EQ(later.thongBao().size(), 1u);
    EXPECT_EQ(later.thongBao()[0].loai, ThongBaoLapGia::Loai::DangDoc);
    EXPECT_EQ(later.thongBao()[0].chu, "Đang mở bảng giá…");

    // The user switches to Hà Nội while Thanh Hóa is read: Thanh Hóa arriving is dropped.
    const KyGia thanhHoa = *later.canDoc();
    const std::size_t haNoi = 1 - *later.bangDangChon();
    later.chonBang(haNoi);
    later.nhanBang(thanhHoa, docBangGiaVatLieu(*files, thanhHoa));
    EXPECT_TRUE(later.dangDoc());
    EXPECT_FALSE(later.coBang());
    EXPECT_EQ(later.canDoc()->maTinh, "ha-noi");

    // Back to Thanh Hóa: it arrives and the dialog is the one read at once, row for row.
    later.chonBang(*now.bangDangChon());
    later.nhanBang(thanhHoa, docBangGiaVatLieu(*files, thanhHoa));
    EXPECT_FALSE(later.dangDoc());
    EXPECT_FALSE(later.canDoc().has_value());
    EXPECT_TRUE(later.coBang());
    EXPECT_EQ(later.khuVucChon(), now.khuVucChon());
    EXPECT_EQ(later.phuDe(), now.phuDe());
    EXPECT_EQ(later.chanTrang(), now.chanTrang());
    ASSERT_EQ(later.dong().size(), now.dong().size());
    for (std::size_t k = 0; k < now.dong().size(); ++k) {
        EXPECT_EQ(later.dong()[k].nut, now.dong()[k].nut) << k;
        EXPECT_EQ(later.dong()[k].giaMoi, now.dong()[k].giaMoi) << k;
    }
    EXPECT_EQ(json::write(later.lapGia(project())), json::write(now.lapGia(project())));
    // A late second copy of the same read changes nothing.
    later.nhanBang(thanhHoa, BangGiaDaDoc{nullptr, {}, "stale"});
    EXPECT_TRUE(later.coBang());

    // A table that cannot be read ends the opening with its message.
    HopLapGiaVatLieu broken(project(), materials(), source(), json::Value(), hash('c'), Cach::Sau);
    const KyGia missing = *broken.canDoc();
    broken.nhanBang(missing, docBangGiaVatLieu(broken.nguon(), missing));
    ASSERT_EQ(broken.thongBao().size(), 1u);
    EXPECT_EQ(broken.thongBao()[0].chu,
              "Không đọc được bảng giá (/du-lieu/bang-gia/hn/vl-2026-07.json: 404)");
}

TEST(HopLapGiaVL, RowTextsAsTheUserChoosesTypesAndClears)
{
    HopLapGiaVatLieu dialog(project(), materials(), source(), json::Value());
    dialog.chonKhuVuc("tp");
    std::vector<HienDongLapGia> rows = dialog.dong();
    ASSERT_EQ(rows.size(), 5u);

    // Stone: the city's line, 350 000 against 300 000, (350 000 − 300 000) ÷ 300 000 = +16,7 %.
    const HienDongLapGia& stone = rowOf(rows, "DA");
    EXPECT_EQ(stone.nut, "Đá 1x2");
    EXPECT_EQ(stone.nutPhu, "");
    EXPECT_TRUE(stone.coDong);
    EXPECT_FALSE(stone.coQuyDoi);
    EXPECT_EQ(stone.giaMoi, "350.000");
    EXPECT_EQ(stone.dangDung, "Đang dùng 300.000");
    EXPECT_EQ(stone.phanTram, "+16,7%");
    EXPECT_EQ(stone.huong, 1);
    // Steel per kg from the line per tấn: 15 000 000 × 0,001; +1 000 ÷ 14 000 = +7,1 %.
    EXPECT_EQ(rowOf(rows, "THEP").giaMoi, "15.000");
    EXPECT_EQ(rowOf(rows, "THEP").phanTram, "+7,1%");
    // Packed paint: a near line, not taken; sand keeps its typed price; tiles are not listed.
    EXPECT_EQ(rowOf(rows, "SON").nut, "Có 1 giá gần giống, bấm để xem");
    EXPECT_EQ(rowOf(rows, "CAT").nut, "Giá gõ tay");
    EXPECT_EQ(rowOf(rows, "CAT").giaO, "410.000");
    EXPECT_EQ(rowOf(rows, "GACH").nut, "Không có trong bảng giá");
    EXPECT_EQ(rowOf(rows, "GACH").giaO, "");
    EXPECT_EQ(dialog.chanTrang(), "Còn 2 vật liệu chưa có giá");
    EXPECT_TRUE(dialog.lapGiaDuoc());

    // The paint's packed line has no factor: the field and the packing warning show until one is
    // typed (1 kg = 1 kg of the table: 95 000).
    const std::uint32_t paintLine = dialog.chonDongCho("SON", "").muc.at(0).dong;
    dialog.chonDong("SON", paintLine);
    const HienDongLapGia paint = rowOf(dialog.dong(), "SON");
    EXPECT_EQ(paint.dong.trangThai, "thieu-quy-doi");
    EXPECT_TRUE(paint.coQuyDoi);
    EXPECT_EQ(paint.donViBang, "kg");
    EXPECT_EQ(paint.nutPhu, "Thùng 18 kg");
    EXPECT_EQ(paint.canhBao,
              std::vector<std::string>{"Giá có thể tính cho cả \"Thùng 18 kg\", xem lại văn bản"});
    dialog.goQuyDoi("SON", "1");
    EXPECT_EQ(rowOf(dialog.dong(), "SON").giaMoi, "95.000");
    EXPECT_TRUE(rowOf(dialog.dong(), "SON").canhBao.empty());

    // Sand picked from the table: the line delivered to the site while freight is added.
    const KetQuaChonDong sand = dialog.chonDongCho("CAT", "cát");
    ASSERT_EQ(sand.muc.size(), 1u);
    dialog.chonDong("CAT", sand.muc[0].dong);
    EXPECT_EQ(rowOf(dialog.dong(), "CAT").giaMoi, "420.000");
    EXPECT_EQ(
        rowOf(dialog.dong(), "CAT").canhBao,
        std::vector<std::string>{"Giá đã đến chân công trình mà vật liệu này đang cộng thêm cước"});

    // A price typed for the stone drops its line; an unreadable one blocks "Lắp giá".
    dialog.goGia("DA", "360.000");
    EXPECT_EQ(rowOf(dialog.dong(), "DA").nut, "Giá gõ tay");
    EXPECT_FALSE(rowOf(dialog.dong(), "DA").coDong);
    EXPECT_EQ(rowOf(dialog.dong(), "DA").giaO, "360.000");
    dialog.goGia("GACH", "abc");
    EXPECT_TRUE(rowOf(dialog.dong(), "GACH").giaSai);
    EXPECT_FALSE(dialog.lapGiaDuoc());
    dialog.goGia("GACH", "1.200");
    EXPECT_TRUE(dialog.lapGiaDuoc());
    EXPECT_EQ(dialog.chanTrang(), "Vật liệu nào cũng đã có giá");

    // "Bỏ chọn" on the steel: no match, its one near line offered again.
    dialog.boChon("THEP");
    const HienDongLapGia steel = rowOf(dialog.dong(), "THEP");
    EXPECT_FALSE(steel.boChonDuoc);
    EXPECT_EQ(steel.nut, "Có 1 giá gần giống, bấm để xem");
    EXPECT_EQ(dialog.chanTrang(), "Còn 1 vật liệu chưa có giá");
}

TEST(HopLapGiaVL, LineChooser)
{
    HopLapGiaVatLieu dialog(project(), materials(), source(), json::Value());
    dialog.chonKhuVuc("tp");
    // Typed words search the names and packings of the area's lines and those of no area.
    const KetQuaChonDong stones = dialog.chonDongCho("DA", "đá");
    std::vector<std::string> names;
    for (const MucChonDong& entry : stones.muc) {
        names.push_back(entry.ten + " " + entry.gia);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Đá 1x2 350.000,00", "Đá 2x4 300.000,00"}));
    // A price per another unit says so.
    const KetQuaChonDong steel = dialog.chonDongCho("THEP", "thep tron");
    ASSERT_EQ(steel.muc.size(), 1u);
    EXPECT_EQ(steel.muc[0].gia, "15.000.000,00/tấn");
    // In another area: its name shown; nothing found, each way its own text.
    dialog.chonKhuVuc("nc");
    const KetQuaChonDong elsewhere = dialog.chonDongCho("DA", "");
    ASSERT_FALSE(elsewhere.muc.empty());
    dialog.chonKhuVuc("");
    const KetQuaChonDong all = dialog.chonDongCho("DA", "1x2");
    ASSERT_EQ(all.muc.size(), 2u);
    EXPECT_TRUE(all.muc[0].phu == "Thành phố Thanh Hóa" || all.muc[0].phu == "Nga Sơn");
    EXPECT_TRUE(dialog.chonDongCho("DA", "xyzw").muc.empty());
    EXPECT_EQ(dialog.chonDongCho("DA", "xyzw").trong, "Không tìm thấy, thử từ ngắn hơn.");
    EXPECT_TRUE(dialog.chonDongCho("GACH", "").muc.empty());
    EXPECT_EQ(dialog.chonDongCho("GACH", "").trong,
              "Bảng giá không có dòng nào gần tên này. Gõ từ khác để tìm.");
}

TEST(HopLapGiaVL, ApplyingWritesPricesAndRemembersTheMatches)
{
    // A remembered choice of this machine for the paint, with its factor; one of another
    // province stays as it is.
    const json::Value remembered = parsed(R"({
        "thanh-hoa": {"sơn chống thấm|kg": {"id": 5, "ten": "Sơn chống thấm",
                      "quyCach": "Thùng 18 kg", "donVi": "kg", "quyDoi": "1"}},
        "ha-noi": {"x|m3": {"id": 1, "ten": "X", "donVi": "m3"}}})");
    HopLapGiaVatLieu dialog(project(), materials(), source(), remembered);
    dialog.chonKhuVuc("tp");
    EXPECT_EQ(rowOf(dialog.dong(), "SON").giaMoi, "95.000");
    dialog.boChon("THEP");
    dialog.goGia("GACH", "1.200,5");
    dialog.goGia("CAT", "");

    const json::Value after = dialog.lapGia(project());
    const json::Value& published = after.get("giaThongBao");
    EXPECT_EQ(published.get("DA").stringOr(), "350000");
    EXPECT_EQ(published.get("SON").stringOr(), "95000");
    EXPECT_EQ(published.get("GACH").stringOr(), "1200,5");
    EXPECT_TRUE(published.get("THEP").isNull());
    EXPECT_TRUE(published.get("CAT").isNull());  // the emptied field
    EXPECT_EQ(after.get("giaVL").get("khuVuc").stringOr(), "tp");
    EXPECT_EQ(after.get("giaVL").get("khop").get("SON").get("quyDoi").stringOr(), "1");
    EXPECT_TRUE(after.get("giaVL").get("khop").get("THEP").isNull());
    EXPECT_EQ(after.get("bangGia").stringOr(), "Thanh Hóa, kỳ 07/2026");

    const json::Value kept = dialog.daNhoSauLap();
    EXPECT_EQ(kept.get("thanh-hoa").get("đá 1x2|m3").get("ten").stringOr(), "Đá 1x2");
    EXPECT_EQ(kept.get("thanh-hoa").get("sơn chống thấm|kg").get("quyDoi").stringOr(), "1");
    EXPECT_TRUE(kept.get("thanh-hoa").get("thép tròn d10|kg").isNull());
    EXPECT_EQ(kept.get("ha-noi").get("x|m3").get("ten").stringOr(), "X");

    // Something unreadable stored counts as no remembered choice.
    const HopLapGiaVatLieu fresh(project(), materials(), source(), json::Value("["));
    EXPECT_EQ(rowOf(fresh.dong(), "SON").nut, "Có 1 giá gần giống, bấm để xem");
}

TEST(HopLapGiaVL, AnotherVersionOfTheAppliedTable)
{
    // The document applied version 1; the store has downloaded version 2 of the same period.
    auto nguon = source();
    std::string v2 = entryText("thanh-hoa/vat-lieu/2026-07", "thanh-hoa", "Thanh Hóa", "vat-lieu",
                               "2026-07", "th/vl-2026-07-v2.json", hash('b'));
    v2.insert(v2.size() - 1, R"(,"phienBan":2)");
    nguon->kho["danh-sach.json"] = catalogue(v2);
    nguon->kho["th/vl-2026-07-v2.json"] = vat_lieu_fixture::kTableV2;
    const json::Value doc = json::setIn(
        project(), {"giaVL"},
        parsed(R"({"dangDung": {"maTinh": "thanh-hoa", "tenTinh": "Thanh Hóa", "ky": "2026-07",
                   "sha256": ")" +
               hash('a') + R"("}})"));
    HopLapGiaVatLieu dialog(doc, materials(), nguon, json::Value());
    ASSERT_EQ(dialog.bangGia().size(), 3u);  // Hà Nội, version 2, and the document's version 1
    EXPECT_EQ(dialog.bangGia()[*dialog.bangDangChon()].sha256, hash('a'));
    std::vector<ThongBaoLapGia> notices = dialog.thongBao();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0].chu, "Kỳ này đã có phiên bản 2. ");
    EXPECT_EQ(notices[0].nut, "Xem thay đổi");
    dialog.xemBanKhac();
    EXPECT_EQ(dialog.bangGia()[*dialog.bangDangChon()].sha256, hash('b'));
    for (const ThongBaoLapGia& notice : dialog.thongBao()) {
        EXPECT_NE(notice.loai, ThongBaoLapGia::Loai::BanKhac);
    }
}

}  // namespace
}  // namespace velor
