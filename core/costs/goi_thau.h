#pragma once

// The two bid package estimates: the construction package (each work item's pre-tax cost and VAT
// with its site camp) and the supply package (the equipment cost items and their lines), each
// followed by the package contingencies: a quantity contingency at a rate of the package's
// after-tax total and a typed price-escalation contingency.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/costs/tong_muc.h"
#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor {

enum class KieuDongGoiThau { Nhom, Con, Phu };  // group line, sub-line, attached site-camp line

// The typeable fields of a package line.
inline constexpr std::string_view kSuaTyLeKL = "tyLeKL";
inline constexpr std::string_view kSuaTruotGia = "truotGia";

struct DongGoiThau {
    std::string stt;
    std::string ten;
    std::string kyHieu;
    KieuDongGoiThau kieu = KieuDongGoiThau::Con;
    std::optional<Decimal> tyLe;  // percent, on the quantity contingency
    std::optional<Decimal> truoc;
    std::optional<Decimal> thue;
    std::optional<Decimal> sau;
    std::string_view sua;  // kSuaTyLeKL, kSuaTruotGia or empty
    // Where the line's figures come from: the work item id (construction item and camp lines),
    // "k<N>" for an equipment cost item, the equipment line id; empty for the contingencies.
    std::string nguon;
    bool duPhong = false;  // one of the three contingency lines
};

struct GoiThau {
    std::vector<DongGoiThau> dong;
    Decimal truoc;  // the package before the contingencies
    Decimal thue;
    Decimal sau;  // the package after tax with the contingencies
    Decimal lamTron;
    std::string bangChu;
};

// The settings of a package ("xd" or "tb") in the document field `goiThau`.
struct CaiDatGoiThau {
    Decimal tyLeKL;                   // 5 when not typed, 0 when what is typed is not a number
    std::optional<Decimal> truotGia;  // the typed escalation after tax, rounded to whole đồng
};
CaiDatGoiThau caiDatGoiThau(const json::Value& duAn, std::string_view goi);

// The construction package from the work items' figures, in order.
GoiThau lapGoiThauXD(const json::Value& duAn, const std::vector<SoLieuHangMuc>& hangMuc);
// The supply package from the document's equipment.
GoiThau lapGoiThauTB(const json::Value& duAn);

}  // namespace velor
