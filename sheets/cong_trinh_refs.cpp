/*
 * Rewrites references stored in worksheet texts into two other notations. Display goes through the
 * address map, built from the item's rows and the ids of the displayed columns in page order. Link
 * formulas go through the local scanner, which needs no map and yields page reference keys. Text
 * outside a reference passes through unchanged on the scanner's path.
 */
#include "sheets/cong_trinh_refs.h"

#include "sheets/reference.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace {

struct Internal {
    std::string_view row;
    std::string_view column;
};

// Calls `write` for every "{row!column}" of the text and copies everything else to `out`.
template <class Write>
std::string rewrite(std::string_view text, Write&& write)
{
    // For "{r1!kl}*2" the braces sit at 0 and 6, so `write` gets row "r1" and column "kl", and
    // "*2" is copied by the final append.
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
        // An opening brace that is never closed ends the scan; the final append then copies it
        // with the rest of the text.
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view inner = text.substr(open + 1, close - open - 1);
        const std::size_t bang = inner.find('!');
        out.append(text.substr(at, open - at));
        // A span without "!" or with a second "{" inside is no reference and is copied with its
        // braces.
        if (bang == std::string_view::npos || inner.find('{') != std::string_view::npos) {
            out.append(text.substr(open, close + 1 - open));
        } else {
            write(out, Internal{inner.substr(0, bang), inner.substr(bang + 1)});
        }
        at = close + 1;
    }
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

}  // namespace

std::string idDongDau(std::string_view name)
{
    return noi({"__dau_", name, "__"});
}

namespace {

std::vector<std::string> columnIds(std::span<const CotHien> displayed)
{
    std::vector<std::string> ids;
    ids.reserve(displayed.size());
    for (const CotHien& column : displayed) {
        ids.emplace_back(column.cot->id);
    }
    return ids;
}

}  // namespace

DiaChiBangTinh::DiaChiBangTinh(const json::Array& rows, std::span<const CotHien> displayed)
    : grid_(columnIds(displayed), rows)
{
}

std::optional<int> DiaChiBangTinh::soDong(std::string_view rowId) const
{
    return grid_.soDong(rowId);
}

std::optional<std::string> DiaChiBangTinh::chuCot(std::string_view columnId) const
{
    return grid_.chuCot(columnId);
}

std::string DiaChiBangTinh::hienA1(std::string_view text) const
{
    return coThamChieuTrong(text) ? hienThamChieu(text, grid_) : std::string(text);
}

std::string thanhKhoaLienKet(std::string_view text)
{
    return rewrite(text, [](std::string& out, Internal reference) {
        out += thamChieu(khoaBangTinh(reference.row, reference.column));
    });
}

bool coThamChieuTrong(std::string_view text)
{
    // A cheap filter rather than a parse: it only asks for "!" and "}" somewhere after the first
    // "{", so ordinary texts skip the conversion.
    const std::size_t open = text.find('{');
    return open != std::string_view::npos && text.find('!', open) != std::string_view::npos &&
           text.find('}', open) != std::string_view::npos;
}

}  // namespace velor::sheets
