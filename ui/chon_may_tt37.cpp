/*
 * Picks the machine data entry for one project machine, as a widget to embed and as a pop-up
 * around that widget. hienMay() sets code_, refresh() redraws the state from the document, and
 * search() fills the result list. A click on a result or on the button back to the default writes
 * through store_.doi() and then emits chosen(). The widget also redraws on the store's changed
 * signal, so it follows changes made elsewhere. With an empty code_ nothing is written and no
 * results are listed.
 */
#include "ui/chon_may_tt37.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "core/costs/bang_ca_may.h"
#include "sheets/ca_may_edit.h"
#include "ui/document_store.h"

namespace velor::ui {
namespace {

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kPopupWidth = 460;

}  // namespace

ChonMayTT37::ChonMayTT37(DocumentStore& store, TraMa traMa, QWidget* parent)
    : QWidget(parent), store_(store), traMa_(std::move(traMa))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("tieuDeChonMay"));
    title_->setWordWrap(true);
    title_->setStyleSheet(QStringLiteral("font-weight: bold"));
    column->addWidget(title_);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("trangThaiMay"));
    state_->setWordWrap(true);
    column->addWidget(state_);

    defaultBlock_ = new QWidget(this);
    defaultBlock_->setObjectName(QStringLiteral("mayMacDinh"));
    auto* block = new QVBoxLayout(defaultBlock_);
    block->setContentsMargins(0, 2, 0, 2);
    auto* heading = new QLabel(QStringLiteral("Máy mặc định theo bảng ghép"), defaultBlock_);
    heading->setStyleSheet(QStringLiteral("color: #5f6b7a"));
    block->addWidget(heading);
    defaultMachine_ = new QLabel(defaultBlock_);
    defaultMachine_->setWordWrap(true);
    block->addWidget(defaultMachine_);
    backToDefault_ = new QPushButton(fromText(sheets::kLenhVeMayMacDinh), defaultBlock_);
    backToDefault_->setObjectName(QStringLiteral("veMayMacDinh"));
    block->addWidget(backToDefault_, 0, Qt::AlignLeft);
    column->addWidget(defaultBlock_);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("timMay"));
    search_->setPlaceholderText(QStringLiteral("Tìm máy TT37 theo tên hoặc mã, ví dụ Máy ủi 180"));
    search_->setClearButtonEnabled(true);
    column->addWidget(search_);
    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("ketQuaMay"));
    column->addWidget(results_, 1);
    auto* footer =
        new QLabel(QStringLiteral("Bấm một máy để chọn · Esc để đóng · Ctrl+Z hoàn tác"), this);
    footer->setStyleSheet(QStringLiteral("color: #8a96a3"));
    column->addWidget(footer);

    connect(search_, &QLineEdit::textChanged, this, [this] { search(); });
    connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Copied out before the change is stored, because a refresh clears the list and deletes
        // the item. The row shown when nothing is found carries no code, so it stops at the check
        // below.
        const std::string chosenCode = item->data(Qt::UserRole).toString().toStdString();
        if (chosenCode.empty() || code_.empty()) {
            return;
        }
        store_.doi(
            [code = code_, chosenCode](const json::Value& duAn) {
                return sheets::chonMayTT37(duAn, code, chosenCode);
            },
            "camay:" + code_);
        emit chosen();
    });
    connect(backToDefault_, &QPushButton::clicked, this, [this] {
        if (code_.empty()) {
            return;
        }
        // Taking back the choice uses the same edit as making one, with an empty entry code, and
        // the same "camay:" tag for this machine.
        store_.doi(
            [code = code_](const json::Value& duAn) { return sheets::chonMayTT37(duAn, code, ""); },
            "camay:" + code_);
        emit chosen();
    });
    connect(&store_, &DocumentStore::changed, this, [this] { refresh(); });
    refresh();
}

void ChonMayTT37::hienMay(const std::string& ma)
{
    code_ = ma;
    refresh();
}

