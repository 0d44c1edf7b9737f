/*
 * Works out which merges a page shows and rewrites the document's `gopTrang` entry when the merge
 * button is pressed. `cacGop` lists the merges, `gopChua` finds the one holding a cell, and
 * `doiGop` uses both to choose between unmerging, merging and leaving things alone. User merges
 * live as range texts in `them`; a built merge can't be deleted from the page, so its top-left
 * address goes into `bo` instead.
 */
#include "ui/sheet_view/merge_toggle.h"

#include <algorithm>

#include "core/document/json.h"
#include "sheets/overlay_write.h"

namespace velor::ui {
namespace {

// An entry of `bo` matches by its parsed top-left corner or by its exact address text, so a whole
// range written there also removes the merge starting at that cell.
bool removed(const std::vector<std::string>& bo, std::size_t row, std::size_t column)
{
    const std::string address = diaChi(row, column);
    return std::any_of(bo.begin(), bo.end(),
                       [&](const std::string& text) {
                           const std::optional<Vung> at = docVung(text);
                           return at && at->tren == row && at->trai == column;
                       }) ||
           std::find(bo.begin(), bo.end(), address) != bo.end();
}

json::Value texts(const std::vector<std::string>& values)
{
    std::vector<json::Value> items(values.begin(), values.end());
    return json::Array(std::move(items));
}

}  // namespace

// Built merges come first and the user's after them; `gopChua` relies on this order.
std::vector<OGop> cacGop(const sheets::TrangDaPhu& page, const sheets::LopPhu& overlays)
{
    std::vector<OGop> merges;
    const sheets::Trang& built = page.goc;
    for (std::size_t r = 0; r < built.soDong(); ++r) {
        const sheets::Dong& row = built.row(r);
        for (std::size_t c = 0; c < row.o.size(); ++c) {
            const sheets::O& cell = row.o[c];
            if ((cell.gop > 0 || cell.gopDoc > 0) && !cell.biGop &&
                !removed(overlays.gopBo, r, c)) {
                // `gop` and `gopDoc` count the cells beyond the first, and the range ends are
                // inclusive: `gop` 2 at column 1 covers columns 1 to 3.
                merges.push_back({Vung{r, r + static_cast<std::size_t>(cell.gopDoc), c,
                                       c + static_cast<std::size_t>(cell.gop)},
                                  false});
            }
        }
    }
    for (const std::string& text : overlays.gopThem) {
        if (const std::optional<Vung> range = docVung(text); range && !range->motO()) {
            merges.push_back({*range, true});
        }
    }
    return merges;
}

// The result points into `merges`, so it is valid only while that vector lives unchanged.
const OGop* gopChua(const std::vector<OGop>& merges, std::size_t row, std::size_t column)
{
    // The user's merges are laid last, so they win over a built one at the same place.
    for (auto it = merges.rbegin(); it != merges.rend(); ++it) {
        if (it->vung.chua(row, column)) {
            return &*it;
        }
    }
    return nullptr;
}

json::Value doiGop(const json::Value& duAn, std::string_view sheetKey,
                   const sheets::TrangDaPhu& page, const Vung& selection)
{
    const sheets::LopPhu overlays = sheets::lopPhuCua(duAn, sheetKey);
    const std::vector<OGop> merges = cacGop(page, overlays);
    std::vector<std::string> them = overlays.gopThem;
    std::vector<std::string> bo = overlays.gopBo;
    // Compares parsed ranges rather than texts, so every entry for the same range goes.
    const auto dropUser = [&](const Vung& range) {
        std::erase_if(them, [&](const std::string& text) {
            const std::optional<Vung> at = docVung(text);
            return at && *at == range;
        });
    };
    const OGop* holding = gopChua(merges, selection.tren, selection.trai);
    if (holding != nullptr && (selection.motO() || selection == holding->vung)) {
        if (holding->cuaNguoiDung) {
            dropUser(holding->vung);
        } else {
            bo.push_back(diaChi(holding->vung.tren, holding->vung.trai));
        }
    } else if (selection.motO()) {
        return duAn;
    } else {
        // Growing by one merge can reach another already passed over, so the scan repeats until
        // nothing changes. Columns 0-1 touching a merge over 1-3 become 0-3, which may then cut a
        // merge at 3-4 and become 0-4.
        Vung grown = selection;
        for (bool changed = true; changed;) {
            changed = false;
            for (const OGop& merge : merges) {
                if (merge.vung.giao(grown) && !grown.baoTron(merge.vung)) {
                    grown = Vung{std::min(grown.tren, merge.vung.tren),
                                 std::max(grown.duoi, merge.vung.duoi),
                                 std::min(grown.trai, merge.vung.trai),
                                 std::max(grown.phai, merge.vung.phai)};
                    changed = true;
                }
            }
        }
        // Merges swallowed by the new range are dropped first, so that they don't overlap it.
        for (const OGop& merge : merges) {
            if (!merge.vung.giao(grown)) {
                continue;
            }
            if (merge.cuaNguoiDung) {
                dropUser(merge.vung);
            } else {
                bo.push_back(diaChi(merge.vung.tren, merge.vung.trai));
            }
        }
        them.push_back(vungSangChu(grown));
    }
    std::vector<std::string> unique;
    for (const std::string& address : bo) {
        if (std::find(unique.begin(), unique.end(), address) == unique.end()) {
            unique.push_back(address);
        }
    }
    // With both lists empty there is no record, and the sheet's key is erased below; `gopTrang`
    // itself goes once no sheet has an entry.
    std::optional<json::Value> record;
    if (!them.empty() || !unique.empty()) {
        json::Object entry;
        if (!them.empty()) {
            entry = entry.set("them", texts(them));
        }
        if (!unique.empty()) {
            entry = entry.set("bo", texts(unique));
        }
        record = json::Value(entry);
    }
    const json::Object* document = duAn.asObject();
    if (document == nullptr) {
        return duAn;
    }
    const json::Object* outer = duAn.get("gopTrang").asObject();
    json::Object field = outer != nullptr ? *outer : json::Object();
    field = record ? field.set(sheetKey, *record) : field.erase(sheetKey);
    return field.empty() ? json::Value(document->erase("gopTrang"))
                         : json::Value(document->set("gopTrang", json::Value(field)));
}

}  // namespace velor::ui
