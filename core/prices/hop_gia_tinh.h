#pragma once

// The dialog "Giá công bố theo tỉnh" and the start-up banner "Cập nhật giá mới" without their
// widgets: the store's periods grouped by province in the built-in order (the project's provinces
// first), each row's texts, status and check box, the province boxes that select the recommended
// periods, the search and the project filter, the messages and the buttons' texts. The window
// paints what this decides.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/prices/kho_gia.h"
#include "core/prices/ky_gia.h"

namespace velor {

// One row of the table: a province heading, the note under a province without store periods, or
// a store period.
struct DongGiaTinh {
    enum class Loai { Tinh, GhiChu, Ky };
    Loai loai = Loai::Ky;
    std::string maTinh;
    std::string chu;  // the province name, the note, or the period's kind label
    // A period row.
    std::optional<KyGia> ky;
    std::string nhanKy, vanBan, ngay, soDong, phienBan, ghiChuPhienBan, trangThai, nhanTrangThai;
    // The check box: shown ticked, and whether it can be changed (a province box with nothing to
    // recommend, a period already downloaded in its newest version cannot).
    bool chon = false;
    bool coTheChon = false;
    bool apGia = false;  // "Áp giá" (a downloaded newest version)
};

// "Có <n> kỳ công bố giá mới. Chọn các kỳ cần dùng rồi bấm Tải về."
std::string loiMoiThongBaoGia(std::size_t n);
// "Đã tải <n> kỳ giá. Mở Lương nhân công hoặc Lắp giá vật liệu để xem trước và áp giá; dự toán
// đang làm không tự đổi giá."
std::string daTaiThongBaoGia(std::size_t n);
// "Đã tải <n> kỳ giá. Dự toán đang mở chưa đổi giá: bấm Áp giá ở dòng vừa tải để xem trước rồi áp."
std::string daTaiHopGiaTinh(std::size_t n);
// "Cập nhật lúc <luc>" for a catalogue from the network, "Bản lưu lúc <luc>" for the saved copy;
// `luc` is the time as the window shows it.
std::string nguonDanhSachKho(const DanhSachTrenKho& danhSach, const std::string& luc);

class HopGiaTinh {
public:
    explicit HopGiaTinh(std::vector<std::string> tinhDuAn);

    // While the store's catalogue is being fetched ("Đang lấy danh sách…").
    void dangLay();
    // The local periods (carried and downloaded) and the store's catalogue, or why it failed.
    void datDanhSach(std::vector<KyGia> daCo, Result<DanhSachTrenKho> kho);
    // The local list read again after a download; the selection is cleared when asked.
    void datDaCo(std::vector<KyGia> daCo, bool boChon);

    void timTinh(std::string chu);
    const std::string& chuTim() const { return tim_; }
    // "Các tỉnh của dự án đang mở": only those provinces, their recommended periods selected.
    void chiTinhDuAn(bool chi);
    bool coTinhDuAn() const { return !tinhDuAn_.empty(); }
    bool dangChiTinhDuAn() const { return chiDuAn_; }
    // "Chưa rõ tỉnh: ghi địa điểm ở Thông tin công trình", or nothing.
    std::string ghiChuTinhDuAn() const;

    void chonKy(const KyGia& ky, bool chon);
    void chonTinh(const std::string& maTinh, bool chon);

    std::vector<DongGiaTinh> dong() const;
    // "Không có tỉnh nào khớp." when the filter leaves nothing.
    std::string khongKhop() const;
    // The selected periods, in the order of the table.
    std::vector<KyGia> daChon() const;
    // "Tải <n> kỳ", "Tải" with nothing selected.
    std::string nutTai() const;

    // The catalogue in use (for its source line), the message above the table ("<error>. Đang
    // dùng danh sách lưu trên máy." or the fetch's failure), and the catalogue's warnings.
    const std::optional<DanhSachTrenKho>& kho() const { return kho_; }
    std::string loi() const { return loi_; }
    const std::vector<std::string>& canhBao() const { return canhBao_; }
    bool dangLayDanhSach() const { return dangLay_; }
    // "Áp giá vật liệu…" is enabled when some material period is listed locally.
    bool coBangVatLieu() const;

private:
    bool hien(const std::string& maTinh) const;
    std::vector<std::string> thuTuTinh() const;

    std::vector<std::string> tinhDuAn_;
    std::vector<KyGia> daCo_;
    std::optional<DanhSachTrenKho> kho_;
    std::string loi_;
    std::vector<std::string> canhBao_;
    bool dangLay_ = true;
    std::string tim_;
    bool chiDuAn_ = false;
    std::set<std::pair<std::string, std::string>> chon_;  // (ma, sha256)
};

}  // namespace velor
