#pragma once

// The line under the worksheet grid: hidden rows, hidden measurement lines, a reference loop, the
// "Hiện định mức" button while the norm panel is hidden, and the work item's totals.

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velor {
struct KetQuaHangMuc;
}

namespace velor::ui {

class WorksheetStatusLine : public QWidget {
    Q_OBJECT

public:
    explicit WorksheetStatusLine(QWidget* parent = nullptr);

    void hien(int soDongAn, bool anDienGiai, const KetQuaHangMuc& ketQua, bool hienDinhMuc);

    QString chuDongAn() const;
    QString chuTong() const;
    QPushButton* nutDinhMuc() const { return showNorms_; }

signals:
    void showNormsRequested();

private:
    QLabel* hidden_ = nullptr;
    QLabel* lines_ = nullptr;
    QLabel* loop_ = nullptr;
    QPushButton* showNorms_ = nullptr;
    QLabel* total_ = nullptr;
};

}  // namespace velor::ui
