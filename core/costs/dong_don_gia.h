#pragma once

// The unit price lines of a work item: every task's resources with rate, price and amount, its
// unit price per cost group and the cost build-up of that unit price.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

enum class LoaiDongDonGia : std::uint8_t {
    Nhom,     // a heading or sub-heading
    CongTac,  // a task
    NhomVT,   // one cost group of a task
    VatTu,    // a resource of the task's norm
    CapPhoi,  // a component of the mix above
    ChiPhi,   // one line of the task's cost build-up
};

// The flags sit together and the cost symbol refers to its constant text: a large work item holds
// some hundred thousand of these lines, and every byte of one is paid for that many times.
struct DongDonGia {
    LoaiDongDonGia loai = LoaiDongDonGia::Nhom;
    bool khongCoMa = false;  // CongTac: a code without a norm
    bool phanTram = false;   // VatTu: a percentage of the group
    bool dam = false;        // ChiPhi: bold
    std::string id;
    std::string stt;  // Nhom, CongTac
    std::string ma;   // code of the heading or task, or the resource code
    std::string ten;  // ChiPhi: the label
    std::string donVi;
    std::string nhom;                  // NhomVT, VatTu, CapPhoi: "VL", "NC", "M"
    Decimal heSo = Decimal(1);         // NhomVT: project x task coefficient
    Decimal tien;                      // NhomVT: the task's unit price; ChiPhi: the amount
    std::string muc;                   // VatTu: rate in effect; CapPhoi: amount per unit of mix
    std::optional<Decimal> gia;        // VatTu, CapPhoi
    std::optional<Decimal> thanhTien;  // VatTu, CapPhoi
    std::string_view kyHieu;           // ChiPhi: "T", "GT", ... (static text); empty for the total
    std::string tyLe;                  // ChiPhi: the canonical rate of a rated line, else empty
    std::string maVua;                 // CapPhoi: the mix's code
    friend bool operator==(const DongDonGia&, const DongDonGia&) = default;
};

// Memoised: the same rows and results object, and a document with the same prices, norm
// coefficients and cost rates, give the very same list object.
std::shared_ptr<const std::vector<DongDonGia>>
lapDongDonGia(const json::Array& rows, const std::shared_ptr<const KetQuaHangMuc>& ketQua,
              const json::Value& duAn, const TraMa& traMa);

}  // namespace velor
