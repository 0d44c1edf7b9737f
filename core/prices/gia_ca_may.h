#pragma once

// Machine shift prices: the carried machine data and the norms-to-machine mapping, the machine of a
// norms code, the fuel and energy prices of the project, the shift price of one machine with the
// inputs it still lacks, and applying the prices into the document's published prices.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/formula/result.h"
#include "core/number/decimal.h"
#include "core/prices/gia_hien_tai.h"
#include "core/prices/ky_gia.h"
#include "core/prices/luong_nc.h"
#include "core/prices/nguon_gia.h"

namespace velor {

// One machine of the machine data, its fields as published (decimal texts with a point; empty
// where the source leaves a field blank).
struct MayTt37 {
    std::string ma;
    std::string ten;
    std::string soCaNam;
    std::string nguyenGiaNghinDong;
    std::string khauHao;
    std::string suaChua;
    std::string chiPhiKhac;
    std::string nhienLieu;  // "43 lít diezel", or empty
    std::string nhanCong;   // "1 nhân công vận hành", or empty
};
using SoLieuMay = std::map<std::string, MayTt37, std::less<>>;

struct GhepMay {
    std::map<std::string, std::string, std::less<>> ghep;       // norms code -> machine data code
    std::map<std::string, std::string, std::less<>> khongKhop;  // norms code -> reason
};

// The machine data of a "du-lieu-du-toan/1" text of kind "may-tt37"; the failure reads
// "Không đọc được số liệu máy TT37 (<message>)".
Result<SoLieuMay> docSoLieuMay(std::string_view bytes);
// The mapping of a "ghep-may-tt38-tt37/1" text; the failure reads
// "Không đọc được bảng ghép máy TT38 với TT37 (<message>)".
Result<GhepMay> docGhepMay(std::string_view bytes);

// A file read once per run and kept: a failed read is forgotten, so that the next use reads again.
template <class T>
class DocMotLan {
public:
    using Doc = std::function<Result<T>()>;
    explicit DocMotLan(Doc doc) : doc_(std::move(doc)) {}

    Result<std::shared_ptr<const T>> lay()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!value_) {
            Result<T> read = doc_();
            if (!read) {
                return std::move(read).takeError();
            }
            value_ = std::make_shared<const T>(std::move(read).value());
        }
        return value_;
    }

private:
    Doc doc_;
    std::mutex mutex_;
    std::shared_ptr<const T> value_;
};

// The machine of a norms code. `soLieu` / `ghep` null: still being read.
struct MayCuaMa {
    const MayTt37* may = nullptr;
    std::string maTT37;     // the machine data code, or empty
    std::string cach;       // "tay", "ghep", "trung-ma", or empty when none
    std::string lyDoTrong;  // why there is none
    std::string maGoc;      // the machine the mapping alone gives, or empty
};
MayCuaMa mayCuaMa(const json::Value& duAn, std::string_view ma, const SoLieuMay* soLieu,
                  const GhepMay* ghep);

// The fuel kinds in order of display: "xang", "diezel", "mazut", "dien".
struct LoaiNhienLieu {
    std::string_view ma;
    std::string_view ten;                  // "Dầu Diezel 0,05S"
    std::string_view donVi;                // "đồng/lít"
    std::optional<std::string_view> heSo;  // the auxiliary fuel factor, "1.03"; none for heavy oil
};
const std::vector<LoaiNhienLieu>& dsLoaiNhienLieu();
const LoaiNhienLieu* timLoaiNhienLieu(std::string_view ma);
// The kind a unit text names ("lít diezel" -> "diezel"), or none.
std::optional<std::string_view> loaiCuaDonVi(std::string_view donVi);

struct MucNhienLieu {
    Decimal soLuong;
    std::string loai;
};
// The items of a fuel text that name a fuel kind: "24 lít diezel + 14 kWh" -> (24, diezel), (14,
// dien).
std::vector<MucNhienLieu> docNhienLieu(std::string_view text);

// Where the fuel and electricity prices of the periods come from.
struct NguonNhienLieu {
    std::optional<KyGia> kyXangDau;  // the fuel period in use
    json::Value xangDau;             // its content
    std::optional<KyGia> kyVung;     // the fuel region file
    json::Value vungXangDau;
    std::optional<int> vung;  // the fuel region of the site, 1 or 2
    std::optional<KyGia> kyDien;
    json::Value dien;
    std::vector<KyGia> dsKyXangDau;  // newest first
    std::vector<KyGia> dsKyDien;
    std::vector<std::string> loi;  // "Không đọc được kỳ giá xăng dầu, điện (<message>)"
};
NguonNhienLieu docNguonNhienLieu(const json::Value& duAn, const NguonGia& nguon);

