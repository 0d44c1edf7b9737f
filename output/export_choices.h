#pragma once

// The export choices kept in the document (`xuatExcel`): the export mode and the ticked sheets,
// and the order the ticked sheets are written in.

#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "output/render_catalog.h"
#include "output/xlsx_export.h"

namespace velor::output {

inline constexpr const char* kExportChoicesKey = "xuatExcel";

xlsx::CachXuat cachXuatCua(const json::Value& duAn);
json::Value datCachXuat(const json::Value& duAn, xlsx::CachXuat cach);

// The ticked keys: `xuatExcel.sheet`, or the sheets ticked for printing when it is absent.
std::set<std::string> xuatDaTich(const json::Value& duAn);
// Stores the whole ticked list, so that it no longer follows the print choices.
json::Value tichXuat(const json::Value& duAn, std::span<const std::string> keys, bool tich);

// The ticked entries in export order. Tree print mode: the project-wide sheets, then per work
// item its summary first and its other sheets in catalog order. Free print mode: the print order,
// then the rest of the free catalog.
std::vector<MucCatalog> thuTuXuat(const json::Value& duAn);
// The same order over the given keys.
std::vector<MucCatalog> thuTuXuat(const json::Value& duAn, const std::set<std::string>& ticked);

}  // namespace velor::output
