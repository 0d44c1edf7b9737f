#pragma once

// The "Cách tính" panel of the site transport sheets for one material row: a title and the steps
// (what is computed, its figures), or what is still missing.

#include <string>
#include <utility>
#include <vector>

#include "core/transport/boc_xep.h"
#include "core/transport/cuoc_bo.h"
#include "core/transport/len_cao.h"

namespace velor {

struct CachTinh {
    std::string tieuDe;
    std::vector<std::pair<std::string, std::string>> buoc;  // "Bước", "Số liệu"
    std::string ghiChu;  // "Chưa đủ số liệu: …." or "Không có lần bốc xếp nào.", else empty
};

CachTinh cachTinhCuocBo(const DongCuocBo& dong);
CachTinh cachTinhBocXep(const DongBocXep& dong);
CachTinh cachTinhLenCao(const DongLenCao& dong, const std::string& nhanPhanBo);

}  // namespace velor
