#pragma once

// What the norm panel's input boxes store: a task's consumption override, a resource's announced
// price and the project's norm coefficients, each a new document with its merge key.

#include <optional>
#include <string>
#include <string_view>

#include "core/document/json.h"

namespace velor::ui {

// A row of a work item, found by the ids.
struct DongTimThay {
    std::size_t hangMuc = 0;  // position in `hangMuc`
    json::Array dong;         // the work item's rows
    std::size_t viTri = 0;    // position of the row in `dong`
};
std::optional<DongTimThay> timDong(const json::Value& duAn, std::string_view hangMucId,
                                   std::string_view dongId);

struct SuaDinhMuc {
    json::Value duAn;
    std::string khoaGop;
};

// The task's override of the line with consumption key `khoa`: an empty text removes it, a text
// with a value is stored as the canonical text of that value; nothing for any other text. Merge
// key: the row id, ":" and "haoPhi." with the key.
std::optional<SuaDinhMuc> suaHaoPhi(const json::Value& duAn, std::string_view hangMucId,
                                    std::string_view dongId, std::string_view khoa,
                                    std::string_view typed);

// `giaThongBao` of the resource, as typed (an empty text stays as an empty entry).
SuaDinhMuc suaGiaThongBao(const json::Value& duAn, std::string_view maVatTu,
                          std::string_view typed);

// `heSoDinhMuc` of the group "vl", "nc" or "m", as typed.
SuaDinhMuc suaHeSoDinhMuc(const json::Value& duAn, std::string_view nhom, std::string_view typed);

}  // namespace velor::ui
