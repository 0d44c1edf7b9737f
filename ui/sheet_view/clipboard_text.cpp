/*
 * Converts between a grid of cell strings and tab-separated clipboard text. Reading passes the
 * text through chuanHoaDong first, so tachBangChu has a single kind of line break to split on.
 * Writing blanks out tabs and breaks inside cells, which would otherwise be read back as
 * separators.
 */
#include "ui/sheet_view/clipboard_text.h"

#include "core/number/blanks.h"

namespace velor::ui {
std::string ghepBangChu(const std::vector<std::vector<std::string>>& cells)
{
    std::string text;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        if (r > 0) {
            text += '\n';
        }
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            if (c > 0) {
                text += '\t';
            }
            for (const char ch : cells[r][c]) {
                text += ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch;
            }
        }
    }
    return text;
}

std::string chuanHoaDong(std::string_view text)
{
    // For example "a\r\nb\rc\n" comes out as "a\nb\nc": the CR LF pair counts as one break and one
    // final line feed is dropped.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    if (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

std::vector<std::vector<std::string>> tachBangChu(std::string_view text)
{
    const std::string lines = chuanHoaDong(text);
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    // The <= lets an empty last line still form a row, so the lines "a\n" give "a" and then a row
    // holding one empty value.
    while (start <= lines.size()) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        const std::string_view line = std::string_view(lines).substr(start, end - start);
        std::vector<std::string> values;
        std::size_t from = 0;
        while (true) {
            const std::size_t tab = line.find('\t', from);
            std::string_view value = trimBlanks(line.substr(
                from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            // The length check keeps a lone quote from being taken for both ends.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            values.emplace_back(trimBlanks(value));
            if (tab == std::string_view::npos) {
                break;
            }
            from = tab + 1;
        }
        rows.push_back(std::move(values));
        start = end + 1;
    }
    // The loop runs once even for empty text, leaving a row with one empty value to remove.
    if (lines.empty()) {
        rows.clear();
    }
    return rows;
}

}  // namespace velor::ui
