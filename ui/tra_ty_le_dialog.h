#pragma once

// Looking the project's cost rates up in the regulation's tables: the user picks the kind of works
// and the scales, sees the looked-up rates next to the applied ones, and stores the applied rates
// together with the conditions as one change.

#include <array>
#include <optional>

#include "core/number/decimal.h"
#include "core/worksheet/tra_ma.h"
#include "ui/dialog_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace velor::ui {

class DocumentStore;

class TraTyLeDialog : public DialogFrame {
    Q_OBJECT

public:
    // `tongG` is the project's pre-tax construction cost in đồng, offered as the scale.
    TraTyLeDialog(QWidget* window, DocumentStore& store, const Decimal& tongG);

    // Copies the looked-up C, TT, TL and LT into the applied inputs; VAT keeps what it has.
    void layHetTheoTT36();
    // Stores the applied rates and the conditions as one change, then closes.
    void dongY();

private:
    struct DongTyLe {
        QLabel* theoTT36 = nullptr;
        QLineEdit* apDung = nullptr;
        QLabel* canCu = nullptr;
    };

    void buildConditions(const Decimal& tongG);
    void buildRates();
    void showInitial();
    void recompute();

    DocumentStore& store_;
    QComboBox* loai_ = nullptr;
    QLineEdit* quyMoTy_ = nullptr;
    QLineEdit* quyMoDuAnTy_ = nullptr;
    QCheckBox* chiBCKTKT_ = nullptr;
    QCheckBox* vungNui_ = nullptr;
    QCheckBox* theoTuyen_ = nullptr;
    std::array<DongTyLe, 5> dong_{};  // c, tt, tl, gtgt, lt
    QLabel* loi_ = nullptr;
    QPushButton* layHet_ = nullptr;
    QPushButton* dongY_ = nullptr;
    QString quyMoDuAn_;  // the project scale text
};

// Opens the lookup over the window for the store's document. The scale offered is the project's
// pre-tax cost, computed with the norms `traMa` finds (none while the library is loading).
TraTyLeDialog* moTraTyLeTT36(QWidget* window, DocumentStore& store, const TraMa& traMa);
void moTraTyLeTT36(QWidget* window, DocumentStore& store);

}  // namespace velor::ui
