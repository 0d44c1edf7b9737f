#pragma once

// The code lookup panel "Tra mã" that opens under the code cell of a worksheet row: a query box,
// the results of the norms search with tick boxes, and the keys that insert one or several codes
// or keep the typed text.

#include <QFrame>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <string>

namespace velor {
class ThuVien;
}

namespace velor::ui {

class TraMaPopup : public QFrame {
    Q_OBJECT
public:
    explicit TraMaPopup(QWidget* parent);
    ~TraMaPopup() override;

    // Opens under `cell` (global rect of the code cell), kept 6 px inside `window`.
    // thuVien null while loading ("Đang tải định mức…"); maDaDung are the document's used codes
    // (preferred in ranking); batDau the starting query (typed character, or the cell's code
    // selected when chonHet); maHienTai the cell's code (for "keep the typed text" rule).
    void mo(const ThuVien* thuVien, std::shared_ptr<const std::set<std::string>> maDaDung,
            const QString& batDau, bool chonHet, const QString& maHienTai, QRect cell,
            QWidget* window);

signals:
    void chonMa(const QStringList& codes);  // insert these codes into the row (in order)
    void giuChu(const QString& text);       // keep the typed text: the grid stores it with
                                            // ghi(row, "ma", text) (two blanks -> sub-heading)
    void dong();                            // closed without change (Escape, "Đóng")

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void datCho(QRect cell, QWidget* window);
    void traLai();
    void capNhatDongTrong();
    void daChonDoi();
    int dangTro() const;
    void troVao(int row, bool hienRa);
    void chen(bool thuMaChinhXac);
    void ketThucChen(const QStringList& codes);
    void ketThucGiuChu(const QString& text);
    void ketThuc();

    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace velor::ui
