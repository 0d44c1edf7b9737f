#pragma once

// "Các đoạn vận chuyển: <source or material>": the manual carry route of a material as a table of
// legs, each with its length, slope and surface; the summary of where the route is split at the
// 10 m mark; "Xong" writes the legs that have a length as one undoable change, "Hủy" leaves the
// document as it was. What it opens with and what "Xong" writes are
// core/transport/hop_doan_bo.h's.

#include "core/transport/hop_doan_bo.h"
#include "core/worksheet/tra_ma.h"
#include "ui/dialog_frame.h"

class QCheckBox;
class QLabel;
class QTableWidget;

namespace velor::ui {

class DocumentStore;

class DoanBoDialog : public DialogFrame {
    Q_OBJECT

public:
    DoanBoDialog(QWidget* window, DocumentStore& store, HopDoanBo hop);

    QTableWidget* bang() const { return table_; }
    // The keys go to the length of that leg, so that the user types it at once.
    void focusLength(int row);
    QPushButton* nutThemDoan() const { return add_; }
    QLabel* tomTat() const { return summary_; }
    QCheckBox* oAnDoan() const { return hide_; }
    const std::vector<DoanBo>& doan() const { return legs_; }

private:
    void rebuildTable();
    void legsChanged();
    void save();

    DocumentStore& store_;
    HopDoanBo hop_;
    std::vector<DoanBo> legs_;
    QTableWidget* table_ = nullptr;
    QPushButton* add_ = nullptr;
    QLabel* summary_ = nullptr;
    QCheckBox* hide_ = nullptr;
};

// Opens the dialog for material `ma` over the window.
DoanBoDialog* moDoanBo(QWidget* window, DocumentStore& store, const TraMa& traMa,
                       std::string_view ma);

}  // namespace velor::ui
