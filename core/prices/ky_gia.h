#pragma once

// Price periods (kỳ giá): their kinds, codes and labels, the catalogue entries that list them,
// and the strict and lenient checks of a catalogue ("ky-gia/1").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/formula/result.h"

namespace velor {

// The kinds of price, with their shown labels ("vat-lieu" -> "Giá vật liệu"); nothing for a kind
// the program does not use.
std::optional<std::string_view> nhanLoaiGia(std::string_view loai);
inline bool laLoaiGia(std::string_view loai)
{
    return nhanLoaiGia(loai).has_value();
}

// A period code: YYYY, YYYY-MM, YYYY-Qn, YYYY-MM-DD or YYYY-MM-DD-hhmm.
bool laMaKy(std::string_view ky);
// 2026-07 -> "07/2026", 2026-Q3 -> "Quý 3/2026", anything else as written.
std::string nhanKy(std::string_view ky);
// 2026-07-04 (or 2026-07-04T08:30) -> "04/7/2026"; anything else as written.
std::string nhanNgay(std::string_view ngay);
// An effective time: 2026-12-03T15:00 -> "15h00 03/12/2026", 2026-12-03 -> "03/12/2026".
std::string nhanHieuLuc(std::string_view hieuLuc);

// One entry of a catalogue. `goc` is the entry as read; the fields are its texts (empty when
// missing) after the check that let it through.
struct KyGia {
    std::string ma;  // "thanh-hoa/nhan-cong/2026-07", shared by the versions of one period
    std::string maTinh;
    std::string tenTinh;
    std::string loai;
    std::string ky;
    std::string vanBan;
    std::string ngay;
    std::string tep;
    std::string sha256;  // identifies one version
    double soDong = 0;
    std::optional<std::int64_t> phienBan;
    std::string ghiChuPhatHanh;
    bool daTai = false;  // listed by the local price store
    json::Value goc;
};

// ", phiên bản <n>" for a versioned entry, else nothing.
std::string hauToPhienBan(const KyGia& ky);

// Strict check of a carried or local catalogue: the first broken entry rejects it all.
Result<std::vector<KyGia>> kiemTraDanhSach(const json::Value& danhSach);

// Lenient check of the online store's catalogue: broken entries are skipped with a warning each.
struct DanhSachKho {
    std::vector<KyGia> ky;
    std::vector<std::string> canhBao;
};
Result<DanhSachKho> kiemTraDanhSachKho(const json::Value& danhSach);

}  // namespace velor
