/*
 * Writes and reads the text of cell references. The builders join keys, markers and bars between
 * braces; reading goes the other way, with cacThamChieu cutting the texts between braces out of a
 * formula and docThamChieu turning one such text into a ThamChieu. Nothing is escaped, so a "}"
 * inside a key ends the reference early.
 */
#include "sheets/reference.h"

#include "core/number/blanks.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace {

// A trailing bar gives a last empty part: "TONG|" splits into "TONG" and "", which docThamChieu
// then refuses. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> splitBars(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t bar = text.find('|');
        parts.push_back(trimBlanks(text.substr(0, bar)));
        if (bar == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(bar + 1);
    }
}

}  // namespace

std::string thamChieu(std::string_view key)
{
    return noi({"{", key, "}"});
}

std::string thamChieu(std::string_view key, std::string_view workItemId)
{
    return noi({"{", key, "@", workItemId, "}"});
}

std::string thamChieuBatKy(std::string_view key)
{
    return noi({"{", key, "@*}"});
}

std::string thamChieuSumIf(std::string_view columnKey, std::string_view conditionKey,
                           std::string_view sumColumnKey)
{
    return noi({"{SUMIF|", columnKey, "|", conditionKey, "|", sumColumnKey, "}"});
}

std::string thamChieuTong(std::string_view key)
{
    return noi({"{TONG|", key, "}"});
}

std::string tuyChon(std::string_view formula)
{
    return noi({"?", formula});
}

std::string khoaBangTinh(std::string_view rowId, std::string_view columnId)
{
    return noi({"o.", rowId, ".", columnId});
}

std::string thamChieuBangTinh(std::string_view rowId, std::string_view columnId)
{
    return tuyChon(thamChieu(khoaBangTinh(rowId, columnId)));
}

Alternative alternative(std::string_view text)
{
    if (text.starts_with('?')) {
        return {text.substr(1), true};
    }
    return {text, false};
}

// The prefix picks the kind before "@" is looked for, so an "@" in a SUMIF or TONG key stays part
// of that key. The bar must follow the word directly: "TONG |x" is read as a plain key.
std::optional<ThamChieu> docThamChieu(std::string_view inner)
{
    inner = trimBlanks(inner);
    ThamChieu reference;
    if (inner.starts_with("SUMIF|")) {
        const std::vector<std::string_view> parts = splitBars(inner);
        if (parts.size() != 4 || parts[1].empty() || parts[2].empty() || parts[3].empty()) {
            return std::nullopt;
        }
        reference.loai = LoaiThamChieu::SumIf;
        reference.cot = std::string(parts[1]);
        reference.dieuKien = std::string(parts[2]);
        reference.cotTong = std::string(parts[3]);
        return reference;
    }
    if (inner.starts_with("TONG|")) {
        const std::vector<std::string_view> parts = splitBars(inner);
        if (parts.size() != 2 || parts[1].empty()) {
            return std::nullopt;
        }
        reference.loai = LoaiThamChieu::Tong;
        reference.khoa = std::string(parts[1]);
        return reference;
    }
    // The last "@" divides the key from the work item, so "a@b@7" is key "a@b" in item "7". With
    // nothing after the "@", hangMuc stays empty as if none were named.
    const std::size_t at = inner.rfind('@');
    if (at != std::string_view::npos) {
        const std::string_view item = trimBlanks(inner.substr(at + 1));
        reference.batKy = item == "*";
        if (!reference.batKy) {
            reference.hangMuc = std::string(item);
        }
        inner = trimBlanks(inner.substr(0, at));
    }
    // Checked after the "@" part is cut off, so "@7" is refused too.
    if (inner.empty()) {
        return std::nullopt;
    }
    reference.khoa = std::string(inner);
    return reference;
}

std::vector<std::string_view> cacThamChieu(std::string_view formula)
{
    std::vector<std::string_view> found;
    std::size_t at = 0;
    // The first "}" closes a reference, whatever lies between: "{a{b}" yields the single text
    // "a{b".
    while ((at = formula.find('{', at)) != std::string_view::npos) {
        const std::size_t close = formula.find('}', at + 1);
        if (close == std::string_view::npos) {
            break;
        }
        found.push_back(formula.substr(at + 1, close - at - 1));
        at = close + 1;
    }
    return found;
}

}  // namespace velor::sheets
