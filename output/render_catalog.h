#pragma once

// The print catalogs (the tree of sheets and the free list), read from the sheet registry, and
// the sheets ticked for printing, in print order, from the document's print choices (`inAn`).

#include <string>
#include <vector>

#include "core/document/json_value.h"

namespace velor::output {

struct MucCatalog {
    std::string khoa;  // "<sheet id>" or "<sheet id>:<work item id>"
    std::string ten;
    std::string loai;  // sheet id
    std::string hmId;  // work item id, empty for project-wide sheets
    friend bool operator==(const MucCatalog&, const MucCatalog&) = default;
};

// Tree mode ("cay"): the four project-wide sheets, then five sheets of each work item.
std::vector<MucCatalog> catalogCay(const json::Value& duAn);
// Free mode ("tuy-y"): every printable sheet.
std::vector<MucCatalog> catalogTuyY(const json::Value& duAn);

// Free mode is on (`inAn.cheDo` "tuy-y").
bool cheDoTuyY(const json::Value& duAn);

// The ticked entries in print order: in tree mode the tree catalog without the keys of
// `inAn.bo`; in free mode the keys of `inAn.thuTu` in that order, looked up in the free catalog.
std::vector<MucCatalog> sheetDaTich(const json::Value& duAn);

// The page-number position of `inAn.soTrang` ("duoi-giua", "duoi-phai", "tren-giua"), or "".
std::string viTriSoCua(const json::Value& duAn);

}  // namespace velor::output
