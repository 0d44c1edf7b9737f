#pragma once

// "Cài đặt": theme, accent colour, font size and effects. Every choice applies and is stored at
// once.

#include <functional>
#include <map>

#include "ui/dialog_frame.h"
#include "ui/settings.h"

class QCheckBox;
class QLabel;
class QAbstractButton;
class QPushButton;

namespace velor::ui {

class UpdateController;

class SettingsDialog : public DialogFrame {
    Q_OBJECT

public:
    using Apply = std::function<void(const CaiDat&)>;

    // `updates` gives the version panel its check; without it the panel shows the version only.
    SettingsDialog(QWidget* window, CaiDat current, Apply apply,
                   UpdateController* updates = nullptr);

    const CaiDat& caiDat() const { return current_; }
    QPushButton* checkButton() const { return check_; }
    QLabel* checkResult() const { return checkResult_; }

    // Opens with the focus on "Xong", so that no choice looks picked by the focus frame.
    void openDialog();

private:
    void change(const CaiDat& next);
    void showChoices();
    void showCheck();

    CaiDat current_;
    Apply apply_;
    std::map<QString, QAbstractButton*> themes_;
    std::map<QString, QAbstractButton*> accents_;
    std::map<QString, QAbstractButton*> sizes_;
    QLabel* accentName_ = nullptr;
    QCheckBox* effects_ = nullptr;
    QPushButton* done_ = nullptr;
    UpdateController* updates_ = nullptr;
    QPushButton* check_ = nullptr;
    QLabel* checkResult_ = nullptr;
};

}  // namespace velor::ui
