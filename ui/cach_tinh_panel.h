#pragma once

// The "Cách tính" panel under a site transport sheet: how the selected material's cost is worked
// out, step by step, as core/transport/cach_tinh_van_chuyen.h says it; hidden without a material.

#include <optional>

#include <QWidget>

#include "core/transport/cach_tinh_van_chuyen.h"

class QLabel;
class QTableWidget;

namespace velor::ui {

class CachTinhPanel : public QWidget {
    Q_OBJECT

public:
    explicit CachTinhPanel(QWidget* parent = nullptr);

    void hien(const std::optional<CachTinh>& cachTinh);

    QLabel* tieuDe() const { return title_; }
    QTableWidget* bang() const { return table_; }
    QLabel* ghiChu() const { return note_; }

    // The steps shown at once before the table scrolls.
    static constexpr int kMostRows = 6;

private:
    QLabel* title_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* note_ = nullptr;
};

}  // namespace velor::ui
