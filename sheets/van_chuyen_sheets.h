#pragma once

// The site transport sheets: manual carry "cuoc-bo", loading and unloading "boc-xep" and lifting
// "vl-len-cao", each a table of the project's materials that have a norm group, with the cost
// per material unit that its apply button writes into the document.

#include <string_view>

#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kTieuDeCuocBo =
    "BẢNG TÍNH CHI PHÍ VẬN CHUYỂN VẬT LIỆU BẰNG THỦ CÔNG";
inline constexpr std::string_view kTieuDeBocXep = "BẢNG TÍNH CHI PHÍ BỐC XẾP VẬT LIỆU";
inline constexpr std::string_view kTieuDeLenCao = "BẢNG TÍNH CHI PHÍ VẬN CHUYỂN VẬT LIỆU LÊN CAO";

Trang dungTrangCuocBo(const json::Value& duAn, const TraMa& traMa);
Trang dungTrangBocXep(const json::Value& duAn, const TraMa& traMa);
Trang dungTrangLenCao(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor::sheets
