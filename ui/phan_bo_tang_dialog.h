#pragma once

// "Phân bổ theo tầng: <name>": the share of a material's quantity used on each floor, with each
// floor's percentage and coefficient and the average; "Xong" stores the typed shares,
// "Chia đều <n> tầng" removes them, each one undoable change; Escape closes without storing. What
// it opens with and writes are core/transport/hop_phan_bo.h's.

#include <vector>

#include "core/transport/hop_phan_bo.h"
#include "core/worksheet/tra_ma.h"
#include "ui/dialog_frame.h"

class QLabel;
class QTableWidget;

namespace velor::ui {

class DocumentStore;

class PhanBoTangDialog : public DialogFrame {
    Q_OBJECT

public:
    PhanBoTangDialog(QWidget* window, DocumentStore& store, HopPhanBo hop);

    QTableWidget* bang() const { return table_; }
    const std::vector<std::string>& tyLe() const { return shares_; }

private:
    void sharesChanged();

    DocumentStore& store_;
    HopPhanBo hop_;
    std::vector<std::string> shares_;
    QTableWidget* table_ = nullptr;
};

// Opens the dialog for material `ma` over the window.
PhanBoTangDialog* moPhanBoTang(QWidget* window, DocumentStore& store, const TraMa& traMa,
                               std::string_view ma);

}  // namespace velor::ui
