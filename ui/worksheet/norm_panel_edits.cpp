/*
 * Builds the changed document for each edit made in the norm panel and pairs it with a merge key.
 * The document passed in is never altered: each writer copies the map or row it touches, changes
 * the copy and sets it into a new document value. Consumption overrides sit on a single row, so
 * they go through the id lookup first; announced prices and norm coefficients are keyed at project
 * level and need no row.
 */
#include "ui/worksheet/norm_panel_edits.h"

#include "core/document/work_item.h"
#include "core/formula/measure.h"
#include "core/prices/ghi_gia.h"

namespace velor::ui {

namespace {

// A missing or non-object map starts out empty. Unlike the row version below, an empty text is
// kept as an entry here and not erased.
json::Value withMapEntry(const json::Value& duAn, std::string_view map, std::string_view key,
                         std::string_view text)
{
    const json::Object* document = duAn.asObject();
    if (document == nullptr) {
        return duAn;
    }
    const json::Object* entries = document->get(map).asObject();
    const json::Object current = entries != nullptr ? *entries : json::Object();
    return document->set(map, current.set(key, json::Value(std::string(text))));
}

// The row with one key of its map field set, or removed for an empty text; a map left empty goes.
json::Object withRowMapEntry(const json::Object& row, std::string_view map, std::string_view key,
                             std::string_view text)
{
    const json::Object* found = row.get(map).asObject();
    const json::Object entries = found != nullptr ? *found : json::Object();
    const json::Object changed =
        text.empty() ? entries.erase(key) : entries.set(key, json::Value(std::string(text)));
    if (changed.empty()) {
        return row.erase(map);
    }
    return row.set(map, changed);
}

}  // namespace

// An empty row id finds nothing, so it cannot match a row that lacks an id. When ids repeat, the
// first row wins.
std::optional<DongTimThay> timDong(const json::Value& duAn, std::string_view hangMucId,
                                   std::string_view dongId)
{
    const std::optional<std::size_t> item = viTriHangMuc(duAn, hangMucId);
    const json::Array* rows = item ? duAn.get("hangMuc")[*item].get("dong").asArray() : nullptr;
    if (rows == nullptr || dongId.empty()) {
        return std::nullopt;
    }
    for (std::size_t at = 0; at < rows->size(); ++at) {
        if ((*rows)[at].get("id").stringOr() == dongId) {
            return DongTimThay{*item, *rows, at};
        }
    }
    return std::nullopt;
}

std::optional<SuaDinhMuc> suaHaoPhi(const json::Value& duAn, std::string_view hangMucId,
                                    std::string_view dongId, std::string_view khoa,
                                    std::string_view typed)
{
    // Stays empty for an empty text, which withRowMapEntry takes as the order to remove the
    // override.
    std::string canonical;
    if (!typed.empty()) {
        const std::optional<Decimal> value = numberValue(typed);
        if (!value) {
            return std::nullopt;
        }
        canonical = value->toString();
    }
    const std::optional<DongTimThay> found = timDong(duAn, hangMucId, dongId);
    const json::Object* row = found ? found->dong[found->viTri].asObject() : nullptr;
    if (row == nullptr) {
        return std::nullopt;
    }
    // Rebuilt from the inside out: row, rows, work item, list of work items, document. The
    // unchecked pointers further down follow the path timDong has just read successfully.
    const json::Array rows =
        found->dong.set(found->viTri, withRowMapEntry(*row, "haoPhiSua", khoa, canonical));
    const json::Array items = duAn.get("hangMuc").asArray()->set(
        found->hangMuc, duAn.get("hangMuc")[found->hangMuc].asObject()->set("dong", rows));
    return SuaDinhMuc{duAn.asObject()->set("hangMuc", items),
                      std::string(dongId) + ":haoPhi." + std::string(khoa)};
}

// The summary sheets' price writer, so that a price typed here and one typed there are stored
// alike (and a document whose `giaThongBao` is not a map is left as it is).
SuaDinhMuc suaGiaThongBao(const json::Value& duAn, std::string_view maVatTu, std::string_view typed)
{
    // One string is both the address ghiGiaNhap writes to and the merge key, so it is moved out
    // only after that call.
    std::string target = "giaThongBao:" + std::string(maVatTu);
    json::Value next = ghiGiaNhap(duAn, target, typed);
    return {std::move(next), std::move(target)};
}

SuaDinhMuc suaHeSoDinhMuc(const json::Value& duAn, std::string_view nhom, std::string_view typed)
{
    return {withMapEntry(duAn, "heSoDinhMuc", nhom, typed), "heSoDM:" + std::string(nhom)};
}

}  // namespace velor::ui
