#pragma once

// The per-task consumption breakdown listed by the consumption and resource sheets.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

enum class LoaiMucHaoPhi : std::uint8_t {
    Nhom,     // a heading or sub-heading
    CongTac,  // a task
    NhomVT,   // the start of one cost group of a task's norm
    VatTu,    // a consumption line
    CapPhoi,  // one component of the mix line above
};

// The flags sit together: a large work item holds tens of thousands of these lines.
struct MucHaoPhi {
    LoaiMucHaoPhi loai = LoaiMucHaoPhi::Nhom;
    bool khongCoMa = false;  // CongTac
    bool phanTram = false;   // VatTu
    bool coCapPhoi = false;  // VatTu of a mix
    std::string id;
    std::string stt;  // Nhom: the typed number; CongTac: typed, else running number
    std::string ma;   // code of the heading or task, or the resource key
    std::string ten;
    std::string donVi;
    std::string nhom;                 // NhomVT, VatTu, CapPhoi: "VL", "NC", "M"
    std::optional<Decimal> kl;        // CongTac
    std::string muc;                  // VatTu: consumption in effect; CapPhoi: component quantity
    Decimal heSo = Decimal(1);        // VatTu
    std::optional<Decimal> klHaoPhi;  // VatTu, CapPhoi: consumed quantity, 6 places
    std::string maVua;                // CapPhoi: the mix key
    friend bool operator==(const MucHaoPhi&, const MucHaoPhi&) = default;
};

std::vector<MucHaoPhi> consumptionList(const json::Array& rows, const KetQuaHangMuc& results,
                                       const TraMa& traMa);

}  // namespace velor
