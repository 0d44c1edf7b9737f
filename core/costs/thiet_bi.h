#pragma once

// The equipment cost of the project (the document field `thietBi`) in its nine fixed cost items:
// the first two summed from detail lines, the others typed as one pre-tax value with a VAT rate.
// The after-tax total is the equipment cost Gtb of the investment total.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/costs/tien.h"
#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor {

inline constexpr std::size_t kSoKhoanThietBi = 9;

struct KhoanThietBiMau {
    int so = 0;
    std::string_view ten;
    bool coDong = false;  // summed from detail lines
};

// The nine cost items in their fixed order.
extern const std::array<KhoanThietBiMau, kSoKhoanThietBi> kKhoanThietBi;

// The VAT rate, in percent, of equipment whose rate is not typed; the project rates do not apply.
inline constexpr std::string_view kThueThietBiMacDinh = "10";

struct DongThietBi {
    std::string id;
    int khoan = 1;
    std::string stt;  // item number "." position: "1.2"
    std::string ma;
    std::string ten;
    std::string donVi;
    std::optional<Decimal> soLuong;
    std::optional<Decimal> donGia;
    Decimal thueSuat;  // percent
    Tien tien;
    std::string soLuongNhap;  // the texts as typed
    std::string donGiaNhap;
};

struct KhoanThietBi {
    int so = 0;
    std::string_view ten;
    bool coDong = false;
    std::vector<DongThietBi> dong;    // items 1 and 2
    std::optional<Decimal> thueSuat;  // items 3 to 9
    std::string truocNhap;            // the typed pre-tax value of items 3 to 9
    Tien tien;
};

struct TongHopThietBi {
    std::array<KhoanThietBi, kSoKhoanThietBi> khoan;
    Tien tong;
    std::string bangChu;  // the after-tax total in words + " đồng./."
};

// The summary of a `thietBi` record. A line without quantity or price is worth 0; an item whose
// typed value is none counts 0. Anything that is not such a record reads as an empty one.
TongHopThietBi tongHopThietBi(const json::Value& thietBi);

// The summary of the document's `thietBi`, the very same result while that record is the same.
std::shared_ptr<const TongHopThietBi> tongHopThietBiCuaDuAn(const json::Value& duAn);

// A detail line counts as empty when its code, name, unit, quantity and price are all blank (its
// VAT rate does not count).
bool dongThietBiTrong(const json::Value& line);

}  // namespace velor
