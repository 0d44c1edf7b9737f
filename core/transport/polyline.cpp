/*
 * Turns coordinates into compact polyline text and back. Both directions keep a running integer
 * latitude and longitude that start at zero, and pass only the differences through writeNumber and
 * readNumber, so no point can be read without those before it. The text does not record its
 * precision, so both sides must use the same one.
 */
#include "core/transport/polyline.h"

#include <cmath>
#include <cstdint>

namespace velor {

namespace {

double scaleOf(int precision)
{
    return std::pow(10.0, precision);
}

// One signed number; false when the text ends inside it or it leaves the range of a coordinate.
bool readNumber(std::string_view text, std::size_t& at, std::int64_t& value)
{
    std::uint64_t bits = 0;
    int shift = 0;
    while (true) {
        if (at >= text.size()) {
            return false;
        }
        // Characters '?' to '~' map to 0 to 63: the low five bits are data, and 0x20 says another
        // chunk follows.
        const int c = static_cast<unsigned char>(text[at++]) - 63;
        if (c < 0 || c > 63) {
            return false;
        }
        // 190 degrees at precision 6 needs 28 bits and a sign; ten chunks would be far beyond.
        if (shift > 35) {
            return false;
        }
        bits |= static_cast<std::uint64_t>(c & 0x1f) << shift;
        shift += 5;
        if (c < 0x20) {
            break;
        }
    }
    // The lowest bit is the sign: 4 reads as 2, and 3 reads as -2.
    const auto magnitude = static_cast<std::int64_t>(bits >> 1);
    value = (bits & 1) != 0 ? -magnitude - 1 : magnitude;
    return true;
}

void writeNumber(std::int64_t value, std::string& out)
{
    // Inverse of the sign step in readNumber: -2 becomes 3, and 17 becomes 34, written as "a@".
    auto bits = static_cast<std::uint64_t>(value < 0 ? ~(value << 1) : value << 1);
    while (bits >= 0x20) {
        out.push_back(static_cast<char>((0x20 | (bits & 0x1f)) + 63));
        bits >>= 5;
    }
    out.push_back(static_cast<char>(bits + 63));
}

}  // namespace

std::optional<std::vector<DiemToaDo>> giaiMaPolyline(std::string_view text, int precision)
{
    const double scale = scaleOf(precision);
    std::vector<DiemToaDo> points;
    std::int64_t lat = 0;
    std::int64_t lon = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::int64_t dLat = 0;
        std::int64_t dLon = 0;
        if (!readNumber(text, at, dLat) || !readNumber(text, at, dLon)) {
            return std::nullopt;
        }
        lat += dLat;
        lon += dLon;
        const DiemToaDo point{static_cast<double>(lat) / scale, static_cast<double>(lon) / scale};
        if (std::abs(point.lat) > 90 || std::abs(point.lon) > 180) {
            return std::nullopt;
        }
        points.push_back(point);
    }
    return points;
}

std::string maHoaPolyline(std::span<const DiemToaDo> points, int precision)
{
    const double scale = scaleOf(precision);
    std::string out;
    std::int64_t lat = 0;
    std::int64_t lon = 0;
    for (const DiemToaDo& point : points) {
        // Differences are taken between rounded values, so rounding errors do not add up along the
        // route.
        const std::int64_t nextLat = std::llround(point.lat * scale);
        const std::int64_t nextLon = std::llround(point.lon * scale);
        writeNumber(nextLat - lat, out);
        writeNumber(nextLon - lon, out);
        lat = nextLat;
        lon = nextLon;
    }
    return out;
}

}  // namespace velor
