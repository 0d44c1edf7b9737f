#pragma once

// "Cách thẩm định": who appraises the project, its design and estimate. The conditions on the
// left (source of funds, report, decision maker, field, the public-safety list, the level in use,
// four cases), the steps with their legal basis on the right, and the two heading texts it
// proposes. "Áp dụng" stores the conditions and both texts as one change.

#include <string>

#include "core/costs/tham_dinh.h"
#include "core/number/decimal.h"
#include "core/worksheet/tra_ma.h"
#include "ui/dialog_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace velor::ui {

class DocumentStore;

class CachThamDinhDialog : public DialogFrame {
    Q_OBJECT

public:
    // `tongMucSauThue`: the investment total after tax, for the report by size.
    CachThamDinhDialog(QWidget* window, DocumentStore& store, const Decimal& tongMucSauThue);

    DieuKienThamDinh dieuKien() const;
    void apDung();

private:
    QComboBox* choices(const char* field, const std::string& current);
    void conditionsChanged();
    void reportChanged();
    void refresh();

    DocumentStore& store_;
    std::string loai_;
    std::optional<int> cap_;
    QComboBox* nguonVon_ = nullptr;
    QComboBox* baoCao_ = nullptr;
    QComboBox* nguoiQuyetDinh_ = nullptr;
    QComboBox* linhVuc_ = nullptr;
    QComboBox* anhHuong_ = nullptr;
    QLabel* capLabel_ = nullptr;
    QCheckBox* quanTrongQG_ = nullptr;
    QCheckBox* haiTinh_ = nullptr;
    QCheckBox* trongKhu_ = nullptr;
    QCheckBox* haNoiHcm_ = nullptr;
    QTableWidget* buoc_ = nullptr;
    QLineEdit* cachThamDinh_ = nullptr;
    QComboBox* loaiThietKe_ = nullptr;
    bool typedOwn_ = false;  // the user edited the appraisal text: it no longer follows
};

// Opens the dialog over the window; the total is computed with the norms `traMa` finds.
CachThamDinhDialog* moCachThamDinh(QWidget* window, DocumentStore& store, const TraMa& traMa);

}  // namespace velor::ui
