#pragma once

// The wage sheet of a project: its labour resources, the wage document chosen for it and read, the
// chosen region, the wage rows and the state of the apply button. The wage rule itself is
// `core/prices/luong_nc.h`; this file only gathers its inputs, because the labour resources come
// from the project's resource lists.

#include <optional>
#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "core/prices/chon_ky.h"
#include "core/prices/luong_nc.h"
#include "core/prices/nguon_gia.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

// A temporary code of the worksheet: the prefix ("TT.NC", "TT.M") followed by digits only.
bool laMaTam(std::string_view code, std::string_view prefix);

// The labour resources of every work item's list, without percentage lines and temporary codes
// ("TT.NC" and digits), one per code, sorted by code.
std::vector<NhanCongCanTinh> nhanCongDuAn(const json::Value& duAn, const TraMa& traMa);

inline constexpr std::string_view kChuaCoVanBanLuong =
    "Máy chưa có văn bản giá nhân công của tỉnh nào.";

struct BangLuong {
    std::string loi;                  // why no wage document could be listed or read
    std::vector<KyGia> dsKy;          // every listed period
    std::vector<std::string> dsTinh;  // the provinces with a wage period, by name
    LuaChonLuong luaChon;             // the province, its candidate documents, the chosen one
    json::Value caiDat;               // the settings, completed by the chosen document
    json::Value kyLuong;              // the chosen document read and checked, or null
    json::Value vung;                 // the chosen region, or null
    std::vector<DongLuong> dong;
    TinhTrangLuong tinhTrang;
    const KyGia* kyChon() const { return luaChon.chon ? &luaChon.ungVien[*luaChon.chon] : nullptr; }
};

// The sheet for the document with the pending settings `caiDat` (none: the document's own).
BangLuong bangLuong(const json::Value& duAn, const std::optional<json::Value>& caiDat,
                    const NguonGia& nguon, const TraMa& traMa);

}  // namespace velor
