// The province price dialog's rows, selection, filters and texts, without its widgets.

#include "core/prices/hop_gia_tinh.h"

#include <gtest/gtest.h>

#include "price_source.h"

namespace velor {
namespace {

// Feeds a province price dialog model with a hand-made list of periods on the machine and one from
// the store, then compares its rows, selection and messages with literal text. The first two tests
// flatten rows into short strings, so order, tick boxes and statuses are checked together. The
// model starts with the project's provinces, shows a waiting state until datDanhSach delivers both
// lists, and later takes a new local list through datDaCo. Shared constants hold the periods; each
// test builds its own model, so ticks and filters don't carry over.
KyGia entry(const std::string& maTinh, std::string tenTinh, const std::string& loai,
            const std::string& ky, char sha, std::optional<std::int64_t> version = {},
            bool daTai = false)
{
    KyGia out = test::kyGia(maTinh + "/" + loai + "/" + ky, maTinh, loai, ky, sha, version, daTai);
    out.tenTinh = std::move(tenTinh);
    out.vanBan = "1/SXD";
    out.ngay = "2026-07-04";
    out.soDong = 12;
    return out;
}

DanhSachTrenKho storeOf(std::vector<KyGia> ky)
{
    // Every store list built here carries one warning, which the first test expects back unchanged
    // from canhBao().
    return {std::move(ky), {"Bỏ qua kỳ x: thiếu mã kỳ"}, "mang", "2027-01-02T10:00:00Z", {}};
}

// One line per row: "T Name [box]" for a province, "  note" for a note, "  - kind period status"
// for a period with "[x]" when ticked and "-" when it cannot be changed.
std::vector<std::string> shown(const HopGiaTinh& hop, std::size_t upTo = 100)
{
    std::vector<std::string> out;
    for (const DongGiaTinh& row : hop.dong()) {
        if (out.size() == upTo) {
            break;
        }
        // A locked row prints "-" whatever its tick state, because coTheChon is tested before
        // chon.
        const std::string box = !row.coTheChon ? "-" : row.chon ? "[x]" : "[ ]";
        switch (row.loai) {
        case DongGiaTinh::Loai::Tinh:
            out.push_back(row.chu + " " + box);
            break;
        case DongGiaTinh::Loai::GhiChu:
            out.push_back("  " + row.chu);
            break;
        case DongGiaTinh::Loai::Ky:
            // The version appears only when phienBan is filled, and "Áp giá" only when apGia is
            // set, so a row lacking either has no stray space at its end.
            out.push_back("  " + box + " " + row.chu + " " + row.nhanKy +
                          (row.phienBan.empty() ? "" : " v" + row.phienBan) + " " +
                          row.nhanTrangThai + (row.apGia ? " Áp giá" : ""));
            break;
        }
    }
    return out;
}

// The hash letters pair these with kStore: 'b' is the same in both, so that period is up to date,
// while 'a' against 'c' makes the labour period one with a newer version.
const std::vector<KyGia> kHave = {
    entry("thanh-hoa", "Thanh Hóa", "nhan-cong", "2026-07", 'a'),
    entry("thanh-hoa", "Thanh Hóa", "vat-lieu", "2026-06", 'b', {}, true),
};
const std::vector<KyGia> kStore = {
    entry("thanh-hoa", "Thanh Hóa", "nhan-cong", "2026-07", 'c', 2),
    entry("thanh-hoa", "Thanh Hóa", "vat-lieu", "2026-06", 'b'),
    entry("thanh-hoa", "Thanh Hóa", "vat-lieu", "2026-08", 'd'),
    entry("ha-noi", "Hà Nội", "vat-lieu", "2026-07", 'e'),
    entry("toan-quoc", "Toàn quốc", "xang-dau", "2026-12-01-1500", 'f'),
};

TEST(HopGiaTinh, ProvincesInTheBuiltInOrderTheProjectsFirst)
{
    HopGiaTinh hop({"thanh-hoa"});
    EXPECT_EQ(shown(hop, 4), (std::vector<std::string>{"Thanh Hóa -", "  Đang lấy danh sách…",
                                                       "An Giang -", "  Đang lấy danh sách…"}));
    hop.datDanhSach(kHave, storeOf(kStore));
    // kStore lists labour first and 06/2026 before 08/2026, yet the rows must come out with
    // materials first and the newer period on top.
    EXPECT_EQ(shown(hop, 10), (std::vector<std::string>{
                                  "Thanh Hóa [ ]",
                                  "  [ ] Giá vật liệu 08/2026 Chưa tải",
                                  "  - Giá vật liệu 06/2026 Đã tải, bản mới nhất Áp giá",
                                  "  [ ] Giá nhân công 07/2026 v2 Có bản mới",
                                  "An Giang -",
                                  "  Chưa có giá công bố",
                                  "Bắc Ninh -",
                                  "  Chưa có giá công bố",
                                  "Cà Mau -",
                                  "  Chưa có giá công bố",
                              }));
    // Nation-wide periods are the banner's, never a row here; 34 provinces, Hà Nội in its place.
    const std::vector<std::string> all = shown(hop);
    // Only province rows end in their box; period rows put it in front and end in words, as notes
    // do, so this counts provinces alone.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& line) {
                                return line.ends_with("-") || line.ends_with("]");
                            }),
              34);
    // The +1 requires the period row to follow directly under its province.
    EXPECT_EQ(std::find(all.begin(), all.end(), "Hà Nội [ ]") + 1,
              std::find(all.begin(), all.end(), "  [ ] Giá vật liệu 07/2026 Chưa tải"));
    EXPECT_EQ(hop.canhBao(), std::vector<std::string>{"Bỏ qua kỳ x: thiếu mã kỳ"});
    EXPECT_EQ(nguonDanhSachKho(*hop.kho(), "02/01/2027 17:00"), "Cập nhật lúc 02/01/2027 17:00");
    EXPECT_TRUE(hop.coBangVatLieu());
}

