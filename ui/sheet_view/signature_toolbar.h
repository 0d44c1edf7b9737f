#pragma once

// The small bar over a selected signature block: its own commands, the alignments with the other
// blocks, saving the layout as a template (its name asked in place) and clearing every block.

#include <functional>

#include <QFrame>

#include "ui/sheet_view/signature_layer.h"

class QLineEdit;
class QToolButton;

namespace velor::ui {

class ThanhKhoiKy : public QFrame {
    Q_OBJECT

public:
    ThanhKhoiKy(QWidget* parent, std::function<void(LenhKhoi)> run,
                std::function<void(const QString&)> save);

    // The date toggle's state, whether "Bớt người ký" applies and whether templates can be saved.
    void capNhat(bool dated, bool extras, bool canSave);
    QToolButton* nut(const QString& label) const;
    QLineEdit* oTenMau() const { return name_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* button(const QString& label, const QString& hint, LenhKhoi command);
    void askName(bool asking);

    std::function<void(LenhKhoi)> run_;
    std::function<void(const QString&)> save_;
    QToolButton* fewer_ = nullptr;
    QToolButton* date_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QLineEdit* name_ = nullptr;
    QToolButton* confirm_ = nullptr;
};

}  // namespace velor::ui
