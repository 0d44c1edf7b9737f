#pragma once

// A question with a main button and "Hủy". Enter confirms and Escape cancels wherever the focus is.

#include <functional>

#include "ui/dialog_frame.h"

namespace velor::ui {

class ConfirmDialog : public DialogFrame {
    Q_OBJECT

public:
    ConfirmDialog(QWidget* window, const QString& question, const QString& confirmLabel);

    void confirm();

signals:
    void confirmed();
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool answered_ = false;
};

// Opens the dialog over the window; the callbacks run once the user has answered.
ConfirmDialog* askToConfirm(QWidget* window, const QString& question, const QString& confirmLabel,
                            std::function<void()> onConfirm, std::function<void()> onCancel = {});

}  // namespace velor::ui
