/*
 * Prepares text and numbers for XML. Removing characters and escaping are separate steps: chuXuat
 * drops what must not appear but escapes nothing, while themThoat escapes but drops nothing, so
 * raw text needs both.
 */
#include "output/xlsx_xml.h"

#include <cmath>
#include <cstdio>

namespace velor::xlsx {

std::string chuXuat(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative without this cast and be
        // dropped as control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            continue;
        }
        // Skipping two bytes here plus the loop's own step passes the whole three-byte sequence.
        // One cut short by the end of the text is copied as it stands.
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            static_cast<unsigned char>(text[i + 2]) == 0x8B) {
            i += 2;  // U+200B
            continue;
        }
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(text[i + 2]) == 0xBE ||
             static_cast<unsigned char>(text[i + 2]) == 0xBF)) {
            i += 2;  // U+FFFE, U+FFFF
            continue;
        }
        out += text[i];
    }
    return out;
}

void themThoat(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

std::string thoat(std::string_view text)
{
    std::string out;
    themThoat(out, text);
    return out;
}

std::string soThapPhan(double value, int places)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    std::string out(buffer);
    // Zeros are trimmed only after a decimal point, so "120" printed with no decimals keeps its
    // zero, while "3.00" shrinks to "3." and then "3".
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') {
            out.pop_back();
        }
        if (out.back() == '.') {
            out.pop_back();
        }
    }
    // A tiny negative such as -0.00001 at four decimals prints as "-0.0000" and is trimmed to
    // "-0".
    if (out == "-0") {
        out = "0";
    }
    return out;
}

}  // namespace velor::xlsx
