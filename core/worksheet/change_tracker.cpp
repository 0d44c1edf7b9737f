/*
 * Follows the document from edit to edit and keeps, for the sheets the user has opened, a list of
 * values that other sheets' edits changed. doiTaiLieu drives it: it has the caller's function
 * compute a snapshot, compares that with the previous one, replaces the stored snapshot, then
 * merges the differences into the reports. Changes that do not follow a recent press skip the
 * comparison and just bring existing entries up to date. The stored document and snapshot belong
 * together, with daChup_ telling whether the snapshot has been computed yet. Reports left without
 * entries are removed, so a report that exists has something to show.
 */
#include "core/worksheet/change_tracker.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/document/undo_description.h"

namespace velor {
namespace {

constexpr std::string_view kPrintChoices = "inAn";
constexpr std::string_view kExportChoices = "xuatExcel";

bool isChoice(std::string_view key)
{
    return key == kPrintChoices || key == kExportChoices;
}

// Key within the group -> its value, for a group compared or looked up.
using GroupIndex = std::unordered_map<std::string_view, const GiaTriTheoDoi*>;

// The index views the group's strings and points at its values, so the group must outlive it
// unchanged. When a key occurs twice, the first value wins.
GroupIndex indexOf(const NhomTheoDoi& group)
{
    GroupIndex index;
    index.reserve(group.muc.size());
    for (const GiaTriTheoDoi& value : group.muc) {
        index.try_emplace(value.khoa, &value);
    }
    return index;
}

using GroupsByPrefix = std::map<std::string, const NhomTheoDoi*, std::less<>>;

// Holds plain pointers, so the snapshot must stay alive while the map is used. The first group
// with a given prefix wins.
GroupsByPrefix byPrefix(const AnhChupTheoDoi& snapshot)
{
    GroupsByPrefix out;
    for (const auto& group : snapshot) {
        out.try_emplace(group->tienTo(), group.get());
    }
    return out;
}

void compareGroups(const std::string& prefix, const NhomTheoDoi* before, const NhomTheoDoi* after,
                   std::vector<SoDoi>& out)
{
    // Stands in for a missing group: its empty list makes every value of the other side new or
    // gone, and its empty sheetId serves as a lasting empty string for the references below.
    static const NhomTheoDoi none;
    const NhomTheoDoi& a = before != nullptr ? *before : none;
    const NhomTheoDoi& b = after != nullptr ? *after : none;
    const auto report = [&](const GiaTriTheoDoi* old, const GiaTriTheoDoi* now) {
        const std::string& oldText = old != nullptr ? old->giaTri : none.sheetId;
        const std::string& newText = now != nullptr ? now->giaTri : none.sheetId;
        // Compares text alone, so a changed label is not reported, nor is a value that appears or
        // goes away while empty.
        if (oldText == newText) {
            return;
        }
        // One of the two is non-null in every call below; the new value's label is preferred.
        const GiaTriTheoDoi& named = now != nullptr ? *now : *old;
        out.push_back({prefix + named.khoa, named.nhan, oldText, newText});
    };
    // The usual case, an edit that changed values but no keys: the same keys in the same order.
    const bool sameKeys =
        a.muc.size() == b.muc.size() &&
        std::equal(a.muc.begin(), a.muc.end(), b.muc.begin(),
                   [](const GiaTriTheoDoi& x, const GiaTriTheoDoi& y) { return x.khoa == y.khoa; });
    if (sameKeys) {
        for (std::size_t i = 0; i < a.muc.size(); ++i) {
            report(&a.muc[i], &b.muc[i]);
        }
        return;
    }
    const GroupIndex old = indexOf(a);
    const GroupIndex now = indexOf(b);
    for (const GiaTriTheoDoi& value : b.muc) {
        const auto found = old.find(value.khoa);
        report(found != old.end() ? found->second : nullptr, &value);
    }
    // Keys present on both sides were handled by the loop above, which leaves those that went
    // away.
    for (const GiaTriTheoDoi& value : a.muc) {
        if (!now.contains(value.khoa)) {
            report(&value, nullptr);
        }
    }
}

// The current values of a snapshot by full key, looked up group by group.
class Lookup {
public:
    explicit Lookup(const AnhChupTheoDoi& snapshot) : groups_(byPrefix(snapshot)) {}

