#pragma once

// The online price store and the local one it fills: fetching the signed catalogue (with the
// verified saved copy as the fallback), downloading periods with their hashes checked before
// anything is kept, the local catalogue rewritten after each, and which store entries are new,
// downloaded or have a newer version. The network and the local files are behind two small
// interfaces, so that the program (through its host), the command-line tool and the tests run the
// very same steps.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formula/result.h"
#include "core/prices/chu_ky_kho.h"
#include "core/prices/ky_gia.h"

namespace velor {

inline constexpr std::string_view kTepChuKyDanhSach = "danh-sach.json.sig";
// The last verified store catalogue, inside the local store.
inline constexpr std::string_view kTepBanLuuKho = "kho/danh-sach-kho.json";
// The folder of downloaded period files, in the store and in the local store.
inline constexpr std::string_view kThuMucKy = "ky/";

inline constexpr const char* kChuaKhaiKho = "Chưa khai địa chỉ kho giá (nguon-cap-nhat.json)";
inline constexpr const char* kKhoChiBanCai = "Kho giá chỉ dùng được ở bản cài trên máy";
inline constexpr const char* kKhongKetNoiKho = "Không kết nối được kho giá";
inline constexpr const char* kDangDungBanLuu = ". Đang dùng danh sách lưu trên máy.";

// "Kho giá trả lỗi <status> khi tải <path>"
std::string loiTraVeKho(int trangThai, std::string_view duongDan);

// The store's base address from the text of nguon-cap-nhat.json: `duongDan` with a final "/";
// the empty text when the store is switched off. Only an https:// address is taken.
Result<std::string> diaChiKhoGia(std::string_view nguonCapNhat);
// The check of an address given by other means (a command's argument).
Result<std::string> chuanHoaDiaChiKho(std::string_view duongDan);

// The online store, asked by a path below its base address with caching off: the body of a
// successful answer, else the ready message (kKhongKetNoiKho, loiTraVeKho).
class MangKhoGia {
public:
    virtual ~MangKhoGia() = default;
    virtual Result<std::string> tai(std::string_view duongDan) = 0;
};

// The local price store by file name: nothing for a file that is not there; writes replace the
// whole file at once (a reader sees the old content or the new). A failure is the ready message.
class KhoGiaMay {
public:
    virtual ~KhoGiaMay() = default;
    virtual Result<std::optional<std::string>> doc(std::string_view ten) = 0;
    virtual std::optional<std::string> ghi(std::string_view ten, std::string_view noiDung) = 0;
};

struct CauHinhKhoGia {
    std::string goc;  // base address, ending in "/"
    KhoaCongKhai khoa{};
    // ISO 8601 time of now ("2027-01-02T15:04:05Z").
    std::function<std::string()> bayGio;
};

struct DanhSachTrenKho {
    std::vector<KyGia> ky;
    std::vector<std::string> canhBao;
    std::string nguon;  // "mang" or "ban-luu"
    std::string luc;    // when it was fetched
    std::string loi;    // with "ban-luu": why the network's was not used
};

// The store's catalogue: from the network when it can be fetched, verified and is not older than
// the saved copy (then kept as the new saved copy unless it is the same text), else the verified
// saved copy of this address with the error, else the error.
Result<DanhSachTrenKho> layDanhSachKho(const CauHinhKhoGia& cauHinh, MangKhoGia& mang,
                                       KhoGiaMay& may);

// Where a downloaded version is kept: "ky/<sha256>.json", whatever the store calls it.
std::string tepKyDaTai(const KyGia& ky);
// Whether a store entry's file name may be asked for: the path rule, inside the period folder.
bool laTepKyTrenKho(std::string_view tep);

// Downloads one period (its file only) and gives the warnings of its check by kind. A version
// already kept with the right hash is checked again without asking the network.
Result<std::vector<std::string>> taiMotKy(MangKhoGia& mang, KhoGiaMay& may, const KyGia& ky);

struct KetQuaTaiKy {
    std::size_t daTai = 0;  // periods downloaded and entered in the local catalogue
    std::vector<std::string> canhBao;
    std::optional<std::string> loi;  // the failure that stopped the list
};

// Downloads the entries in order, entering each in the local catalogue as soon as it is kept; the
// first failure stops the list, what was done stays. `tienDo` is told (done, total) after each.
KetQuaTaiKy taiCacKy(MangKhoGia& mang, KhoGiaMay& may, std::span<const KyGia> ky,
                     const std::function<std::string()>& bayGio,
                     const std::function<void(std::size_t, std::size_t)>& tienDo = {});

// The status of a store entry against the listed periods (carried and downloaded).
inline constexpr std::string_view kKyChuaTai = "chua-tai";
inline constexpr std::string_view kKyMoiNhat = "moi-nhat";
inline constexpr std::string_view kKyCoBanMoi = "co-ban-moi";
std::string_view trangThaiKyKho(const KyGia& ky, const std::vector<KyGia>& daCo);
// "Chưa tải", "Đã tải, bản mới nhất", "Có bản mới"
std::string_view nhanTrangThaiKyKho(std::string_view trangThai);

// The entries the start-up banner offers, given the project's provinces.
std::vector<KyGia> kyMoiChoThongBao(const std::vector<KyGia>& kho, const std::vector<KyGia>& daCo,
                                    const std::vector<std::string>& tinhDuAn);

// The entries the province check box selects: the newest material and wage periods not yet
// downloaded, and every entry with a newer version.
std::vector<KyGia> kyNenTaiCuaTinh(const std::vector<KyGia>& kho, const std::vector<KyGia>& daCo,
                                   std::string_view maTinh);

}  // namespace velor
