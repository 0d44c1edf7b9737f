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

class SettingsDialog : public DialogFrame {
    Q_OBJECT

public:
    using Apply = std::function<void(const CaiDat&)>;

    SettingsDialog(QWidget* window, CaiDat current, Apply apply);

    const CaiDat& caiDat() const { return current_; }

    // Opens with the focus on "Xong", so that no choice looks picked by the focus frame.
    void openDialog();

private:
    void change(const CaiDat& next);
    void showChoices();

    CaiDat current_;
    Apply apply_;
    std::map<QString, QAbstractButton*> themes_;
    std::map<QString, QAbstractButton*> accents_;
    std::map<QString, QAbstractButton*> sizes_;
    QLabel* accentName_ = nullptr;
    QCheckBox* effects_ = nullptr;
    QPushButton* done_ = nullptr;
};

}  // namespace velor::ui
