#pragma once

// Words and wrapped lines of cell texts.

#include <string_view>
#include <vector>

#include "sheets/text_measure.h"

namespace velor::sheets {

// The pieces of a text between runs of white space or zero-width spaces.
std::vector<std::string_view> tachTu(std::string_view text);

// The width of the widest word (0 for a text without words).
double rongTuDaiNhat(const PhongChu& font, std::string_view text, const TextMeasure& measure);

// Lines of the text wrapped in `width`: words are added to the current line while the line with
// a space and the word still fits; a word wider than the width still takes one line. At least 1.
int soDongChu(const PhongChu& font, std::string_view text, double width,
              const TextMeasure& measure);

}  // namespace velor::sheets
