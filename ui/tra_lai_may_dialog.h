#pragma once

// "Tra lại máy TT37 cho máy của dự toán": the project's machines with the machine data entry each
// has, and beside the selected one the machine chooser. Every choice is stored at once as one
// undoable change; the list follows the document.

#include <string>

#include "core/worksheet/tra_ma.h"
#include "ui/dialog_frame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace velor::ui {

class DocumentStore;

class TraLaiMayDialog : public DialogFrame {
    Q_OBJECT

public:
    TraLaiMayDialog(QWidget* window, DocumentStore& store, TraMa traMa);

    QTreeWidget* danhSach() const { return list_; }
    QListWidget* ketQua() const { return results_; }
    QLineEdit* oTim() const { return search_; }
    QCheckBox* chiChuaCo() const { return onlyMissing_; }
    QLabel* trangThai() const { return state_; }
    QPushButton* nutVeMacDinh() const { return backToDefault_; }

private:
    void refreshList();
    void showChooser();
    void search();

    DocumentStore& store_;
    TraMa traMa_;
    std::string selected_;  // the norms code of the selected machine
    QCheckBox* onlyMissing_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* state_ = nullptr;
    QPushButton* backToDefault_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* results_ = nullptr;
    QLabel* empty_ = nullptr;
};

// Opens the dialog over the window.
TraLaiMayDialog* moTraLaiMay(QWidget* window, DocumentStore& store, const TraMa& traMa);

}  // namespace velor::ui
