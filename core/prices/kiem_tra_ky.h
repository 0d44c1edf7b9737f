#pragma once

// The checks of a period file's content by kind. Each gives the usable content, with the lines or
// prices it had to drop named in warnings, or the reason the whole file cannot be used.

#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "core/formula/result.h"
#include "core/prices/ky_gia.h"

namespace velor {

struct DuLieuKy {
    json::Value duLieu;
    std::vector<std::string> canhBao;
};

// "vat-lieu": the header carried unchanged, the price areas with their names, the accepted lines
// with their texts tidied and the group "VL".
Result<DuLieuKy> kiemTraKyVatLieu(const KyGia& ky, const json::Value& tep);

// "nhan-cong": the regions with the prices of known worker groups in valid price text; the
// file's `vanBan` and `ngay` when non-empty, else the entry's.
Result<DuLieuKy> kiemTraKyNhanCong(const KyGia& ky, const json::Value& tep);

// "xang-dau/1": returned as read once its form and every product hold.
Result<DuLieuKy> kiemTraKyXangDau(const json::Value& tep);

// The check of the entry's kind; kinds without a check of their own come back as read.
Result<DuLieuKy> kiemTraKy(const KyGia& ky, const json::Value& tep);

}  // namespace velor
