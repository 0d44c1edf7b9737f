#pragma once

#include <string>
#include <string_view>

#include "core/document/json.h"

namespace velor {

struct KetQuaTach {
    json::Value duAn;       // the same document when the row is not a heading
    std::string hangMucId;  // of the new work item
};

// "Tách đầu mục thành hạng mục mới": the heading's section leaves the work item; the rows after
// the heading, without its subtotal row, become a new work item named by the heading's text,
// inserted right after the current one.
KetQuaTach splitSection(const json::Value& duAn, std::string_view hangMucId,
                        std::string_view headingId);

}  // namespace velor
