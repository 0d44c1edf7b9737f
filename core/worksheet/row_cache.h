#pragma once

// What each row gives without a cell context, kept by row object across computations: after a
// one-cell edit only the edited row is read again.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "core/formula/measurement_line.h"
#include "core/number/decimal.h"
#include "core/worksheet/environment.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/norm_cost.h"
#include "core/worksheet/row_fields.h"

namespace velor {

// The parts of a task that do not depend on the cell context.
struct TaskFixed {
    bool hasNorm = false;
    bool khongCoMa = false;
    ChiPhiDinhMuc cost;
};

// A task's own typed and computed values: everything but the quantity from its lines and the
// amounts that follow from the quantity.
struct TaskOwn {
    std::optional<Decimal> klNhap;
    std::optional<Decimal> klKichThuoc;  // from its own dimensions
    BaNhom donGia;                       // in effect
    std::array<std::optional<Decimal>, 3> thanhTienNhap;
};

// A measurement line measured with its task's default dimension formula, without a cell context.
struct DienGiaiDaTinh {
    std::optional<std::string> congThucMacDinh;
    std::optional<Decimal> kl;
};

// A task priced in an environment (held, so that its identities stay unique); `own` without a
// cell context.
struct CongTacDaTinh {
    std::shared_ptr<const MoiTruongTinh> moiTruong;
    TaskFixed fixed;
    TaskOwn own;
};

// One "{...}" of a row's texts: what is between the braces (a view into the held row), whether it
// may open a range with the next one of the same text ("{a!c}:{b!c}"), and the field it is written
// in (a member of the row, or of one of its objects: "oNhap", "x").
struct ThamChieuViet {
    std::string_view text;
    bool rangeWithNext = false;
    std::string_view field;
    std::string_view sub;
};

// The references a text holds, in the order written, as written in that field.
void thamChieuTrong(std::string_view text, std::string_view field, std::string_view sub,
                    std::vector<ThamChieuViet>& out);

struct DongDaTinh {
    json::Object row;  // held, so that no other row takes this identity while the entry lives
    LoaiDong loai = LoaiDong::Khac;
    bool thamChieu = false;  // some text may refer to a cell
    std::string_view id;     // texts of the row, read once
    std::optional<std::string_view> congThucKT;
    std::optional<std::string_view> dauMuc;
    // A measurement line that refers to cells: its texts, which every pass reads.
    std::shared_ptr<const MeasurementLine> dienGiaiThamChieu;
    // Every reference written in any text of the row, whether or not it is evaluated.
    std::vector<ThamChieuViet> thamChieuViet;

    // What the row gives, by kind; none until a computation needed it.
    std::shared_ptr<const DienGiaiDaTinh> dienGiai;
    std::shared_ptr<const CongTacDaTinh> congTac;
};

using DongDaTinhPtr = std::shared_ptr<const DongDaTinh>;

// The entries of the given rows (null where none is kept).
std::vector<DongDaTinhPtr> layDongDaTinh(const json::Array& rows);
// Keeps these entries (null ones are skipped), replacing older entries of the same rows.
void giuDongDaTinh(std::span<const DongDaTinhPtr> entries);

}  // namespace velor
