#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velor {

// Text folding for diacritic-insensitive search. Every function accepts any bytes: malformed UTF-8
// is read as U+FFFD.

// Full Unicode case mappings, language-neutral (codes are upper-cased, Vietnamese has no special
// casing).
std::string upperText(std::string_view text);
std::string lowerText(std::string_view text);
// Lower-cased with Vietnamese rules, then composed (NFC): the form in which names are compared
// as written ("Thanh Hoá" and "THANH HOÁ" give the same text, "thanh hóa" a different one).
std::string lowerComposed(std::string_view text);
// A letter (of any script) or a decimal digit: what a whole word may not touch.
bool isLetterOrDigit(char32_t c);
// Canonical decomposition, marks U+0300..U+036F dropped, "đ"/"Đ" to "d"/"D", lower-cased:
// "Bê tông cốt thép" -> "be tong cot thep".
std::string foldText(std::string_view text);
// Folded, without "." and white space: "AB.11111" -> "ab11111".
std::string foldCode(std::string_view text);
// Every run of white space replaced by one blank.
std::string collapseSpaces(std::string_view text);
void appendCollapsedSpaces(std::string_view text, std::string& out);
// The words of a text, lower-cased and composed: split at every run of characters that are not
// letters, digits, "²", "³", "." or ","; "." and "," stripped from both ends of each piece.
// "Bê tông M200, đá 1x2" -> bê, tông, m200, đá, 1x2.
std::vector<std::string> splitWords(std::string_view text);
// True when the text holds at least one letter (of any script).
bool hasLetter(std::string_view text);
// True when folding changes the (lower-case) word: "bê", "đá"; false for "tong", "m200".
bool hasDiacritics(std::string_view word);

// Words back to back, without a string per word.
struct WordList {
    std::string text;
    std::vector<std::size_t> ends;  // word k is text[ends[k - 1], ends[k])

    std::size_t size() const { return ends.size(); }
    std::string_view operator[](std::size_t k) const
    {
        const std::size_t begin = k == 0 ? 0 : ends[k - 1];
        return std::string_view(text).substr(begin, ends[k] - begin);
    }
    void clear()
    {
        text.clear();
        ends.clear();
    }
};

// The same folding and word splitting, for many texts in a row (building an index): the ICU work is
// done once per distinct character and cached. Texts with characters whose mapping depends on their
// neighbours (combining sequences, final sigma) take the full path, so results equal the functions
// above exactly.
class TextFolder {
public:
    std::string fold(std::string_view text);
    void appendFold(std::string_view text, std::string& out);
    std::string foldCode(std::string_view text);
    void appendWords(std::string_view text, WordList& out);

private:
    struct CharInfo {
        std::string lower;  // lower-case mapping when it is one composed character
        std::string folded;
        bool foldAlone = false;  // folds the same wherever it stands
        bool wordAlone = false;  // lower-cases and composes the same wherever it stands
        bool wordChar = false;   // a letter, digit, "²" or "³" after lower-casing
    };
    const CharInfo& info(char32_t c);
    const CharInfo& compute(char32_t c);

    // Characters below kNear (Latin, Greek, Cyrillic, Vietnamese letters) are found by position,
    // in pages of 256 made on first use.
    static constexpr char32_t kNear = 0x2000;
    using Page = std::array<const CharInfo*, 256>;  // nullptr: not yet computed
    std::array<std::unique_ptr<Page>, kNear / 256> near_;
    std::unordered_map<char32_t, const CharInfo*> far_;
    std::deque<CharInfo> infos_;  // stable addresses
};

}  // namespace velor
