#pragma once

// The worksheet grid's model: the shown rows of one work item (title rows, work item rows, the
// new row, the total row) by the displayed columns. A row's cells are built when first asked for
// and kept while the row object, its computed numbers and its STT stay the same, so that a change
// rebuilds and reports only the rows it touched.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QAbstractTableModel>

#include "core/document/json.h"
#include "core/worksheet/cell_refs.h"
#include "core/worksheet/grid_rows.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"
#include "ui/worksheet/worksheet_cells.h"

namespace velor {
class TrangThaiDuAn;
}

namespace velor::ui {

struct DauVaoLuoi {
    // The document and the selected work item are read from the project state when shown.
    const TrangThaiDuAn* trangThai = nullptr;
    TraMa traMa;
    std::string boDinhMuc;
    std::vector<std::string> cot;  // displayed column ids, in order
    bool anDienGiai = false;
};

class WorksheetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The text a cell's tooltip role carries for the change badge, beyond its own.
    enum Role { KieuDongRole = Qt::UserRole + 1 };

    explicit WorksheetModel(QObject* parent = nullptr);
    ~WorksheetModel() override;

    // Shows these inputs. The same rows in the same order report only the rows whose cells may
    // have changed; a different list of rows resets the model.
    void hien(const DauVaoLuoi& inputs);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Typed access for the view, which paints from these directly.
    int soDong() const { return static_cast<int>(dong_.size()); }
    const DongLuoi& dong(int row) const { return dong_[static_cast<std::size_t>(row)]; }
    const std::vector<DongLuoi>& cacDong() const { return dong_; }
    const std::vector<OLuoi>& o(int row) const;
    KieuDongLuoi kieu(int row) const;
    const std::vector<std::string>& cot() const { return inputs_.cot; }
    int cotCua(std::string_view id) const;  // -1 when not displayed
    // The grid row of a row id (a work item row, "__moi__", "__thm__", a title row), or -1.
    int dongCua(std::string_view id) const;

    const DauVaoLuoi& dauVao() const { return inputs_; }
    // The work item the cells were made from, as it was then: what is painted, never what an
    // edit acts on (that is the project state's).
    const json::Value& hangMuc() const { return *hangMuc_; }
    const json::Array& cacDongHangMuc() const { return rows_; }
    const BanDoDiaChi& diaChi() const { return *diaChi_; }
    const KetQuaHangMuc& ketQua() const { return *ketQua_; }
    std::shared_ptr<const KetQuaHangMuc> ketQuaChung() const { return ketQua_; }
    const NguonLuoi& nguon() const { return nguon_; }

    // The row's hand height, if any.
    std::optional<int> caoTay(int row) const;
    // The height the row needs when it has no hand height: measured once per row object and
    // width by `measure` (the description cell, the column width) and kept.
    int caoTuDong(int row, int width, const std::function<int(const OLuoi&, int)>& measure) const;
    // Forgets the measured heights (the font changed: the same width no longer gives them).
    void quenDoCao() const;
    // The document's codes in use, for ranking the lookup.
    std::shared_ptr<const std::set<std::string>> maDaDung() const;
    // The first cell of the merge that covers the cell, if it is covered by one.
    std::optional<std::pair<int, int>> chuGop(int row, int column) const;
    // The address of a cell: column letter and sheet row number ("L8"); empty for none.
    QString diaChiO(int row, int column) const;

private:
    struct Entry;
    void fillSources();
    void findMerges();
    Entry& entry(int row) const;

    DauVaoLuoi inputs_;
    // The document and work item id the cells were made from: the keys the kept rows are
    // compared on.
    json::Value duAn_;
    std::string hangMucId_;
    const json::Value* hangMuc_ = nullptr;
    json::Array rows_;
    std::vector<DongLuoi> dong_;
    std::unordered_map<std::string, int> rowOf_;
    std::unique_ptr<BanDoDiaChi> diaChi_;
    std::shared_ptr<const KetQuaHangMuc> ketQua_;
    std::vector<std::string> stt_;
    std::vector<std::string> sttBefore_;
    NguonLuoi nguon_;
    struct Merge {
        int top, bottom, left, right;  // grid rows and displayed columns, inclusive
    };
    std::vector<Merge> merges_;
    mutable std::vector<Entry> entries_;
    mutable std::shared_ptr<const std::set<std::string>> codes_;
    mutable json::Value codesOf_;  // the document the codes were read from
};

// "A", "B", ... "Z", "AA" for the zero-based displayed column.
QString chuCotLuoi(int column);

}  // namespace velor::ui
