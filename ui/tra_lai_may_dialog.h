#pragma once

// "Tra lại máy TT37 cho máy của dự toán": the project's machines with the machine data entry each
// has, and beside the selected one the machine chooser. Every choice is stored at once as one
// undoable change; the list follows the document.

#include <string>

#include "core/worksheet/tra_ma.h"
#include "ui/chon_may_tt37.h"
#include "ui/dialog_frame.h"

class QCheckBox;
class QLabel;
class QTreeWidget;

namespace velor::ui {

class DocumentStore;

class TraLaiMayDialog : public DialogFrame {
    Q_OBJECT

public:
    TraLaiMayDialog(QWidget* window, DocumentStore& store, TraMa traMa);

    QTreeWidget* danhSach() const { return list_; }
    QCheckBox* chiChuaCo() const { return onlyMissing_; }
    ChonMayTT37* chooser() const { return chooser_; }
    QListWidget* ketQua() const { return chooser_->ketQua(); }
    QLineEdit* oTim() const { return chooser_->oTim(); }
    QLabel* trangThai() const { return chooser_->trangThai(); }
    QPushButton* nutVeMacDinh() const { return chooser_->nutVeMacDinh(); }

private:
    void refreshList();

    DocumentStore& store_;
    TraMa traMa_;
    std::string selected_;  // the norms code of the selected machine
    QCheckBox* onlyMissing_ = nullptr;
    QTreeWidget* list_ = nullptr;
    ChonMayTT37* chooser_ = nullptr;
    QLabel* empty_ = nullptr;
};

// Opens the dialog over the window.
TraLaiMayDialog* moTraLaiMay(QWidget* window, DocumentStore& store, const TraMa& traMa);

}  // namespace velor::ui
