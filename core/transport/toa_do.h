#pragma once

// Reading a point typed or pasted for a route's source or the site: a map link, a map address,
// degrees with minutes and seconds, or two decimals; and showing a point read.

#include <optional>
#include <string>
#include <string_view>

#include "core/transport/polyline.h"

namespace velor {

// The forms tried in this order: map-link data "!3d<lat>!4d<lon>"; an address with "@", "=" or
// "/" before "<lat>,<lon>" written with decimal points; "map=<zoom>/<lat>/<lon>" or
// "mlat=<lat>…mlon=<lon>"; exactly two values in degrees ("°"), with optional minutes (' or ′) and
// seconds (", ″ or ''), each with an optional hemisphere letter N, S, E, W, B, Đ or T (S, W and T
// south and west); two decimals with points separated by a comma, semicolon or blank; two with
// decimal commas separated by a semicolon or blank. The first form found gives the point, which
// must be finite with |latitude| ≤ 90 and |longitude| ≤ 180; else none.
std::optional<DiemToaDo> docToaDo(std::string_view text);

// "Vĩ độ 19,807000; kinh độ 105,776000".
std::string hienToaDo(DiemToaDo diem);

}  // namespace velor
