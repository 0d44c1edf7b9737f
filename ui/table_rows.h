#pragma once

// Table rows that keep fitting their wrapped texts: the heights follow every change of a column's
// width, which the layout settles only once the table is shown.

#include <QHeaderView>
#include <QTableWidget>

namespace velor::ui {

inline void fitRowsToText(QTableWidget* table)
{
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, table,
                     [table] { table->resizeRowsToContents(); });
}

}  // namespace velor::ui
