#pragma once

// The decorative frame of the outer cover: its line pieces over the page, the same for the
// screen, the printed page and the workbook picture, and the frame in effect for a document.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"

namespace velor::sheets {

// The frames are drawn on a reference box of this size and stretched over the page.
inline constexpr double kRongKhungMau = 2770;
inline constexpr double kCaoKhungMau = 1900;

struct ManhKhung {
    double x = 0;
    double y = 0;
    double rong = 0;
    double cao = 0;
    friend bool operator==(const ManhKhung&, const ManhKhung&) = default;
};

// "khong" or one of the frames with lines.
bool maKhungHopLe(std::string_view code);

// The line rectangles of a frame code over a box of `width` by `height` at the origin; "khong"
// and unknown codes give none.
std::vector<ManhKhung> hinhKhung(std::string_view code, double width, double height);

// The picture of a frame's corner ornaments, drawn on the same reference box and stretched over the
// page under its lines: a file of data/khung-vien/ ("khung-11-goc-la-baroque.svg"); empty for
// "khong" and unknown codes.
std::string_view tepAnhKhung(std::string_view code);

// The frame code of a setting {mau, mauSac}; empty when it names no known frame.
std::string maKhungCua(const json::Value& setting);

// The frame in effect: the document's `khungVien` when its code is known, else the remembered
// default when valid, else "k01".
std::string khungHieuLuc(const json::Value& duAn, const json::Value& remembered = {});

struct MauKhung {
    std::string_view ma;
    std::string_view ten;
};

// "Không viền" and the five frames, in the order they are offered.
std::span<const MauKhung> cacKhung();

// The document with the frame chosen: `khungVien` {mau, mauSac "goc"} stored, or removed when the
// choice is the remembered default (or "k01" when none is remembered), which it falls back to.
json::Value chonKhung(const json::Value& duAn, std::string_view code,
                      const json::Value& remembered = {});

}  // namespace velor::sheets
