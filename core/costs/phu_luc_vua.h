#pragma once

// The mortars of a work item: every mix used, its total consumption, its components and their
// quantities, prices and amounts.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

struct ThanhPhanVua {
    std::string ma;
    std::string ten;
    std::string donVi;
    std::string muc;                   // amount per unit of mortar (canonical text)
    std::optional<Decimal> kl;         // thiCong x muc, 6 places
    std::optional<Decimal> donGia;     // current material price
    std::optional<Decimal> thanhTien;  // kl x donGia, whole đồng
};

struct Vua {
    std::string ma;
    std::string ten;
    std::string donVi;
    std::optional<Decimal> thiCong;    // total consumption in the item
    std::optional<Decimal> donGia;     // price of one unit of mortar
    std::optional<Decimal> thanhTien;  // thiCong x donGia, whole đồng
    std::vector<ThanhPhanVua> thanhPhan;
};

struct PhuLucVua {
    std::vector<Vua> vua;  // in order of first use; name, unit and components of that use
    Decimal tong;          // sum of the mortar amounts
};

// Memoised like lapDongDonGia.
std::shared_ptr<const PhuLucVua> lapPhuLucVua(const json::Array& rows,
                                              const std::shared_ptr<const KetQuaHangMuc>& ketQua,
                                              const json::Value& duAn, const TraMa& traMa);

}  // namespace velor
