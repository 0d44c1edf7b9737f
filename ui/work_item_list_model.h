#pragma once

// The work items of the document as "1. Name", "2. Name"..., with their ids.

#include <QAbstractListModel>

#include "core/document/json.h"

namespace velor::ui {

class WorkItemListModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int IdRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    void show(const json::Array& items);
    // The row of the work item with that id, or -1.
    int rowOf(const QString& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    json::Array items_;
};

}  // namespace velor::ui
