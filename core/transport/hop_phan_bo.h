#pragma once

// The floor dialog "Phân bổ theo tầng" of the lifting sheet without its widgets: the shares it
// opens with, each floor's percentage and coefficient, the average, and what "Xong" and
// "Chia đều" write.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"

namespace velor {

struct HopPhanBo {
    std::string ma;
    std::string tieuDe;             // "Phân bổ theo tầng: <name>"
    std::vector<std::string> tyLe;  // one text per floor: the stored ones, or "1" on every floor
};

HopPhanBo moHopPhanBo(const json::Value& duAn, std::string_view ma, std::string_view ten);

struct DongPhanBo {
    std::string phanTram;  // one decimal and "%", empty when the shares sum to 0
    std::string heSo;      // 1,1^(floor − 1) with 3 decimals
};
std::vector<DongPhanBo> dongPhanBo(std::span<const std::string> tyLe);
// The average coefficient with 3 decimals, empty when the shares sum to 0.
std::string binhQuanPhanBo(std::span<const std::string> tyLe);

// "Xong": the typed shares stored; "Chia đều <n> tầng": the stored shares removed.
json::Value luuPhanBo(const json::Value& duAn, std::string_view ma,
                      std::span<const std::string> tyLe);
json::Value chiaDeuPhanBo(const json::Value& duAn, std::string_view ma);

inline constexpr std::string_view kGoiYPhanBo =
    "Gõ tỷ lệ (khối lượng hoặc %) dùng ở mỗi tầng, tầng không dùng để 0 · Hệ số tầng = 1,1 × "
    "tầng liền dưới (AM.21000) · Esc để đóng";

}  // namespace velor