// The list of machines is read from the store each time. If code_ is not in it, the widget falls
// back to its empty state but keeps code_, so the machine shows again once a later change brings
// it back.
void ChonMayTT37::refresh()
{
    const std::vector<sheets::MayCanChon> machines = sheets::mayCanChon(store_.hienTai(), traMa_);
    const auto found = std::find_if(machines.begin(), machines.end(),
                                    [this](const auto& m) { return m.ma == code_; });
    if (found == machines.end()) {
        title_->setText(QStringLiteral("Chọn một máy bên trái."));
        state_->clear();
        defaultBlock_->hide();
        search_->setEnabled(false);
        results_->clear();
        return;
    }
    title_->setText(QStringLiteral("Chọn máy TT37 cho: ") + fromText(found->ten));
    state_->setText(fromText(sheets::trangThaiChonMay(found->may)));
    // "tay" marks an entry chosen by the user; only then is there a different default to show and
    // return to.
    const bool own = found->may.cach == "tay";
    defaultBlock_->setVisible(own);
    if (own) {
        // The mapping's own machine, by the data's name when it has one.
        const DuLieuMay carried = duLieuMay();
        // Stays null when the data is not there, when the mapping has no code, or when the data
        // has no entry under that code. The label then shows the code, or "Để trống", with the
        // text for an uncertain match.
        const MayTt37* mapped = nullptr;
        if (carried.soLieu && !found->may.maGoc.empty()) {
            const auto at = carried.soLieu->find(found->may.maGoc);
            mapped = at != carried.soLieu->end() ? &at->second : nullptr;
        }
        const QString code =
            found->may.maGoc.empty() ? QStringLiteral("Để trống") : fromText(found->may.maGoc);
        const QString name = mapped != nullptr ? fromText(mapped->ten)
                                               : QStringLiteral("Bảng ghép không khớp chắc chắn");
        defaultMachine_->setText(QStringLiteral("<b>") + code.toHtmlEscaped() +
                                 QStringLiteral("</b> ") + name.toHtmlEscaped());
    }
    search_->setEnabled(true);
    // The field is filled from the machine's name only when another machine is shown. A refresh
    // for the same machine, for example after a change in the document, leaves what the user has
    // typed. The blocker prevents a second search, since search() runs just below in either case.
    if (searchedFor_ != code_) {
        searchedFor_ = code_;
        const QSignalBlocker quiet(search_);
        search_->setText(fromText(cauTimMay(found->ten)));
    }
    search();
}

// Rebuilds the whole list from the current search text. The check mark follows the choice stored
// under caMay / chonTT37 for this machine, not the row last clicked, so it moves only when the
// document does.
void ChonMayTT37::search()
{
    results_->clear();
    if (code_.empty()) {
        return;
    }
    const std::string_view chosenCode =
        json::getIn(store_.hienTai(), {"caMay", "chonTT37", code_}).stringOr();
    const std::vector<const MayTt37*> found = timMayTt37(search_->text().toStdString());
    for (const MayTt37* machine : found) {
        // Passing the list as parent both appends the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(
            (machine->ma == chosenCode ? QStringLiteral("✓ ") : QString()) + fromText(machine->ma) +
                QStringLiteral("  ") + fromText(machine->ten),
            results_);
        item->setData(Qt::UserRole, fromText(machine->ma));
    }
    if (found.empty()) {
        // An empty result has two causes, told apart here: the machine data is not read yet, or no
        // entry matches the text.
        const bool unread = duLieuMay().soLieu == nullptr;
        auto* none =
            new QListWidgetItem(unread ? QStringLiteral("Đang đọc số liệu máy TT37…")
                                       : QStringLiteral("Không tìm thấy máy TT37, gõ ít chữ hơn."),
                                results_);
        // Without flags the row can be neither selected nor used like a result.
        none->setFlags(Qt::NoItemFlags);
    }
}

ChonMayPopup::ChonMayPopup(DocumentStore& store, TraMa traMa, const std::string& ma,
                           QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("chonMayPopup"));
    // The pop-up deletes itself after closing, so a caller must not keep its pointer beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(kPopupWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    chooser_ = new ChonMayTT37(store, std::move(traMa), this);
    chooser_->hienMay(ma);
    column->addWidget(chooser_);
    // The chooser emits this after the change is stored. Deletion on close is deferred to the
    // event loop, so the chooser still exists when its emit returns.
    connect(chooser_, &ChonMayTT37::chosen, this, &QWidget::close);
    setFocusProxy(chooser_->oTim());
}

// The size is settled first, since the placement depends on it: fixed width, and a height of at
// least 360. The position is set before show(), so the pop-up does not appear elsewhere and jump.
void ChonMayPopup::showAt(const QRect& cell)
{
    adjustSize();
    resize(kPopupWidth, std::max(height(), 360));
    const QScreen* screen = QGuiApplication::screenAt(cell.center());
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
    QPoint at = cell.bottomLeft() + QPoint(0, 1);
    // Without a screen under the cell's centre the rectangle is invalid, and the pop-up simply
    // stays below the cell.
    if (room.isValid()) {
        // For a cell from y 780 to 800, a height of 360 and a screen from 0 to 1000, starting at
        // 801 would end at 1161, so the pop-up moves up to 780 - 360 = 420. If it fits on neither
        // side it stays below.
        if (at.y() + height() > room.bottom() && cell.top() - height() >= room.top()) {
            at.setY(cell.top() - height());
        }
        // With a right edge of 1919 and a width of 460, x is at most 1459. The inner max keeps the
        // upper bound from falling under the lower one, which std::clamp does not allow; on a
        // screen that is too narrow the left edge wins.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
    }
    move(at);
    show();
    chooser_->oTim()->setFocus();
    // The prefilled name is selected, so the first key typed replaces it.
    chooser_->oTim()->selectAll();
}

}  // namespace velor::ui
