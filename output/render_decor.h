#pragma once

// What is drawn over a page's table: the signature blocks at the top of the signature row and
// the frame of the outer cover.

#include <string>
#include <string_view>

#include <QPainter>

#include "core/document/json_value.h"

namespace velor::output {

// The blocks of a layout ({khoi: [...]}) across a table `width` wide, from `top` down.
void veKhoiKy(QPainter& painter, const json::Value& layout, double width, double top);

// The line pieces of a frame code ("k01", "k11", "k17", "k23", "k25") over a box of `width` by
// `height` at the origin; "khong" and unknown codes draw nothing.
void veKhung(QPainter& painter, std::string_view code, double width, double height);

// The frame in effect: the document's `khungVien` when its code is known, else "k01".
std::string khungCua(const json::Value& duAn);

}  // namespace velor::output
