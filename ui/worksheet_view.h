#pragma once

// The "cong-trinh" sheet for now: the work item's rows with their computed numbers, read only.

#include "ui/sheet_view.h"

class QLabel;
class QTableView;

namespace velor::ui {

class WorkItemModel;

class WorksheetView : public SheetView {
    Q_OBJECT

public:
    explicit WorksheetView(QWidget* parent = nullptr);

    void showInputs(const SheetInputs& inputs) override;

    QTableView* table() const { return table_; }

private:
    QLabel* title_ = nullptr;
    QTableView* table_ = nullptr;
    WorkItemModel* model_ = nullptr;
};

}  // namespace velor::ui
