/*
 * Splits cell texts at blanks and zero-width spaces and fills lines greedily with the resulting
 * pieces. The word and piece splitters share one separator test, so the widest word and the
 * wrapped lines agree on where a break may fall. Line building measures whole candidate lines
 * through the caller's TextMeasure, and the line count comes from the lines actually built, so the
 * two cannot drift apart.
 */
#include "sheets/text_lines.h"

#include <algorithm>
#include <string>

#include "core/formula/blank_text.h"

namespace velor::sheets {
namespace {

constexpr std::string_view kZeroWidthSpace = "\u200b";

// Bytes taken by the separator at `pos`, 0 when a word goes on there. Callers skip the whole
// length, since a separator can span several bytes.
std::size_t separatorAt(std::string_view text, std::size_t pos)
{
    if (text.substr(pos, kZeroWidthSpace.size()) == kZeroWidthSpace) {
        return kZeroWidthSpace.size();
    }
    return blankLengthAt(text, pos);
}

}  // namespace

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

std::vector<ManhChu> tachManh(std::string_view text)
{
    std::vector<ManhChu> pieces;
    bool blankBefore = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t separator = separatorAt(text, pos);
        if (separator > 0) {
            // One real blank anywhere in the run is enough, in whatever order it mixes with
            // zero-width spaces.
            blankBefore =
                blankBefore || text.substr(pos, kZeroWidthSpace.size()) != kZeroWidthSpace;
            pos += separator;
            continue;
        }
        const std::size_t start = pos;
        while (pos < text.size() && separatorAt(text, pos) == 0) {
            ++pos;
        }
        pieces.push_back({text.substr(start, pos - start), blankBefore});
        blankBefore = false;
    }
    return pieces;
}

std::vector<std::string> dongChu(const PhongChu& font, std::string_view text, double width,
                                 const TextMeasure& measure, bool wraps)
{
    std::vector<std::string> lines;
    // The blanks a text starts with are its indent (the components under a mortar line): the
    // first line keeps them as typed, as the screen and the workbook show them.
    std::size_t indent = 0;
    while (indent < text.size() && text[indent] == ' ') {
        ++indent;
    }
    std::string current;
    std::string candidate;
    bool first = true;
    for (const ManhChu& piece : tachManh(text)) {
        // The splitter drops leading blanks, so the indent is put back from the text itself.
        candidate = first ? std::string(text.substr(0, indent)) : current;
        if (!first && !candidate.empty() && piece.sauKhoang) {
            candidate += ' ';
        }
        candidate += piece.chu;
        // The first piece always stays with the indent, or a line of blanks alone would come out.
        // At 7 pixels per character and width 35, "ab cd ef" keeps "ab cd" (exactly 35) and starts
        // a new line with "ef" (56 would not fit).
        if (wraps && !first && !current.empty() && measure.rong(font, candidate) > width) {
            lines.push_back(std::move(current));
            current.assign(piece.chu);
        } else {
            current.swap(candidate);
        }
        first = false;
    }
    if (!current.empty()) {
        lines.push_back(std::move(current));
    }
    return lines;
}

int soDongChu(const PhongChu& font, std::string_view text, double width, const TextMeasure& measure)
{
    // An empty or all-blank text yields no pieces and so no lines, yet still counts as one.
    return std::max<int>(1, static_cast<int>(dongChu(font, text, width, measure).size()));
}

}  // namespace velor::sheets