TEST(HopGiaTinh, TheProvinceBoxSelectsTheRecommendedPeriods)
{
    HopGiaTinh hop({"thanh-hoa"});
    hop.datDanhSach(kHave, storeOf(kStore));
    EXPECT_EQ(hop.nutTai(), "Tải");
    // Ticks two of the three periods: 08/2026 is not downloaded and labour 07/2026 has a newer
    // version, while 06/2026 is already the newest and stays locked.
    hop.chonTinh("thanh-hoa", true);
    EXPECT_EQ(shown(hop, 4)[0], "Thanh Hóa [x]");
    EXPECT_EQ(hop.nutTai(), "Tải 2 kỳ");
    std::vector<std::string> chosen;
    for (const KyGia& ky : hop.daChon()) {
        // The first hash letter tells versions of one period apart: "c" shows that the store's
        // version is queued, not the local "a".
        chosen.push_back(ky.ma + "@" + ky.sha256.substr(0, 1));
    }
    EXPECT_EQ(chosen, (std::vector<std::string>{"thanh-hoa/vat-lieu/2026-08@d",
                                                "thanh-hoa/nhan-cong/2026-07@c"}));
    // One cleared by hand: the province box no longer shows all of them ticked.
    hop.chonKy(hop.daChon()[0], false);
    EXPECT_EQ(shown(hop, 1)[0], "Thanh Hóa [ ]");
    EXPECT_EQ(hop.nutTai(), "Tải 1 kỳ");
    // The downloaded newest version cannot be ticked.
    hop.chonKy(kStore[1], true);
    EXPECT_EQ(hop.nutTai(), "Tải 1 kỳ");
    hop.chonTinh("thanh-hoa", false);
    EXPECT_TRUE(hop.daChon().empty());

    // A list stopped part way keeps the selection of what is still missing, not of what came.
    hop.chonTinh("thanh-hoa", true);
    std::vector<KyGia> part = kHave;
    // Both labour versions are now on the machine, 'a' and 'c'. The 'c' copy matches the store, so
    // that tick goes and only 'd' is left to fetch.
    part.push_back(entry("thanh-hoa", "Thanh Hóa", "nhan-cong", "2026-07", 'c', 2, true));
    hop.datDaCo(part, false);
    EXPECT_EQ(hop.nutTai(), "Tải 1 kỳ");
    EXPECT_EQ(hop.daChon()[0].sha256, std::string(64, 'd'));
    hop.chonTinh("thanh-hoa", false);

    // After a download the list is read again and the selection cleared.
    hop.chonTinh("ha-noi", true);
    std::vector<KyGia> now = kHave;
    now.push_back(entry("ha-noi", "Hà Nội", "vat-lieu", "2026-07", 'e', {}, true));
    // Passing true clears the selection, where false above kept the part still missing.
    hop.datDaCo(now, true);
    EXPECT_TRUE(hop.daChon().empty());
    const std::vector<std::string> all = shown(hop);
    EXPECT_NE(
        std::find(all.begin(), all.end(), "  - Giá vật liệu 07/2026 Đã tải, bản mới nhất Áp giá"),
        all.end());
}

