#pragma once

// The changed-value badges of one sheet view in time: the tooltip of the badge the pointer is on
// or whose cell has the focus, the fading of a badge looked at long enough once the pointer and
// the focus have left it, and the seen entry handed to the sheet after the fading. What counts
// as long enough, where the tooltip goes and how a badge fades is sheets/change_badge.h's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <QFrame>
#include <QObject>
#include <QPointer>

#include "core/worksheet/change_tracker.h"

#include "sheets/change_badge.h"

class QLabel;
class QTableView;
class QTimer;

namespace velor::ui {

class MoHinhTrang;

// The marks' clock when none is given: the steady clock in milliseconds.
std::int64_t dongHoMacDinh();

// The tooltip of a changed-value badge: "Đổi do sửa ở bảng khác", the value's label and its old
// and new value, 300 px wide, under the badge and kept inside the window.
class GoiYDau : public QFrame {
    Q_OBJECT

public:
    explicit GoiYDau(QWidget* window);
    // Shows the entry under the badge's box (in the window's coordinates) inside that window.
    void hienDuoi(const SoDoi& entry, const QRect& badge, QWidget* window);

private:
    QLabel* label_ = nullptr;
    QLabel* values_ = nullptr;
};

// A badge standing alone (the worksheet's total under its grid): shown while its entry is, with
// its tooltip while pointed at, and after a look of kXemDauMs fading for kMoDauMs before the
// entry is handed over as seen.
class DauRieng : public QWidget {
    Q_OBJECT

public:
    using DongHo = std::function<std::int64_t()>;
    DauRieng(DongHo clock, std::function<void()> seen, QWidget* parent = nullptr);
    ~DauRieng() override;

    // The entry it tells about; none hides it.
    void datMuc(std::optional<SoDoi> entry);
    GoiYDau* goiY() const { return tip_; }
    QTimer* nhip() const { return timer_; }
    double doDam() const { return look_.doDam(now()); }
    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();
    std::int64_t now() const { return clock_ ? clock_() : dongHoMacDinh(); }

    DongHo clock_;
    std::function<void()> seen_;
    std::optional<SoDoi> entry_;
    sheets::NhinDau look_;
    // Shown in the window, not inside the badge's widget: it goes with the badge all the same.
    QPointer<GoiYDau> tip_;
    QTimer* timer_ = nullptr;
};

class DauDoi : public QObject {
    Q_OBJECT

public:
    using DongHo = std::function<std::int64_t()>;
    using DaXem = std::function<void(std::string_view)>;

    DauDoi(QTableView* table, const MoHinhTrang& model, DongHo clock, DaXem seen,
           QObject* parent = nullptr);
    ~DauDoi() override;

    // The pointer moved over the table's viewport to there (viewport coordinates); left it.
    void diQua(QPoint at);
    void roiBang();
    // The focused cell, or none when the table lost the focus.
    void chon(std::optional<std::pair<std::size_t, std::size_t>> cell);
    // The page was shown anew: a badge that went stops being looked at.
    void capNhat();
    // How opaque the badge of that key is drawn.
    double doDam(std::string_view dau) const;

    // The tooltip (hidden when no badge is looked at), and the clock's tick that fades badges.
    GoiYDau* goiY() const { return tip_; }
    QTimer* nhip() const { return timer_; }

private:
    using Cell = std::pair<std::size_t, std::size_t>;
    // The badge under the pointer at that point, if any.
    std::optional<Cell> badgeAt(QPoint at) const;
    // The pointer's and the focus's badges changed: start and end looks, show the tooltip.
    void follow();
    void showTip(const Cell& cell);
    void tick();
    std::int64_t now() const;

    QTableView* table_;
    const MoHinhTrang& model_;
    DongHo clock_;
    DaXem seen_;
    std::optional<Cell> pointed_;
    std::optional<Cell> focused_;
    // Badge key -> its look: shown, or fading.
    std::map<std::string, sheets::NhinDau, std::less<>> looks_;
    // Shown in the window, not inside the view: it goes with the view all the same.
    QPointer<GoiYDau> tip_;
    QTimer* timer_ = nullptr;
};

}  // namespace velor::ui
