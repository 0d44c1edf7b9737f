#pragma once

// "Giá công bố theo tỉnh": the online price store's periods by province, chosen and downloaded
// into the local price store, and the start-up banner "Cập nhật giá mới" offering the new
// periods. Both paint what core/prices/hop_gia_tinh.h decides and download through the store
// service; neither changes the open estimate.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/prices/hop_gia_tinh.h"
#include "core/prices/nguon_gia.h"
#include "host/price_store_service.h"
#include "ui/dialog_frame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace velor::ui {

// What the dialogs ask of the window.
struct GiaTinhCallbacks {
    // "Áp giá" of a material table (its sha256) and "Áp giá vật liệu…" (empty).
    std::function<void(const std::string& sha256)> apGiaVatLieu;
    // "Áp giá" of a wage document and "Lương nhân công".
    std::function<void()> luongNhanCong;
    // After a download, successful or not: sheets and dialogs read the price lists again.
    std::function<void()> daTaiGia;
};

// The store time as the dialog shows it: "02/01/2027 17:04" in the machine's time.
QString thoiGianKho(const std::string& iso);

class GiaTinhDialog : public DialogFrame {
    Q_OBJECT

public:
    // `store` may be null (outside the installed program): the dialog says so.
    GiaTinhDialog(QWidget* window, std::vector<std::string> tinhDuAn, host::DichVuKhoGia* store,
                  std::shared_ptr<const NguonGia> source, GiaTinhCallbacks callbacks);

    // Lists the local periods and fetches the store's catalogue ("Lấy lại danh sách").
    void reload();

    QLineEdit* search() const { return search_; }
    QCheckBox* projectOnly() const { return projectOnly_; }
    QLabel* projectNote() const { return projectNote_; }
    QTableWidget* table() const { return table_; }
    QPushButton* downloadButton() const { return download_; }
    QPushButton* reloadButton() const { return reload_; }
    QPushButton* materialButton() const { return material_; }
    QPushButton* wagesButton() const { return wages_; }
    QLabel* message() const { return message_; }
    QLabel* source() const { return source_; }
    QToolButton* warningsFold() const { return warningsFold_; }
    // The check box of a province row, or of a period row (by `ma` and `sha256`).
    QCheckBox* provinceBox(const std::string& maTinh) const;
    QCheckBox* periodBox(const std::string& ma, const std::string& sha256) const;
    QPushButton* applyButton(const std::string& ma, const std::string& sha256) const;

signals:
    void listed();
    void downloaded();

private:
    std::vector<KyGia> localPeriods(QString* error) const;
    void refresh();
    void startDownload();

    host::DichVuKhoGia* store_;
    std::shared_ptr<const NguonGia> sourceFiles_;
    GiaTinhCallbacks callbacks_;
    HopGiaTinh model_;
    QLineEdit* search_ = nullptr;
    QCheckBox* projectOnly_ = nullptr;
    QLabel* projectNote_ = nullptr;
    QLabel* source_ = nullptr;
    QPushButton* reload_ = nullptr;
    QLabel* message_ = nullptr;
    QToolButton* warningsFold_ = nullptr;
    QLabel* warnings_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* noMatch_ = nullptr;
    QPushButton* material_ = nullptr;
    QPushButton* wages_ = nullptr;
    QPushButton* download_ = nullptr;
    QPushButton* close_ = nullptr;
    std::vector<std::string> downloadWarnings_;
    bool downloading_ = false;
    int generation_ = 0;
};

class CapNhatGiaDialog : public DialogFrame {
    Q_OBJECT

public:
    CapNhatGiaDialog(QWidget* window, std::vector<KyGia> ky, host::DichVuKhoGia* store,
                     std::function<void()> daTaiGia);

    QTableWidget* table() const { return table_; }
    QCheckBox* tick(std::size_t row) const { return boxes_.at(row); }
    QPushButton* downloadButton() const { return download_; }
    QPushButton* laterButton() const { return later_; }
    QLabel* error() const { return error_; }
    QLabel* text() const { return text_; }

signals:
    void downloaded();

private:
    void updateButton();
    void startDownload();

    std::vector<KyGia> ky_;
    host::DichVuKhoGia* store_;
    std::function<void()> daTaiGia_;
    QLabel* text_ = nullptr;
    QTableWidget* table_ = nullptr;
    std::vector<QCheckBox*> boxes_;
    QLabel* error_ = nullptr;
    QPushButton* download_ = nullptr;
    QPushButton* later_ = nullptr;
};

}  // namespace velor::ui
