#pragma once

// The worksheet's title rows as edited in the grid: the project and work item names, and the free
// texts typed beside them, kept with the sheet's hand texts.

#include <string>
#include <string_view>

#include "core/document/json.h"
#include "core/worksheet/ghi.h"

namespace velor {

// The sheet key of the worksheet of a work item: "cong-trinh:<id>".
std::string khoaTrangCongTrinh(std::string_view hangMucId);

bool laDongTieuDe(std::string_view dongId);

// A value typed into a title row's cell (the trimmed text: names without their leading "CÔNG
// TRÌNH:" / "HẠNG MỤC:", free texts under "<row id>!<column id>").
KetQuaGhi ghiDongTieuDe(const json::Value& duAn, std::string_view hangMucId,
                        std::string_view dongId, std::string_view cot, std::string_view giaTri);

bool suaDuocTieuDe(std::string_view dongId, std::string_view cot);

// What the editor of a title cell starts with.
std::string chuTieuDe(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId,
                      std::string_view cot);

}  // namespace velor
