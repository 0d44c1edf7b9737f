#include "sheets/cong_trinh_refs.h"

#include <array>

#include "core/formula/cell_address.h"
#include "sheets/reference.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace {

constexpr std::array<std::string_view, 6> kTitleRows = {"tieuDe",  "thongTu", "congTrinh",
                                                        "hangMuc", "cot1",    "cot2"};

struct Internal {
    std::string_view row;
    std::string_view column;
};

// Calls `write` for every "{row!column}" of the text and copies everything else to `out`.
template <class Write>
std::string rewrite(std::string_view text, Write&& write)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view inner = text.substr(open + 1, close - open - 1);
        const std::size_t bang = inner.find('!');
        out.append(text.substr(at, open - at));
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

DiaChiBangTinh::DiaChiBangTinh(const json::Array& rows, std::span<const CotHien> displayed)
{
    static const std::array<std::string, 6> titleIds = [] {
        std::array<std::string, 6> ids;
        for (std::size_t k = 0; k < kTitleRows.size(); ++k) {
            ids[k] = idDongDau(kTitleRows[k]);
        }
        return ids;
    }();
    for (std::size_t k = 0; k < titleIds.size(); ++k) {
        rows_.emplace(titleIds[k], static_cast<int>(k + 1));
    }
    const int count = static_cast<int>(rows.size());
    int number = 7;
    for (const json::Value& row : rows) {
        rows_.emplace(row.get("id").stringOr(), number++);
    }
    if (count > 0) {
        const json::Value& last = rows[rows.size() - 1];
        if (last.get("loai").stringOr() == "tongnhom" && !last.get("an").boolOr(false)) {
            rows_[last.get("id").stringOr()] = count + 7;
        }
    }
    totalRow_ = count + 8;
    rows_.emplace(kIdDongTong, totalRow_);
    for (std::size_t k = 0; k < displayed.size(); ++k) {
        columns_.emplace(displayed[k].cot->id, static_cast<int>(k));
    }
}

std::optional<int> DiaChiBangTinh::soDong(std::string_view rowId) const
{
    const auto found = rows_.find(rowId);
    return found != rows_.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<std::string> DiaChiBangTinh::chuCot(std::string_view columnId) const
{
    const auto found = columns_.find(columnId);
    return found != columns_.end() ? std::optional(columnLetters(found->second)) : std::nullopt;
}

std::string DiaChiBangTinh::hienA1(std::string_view text) const
{
    if (!coThamChieuTrong(text)) {
        return std::string(text);
    }
    return rewrite(text, [this](std::string& out, Internal reference) {
        const std::optional<int> row = soDong(reference.row);
        const std::optional<std::string> column = chuCot(reference.column);
        if (row && column) {
            out += *column;
            out += std::to_string(*row);
        } else {
            out += "#REF!";
        }
    });
}

std::string thanhKhoaLienKet(std::string_view text)
{
    return rewrite(text, [](std::string& out, Internal reference) {
        out += thamChieu(khoaBangTinh(reference.row, reference.column));
    });
}

bool coThamChieuTrong(std::string_view text)
{
    const std::size_t open = text.find('{');
    return open != std::string_view::npos && text.find('!', open) != std::string_view::npos &&
           text.find('}', open) != std::string_view::npos;
}

}  // namespace velor::sheets
