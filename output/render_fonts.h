#pragma once

// The fonts the sheets name, made the same on every machine: the seven family names of the sheet
// styles are backed by installed faces that carry every Vietnamese letter.

#include <QFont>

#include "sheets/style.h"
#include "sheets/text_measure.h"

namespace velor::output {

// Loads the faces and sets the family substitutions, once per process. Needs a QGuiApplication.
void caiPhongChu();

// The font of a cell style: family, size in pixels, bold, italic, underline.
QFont phongChu(const sheets::DinhDang& style);

// The font the layout measures with (no underline: it changes no width).
QFont phongChu(const sheets::PhongChu& font);

// The font of the page numbers.
QFont phongChuSoTrang();

}  // namespace velor::output
