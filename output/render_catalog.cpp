/*
 * Builds the list of sheets a project can print and picks the ticked ones. The sheet registry is
 * filtered by print mode, then repeated for the project's work items, and sheetDaTich applies the
 * ticks stored under inAn to that catalog. Everything is worked out from the document on each
 * call, so keys of removed work items fall away by themselves.
 */
#include "output/render_catalog.h"

#include <algorithm>
#include <set>

#include "core/document/json.h"
#include "sheets/sheet_registry.h"

namespace velor::output {
namespace {

std::string textOf(const json::Value& value)
{
    const std::string* text = value.asString();
    return text != nullptr ? *text : std::string();
}

enum class Mode { Cay, TuyY };

// The registry's entries of that mode, project-wide or of a work item, in the mode's order.
std::vector<const sheets::SheetDangKy*> kinds(Mode mode, bool ofWorkItem)
{
    std::vector<const sheets::SheetDangKy*> out;
    for (const sheets::SheetDangKy& entry : sheets::tatCaSheet()) {
        const bool listed = mode == Mode::Cay ? entry.cay == sheets::InCay::Co
                                              : entry.thuTuTuyY != sheets::kKhongIn;
        if (listed && entry.theoHangMuc == ofWorkItem) {
            out.push_back(&entry);
        }
    }
    if (mode == Mode::TuyY) {
        // Stable, so entries with the same thuTuTuyY keep their registry order.
        std::stable_sort(out.begin(), out.end(),
                         [](const auto* a, const auto* b) { return a->thuTuTuyY < b->thuTuTuyY; });
    }
    return out;
}

std::vector<MucCatalog> catalog(const json::Value& duAn, Mode mode)
{
    std::vector<MucCatalog> entries;
    for (const sheets::SheetDangKy* kind : kinds(mode, false)) {
        // A project-wide sheet uses its kind as key and has an empty hmId, by which thuTuXuat
        // tells it apart.
        entries.push_back({kind->id, kind->tenIn, kind->id, {}});
    }
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        const std::vector<const sheets::SheetDangKy*> itemKinds = kinds(mode, true);
        for (const json::Value& item : *items) {
            const std::string id = textOf(item.get("id"));
            for (const sheets::SheetDangKy* kind : itemKinds) {
                // Items are the outer loop, so the sheets of one item stand together; the item's
                // id keeps keys apart, as in "thdt-hang-muc:a" and "thdt-hang-muc:b".
                entries.push_back({std::string(kind->id) + ":" + id, kind->tenIn, kind->id, id});
            }
        }
    }
    return entries;
}

}  // namespace

std::vector<MucCatalog> catalogCay(const json::Value& duAn)
{
    return catalog(duAn, Mode::Cay);
}

std::vector<MucCatalog> catalogTuyY(const json::Value& duAn)
{
    return catalog(duAn, Mode::TuyY);
}

bool cheDoTuyY(const json::Value& duAn)
{
    return textOf(duAn.get("inAn").get("cheDo")) == "tuy-y";
}

std::vector<MucCatalog> sheetDaTich(const json::Value& duAn)
{
    const json::Value& inAn = duAn.get("inAn");
    std::vector<MucCatalog> ticked;
    if (cheDoTuyY(duAn)) {
        const std::vector<MucCatalog> all = catalogTuyY(duAn);
        std::set<std::string> seen;
        // The stored order leads, not the catalog's. A key without an entry is dropped, and seen
        // lets a repeated key through once.
        for (const std::string& key : json::stringItems(inAn.get("thuTu"))) {
            for (const MucCatalog& entry : all) {
                if (entry.khoa == key && seen.insert(key).second) {
                    ticked.push_back(entry);
                }
            }
        }
        return ticked;
    }
    // Tree mode stores what was unticked, so the sheets of a newly added work item are ticked
    // without any change to the stored choices.
    const std::vector<std::string> unticked = json::stringItems(inAn.get("bo"));
    const std::set<std::string> left(unticked.begin(), unticked.end());
    for (MucCatalog& entry : catalogCay(duAn)) {
        if (!left.contains(entry.khoa)) {
            ticked.push_back(std::move(entry));
        }
    }
    return ticked;
}

std::string viTriSoCua(const json::Value& duAn)
{
    const std::string position = textOf(duAn.get("inAn").get("soTrang"));
    // An unknown position becomes empty text rather than being passed on.
    return position == "duoi-giua" || position == "duoi-phai" || position == "tren-giua"
               ? position
               : std::string();
}

}  // namespace velor::output
