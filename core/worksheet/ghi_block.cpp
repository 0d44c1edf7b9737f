#include <algorithm>
#include <unordered_map>

#include "core/worksheet/ghi.h"
#include "core/worksheet/ghi_fields.h"
#include "core/worksheet/row_commands.h"

namespace velor {

// Both edits work on the row list and restore subtotals once, so that a block on a long work item
// costs one pass over its rows per line rather than per cell.

json::Value dan(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId,
                std::string_view cot, const std::vector<std::vector<std::string>>& khoi,
                const std::vector<std::string>& cotHienThi, bool anDienGiai,
                const BanDoDiaChi& diaChi)
{
    const auto firstColumn = std::find(cotHienThi.begin(), cotHienThi.end(), cot);
    if (timHangMuc(duAn, hangMucId).isNull() || firstColumn == cotHienThi.end()) {
        return duAn;
    }
    json::Array rows = dongHangMuc(duAn, hangMucId);
    const std::vector<DongLuoi> shown = dongLuoi(rows, anDienGiai);
    auto start = std::find_if(shown.begin(), shown.end(),
                              [&](const DongLuoi& one) { return one.id == dongId; });
    if (start == shown.end() || start->loai == LoaiDongLuoi::TieuDe) {
        return duAn;
    }
    // The work item rows the lines land on, in order; the lines after them go to new rows.
    std::vector<std::string> targets;
    for (auto at = start; at != shown.end() && targets.size() < khoi.size(); ++at) {
        if (at->loai != LoaiDongLuoi::HangMuc) {
            break;
        }
        targets.push_back(at->id);
    }
    for (std::size_t line = 0; line < khoi.size(); ++line) {
        std::size_t index =
            line < targets.size() ? viTriCuaDong(rows, targets[line]) : kDongMoiViTri;
        if (line < targets.size() && index >= rows.size()) {
            continue;
        }
        auto column = firstColumn;
        for (const std::string& value : khoi[line]) {
            if (column == cotHienThi.end()) {
                break;
            }
            if (index != kDongMoiViTri || laCotLuoi(*column)) {
                DongDaGhi written = ghiDong(rows, index, *column, value, diaChi);
                rows = std::move(written.rows);
                index = written.viTri;
            }
            ++column;
        }
    }
    return doiDongHangMuc(duAn, hangMucId, [&](const json::Array&) { return rows; });
}

json::Value xoaKhoi(const json::Value& duAn, std::string_view hangMucId,
                    const std::vector<std::string>& dongIds, const std::vector<std::string>& cotIds,
                    const BanDoDiaChi& diaChi)
{
    json::Array rows = dongHangMuc(duAn, hangMucId);
    // Clearing never adds, removes or moves a row, so positions found once stay true.
    std::unordered_map<std::string, std::size_t> positions;
    positions.reserve(rows.size());
    std::size_t k = 0;
    for (const json::Value& row : rows) {
        positions.emplace(std::string(row.get("id").stringOr()), k++);
    }
    std::vector<std::size_t> targets;
    for (const std::string& id : dongIds) {
        if (const auto found = positions.find(id); found != positions.end()) {
            targets.push_back(found->second);
        }
    }
    for (const std::size_t index : targets) {
        for (const std::string& column : cotIds) {
            rows = ghiDong(rows, index, column, {}, diaChi).rows;
        }
    }
    return doiDongHangMuc(duAn, hangMucId, [&](const json::Array&) { return rows; });
}

}  // namespace velor
