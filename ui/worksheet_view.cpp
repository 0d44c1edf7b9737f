/*
 * Builds a read-only sheet with a title above a table, and fills both from one work item. The
 * constructor sets up the widgets and model once; each `showInputs` call then replaces the title
 * and hands the model the rows together with numbers computed from those same rows.
 */
#include "ui/worksheet_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/worksheet/compute_work_item.h"
#include "ui/sheet_catalog.h"
#include "ui/work_item_model.h"

namespace velor::ui {

WorksheetView::WorksheetView(QWidget* parent) : SheetView(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("tieuDeSheet"));
    column->addWidget(title_);

    model_ = new WorkItemModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("bangTinh"));
    // Set before the widths below, because the header has sections to resize only once a model
    // supplies columns.
    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(24);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int widths[WorkItemModel::ColumnCount] = {40, 86, 300, 60, 84, 84, 84, 84, 100, 100, 100};
    for (int c = 0; c < WorkItemModel::ColumnCount; ++c) {
        table_->setColumnWidth(c, widths[c]);
    }
    // This column takes whatever width the others leave, so its entry in `widths` does not hold
    // once the table is laid out.
    table_->horizontalHeader()->setSectionResizeMode(WorkItemModel::Ten, QHeaderView::Stretch);
    column->addWidget(table_, 1);
}

void WorksheetView::showInputs(const SheetInputs& inputs)
{
    const json::Value& item = workItemOf(inputs.duAn, inputs.hangMucId);
    title_->setText(sheetTitle(QString::fromLatin1(kWorksheetId)) + QStringLiteral(" — ") +
                    QString::fromUtf8(item.get("ten").stringOr()));
    // Stands in when `dong` is not an array, giving an empty table. Being static, it lets `list`
    // be bound by reference without copying the rows.
    static const json::Array noRows;
    const json::Array* rows = item.get("dong").asArray();
    const json::Array& list = rows != nullptr ? *rows : noRows;
    model_->show(list, computeWorkItem(list, inputs.duAn, inputs.traMa));
}

}  // namespace velor::ui