TEST(HopGiaTinh, SearchAndTheProjectFilter)
{
    struct Case {
        std::string typed;
        std::vector<std::string> provinces;
    };
    // Matching ignores case, accents and outer spaces, treats "đ" as "d", and finds words inside a
    // name: "HÒA" also finds "Thanh Hóa".
    const Case cases[] = {
        {"thanh hoa", {"Thanh Hóa"}},
        {"HÒA", {"Thanh Hóa", "Khánh Hòa"}},
        {"  da  ", {"Đà Nẵng", "Đắk Lắk"}},
        {"xyz", {}},
    };
    HopGiaTinh hop({"thanh-hoa"});
    hop.datDanhSach(kHave, storeOf(kStore));
    for (const Case& c : cases) {
        hop.timTinh(c.typed);
        std::vector<std::string> got;
        for (const DongGiaTinh& row : hop.dong()) {
            if (row.loai == DongGiaTinh::Loai::Tinh) {
                got.push_back(row.chu);
            }
        }
        std::vector<std::string> want = c.provinces;
        // Sorted on both sides because only the set of matches matters here; the project's
        // province would otherwise come first.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.typed;
        EXPECT_EQ(hop.khongKhop(), c.provinces.empty() ? "Không có tỉnh nào khớp." : "") << c.typed;
    }
    // The last search matched nothing, so it must be cleared before the project filter can show
    // rows.
    hop.timTinh("");
    hop.chiTinhDuAn(true);
    // Turning the filter on also ticks the recommended periods: one province row plus three
    // periods gives four rows, two of them chosen.
    EXPECT_EQ(shown(hop)[0], "Thanh Hóa [x]");
    EXPECT_EQ(shown(hop).size(), 4U);
    EXPECT_EQ(hop.daChon().size(), 2U);

    HopGiaTinh noProvince({});
    EXPECT_FALSE(noProvince.coTinhDuAn());
    EXPECT_EQ(noProvince.ghiChuTinhDuAn(), "Chưa rõ tỉnh: ghi địa điểm ở Thông tin công trình");
    // Without a project province the filter refuses to turn on.
    noProvince.chiTinhDuAn(true);
    EXPECT_FALSE(noProvince.dangChiTinhDuAn());
}

TEST(HopGiaTinh, FetchFailuresAndTheSavedCopy)
{
    HopGiaTinh failed({});
    failed.datDanhSach(kHave, EvalError{kKhongKetNoiKho});
    EXPECT_EQ(failed.loi(), kKhongKetNoiKho);
    EXPECT_EQ(shown(failed, 2),
              (std::vector<std::string>{"An Giang -", "  Chưa lấy được danh sách trên kho"}));

    // A saved copy brings a usable list together with the error that made it necessary, so loi()
    // joins the failure and the fallback in one message.
    DanhSachTrenKho saved = storeOf(kStore);
    saved.nguon = "ban-luu";
    saved.loi = kKhongKetNoiKho;
    HopGiaTinh offline({});
    offline.datDanhSach(kHave, saved);
    EXPECT_EQ(offline.loi(), "Không kết nối được kho giá. Đang dùng danh sách lưu trên máy.");
    EXPECT_EQ(nguonDanhSachKho(*offline.kho(), "02/01/2027 17:00"), "Bản lưu lúc 02/01/2027 17:00");
}

TEST(HopGiaTinh, BannerAndDialogTexts)
{
    EXPECT_EQ(loiMoiThongBaoGia(3),
              "Có 3 kỳ công bố giá mới. Chọn các kỳ cần dùng rồi bấm Tải về.");
    EXPECT_EQ(daTaiThongBaoGia(2),
              "Đã tải 2 kỳ giá. Mở Lương nhân công hoặc Lắp giá vật liệu để xem trước và áp giá; "
              "dự toán đang làm không tự đổi giá.");
    EXPECT_EQ(daTaiHopGiaTinh(1), "Đã tải 1 kỳ giá. Dự toán đang mở chưa đổi giá: bấm Áp giá ở "
                                  "dòng vừa tải để xem trước rồi áp.");
}

}  // namespace
}  // namespace velor
