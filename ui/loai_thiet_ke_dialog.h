#pragma once

// "Loại thiết kế": how many design steps the project takes. The report and two conditions on the
// left with the suggestion's reason and the heading text it proposes; the design options on the
// right, the suggestion first, with the chosen one's cost notes and the costs now chosen checked
// against it. "Áp dụng" stores the conditions, the chosen option and the text as one change.

#include <vector>

#include "core/costs/tham_dinh.h"
#include "core/number/decimal.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/tmdt_tra_cuu.h"
#include "ui/dialog_frame.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace velor::ui {

class DocumentStore;

class LoaiThietKeDialog : public DialogFrame {
    Q_OBJECT

public:
    LoaiThietKeDialog(QWidget* window, DocumentStore& store, const Decimal& tongMucSauThue);

    sheets::ThietKeDaLuu thietKe() const;
    // The option the notes and checks are about: the chosen one, else the suggestion.
    const PhuongAnThietKe* phuongAnXem() const;
    void chon(int row);
    void apDung();

private:
    DieuKienThietKe conditions() const;
    // The report or a condition changed: the options follow and the choice goes.
    void conditionsChanged();
    void fillOptions();
    void refresh();

    DocumentStore& store_;
    QComboBox* baoCao_ = nullptr;
    QCheckBox* coCongNghe_ = nullptr;
    QCheckBox* phucTap_ = nullptr;
    QLabel* lyDo_ = nullptr;
    QLineEdit* loaiThietKe_ = nullptr;
    QTableWidget* phuongAn_ = nullptr;
    QButtonGroup* radios_ = nullptr;
    QLabel* ghiChuChiPhi_ = nullptr;
    QLabel* doiChieu_ = nullptr;
    GoiYThietKe goiY_;
    const PhuongAnThietKe* chon_ = nullptr;
};

LoaiThietKeDialog* moLoaiThietKe(QWidget* window, DocumentStore& store, const TraMa& traMa);

}  // namespace velor::ui
