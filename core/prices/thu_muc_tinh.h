#pragma once

// The province data folders (danh-muc-tinh.json, "tinh/1") and the communes and wards of a
// province (<folder>/dia-gioi.json).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/formula/result.h"
#include "core/prices/nguon_gia.h"

namespace velor {

inline constexpr std::string_view kTepDanhMucTinh = "danh-muc-tinh.json";

struct ThuMucTinh {
    std::string so;  // two digits
    std::string maTinh;
    std::string tenTinh;
    std::string thuMuc;  // so + "-" + maTinh
};

// The folders sorted by number.
Result<std::vector<ThuMucTinh>> kiemTraDanhMucTinh(const json::Value& danhMuc);
Result<std::vector<ThuMucTinh>> docDanhMucTinh(const NguonGia& nguon);

// The folder of a province; the nation-wide folder "toan-quoc" is always known.
Result<std::string> thuMucCuaTinh(const std::vector<ThuMucTinh>& danhMuc, std::string_view maTinh);

struct Xa {
    std::string ten;   // "Hà Trung"
    std::string loai;  // "xã" or "phường"
};

// The communes and wards listed for the province, or nothing when the province has no folder or
// its file cannot be read (a reader then falls back on the names of the wage document).
std::optional<std::vector<Xa>> docXaCuaTinh(const NguonGia& nguon, std::string_view maTinh);

}  // namespace velor
