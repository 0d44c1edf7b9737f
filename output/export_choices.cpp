/*
 * Reads and writes the export choices kept in the document and puts the ticked sheets in writing
 * order. The document is taken as const and each change is returned as a new value, so a caller
 * has to keep the result. Reads fall back when nothing is stored: to CachXuat::LienKet for the
 * mode, and to the sheets ticked for printing. The order is built over the free print catalog,
 * also in tree mode.
 */
#include "output/export_choices.h"

#include <algorithm>

#include "core/document/json.h"

namespace velor::output {

namespace {

constexpr std::string_view kTomTat = "thdt-hang-muc";

}  // namespace

xlsx::CachXuat cachXuatCua(const json::Value& duAn)
{
    return xlsx::cachXuatTheoTen(duAn.get(kExportChoicesKey).get("cach").stringOr())
        .value_or(xlsx::CachXuat::LienKet);
}

json::Value datCachXuat(const json::Value& duAn, xlsx::CachXuat cach)
{
    return json::setIn(duAn, {kExportChoicesKey, "cach"},
                       json::Value(cach == xlsx::CachXuat::SoChet ? "so-chet" : "lien-ket"));
}

std::set<std::string> xuatDaTich(const json::Value& duAn)
{
    std::set<std::string> keys;
    // A stored list counts even when empty: it means nothing is ticked, and the print choices are
    // not asked.
    if (const json::Array* list = duAn.get(kExportChoicesKey).get("sheet").asArray()) {
        for (const json::Value& key : *list) {
            if (const std::string* text = key.asString()) {
                keys.insert(*text);
            }
        }
        return keys;
    }
    for (const MucCatalog& entry : sheetDaTich(duAn)) {
        keys.insert(entry.khoa);
    }
    return keys;
}

json::Value tichXuat(const json::Value& duAn, std::span<const std::string> keys, bool tich)
{
    // Starts from the ticks in force, so the first change carries the print choices over into the
    // stored list.
    std::set<std::string> ticked = xuatDaTich(duAn);
    for (const std::string& key : keys) {
        tich ? static_cast<void>(ticked.insert(key)) : static_cast<void>(ticked.erase(key));
    }
    std::vector<json::Value> list;
    // Going through the catalog stores the keys in catalog order and drops those that have no
    // entry in it.
    for (const MucCatalog& entry : catalogTuyY(duAn)) {
        if (ticked.contains(entry.khoa)) {
            list.emplace_back(entry.khoa);
        }
    }
    return json::setIn(duAn, {kExportChoicesKey, "sheet"},
                       json::Value(json::Array(std::move(list))));
}

std::vector<MucCatalog> thuTuXuat(const json::Value& duAn)
{
    return thuTuXuat(duAn, xuatDaTich(duAn));
}

std::vector<MucCatalog> thuTuXuat(const json::Value& duAn, const std::set<std::string>& ticked)
{
    const std::vector<MucCatalog> all = catalogTuyY(duAn);
    std::vector<MucCatalog> order;
    const auto add = [&order](const MucCatalog& entry) {
        // The first add of a key fixes its place, so the passes below may offer an entry again.
        if (std::none_of(order.begin(), order.end(),
                         [&entry](const auto& held) { return held.khoa == entry.khoa; })) {
            order.push_back(entry);
        }
    };
    if (cheDoTuyY(duAn)) {
        for (const MucCatalog& entry : sheetDaTich(duAn)) {
            add(entry);
        }
        for (const MucCatalog& entry : all) {
            add(entry);
        }
    } else {
        for (const MucCatalog& entry : all) {
            if (entry.hmId.empty()) {
                add(entry);
            }
        }
        std::vector<std::string> items;
        for (const MucCatalog& entry : all) {
            if (!entry.hmId.empty() &&
                std::find(items.begin(), items.end(), entry.hmId) == items.end()) {
                items.push_back(entry.hmId);
            }
        }
        for (const std::string& item : items) {
            for (const MucCatalog& entry : all) {
                if (entry.hmId == item && entry.loai == kTomTat) {
                    add(entry);
                }
            }
            // The summary comes up again here and add passes over it.
            for (const MucCatalog& entry : all) {
                if (entry.hmId == item) {
                    add(entry);
                }
            }
        }
    }
    // Filtered last, so that an export tick decides whether a sheet appears but not where.
    std::erase_if(order, [&ticked](const auto& entry) { return !ticked.contains(entry.khoa); });
    return order;
}

}  // namespace velor::output
