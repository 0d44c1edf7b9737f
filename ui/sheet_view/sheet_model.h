#pragma once

// The shown page of a sheet as a table model: the page rows and columns, then the blank rows and
// columns that fill the visible area. The cell painter reads the page straight from here.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <QAbstractTableModel>

#include "core/worksheet/change_tracker.h"
#include "sheets/overlay_apply.h"
#include "sheets/sheet_layout.h"

namespace velor::ui {

struct TrangHien {
    sheets::TrangDaPhu phu;
    sheets::BoTriTrang boTri;
};

class MoHinhTrang : public QAbstractTableModel {
    Q_OBJECT

public:
    using XacNhan = std::function<void(std::size_t row, std::size_t column, const QString& text)>;

    explicit MoHinhTrang(QObject* parent = nullptr);

    // A new page; the model is reset only when its size changes.
    void dat(std::shared_ptr<const TrangHien> page, std::size_t extraRows,
             std::size_t extraColumns);
    void datXacNhan(XacNhan confirm) { confirm_ = std::move(confirm); }
    // The changed-value badges: the report entry a badge key names (none: no badge), and how
    // opaque a badge is drawn (1 but while it fades).
    using TimDau = std::function<std::optional<SoDoi>(std::string_view)>;
    using DoDamDau = std::function<double(std::string_view)>;
    void datDau(TimDau badge, DoDamDau opacity)
    {
        badge_ = std::move(badge);
        opacity_ = std::move(opacity);
    }
    // The entry the cell's badge shows, when it has one to show.
    std::optional<SoDoi> dauCua(std::size_t row, std::size_t column) const;
    bool coDau(std::size_t row, std::size_t column) const
    {
        return dauCua(row, column).has_value();
    }
    double doDamDau(std::size_t row, std::size_t column) const;

    const TrangHien& trang() const { return *page_; }
    std::size_t soCotTrang() const { return pageColumns_; }
    std::size_t soDongTrang() const { return page_->phu.hien.soDong(); }
    // The page cell, or a blank one outside the page.
    const sheets::O& o(std::size_t row, std::size_t column) const;
    bool ngoaiTrang(std::size_t row, std::size_t column) const;
    // Covered by a merge whose top-left cell is another one (also when only horizontally).
    bool biChe(std::size_t row, std::size_t column) const;
    // Typing is allowed: not locked (or an input cell), not covered, not a chooser.
    bool gheDuoc(std::size_t row, std::size_t column) const;
    // The page number when this row starts a printed page, else 0.
    int trangBatDau(std::size_t row) const;
    bool dongCoChuDam(std::size_t row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const TrangHien> page_;
    std::size_t pageColumns_ = 0;
    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::vector<bool> boldRows_;
    std::unordered_set<std::uint64_t> covered_;
    XacNhan confirm_;
    TimDau badge_;
    DoDamDau opacity_;
};

}  // namespace velor::ui
