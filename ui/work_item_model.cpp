/*
 * Joins the rows of a work item with their computed results, matched by position, and serves both
 * as table cells. show() swaps in rows, numbering and result together and tells the views; data()
 * then builds text through text() and takes alignment, font and colours from the column or the
 * kind of row. Cells that need a result stay blank while the row has none.
 */
#include "ui/work_item_model.h"

#include <QColor>
#include <QFont>

#include "core/document/rows.h"
#include "core/number/number_text.h"
#include "core/worksheet/numbering.h"

namespace velor::ui {

namespace {

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString amount(const Decimal& value)
{
    return fromText(formatNumber(value, 0));
}

}  // namespace

void WorkItemModel::show(const json::Array& rows, std::shared_ptr<const KetQuaHangMuc> result)
{
    // The result's address stands for the whole content: passing the same object again returns
    // here even if the rows differ, so changed rows need a new result object.
    if (result != nullptr && result == result_) {
        return;
    }
    // Going from 12 rows to 12 only announces changed cells, which keeps the selection; 12 to 13
    // resets, as does a show() when no result was held before. The reset has to begin before the
    // members change.
    const bool sameShape = rows.size() == rows_.size() && result_ != nullptr;
    if (!sameShape) {
        beginResetModel();
    }
    // The comparison needs the old rows_, so it comes before the assignment. Numbering is worked
    // out again only for changed rows.
    if (!rows.sameAs(rows_)) {
        stt_ = sttTexts(rows);
    }
    rows_ = rows;
    result_ = std::move(result);
    if (sameShape) {
        if (!rows_.empty()) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        }
    } else {
        endResetModel();
    }
}

int WorkItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int WorkItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString WorkItemModel::text(int row, int column) const
{
    const auto r = static_cast<std::size_t>(row);
    const json::Value& dong = rows_[r];
    // Null when there is no result yet or it covers fewer rows than the table.
    const KetQuaDong* kq =
        result_ != nullptr && r < result_->theoDong.size() ? &result_->theoDong[r] : nullptr;
    const bool task = rowKind(dong) == kTask;
    switch (column) {
    case Stt:
        return r < stt_.size() ? fromText(stt_[r]) : QString();
    case Ma:
        return fromText(dong.get("ma").stringOr());
    case Ten:
        return fromText(dong.get("ten").stringOr());
    case DonVi:
        return fromText(dong.get("donVi").stringOr());
    case KhoiLuong:
        return kq != nullptr ? fromText(formatNumber(kq->kl, 4)) : QString();
    default:
        break;
    }
    if (kq == nullptr) {
        return {};
    }
    // The enum order is part of the arithmetic: DonGiaVL is 5, so column 6 reads donGia[1], and
    // ThanhTienVL is 8, so column 10 reads thanhTien[2]. Each group must stay consecutive and in
    // the order of its array. Unit costs show on task rows only, amounts on every row that has a
    // result.
    if (column >= DonGiaVL && column <= DonGiaM) {
        return task ? amount(kq->donGia[static_cast<std::size_t>(column - DonGiaVL)]) : QString();
    }
    return amount(kq->thanhTien[static_cast<std::size_t>(column - ThanhTienVL)]);
}

QVariant WorkItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const std::string_view kind = rowKind(rows_[static_cast<std::size_t>(index.row())]);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Relies on the columns from KhoiLuong to the end all being numeric.
        if (index.column() >= KhoiLuong) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return QVariant::fromValue(
            (index.column() == Stt || index.column() == DonVi ? Qt::AlignHCenter : Qt::AlignLeft) |
            Qt::AlignVCenter);
    case Qt::FontRole: {
        QFont font;
        font.setBold(kind == kHeading || kind == kSubHeading || kind == kSubtotal);
        font.setItalic(kind == kMeasurement);
        return font;
    }
    case Qt::ForegroundRole:
        return kind == kMeasurement ? QColor(0x55, 0x5f, 0x6b) : QColor(0x11, 0x11, 0x11);
    case Qt::BackgroundRole:
        if (kind == kHeading) {
            return QColor(0xee, 0xf3, 0xfa);
        }
        // An empty QVariant leaves the background to the view.
        return kind == kSubtotal ? QColor(0xf6, 0xf7, 0xf9) : QVariant();
    default:
        return {};
    }
}

QVariant WorkItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // In the order of Column; a new column needs its title at the same position.
    static const char* const titles[ColumnCount] = {
        "STT",           "Mã hiệu",       "Nội dung công việc", "Đơn vị",
        "Khối lượng",    "Đơn giá VL",    "Đơn giá NC",         "Đơn giá M",
        "Thành tiền VL", "Thành tiền NC", "Thành tiền M"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

}  // namespace velor::ui
