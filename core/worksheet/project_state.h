#pragma once

// The state of one open project, without Qt: the document with its undo history, the selected
// work item and sheet, how the worksheet is shown, the task clipboard and the changed-value marks.
// The window holds one; its views read it and change the document only through functions of the
// current document (lichSu().doi(f), f reading its argument), never by handing in a document
// computed earlier.

#include <optional>
#include <string>

#include "core/document/history.h"
#include "core/document/json_value.h"
#include "core/worksheet/change_tracker.h"
#include "core/worksheet/task_clipboard.h"

namespace velor {

// How the worksheet is shown; it outlasts the worksheet screen, which the window makes anew each
// time the sheet is chosen again, and the estimator expects it as he left it.
struct TuyChonXem {
    bool anDienGiai = false;  // measurement lines hidden
    bool hienDinhMuc = true;  // the norm panel under the worksheet
};

class TrangThaiDuAn {
public:
    inline static const std::string kSheetMacDinh = "cong-trinh";

    explicit TrangThaiDuAn(json::Value duAn, DocumentHistory::Clock clock = {});

    const json::Value& duAn() const { return lichSu_.hienTai(); }
    DocumentHistory& lichSu() { return lichSu_; }
    const DocumentHistory& lichSu() const { return lichSu_; }

    // The selected work item while the document has it, else the first work item ("" when there
    // is none): a work item removed by an edit or an undo gives way to the first.
    std::string hangMucId() const;
    void chonHangMuc(std::string id) { hangMucId_ = std::move(id); }

    const std::string& sheetId() const { return sheetId_; }
    void chonSheet(std::string id) { sheetId_ = std::move(id); }

    TuyChonXem& xem() { return xem_; }
    const TuyChonXem& xem() const { return xem_; }

    // The task clipboard of this window, kept across the documents opened in it.
    BanChepCongTac& banChep() { return banChep_; }
    const BanChepCongTac& banChep() const { return banChep_; }

    // The wage sheet's settings the user is choosing and has not applied yet, in the shape of the
    // document's `luongNC` (none: the document's own). They reach the document, as one undoable
    // change, only when the sheet is applied; the sheet starts from the document's each time it
    // is opened.
    const std::optional<json::Value>& caiDatLuong() const { return caiDatLuong_; }
    void datCaiDatLuong(std::optional<json::Value> caiDat) { caiDatLuong_ = std::move(caiDat); }

    // The changed-value marks: what each document change did to the values of the other sheets.
    // They belong to the window's session with this project, never to the document.
    TheoDoiThayDoi& theoDoi() { return theoDoi_; }
    const TheoDoiThayDoi& theoDoi() const { return theoDoi_; }

private:
    DocumentHistory lichSu_;
    std::string hangMucId_;
    std::string sheetId_ = kSheetMacDinh;
    TuyChonXem xem_;
    BanChepCongTac banChep_;
    std::optional<json::Value> caiDatLuong_;
    TheoDoiThayDoi theoDoi_;
};

}  // namespace velor
