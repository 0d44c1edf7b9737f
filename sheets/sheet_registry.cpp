/*
 * Keeps the table of sheets and connects each id to the functions that build, edit, annotate and
 * command it. The small functions at the top adapt a DauVaoSheet, or the document and code lookup,
 * to the page builders, so that plain function pointers can sit in the table. The table is filled
 * in two passes at start-up: first the titles and catalog places, then the handlers, looked up by
 * id; the groups are cut from it afterwards as spans. Nothing changes it after that, and callers
 * receive spans and pointers into it. A page request goes through dungTrang, which tests for a
 * builder and a work item before calling the entry's function.
 */
#include "sheets/sheet_registry.h"

#include <algorithm>
#include <array>

#include "core/costs/bang_ca_may.h"
#include "core/costs/bang_luong.h"
#include "core/prices/nguon_gia.h"
#include "core/worksheet/compute_work_item.h"
#include "sheets/ca_may_edit.h"
#include "sheets/chi_phi_tb.h"
#include "sheets/chi_phi_tb_edit.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/cost_rate_edit.h"
#include "sheets/cuoc_oto_edit.h"
#include "sheets/cuoc_oto_sheet.h"
#include "sheets/don_gia_chi_tiet.h"
#include "sheets/dp_truot_gia.h"
#include "sheets/dp_truot_gia_edit.h"
#include "sheets/du_thau.h"
#include "sheets/goi_thau.h"
#include "sheets/goi_thau_edit.h"
#include "sheets/hang_muc_chung_sheet.h"
#include "sheets/hao_phi_vt.h"
#include "sheets/ho_so.h"
#include "sheets/luong_nc.h"
#include "sheets/overlays.h"
#include "sheets/phu_luc_vua.h"
#include "sheets/th_gia_du_thau.h"
#include "sheets/thdt_hang_muc.h"
#include "sheets/tinh_gia_ca_may.h"
#include "sheets/tmdt.h"
#include "sheets/tmdt_edit.h"
#include "sheets/van_chuyen_edit.h"
#include "sheets/van_chuyen_sheets.h"
#include "sheets/vat_tu_sheets.h"

