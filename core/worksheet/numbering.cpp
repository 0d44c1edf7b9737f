/*
 * Numbers headings and tasks by walking the rows once from the top with running counters. Headings
 * have three independent counters, one per numbering style, and tasks have one count that runs
 * through all headings without restarting. sttTexts combines both and lets a typed number replace
 * the displayed text, while headingNumbers and taskNumbers give the automatic numbers alone.
 */
#include "core/worksheet/numbering.h"

#include <array>
#include <utility>

#include "core/document/rows.h"
#include "core/formula/cell_address.h"
#include "core/worksheet/row_fields.h"

namespace velor {
namespace {

// The heading's number, advancing the counter of its style; empty without a known style.
std::string nextHeadingNumber(const json::Object& row, std::array<int, 3>& counters)
{
    const std::string_view style = textOr(row, "danhSo");
    if (style == kDigitNumbering) {
        return std::to_string(++counters[0]);
    }
    if (style == kRomanNumbering) {
        return romanNumeral(++counters[1]);
    }
    if (style == kLetterNumbering) {
        // The counter starts at 1 but the letters are asked for by an index from 0, so the first
        // heading passes 0.
        return columnLetters(++counters[2] - 1);
    }
    return {};
}

}  // namespace

std::string romanNumeral(int value)
{
    // The amounts must stay in descending order, with the subtractive pairs as entries of their
    // own, for the greedy loop to work: 1994 takes M, CM, XC and IV, giving MCMXCIV. Zero and
    // negative values give an empty text.
    static constexpr std::array<std::pair<int, std::string_view>, 13> symbols{{{1000, "M"},
                                                                               {900, "CM"},
                                                                               {500, "D"},
                                                                               {400, "CD"},
                                                                               {100, "C"},
                                                                               {90, "XC"},
                                                                               {50, "L"},
                                                                               {40, "XL"},
                                                                               {10, "X"},
                                                                               {9, "IX"},
                                                                               {5, "V"},
                                                                               {4, "IV"},
                                                                               {1, "I"}}};
    std::string text;
    for (const auto& [amount, symbol] : symbols) {
        while (value >= amount) {
            text += symbol;
            value -= amount;
        }
    }
    return text;
}

std::unordered_map<std::string, std::string> headingNumbers(const json::Array& rows)
{
    std::unordered_map<std::string, std::string> numbers;
    std::array<int, 3> counters{};
    for (const json::Value& value : rows) {
        const json::Object& row = objectOf(value);
        // Rows of kind NhomNhanh are passed over as well, so they get no number and advance no
        // counter.
        if (loaiDong(row) != LoaiDong::Nhom) {
            continue;
        }
        std::string number = nextHeadingNumber(row, counters);
        if (!number.empty()) {
            // With a repeated id the first number is kept, though the later heading has still
            // advanced its counter.
            numbers.emplace(textOr(row, "id"), std::move(number));
        }
    }
    return numbers;
}

std::vector<int> taskNumbers(const json::Array& rows)
{
    std::vector<int> numbers;
    numbers.reserve(rows.size());
    int count = 0;
    for (const json::Value& value : rows) {
        // The result has one entry per row, with 0 for a row that is not a task: heading, task,
        // task, subtotal gives 0, 1, 2, 0.
        numbers.push_back(loaiDong(objectOf(value)) == LoaiDong::CongTac ? ++count : 0);
    }
    return numbers;
}

std::vector<std::string> sttTexts(const json::Array& rows)
{
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    std::array<int, 3> headingCounters{};
    int tasks = 0;
    for (const json::Value& value : rows) {
        const json::Object& row = objectOf(value);
        const LoaiDong loai = loaiDong(row);
        std::string automatic;
        // The counters advance before the typed text is looked at, so a typed number does not
        // shift the rows below: three tasks with "2a" typed on the second show 1, 2a, 3.
        if (loai == LoaiDong::CongTac) {
            automatic = std::to_string(++tasks);
        } else if (loai == LoaiDong::Nhom) {
            automatic = nextHeadingNumber(row, headingCounters);
        }
        const std::string_view typed = textOr(row, "sttNhap");
        // A row that is neither a task nor a numbered heading still gets an entry, empty unless
        // something was typed, which keeps the texts aligned with the rows.
        texts.push_back(typed.empty() ? std::move(automatic) : std::string(typed));
    }
    return texts;
}

}  // namespace velor
