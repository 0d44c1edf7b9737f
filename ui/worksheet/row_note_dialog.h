#pragma once

// The note of a worksheet row: a few lines the estimator keeps beside a row, shown when pointing at
// its description cell.

#include <optional>

#include <QString>

#include "core/document/json.h"
#include "ui/worksheet/row_note_dialog_base.h"

class QPlainTextEdit;

namespace velor::ui {

class RowNoteDialog : public RowTextDialog {
    Q_OBJECT

public:
    RowNoteDialog(QWidget* window, const json::Value& row);

    QString text() const override;
    QPlainTextEdit* editor() const { return edit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* edit_ = nullptr;
};

// Asks for the row's note over the window of `parent`; nothing when cancelled, else the trimmed
// text (empty: remove `ghiChu`).
std::optional<QString> hoiGhiChu(QWidget* parent, const json::Value& row);

}  // namespace velor::ui
