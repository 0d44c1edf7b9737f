#pragma once

// The three site transport sheets' inputs gathered from a document: the project's materials, the
// price rule, one computed row per material and the state of the apply button, for the sheets
// and the command line alike.

#include <cstddef>
#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "core/prices/luong_nc.h"
#include "core/transport/boc_xep.h"
#include "core/transport/cuoc_bo.h"
#include "core/transport/len_cao.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

struct TinhTrangVanChuyen {
    NutApDung nut = NutApDung::Tat;
    std::size_t soDoi = 0;
    std::string trangThai;  // the option bar's status text
};

struct BangCuocBo {
    std::vector<DongCuocBo> dong;  // every project material
    TinhTrangVanChuyen tinhTrang;
};
struct BangBocXep {
    std::vector<DongBocXep> dong;
    TinhTrangVanChuyen tinhTrang;
};
struct BangLenCao {
    std::vector<DongLenCao> dong;
    TinhTrangVanChuyen tinhTrang;
};

BangCuocBo bangCuocBo(const json::Value& duAn, const TraMa& traMa);
// The suggestion reads the manual carry distances of the carry sheet.
BangBocXep bangBocXep(const json::Value& duAn, const TraMa& traMa);
BangLenCao bangLenCao(const json::Value& duAn, const TraMa& traMa);

// "Áp dụng cước bộ", "Áp dụng bốc xếp", "Áp dụng lên cao": the tool's `daAp` replaced by the
// non-zero costs of the rows.
json::Value apDungCuocBo(const json::Value& duAn, const std::vector<DongCuocBo>& dong);
json::Value apDungBocXep(const json::Value& duAn, const std::vector<DongBocXep>& dong);
json::Value apDungLenCao(const json::Value& duAn, const std::vector<DongLenCao>& dong);

inline constexpr std::string_view kGoiYApCuocBo =
    "Cộng cước bộ vào giá hiện tại của vật liệu (cột Cước bộ ở bảng Vật liệu)";
inline constexpr std::string_view kGoiYApBocXep =
    "Ghi chi phí bốc xếp vào cột Bốc xếp của bảng Vật liệu (cộng vào giá hiện tại)";
inline constexpr std::string_view kGoiYApLenCao =
    "Ghi chi phí vận chuyển lên cao vào cột Lên cao của bảng Vật liệu (cộng vào giá hiện tại)";

}  // namespace velor
