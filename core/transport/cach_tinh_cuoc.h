#pragma once

// "Cách tính": how one material's truck freight is worked out, step by step, as the panel under
// the freight sheet shows it for the selected row.

#include <string>
#include <vector>

#include "core/transport/cach_tinh_van_chuyen.h"
#include "core/transport/cuoc_oto.h"

namespace velor {

// "Cách tính: <name> · <norm code> · <truck> · Nguồn: <source>", the steps per band, the shifts
// and the freight, or "Chưa đủ số liệu: <missing>." without a route.
CachTinh cachTinhCuoc(const DongCuocOto& dong, std::string_view nguon);

}  // namespace velor
