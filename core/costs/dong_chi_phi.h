#pragma once

// The ten build-up lines shown under every task of the unit price analysis.

#include <array>
#include <string>
#include <vector>

#include "core/costs/chi_phi.h"
#include "core/costs/dong_don_gia.h"

namespace velor {

inline constexpr std::size_t kSoDongChiPhi = 10;

// The labels of the ten lines with the rates written in (they change only with the rates).
using NhanChiPhi = std::array<std::string, kSoDongChiPhi>;
NhanChiPhi nhanChiPhi(const TyLeChiPhi& tyLe);

// Appends the lines T, GT, C, TT, TL, G, GTGT, Gxd, LT and the total of one build-up, with ids
// task id + ":" + symbol (":TC" for the total).
void themDongChiPhi(std::vector<DongDonGia>& lines, const std::string& taskId, const ChiPhi& chiPhi,
                    const NhanChiPhi& nhan, const TyLeChiPhi& tyLe);

}  // namespace velor
