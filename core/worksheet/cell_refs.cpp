/*
 * Turns A1 addresses in typed formulas into references by row id and column id, and writes them
 * back for display. BanDoDiaChi is built first, from the displayed columns and the rows, and both
 * directions look their ids and numbers up in it; a map built after a move therefore shows the
 * same stored reference at its new place. Storing leaves the label alone, goes through the rest
 * word by word and replaces an address where it stands by itself and names a known row and column.
 * Showing looks only for braces.
 */
#include "core/worksheet/cell_refs.h"

#include <cstddef>

#include "core/formula/cell_address.h"
#include "core/formula/measure.h"
#include "core/worksheet/grid_rows.h"

namespace velor {
namespace {

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Letters of words written in Vietnamese and other Latin scripts, combining marks included; "×"
// and "÷" are signs.
bool isLatinLetter(char32_t c)
{
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x300 && c <= 0x36F) ||
           (c >= 0x1E00 && c <= 0x1EFF);
}

// The byte length of the word character (letter, digit, "_") starting at `k`, 0 for any other.
std::size_t wordCharLength(std::string_view text, std::size_t k)
{
    const auto byte = static_cast<unsigned char>(text[k]);
    if (byte < 0x80) {
        return isAsciiLetter(text[k]) || isDigit(text[k]) || text[k] == '_' ? 1 : 0;
    }
    // The lead byte gives the UTF-8 length. A continuation byte in this place gives 1 and is
    // refused, and so is a sequence cut short by the end of the text.
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length == 1 || k + length > text.size()) {
        return 0;
    }
    // Drops the length bits of the lead byte; each further byte then adds six bits. For "é", bytes
    // C3 A9, this is 3 shifted left by six, joined with 0x29: 0xE9.
    char32_t c = byte & (0x7F >> length);
    for (std::size_t m = 1; m < length; ++m) {
        c = (c << 6) | (static_cast<unsigned char>(text[k + m]) & 0x3F);
    }
    return isLatinLetter(c) ? length : 0;
}

// Whether the character that ends right before `at` is a word character.
bool wordCharBefore(std::string_view text, std::size_t at)
{
    // Goes back at most four bytes, to the first that is not a UTF-8 continuation byte. The
    // character found there must end exactly at `at`, else the bytes between do not form one word
    // character.
    std::size_t start = at;
    while (start > 0 && at - start < 4) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) {
            break;
        }
    }
    return start < at && wordCharLength(text, start) == at - start;
}

// An A1 address as typed: "$"? letters{1,3} "$"? digits, found at a position of the text.
struct A1 {
    std::size_t end = 0;  // one past the last digit
    std::string_view letters;
    int row = 0;
};

// The address whose first character ("$" or a letter) is at `at`, ignoring what surrounds it.
std::optional<A1> addressAt(std::string_view text, std::size_t at)
{
    std::size_t k = at;
    if (k < text.size() && text[k] == '$') {
        ++k;
    }
    const std::size_t lettersBegin = k;
    // A fourth letter is enough to know that this is no address, so a long word is not read to its
    // end.
    while (k < text.size() && isAsciiLetter(text[k]) && k - lettersBegin < 4) {
        ++k;
    }
    const std::size_t letterCount = k - lettersBegin;
    if (letterCount == 0 || letterCount > 3) {
        return std::nullopt;
    }
    const std::string_view letters = text.substr(lettersBegin, letterCount);
    if (k < text.size() && text[k] == '$') {
        ++k;
    }
    const std::size_t digitsBegin = k;
    long row = 0;
    while (k < text.size() && isDigit(text[k])) {
        // Stops growing at ten million, which keeps the number below 100 million and within an int
        // however many digits follow. The remaining digits are still passed over, so that `end`
        // lies after the last one.
        row = row < 10'000'000 ? row * 10 + (text[k] - '0') : row;
        ++k;
    }
    // Sheet rows count from 1, so "A0" is no address.
    if (k == digitsBegin || row == 0) {
        return std::nullopt;
    }
    return A1{k, letters, static_cast<int>(row)};
}

