#pragma once

// Encoded polylines, the compact text a routing service gives a road's shape in: each coordinate
// scaled to an integer, the differences to the previous point written five bits a character.
// Routes carry precision 6 (millionths of a degree).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

struct DiemToaDo {
    double lat = 0;
    double lon = 0;
    friend bool operator==(const DiemToaDo&, const DiemToaDo&) = default;
};

// The points of an encoded polyline; none when the text is not one (a character outside the
// alphabet, a number cut short, a number too large for a coordinate).
std::optional<std::vector<DiemToaDo>> giaiMaPolyline(std::string_view text, int precision = 6);

// The text of those points, each coordinate rounded half away from zero at the precision.
std::string maHoaPolyline(std::span<const DiemToaDo> points, int precision = 6);

}  // namespace velor
