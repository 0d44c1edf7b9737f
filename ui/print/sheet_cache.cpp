/*
 * Keeps prepared sheets by catalog key for as long as the inputs they were built from stay the
 * same. Each lookup first passes the document through follow, which empties the map when those
 * inputs differ. One mutex guards inputs, map and generation counter, while the building itself
 * runs unlocked; the counter then tells whether a finished sheet still belongs in the map.
 */
#include "ui/print/sheet_cache.h"

#include "output/render_measure.h"
#include "output/render_worksheet.h"
#include "sheets/prepared_sheet.h"
#include "sheets/sheet_registry.h"
#include "ui/view_settings.h"

namespace velor::ui {

DungSheet dungSheetMacDinh(TraMaChungPtr traMa)
{
    // View settings and the norm-code lookup are fetched at each call, so a sheet is built with
    // those in force then.
    return [traMa = std::move(traMa)](const json::Value& duAn, const output::MucCatalog& entry) {
        const std::vector<std::string> xem = storedViewSettings(sheets::idCuaKhoa(entry.khoa));
        return output::chuanBiSheetHangMuc(duAn, entry.khoa, entry.ten, traMa->lay(),
                                           output::doChuChung(), xem);
    };
}

SheetCache::Inputs SheetCache::inputsOf(const json::Value& duAn)
{
    Inputs inputs;
    inputs.le = sheets::leCua(duAn);
    inputs.xem = storedViewSettingsText();
    if (const json::Object* members = duAn.asObject()) {
        for (std::size_t i = 0; i < members->size(); ++i) {
            const std::string_view key = members->keyAt(i);
            // A change under these two keys alone keeps the cached sheets, unless it alters the
            // margins, which are compared separately.
            if (key != "inAn" && key != "xuatExcel") {
                inputs.members.emplace_back(std::string(key), members->valueAt(i));
            }
        }
    }
    return inputs;
}

bool SheetCache::same(const Inputs& a, const Inputs& b)
{
    // The size check must precede std::equal, which would otherwise read past the end of a shorter
    // b.
    return a.le == b.le && a.xem == b.xem && a.members.size() == b.members.size() &&
           std::equal(a.members.begin(), a.members.end(), b.members.begin(),
                      [](const auto& x, const auto& y) {
                          return x.first == y.first && x.second.sameAs(y.second);
                      });
}

// The caller must hold mutex_.
void SheetCache::follow(const json::Value& duAn)
{
    Inputs now = inputsOf(duAn);
    if (!inputs_ || !same(*inputs_, now)) {
        inputs_ = std::move(now);
        sheets_.clear();
        ++generation_;
    }
}

// An empty optional means not cached; a cached null sheet comes back as an optional holding null.
std::optional<output::SheetInPtr> SheetCache::daCo(const json::Value& duAn, const std::string& khoa)
{
    const std::lock_guard lock(mutex_);
    follow(duAn);
    const auto found = sheets_.find(khoa);
    return found == sheets_.end() ? std::nullopt : std::optional(found->second);
}

output::SheetInPtr SheetCache::lay(const json::Value& duAn, const output::MucCatalog& entry)
{
    unsigned generation = 0;
    {
        const std::lock_guard lock(mutex_);
        follow(duAn);
        const auto found = sheets_.find(entry.khoa);
        if (found != sheets_.end()) {
            return found->second;
        }
        generation = generation_;
    }
    // Prepared outside the lock, so that the window's reads never wait behind a long sheet.
    output::SheetInPtr sheet = dung_ ? dung_(duAn, entry) : nullptr;
    const std::lock_guard lock(mutex_);
    // If the generation went from 4 to 5 during the build, the sheet is returned but not stored.
    // When two threads build the same key, emplace keeps the first.
    if (generation == generation_) {
        sheets_.emplace(entry.khoa, sheet);
    }
    return sheet;
}

std::vector<output::SheetInPtr> SheetCache::layHet(const json::Value& duAn,
                                                   const std::vector<output::MucCatalog>& entries)
{
    std::vector<output::SheetInPtr> sheets;
    for (const output::MucCatalog& entry : entries) {
        if (output::SheetInPtr sheet = lay(duAn, entry)) {
            sheets.push_back(std::move(sheet));
        }
    }
    return sheets;
}

void SheetCache::quenHet()
{
    const std::lock_guard lock(mutex_);
    inputs_.reset();
    sheets_.clear();
    // Keeps sheets still being built from entering the emptied map.
    ++generation_;
}

}  // namespace velor::ui