// An address that stands alone: nothing of a word or a "$" before it, no word character or "("
// after it ("L8" in "=L8*2", not in "2xL8", "L8a" or "AB1(").
std::optional<A1> standaloneAddressAt(std::string_view text, std::size_t at)
{
    if (at > 0 && (wordCharBefore(text, at) || text[at - 1] == '$')) {
        return std::nullopt;
    }
    std::optional<A1> found = addressAt(text, at);
    if (found && found->end < text.size() &&
        (wordCharLength(text, found->end) > 0 || text[found->end] == '(')) {
        return std::nullopt;
    }
    return found;
}

// A quick test before the full scan: without a letter followed by a digit, with at most one "$"
// between them, a text holds no address.
bool hasLetterThenDigit(std::string_view text)
{
    for (std::size_t k = 0; k + 1 < text.size(); ++k) {
        if (!isAsciiLetter(text[k])) {
            continue;
        }
        const std::size_t next = text[k + 1] == '$' ? k + 2 : k + 1;
        if (next < text.size() && isDigit(text[next])) {
            return true;
        }
    }
    return false;
}

// Whether an A1 address ends right before `colon` and another starts right after it.
bool joinsTwoAddresses(std::string_view text, std::size_t colon)
{
    // Finds the start of the run of letters, digits and "$" before the colon, then tries each
    // position in it, as the address may begin inside: in "2A1:B3" the run is "2A1" and the
    // address starts at its second character.
    std::size_t start = colon;
    while (start > 0 &&
           (isAsciiLetter(text[start - 1]) || isDigit(text[start - 1]) || text[start - 1] == '$')) {
        --start;
    }
    bool before = false;
    for (std::size_t k = start; k < colon && !before; ++k) {
        const std::optional<A1> one = addressAt(text, k);
        before = one && one->end == colon;
    }
    return before && addressAt(text, colon + 1).has_value();
}

// Where the text after the label starts: past the last ":" that does not join a range.
std::size_t afterLabel(std::string_view text)
{
    // Searches from the end. In "D1: A1:B2" the colon of the range is passed over and the one
    // after "D1" ends the label, because a space follows it; D1 is then never replaced.
    for (std::size_t k = text.size(); k-- > 0;) {
        if (text[k] == ':' && !joinsTwoAddresses(text, k)) {
            return k + 1;
        }
    }
    return 0;
}

}  // namespace

BanDoDiaChi::BanDoDiaChi(std::vector<std::string> cotHienThi, const json::Array& rows)
    : cot_(std::move(cotHienThi))
{
    for (std::size_t k = 0; k < cot_.size(); ++k) {
        // A repeated column id keeps its first position.
        viTriCot_.emplace(cot_[k], k);
    }
    // The two extra slots are for the new row and the total. The new row's slot stays empty: with
    // three rows, the last a shown subtotal, the slots after the titles hold the first row, the
    // second, nothing, the third and the total.
    const std::size_t total = rows.size() + static_cast<std::size_t>(kSoDongTieuDe) + 2;
    dong_.resize(total);
    for (std::size_t k = 0; k < dongTieuDe().size(); ++k) {
        dong_[k] = std::string(dongTieuDe()[k]);
    }
    const bool trailingSubtotal = dongCuoiLaTongHien(rows);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The new row takes the number of a trailing shown subtotal, which moves one down.
        const bool moved = trailingSubtotal && k + 1 == rows.size();
        dong_[static_cast<std::size_t>(kSoDongTieuDe) + k + (moved ? 1 : 0)] =
            std::string(rows[k].get("id").stringOr());
    }
    dong_[total - 1] = std::string(kDongTong);
    for (std::size_t k = 0; k < dong_.size(); ++k) {
        // Empty slots get no number, so an empty id finds no row. A repeated id keeps the first of
        // its row numbers.
        if (!dong_[k].empty()) {
            soDong_.emplace(dong_[k], static_cast<int>(k + 1));
        }
    }
}

std::optional<std::string> BanDoDiaChi::idDong(int soDong) const
{
    if (soDong < 1 || static_cast<std::size_t>(soDong) > dong_.size()) {
        return std::nullopt;
    }
    const std::string& id = dong_[static_cast<std::size_t>(soDong - 1)];
    return id.empty() ? std::nullopt : std::optional(id);
}

