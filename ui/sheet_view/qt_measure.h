#pragma once

// Text widths measured with the fonts the screen draws with.

#include "sheets/text_measure.h"

#include <QFont>

namespace velor::ui {

// The Qt font of a sheet font (sizes are CSS pixels).
QFont fontQt(const sheets::PhongChu& font, bool underline = false);

class DoBangFont final : public sheets::TextMeasure {
public:
    double rong(const sheets::PhongChu& font, std::string_view text) const override;
};

}  // namespace velor::ui
