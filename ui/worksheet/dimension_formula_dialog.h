#pragma once

// The length-width-height formula of a task or a measurement line, which replaces D × R × C when
// its quantity is computed.

#include <cstddef>
#include <optional>

#include <QString>

#include "core/document/json.h"
#include "ui/worksheet/row_note_dialog_base.h"

class QLabel;
class QLineEdit;

namespace velor::ui {

class DimensionFormulaDialog : public RowTextDialog {
    Q_OBJECT

public:
    // `index` is the row's position in the work item's rows.
    DimensionFormulaDialog(QWidget* window, const json::Array& rows, std::size_t index);

    QString text() const override;
    // Empty, or a formula of D, R and C.
    bool acceptable() const override;
    QLineEdit* editor() const { return edit_; }
    // The refusal under the box, shown while the text is not a formula.
    QLabel* refusal() const { return error_; }

private:
    void check();

    QLineEdit* edit_ = nullptr;
    QLabel* error_ = nullptr;
};

// Asks for the row's `congThucKT` over the window of `parent`; nothing when cancelled, else the
// trimmed text (empty: remove the formula).
std::optional<QString> hoiCongThucKT(QWidget* parent, const json::Array& rows, std::size_t index);

}  // namespace velor::ui