// The fuel region of the site from the region file (null: none) and the document's `luongNC`.
std::optional<int> vungXangDauCuaDuAn(const json::Value& duAn, const json::Value& vungXangDau);

// The fuel materials of the project by kind ("diezel" -> the diesel material's code).
using VatLieuNhienLieu = std::map<std::string, std::string, std::less<>>;

// The product of a fuel kind in a fuel period's content: the one the document names
// (`caMay.nguonNL.matHang`), else the first matching the kind's usual grade, else the first of the
// kind; null when the period lists none.
const json::Value* matHangNhienLieu(const json::Value& duAn, const json::Value& xangDau,
                                    std::string_view loai);
// A product published per kilogram, whose price is turned into litres.
bool theoKg(const json::Value& matHang);

struct GiaNhienLieu {
    std::optional<Decimal> gia;
    std::string nguon;    // "go", "ky" or "vat-lieu"; empty without a price
    std::string matHang;  // the product of the period, for fuels
};
// The price of every kind (step by step: typed, period, the project's fuel material).
std::map<std::string, GiaNhienLieu, std::less<>> giaNhienLieu(const json::Value& duAn,
                                                              const NguonNhienLieu& nguon,
                                                              const VatLieuNhienLieu& vatLieu,
                                                              const GiaDuAn& gia);

// The operators' wages: the chosen wage region (null: none) with the general coefficient and the
// rounding of the document's `luongNC`.
struct LuongThoMay {
    json::Value vung;
    Decimal heSo = 1;
    int lamTron = 0;
};
LuongThoMay luongThoMay(const json::Value& duAn, const json::Value& vung);
// The worker group of an operator's name, or none.
std::optional<std::string> nhomThoMay(std::string_view ten);

// A machine of the project: its norms code and name, and the shifts it works.
struct MayCanTinh {
    std::string ma;
    std::string ten;
    Decimal kl;
};

struct DongCaMay {
    std::string ma;
    std::string ten;
    Decimal kl;  // the shifts the project's tasks work
    MayCuaMa may;
    std::vector<std::string> daSua;  // the fields typed by the user
    std::optional<Decimal> soCaNam, nguyenGia, heSoThuHoi, khauHao, suaChua, chiPhiKhac;
    std::optional<Decimal> cKH, cSC, cK;
    std::string nhienLieu;
    std::string heSoNLP;  // shown: typed, else the kinds' factors "1,03 / 1,05"
    std::optional<Decimal> cNL;
    std::string nhanCong;
    std::optional<Decimal> cNC;
    std::optional<Decimal> gia;
    std::vector<std::string> thieu;
};

// The shift price of one machine.
DongCaMay tinhCaMay(const json::Value& duAn, const MayCanTinh& may, const MayCuaMa& cuaMa,
                    const std::map<std::string, GiaNhienLieu, std::less<>>& giaNL,
                    const LuongThoMay& luong);

// True when the machine's published price is the one this sheet last wrote (`caMay.daAp`).
bool giaTuBangCaMay(const json::Value& duAn, std::string_view ma);

inline constexpr std::string_view kLenhApCaMay = "Áp dụng giá ca máy";
inline constexpr std::string_view kGoiYApCaMay = "Ghi giá ca máy vào giá máy (bảng Máy thi công)";

// The apply button: waiting while some shift price differs from the machine's published price,
// done when none differs and some published price came from the sheet, off otherwise.
struct TinhTrangCaMay {
    NutApDung nut = NutApDung::Tat;
    std::size_t soDoi = 0;     // machines whose price would change
    std::size_t soTuBang = 0;  // machines whose published price came from the sheet
    std::string trangThai;     // the option bar's status text
};
TinhTrangCaMay tinhTrangCaMay(const json::Value& duAn, const std::vector<DongCaMay>& dong);

// "Áp dụng giá ca máy": `caMay.daAp` and `giaThongBao` of every machine with a shift price take
// its number text, in one document.
json::Value apDungGiaCaMay(const json::Value& duAn, const std::vector<DongCaMay>& dong);

}  // namespace velor
