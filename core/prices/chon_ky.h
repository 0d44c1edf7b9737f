#pragma once

// Which periods a project uses: the provinces of the project, the wage document chosen for it, and
// how periods are named in choice lists.

#include <optional>
#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "core/formula/result.h"
#include "core/prices/ky_gia.h"
#include "core/prices/nguon_gia.h"

namespace velor {

// The provinces of the document, without repeats: the one named in `diaDiem`, `luongNC.maTinh`,
// then the province of the material table in use (`giaVL.dangDung.maTinh`); unknown ones dropped.
std::vector<std::string> tinhCuaDuAn(const json::Value& duAn);

// "<vanBan> ngày <date> của <tenTinh>[, phiên bản <n>]"
std::string nhanVanBanLuong(const KyGia& ky);
// "<tenTinh>, kỳ <period>[, phiên bản <n>]"
std::string nhanBangGiaVatLieu(const KyGia& ky);

struct LuaChonLuong {
    std::string maTinh;          // empty when no province has a wage period
    std::vector<KyGia> ungVien;  // the candidate documents, newest first
    std::optional<std::size_t> chon;
    std::optional<KyGia> banMoi;  // another listed version of the chosen period
};

// The wage document of the project among the listed periods (all of them, not merged).
LuaChonLuong chonVanBanLuong(const json::Value& duAn, const std::vector<KyGia>& dsKy);

// "<tenTinh>, văn bản <vanBan>[, <diaBan>]: <region name>" of a read wage document and one of its
// regions (null: "chưa chọn khu vực").
std::string moTaVungLuong(const json::Value& kyLuong, std::string_view diaBan,
                          const json::Value& vung);

// The wage region the document's wage settings (`luongNC`) name: the period found among the listed
// ones by its hash, else by its period code, read and checked; the region of `maVung` (null when
// none); and the description "<tenTinh>, văn bản <vanBan>[, <diaBan>]: <region name>". Nothing
// when the document has no wage settings.
struct VungLuongDuAn {
    json::Value kyLuong;
    json::Value vung;
    std::string moTa;
};
Result<std::optional<VungLuongDuAn>> vungLuongDuAn(const json::Value& duAn, const NguonGia& nguon);

// The material table in use (`giaVL.dangDung`) as choice lists name it, or an empty text.
std::string bangGiaVatLieuDangDung(const json::Value& duAn);

}  // namespace velor
