#pragma once

// The words the status bar shows after an undo or redo: what changed between the older and the
// newer of the two documents.

#include <string>
#include <vector>

#include "core/document/history.h"
#include "core/document/json.h"

namespace velor {

// Every change found from older to newer, one phrase each, in the order they are told: wages,
// the material price table, fuel sources, typed fuel prices, machine edits, resource prices,
// coefficients and cost rates, work items and their rows, then the other project fields.
std::vector<std::string> changePhrases(const json::Value& older, const json::Value& newer);

// The phrases joined with "; ", only the first three followed by " và " n " chỗ khác" when there
// are more; "sửa số liệu" when nothing recognisable changed.
std::string moTaThayDoi(const json::Value& older, const json::Value& newer);

// "Đã hoàn tác: " or "Đã làm lại: " followed by the description of the report's change.
std::string thongBaoHoanTac(const UndoReport& report);

}  // namespace velor
