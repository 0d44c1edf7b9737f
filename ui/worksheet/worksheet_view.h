#pragma once

// The "cong-trinh" screen of a work item: the address box, the grid, the line under it and the
// norm panel, with the code lookup, the context menus and the row commands. Everything it shows
// comes from the project state of its store (the document, the selected work item) and its
// inputs; it keeps the view state, the selected cells and the open editor.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sheets/cong_trinh_columns.h"
#include "ui/sheet_view.h"

class QLabel;
class QHBoxLayout;
class QToolButton;

namespace velor::ui {

class DocumentStore;
class LevelButtons;
class NormPanel;
class TraMaPopup;
class WorksheetAddressBox;
class WorksheetCommands;
class WorksheetEdits;
class WorksheetGrid;
class WorksheetModel;
class WorksheetStatusLine;

class WorksheetView : public SheetView {
    Q_OBJECT

public:
    WorksheetView(DocumentStore& store, QWidget* parent = nullptr);
    ~WorksheetView() override;

    void showInputs(const SheetInputs& inputs) override;

    WorksheetGrid* grid() const { return grid_; }
    WorksheetModel* model() const { return model_; }
    WorksheetAddressBox* addressBox() const { return address_; }
    WorksheetStatusLine* statusLine() const { return status_; }
    NormPanel* normPanel() const { return normPanel_; }
    TraMaPopup* popup() const { return popup_; }
    WorksheetCommands* commands() const { return commands_; }

    // The view state of the columns, and the display options.
    const sheets::TrangThaiCot& trangThaiCot() const { return columns_; }
    void datTrangThaiCot(sheets::TrangThaiCot state);
    bool anDienGiai() const { return anDienGiai_; }
    void datAnDienGiai(bool an);
    bool hienDinhMuc() const { return hienDinhMuc_; }
    void datHienDinhMuc(bool hien);
    // Focuses the description cell of that row (the norm panel shown first when asked).
    void diToiDong(const QString& rowId, bool withNorms);

    // The selected work item rows (the block's, else the focused one).
    std::vector<std::string> dongChon() const;

signals:
    // The task of the selected row changed (empty: none).
    void selectedRowChanged(const QString& rowId);
    // "In sheet này": the window's print dialog on this sheet.
    void printRequested();
    // "Thông tin công trình" of the sheet's menu.
    void projectInfoRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void selectionMoved();
    void applyColumns();
    bool openCodeLookup(int row, const std::optional<QString>& start, QRect cell);
    bool commandKey(int key, Qt::KeyboardModifiers modifiers);
    void showMenu(QPoint global, bool onCell);
    void showColumnMenu(int column, QPoint global);
    void fitColumns();

    DocumentStore& store_;
    SheetInputs inputs_;
    sheets::TrangThaiCot columns_;
    bool anDienGiai_ = false;
    bool hienDinhMuc_ = true;
    WorksheetModel* model_ = nullptr;
    std::unique_ptr<WorksheetEdits> edits_;
    WorksheetGrid* grid_ = nullptr;
    WorksheetAddressBox* address_ = nullptr;
    WorksheetStatusLine* status_ = nullptr;
    NormPanel* normPanel_ = nullptr;
    TraMaPopup* popup_ = nullptr;
    WorksheetCommands* commands_ = nullptr;
    LevelButtons* levels_ = nullptr;
    QToolButton* help_ = nullptr;
    QHBoxLayout* toolbar_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    std::string popupRow_;
    QString shownTask_;
    bool panelStale_ = true;  // the document changed since the norm panel was last shown
    std::vector<std::string> columnIds_;
};

}  // namespace velor::ui
