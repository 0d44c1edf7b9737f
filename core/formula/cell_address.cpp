/*
 * Converts between spreadsheet addresses and numeric column and row, with columns counted from 0
 * and rows from 1. Parsing walks the text once, takes the letters, hands them to columnIndex and
 * then accumulates the row digits.
 */
#include "core/formula/cell_address.h"

#include <algorithm>
#include <limits>

#include "core/formula/blank_text.h"

namespace velor {
namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string columnLetters(int index)
{
    std::string letters;
    // Bijective base 26 has no zero digit, hence the extra -1. Index 27 gives B, then 27 / 26 - 1
    // = 0 gives A, reversed to "AB".
    for (long long n = index; n >= 0; n = n / 26 - 1) {
        letters += static_cast<char>('A' + n % 26);
    }
    std::reverse(letters.begin(), letters.end());
    return letters;
}

int columnIndex(std::string_view letters)
{
    if (letters.empty() || letters.size() > 3) {
        return -1;
    }
    int index = 0;
    for (char c : letters) {
        if (!isLetter(c)) {
            return -1;
        }
        const int digit = (c >= 'a' ? c - 'a' : c - 'A') + 1;
        // Letters count from 1 to 26: "AB" is 1, then 1 * 26 + 2 = 28, less 1 is 27.
        index = index * 26 + digit;
    }
    return index - 1;
}

std::string cellAddress(int column, int row)
{
    return columnLetters(column) + std::to_string(row);
}

std::optional<CellAddress> parseCellAddress(std::string_view text)
{
    text = trimBlanks(text);
    std::size_t pos = 0;
    if (pos < text.size() && text[pos] == '$') {
        ++pos;
    }
    const std::size_t lettersBegin = pos;
    while (pos < text.size() && isLetter(text[pos])) {
        ++pos;
    }
    const int column = columnIndex(text.substr(lettersBegin, pos - lettersBegin));
    // Also catches text without letters, such as "12".
    if (column < 0) {
        return std::nullopt;
    }
    if (pos < text.size() && text[pos] == '$') {
        ++pos;
    }
    if (pos == text.size()) {
        return std::nullopt;
    }
    long long row = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        row = row * 10 + (c - '0');
        // Checked after each digit, so the wider type cannot overflow however long the number is.
        if (row > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
    }
    if (row < 1) {
        return std::nullopt;
    }
    return CellAddress{column, static_cast<int>(row)};
}

}  // namespace velor
