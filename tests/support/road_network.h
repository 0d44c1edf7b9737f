#pragma once

// Places of the road network the loopback routing server routes over (road_network.json).

#include "core/transport/polyline.h"

namespace velor::test {

inline constexpr DiemToaDo kBenCat{19.8560, 105.7920};
inline constexpr DiemToaDo kCauHamRong{19.8500, 105.7880};
inline constexpr DiemToaDo kBacThanhPho{19.8300, 105.7830};
inline constexpr DiemToaDo kQuaBaTrieu{19.8190, 105.7800};
inline constexpr DiemToaDo kTrungTam{19.8070, 105.7760};
inline constexpr DiemToaDo kBaiSoi{19.7650, 105.8200};
inline constexpr DiemToaDo kKhoVatLieu{19.8250, 105.8050};
inline constexpr DiemToaDo kDaoHai{19.9050, 106.0050};
// Far from every road of the network.
inline constexpr DiemToaDo kHaNoi{21.0285, 105.8542};

}  // namespace velor::test
