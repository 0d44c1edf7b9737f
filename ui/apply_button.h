#pragma once

// The apply button of the price tools: off (disabled), waiting (enabled, a turning ring as its
// icon) and done (disabled, a check mark). Its state and tooltip come from core
// (`NutApDung`, `goiYNut`); the property "trangThai" carries "tat", "cho" or "xong".

#include <QPushButton>

#include "core/prices/luong_nc.h"

class QTimer;

namespace velor::ui {

class ApplyButton : public QPushButton {
    Q_OBJECT

public:
    explicit ApplyButton(const QString& text, QWidget* parent = nullptr);

    void datTrangThai(NutApDung state, const QString& tooltip);
    NutApDung trangThai() const { return state_; }

private:
    void drawMark();

    NutApDung state_ = NutApDung::Tat;
    QTimer* turn_ = nullptr;
    int angle_ = 0;
};

}  // namespace velor::ui
