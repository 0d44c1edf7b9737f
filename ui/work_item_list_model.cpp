/*
 * Holds a copy of the work items and serves it to views as a flat list. New items replace the copy
 * through show(), which picks the mildest notice that fits: none, changed data or a full reset.
 */
#include "ui/work_item_list_model.h"

namespace velor::ui {

void WorkItemListModel::show(const json::Array& items)
{
    if (items.sameAs(items_)) {
        return;
    }
    // An equal count keeps the rows in place, so views keep selection and scroll position by row
    // number; a reset would drop them.
    if (items.size() == items_.size()) {
        items_ = items;
        if (!items_.empty()) {
            emit dataChanged(index(0), index(rowCount() - 1));
        }
        return;
    }
    beginResetModel();
    items_ = items;
    endResetModel();
}

int WorkItemListModel::rowOf(const QString& id) const
{
    const QByteArray wanted = id.toUtf8();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get("id").stringOr() == wanted.constData()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int WorkItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant WorkItemListModel::data(const QModelIndex& index, int role) const
{
    // Also turns down an index kept from a longer list.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const json::Value& item = items_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        return QString::number(index.row() + 1) + QStringLiteral(". ") +
               QString::fromUtf8(item.get("ten").stringOr());
    }
    if (role == IdRole) {
        return QString::fromUtf8(item.get("id").stringOr());
    }
    return {};
}

}  // namespace velor::ui
