#pragma once

// A built sheet of the sheet registry (every one but the worksheet, which has a grid of its own) in
// the generic sheet view, built afresh from the document on every change. Typing into an input
// cell, a chooser cell's choices and the sheet's menu entries go through its registry handlers to
// the store; the summary's option bar opens the rate lookup.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheets/sheet_registry.h"
#include "ui/sheet_view.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/view_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace velor::ui {

class DocumentStore;
class CachTinhPanel;
class FlowLayout;
class FuelPricePanel;

class CostSheetView : public SheetView {
    Q_OBJECT

public:
    // `store` must outlive the view.
    CostSheetView(std::string sheetId, DocumentStore& store, QWidget* parent = nullptr);

    void showInputs(const SheetInputs& inputs) override;

    LuoiTrang* luoi() const { return luoi_; }
    // The option bar's "Tra hệ số % theo TT36" ("thdt-hang-muc" only, else null).
    QPushButton* nutTraTyLe() const { return traTyLe_; }
    // The investment total's "Chọn chi phí (n)", or null on another sheet.
    QPushButton* nutChonChiPhi() const { return chonChiPhi_; }
    QPushButton* nutTraLaiMay() const { return traLaiMay_; }
    // The outer cover's "Khung viền" button naming its frame (null on another sheet).
    QPushButton* nutKhungVien() const { return frameButton_; }
    // The fuel price and source tables above the shift price sheet (null on another sheet).
    FuelPricePanel* nguonGiaNL() const { return fuelPanel_; }
    // The transport sheets' "Cách tính" and the truck freight sheet's "Thêm vật liệu (<n>)" (null
    // on another sheet).
    CachTinhPanel* cachTinh() const { return calculation_; }
    QPushButton* nutThemVatLieu() const { return themVatLieu_; }
    // The note of the option bar of a sheet that has one (else null).
    QLabel* ghiChu() const { return note_; }
    // The bold figure of a sheet's bar ("du-thau": the difference to the estimate), else null.
    QLabel* tomTat() const { return tomTat_; }
    // The summary bar's check box of that view setting, button of that label and "Chọn mẫu"
    // (null when the sheet has none).
    QCheckBox* tichXem(std::string_view khoa) const;
    QPushButton* nutThanh(const QString& nhan) const;
    QPushButton* nutChonMau() const { return chonMau_; }
    // The sheet's own entries of the view's context menus.
    std::vector<MucMenu> menuEntries(const NguCanhMenu& context);

signals:
    // The go-to entries of the context menu: a worksheet row, or another sheet.
    void goToTask(const QString& rowId, const QString& workItemId, bool withNorms);
    void openSheet(const QString& sheetId, const QString& workItemId);

private:
    QWidget* optionBar();
    QWidget* coverBar();
    // "Chọn khung viền" under the cover bar's frame button.
    void chooseFrame();
    QWidget* notesBar();
    QWidget* summaryBar(const sheets::ThanhSheet& bar);
    void pressed(const sheets::NutThanh& button);
    static std::optional<std::string> lineKey(const sheets::Dong& row);
    // The sheets the option bar and the menu offer to open.
    std::vector<const sheets::SheetDangKy*> goesTo() const;
    // Whether the sheet's bar and menu offer "In bảng" and the machine chooser (the shift price
    // sheet).
    bool isMachineSheet() const;
    bool isTransportSheet() const;
    void showCalculation(std::size_t row);
    // "cuoc-oto": the panel "Cách tính" of the selected material, its row menu and "Thêm vật
    // liệu (<n>)".
    bool isFreightSheet() const;
    void explainFreight(std::size_t row);
    void freightRowEntries(std::vector<MucMenu>& entries, std::size_t row);
    void transportRowEntries(std::vector<MucMenu>& entries, std::size_t row);
    // "bia-ngoai", "bia-trong", "thuyet-minh": their cells open the project information.
    bool isDossierSheet() const;
    void chooseMachine(const std::string& clickKey, QRect cell);
    void printShownPage();
    // Typing into a cell of the sheet, or into a field that stores what such a cell does.
    void submitEdit(const std::string& editKey, const std::string& typed);
    void refreshNotesBar(const json::Value& duAn);
    void markWaitingTools(const json::Value& duAn);
    void showChoices(std::vector<sheets::LuaChonO> choices, const std::string& clickKey,
                     QRect cell);

    std::string sheetId_;
    const sheets::SheetDangKy& entry_;
    DocumentStore& store_;
    TraMa traMa_;  // the lookup of the last inputs, for the rate dialog's project cost
    LuoiTrang* luoi_ = nullptr;
    QLabel* noItem_ = nullptr;
    QPushButton* traTyLe_ = nullptr;
    QPushButton* chonChiPhi_ = nullptr;
    QPushButton* traLaiMay_ = nullptr;
    FuelPricePanel* fuelPanel_ = nullptr;
    QPushButton* frameButton_ = nullptr;
    CachTinhPanel* calculation_ = nullptr;  // the site transport sheets' "Cách tính"
    QPushButton* themVatLieu_ = nullptr;    // and their "Thêm vật liệu (<n>)"
    std::vector<std::pair<std::string, QPushButton*>> sheetButtons_;  // the bar's other sheets
    FlowLayout* notesRow_ = nullptr;
    std::pair<std::string, const void*> explained_;  // the freight material shown, and its table
    QLabel* note_ = nullptr;
    QLabel* tomTat_ = nullptr;  // the figure of the sheet on its bar
    std::vector<QPushButton*> commandButtons_;
    int fixedButtons_ = 0;       // the bar's buttons before the commands
    QComboBox* loai_ = nullptr;  // the investment total's kind and level selectors
    QComboBox* cap_ = nullptr;
    // The summary bar: its buttons and view check boxes, and the settings switched on.
    std::vector<QPushButton*> barButtons_;
    std::vector<std::pair<sheets::NutThanh, QPushButton*>> barTargets_;  // those opening a sheet
    std::vector<std::pair<std::string, QCheckBox*>> viewBoxes_;
    QPushButton* chonMau_ = nullptr;
    std::vector<std::string> viewOn_;
    std::optional<SheetInputs> shown_;
    std::optional<sheets::Trang> page_;  // the page shown, for "In bảng"
    std::string pageKey_;
};

// Whether that sheet id is shown by CostSheetView: a built sheet other than the worksheet.
bool isCostSheet(std::string_view sheetId);

}  // namespace velor::ui
