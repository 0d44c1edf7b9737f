#pragma once

// "Tra cấp công trình": the level of the works from the classification tables. Two panels, one
// per appendix, each with its search, its list of items and the chosen item's criteria (a value
// typed or a threshold cell clicked per criterion); below them both appendices' levels and the
// level to apply, preselected from the lookup. "Áp dụng" stores the level, its name and the
// inputs as one change, so that the lookup reopens as it was left.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sheets/tmdt_tra_cuu.h"
#include "ui/dialog_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTableWidget;

namespace velor::ui {

class DocumentStore;

class TraCapDialog : public DialogFrame {
    Q_OBJECT

public:
    TraCapDialog(QWidget* window, DocumentStore& store);

    // What the dialog holds now.
    sheets::TraCapDaLuu dauVao() const;
    // The level the selector shows (column 0–4).
    int capChon() const;
    void apDung();

private:
    struct Panel {
        std::string phuLuc;         // "I" or "II"
        QComboBox* bang = nullptr;  // the table, Appendix I only
        QLineEdit* tim = nullptr;
        QPushButton* boChon = nullptr;
        QListWidget* danhSach = nullptr;
        QLabel* khongCo = nullptr;
        QWidget* muc = nullptr;  // the chosen item's part
        QLabel* ten = nullptr;
        QLabel* ghiChu = nullptr;
        QLabel* moiQuyMo = nullptr;
        QTableWidget* tieuChi = nullptr;
        std::vector<QLineEdit*> giaTri;  // per criterion, null where it takes clicks only
        QLabel* ketQua = nullptr;
        QCheckBox* nhomChay = nullptr;  // Appendix II only
        std::string chon;               // the chosen item's key
        std::vector<ChonTieuChi> chonTieuChi;
    };

    QWidget* buildPanel(Panel& panel, const QString& title);
    void fillList(Panel& panel);
    void choose(Panel& panel, QListWidgetItem* item);
    void showItem(Panel& panel);
    void clickThreshold(Panel& panel, int row, int column);
    // Any change of the inputs: the results follow and the user's pick of the level goes.
    void inputsChanged();
    void refresh();
    void fillLevels(const sheets::KetQuaTraCap& result);

    DocumentStore& store_;
    std::array<Panel, 2> panels_;
    QLabel* tongKet_ = nullptr;
    QComboBox* capApDung_ = nullptr;
    std::optional<int> pick_;
};

TraCapDialog* moTraCap(QWidget* window, DocumentStore& store);

}  // namespace velor::ui
