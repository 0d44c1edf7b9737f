/*
 * Turns coordinates into pixels of a square world picture and derives from them what the map frame
 * shows. khungVua picks a KhungNhin, doiZoom changes it, and trenKhung, oCuaKhung and thuocTyLe
 * read it, so points, tiles and scale bar agree only when they are given the same one. Segment
 * shapes are decoded by hinhCacDoan and have to be projected into the frame by the caller before
 * huyHieuCacDoan places badges on them. Nothing is kept between calls.
 */
#include "core/transport/ban_do_so_hoa.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "core/number/decimal.h"
#include "core/number/number_text.h"

namespace velor {

namespace {

// The projection runs to infinity at the poles, where the logarithm in mercator would divide by
// zero or take the log of zero; this limit keeps the result finite.
constexpr double kViDoLonNhat = 85.05;
// The length of the equator, which the full width of the picture stands for at latitude 0.
constexpr double kChuViTraiDatKm = 40075.016686;

// The side doubles with each zoom: 2048 pixels at zoom 3, 4096 at zoom 4.
double worldSize(int zoom)
{
    return 256.0 * std::ldexp(1.0, zoom);
}

double distance(DiemPx a, DiemPx b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The point halfway along a line of points.
DiemPx halfway(const std::vector<DiemPx>& line)
{
    double total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        total += distance(line[i - 1], line[i]);
    }
    double left = total / 2;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double piece = distance(line[i - 1], line[i]);
        // The walk uses up half the length piece by piece. With pieces of 10 and 30, left starts
        // at 20, is 10 after the first piece, and the point lies a third of the way along the
        // second. Testing piece > 0 avoids dividing by zero on repeated points; when all points
        // coincide the first one is returned, so the line must not be empty.
        if (piece >= left && piece > 0) {
            const double t = left / piece;
            return {line[i - 1].x + (line[i].x - line[i - 1].x) * t,
                    line[i - 1].y + (line[i].y - line[i - 1].y) * t};
        }
        left -= piece;
    }
    return line.front();
}

}  // namespace

DiemPx mercator(DiemToaDo diem, int zoom)
{
    const double n = worldSize(zoom);
    const double lat = std::clamp(diem.lat, -kViDoLonNhat, kViDoLonNhat);
    const double s = std::sin(lat * std::numbers::pi / 180);
    // Longitude -180 maps to x = 0 and +180 to the full width. The equator falls at half the
    // height, and y grows towards the south, as it does on a screen.
    return {(diem.lon + 180) / 360 * n,
            (0.5 - std::log((1 + s) / (1 - s)) / (4 * std::numbers::pi)) * n};
}

