#pragma once

// What the route's sketch map shows, without drawing it: the Web Mercator picture of 256-pixel
// tiles, the zoom and centre that fit the route into the 420 × 440 frame, the tiles under the
// frame, the scale bar, where the segments' number badges go, the legend and the segments'
// tooltips. The window's map paints what this decides.

#include <optional>
#include <string>
#include <vector>

#include "core/transport/cung_duong.h"
#include "core/transport/polyline.h"

namespace velor {

inline constexpr double kRongBanDo = 420;
inline constexpr double kCaoBanDo = 440;
inline constexpr double kLeBanDo = 40;
inline constexpr int kZoomLonNhat = 18;
inline constexpr int kZoomNhoNhat = 3;

// A point of the whole map's picture at one zoom, in pixels from its top left corner.
struct DiemPx {
    double x = 0;
    double y = 0;
};

// Web Mercator at `zoom`: 256 × 2^zoom pixels round the world, latitude held within ±85,05°.
DiemPx mercator(DiemToaDo diem, int zoom);

// What the frame shows: its zoom and the picture's point at its centre.
struct KhungNhin {
    int zoom = kZoomNhoNhat;
    DiemPx tam;
};

// The largest zoom from 18 down to 3 at which every point fits the frame less 40 on each side
// (3 when none does), centred on their box. Nothing for no points.
std::optional<KhungNhin> khungVua(const std::vector<DiemToaDo>& diem);
// The point's place in the frame.
DiemPx trenKhung(const KhungNhin& khung, DiemToaDo diem);
// One zoom in (+1) or out (-1) within 3 … 18, the same place at the centre.
KhungNhin doiZoom(const KhungNhin& khung, int buoc);

// A tile under the frame: its numbers (the column wrapped round the world) and where its top left
// corner lies in the frame.
struct ONenTrenKhung {
    int z = 0;
    long long x = 0;
    long long y = 0;
    double trai = 0;
    double tren = 0;
};
// Every tile the frame shows; rows beyond the map's top and bottom are left out.
std::vector<ONenTrenKhung> oCuaKhung(const KhungNhin& khung);

// The scale bar: the first of 0,05 … 200 km at least a fifth of the frame wide (200 km when none
// is), its length in the frame and its label ("50 m", "2 km").
struct ThuocTyLe {
    double km = 0;
    double doDai = 0;
    std::string nhan;
};
ThuocTyLe thuocTyLe(const KhungNhin& khung, double viDo);
// The latitude the scale is true at: the source's, else the site's, else the first shape point's,
// else 16°.
double viDoThuoc(std::optional<DiemToaDo> nguon, std::optional<DiemToaDo> congTrinh,
                 const CungDuong& cungDuong);

// The shapes of the segments, in order; a segment without a readable shape has none.
std::vector<std::vector<DiemToaDo>> hinhCacDoan(const CungDuong& cungDuong);

// The number badges: at the point halfway along each drawn shape (in the frame), left out within
// 20 of an end point or of an earlier badge. `soDoan` counts from 1.
struct HuyHieuDoan {
    int soDoan = 0;
    DiemPx viTri;
};
std::vector<HuyHieuDoan> huyHieuCacDoan(const std::vector<std::vector<DiemPx>>& hinh,
                                        const std::vector<DiemPx>& dauMut);

// "L<n>: <km> km" per road class in use, classes in order, one decimal.
std::vector<std::string> chuGiaiLoaiDuong(const CungDuong& cungDuong);
// "Đoạn <n>. <name>: <km> km, L<class>".
std::string nhanDoan(int soDoan, const DoanDuong& doan);

}  // namespace velor
