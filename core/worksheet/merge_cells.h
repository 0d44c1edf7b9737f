#pragma once

// Merged cells of the worksheet: the work item's `gopO`, a list of {tuDong, denDong, tuCot,
// denCot} (row ids and column ids). Positions come from the row list and from the displayed
// column order, so a merge follows its rows and columns when they move; one whose rows or
// columns are gone is ignored.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"

namespace velor {

struct VungGop {
    std::string tuDong, denDong, tuCot, denCot;
    friend bool operator==(const VungGop&, const VungGop&) = default;
};

// Positions of a merge: rows in the work item, columns in the displayed order (inclusive).
struct ViTriGop {
    std::size_t dongDau = 0, dongCuoi = 0, cotDau = 0, cotCuoi = 0;
    bool chua(std::size_t dong, std::size_t cot) const
    {
        return dong >= dongDau && dong <= dongCuoi && cot >= cotDau && cot <= cotCuoi;
    }
    friend bool operator==(const ViTriGop&, const ViTriGop&) = default;
};

std::vector<VungGop> cacGop(const json::Value& hangMuc);

// The positions, or none when a row or column is gone or the merge is upside down.
std::optional<ViTriGop> viTriGop(const VungGop& gop, const json::Array& rows,
                                 std::span<const std::string> cot);

// The merge that holds the cell, if any.
std::optional<VungGop> gopChua(const json::Value& hangMuc, std::span<const std::string> cot,
                               std::string_view dongId, std::string_view cotId);

// The merge rule: every row of the block is a work item row (ids found in `rows`), the block
// leaves out the row-number column, and its columns are all on one side of the first
// `soCotCoDinh` displayed columns.
bool gopDuoc(const json::Array& rows, std::span<const std::string> dongKhoi, bool coCotSoDong,
             std::size_t cotDau, std::size_t cotCuoi, std::size_t soCotCoDinh);

// "Bỏ gộp ô" applies: the focused cell lies in a merge and no block is selected, or the block
// lies inside that merge. Gives that merge.
std::optional<VungGop> gopBoDuoc(const json::Value& hangMuc, std::span<const std::string> cot,
                                 std::string_view dongFocus, std::string_view cotFocus,
                                 const std::optional<VungGop>& khoi);

// Adds the block, grown over every merge it overlaps (which are removed).
json::Value gopO(const json::Value& duAn, std::string_view hangMucId, const VungGop& khoi,
                 std::span<const std::string> cot);
// Removes that merge; a work item left without merges loses `gopO`.
json::Value boGopO(const json::Value& duAn, std::string_view hangMucId, const VungGop& gop);

// The merge key of both changes: "gop:" and the work item id.
std::string khoaGopO(std::string_view hangMucId);

}  // namespace velor
