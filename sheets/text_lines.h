#pragma once

// Words and wrapped lines of cell texts.

#include <string>
#include <string_view>
#include <vector>

#include "sheets/text_measure.h"

namespace velor::sheets {

// The pieces of a text between runs of white space or zero-width spaces.
std::vector<std::string_view> tachTu(std::string_view text);

// A piece of text between break opportunities. A zero-width space is only a place where a line
// may break: the pieces it separates join without a blank, where blanks put one blank.
struct ManhChu {
    std::string_view chu;
    bool sauKhoang = false;  // a blank, not only zero-width spaces, stands before it
};
std::vector<ManhChu> tachManh(std::string_view text);

// The lines of the text wrapped in `width`: pieces are added to the current line while the line
// with the piece (and its blank) still fits; a piece wider than the width still takes one line.
// Without wrapping, the whole text on one line. The blanks the text starts with stay at the start
// of the first line. The printed page draws these very lines.
std::vector<std::string> dongChu(const PhongChu& font, std::string_view text, double width,
                                 const TextMeasure& measure, bool wraps = true);

// The width of the widest word (0 for a text without words).
double rongTuDaiNhat(const PhongChu& font, std::string_view text, const TextMeasure& measure);

// The number of `dongChu` lines, at least 1.
int soDongChu(const PhongChu& font, std::string_view text, double width,
              const TextMeasure& measure);

}  // namespace velor::sheets
