/*
 * Decodes, encodes and measures UTF-8 one character at a time. `next` checks its input and reports
 * malformed sequences, while `append` writes any value by size alone. `length` and `prefixBytes`
 * merely tell continuation bytes from the others, so their counts are right only for well-formed
 * text.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velor::utf8 {

// Above U+10FFFF, so it cannot be confused with a decoded character, not even a U+FFFD present in
// the text.
inline constexpr char32_t kMalformed = 0xFFFFFFFFu;

inline bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// The character starting at text[pos], pos moved past it; kMalformed (pos moved one byte) for an
// overlong, truncated or surrogate sequence.
inline char32_t next(std::string_view text, std::size_t& pos)
{
    // `pos` must be below text.size(); this is not checked.
    const auto lead = static_cast<unsigned char>(text[pos]);
    ++pos;
    if (lead < 0x80u) {
        return lead;
    }
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
    if (lead >= 0xC2u && lead <= 0xDFu) {
        extra = 1;
        c = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0u && lead <= 0xEFu) {
        extra = 2;
        c = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        extra = 3;
        c = lead & 0x07u;
        least = 0x10000;
    } else {
        return kMalformed;
    }
    // `pos` is at most the size here, so the subtraction cannot wrap.
    if (text.size() - pos < extra) {
        return kMalformed;
    }
    for (std::size_t k = 0; k < extra; ++k) {
        if (!isContinuation(text[pos + k])) {
            // `pos` still stands just after the lead byte, so decoding resumes at the byte that
            // broke the sequence.
            return kMalformed;
        }
        // Six bits per byte: C4 91 starts as 4 and becomes (4 << 6) | 0x11 = 0x111, "đ".
        c = (c << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3Fu);
    }
    // The lead byte alone cannot exclude these: E0 80 80 decodes to 0, below 0x800, and F4 90 80
    // 80 to 0x110000.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return kMalformed;
    }
    pos += extra;
    return c;
}

// The caller must pass a valid code point; surrogates and kMalformed are not rejected.
inline void append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Number of characters of well-formed text.
inline std::size_t length(std::string_view text)
{
    std::size_t n = 0;
    for (const char byte : text) {
        n += isContinuation(byte) ? 0u : 1u;
    }
    return n;
}

// Bytes taken by the first `count` characters of well-formed text (all of it when shorter).
inline std::size_t prefixBytes(std::string_view text, std::size_t count)
{
    std::size_t pos = 0;
    while (pos < text.size() && count > 0) {
        ++pos;
        // Skips the rest of the character, so the cut never splits one.
        while (pos < text.size() && isContinuation(text[pos])) {
            ++pos;
        }
        --count;
    }
    return pos;
}

}  // namespace velor::utf8