std::optional<int> BanDoDiaChi::soDong(std::string_view dongId) const
{
    const auto found = soDong_.find(std::string(dongId));
    return found != soDong_.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<std::string> BanDoDiaChi::idCot(std::string_view chuCot) const
{
    const int index = columnIndex(chuCot);
    if (index < 0 || static_cast<std::size_t>(index) >= cot_.size()) {
        return std::nullopt;
    }
    return cot_[static_cast<std::size_t>(index)];
}

std::optional<std::string> BanDoDiaChi::chuCot(std::string_view cotId) const
{
    const auto found = viTriCot_.find(std::string(cotId));
    if (found == viTriCot_.end()) {
        return std::nullopt;
    }
    return columnLetters(static_cast<int>(found->second));
}

std::string luuThamChieu(std::string_view typed, const BanDoDiaChi& diaChi)
{
    if (!hasLetterThenDigit(typed)) {
        return std::string(typed);
    }
    const std::size_t start = afterLabel(typed);
    std::string out(typed.substr(0, start));
    out.reserve(typed.size() + 32);
    bool replaced = false;
    std::size_t k = start;
    while (k < typed.size()) {
        const char c = typed[k];
        if (c == '$' || isAsciiLetter(c)) {
            if (const std::optional<A1> one = standaloneAddressAt(typed, k)) {
                const std::optional<std::string> column = diaChi.idCot(one->letters);
                const std::optional<std::string> row = diaChi.idDong(one->row);
                if (column && row) {
                    out += '{';
                    out += *row;
                    out += '!';
                    out += *column;
                    out += '}';
                    replaced = true;
                } else {
                    // An address outside the grid stays as typed and is stepped over whole.
                    out.append(typed.substr(k, one->end - k));
                }
                k = one->end;
                continue;
            }
        }
        // Copy a whole word at once so that its inner letters are never taken for an address.
        const std::size_t from = k;
        // "$" is counted as part of a word here, though wordCharLength gives 0 for it. "2xL8" is
        // thus copied in one turn, while a sign such as "+" is copied alone and lets the next turn
        // try an address.
        std::size_t step = c == '$' ? 1 : wordCharLength(typed, k);
        if (step == 0) {
            ++k;
        }
        while (step > 0) {
            k += step;
            step = k >= typed.size() ? 0 : typed[k] == '$' ? 1 : wordCharLength(typed, k);
        }
        out.append(typed.substr(from, k - from));
    }
    // isFormula is asked about the rewritten text; where it says no, the typed text comes back
    // whole, without any reference in it.
    return replaced && isFormula(out) ? out : std::string(typed);
}

std::string hienThamChieu(std::string_view stored, const BanDoDiaChi& diaChi)
{
    std::string out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t open = stored.find('{', at);
        if (open == std::string_view::npos) {
            break;
        }
        // Stops at either brace. A second "{" before any "}" means that the first opens no
        // reference, so the text before it is copied and the search starts again there. Braces
        // without "!" between them are likewise kept as text.
        const std::size_t close = stored.find_first_of("{}", open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view inner = stored.substr(open + 1, close - open - 1);
        const std::size_t bang = inner.find('!');
        if (stored[close] == '{' || bang == std::string_view::npos) {
            out.append(stored.substr(at, close - at));
            at = close;
            continue;
        }
        out.append(stored.substr(at, open - at));
        const std::optional<int> row = diaChi.soDong(inner.substr(0, bang));
        const std::optional<std::string> column = diaChi.chuCot(inner.substr(bang + 1));
        if (row && column) {
            out += *column;
            out += std::to_string(*row);
        } else {
            out += "#REF!";
        }
        at = close + 1;
    }
    // `at` is still 0 only if nothing has been copied to `out`; otherwise the text after the last
    // handled brace remains to be added.
    if (at == 0) {
        return std::string(stored);
    }
    out.append(stored.substr(at));
    return out;
}

}  // namespace velor
