#pragma once

// The frame shared by the small text dialogs of a worksheet row: the row's text box, "Đồng ý"
// (off while the text is refused) and "Hủy", and a way to wait for the answer.

#include <optional>

#include <QString>

#include "ui/dialog_frame.h"

class QPushButton;

namespace velor::ui {

class RowTextDialog : public DialogFrame {
    Q_OBJECT

public:
    RowTextDialog(QWidget* window, const QString& title, DialogSize size);

    // The text as it would be stored: trimmed.
    virtual QString text() const = 0;
    virtual bool acceptable() const { return true; }
    // Emits accepted() with text() and closes; nothing happens while the text is refused.
    void accept();

    QPushButton* okButton() const { return ok_; }

    // Opens the dialog and waits until it closes; the accepted text, or nothing when cancelled.
    std::optional<QString> ask();

signals:
    void accepted(const QString& text);

protected:
    // Adds the buttons; called by the subclass once its body is built.
    void addAnswerButtons();
    void refresh();

private:
    QPushButton* ok_ = nullptr;
};

}  // namespace velor::ui
