#pragma once

// The rows of one work item with their computed quantities, unit costs and amounts, as a
// read-only table.

#include <memory>
#include <string>
#include <vector>

#include <QAbstractTableModel>

#include "core/document/json.h"
#include "core/worksheet/ket_qua.h"

namespace velor::ui {

class WorkItemModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Stt,
        Ma,
        Ten,
        DonVi,
        KhoiLuong,
        DonGiaVL,
        DonGiaNC,
        DonGiaM,
        ThanhTienVL,
        ThanhTienNC,
        ThanhTienM,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Nothing is redrawn when the result is the one already shown.
    void show(const json::Array& rows, std::shared_ptr<const KetQuaHangMuc> result);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(int row, int column) const;

    json::Array rows_;
    std::shared_ptr<const KetQuaHangMuc> result_;
    std::vector<std::string> stt_;
};

}  // namespace velor::ui