std::optional<KhungNhin> khungVua(const std::vector<DiemToaDo>& diem)
{
    if (diem.empty()) {
        return std::nullopt;
    }
    const auto boxAt = [&](int zoom) {
        DiemPx low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
        DiemPx high{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
        for (const DiemToaDo& point : diem) {
            const DiemPx at = mercator(point, zoom);
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        return std::pair{low, high};
    };
    int zoom = kZoomLonNhat;
    // The usable area is 340 by 360 pixels. A box 600 wide and 200 high at zoom 18 fails, halves
    // to 300 by 100 at zoom 17 and stops there. The smallest zoom is accepted without a test,
    // which also ends the loop.
    for (; zoom > kZoomNhoNhat; --zoom) {
        const auto [low, high] = boxAt(zoom);
        if (high.x - low.x <= kRongBanDo - 2 * kLeBanDo &&
            high.y - low.y <= kCaoBanDo - 2 * kLeBanDo) {
            break;
        }
    }
    // Measured again because the box inside the loop is gone and the smallest zoom was not
    // measured there.
    const auto [low, high] = boxAt(zoom);
    return KhungNhin{zoom, {(low.x + high.x) / 2, (low.y + high.y) / 2}};
}

DiemPx trenKhung(const KhungNhin& khung, DiemToaDo diem)
{
    const DiemPx at = mercator(diem, khung.zoom);
    return {at.x - khung.tam.x + kRongBanDo / 2, at.y - khung.tam.y + kCaoBanDo / 2};
}

KhungNhin doiZoom(const KhungNhin& khung, int buoc)
{
    const int zoom = std::clamp(khung.zoom + buoc, kZoomNhoNhat, kZoomLonNhat);
    // The factor comes from the clamped zoom, not from buoc: stepping in at zoom 18 gives 1 and
    // leaves the centre unmoved, while a real step out gives 0.5.
    const double factor = std::ldexp(1.0, zoom - khung.zoom);
    return {zoom, {khung.tam.x * factor, khung.tam.y * factor}};
}

std::vector<ONenTrenKhung> oCuaKhung(const KhungNhin& khung)
{
    const double left = khung.tam.x - kRongBanDo / 2;
    const double top = khung.tam.y - kCaoBanDo / 2;
    const auto count = static_cast<long long>(std::ldexp(1.0, khung.zoom));
    std::vector<ONenTrenKhung> tiles;
    // Floor is needed because left can be negative: -100 must give column -1, where a plain cast
    // would give 0 and leave a gap at the frame's edge.
    const auto firstX = static_cast<long long>(std::floor(left / 256));
    const auto lastX = static_cast<long long>(std::floor((left + kRongBanDo) / 256));
    const auto firstY = static_cast<long long>(std::floor(top / 256));
    const auto lastY = static_cast<long long>(std::floor((top + kCaoBanDo) / 256));
    for (long long y = firstY; y <= lastY; ++y) {
        if (y < 0 || y >= count) {
            continue;
        }
        for (long long x = firstX; x <= lastX; ++x) {
            // The column number is wrapped but the position uses the unwrapped x. At zoom 3, x =
            // -1 asks for column 7 and still places it just left of column 0. The second addition
            // of count is there because % keeps the sign of a negative x.
            tiles.push_back(ONenTrenKhung{khung.zoom, ((x % count) + count) % count, y,
                                          static_cast<double>(x) * 256 - left,
                                          static_cast<double>(y) * 256 - top});
        }
    }
    return tiles;
}

ThuocTyLe thuocTyLe(const KhungNhin& khung, double viDo)
{
    static constexpr std::array<double, 12> kLengths{0.05, 0.1, 0.2, 0.5, 1,   2,
                                                     5,    10,  20,  50,  100, 200};
    // Kilometres per pixel, which shrink with the cosine of the latitude because the projection
    // stretches the map away from the equator.
    const double kmPerUnit =
        kChuViTraiDatKm * std::cos(viDo * std::numbers::pi / 180) / worldSize(khung.zoom);
    double km = kLengths.back();
    for (const double length : kLengths) {
        // A fifth of the frame is 84 pixels. At 0.03 km per pixel, 2 km gives about 67 and is
        // passed over, then 5 km gives about 167 and is taken.
        if (length / kmPerUnit >= kRongBanDo / 5) {
            km = length;
            break;
        }
    }
    std::string label = km < 1 ? std::to_string(static_cast<int>(std::lround(km * 1000))) + " m"
                               : std::to_string(static_cast<int>(std::lround(km))) + " km";
    return {km, km / kmPerUnit, label};
}

std::vector<std::vector<DiemToaDo>> hinhCacDoan(const CungDuong& cungDuong)
{
    std::vector<std::vector<DiemToaDo>> shapes;
    shapes.reserve(cungDuong.size());
    for (const DoanDuong& doan : cungDuong) {
        // An unreadable shape leaves an empty entry instead of being skipped, so that indexes
        // still match the segments; badge numbers depend on this.
        shapes.push_back(giaiMaPolyline(doan.hinh).value_or(std::vector<DiemToaDo>{}));
    }
    return shapes;
}

double viDoThuoc(std::optional<DiemToaDo> nguon, std::optional<DiemToaDo> congTrinh,
                 const CungDuong& cungDuong)
{
    if (nguon) {
        return nguon->lat;
    }
    if (congTrinh) {
        return congTrinh->lat;
    }
    for (const std::vector<DiemToaDo>& shape : hinhCacDoan(cungDuong)) {
        if (!shape.empty()) {
            return shape.front().lat;
        }
    }
    return 16;
}

std::vector<HuyHieuDoan> huyHieuCacDoan(const std::vector<std::vector<DiemPx>>& hinh,
                                        const std::vector<DiemPx>& dauMut)
{
    constexpr double kGan = 20;
    std::vector<HuyHieuDoan> badges;
    for (std::size_t i = 0; i < hinh.size(); ++i) {
        // A shape without a line gets no badge, which also keeps an empty one away from halfway.
        // Later segments keep their own numbers, since these come from i.
        if (hinh[i].size() < 2) {
            continue;
        }
        const DiemPx at = halfway(hinh[i]);
        const bool crowded =
            std::any_of(dauMut.begin(), dauMut.end(),
                        [&](DiemPx end) { return distance(end, at) < kGan; }) ||
            std::any_of(badges.begin(), badges.end(), [&](const HuyHieuDoan& earlier) {
                return distance(earlier.viTri, at) < kGan;
            });
        // A crowded badge is dropped, not moved, so the earlier segment wins and a dropped badge
        // does not block later ones.
        if (!crowded) {
            badges.push_back(HuyHieuDoan{static_cast<int>(i) + 1, at});
        }
    }
    return badges;
}

std::vector<std::string> chuGiaiLoaiDuong(const CungDuong& cungDuong)
{
    std::map<int, Decimal> perClass;
    for (const DoanDuong& doan : cungDuong) {
        // A segment without a length adds nothing, and a class that has only such segments gets no
        // legend line.
        if (const std::optional<Decimal> km = doDaiDoan(doan)) {
            perClass[loaiCuaDoan(doan)] += *km;
        }
    }
    std::vector<std::string> lines;
    for (const auto& [loai, km] : perClass) {
        lines.push_back("L" + std::to_string(loai) + ": " + formatFixed(km, 1) + " km");
    }
    return lines;
}

std::string nhanDoan(int soDoan, const DoanDuong& doan)
{
    const std::optional<Decimal> km = doDaiDoan(doan);
    return "Đoạn " + std::to_string(soDoan) + ". " + (doan.ten.empty() ? "Không tên" : doan.ten) +
           ": " + (km ? formatNumberOrZero(km, 3) : std::string("0")) + " km, L" +
           std::to_string(loaiCuaDoan(doan));
}

}  // namespace velor
