#pragma once

// What the page layout needs of a signature layout ({khoi: blocks}, or the older {hang: rows}):
// whether it has blocks and how tall it is.

#include <optional>

#include "core/document/json_value.h"
#include "sheets/page.h"

namespace velor::sheets {

// Line height of the lines of a signature block.
inline constexpr int kDongKy = 26;

// The layout in effect: the stored one (even empty) wins over the page's default.
json::Value boCucKy(const std::optional<json::Value>& stored, const Trang& page);

bool coKhoiKy(const json::Value& layout);

// The height of one block: its date line, title and each signer's room and name.
double chieuCaoKhoi(const json::Value& block);

// The largest y + block height over the blocks (0 when there are none).
double chieuCaoBoCuc(const json::Value& layout);

}  // namespace velor::sheets
