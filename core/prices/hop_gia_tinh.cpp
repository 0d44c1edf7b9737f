/*
 * Keeps the state of a table of price periods grouped by province and derives its rows, texts and
 * selection from it on each call. datDanhSach brings the local periods and the store's catalogue,
 * datDaCo refreshes the local ones, and comparing the two through trangThaiKyKho decides what can
 * still be ticked. A tick is a (ma, sha256) pair, so it belongs to one exact version of a period.
 * dong and daChon walk the provinces and their entries in the same order.
 */
#include "core/prices/hop_gia_tinh.h"

#include <algorithm>

#include "core/norms/text_fold.h"
#include "core/number/blanks.h"
#include "core/prices/tinh.h"

namespace velor {

namespace {

// The store's entries of a province, materials then wages, newest first within each kind.
std::vector<const KyGia*> entriesOf(const std::vector<KyGia>& kho, const std::string& maTinh)
{
    // The pointers lead into kho, so they hold only as long as that vector is left unchanged.
    std::vector<const KyGia*> out;
    // One pass for each kind puts materials ahead of wages. An entry of another kind gets no row
    // and is not returned by daChon.
    for (const std::string_view loai :
         {std::string_view("vat-lieu"), std::string_view("nhan-cong")}) {
        std::vector<const KyGia*> kind;
        for (const KyGia& ky : kho) {
            if (ky.maTinh == maTinh && ky.loai == loai) {
                kind.push_back(&ky);
            }
        }
        // A missing phienBan counts as 0 and so sorts after version 1 of the same period. Entries
        // equal in both keep the catalogue's order.
        std::stable_sort(kind.begin(), kind.end(), [](const KyGia* a, const KyGia* b) {
            if (a->ky != b->ky) {
                return a->ky > b->ky;
            }
            return a->phienBan.value_or(0) > b->phienBan.value_or(0);
        });
        out.insert(out.end(), kind.begin(), kind.end());
    }
    return out;
}

// Goes through an integer because std::to_string of the double 12 would give "12.000000".
std::string number(double value)
{
    return std::to_string(static_cast<long long>(value));
}

}  // namespace

std::string loiMoiThongBaoGia(std::size_t n)
{
    return "Có " + std::to_string(n) + " kỳ công bố giá mới. Chọn các kỳ cần dùng rồi bấm Tải về.";
}

std::string daTaiThongBaoGia(std::size_t n)
{
    return "Đã tải " + std::to_string(n) +
           " kỳ giá. Mở Lương nhân công hoặc Lắp giá vật liệu để xem trước và áp giá; dự toán "
           "đang làm không tự đổi giá.";
}

std::string daTaiHopGiaTinh(std::size_t n)
{
    return "Đã tải " + std::to_string(n) +
           " kỳ giá. Dự toán đang mở chưa đổi giá: bấm Áp giá ở dòng vừa tải để xem trước rồi áp.";
}

std::string nguonDanhSachKho(const DanhSachTrenKho& danhSach, const std::string& luc)
{
    return (danhSach.nguon == "mang" ? "Cập nhật lúc " : "Bản lưu lúc ") + luc;
}

HopGiaTinh::HopGiaTinh(std::vector<std::string> tinhDuAn) : tinhDuAn_(std::move(tinhDuAn)) {}

void HopGiaTinh::dangLay()
{
    dangLay_ = true;
}

// A failed fetch drops the catalogue but keeps the ticks in chon_; daChon returns nothing until a
// catalogue is there again.
void HopGiaTinh::datDanhSach(std::vector<KyGia> daCo, Result<DanhSachTrenKho> kho)
{
    dangLay_ = false;
    daCo_ = std::move(daCo);
    if (!kho) {
        kho_.reset();
        loi_ = kho.error().message;
        canhBao_.clear();
        return;
    }
    kho_ = std::move(kho.value());
    // A saved copy counts as success: its rows are shown, and the message carries the catalogue's
    // own error.
    loi_ = kho_->nguon == "ban-luu" ? kho_->loi + kDangDungBanLuu : std::string();
    canhBao_ = kho_->canhBao;
    // The filter may have been switched on before a catalogue came, when chonTinh had nothing to
    // tick, so the recommended periods are ticked now.
    if (chiDuAn_) {
        chiTinhDuAn(true);
    }
}

void HopGiaTinh::datDaCo(std::vector<KyGia> daCo, bool boChon)
{
    daCo_ = std::move(daCo);
    if (boChon) {
        chon_.clear();
    }
    // A period now downloaded in its newest version is no longer selectable.
    if (kho_) {
        for (const KyGia& ky : kho_->ky) {
            if (trangThaiKyKho(ky, daCo_) == kKyMoiNhat) {
                chon_.erase({ky.ma, ky.sha256});
            }
        }
    }
}

void HopGiaTinh::timTinh(std::string chu)
{
    tim_ = std::move(chu);
}

// Switching the filter off leaves the ticks it made. Without project provinces it stays off, since
// hien would otherwise hide every province.
void HopGiaTinh::chiTinhDuAn(bool chi)
{
    chiDuAn_ = chi && coTinhDuAn();
    if (chiDuAn_) {
        for (const std::string& maTinh : tinhDuAn_) {
            chonTinh(maTinh, true);
        }
    }
}

std::string HopGiaTinh::ghiChuTinhDuAn() const
{
    return coTinhDuAn() ? std::string() : "Chưa rõ tỉnh: ghi địa điểm ở Thông tin công trình";
}

// Ignores both ticking and clearing for a period held in its newest version, in step with
// coTheChon in dong.
void HopGiaTinh::chonKy(const KyGia& ky, bool chon)
{
    if (trangThaiKyKho(ky, daCo_) == kKyMoiNhat) {
        return;
    }
    if (chon) {
        chon_.emplace(ky.ma, ky.sha256);
    } else {
        chon_.erase({ky.ma, ky.sha256});
    }
}

// Changes only the recommended periods, so clearing a province keeps a tick set by hand on one of
// its other periods.
void HopGiaTinh::chonTinh(const std::string& maTinh, bool chon)
{
    if (!kho_) {
        return;
    }
    for (const KyGia& ky : kyNenTaiCuaTinh(kho_->ky, daCo_, maTinh)) {
        chonKy(ky, chon);
    }
}

bool HopGiaTinh::hien(const std::string& maTinh) const
{
    if (chiDuAn_ && std::find(tinhDuAn_.begin(), tinhDuAn_.end(), maTinh) == tinhDuAn_.end()) {
        return false;
    }
    const std::string wanted = collapseSpaces(foldText(trimBlanks(tim_)));
    // A blank search lets through each province that passed the project filter.
    if (wanted.empty()) {
        return true;
    }
    // The velor:: is needed because the member timTinh, which stores the search text, hides the
    // lookup function of that name.
    const Tinh* tinh = velor::timTinh(maTinh);
    return tinh != nullptr && foldText(tinh->ten).find(wanted) != std::string::npos;
}

// With project province B and the built-in order A, B, C the result is B, A, C; the search in out
// keeps B from coming twice.
std::vector<std::string> HopGiaTinh::thuTuTinh() const
{
    std::vector<std::string> out = tinhDuAn_;
    for (const Tinh& tinh : dsTinh()) {
        if (std::find(out.begin(), out.end(), tinh.ma) == out.end()) {
            out.emplace_back(tinh.ma);
        }
    }
    return out;
}

std::vector<DongGiaTinh> HopGiaTinh::dong() const
{
    std::vector<DongGiaTinh> out;
    for (const std::string& maTinh : thuTuTinh()) {
        if (!hien(maTinh)) {
            continue;
        }
        DongGiaTinh heading;
        heading.loai = DongGiaTinh::Loai::Tinh;
        heading.maTinh = maTinh;
        heading.chu = std::string(velor::timTinh(maTinh)->ten);
        const std::vector<const KyGia*> entries =
            kho_ ? entriesOf(kho_->ky, maTinh) : std::vector<const KyGia*>();
        const std::vector<KyGia> recommended =
            kho_ ? kyNenTaiCuaTinh(kho_->ky, daCo_, maTinh) : std::vector<KyGia>();
        heading.coTheChon = !recommended.empty();
        // coTheChon is tested first because all_of is true for an empty list, which would tick a
        // box with nothing behind it.
        heading.chon = heading.coTheChon &&
                       std::all_of(recommended.begin(), recommended.end(), [&](const KyGia& ky) {
                           return chon_.contains({ky.ma, ky.sha256});
                       });
        out.push_back(heading);
        if (entries.empty()) {
            DongGiaTinh note;
            note.loai = DongGiaTinh::Loai::GhiChu;
            note.maTinh = maTinh;
            // Fetching is tested first: dangLay keeps the earlier catalogue, so a province empty
            // in it reads as loading, not as having no prices.
            note.chu = dangLay_ ? "Đang lấy danh sách…"
                       : kho_   ? "Chưa có giá công bố"
                                : "Chưa lấy được danh sách trên kho";
            out.push_back(note);
            continue;
        }
        for (const KyGia* ky : entries) {
            DongGiaTinh row;
            row.maTinh = maTinh;
            row.ky = *ky;
            row.chu = std::string(nhanLoaiGia(ky->loai).value_or(ky->loai));
            row.nhanKy = nhanKy(ky->ky);
            row.vanBan = ky->vanBan;
            row.ngay = nhanNgay(ky->ngay);
            row.soDong = number(ky->soDong);
            row.phienBan = ky->phienBan ? std::to_string(*ky->phienBan) : std::string();
            row.ghiChuPhienBan = ky->ghiChuPhatHanh;
            row.trangThai = std::string(trangThaiKyKho(*ky, daCo_));
            row.nhanTrangThai = std::string(nhanTrangThaiKyKho(row.trangThai));
            // Exactly one of coTheChon and apGia is true, so a row can either be ticked for
            // download or applied.
            row.coTheChon = row.trangThai != kKyMoiNhat;
            row.apGia = row.trangThai == kKyMoiNhat;
            row.chon = chon_.contains({ky->ma, ky->sha256});
            out.push_back(std::move(row));
        }
    }
    return out;
}

// Testing the provinces is enough, because dong gives each shown province at least a heading.
std::string HopGiaTinh::khongKhop() const
{
    for (const std::string& maTinh : thuTuTinh()) {
        if (hien(maTinh)) {
            return {};
        }
    }
    return "Không có tỉnh nào khớp.";
}

// Search and project filter are not applied, so ticks in hidden provinces count too. A tick whose
// version is absent from the present catalogue is left out, which keeps the number in nutTai equal
// to the periods returned here.
std::vector<KyGia> HopGiaTinh::daChon() const
{
    std::vector<KyGia> out;
    if (!kho_) {
        return out;
    }
    for (const std::string& maTinh : thuTuTinh()) {
        for (const KyGia* ky : entriesOf(kho_->ky, maTinh)) {
            if (chon_.contains({ky->ma, ky->sha256})) {
                out.push_back(*ky);
            }
        }
    }
    return out;
}

std::string HopGiaTinh::nutTai() const
{
    const std::size_t n = daChon().size();
    return n == 0 ? std::string("Tải") : "Tải " + std::to_string(n) + " kỳ";
}

bool HopGiaTinh::coBangVatLieu() const
{
    return std::any_of(daCo_.begin(), daCo_.end(),
                       [](const KyGia& ky) { return ky.loai == "vat-lieu"; });
}

}  // namespace velor