namespace velor::sheets {
namespace {

// --- Builders and handlers of the sheets built so far -----------------------------------------

Trang congTrinh(const DauVaoSheet& in)
{
    // hangMuc is dereferenced untested. The sheet is registered with kItem, so dungTrang has
    // already refused a null work item; a direct caller must make the same test.
    return dungTrangCongTrinh(in.duAn, *in.hangMuc, *in.ketQua(), in.view).trang;
}

// The worksheet lays its own merges and hand heights over the page and fits its grid's widths.
SheetDaDung chuanBiCongTrinh(const DauVaoSheet& in, const TextMeasure& measure)
{
    // Builds the page again instead of calling congTrinh, because the overlays need the whole
    // TrangCongTrinh and not just its `trang`.
    TrangCongTrinh page = dungTrangCongTrinh(in.duAn, *in.hangMuc, *in.ketQua(), in.view);
    // Must come before the next statement, which moves `page.trang` away while this call still
    // reads `page`.
    const LopPhu overlays = lopPhuCongTrinh(in.duAn, in.hangMucId(), page);
    return chuanBiTrang(in.duAn, std::move(page.trang), overlays, measure,
                        {.in = true, .congTrinh = true});
}

Trang haoPhiVatTu(const DauVaoSheet& in)
{
    // The shared result itself is handed over here, where the worksheet's builder takes a
    // reference to it.
    return dungTrangHaoPhiVatTu(in.duAn, *in.hangMuc, in.ketQua(), in.traMa);
}

Trang donGiaChiTiet(const DauVaoSheet& in)
{
    return dungTrangDonGiaChiTiet(in.duAn, *in.hangMuc, in.ketQua(), in.traMa);
}

Trang phuLucVua(const DauVaoSheet& in)
{
    return dungTrangPhuLucVua(in.duAn, *in.hangMuc, in.ketQua(), in.traMa);
}

Trang thdtHangMuc(const DauVaoSheet& in)
{
    return dungTrangThdtHangMuc(in.duAn, *in.hangMuc, in.ketQua());
}

// The sheets that show the cost rates offer dropping the project's own.
std::vector<LenhSheet> lenhTyLe(const json::Value& duAn, const TraMa&)
{
    // Gives the hint and the enabled state for the document the menu is opened on; the action
    // below works on the document it receives when chosen.
    const LenhVeMacDinh command = lenhVeMacDinh(duAn);
    LenhSheet entry;
    entry.nhan = std::string(kLenhVeMacDinh);
    entry.goiY = std::string(command.goiY);
    entry.bat = command.bat;
    entry.khoaDoi = std::string(kTheVeMacDinh);
    // chayVeMacDinh may return nothing; the document then comes back as it was, since `ap` has to
    // return one.
    entry.ap = [](const json::Value& current) { return chayVeMacDinh(current).value_or(current); };
    return {std::move(entry)};
}

Trang hangMucChung(const DauVaoSheet& in)
{
    return dungTrangHangMucChung(in.duAn, in.traMa);
}

std::string ghiChuHangMucChung(const json::Value&, const TraMa&)
{
    return std::string(kGhiChuHangMucChung);
}

Trang tongMucDauTu(const DauVaoSheet& in)
{
    return dungTrangTmdt(in.duAn, in.traMa);
}

Trang chiPhiThietBi(const DauVaoSheet& in)
{
    return dungTrangChiPhiThietBi(in.duAn);
}

std::string ghiChuChiPhiThietBi(const json::Value&, const TraMa&)
{
    return std::string(kGhiChuChiPhiTb);
}

// Adding a line of item 1 or 2, and dropping the empty lines.
std::vector<LenhSheet> lenhThietBi(const json::Value& duAn, const TraMa&)
{
    // Each line added is a step of its own: the tag names the lines there were, so that quick
    // clicks do not merge into one step.
    const json::Array* lines = duAn.get("thietBi").get("dong").asArray();
    // With 3 lines the tag ends in ":3"; once that click has added a line the menu is built again
    // with ":4", so the two steps stay apart. A missing or non-array `dong` counts as 0.
    const std::string tag =
        std::string(kTheThemThietBi) + ":" + std::to_string(lines != nullptr ? lines->size() : 0);
    // `tag` may be captured by reference because `add` is only called inside this function. The
    // inner lambda outlives it and so takes `item` by value.
    const auto add = [&tag](int item, std::string_view label, std::string_view hint) {
        LenhSheet entry;
        entry.nhan = std::string(label);
        entry.goiY = std::string(hint);
        entry.khoaDoi = tag;
        entry.ap = [item](const json::Value& current) {
            return themDongThietBi(current, item).duAn;
        };
        return entry;
    };
    // Serves both the count in the label and the enabled state: 2 empty lines give "(2)", none
    // gives "(0)" and a disabled entry.
    const std::size_t empty = soDongThietBiTrong(duAn);
    LenhSheet drop;
    drop.nhan = std::string(kLenhXoaDongTrong) + " (" + std::to_string(empty) + ")";
    drop.bat = empty > 0;
    drop.khoaDoi = std::string(kTheXoaDongTrong);
    drop.ap = [](const json::Value& current) {
        return xoaDongThietBiTrong(current).value_or(current);
    };
    return {add(1, kLenhThemThietBi, kGoiYThemThietBi), add(2, kLenhThemGiaCong, kGoiYThemGiaCong),
            std::move(drop)};
}

Trang duPhongTruotGia(const DauVaoSheet& in)
{
    return dungTrangDuPhongTruotGia(in.duAn, in.traMa);
}

// A tick cell toggles its year at once.
std::vector<LuaChonO> bamDuPhongTruotGia(const json::Value& duAn, std::string_view clickKey)
{
    // A trial run whose document is thrown away: it only tells whether the click would change
    // anything. No change means no choices, so the click does nothing.
    if (!bamTruotGia(duAn, clickKey)) {
        return {};
    }
    // The empty label makes this a lone unlabelled choice, applied without asking. The key is
    // copied into the closure because `clickKey` is a view that may be gone when the closure runs.
    return {LuaChonO{{}, [key = std::string(clickKey)](const json::Value& current) {
                         return bamTruotGia(current, key).value_or(current);
                     }}};
}

Trang vatLieu(const DauVaoSheet& in)
{
    // The three price sheets of a work item share this builder and differ by the code passed. The
    // bar function of the same sheet must pass the same code to thanhVatTu.
    return dungTrangVatTu(in.duAn, *in.hangMuc, in.traMa, "VL", xemVatTu(in.xem));
}

ThanhSheet thanhVatLieu(const json::Value&)
{
    return thanhVatTu("VL");
}

Trang nhanCong(const DauVaoSheet& in)
{
    return dungTrangVatTu(in.duAn, *in.hangMuc, in.traMa, "NC", xemVatTu(in.xem));
}

ThanhSheet thanhNhanCong(const json::Value&)
{
    return thanhVatTu("NC");
}

Trang mayThiCong(const DauVaoSheet& in)
{
    return dungTrangVatTu(in.duAn, *in.hangMuc, in.traMa, "M", xemVatTu(in.xem));
}

ThanhSheet thanhMayThiCong(const json::Value&)
{
    return thanhVatTu("M");
}

Trang thVlNcM(const DauVaoSheet& in)
{
    return dungTrangThVlNcM(in.duAn, in.traMa);
}

Trang luongNhanCong(const DauVaoSheet& in)
{
    // The local pointer keeps the price source alive while bangLuong reads it through a reference.
    const std::shared_ptr<const NguonGia> nguon = nguonGiaChuongTrinh();
    return dungTrangLuongNc(in.duAn, bangLuong(in.duAn, std::nullopt, *nguon, in.traMa));
}

// The one way the machine sheets, their notes and their command get the table, so for the same
// document and lookup they all start from the same inputs.
BangCaMay bangCaMayChuongTrinh(const json::Value& duAn, const TraMa& traMa)
{
    const std::shared_ptr<const NguonGia> nguon = nguonGiaChuongTrinh();
    return bangCaMayDuAn(duAn, *nguon, traMa);
}

Trang tinhGiaCaMay(const DauVaoSheet& in)
{
    return dungTrangTinhGiaCaMay(in.duAn, bangCaMayChuongTrinh(in.duAn, in.traMa));
}

Trang nhienLieu(const DauVaoSheet& in)
{
    return dungTrangNhienLieu(in.duAn, bangCaMayChuongTrinh(in.duAn, in.traMa));
}

// "Áp dụng giá ca máy", worked out again from the document current when it is pressed.
std::vector<LenhSheet> lenhCaMay(const json::Value& duAn, const TraMa& traMa)
{
    // Worked out here only for the entry's hint and enabled state; its rows are not kept for the
    // action.
    const BangCaMay sheet = bangCaMayChuongTrinh(duAn, traMa);
    LenhSheet apply;
    apply.nhan = std::string(kLenhApCaMay);
    apply.goiY = goiYNut(sheet.tinhTrang.nut, kGoiYApCaMay);
    // Other states of the button leave the entry visible but disabled, with goiYNut choosing the
    // hint from the same state.
    apply.bat = sheet.tinhTrang.nut == NutApDung::Cho;
    apply.khoaDoi = std::string(kTheApCaMay);
    // `traMa` is copied into the closure, since the reference received here need not live until
    // the entry is chosen.
    apply.ap = [traMa](const json::Value& current) {
        return apDungGiaCaMay(current, bangCaMayChuongTrinh(current, traMa).dong);
    };
    return {std::move(apply)};
}

std::string ghiChuCaMay(const json::Value& duAn, const TraMa& traMa)
{
    const BangCaMay sheet = bangCaMayChuongTrinh(duAn, traMa);
    std::string note = sheet.tinhTrang.trangThai;
    // The count is added only when there is something to report: 3 gives the status followed by "
    // · 3 máy chưa có máy TT37", 0 gives the status alone.
    if (sheet.soChuaCoMay > 0) {
        note += " · " + std::to_string(sheet.soChuaCoMay) + " máy chưa có máy TT37";
    }
    return note;
}

std::string ghiChuNhienLieu(const json::Value& duAn, const TraMa& traMa)
{
    const BangCaMay sheet = bangCaMayChuongTrinh(duAn, traMa);
    // The first error of the table takes the place of the standing note; further errors are not
    // shown here.
    return sheet.loi.empty() ? std::string(kGhiChuNhienLieu) : sheet.loi.front();
}

Trang cuocOto(const DauVaoSheet& in)
{
    return dungTrangCuocOto(in.duAn, *bangCuocOto(in.duAn, in.traMa));
}

Trang duThau(const DauVaoSheet& in)
{
    // The last argument is true when the kXemDienGiai setting is among those switched on. It is
    // the key thanhDuThau offers as a tick, so the two must stay the same constant.
    return dungTrangDuThau(in.duAn, *in.hangMuc, in.traMa,
                           std::ranges::find(in.xem, kXemDienGiai) != in.xem.end());
}

ThanhSheet thanhDuThau(const json::Value&)
{
    ThanhSheet bar;
    bar.mau = {std::string(kMauCoBan)};
    bar.tich = {{std::string(kXemDienGiai), std::string(kNhanDienGiai)}};
    return bar;
}

std::string chenhDuThau(const DauVaoSheet& in)
{
    // Works from the same document, work item and lookup as the page, so the figure on the bar
    // follows the sheet it stands beside.
    return chenhDuToanThanh(*giaDuThauHangMuc(in.duAn, *in.hangMuc, in.traMa));
}

Trang thGiaDuThau(const DauVaoSheet& in)
{
    return dungTrangThGiaDuThau(in.duAn, in.traMa);
}

std::string ghiChuThGiaDuThau(const json::Value&, const TraMa&)
{
    return std::string(kGhiChuThGiaDuThau);
}

Trang goiThauXD(const DauVaoSheet& in)
{
    return dungTrangGoiThauXD(in.duAn, in.traMa);
}

Trang goiThauTB(const DauVaoSheet& in)
{
    return dungTrangGoiThauTB(in.duAn);
}

std::string ghiChuGoiThauXD(const json::Value&, const TraMa&)
{
    return std::string(kGhiChuGoiThauXD);
}

std::string ghiChuGoiThauTB(const json::Value&, const TraMa&)
{
    return std::string(kGhiChuGoiThauTB);
}

Trang biaNgoai(const DauVaoSheet& in)
{
    // The year is asked for at each build and does not come from the document, unlike the inputs
    // of the other two front pages.
    return trangBiaNgoai(in.duAn, namHienTai());
}

Trang biaTrong(const DauVaoSheet& in)
{
    return trangBiaTrong(in.duAn, in.traMa);
}

Trang thuyetMinh(const DauVaoSheet& in)
{
    return trangThuyetMinh(in.duAn, in.traMa);
}

// --- The list -----------------------------------------------------------------------------------

constexpr bool kItem = true;
// Names for `theoHangMuc`, to make the rows below readable. A kProject sheet can be built with a
// null work item, a kItem sheet cannot.
constexpr bool kProject = false;
// groupsOf starts a new group wherever this text changes from one row to the next, so rows of a
// group must share the constant and stand together.
constexpr const char* kNhomHangMuc = "Tổng hợp hạng mục";
constexpr const char* kNhomDauThau = "Đấu thầu";
constexpr const char* kNhomDuToan = "Dự toán";
constexpr const char* kNhomVatLieu = "Vật liệu và cước";
constexpr const char* kNhomNhanCong = "Nhân công và máy";

// Fills the fields every sheet must have and leaves the rest at their defaults: offered in the
// window, with no builder or handlers. The texts are kept as bare pointers, so pass string
// literals or other storage that lasts as long as the program.
SheetDangKy sheet(const char* id, const char* title, const char* tab, const char* group, bool item,
                  InCay tree, int free)
{
    // The title goes in twice, as window title and as print name; a sheet whose print name differs
    // is corrected afterwards.
    return SheetDangKy{id, title, title, tab, group, item, tree, free};
}

// In the window's catalog order, the groups contiguous. `thuTuTuyY` places the sheet in the free
// print catalog (project-wide sheets and work item sheets counted apart).
const std::array<SheetDangKy, 27> kSheets = [] {
    using enum InCay;
    // The size is written by hand and must equal the number of rows. Too many rows do not compile,
    // but too few leave entries with a null id, which the searches by id would then read. The last
    // number runs without gaps from 0 to 17 over the project-wide sheets and from 0 to 8 over the
    // work item sheets.
    std::array<SheetDangKy, 27> s = {
        sheet("bia-ngoai", "Bìa ngoài", "Bìa ngoài", kNhomDuAn, kProject, Co, 0),
        sheet("bia-trong", "Bìa trong", "Bìa trong", kNhomDuAn, kProject, Co, 1),
        sheet("thuyet-minh", "Thuyết minh", "Thuyết minh", kNhomDuAn, kProject, Co, 2),
        sheet("tmdt", "Tổng mức đầu tư", "TMĐT", kNhomDuAn, kProject, Co, 3),
        sheet("th-vl-nc-m", "Tổng hợp vật liệu, nhân công, máy", "Tổng hợp VL,NC,M", kNhomDuAn,
              kProject, Khong, 4),
        sheet("hang-muc-chung", "Tổng hợp chi phí hạng mục chung", "Hạng mục chung", kNhomDuAn,
              kProject, Khong, 5),
        sheet("chi-phi-tb", "Tổng hợp chi phí thiết bị", "Chi phí thiết bị", kNhomDuAn, kProject,
              Khong, 6),
        sheet("dp-truot-gia", "Dự phòng trượt giá", "DP trượt giá", kNhomDuAn, kProject, Khong, 7),
        sheet("goi-thau-xd", "Gói thầu thi công xây dựng", "DT gói thầu XD", kNhomDuAn, kProject,
              Khong, 8),
        sheet("goi-thau-tb", "Gói thầu mua sắm vật tư, thiết bị", "DT gói thầu TB", kNhomDuAn,
              kProject, Khong, 9),
        sheet("th-gia-du-thau", "Tổng hợp giá dự thầu", "TH giá dự thầu", kNhomDuAn, kProject,
              Khong, 10),
        sheet("thdt-hang-muc", "Tổng hợp dự toán hạng mục", "THDT hạng mục", kNhomHangMuc, kItem,
              Co, 7),
        sheet("du-thau", "Bảng giá dự thầu", "Dự thầu", kNhomDauThau, kItem, Khong, 8),
        sheet("cong-trinh", "Công trình (đo bóc – dự toán)", "Công trình", kNhomDuToan, kItem, Co,
              0),
        sheet("hao-phi-vt", "Hao phí vật tư", "Hao phí VT", kNhomDuToan, kItem, Khong, 1),
        sheet("don-gia-chi-tiet", "Đơn giá chi tiết", "Đơn giá chi tiết", kNhomDuToan, kItem, Khong,
              2),
        sheet("phu-luc-vua", "Tổng hợp phụ lục vữa", "Phụ lục vữa", kNhomDuToan, kItem, Khong, 3),
        sheet("vat-lieu", "Vật liệu", "Vật liệu", kNhomVatLieu, kItem, Co, 4),
        sheet("cuoc-oto", "Cước ô tô", "Cước ô tô", kNhomVatLieu, kProject, Khong, 14),
        sheet("cuoc-bo", "Cước bộ", "Cước bộ", kNhomVatLieu, kProject, Khong, 15),
        sheet("boc-xep", "Bốc xếp", "Bốc xếp", kNhomVatLieu, kProject, Khong, 16),
        sheet("vl-len-cao", "Vật liệu vận chuyển lên cao", "VL vận chuyển lên cao", kNhomVatLieu,
              kProject, Khong, 17),
        sheet("nhan-cong", "Nhân công", "Nhân công", kNhomNhanCong, kItem, Co, 5),
        sheet("luong-nc", "Lương nhân công", "Lương nhân công", kNhomNhanCong, kProject, Khong, 11),
        sheet("may-thi-cong", "Máy thi công", "Máy thi công", kNhomNhanCong, kItem, Co, 6),
        sheet("tinh-gia-ca-may", "Tính giá ca máy", "Tính giá ca máy", kNhomNhanCong, kProject,
              Khong, 12),
        sheet("nhien-lieu", "Tổng hợp nhiên liệu", "Tổng hợp nhiên liệu", kNhomNhanCong, kProject,
              Khong, 13),
    };
    // The id must be that of a row above: the search result is dereferenced without a test for the
    // end. Renaming an id therefore means changing the row and its lookup together. The references
    // returned point into `s` and serve only inside this lambda.
    const auto at = [&s](std::string_view id) -> SheetDangKy& {
        return *std::find_if(s.begin(), s.end(),
                             [id](const SheetDangKy& entry) { return entry.id == id; });
    };
    SheetDangKy& worksheet = at(kSheetCongTrinh);
    // Replaces the longer window title that `sheet` copied into the print name.
    worksheet.tenIn = "Công trình";
    worksheet.dung = congTrinh;
    // The only entry with its own preparation step, because its merges, heights and grid widths
    // are not covered by overlays found by key alone.
    worksheet.chuanBi = chuanBiCongTrinh;
    at(kSheetHaoPhiVT).dung = haoPhiVatTu;
    at("luong-nc").dung = luongNhanCong;
    // The only entry that also gives commands for a single cell, through `lenhO`.
    SheetDangKy& machines = at("tinh-gia-ca-may");
    machines.dung = tinhGiaCaMay;
    machines.sua = suaOCaMay;
    machines.bam = bamOCaMay;
    machines.lenhO = lenhOCaMay;
    machines.lenhMenu = lenhCaMay;
    machines.ghiChu = ghiChuCaMay;
    machines.diToi = "luong-nc";
    machines.diToiThem = "may-thi-cong";
    // Has no tag prefix, so the change tag of a typed cell is its edit key alone.
    SheetDangKy& freight = at("cuoc-oto");
    freight.dung = cuocOto;
    freight.sua = suaOCuocOto;
    freight.bam = bamOCuocOto;
    freight.lenhMenu = lenhCuocOto;
    freight.ghiChu = ghiChuCuocOto;
    freight.diToi = "tinh-gia-ca-may";
    freight.diToiThem = "vat-lieu";
    SheetDangKy& carry = at("cuoc-bo");
    // A lambda without captures converts to the plain function pointer the field holds; one that
    // captured something would not compile here.
    carry.dung = [](const DauVaoSheet& in) { return dungTrangCuocBo(in.duAn, in.traMa); };
    carry.sua = suaOCuocBo;
    carry.bam = bamOCuocBo;
    carry.lenhMenu = lenhCuocBo;
    carry.ghiChu = ghiChuCuocBo;
    carry.diToi = "cuoc-oto";
    carry.diToiThem = "vat-lieu";
    // Keeps these edits out of the undo steps of other sheets with similar keys: an edit key "x"
    // gets the tag "cuocBo:x" here and "bocXep:x" on the loading sheet.
    carry.tienToThe = "cuocBo:";
    SheetDangKy& loading = at("boc-xep");
    loading.dung = [](const DauVaoSheet& in) { return dungTrangBocXep(in.duAn, in.traMa); };
    loading.sua = suaOBocXep;
    loading.bam = bamOBocXep;
    loading.lenhMenu = lenhBocXep;
    loading.ghiChu = ghiChuBocXep;
    loading.diToi = "cuoc-oto";
    loading.diToiThem = "cuoc-bo";
    // The third link is separate from the first two so that the order on the bar stays fixed:
    // cuoc-oto, cuoc-bo, vat-lieu.
    loading.diToiCuoi = "vat-lieu";
    loading.tienToThe = "bocXep:";
    SheetDangKy& lifting = at("vl-len-cao");
    lifting.dung = [](const DauVaoSheet& in) { return dungTrangLenCao(in.duAn, in.traMa); };
    lifting.sua = suaOLenCao;
    lifting.bam = bamOLenCao;
    lifting.lenhMenu = lenhLenCao;
    lifting.ghiChu = ghiChuLenCao;
    lifting.diToi = "cuoc-bo";
    lifting.diToiThem = "boc-xep";
    lifting.diToiCuoi = "vat-lieu";
    lifting.tienToThe = "lenCao:";
    SheetDangKy& fuel = at("nhien-lieu");
    fuel.dung = nhienLieu;
    // Same edit handler as the machine price sheet, and neither has a tag prefix. An edit key thus
    // means the same cell value on both, and typing it on either gives the same change tag.
    fuel.sua = suaOCaMay;
    fuel.ghiChu = ghiChuNhienLieu;
    fuel.diToi = "tinh-gia-ca-may";
    fuel.diToiThem = "may-thi-cong";
    SheetDangKy& unitPrices = at(kSheetDonGiaChiTiet);
    unitPrices.dung = donGiaChiTiet;
    // Shared, with the menu below, by the work item summary at the end of this list: both sheets
    // edit the same cost rates of the document.
    unitPrices.sua = suaOTyLe;
    unitPrices.lenhMenu = lenhTyLe;
    at(kSheetPhuLucVua).dung = phuLucVua;
    SheetDangKy& general = at(kSheetHangMucChung);
    general.dung = hangMucChung;
    general.ghiChu = ghiChuHangMucChung;
    SheetDangKy& equipment = at(kSheetChiPhiTb);
    equipment.dung = chiPhiThietBi;
    equipment.sua = suaChiPhiThietBi;
    equipment.lenhMenu = lenhThietBi;
    equipment.ghiChu = ghiChuChiPhiThietBi;
    equipment.diToi = "tmdt";
    SheetDangKy& escalation = at(kSheetDpTruotGia);
    escalation.dung = duPhongTruotGia;
    escalation.sua = suaTruotGia;
    escalation.bam = bamDuPhongTruotGia;
    // Adapts a note function that needs only the document to the common signature, and copies its
    // text into the string the field's type returns.
    escalation.ghiChu = [](const json::Value& duAn, const TraMa&) {
        return std::string(ghiChuDuPhongTruotGia(duAn));
    };
    escalation.diToi = "tmdt";
    SheetDangKy& total = at(kSheetTmdt);
    total.dung = tongMucDauTu;
    total.sua = suaTmdt;
    total.bam = bamTmdt;
    total.lenhMenu = [](const json::Value& duAn, const TraMa&) { return lenhTmdt(duAn); };
    total.ghiChu = [](const json::Value& duAn, const TraMa&) {
        return std::string(ghiChuTmdt(duAn));
    };
    // The field is a C string, so the text behind kTienToTheTmdt has to end with a null character,
    // as a string literal does; `data()` alone does not guarantee one.
    total.tienToThe = kTienToTheTmdt.data();
    // Price sheets take the same edit handler, so a typed price is treated alike on each of them;
    // only builder and bar vary.
    const auto prices = [&at](std::string_view id, DungSheet build, ThanhSheetFn bar) {
        SheetDangKy& entry = at(id);
        entry.dung = build;
        entry.sua = suaGiaVatTu;
        entry.thanh = bar;
    };
    prices(kSheetVatLieu, vatLieu, thanhVatLieu);
    prices(kSheetNhanCong, nhanCong, thanhNhanCong);
    prices(kSheetMayThiCong, mayThiCong, thanhMayThiCong);
    // No bar here: the project-wide summary's builder reads no view settings, so there would be
    // nothing for ticks to switch.
    prices(kSheetThVlNcM, thVlNcM, nullptr);
    SheetDangKy& bid = at(kSheetDuThau);
    bid.dung = duThau;
    bid.thanh = thanhDuThau;
    // Goes together with `thanh` above, since the figure is shown on that bar.
    bid.tomTat = chenhDuThau;
    SheetDangKy& bidSummary = at(kSheetThGiaDuThau);
    bidSummary.dung = thGiaDuThau;
    bidSummary.ghiChu = ghiChuThGiaDuThau;
    SheetDangKy& construction = at(kSheetGoiThauXD);
    construction.dung = goiThauXD;
    // Both package sheets use this handler, so it has to tell their cells apart, if at all, by the
    // edit key: the sheet is not passed to it.
    construction.sua = suaGoiThau;
    construction.ghiChu = ghiChuGoiThauXD;
    SheetDangKy& supply = at(kSheetGoiThauTB);
    supply.dung = goiThauTB;
    supply.sua = suaGoiThau;
    supply.ghiChu = ghiChuGoiThauTB;
    supply.diToi = "chi-phi-tb";
    at(kSheetBiaNgoai).dung = biaNgoai;
    at(kSheetBiaTrong).dung = biaTrong;
    at(kSheetThuyetMinh).dung = thuyetMinh;
    SheetDangKy& summary = at(kSheetThdtHangMuc);
    summary.dung = thdtHangMuc;
    summary.sua = suaOTyLe;
    summary.lenhMenu = lenhTyLe;
    return s;
}();

// Cuts the list into runs of equal group name, without copying entries. The first 11 rows share a
// name, so the first group is subspan(0, 11); the following ones have 1, 1, 4, 5 and 5 rows, which
// makes 27.
std::array<NhomSheet, 6> groupsOf(std::span<const SheetDangKy> all)
{
    std::array<NhomSheet, 6> groups{};
    std::size_t count = 0;
    std::size_t begin = 0;
    // Runs one step past the last entry so that the final group is closed as well; the size test
    // comes first in the condition and keeps all[k] from being read there.
    for (std::size_t k = 1; k <= all.size(); ++k) {
        // Compares the text and not the pointers, since equal names need not share an address.
        if (k == all.size() || std::string_view(all[k].nhom) != all[begin].nhom) {
            // A seventh run, from a new group or from rows out of place, makes `at` throw during
            // start-up. Adding a group means raising the 6 here and in kGroups; with fewer runs,
            // the last groups would stay nameless and empty.
            groups.at(count++) = NhomSheet{all[begin].nhom, all.subspan(begin, k - begin)};
            begin = k;
        }
    }
    return groups;
}

// Has to stay below kSheets: objects of one source file are initialised in order of definition,
// and these spans point into that array.
const std::array<NhomSheet, 6> kGroups = groupsOf(kSheets);

}  // namespace

std::shared_ptr<const KetQuaHangMuc> DauVaoSheet::ketQua() const
{
    // Static, so that every call without rows passes the same array: the result is memoised on the
    // identity of the rows, and a local array would also be gone after the return.
    static const json::Array noRows;
    const json::Array* rows = hangMuc != nullptr ? hangMuc->get("dong").asArray() : nullptr;
    return computeWorkItem(rows != nullptr ? *rows : noRows, duAn, traMa);
}

std::string_view DauVaoSheet::hangMucId() const
{
    // The view is no copy; keep the document alive while using it.
    return hangMuc != nullptr ? hangMuc->get("id").stringOr() : std::string_view();
}

std::span<const SheetDangKy> tatCaSheet()
{
    return kSheets;
}

std::span<const NhomSheet> nhomSheet()
{
    return kGroups;
}

// Compares whole ids, so a key with a part after the colon must first go through idCuaKhoa. The
// pointer stays valid for the rest of the program.
const SheetDangKy* timSheet(std::string_view id)
{
    for (const SheetDangKy& entry : kSheets) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<const SheetDangKy*> sheetDungDuoc(bool theoHangMuc)
{
    std::vector<const SheetDangKy*> out;
    for (const SheetDangKy& entry : kSheets) {
        // Entries without a builder are left out, so a caller can build each sheet returned, given
        // a work item where one is needed.
        if (entry.dung != nullptr && entry.theoHangMuc == theoHangMuc) {
            out.push_back(&entry);
        }
    }
    // The item summary has position 7 but ranks -1, which puts it before the worksheet at 0.
    // kKhongIn is -1 too: an entry using it would tie with the summary, and the stable sort would
    // then keep their catalog order.
    std::stable_sort(out.begin(), out.end(), [](const SheetDangKy* a, const SheetDangKy* b) {
        const auto rank = [](const SheetDangKy* entry) {
            return entry->id == kSheetThdtHangMuc ? -1 : entry->thuTuTuyY;
        };
        return rank(a) < rank(b);
    });
    return out;
}

std::optional<Trang> dungTrang(const SheetDangKy& sheet, const DauVaoSheet& in)
{
    // This test is what lets the work item builders dereference `hangMuc`. For a project-wide
    // sheet the work item may be null or set.
    if (sheet.dung == nullptr || (sheet.theoHangMuc && in.hangMuc == nullptr)) {
        return std::nullopt;
    }
    return sheet.dung(in);
}

std::string theSuaO(const SheetDangKy& sheet, std::string_view editKey)
{
    // The null test is needed because a std::string must not be made from a null pointer. The
    // prefix carries its own colon; none is added here.
    return (sheet.tienToThe != nullptr ? std::string(sheet.tienToThe) : std::string()) +
           std::string(editKey);
}

std::string_view idCuaKhoa(std::string_view sheetKey)
{
    // Without a colon, find returns npos and substr yields the whole key, so a bare id passes
    // through unchanged. The result is a view into the argument and lasts no longer than its text.
    return sheetKey.substr(0, sheetKey.find(':'));
}

}  // namespace velor::sheets
