/*
 * Holds the project state and makes each change of it follow one path. An edit, undo or redo that
 * the history accepts settles the selection, records the sheet and time of the change, and then
 * emits changed(). The marks are a later step: theoDoiTaiLieu() passes that record to the tracker,
 * so it describes the latest change made through the store.
 */
#include "ui/document_store.h"

#include "sheets/sheet_registry.h"
#include "ui/sheet_view/change_badges.h"

namespace velor::ui {

DocumentStore::DocumentStore(json::Value document, QObject* parent)
    : QObject(parent), state_(std::move(document))
{
}

void DocumentStore::settleSelection()
{
    // Choosing the reported work item again makes it the stored choice; the tracker is then told
    // which sheet is shown.
    state_.chonHangMuc(state_.hangMucId());
    state_.theoDoi().moSheet(state_.sheetId());
}

std::int64_t DocumentStore::bayGio() const
{
    return clock_ ? clock_() : dongHoMacDinh();
}

void DocumentStore::noteChange()
{
    const sheets::SheetDangKy* sheet = sheets::timSheet(state_.sheetId());
    // A sheet missing from the registry is recorded with its id as its title.
    lastChange_ = {state_.sheetId(), sheet != nullptr ? sheet->tieuDe : state_.sheetId(), bayGio()};
}

void DocumentStore::thaoTac()
{
    state_.theoDoi().thaoTac(bayGio());
}

void DocumentStore::theoDoiTaiLieu(const json::Value& duAn, const TheoDoiThayDoi::TinhAnhChup& tinh)
{
    // The report is copied before the tracker moves on, so that marksChanged() is sent only when
    // the two differ.
    const BaoCaoThayDoi before = state_.theoDoi().baoCao();
    state_.theoDoi().doiTaiLieu(duAn, lastChange_, tinh);
    // The sheet shown first was never chosen, yet the user has seen it; after a fresh start it
    // is the one sheet seen.
    state_.theoDoi().moSheet(state_.sheetId());
    if (state_.theoDoi().baoCao() != before) {
        emit marksChanged();
    }
}

void DocumentStore::duLieuDoi(const json::Value& duAn, const TheoDoiThayDoi::TinhAnhChup& tinh)
{
    const BaoCaoThayDoi before = state_.theoDoi().baoCao();
    state_.theoDoi().duLieuDoi(duAn, tinh);
    if (state_.theoDoi().baoCao() != before) {
        emit marksChanged();
    }
}

void DocumentStore::daXem(const std::string& sheetId, const std::string& khoa)
{
    // An entry that does not exist, or is already gone, causes no signal.
    if (state_.theoDoi().muc(sheetId, khoa) != nullptr) {
        state_.theoDoi().daXem(sheetId, khoa);
        emit marksChanged();
    }
}

namespace {

std::string fullKey(const TrangThaiDuAn& state, std::string_view dau)
{
    // With sheet "cuoc-oto", work item "a" and key "b" this gives "cuoc-oto|a|b".
    return state.sheetId() + "|" + state.hangMucId() + "|" + std::string(dau);
}

}  // namespace

std::optional<SoDoi> DocumentStore::dauDoi(std::string_view dau) const
{
    const SoDoi* entry = state_.theoDoi().muc(state_.sheetId(), fullKey(state_, dau));
    return entry != nullptr ? std::optional<SoDoi>(*entry) : std::nullopt;
}

void DocumentStore::daXemDau(std::string_view dau)
{
    daXem(state_.sheetId(), fullKey(state_, dau));
}

void DocumentStore::chonHangMuc(const std::string& id)
{
    chon(state_.sheetId(), id);
}

void DocumentStore::chonSheet(const std::string& id)
{
    chon(id, {});
}

void DocumentStore::chon(const std::string& sheetId, const std::string& hangMucId)
{
    // Copies taken before the change; comparing after settling means that choosing what is already
    // shown announces nothing.
    const std::string itemBefore = state_.hangMucId();
    const std::string sheetBefore = state_.sheetId();
    state_.chonSheet(sheetId);
    if (!hangMucId.empty()) {
        state_.chonHangMuc(hangMucId);
    }
    settleSelection();
    if (state_.hangMucId() != itemBefore || state_.sheetId() != sheetBefore) {
        emit selectionChanged();
    }
}

void DocumentStore::doi(const DocumentHistory::Update& update, std::optional<std::string> mergeKey)
{
    // When the history reports no change, the selection, the record and the views are left alone.
    if (state_.lichSu().doi(update, std::move(mergeKey))) {
        settleSelection();
        noteChange();
        emit changed();
    }
}

void DocumentStore::motBuoc(const std::function<void()>& action)
{
    state_.lichSu().motBuoc(action);
}

void DocumentStore::dat(json::Value document)
{
    state_.lichSu().dat(std::move(document));
    // Cleared so that a setting from the previous document does not carry over to this one.
    state_.datCaiDatLuong(std::nullopt);
    // A new document starts at its first work item, and its marks start afresh.
    state_.chonHangMuc({});
    state_.theoDoi().batDauLai();
    settleSelection();
    noteChange();
    // replaced() goes first, so views have started afresh by the time changed() asks them to show
    // the document.
    emit replaced();
    emit changed();
}

std::optional<UndoReport> DocumentStore::hoanTac()
{
    std::optional<UndoReport> report = state_.lichSu().hoanTac();
    // An empty report means there was no step to take back, and nothing is announced.
    if (report) {
        settleSelection();
        noteChange();
        emit changed();
    }
    return report;
}

std::optional<UndoReport> DocumentStore::lamLai()
{
    std::optional<UndoReport> report = state_.lichSu().lamLai();
    if (report) {
        settleSelection();
        noteChange();
        emit changed();
    }
    return report;
}

}  // namespace velor::ui
