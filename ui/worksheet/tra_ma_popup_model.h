#pragma once

// The results of the code lookup panel as a table model: the entries the norms search found for
// the query, the codes the user ticked (kept across queries, in the order they were ticked), and
// the texts of the panel that depend on them.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velor {
class ThuVien;
struct DinhMuc;
}  // namespace velor

namespace velor::ui {

// Two white-space characters in a row: the row becomes a sub-heading, nothing is searched.
bool coHaiKhoangTrang(const QString& query);
// Two letters, ".", a digit at the start (either case): Space ticks instead of typing a blank.
bool giongMa(const QString& query);

class TraMaModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Cot { Chon, Ma, Ten, DonVi, PhuLuc, SoCot };
    static constexpr std::size_t kGioiHan = 300;

    explicit TraMaModel(QObject* parent = nullptr);
    ~TraMaModel() override;

    // A new opening: the library (null while loading), the document's codes ranked first among
    // equal scores; no ticks.
    void batDau(const ThuVien* thuVien, std::shared_ptr<const std::set<std::string>> maDaDung);
    // The results of one query. `chiXemDaChon` keeps the ticked codes only (all of them for an
    // empty query).
    void tra(const QString& query, bool chinhXac, bool chiXemDaChon);

    const ThuVien* thuVien() const { return thuVien_; }
    int soKetQua() const { return static_cast<int>(ketQua_.size()); }
    const DinhMuc* ketQua(int row) const;
    QString maCua(int row) const;

    const QStringList& daChon() const { return daChon_; }
    bool daChonMa(const QString& ma) const { return daChon_.contains(ma); }
    void doiChon(int row);

    // "300+ kết quả · TT38/2026", or "Đang tải định mức…" without a library.
    QString chuDem() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void daChonDoi();

private:
    std::vector<std::uint32_t> timTrongChiMuc(const QString& query, bool chinhXac,
                                              std::size_t gioiHan) const;

    const ThuVien* thuVien_ = nullptr;
    std::vector<std::uint8_t> uuTien_;  // per library entry: used in the document
    std::vector<const DinhMuc*> ketQua_;
    QStringList daChon_;
};

}  // namespace velor::ui
