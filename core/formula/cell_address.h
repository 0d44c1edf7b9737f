#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velor {

// Spreadsheet column letters, bijective base 26: 0 is A, 25 is Z, 26 is AA, 702 is AAA. Empty for
// a negative index.
std::string columnLetters(int index);
// The index of one to three letters (either case), else -1.
int columnIndex(std::string_view letters);

struct CellAddress {
    int column = 0;  // from 0
    int row = 0;     // from 1
    friend bool operator==(const CellAddress&, const CellAddress&) = default;
};

// "C12" for column 2, row 12.
std::string cellAddress(int column, int row);
// One to three letters and a row number of 1 or more, each optionally after "$", blanks around
// ignored: "$B$7" is column 1, row 7.
std::optional<CellAddress> parseCellAddress(std::string_view text);

}  // namespace velor
