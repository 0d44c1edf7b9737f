#pragma once

// What an edit changed in the other sheets: a snapshot of tracked values, taken again after every
// document change, and per sheet a report of the values that changed since the user last looked,
// with the edits that changed them. The reports live only as long as the window; nothing of them
// is written to the document.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"

namespace velor {

// One tracked value: its key within its group, its label and its value as text (the exact
// decimal's canonical text; empty when there is none).
struct GiaTriTheoDoi {
    std::string khoa;
    std::string nhan;
    std::string giaTri;
};

// The tracked values of one sheet and one work item. Groups are shared between snapshots: a group
// whose inputs did not change is the very same object, and is not compared again.
struct NhomTheoDoi {
    std::string sheetId;
    std::string hangMucId;
    std::vector<GiaTriTheoDoi> muc;

    // "<sheet id>|<work item id>|": what a value's key starts with.
    std::string tienTo() const { return sheetId + "|" + hangMucId + "|"; }
};

using AnhChupTheoDoi = std::vector<std::shared_ptr<const NhomTheoDoi>>;

struct LyDoDoi {
    std::string nguon;  // the name of the sheet where the edit was made
    std::string viec;   // the description of the edit
    friend bool operator==(const LyDoDoi&, const LyDoDoi&) = default;
};

struct SoDoi {
    std::string khoa;  // "<sheet id>|<work item id>|<key>"
    std::string nhan;
    std::string cu;
    std::string moi;
    friend bool operator==(const SoDoi&, const SoDoi&) = default;
};

struct BaoCaoDoi {
    std::vector<LyDoDoi> lyDo;  // at most kToiDaLyDo, oldest first
    std::vector<SoDoi> so;
    friend bool operator==(const BaoCaoDoi&, const BaoCaoDoi&) = default;
};

// Sheet id -> its report.
using BaoCaoThayDoi = std::map<std::string, BaoCaoDoi, std::less<>>;

class TheoDoiThayDoi {
public:
    // A change later than this after the user's last key or pointer press came from elsewhere
    // (price data arriving in the background): it only refreshes the reports.
    static constexpr std::int64_t kNguoiDungMs = 3000;
    static constexpr std::size_t kToiDaLyDo = 5;

    using TinhAnhChup = std::function<AnhChupTheoDoi(const json::Value& duAn)>;

    // What the tracker needs of one document change.
    struct ThayDoi {
        std::string sheetDangSua;     // the sheet open while the document changed
        std::string tenSheetDangSua;  // its name, the reasons' source
        std::int64_t luc = 0;         // now, on the same scale as the presses
    };

    // The user pressed a key or a pointer button at that time (milliseconds, any monotonic scale).
    void thaoTac(std::int64_t luc) { lanBamCuoi_ = luc; }
    // The user opened this sheet.
    void moSheet(std::string_view sheetId);
    // Another project (or the start-up document) was opened: the next document change starts
    // everything afresh.
    void batDauLai() { datLai_ = true; }

    // Follows the document as it is now. The first document seen, and the first after
    // batDauLai(), only becomes the snapshot. A document that differs from the snapshot's only in
    // its print or export choices keeps the snapshot. The edit's description (the one undo and
    // redo tell) is worked out only when a report takes it.
    void doiTaiLieu(const json::Value& duAn, const ThayDoi& thayDoi, const TinhAnhChup& tinh);

    // The loaded data the values are worked out with (the norms library) changed under the same
    // document: a change from elsewhere, which takes a new snapshot and only refreshes.
    void duLieuDoi(const json::Value& duAn, const TinhAnhChup& tinh);

    // Every entry takes the current value of its key from the snapshot.
    void lamMoi();

    // The user has seen this entry of that sheet's report: it goes, and the report with it when
    // it was the last one.
    void daXem(std::string_view sheetId, std::string_view khoa);

    const BaoCaoThayDoi& baoCao() const { return baoCao_; }
    const BaoCaoDoi* baoCao(std::string_view sheetId) const;
    // The entry of that sheet's report for the full key, or nullptr.
    const SoDoi* muc(std::string_view sheetId, std::string_view khoa) const;
    const std::set<std::string, std::less<>>& daMo() const { return daMo_; }
    // The values of the last document compared (empty until a change has been compared).
    const AnhChupTheoDoi& anhChup() const { return anhChup_; }

private:
    // The user's edit: the changes join the reports of the opened sheets but the edited one.
    void mergeChanges(std::map<std::string, std::vector<SoDoi>, std::less<>>& changes,
                      const json::Value& before, const json::Value& after, const ThayDoi& thayDoi);

    // lamMoi() of one sheet's report, or of all.
    void refresh(std::optional<std::string_view> onlySheet);

    std::optional<json::Value> duAn_;  // the document of the snapshot
    AnhChupTheoDoi anhChup_;
    bool daChup_ = false;  // anhChup_ holds the values of duAn_
    BaoCaoThayDoi baoCao_;
    std::set<std::string, std::less<>> daMo_;
    std::optional<std::int64_t> lanBamCuoi_;
    bool datLai_ = false;
};

// Whether the two documents differ only in their print (`inAn`) and export (`xuatExcel`) choices.
bool chiDoiInXuat(const json::Value& truoc, const json::Value& sau);

// The changes from one snapshot to the next, per sheet id: values whose text changed, new values
// (old text empty) and values that went away with a non-empty old text (new text empty).
std::map<std::string, std::vector<SoDoi>, std::less<>> khacBiet(const AnhChupTheoDoi& truoc,
                                                                const AnhChupTheoDoi& sau);

}  // namespace velor
