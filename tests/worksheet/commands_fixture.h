#pragma once

// Shared by the worksheet command tests: a work item written as JSON rows, read back as a short
// text of ids and kinds.

#include <string>

#include "core/worksheet/row_commands.h"
#include "fixture.h"

namespace velor::fixture {

// "id:kind" of every row, joined by blanks; kinds shortened to their first letter, except the
// sub-heading "nn" and the subtotal "tn".
inline std::string shape(const json::Value& doc, std::string_view hangMucId = "hm1")
{
    std::string out;
    for (const json::Value& row : dongHangMuc(doc, hangMucId)) {
        const std::string_view kind = row.get("loai").stringOr();
        const std::string tag = kind == "nhomnhanh"  ? "nn"
                                : kind == "tongnhom" ? "tn"
                                                     : std::string(kind.substr(0, 1));
        if (!out.empty()) {
            out += ' ';
        }
        out += row.get("id").stringOr();
        out += ':';
        out += tag;
    }
    return out;
}

}  // namespace velor::fixture
