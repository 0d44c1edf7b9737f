#pragma once

// The dialog "Các đoạn vận chuyển" of the manual carry sheet without its widgets: the route it
// opens with and its texts, the slope and surface options, the summary of where the route is
// split at the 10 m mark, and what "Xong" writes.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/transport/cuoc_bo.h"

namespace velor {

struct HopDoanBo {
    std::string ma;      // the material the dialog was opened for
    std::string tieuDe;  // "Các đoạn vận chuyển: <source or material name>"
    std::string phuDe;   // the instruction and "Dùng chung cho: <materials sharing the route>."
    std::vector<DoanBo> doan;  // the stored route, or one empty leg on level, normal ground
    bool anDoan = false;       // "Ẩn các dòng đoạn trên bảng" as the sheet shows it now
};

// The dialog for material `ma` among the carry rows of the project.
HopDoanBo moHopDoanBo(const std::vector<DongCuocBo>& dong, std::string_view ma);

// "<label> (hệ số <c>)" of every slope and every surface.
std::vector<std::string> luaChonDoDoc();
std::vector<std::string> luaChonMatDuong();

// "<from> – <to>" of each leg along the route, metres with at most 2 decimals.
std::vector<std::string> lyTrinhDoanBo(std::span<const DoanBo> doan);

// "Tổng cự ly <m> m. " and where the legs are split: each leg across the 10 m mark in its two
// parts, or that a route under 10 m still counts one whole first unit, or that no leg crosses it.
std::string tomTatDoanBo(std::span<const DoanBo> doan);

// "Xong": the legs that have a length become the material's route, and a changed hide choice is
// kept for the material (none leaves the sheet deciding), in one new document.
json::Value luuHopDoanBo(const json::Value& duAn, std::string_view ma, std::span<const DoanBo> doan,
                         std::optional<bool> anDoan = std::nullopt);

}  // namespace velor
