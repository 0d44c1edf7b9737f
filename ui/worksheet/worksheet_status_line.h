#pragma once

// The line under the worksheet grid: hidden rows, hidden measurement lines, a reference loop, the
// "Hiện định mức" button while the norm panel is hidden, and the work item's totals with the
// badge of their changed-value mark.

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "core/worksheet/change_tracker.h"

class QLabel;
class QPushButton;

namespace velor {
struct KetQuaHangMuc;
}

namespace velor::ui {

class DauRieng;

class WorksheetStatusLine : public QWidget {
    Q_OBJECT

public:
    // `clock` and `seen` time and end the total's changed-value badge.
    WorksheetStatusLine(std::function<std::int64_t()> clock, std::function<void()> seen,
                        QWidget* parent = nullptr);

    void hien(int soDongAn, bool anDienGiai, const KetQuaHangMuc& ketQua, bool hienDinhMuc);

    QString chuDongAn() const;
    QString chuTong() const;
    QPushButton* nutDinhMuc() const { return showNorms_; }
    // The work item total's changed-value entry; none hides its badge.
    void datDauTong(std::optional<SoDoi> entry);
    DauRieng* dauTong() const { return totalBadge_; }

signals:
    void showNormsRequested();

private:
    QLabel* hidden_ = nullptr;
    QLabel* lines_ = nullptr;
    QLabel* loop_ = nullptr;
    QPushButton* showNorms_ = nullptr;
    QLabel* total_ = nullptr;
    DauRieng* totalBadge_ = nullptr;
};

}  // namespace velor::ui
