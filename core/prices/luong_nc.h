#pragma once

// Labour wages: the worker group of a labour name, the unit wage of every labour resource from the
// chosen wage region with the coefficients and the rounding, what applying them would change, and
// the apply itself. The pending settings have the shape of the document's `luongNC` record, so the
// wage sheet is built from a document whose `luongNC` is the pending one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/prices/gia_hien_tai.h"
#include "core/prices/ky_gia.h"

namespace velor {

// The worker group code ("nhom-2", "tho-lan", ...) of a labour resource's name, or none.
std::optional<std::string_view> nhomCuaTen(std::string_view ten);

// A labour resource of the project.
struct NhanCongCanTinh {
    std::string ma;
    std::string ten;
    std::string donVi;
};

struct DongLuong {
    std::string ma;
    std::string ten;
    std::string donVi;
    std::optional<std::string> nhom;
    std::optional<Decimal> mucLuong;  // the region's wage for the group
    Decimal heSo;                     // general coefficient × the code's own
    std::string heSoRieng;            // the code's own coefficient as typed, or empty
    std::optional<Decimal> gia;       // the unit wage, rounded to `lamTron`
};

// The general coefficient of the settings (`heSo`, 1 when empty or unreadable), the rounding
// (`lamTron` 0, -1, -2 or -3; anything else is 0).
Decimal heSoChung(const json::Value& caiDat);
int lamTronLuong(const json::Value& caiDat);

// One row per resource, in the order given. `vung` is the chosen wage region (null: none).
std::vector<DongLuong> tinhDongLuong(const std::vector<NhanCongCanTinh>& nhanCong,
                                     const json::Value& vung, const json::Value& caiDat);

// The settings as they start for a document: its `luongNC` (or an empty record) with the province,
// period, version and hash of the chosen wage document (`ky` null: nothing chosen).
json::Value caiDatBanDau(const json::Value& duAn, const KyGia* ky);

// Another province: the period, the version, the hash and the region are cleared.
json::Value doiTinhLuong(const json::Value& caiDat, std::string_view maTinh);
// Another wage document of the province: the region (and commune) stay only when its period code
// is that of the one chosen before.
json::Value doiVanBanLuong(const json::Value& caiDat, const KyGia& ky);
// A commune or a region of the location picker (an empty `diaBan` removes the commune).
json::Value chonKhuVucLuong(const json::Value& caiDat, std::string_view maVung,
                            std::string_view diaBan);
// The coefficient of one code (an empty text removes it), the general one, the rounding.
json::Value datHeSoMa(const json::Value& caiDat, std::string_view ma, std::string_view heSo);
json::Value datHeSoChung(const json::Value& caiDat, std::string_view heSo);
json::Value datLamTron(const json::Value& caiDat, int lamTron);

// The rows whose unit wage exists and differs from the code's current price.
std::size_t soDongDoiGia(const std::vector<DongLuong>& dong, const GiaDuAn& gia);
// True when the current published price of the code came from the wage sheet.
bool giaTuBangLuong(const json::Value& duAn, std::string_view ma);
// True when the pending settings are not those the document records.
bool caiDatKhacDuAn(const json::Value& duAn, const json::Value& caiDat);

// The apply button shared by the price tools.
enum class NutApDung { Tat, Cho, Xong };
inline constexpr std::string_view kGoiYApLuong =
    "Ghi đơn giá nhân công vào giá nhân công của công trình";
// "tat", "cho", "xong"
std::string_view maNut(NutApDung nut);
// The tooltip of the button for a tool's hint.
std::string goiYNut(NutApDung nut, std::string_view goiY);

struct TinhTrangLuong {
    NutApDung nut = NutApDung::Tat;
    std::size_t soDoi = 0;
    std::string trangThai;  // the option bar's status text
};
// `coVanBan`: a wage document has been read; `coVung`: a region is chosen.
TinhTrangLuong tinhTrangLuong(const json::Value& duAn, const json::Value& caiDat,
                              const std::vector<DongLuong>& dong, bool coVanBan, bool coVung);

// "Áp dụng": the document with `luongNC` = the settings, `daAp` and `giaThongBao` taking the unit
// wage of every row that has one; codes without a unit wage keep their prices.
json::Value apDungLuong(const json::Value& duAn, const json::Value& caiDat,
                        const std::vector<DongLuong>& dong);

}  // namespace velor
