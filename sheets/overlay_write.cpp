/*
 * Writes hand edits into a project document and returns the changed copy. The public writers
 * prepare a value, or none to remove it, and pass it to ghiMucTrang, which rebuilds the field,
 * sheet and key levels through withMember. An emptied level comes back as null, which makes the
 * level above drop its entry.
 */
#include "sheets/overlay_write.h"

#include <algorithm>
#include <cmath>

#include "core/document/json.h"
#include "sheets/overlays.h"

namespace velor::sheets {
namespace {

// A parent that is not an object counts as empty, so a malformed level is replaced on the first
// write.
json::Value withMember(const json::Value& parent, std::string_view key,
                       std::optional<json::Value> value)
{
    const json::Object* object = parent.asObject();
    const json::Object base = object != nullptr ? *object : json::Object();
    json::Object changed = value ? base.set(key, std::move(*value)) : base.erase(key);
    return changed.empty() ? json::Value() : json::Value(std::move(changed));
}

// Needs a length that is present; both callers test for it. 30.6 becomes 31 and 3 is raised to 8.
json::Value size(std::optional<double> length)
{
    return std::max(static_cast<double>(kCoNhoNhat), std::round(*length));
}

}  // namespace

json::Value ghiMucTrang(const json::Value& duAn, std::string_view field, std::string_view sheetKey,
                        std::string_view key, std::optional<json::Value> value)
{
    const json::Value& outer = duAn.get(field);
    // Removing the last key of a sheet makes `inner` null, which removes the sheet; if that was
    // the last sheet, `changedOuter` is null and the field goes too.
    const json::Value inner = withMember(outer.get(sheetKey), key, std::move(value));
    const json::Value changedOuter =
        withMember(outer, sheetKey, inner.isNull() ? std::nullopt : std::optional(inner));
    const json::Object* document = duAn.asObject();
    // A document that is not an object is returned unchanged.
    if (document == nullptr) {
        return duAn;
    }
    return changedOuter.isNull() ? json::Value(document->erase(field))
                                 : json::Value(document->set(field, changedOuter));
}

json::Value ghiNoiDung(const json::Value& duAn, std::string_view sheetKey, std::string_view address,
                       std::string_view text, std::string_view baseText)
{
    return ghiMucTrang(duAn, "noiDungTrang", sheetKey, address,
                       text == baseText ? std::nullopt : std::optional(json::Value(text)));
}

json::Value ghiDinhDang(const json::Value& duAn, std::string_view sheetKey,
                        std::span<const OChon> cells, std::span<const GiaTriKieu> partial)
{
    json::Value document = duAn;
    for (const OChon& cell : cells) {
        // Reads from the running `document` rather than `duAn`, so an address listed twice builds
        // on its first change.
        DinhDang override =
            DinhDang::fromJson(document.get("dinhDangTrang").get(sheetKey).get(cell.diaChi));
        for (const GiaTriKieu& one : partial) {
            if (!one.giaTri.empty()) {
                override = override.with(one.khoa, one.giaTri);
            } else if (cell.kieuGoc.has(one.khoa)) {
                // Removing the key would let the built style show through again. If the cell is
                // built bold, clearing bold must store the default to win the merge in
                // TrangDaPhu::kieu.
                override = override.with(one.khoa, macDinh(one.khoa));
            } else {
                override = override.with(one.khoa, {});
            }
        }
        document = ghiMucTrang(document, "dinhDangTrang", sheetKey, cell.diaChi,
                               override.empty() ? std::nullopt
                                                : std::optional(json::Value(override.toJson())));
    }
    return document;
}

json::Value xoaDinhDang(const json::Value& duAn, std::string_view sheetKey,
                        std::span<const std::string> addresses)
{
    json::Value document = duAn;
    for (const std::string& address : addresses) {
        document = ghiMucTrang(document, "dinhDangTrang", sheetKey, address, std::nullopt);
    }
    return document;
}

// The key stays one-based in the document; reading it back through lopPhuCua gives a zero-based
// row.
json::Value ghiCaoDong(const json::Value& duAn, std::string_view sheetKey, int rowNumber,
                       std::optional<double> height)
{
    return ghiMucTrang(duAn, "caoDongTrang", sheetKey, std::to_string(rowNumber),
                       height ? std::optional(size(height)) : std::nullopt);
}

json::Value ghiRongCot(const json::Value& duAn, std::string_view sheetKey, int columnNumber,
                       std::optional<double> width)
{
    return ghiMucTrang(duAn, "rongCotTrang", sheetKey, std::to_string(columnNumber),
                       width ? std::optional(size(width)) : std::nullopt);
}

}  // namespace velor::sheets
