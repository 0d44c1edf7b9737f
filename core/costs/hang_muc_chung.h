#pragma once

// The general items of the project: the site camp and the work whose quantity the design does not
// give, each a rate of every work item's pre-tax construction cost G.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/costs/tien.h"
#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

struct DongHangMucChung {
    std::string stt;                  // "1", "2" for the groups, "1.3" for a work item's line
    std::string ten;                  // the group's name, or the work item's
    std::optional<std::string> tyLe;  // canonical rate in percent; none on group lines
    Tien tien;
    std::string kyHieu;  // "Cnt", "Ckkl" on the group lines
    bool nhom = false;
    std::string hmId;  // the work item of a sub-line
    Decimal coSo;      // G of that work item
};

struct TongHopHangMucChung {
    std::vector<DongHangMucChung> dong;
    Tien tong;
    std::string thueSuat;  // the project VAT rate the lines are taxed at, canonical percent
};

// The general items of a project from its work items' summaries and its rates.
std::shared_ptr<const TongHopHangMucChung> tongHopHangMucChung(const json::Value& duAn,
                                                               const TraMa& traMa);

}  // namespace velor