    const GiaTriTheoDoi* find(std::string_view key)
    {
        // The prefix ends at the second '|': sheet ids and work item ids hold none.
        const std::size_t first = key.find('|');
        const std::size_t second =
            first == std::string_view::npos ? first : key.find('|', first + 1);
        if (second == std::string_view::npos) {
            return nullptr;
        }
        // The second '|' is kept because tienTo() ends with one: "s1|w2|kl" looks up group
        // "s1|w2|" and then key "kl".
        const auto group = groups_.find(key.substr(0, second + 1));
        if (group == groups_.end()) {
            return nullptr;
        }
        // A group is indexed the first time one of its keys is asked for, so a few entries do not
        // cost an index of the whole snapshot.
        auto [index, made] = indexes_.try_emplace(group->second);
        if (made) {
            index->second = indexOf(*group->second);
        }
        const auto found = index->second.find(key.substr(second + 1));
        return found != index->second.end() ? found->second : nullptr;
    }

private:
    GroupsByPrefix groups_;
    std::unordered_map<const NhomTheoDoi*, GroupIndex> indexes_;
};

void dropUnchanged(std::vector<SoDoi>& entries)
{
    std::erase_if(entries, [](const SoDoi& entry) { return entry.cu == entry.moi; });
}

}  // namespace

bool chiDoiInXuat(const json::Value& truoc, const json::Value& sau)
{
    const json::Object* before = truoc.asObject();
    const json::Object* after = sau.asObject();
    if (before == nullptr || after == nullptr) {
        return false;
    }
    std::size_t kept = 0;
    for (const auto& [key, value] : *after) {
        if (isChoice(key)) {
            continue;
        }
        const json::Value* old = before->find(key);
        if (old == nullptr || !old->sameAs(value)) {
            return false;
        }
        ++kept;
    }
    // Every kept key was found in the old document, so equal counts mean that nothing else was
    // removed. With old keys a, b and inAn and new key a, kept is 1 but 3 - 1 is 2, so the answer
    // is false.
    const auto choices = static_cast<std::size_t>(before->contains(kPrintChoices)) +
                         static_cast<std::size_t>(before->contains(kExportChoices));
    return before->size() - choices == kept;
}

std::map<std::string, std::vector<SoDoi>, std::less<>> khacBiet(const AnhChupTheoDoi& truoc,
                                                                const AnhChupTheoDoi& sau)
{
    std::map<std::string, std::vector<SoDoi>, std::less<>> out;
    const GroupsByPrefix before = byPrefix(truoc);
    const GroupsByPrefix after = byPrefix(sau);
    const auto compare = [&](const std::string& prefix, const NhomTheoDoi* a,
                             const NhomTheoDoi* b) {
        // The same pointer means a group shared by both snapshots, which cannot differ; this keeps
        // a small edit cheap.
        if (a == b) {
            return;
        }
        std::vector<SoDoi> found;
        compareGroups(prefix, a, b, found);
        if (!found.empty()) {
            // A sheet has one group per work item, and their changes are gathered in one list.
            // Sheets without changes get no key.
            auto& list = out[(b != nullptr ? b : a)->sheetId];
            std::move(found.begin(), found.end(), std::back_inserter(list));
        }
    };
    for (const auto& [prefix, group] : after) {
        const auto old = before.find(prefix);
        compare(prefix, old != before.end() ? old->second : nullptr, group);
    }
    for (const auto& [prefix, group] : before) {
        if (!after.contains(prefix)) {
            compare(prefix, group, nullptr);
        }
    }
    return out;
}

void TheoDoiThayDoi::moSheet(std::string_view sheetId)
{
    // Sheets missing from this set are passed over by mergeChanges, so a sheet gathers no report
    // before it is opened.
    if (!daMo_.contains(sheetId)) {
        daMo_.emplace(sheetId);
    }
}

void TheoDoiThayDoi::doiTaiLieu(const json::Value& duAn, const ThayDoi& thayDoi,
                                const TinhAnhChup& tinh)
{
    // Reports and opened sheets of the previous project mean nothing in the new one. The sheet now
    // in view counts as opened at once, and clearing duAn_ leads into the first-document branch
    // below.
    if (datLai_) {
        datLai_ = false;
        duAn_.reset();
        anhChup_.clear();
        baoCao_.clear();
        daMo_.clear();
        daMo_.emplace(thayDoi.sheetDangSua);
    }
    if (!duAn_) {
        // Its values are worked out when the next change is compared with it: an opened
        // document is computed in the background first, and then found in the memos.
        duAn_ = duAn;
        daChup_ = false;
        return;
    }
    if (duAn_->sameAs(duAn) || chiDoiInXuat(*duAn_, duAn)) {
        // The print and export choices change no number; the snapshot stays with the document it
        // was taken from, so that the next real edit is told against it.
        return;
    }
    // Must come before duAn_ is replaced, since the old values are computed from the old document.
    if (!daChup_) {
        anhChup_ = tinh(*duAn_);
        daChup_ = true;
    }
    const json::Value before = std::exchange(*duAn_, duAn);
    AnhChupTheoDoi snapshot = tinh(duAn);
    // With a press at 10000, a change at 13000 is still the user's and one at 13001 is not. With
    // no press recorded, no change is.
    const bool byUser = lanBamCuoi_ && thayDoi.luc - *lanBamCuoi_ <= kNguoiDungMs;
    auto changes = byUser ? khacBiet(anhChup_, snapshot)
                          : std::map<std::string, std::vector<SoDoi>, std::less<>>{};
    // The changes hold copies of their texts, so the old groups may go now. The new snapshot must
    // be in place before any refresh, which reads it.
    anhChup_ = std::move(snapshot);
    if (!byUser) {
        lamMoi();
        return;
    }
    // The reports the edit does not add to follow it all the same: the edited sheet's own.
    refresh(thayDoi.sheetDangSua);
    mergeChanges(changes, before, duAn, thayDoi);
}

void TheoDoiThayDoi::mergeChanges(std::map<std::string, std::vector<SoDoi>, std::less<>>& changes,
                                  const json::Value& before, const json::Value& after,
                                  const ThayDoi& thayDoi)
{
    // Worked out at most once per edit, when the first sheet needs it, and then shared by the
    // reports of all the sheets affected.
    std::optional<LyDoDoi> reason;
    for (auto& [sheetId, found] : changes) {
        if (sheetId == thayDoi.sheetDangSua || !daMo_.contains(sheetId)) {
            continue;
        }
        if (!reason) {
            reason = LyDoDoi{thayDoi.tenSheetDangSua, moTaThayDoi(before, after)};
        }
        BaoCaoDoi& report = baoCao_[sheetId];
        // Reserved first, so that the entries (and the keys the index views) stay in place.
        report.so.reserve(report.so.size() + found.size());
        std::unordered_map<std::string_view, std::size_t> known;
        for (std::size_t i = 0; i < report.so.size(); ++i) {
            known.try_emplace(report.so[i].khoa, i);
        }
        for (SoDoi& change : found) {
            const auto at = known.find(change.khoa);
            // The old text stays as first reported: 5 to 7 followed by 7 to 9 reads 5 to 9. If the
            // value then returns to 5, old equals new and the entry is dropped below.
            if (at != known.end()) {
                report.so[at->second].nhan = std::move(change.nhan);
                report.so[at->second].moi = std::move(change.moi);
            } else {
                report.so.push_back(std::move(change));
            }
        }
        dropUnchanged(report.so);
        if (report.so.empty()) {
            // The reference to the report dies here, so the rest of the loop body must be skipped.
            // No reason is recorded for an edit that undid everything.
            baoCao_.erase(sheetId);
            continue;
        }
        // Removed and added again, so a repeated reason is listed once and moves to the newest
        // place.
        std::erase(report.lyDo, *reason);
        report.lyDo.push_back(*reason);
        if (report.lyDo.size() > kToiDaLyDo) {
            // Cuts from the front, where the oldest are: with six reasons, the first one goes.
            report.lyDo.erase(report.lyDo.begin(),
                              report.lyDo.end() - static_cast<std::ptrdiff_t>(kToiDaLyDo));
        }
    }
}

void TheoDoiThayDoi::duLieuDoi(const json::Value& duAn, const TinhAnhChup& tinh)
{
    // While a restart is pending, the stored document still belongs to the previous project.
    if (datLai_ || !duAn_) {
        return;
    }
    duAn_ = duAn;
    // Nothing was computed with the old data yet; doiTaiLieu will take the first snapshot with the
    // new data when it needs one.
    if (!daChup_) {
        return;
    }
    anhChup_ = tinh(duAn);
    lamMoi();
}

void TheoDoiThayDoi::lamMoi()
{
    refresh(std::nullopt);
}

void TheoDoiThayDoi::refresh(std::optional<std::string_view> onlySheet)
{
    if (baoCao_.empty()) {
        return;
    }
    // Points into anhChup_, which must not be replaced during the loop.
    Lookup now(anhChup_);
    for (auto it = baoCao_.begin(); it != baoCao_.end();) {
        if (onlySheet && it->first != *onlySheet) {
            ++it;
            continue;
        }
        std::vector<SoDoi>& entries = it->second.so;
        // Updates and filters in one step: an entry goes when its key has left the snapshot or
        // when its value is back at the old text.
        std::erase_if(entries, [&](SoDoi& entry) {
            const GiaTriTheoDoi* current = now.find(entry.khoa);
            if (current == nullptr) {
                return true;
            }
            entry.nhan = current->nhan;
            entry.moi = current->giaTri;
            return entry.cu == entry.moi;
        });
        // Erasing yields the next report, so the iterator is not advanced a second time.
        it = entries.empty() ? baoCao_.erase(it) : std::next(it);
    }
}

void TheoDoiThayDoi::daXem(std::string_view sheetId, std::string_view khoa)
{
    const auto report = baoCao_.find(sheetId);
    if (report == baoCao_.end()) {
        return;
    }
    // Entries shift while this runs, so khoa must not be a view of an entry in this same report.
    std::erase_if(report->second.so, [&](const SoDoi& entry) { return entry.khoa == khoa; });
    if (report->second.so.empty()) {
        baoCao_.erase(report);
    }
}

// The pointer holds until this report is erased; changes to other sheets' reports do not affect
// it.
const BaoCaoDoi* TheoDoiThayDoi::baoCao(std::string_view sheetId) const
{
    const auto found = baoCao_.find(sheetId);
    return found != baoCao_.end() ? &found->second : nullptr;
}

// The pointer leads into the report's vector, so use it before the next call that merges,
// refreshes or removes entries.
const SoDoi* TheoDoiThayDoi::muc(std::string_view sheetId, std::string_view khoa) const
{
    const BaoCaoDoi* report = baoCao(sheetId);
    if (report == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(report->so.begin(), report->so.end(),
                                    [&](const SoDoi& e) { return e.khoa == khoa; });
    return found != report->so.end() ? &*found : nullptr;
}

}  // namespace velor
