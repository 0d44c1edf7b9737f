#pragma once

// "Tạo công tác" (F7): a provisional-code task with typed unit costs gets resources named like
// the task, priced so that its computed unit costs equal the typed ones.

#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

struct KetQuaTaoCongTac {
    json::Value duAn;                // the same document when no group was made
    std::vector<std::string> daTao;  // groups made: "VL", "NC", "M"
    std::vector<std::string> boQua;  // groups skipped (no exact price, or a coefficient 0)
};

// A task whose trimmed code starts with "TT" (either case).
bool laMaTamTinh(const json::Value& row);

KetQuaTaoCongTac taoCongTac(const json::Value& duAn, std::string_view hangMucId,
                            std::string_view dongId, const TraMa& traMa);

// The menu item's state: enabled when some group can be made, and its hint.
struct TrangThaiTaoCongTac {
    bool duoc = false;
    std::string goiY;
};
TrangThaiTaoCongTac trangThaiTaoCongTac(const json::Value& duAn, std::string_view hangMucId,
                                        std::string_view dongId, const TraMa& traMa);

}  // namespace velor
