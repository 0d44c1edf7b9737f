#pragma once

// The wage sheet "luong-nc" on screen: above the sheet the document choice ("Thông tư", "Tỉnh/TP",
// "Văn bản", "Xem thay đổi") and the location picker with the region badge, "Gợi ý: …" and
// "Chọn khu vực"; the option bar with "Áp dụng", the status, "Hệ số chung", "Làm tròn" and
// "In bảng". The choices change the pending wage settings of the project state and the sheet is
// built from them; "Áp dụng" writes them into the document as one undoable change. What each
// control shows and what each choice does is worked out in core (`man_hinh_luong.h`).

#include <memory>
#include <optional>

#include "core/costs/man_hinh_luong.h"
#include "output/render_sheet.h"
#include "ui/sheet_view.h"
#include "ui/sheet_view/luoi_trang.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velor::ui {

class ApplyButton;
class DocumentStore;
class LocationPicker;

class WageSheetView : public SheetView {
    Q_OBJECT

public:
    // `store` must outlive the view.
    explicit WageSheetView(DocumentStore& store, QWidget* parent = nullptr);

    void showInputs(const SheetInputs& inputs) override;

    LuoiTrang* luoi() const { return luoi_; }
    QComboBox* thongTu() const { return circular_; }
    QComboBox* tinh() const { return province_; }
    QComboBox* vanBan() const { return document_; }
    QPushButton* xemThayDoi() const { return newer_; }
    QLabel* loi() const { return message_; }
    LocationPicker* chonXa() const { return picker_; }
    QLabel* huyHieu() const { return badge_; }
    QPushButton* goiY() const { return suggestion_; }
    QComboBox* chonVung() const { return regions_; }
    ApplyButton* apDung() const { return apply_; }
    QLabel* trangThai() const { return status_; }
    QLineEdit* heSoChung() const { return factor_; }
    QComboBox* lamTron() const { return rounding_; }
    QPushButton* inBang() const { return print_; }
    const ManHinhLuong& manHinh() const { return screen_; }

signals:
    void goToTask(const QString& rowId, const QString& workItemId, bool withNorms);
    void openSheet(const QString& sheetId, const QString& workItemId);

private:
    QWidget* header();
    QWidget* optionBar();
    void rebuild();
    void paintControls();
    // A choice's new pending settings; none changes nothing.
    void choose(std::optional<json::Value> settings);
    void apply();
    void printShownPage();

    DocumentStore& store_;
    std::optional<SheetInputs> inputs_;
    BangLuong bang_;
    std::shared_ptr<const DsXaLuong> communes_;
    ManHinhLuong screen_;
    sheets::Trang page_;
    bool painting_ = false;  // the controls are being set from the screen, not by the user

    LuoiTrang* luoi_ = nullptr;
    QComboBox* circular_ = nullptr;
    QComboBox* province_ = nullptr;
    QComboBox* document_ = nullptr;
    QWidget* newerRow_ = nullptr;
    QLabel* newerNote_ = nullptr;
    QPushButton* newer_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* pickerRow_ = nullptr;
    LocationPicker* picker_ = nullptr;
    QLabel* badge_ = nullptr;
    QPushButton* suggestion_ = nullptr;
    QLabel* regionsLabel_ = nullptr;
    QComboBox* regions_ = nullptr;
    ApplyButton* apply_ = nullptr;
    QLabel* status_ = nullptr;
    QLineEdit* factor_ = nullptr;
    QComboBox* rounding_ = nullptr;
    QPushButton* print_ = nullptr;
};

}  // namespace velor::ui
