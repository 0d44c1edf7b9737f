#pragma once

// What the view draws over its cells: the page frame of the outer cover and the signature blocks
// below the table, placed from the grid's live column widths and row heights so that they follow
// a column being dragged.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <QRectF>

#include "core/document/json_value.h"
#include "sheets/signature_blocks.h"

class QPainter;
class QTableView;

namespace velor::ui {

struct PhuLuoi {
    std::vector<QRectF> khung;             // frame line rectangles
    std::string maKhung;                   // the frame whose picture lies under them, or empty
    QRectF anhKhung;                       // the page the picture is stretched over
    std::vector<sheets::HinhKhoiKy> khoi;  // signature blocks
    double trai = 0;                       // the table's left edge
    double rong = 0;                       // the table's width
    double tren = 0;                       // the signature row's top
};

struct NguonPhu {
    std::size_t soCot = 0;              // page columns: the table width
    std::size_t soDong = 0;             // page rows: the frame height
    std::optional<std::size_t> dongKy;  // the signature row
    json::Value chuKy;                  // the layout in effect, block form
    std::string khung;                  // frame code, empty for none
};

// In the grid viewport's coordinates.
PhuLuoi tinhPhuLuoi(const QTableView& grid, const NguonPhu& source);

// The frame's picture with a faint shadow, its lines crisp on device pixels; empty titles and names
// show their hints.
void vePhuLuoi(QPainter& painter, const PhuLuoi& overlays, double devicePixelRatio);

// The frame colour on screen.
inline constexpr const char* kMauKhung = "#1a1a1a";

}  // namespace velor::ui
