/*
 * Finds the selected work item's id on each call: a stored id the document no longer has is passed
 * over but kept, so it counts again if an undo restores the item.
 */
#include "core/worksheet/project_state.h"

#include "core/document/work_item.h"

namespace velor {

TrangThaiDuAn::TrangThaiDuAn(json::Value duAn, DocumentHistory::Clock clock)
    : lichSu_(std::move(duAn), std::move(clock))
{
}

std::string TrangThaiDuAn::hangMucId() const
{
    const json::Value& document = duAn();
    if (!hangMucId_.empty() && !timHangMuc(document, hangMucId_).isNull()) {
        return hangMucId_;
    }
    return std::string(document.get("hangMuc")[0].get("id").stringOr());
}

}  // namespace velor
