#pragma once

// The wage sheet's controls as the screen shows them: the document choice above the sheet, the
// location picker, the option bar, and what each choice of the user makes of the pending
// settings. Worked out here from the gathered sheet (`bang_luong.h`), so that the widgets only
// paint these values and hand the user's choices back; every function returns new settings.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/costs/bang_luong.h"
#include "core/document/json_value.h"
#include "core/prices/nguon_gia.h"
#include "core/prices/xa_phuong.h"

namespace velor {

inline constexpr std::string_view kThongTuLuong = "37/2026/TT-BXD";
inline constexpr std::string_view kCoBanMoi = "Văn bản này có bản mới đã tải. ";
inline constexpr std::string_view kXemThayDoi = "Xem thay đổi";
inline constexpr std::string_view kNhanChonXa = "Công trình ở xã/phường";
inline constexpr std::string_view kGoChonXa = "Gõ tên hoặc bấm mũi tên để chọn xã, phường";
inline constexpr std::string_view kMoDanhSachXa = "Mở danh sách xã, phường";
inline constexpr std::string_view kKhuVucTuXacDinh = "Khu vực tự xác định";
inline constexpr std::string_view kChuaChonKhuVuc = "Chưa chọn khu vực";
inline constexpr std::string_view kGoiYTheoDiaDiem = "Theo địa điểm ghi ở Thông tin công trình";
inline constexpr std::string_view kChonKhuVuc = "Chọn khu vực";
inline constexpr std::string_view kChuaChon = "Chưa chọn";
inline constexpr std::string_view kGoiYInBang =
    "In bảng đang hiện ra máy in đã chọn ở hộp In (Ctrl+P)";
inline constexpr std::string_view kGoiYMenuInBang =
    "In thẳng bảng đang hiện ra máy in đã chọn ở hộp In";

// "Khu vực 2 (Vùng III)" -> "Khu vực 2": a region's name where its code is shown beside it.
std::string tenBoNgoac(std::string_view name);

// The communes of the chosen wage document for the location picker, made once per read document
// (its hash) and kept by the screen until another version is read.
struct DsXaLuong {
    std::string sha256;  // of the document it was made for
    bool coDiaGioi = false;
    GoiYXa goiY;
};
// Null when no wage document is read.
std::shared_ptr<const DsXaLuong> dsXaLuong(const BangLuong& bang, const NguonGia& nguon);

struct MucChon {
    std::string ma;
    std::string nhan;
};

// The rounding choices of "Làm tròn", as `lamTron` values.
struct MucLamTron {
    int lamTron;
    std::string_view nhan;
};
inline constexpr MucLamTron kMucLamTron[] = {
    {0, "đến đồng"}, {-1, "đến chục đồng"}, {-2, "đến trăm đồng"}, {-3, "đến nghìn đồng"}};

struct ManHinhLuong {
    std::string loi;  // the message line: no wage document anywhere, or a read failure

    std::vector<MucChon> tinh;  // "Tỉnh/TP": the provinces with a wage document, by name
    std::optional<std::size_t> tinhChon;
    std::vector<MucChon> vanBan;  // "Văn bản": the candidates, by their hash
    std::optional<std::size_t> vanBanChon;
    bool coBanMoi = false;  // another version of the chosen document is listed

    // The location picker, once the chosen document is read.
    bool coChonXa = false;
    std::string oXa;          // the text box: the chosen commune, first letter capital
    std::string huyHieu;      // the region's name without a trailing parenthesis, or the note
    std::string maHuyHieu;    // "Vùng III", empty without a region
    std::string goiYHuyHieu;  // the region's published list of communes
    std::string goiY;         // "Gợi ý: Xã Hà Trung" when the site address names a commune
    bool coChonVung = false;  // "Chọn khu vực": the document's regions, without a commune list
    std::vector<MucChon> vung;
    std::optional<std::size_t> vungChon;

    // The option bar.
    std::string heSo;         // "Hệ số chung" as typed, "1" when empty
    std::size_t lamTron = 0;  // the position in kMucLamTron
    NutApDung nut = NutApDung::Tat;
    std::string goiYNut;
    std::string trangThai;
};

ManHinhLuong manHinhLuong(const json::Value& duAn, const BangLuong& bang, const DsXaLuong* dsXa);

// The user's choices; each gives the new pending settings, or none when the choice changes nothing
// or is not on offer.
std::optional<json::Value> chonTinhLuong(const BangLuong& bang, std::string_view maTinh);
std::optional<json::Value> chonVanBanLuong(const BangLuong& bang, std::string_view sha256);
std::optional<json::Value> xemBanMoiLuong(const BangLuong& bang);
// A suggestion of the picker (a position in the list), or its "other commune" entry with what
// was typed.
std::optional<json::Value> chonXaLuong(const BangLuong& bang, const DsXaLuong& dsXa,
                                       std::size_t xa);
std::optional<json::Value> chonXaKhacLuong(const BangLuong& bang, const DsXaLuong& dsXa,
                                           std::string_view go);
// "Gợi ý: …": the commune the site address names.
std::optional<json::Value> chonGoiYLuong(const json::Value& duAn, const BangLuong& bang,
                                         const DsXaLuong& dsXa);
// "Chọn khu vực": a region of the document, the commune cleared.
std::optional<json::Value> chonVungLuong(const BangLuong& bang, std::string_view maVung);
// "Hệ số chung": a number text (empty: 1); anything else is refused.
std::optional<json::Value> suaHeSoChung(const json::Value& caiDat, std::string_view go);
std::optional<json::Value> chonLamTron(const json::Value& caiDat, int lamTron);
// Typing into a row's coefficient cell (edit key "lg.<code>.heSo"): a number sets the code's own
// coefficient, an empty text removes it; anything else is refused.
std::optional<json::Value> suaOLuong(const json::Value& caiDat, std::string_view editKey,
                                     std::string_view go);

}  // namespace velor
