#pragma once

// The cell context of the worksheet: what "{" row id "!" column key "}" means in a typed text.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "core/document/json_value.h"
#include "core/formula/cell_context.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/prepared_rows.h"

namespace velor {

inline constexpr std::string_view kRefFailure = "#REF!";
inline constexpr std::string_view kRangeColumnFailure = "vùng ô phải nằm trong một cột";
inline constexpr std::string_view kCircularFailure = "tham chiếu vòng";
// Nested evaluations a reference may open; the next one fails as circular.
inline constexpr int kMaxNestedLevels = 40;

// The results of the previous pass. Rows whose numbers cannot change between passes have one
// result for all of them; the previous values of the rows that can change are kept apart.
struct KetQuaLuotTruoc {
    std::span<const KetQuaDong> dong;     // per row
    std::span<const std::uint32_t> oTam;  // per row: 1 + index into `doi`, or 0 (may be empty)
    std::span<const KetQuaDong> doi;
    BaNhom tong;

    const KetQuaDong& at(std::size_t position) const
    {
        const std::uint32_t slot = oTam.empty() ? 0 : oTam[position];
        return slot != 0 ? doi[slot - 1] : dong[position];
    }
};

// Reads the results of the previous pass (quantities, unit costs, amounts, the work item total)
// and evaluates the typed texts of other cells with itself. Not for use by several threads at once.
class NguCanhBangTinh final : public CellContext {
public:
    // Everything is borrowed and must outlive the context; `previous` has one result per row.
    NguCanhBangTinh(const BangDong& rows, const KetQuaLuotTruoc& previous);

    Result<std::optional<Decimal>> cellValue(std::string_view reference) const override;
    Result<std::vector<Decimal>> rangeValues(std::string_view first,
                                             std::string_view last) const override;

private:
    Result<std::optional<Decimal>> valueAt(std::size_t position, std::string_view column) const;
    Result<std::optional<Decimal>> nested(std::optional<std::string_view> text) const;

    const BangDong& rows_;
    const KetQuaLuotTruoc& previous_;
    mutable int depth_ = 0;
};

// The worksheet's cell context over the rows and a result computed earlier (matched by row id).
std::unique_ptr<CellContext> cellContext(const json::Array& rows, const KetQuaHangMuc& previous);

}  // namespace velor
