#pragma once

// The numbers of the STT column: headings by their numbering style, tasks by their running count.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/document/json_value.h"

namespace velor {

// Heading id -> its number: each numbered heading counts in its own style ("so" 1, 2, 3...,
// "lama" I, II, III..., "chu" A, B... Z, AA...), the three styles independently.
std::unordered_map<std::string, std::string> headingNumbers(const json::Array& rows);

// Per row, in row order: the task's running number (1, 2, 3... over every task, hidden ones
// included), 0 for rows that are not tasks.
std::vector<int> taskNumbers(const json::Array& rows);

// Per row, in row order: the text the STT column shows: a typed `sttNhap`, else a task's running
// number or a heading's number, else nothing.
std::vector<std::string> sttTexts(const json::Array& rows);

// 1 -> "I", 4 -> "IV", 1994 -> "MCMXCIV".
std::string romanNumeral(int value);

}  // namespace velor
