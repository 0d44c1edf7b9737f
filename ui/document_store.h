#pragma once

// The window's project state (TrangThaiDuAn: the document and its history, the selection, the
// worksheet's view options, the task clipboard), announcing every new current document and every
// other selection to the views and to the autosave. Views read the state from here, at the
// moment they draw or act, so that none can be left on a work item the window has left.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QObject>

#include "core/document/history.h"
#include "core/document/json.h"
#include "core/worksheet/project_state.h"

namespace velor::ui {

class DocumentStore : public QObject {
    Q_OBJECT

public:
    explicit DocumentStore(json::Value document, QObject* parent = nullptr);

    const json::Value& hienTai() const { return state_.duAn(); }
    // The project state around the document: selection, view options, task clipboard. Read
    // only: the selection changes through chonHangMuc / chonSheet, which announce it.
    const TrangThaiDuAn& trangThai() const { return state_; }
    // The selected work item and sheet; selectionChanged when the shown one becomes another.
    void chonHangMuc(const std::string& id);
    void chonSheet(const std::string& id);
    // Both at once, announced once (an empty work item id keeps the selected one).
    void chon(const std::string& sheetId, const std::string& hangMucId);
    TuyChonXem& xem() { return state_.xem(); }
    BanChepCongTac& banChep() { return state_.banChep(); }
    void datCaiDatLuong(std::optional<json::Value> caiDat)
    {
        state_.datCaiDatLuong(std::move(caiDat));
    }

    // The change function every screen receives: an update of the current document and an
    // optional merge key. Nothing happens when the update gives the same document back.
    void doi(const DocumentHistory::Update& update,
             std::optional<std::string> mergeKey = std::nullopt);
    // All changes the action makes form one undo step.
    void motBuoc(const std::function<void()>& action);
    // A new or opened document: the history starts empty.
    void dat(json::Value document);
    std::optional<UndoReport> hoanTac();
    std::optional<UndoReport> lamLai();
    bool coTheHoanTac() const { return state_.lichSu().coTheHoanTac(); }
    bool coTheLamLai() const { return state_.lichSu().coTheLamLai(); }

    // The changed-value marks. The clock of the presses and changes (milliseconds, monotonic; by
    // default the steady clock); a key or pointer press of the user.
    void datDongHo(DocumentHistory::Clock clock) { clock_ = std::move(clock); }
    std::int64_t bayGio() const;
    void thaoTac();
    // The marks follow a document once the screens show it: its work items are in the memo by
    // then, so that working out its values never runs ahead of the window's computation. The
    // change is told with the sheet and the time of the store's last change.
    void theoDoiTaiLieu(const json::Value& duAn, const TheoDoiThayDoi::TinhAnhChup& tinh);
    // The values are worked out anew from the same document (the norms library arrived).
    void duLieuDoi(const json::Value& duAn, const TheoDoiThayDoi::TinhAnhChup& tinh);
    // The user has seen that entry of that sheet's report.
    void daXem(const std::string& sheetId, const std::string& khoa);
    // The entry of the shown sheet's report for a cell's badge key ("<sheet id>|<work item
    // id>|<key>" of the selected sheet and work item), and the user having seen it.
    std::optional<SoDoi> dauDoi(std::string_view dau) const;
    void daXemDau(std::string_view dau);

signals:
    // Every time another document becomes current, including undo, redo and dat().
    void changed();
    // After dat(): the views start afresh (first work item, no row selected).
    void replaced();
    // Another work item or sheet is selected (not sent for a change of document, whose changed()
    // carries a work item that gave way).
    void selectionChanged();
    // The change reports changed (an entry seen, a followed document).
    void marksChanged();

private:
    // A work item gone with a change gives way to the first, and stays given way after an undo.
    void settleSelection();
    // Keeps the sheet and the time of the change just made, for the marks that follow it.
    void noteChange();

    TrangThaiDuAn state_;
    DocumentHistory::Clock clock_;
    TheoDoiThayDoi::ThayDoi lastChange_;
};

}  // namespace velor::ui
