#pragma once

// The facts about a work item's rows that do not change between the passes of one computation.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/row_cache.h"
#include "core/worksheet/row_fields.h"

namespace velor {

inline constexpr std::uint32_t kKhongCoCongTac = UINT32_MAX;

struct DongChuanBi {
    const json::Object* row = nullptr;
    LoaiDong loai = LoaiDong::Khac;
    // Some text of the row may refer to a cell; for a measurement line also its task's default
    // dimension formula. Such a row is evaluated again in every pass.
    bool thamChieu = false;
    // A task or subtotal row whose numbers may change between passes: a task that itself or
    // through one of its lines refers to cells, a subtotal over such a task.
    bool doiTheoLuot = false;
    // A measurement line: the dimension formula of the task it is measured for.
    std::optional<std::string_view> congThucMacDinh;
    // A task: the end (exclusive) of the measurement lines directly below it.
    std::uint32_t cuoiDienGiai = 0;
    // A measurement line directly below a task: that task's position, else kKhongCoCongTac.
    std::uint32_t congTac = kKhongCoCongTac;
    // A subtotal row: the first row of its section, when it has a heading above it.
    std::optional<std::uint32_t> dauPhan;
};

struct BangDong {
    json::Array mang;  // keeps the row objects alive
    std::vector<DongChuanBi> dong;
    std::shared_ptr<const ChiMucDong> chiMuc;
    bool coThamChieu = false;  // some row may refer to cells
    // Positions, in row order, of the rows evaluated again in every pass after the first: lines
    // with references, then tasks and subtotal rows that may change.
    std::vector<std::uint32_t> dienGiaiDoi;
    std::vector<std::uint32_t> tongDoi;
};

// `entries` has one entry per row, each with at least what dongMoi fills in.
BangDong chuanBiDong(const json::Array& rows, std::span<const DongDaTinhPtr> entries);

// The entry of a row seen for the first time: its kind, id, default formula, heading and whether
// it may refer to cells.
DongDaTinhPtr dongMoi(const json::Value& row);

}  // namespace velor
