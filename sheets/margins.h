#pragma once

// Page margins (`inAn.le`, millimetres) and the printable area of an A4 landscape sheet.

#include "core/document/json_value.h"

namespace velor::sheets {

struct Le {
    double tren = 20;
    double duoi = 20;
    double trai = 30;
    double phai = 15;
    friend bool operator==(const Le&, const Le&) = default;
};

// The paper, A4 landscape, in millimetres.
inline constexpr double kKhoRong = 297;
inline constexpr double kKhoCao = 210;

// Pixels at 96 per inch.
double mmSangPx(double mm);

// A stored margin: clamped to 0-50 mm and rounded to the nearest 0.5 mm.
double chuanHoaLe(double mm);

// The document's margins; a missing or unreadable one takes its default.
Le leCua(const json::Value& duAn);

// The document with these margins stored (normalised); `le` is removed when all four are the
// defaults, and `inAn` when it is left empty.
json::Value ghiLe(const json::Value& duAn, const Le& le);

struct VungIn {
    int rong = 0;
    int cao = 0;
    friend bool operator==(const VungIn&, const VungIn&) = default;
};

// floor(px(297 - left - right)) by floor(px(210 - top - bottom)); 952 x 642 by default.
VungIn vungIn(const Le& le);

}  // namespace velor::sheets
