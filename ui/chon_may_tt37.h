#pragma once

// The machine chooser of a project machine: which machine data entry it uses, for a machine chosen
// by the user the mapping's own machine with "Về máy mặc định", and a search of the machine data
// whose result is chosen with one click. Each choice is stored at once as one undoable change.
// It is the pop-up under a code cell of the shift price sheet and the right side of "Tra lại máy".

#include <string>

#include <QFrame>
#include <QWidget>

#include "core/worksheet/tra_ma.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velor::ui {

class DocumentStore;

class ChonMayTT37 : public QWidget {
    Q_OBJECT

public:
    ChonMayTT37(DocumentStore& store, TraMa traMa, QWidget* parent = nullptr);

    // Shows that norms machine (empty: none, "Chọn một máy bên trái."); a newly shown machine's
    // search starts from its name.
    void hienMay(const std::string& ma);
    const std::string& ma() const { return code_; }

    QLabel* trangThai() const { return state_; }
    QWidget* khoiMacDinh() const { return defaultBlock_; }
    QLabel* mayMacDinh() const { return defaultMachine_; }
    QPushButton* nutVeMacDinh() const { return backToDefault_; }
    QLineEdit* oTim() const { return search_; }
    QListWidget* ketQua() const { return results_; }

signals:
    // A machine was chosen, or the mapping's one taken back.
    void chosen();

private:
    void refresh();
    void search();

    DocumentStore& store_;
    TraMa traMa_;
    std::string code_;
    std::string searchedFor_;  // the machine whose name the search field was filled with
    QLabel* title_ = nullptr;
    QLabel* state_ = nullptr;
    QWidget* defaultBlock_ = nullptr;
    QLabel* defaultMachine_ = nullptr;
    QPushButton* backToDefault_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* results_ = nullptr;
};

// The chooser as a 460 px pop-up under a cell (above it when there is no room below); Escape or a
// click outside closes it, and so does a choice.
class ChonMayPopup : public QFrame {
    Q_OBJECT

public:
    ChonMayPopup(DocumentStore& store, TraMa traMa, const std::string& ma, QWidget* parent);

    ChonMayTT37* chooser() const { return chooser_; }
    // Places the pop-up against that cell rectangle (screen coordinates) and shows it.
    void showAt(const QRect& cell);

private:
    ChonMayTT37* chooser_ = nullptr;
};

}  // namespace velor::ui
