// The commands of a selected signature block, its context menu and the dialog saving the sheet's
// layout as a template.

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/dialog_frame.h"
#include "ui/sheet_view/menu_place.h"
#include "ui/sheet_view/signature_layer.h"

namespace velor::ui {
namespace {

QAction* add(QMenu& menu, const QString& label, const QString& hint, bool enabled,
             std::function<void()> run)
{
    QAction* action = menu.addAction(label);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setEnabled(enabled);
    // The menu is the connection's context, so the handler goes away with it.
    QObject::connect(action, &QAction::triggered, &menu, std::move(run));
    return action;
}

}  // namespace

// Gives two facts about the selected block: whether its first line is the date line, and whether
// its last line belongs to an added signer (nguoi above 0). Both are false when no block has the
// selected id. Every block must have at least one line, since front and back are read unchecked.
std::pair<bool, bool> LopKhoiKy::selectedState() const
{
    // Only the kinds of lines matter here, not their places, so a width of 1 and a top of 0 will
    // do.
    for (const sheets::HinhKhoiKy& block : sheets::hinhKhoiKy(links_.boCuc(), 1, 0)) {
        if (block.id == selected_) {
            return {block.dong.front().loai == sheets::LoaiDongKy::Ngay,
                    block.dong.back().nguoi > 0};
        }
    }
    return {false, false};
}

// Runs one command on the selected block and does nothing without a selection, which holds for
// XoaHet too, although it needs no id. Most commands pass the current layout through an editing
// function and hand the outcome to store.
void LopKhoiKy::lenh(LenhKhoi command)
{
    // The layout and the id are copies, so the command keeps working on the block it started with
    // even if the selection changes meanwhile.
    const json::Value layout = links_.boCuc();
    const std::string id = selected_;
    if (id.empty()) {
        return;
    }
    switch (command) {
    case LenhKhoi::GoChu:
        goChu();
        return;
    case LenhKhoi::ThemNguoi:
        store(sheets::themNguoiKy(layout, id), "themNguoi");
        // The new name line is typed into at once, once the sheet shows it.
        QTimer::singleShot(0, this, [this] {
            // Shape and selection are read afresh when the timer fires, as those from before the
            // command lack the new line. The last index is the one wanted: with three lines it is
            // 2. If the block is gone by then, nothing opens.
            const PhuLuoi drawn = links_.hinh();
            if (const sheets::HinhKhoiKy* block = selectedShape(drawn)) {
                goChu(block->dong.size() - 1);
            }
        });
        return;
    case LenhKhoi::BotNguoi:
        store(sheets::botNguoiKy(layout, id), "botNguoi");
        return;
    case LenhKhoi::DoiNgay:
        // Turns the date line on or off by passing the opposite of its present state.
        store(sheets::datNgay(layout, id, !selectedState().first), "ngay");
        return;
    case LenhKhoi::Xoa:
        store(sheets::xoaKhoi(layout, id), "xoa");
        // Cleared after the layout is stored, so that no removed block stays selected.
        chonKhoi({});
        return;
    case LenhKhoi::ThangHang:
        store(sheets::thangHang(layout, id), "thangHang");
        return;
    case LenhKhoi::ThangCot:
        store(sheets::thangCot(layout, id), "thangCot");
        return;
    case LenhKhoi::ChiaDeu:
        store(sheets::chiaDeu(layout, id), "chiaDeu");
        return;
    case LenhKhoi::XoaHet:
        // The layout becomes an object with an empty block list, not a null value.
        store(json::Object{{"khoi", json::Array()}}, "xoaHet");
        chonKhoi({});
        return;
    }
}

void LopKhoiKy::luuMau(const QString& name)
{
    if (links_.luuMau && !name.trimmed().isEmpty()) {
        links_.luuMau(name.trimmed());
    }
}

// Returns false when no block lies under the point, so the caller can tell that no menu was
// opened.
bool LopKhoiKy::moMenu(const QPoint& at, const QPoint& globalAt)
{
    const std::optional<std::string> hit = khoiTai(at);
    if (!hit) {
        return false;
    }
    // Has to come before selectedState and the menu itself, as both the state and the commands go
    // by the selected block, not by the point clicked.
    chonKhoi(*hit);
    const auto [dated, extras] = selectedState();
    QMenu menu(grid_);
    menu.setToolTipsVisible(true);
    const auto run = [this](LenhKhoi command) { return [this, command] { lenh(command); }; };
    menu.addSection(QStringLiteral("Khối chữ ký"));
    // Qt shows the text after the tab in the shortcut column; it does not bind the key.
    add(menu, QStringLiteral("Gõ chữ\tF2"), {}, true, run(LenhKhoi::GoChu));
    add(menu, QStringLiteral("Thêm người ký"),
        QStringLiteral("Thêm một người ký cùng chỗ, chung chức danh"), true,
        run(LenhKhoi::ThemNguoi));
    add(menu, QStringLiteral("Bớt người ký"), QStringLiteral("Bỏ người ký thêm cuối cùng của khối"),
        extras, run(LenhKhoi::BotNguoi));
    QAction* date = add(menu, QStringLiteral("Dòng ngày tháng"),
                        QStringLiteral("Dòng địa danh, ngày tháng trên chức danh"), true,
                        run(LenhKhoi::DoiNgay));
    date->setCheckable(true);
    // Setting the check mark does not emit triggered, so opening the menu leaves the date line
    // alone.
    date->setChecked(dated);
    add(menu, QStringLiteral("Xóa khối\tDelete"), {}, true, run(LenhKhoi::Xoa));
    menu.addSection(QStringLiteral("Với các khối khác"));
    add(menu, QStringLiteral("Căn thẳng hàng"),
        QStringLiteral("Các khối cùng hàng thẳng dòng chức danh với khối này"), true,
        run(LenhKhoi::ThangHang));
    add(menu, QStringLiteral("Căn thẳng cột"),
        QStringLiteral("Các khối cùng cột thẳng mép, cùng bề rộng với khối này"), true,
        run(LenhKhoi::ThangCot));
    add(menu, QStringLiteral("Chia đều"),
        QStringLiteral("Chia đều các khối cùng hàng theo bề ngang sheet"), true,
        run(LenhKhoi::ChiaDeu));
    menu.addSection(QStringLiteral("Mẫu chữ ký"));
    add(menu, QStringLiteral("Lưu mẫu"),
        QStringLiteral("Lưu cách bố trí chữ ký của sheet này để dùng lại"), coLuuMau(),
        [this] { moHopLuuMau(); });
    add(menu, QStringLiteral("Xóa hết chữ ký của sheet"),
        QStringLiteral("Xóa mọi khối chữ ký của sheet"), true, run(LenhKhoi::XoaHet));
    // The menu is a local object, so its actions last only until this function returns.
    moMenuTrongCuaSo(menu, *grid_, globalAt);
    return true;
}

void LopKhoiKy::moHopLuuMau()
{
    if (!links_.luuMau) {
        return;
    }
    auto* dialog = new DialogFrame(
        grid_->window(), QStringLiteral("Lưu mẫu chữ ký"),
        QStringLiteral("Lưu cách bố trí chữ ký của sheet này để chèn lại ở sheet khác; trùng tên "
                       "thì thay mẫu cũ."),
        DialogSize::Nho);
    dialog->setObjectName(QStringLiteral("hopLuuMau"));
    auto* name = new QLineEdit(dialog->box());
    name->setPlaceholderText(QStringLiteral("Tên mẫu"));
    name->setAccessibleName(QStringLiteral("Tên mẫu"));
    auto* error = new QLabel(QStringLiteral("Gõ tên mẫu"), dialog->box());
    error->setObjectName(QStringLiteral("loiHop"));
    error->setStyleSheet(QStringLiteral("color: #c0392b"));
    error->hide();
    dialog->body()->addWidget(name);
    dialog->body()->addWidget(error);
    QPushButton* cancel = dialog->addButton(QStringLiteral("Hủy"));
    QPushButton* save = dialog->addButton(QStringLiteral("Lưu"), true);
    // The pointers are captured by value because the handler can run after this function has
    // returned. A blank name shows the error and keeps the dialog open.
    const auto accept = [this, dialog, name, error] {
        // Copied out of the field first, so saving no longer needs the dialog once it is closed.
        const QString typed = name->text().trimmed();
        if (typed.isEmpty()) {
            error->show();
            return;
        }
        dialog->closeFrame();
        luuMau(typed);
    };
    connect(name, &QLineEdit::returnPressed, dialog, accept);
    connect(save, &QPushButton::clicked, dialog, accept);
    connect(cancel, &QPushButton::clicked, dialog, &DialogFrame::closeFrame);
    dialog->open();
    name->setFocus(Qt::OtherFocusReason);
}

}  // namespace velor::ui
