#pragma once

// What is drawn over a page's table: the signature blocks at the top of the signature row and
// the frame of the outer cover.

#include <string>
#include <string_view>

#include <QColor>
#include <QPainter>
#include <QRectF>

#include "core/document/json_value.h"
#include "output/xlsx_export.h"

namespace velor::output {

// The blocks of a layout ({khoi: [...]}) across a table `width` wide, from `top` down.
void veKhoiKy(QPainter& painter, const json::Value& layout, double width, double top);

// The frame colour of print; the workbook's picture draws the lines black.
inline constexpr QRgb kMauNetKhung = 0xff1a1a1a;

// The picture of a frame's corner ornaments stretched over `box`, without keeping proportions;
// "khong" and unknown codes draw nothing.
void veAnhKhung(QPainter& painter, std::string_view code, const QRectF& box);

// A frame ("k01", "k11", "k17", "k23", "k25") over a box of `width` by `height` at the origin: its
// picture, then its line pieces in `mauNet`; "khong" and unknown codes draw nothing.
void veKhung(QPainter& painter, std::string_view code, double width, double height,
             QColor mauNet = QColor::fromRgba(kMauNetKhung));

// The workbook's picture of a frame over a table `width` by `height` points: PNG bytes, drawn at
// twice that size on a transparent ground with black lines; empty for no frame.
std::string anhKhungPng(std::string_view code, double width, double height);

// The outer cover's frame in effect written into its prepared workbook sheet, over the table's
// columns and laid-out rows; other sheets are left as they are.
void ganKhungXuat(xlsx::SheetXuat& sheet, const json::Value& duAn, std::string_view sheetKey);

// The frame in effect: the document's `khungVien` when its code is known, else the default of new
// projects this machine remembers (`datKhungMacDinh`) when valid, else "k01".
std::string khungCua(const json::Value& duAn);
// The remembered default {mau, mauSac} the window gives once at start and whenever it changes
// (null: none); print and export on any thread read it.
void datKhungMacDinh(json::Value remembered);
json::Value khungMacDinh();

}  // namespace velor::output
