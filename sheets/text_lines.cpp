/*
 * Cuts cell text into words and, with the measurer it is given, finds the widest word and the
 * number of wrapped lines. Both of those functions take their words from tachTu, so they agree on
 * where a text may break.
 */
#include "sheets/text_lines.h"

#include <algorithm>
#include <string>

#include "core/formula/blank_text.h"

namespace velor::sheets {
namespace {

constexpr std::string_view kZeroWidthSpace = "\u200b";

// Gives the byte length of the separator at `pos`, 0 for none, so that the caller tests for a
// separator and skips it with one value.
std::size_t separatorAt(std::string_view text, std::size_t pos)
{
    if (text.substr(pos, kZeroWidthSpace.size()) == kZeroWidthSpace) {
        return kZeroWidthSpace.size();
    }
    return blankLengthAt(text, pos);
}

}  // namespace

// The views point into `text`, which has to outlive them; a run of separators yields no empty
// words.
std::vector<std::string_view> tachTu(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t separator = separatorAt(text, pos);
        if (separator == 0) {
            ++pos;
            continue;
        }
        if (pos > start) {
            words.push_back(text.substr(start, pos - start));
        }
        pos += separator;
        start = pos;
    }
    if (pos > start) {
        words.push_back(text.substr(start, pos - start));
    }
    return words;
}

double rongTuDaiNhat(const PhongChu& font, std::string_view text, const TextMeasure& measure)
{
    double widest = 0;
    for (const std::string_view word : tachTu(text)) {
        widest = std::max(widest, measure.rong(font, word));
    }
    return widest;
}

int soDongChu(const PhongChu& font, std::string_view text, double width, const TextMeasure& measure)
{
    int lines = 1;
    std::string current;
    std::string candidate;
    for (const std::string_view word : tachTu(text)) {
        candidate = current;
        if (!candidate.empty()) {
            candidate += ' ';
        }
        candidate += word;
        // An empty line takes its word whatever the width, so an overlong word opens no blank line
        // before it. With 7 pixels per character and width 70, "abcd efgh ij" keeps "abcd efgh"
        // (63), then breaks because the whole text needs 84: 2 lines.
        if (!current.empty() && measure.rong(font, candidate) > width) {
            ++lines;
            current.assign(word);
        } else {
            current.swap(candidate);
        }
    }
    return lines;
}

}  // namespace velor::sheets
