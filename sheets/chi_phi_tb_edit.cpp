/*
 * Turns one typed edit or one command on the equipment sheet into a changed document and leaves
 * the document passed in untouched. An edit key is parsed into a path below "thietBi", and the
 * text is stored there through the shared typed-text helpers. The line commands read the list
 * through linesOf and write a whole new list back at the same place. Edits and the deletion answer
 * with nothing when there is no change to submit.
 */
#include "sheets/chi_phi_tb_edit.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "core/costs/thiet_bi.h"
#include "core/document/ids.h"
#include "core/document/json.h"
#include "sheets/typed_store.h"

namespace velor::sheets {
namespace {

constexpr std::array<std::string_view, 6> kLineFields = {"ma",      "ten",    "donVi",
                                                         "soLuong", "donGia", "thue"};

bool oneOf(std::string_view field, std::span<const std::string_view> fields)
{
    return std::ranges::find(fields, field) != fields.end();
}

// "a:b" split at its last ":"; nothing without one.
std::optional<std::pair<std::string_view, std::string_view>> splitLast(std::string_view text)
{
    // Splitting at the last colon lets a line id contain colons itself: "a:b:donGia" gives id
    // "a:b" and field "donGia".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{text.substr(0, colon), text.substr(colon + 1)};
}

const json::Array& linesOf(const json::Value& duAn)
{
    // The static empty array gives callers a valid reference when the project has no equipment
    // list; otherwise the reference points into duAn, which must outlive it.
    static const json::Array none;
    const json::Array* lines = duAn.get("thietBi").get("dong").asArray();
    return lines != nullptr ? *lines : none;
}

}  // namespace

std::optional<json::Value> suaChiPhiThietBi(const json::Value& duAn, std::string_view editKey,
                                            std::string_view typed)
{
    if (editKey.starts_with(kSuaThietBi)) {
        const auto parts = splitLast(editKey.substr(kSuaThietBi.size()));
        // The field is checked against the fixed list before it becomes part of a path, so a key
        // cannot create an arbitrary field. A command tag such as "tb:them" also ends here, having
        // no second colon.
        if (!parts || parts->first.empty() || !oneOf(parts->second, kLineFields)) {
            return std::nullopt;
        }
        const json::Array& lines = linesOf(duAn);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (lines[k].get("id").stringOr() == parts->first) {
                const json::PathStep path[] = {"thietBi", "dong", k, parts->second};
                return neuKhac(duAn, ghiVanBanGo(duAn, path, typed, 4));
            }
        }
        return std::nullopt;
    }
    if (editKey.starts_with(kSuaKhoanThietBi)) {
        const auto parts = splitLast(editKey.substr(kSuaKhoanThietBi.size()));
        static constexpr std::array<std::string_view, 2> fields = {"truoc", "thue"};
        // Items 1 and 2 are absent because their costs come from detail lines; "khoan:3:thue"
        // writes to thietBi/khoan/3/thue.
        static constexpr std::array<std::string_view, 7> items = {"3", "4", "5", "6",
                                                                  "7", "8", "9"};
        if (!parts || !oneOf(parts->first, items) || !oneOf(parts->second, fields)) {
            return std::nullopt;
        }
        const json::PathStep path[] = {"thietBi", "khoan", parts->first, parts->second};
        return neuKhac(duAn, ghiVanBanGo(duAn, path, typed, 2));
    }
    return std::nullopt;
}

DongThemMoi themDongThietBi(const json::Value& duAn, int khoan)
{
    const json::Array& lines = linesOf(duAn);
    std::size_t at = lines.size();
    // Scanning from the end finds the last line of the item, and k is already one past it. With
    // items 1, 1, 2 and khoan 1, the match comes at k = 2, so the new line goes between the second
    // 1 and the 2.
    for (std::size_t k = lines.size(); k > 0; --k) {
        const json::Value& item = lines[k - 1].get("khoan");
        // The item may be stored as a number or as its text, so both forms are compared.
        if (item.numberOr(0) == khoan || item.stringOr() == std::to_string(khoan)) {
            at = k;
            break;
        }
    }
    std::string id = newId(lines);
    const json::Value line = json::Object{{"id", id}, {"khoan", khoan}};
    return {json::setIn(duAn, {"thietBi", "dong"}, lines.insert(at, line)), std::move(id)};
}

std::size_t soDongThietBiTrong(const json::Value& duAn)
{
    std::size_t count = 0;
    for (const json::Value& line : linesOf(duAn)) {
        count += dongThietBiTrong(line) ? 1U : 0U;
    }
    return count;
}

std::optional<json::Value> xoaDongThietBiTrong(const json::Value& duAn)
{
    const json::Array& lines = linesOf(duAn);
    std::vector<json::Value> kept;
    kept.reserve(lines.size());
    for (const json::Value& line : lines) {
        if (!dongThietBiTrong(line)) {
            kept.push_back(line);
        }
    }
    // Equal sizes mean no line was dropped, so the caller gets nothing to submit.
    if (kept.size() == lines.size()) {
        return std::nullopt;
    }
    return json::setIn(duAn, {"thietBi", "dong"}, json::Array(std::move(kept)));
}

}  // namespace velor::sheets
