/*
 * Builds a row of buttons that report commands through one callback and a template name through
 * another, without touching any layout itself. The owner refreshes it with capNhat, then places
 * and shows it. Saving happens in two steps inside the row: askName swaps the save button for a
 * name field and its confirm button, and swaps back on confirmation or Escape.
 */
#include "ui/sheet_view/signature_toolbar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace velor::ui {

ThanhKhoiKy::ThanhKhoiKy(QWidget* parent, std::function<void(LenhKhoi)> run,
                         std::function<void(const QString&)> save)
    : QFrame(parent), run_(std::move(run)), save_(std::move(save))
{
    setObjectName(QStringLiteral("thanhKhoiKy"));
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    row->addWidget(button(QStringLiteral("Thêm người ký"),
                          QStringLiteral("Thêm một người ký cùng chỗ: chung chức danh, thêm "
                                         "khoảng chừa ký và một họ tên bên dưới"),
                          LenhKhoi::ThemNguoi));
    // Kept as a member, like the date button, because capNhat changes it for each selected block.
    fewer_ = button(QStringLiteral("Bớt người ký"),
                    QStringLiteral("Bỏ người ký thêm cuối cùng của khối"), LenhKhoi::BotNguoi);
    row->addWidget(fewer_);
    row->addWidget(
        button(QStringLiteral("Xóa"), QStringLiteral("Xóa khối này (phím Delete)"), LenhKhoi::Xoa));
    date_ = button(QStringLiteral("Ngày tháng"),
                   QStringLiteral("Dòng địa danh, ngày tháng trên chức danh"), LenhKhoi::DoiNgay);
    // A click flips the check mark right away; the next capNhat sets it from the block's actual
    // state.
    date_->setCheckable(true);
    row->addWidget(date_);
    row->addWidget(button(QStringLiteral("Thẳng hàng"),
                          QStringLiteral("Các khối cùng hàng thẳng dòng chức danh với khối này"),
                          LenhKhoi::ThangHang));
    row->addWidget(button(QStringLiteral("Thẳng cột"),
                          QStringLiteral("Các khối cùng cột thẳng mép, cùng bề rộng với khối này"),
                          LenhKhoi::ThangCot));
    row->addWidget(button(QStringLiteral("Chia đều"),
                          QStringLiteral("Chia đều các khối cùng hàng theo bề ngang sheet"),
                          LenhKhoi::ChiaDeu));
    // Made without button() because it opens the name field instead of sending a command. It also
    // keeps the default focus policy.
    saveButton_ = new QToolButton(this);
    saveButton_->setText(QStringLiteral("Lưu mẫu"));
    saveButton_->setToolTip(QStringLiteral("Lưu cách bố trí chữ ký của sheet này để dùng lại"));
    saveButton_->setAutoRaise(true);
    connect(saveButton_, &QToolButton::clicked, this, [this] { askName(true); });
    row->addWidget(saveButton_);
    name_ = new QLineEdit(this);
    name_->setPlaceholderText(QStringLiteral("Tên mẫu"));
    name_->setAccessibleName(QStringLiteral("Tên mẫu"));
    name_->setFixedWidth(140);
    // The filter lets Escape in the name field cancel the naming.
    name_->installEventFilter(this);
    confirm_ = new QToolButton(this);
    confirm_->setText(QStringLiteral("Lưu"));
    // Shared by the confirm button and Enter. A name of nothing but spaces counts as empty and
    // leaves the field open with the focus back in it.
    const auto saveNow = [this] {
        const QString typed = name_->text().trimmed();
        if (typed.isEmpty()) {
            name_->setFocus();
            return;
        }
        // The field is closed before the callback runs, so a capNhat reached from there no longer
        // finds the name being typed. The text was read beforehand.
        askName(false);
        if (save_) {
            save_(typed);
        }
    };
    connect(confirm_, &QToolButton::clicked, this, saveNow);
    connect(name_, &QLineEdit::returnPressed, this, saveNow);
    row->addWidget(name_);
    row->addWidget(confirm_);
    row->addWidget(button(QStringLiteral("Xóa hết"),
                          QStringLiteral("Xóa mọi khối chữ ký của sheet"), LenhKhoi::XoaHet));
    // Starts with the name field closed and the bar hidden; the owner shows it once a block is
    // selected.
    askName(false);
    hide();
}

QToolButton* ThanhKhoiKy::button(const QString& label, const QString& hint, LenhKhoi command)
{
    auto* made = new QToolButton(this);
    made->setText(label);
    made->setToolTip(hint);
    made->setAutoRaise(true);
    // Without this a click would take the keyboard focus from the grid, and the arrow and Delete
    // keys would stop reaching the selected block.
    made->setFocusPolicy(Qt::NoFocus);
    connect(made, &QToolButton::clicked, this, [this, command] {
        if (run_) {
            run_(command);
        }
    });
    return made;
}

// Finds a button by its exact label, hidden ones included, and returns null when none matches.
QToolButton* ThanhKhoiKy::nut(const QString& label) const
{
    for (QToolButton* candidate : findChildren<QToolButton*>()) {
        if (candidate->text() == label) {
            return candidate;
        }
    }
    return nullptr;
}

void ThanhKhoiKy::capNhat(bool dated, bool extras, bool canSave)
{
    // setChecked does not emit clicked, so refreshing the state does not send the date command
    // again.
    date_->setChecked(dated);
    fewer_->setVisible(extras);
    saveButton_->setVisible(canSave && !name_->isVisible());
    // Showing or hiding buttons changes the width the row needs.
    adjustSize();
}

void ThanhKhoiKy::askName(bool asking)
{
    name_->setVisible(asking);
    confirm_->setVisible(asking);
    saveButton_->setVisible(!asking);
    if (asking) {
        // The field is emptied on opening, so a name typed earlier and cancelled does not come
        // back.
        name_->clear();
        name_->setFocus(Qt::OtherFocusReason);
    }
    adjustSize();
}

bool ThanhKhoiKy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == name_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Consuming the key keeps this Escape from also reaching the bar's parents.
        askName(false);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace velor::ui
