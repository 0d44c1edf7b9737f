#pragma once

// The communes and wards of a wage document with their wage regions, the suggestions of the
// location picker, and the commune named in the site address.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/norms/search_index.h"
#include "core/prices/thu_muc_tinh.h"

namespace velor {

struct XaVung {
    std::string ten;     // "Hà Trung"
    std::string loai;    // "xã" or "phường"
    std::string maVung;  // the wage region's code, empty when none
};

inline constexpr std::string_view kXaKhac = "Xã, phường khác";
inline constexpr std::string_view kKhongCoTenTrongVanBan = "Không có tên trong văn bản → ";
inline constexpr std::string_view kKhongTimThayXa =
    "Không tìm thấy xã, phường này trong danh sách của tỉnh.";

// True for the region that covers every commune not named elsewhere ("… còn lại").
bool laVungConLai(const json::Value& vung);
// The code of the document's remaining region, or an empty text.
std::string maVungConLai(const json::Value& kyLuong);

// The communes of a checked wage period: those its regions name, or, when the province's own
// list is given and not empty, every commune of that list with the region that names it (else the
// remaining region). Sorted by name in Vietnamese order.
std::vector<XaVung> dsXaKyLuong(const json::Value& kyLuong,
                                const std::optional<std::vector<Xa>>& diaGioi);

// "Xã Hà Trung", "Phường Hạc Thành": the kind with a capital first letter, then the name.
std::string nhanXa(const XaVung& xa);

// The commune that the site address names, when every commune it names lies in one region.
std::optional<XaVung> xaTrongDiaDiem(const std::vector<XaVung>& ds, std::string_view diaDiem);

// The suggestions of the location picker for what has been typed.
class GoiYXa {
public:
    static constexpr std::size_t kToiDa = 15;

    GoiYXa(std::vector<XaVung> ds, bool coDiaGioi, std::string maVungConLai);

    struct KetQua {
        std::vector<std::uint32_t> xa;  // positions in ds()
        std::string khac;               // the "other commune" entry when offered, else empty
        std::string trong;              // the line shown when there is no suggestion at all
    };
    KetQua goiY(std::string_view go) const;

    const std::vector<XaVung>& ds() const { return ds_; }
    const std::string& maVungConLai() const { return conLai_; }

private:
    std::vector<XaVung> ds_;
    bool coDiaGioi_;
    std::string conLai_;
    SearchIndex index_;
};

}  // namespace velor
