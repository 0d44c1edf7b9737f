/*
 * Turns mouse and key events on a table view into new signature layouts. The event filter routes
 * them: a press picks a block or a handle, moves work out a live place, and the release stores it
 * through the ghi callback. Only the block's id is kept as the selection, so each step fetches the
 * drawn shapes or the layout afresh and looks the id up. Until a drag ends, its result lives in
 * live_, which apDangKeo lays over the layout for drawing. Typing runs through a temporary line
 * edit that finishTyping closes and stores.
 */
#include "ui/sheet_view/signature_layer.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include "output/render_fonts.h"
#include "sheets/signature_layout.h"
#include "ui/sheet_view/signature_toolbar.h"

namespace velor::ui {
namespace {

constexpr int kTay = 5;        // how near an edge a press takes its handle
constexpr int kBatDauKeo = 3;  // pixels travelled before a press becomes a move
// A block's x and width are fractions of the drawn width, so one arrow press moves it by 0.005 of
// that: 4 pixels on a width of 800. The vertical step is in the same units as a drag's pixels.
constexpr double kBuocNgang = 0.005;
constexpr double kBuocDoc = 2;
constexpr const char* kMauChon = "#3b7ddd";

// The size is passed along because a string_view need not end in a null character.
QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

LopKhoiKy::LopKhoiKy(QTableView* grid, NoiKhoiKy links)
    : QObject(grid), grid_(grid), links_(std::move(links))
{
    // Mouse events arrive at the viewport and key events at the grid itself, so both need the
    // filter.
    grid->viewport()->installEventFilter(this);
    grid->installEventFilter(this);
    // As a child of the viewport the bar shares the coordinates of the drawn blocks, so
    // datChoThanh can use a block's x and y directly.
    toolbar_ = new ThanhKhoiKy(
        grid->viewport(), [this](LenhKhoi command) { lenh(command); },
        [this](const QString& name) { luuMau(name); });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &LopKhoiKy::datChoThanh);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &LopKhoiKy::datChoThanh);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, &LopKhoiKy::datChoThanh);
}

// Hides the bar when no drawn block matches the selection or a drag is under way; otherwise
// refreshes its buttons first, since their visibility changes the size hint used to place it.
void LopKhoiKy::datChoThanh()
{
    const PhuLuoi drawn = links_.hinh();
    const sheets::HinhKhoiKy* block = selectedShape(drawn);
    if (block == nullptr || drag_.moving) {
        toolbar_->hide();
        return;
    }
    const auto [dated, extras] = selectedState();
    toolbar_->capNhat(dated, extras, coLuuMau());
    const QWidget& area = *grid_->viewport();
    const QSize size = toolbar_->sizeHint();
    // The bar goes 44 pixels above the block, or 6 below it when that would leave the viewport: a
    // block at y 30 with height 100 gives -14, so the bar lands at 136.
    int y = static_cast<int>(block->y) - 44;
    if (y < 0) {
        y = static_cast<int>(block->y + block->cao) + 6;
    }
    const int x = static_cast<int>(block->x);
    // The inner max keeps the upper bound from going negative when the bar is larger than the
    // viewport; std::clamp needs its bounds in order.
    toolbar_->setGeometry(std::clamp(x, 0, std::max(0, area.width() - size.width())),
                          std::clamp(y, 0, std::max(0, area.height() - size.height())),
                          size.width(), size.height());
    toolbar_->show();
    toolbar_->raise();
}

// An empty id clears the selection; datChoThanh then finds no shape and hides the bar.
void LopKhoiKy::chonKhoi(std::string id)
{
    selected_ = std::move(id);
    datChoThanh();
    grid_->viewport()->update();
}

std::optional<std::string> LopKhoiKy::khoiTai(const QPoint& at) const
{
    const PhuLuoi drawn = links_.hinh();
    // The last drawn is on top.
    for (const sheets::HinhKhoiKy& block : std::views::reverse(drawn.khoi)) {
        if (QRectF(block.x, block.y, block.rong, block.cao).contains(at)) {
            return block.id;
        }
    }
    return std::nullopt;
}

// Returns the layout unchanged unless a drag has produced a live place.
json::Value LopKhoiKy::apDangKeo(const json::Value& layout) const
{
    return live_ ? sheets::datViTri(layout, selected_, *live_) : layout;
}

// The result points into `drawn`, so the caller must keep that object alive while using it. Null
// means nothing is selected or the selected block is not among the drawn ones.
const sheets::HinhKhoiKy* LopKhoiKy::selectedShape(const PhuLuoi& drawn) const
{
    for (const sheets::HinhKhoiKy& block : drawn.khoi) {
        if (!selected_.empty() && block.id == selected_) {
            return &block;
        }
    }
    return nullptr;
}

void LopKhoiKy::ve(QPainter& painter, const PhuLuoi& drawn) const
{
    const sheets::HinhKhoiKy* block = selectedShape(drawn);
    if (block == nullptr) {
        return;
    }
    painter.save();
    const QRectF box(block->x, block->y, block->rong, block->cao);
    QPen outline{QColor(kMauChon)};
    outline.setWidthF(1.5);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    // Half the pen's width of 1.5 is taken off each side, so the outline stays inside the block.
    painter.drawRect(box.adjusted(0.75, 0.75, -0.75, -0.75));
    painter.setBrush(QColor(kMauChon));
    painter.setPen(Qt::white);
    for (const QPointF& handle :
         {QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()),
          QPointF(box.center().x(), box.bottom())}) {
        painter.drawRect(QRectF(handle - QPointF(3.5, 3.5), QSizeF(7, 7)));
    }
    QPen guide{QColor(kMauChon)};
    guide.setStyle(Qt::DashLine);
    painter.setPen(guide);
    const double bottom = grid_->viewport()->height();
    // The vertical guide is a fraction of the drawn width: 0.5 with a left edge of 40 and a width
    // of 800 is drawn at 440. The horizontal guide is a plain distance from the drawn top.
    if (guideX_) {
        const double x = drawn.trai + *guideX_ * drawn.rong;
        painter.drawLine(QPointF(x, drawn.tren), QPointF(x, bottom));
    }
    if (guideY_) {
        const double y = drawn.tren + *guideY_;
        painter.drawLine(QPointF(drawn.trai, y), QPointF(drawn.trai + drawn.rong, y));
    }
    painter.restore();
}

bool LopKhoiKy::eventFilter(QObject* watched, QEvent* event)
{
    // Escape is caught here, before the line edit sees it, to close the editor without storing the
    // text.
    if (watched == editor_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        finishTyping(false);
        return true;
    }
    if (watched == grid_) {
        // While a line is being typed, keys are left alone so that none of them moves or deletes
        // the block.
        if (event->type() != QEvent::KeyPress || editor_ != nullptr) {
            return false;
        }
        const auto* press = static_cast<QKeyEvent*>(event);
        // Paste is tested before the selection because it needs no selected block; copy and cut
        // do.
        if (press->matches(QKeySequence::Paste)) {
            return danKhoi();
        }
        if (selected_.empty()) {
            return false;
        }
        if (press->matches(QKeySequence::Copy)) {
            return chepKhoi();
        }
        if (press->matches(QKeySequence::Cut)) {
            return catKhoi();
        }
        return key(press->key(), press->modifiers());
    }
    if (watched != grid_->viewport()) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mouse->button() == Qt::LeftButton && press(mouse->position().toPoint());
    case QEvent::MouseMove:
        // Moves are consumed only during a drag; otherwise the grid gets them as usual.
        if (drag_.kind != Keo::Khong) {
            move(mouse->position().toPoint());
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        return release();
    case QEvent::MouseButtonDblClick: {
        const PhuLuoi drawn = links_.hinh();
        const std::optional<std::string> hit = khoiTai(mouse->position().toPoint());
        if (!hit) {
            return false;
        }
        chonKhoi(*hit);
        if (const sheets::HinhKhoiKy* block = selectedShape(drawn)) {
            const double y = mouse->position().y() - block->y;
            for (std::size_t i = block->dong.size(); i-- > 0;) {
                if (y >= block->dong[i].tren) {
                    goChu(i);
                    break;
                }
            }
        }
        return true;
    }
    default:
        return false;
    }
}

// Begins a drag without changing anything yet: live_ stays empty until move passes its threshold,
// so a plain click stores nothing. Returning true keeps the press from the grid.
bool LopKhoiKy::press(const QPoint& at)
{
    const PhuLuoi drawn = links_.hinh();
    // The handles of the selected block come before the hit test, because their reach extends 5
    // pixels outside the block and may lie over a neighbour. In the bottom corners a side handle
    // wins over the bottom one.
    if (const sheets::HinhKhoiKy* block = selectedShape(drawn)) {
        const QRectF box(block->x, block->y, block->rong, block->cao);
        const bool across = at.y() >= box.top() && at.y() <= box.bottom();
        Keo kind = Keo::Khong;
        if (across && std::abs(at.x() - box.left()) <= kTay) {
            kind = Keo::Trai;
        } else if (across && std::abs(at.x() - box.right()) <= kTay) {
            kind = Keo::Phai;
        } else if (std::abs(at.y() - box.bottom()) <= kTay && at.x() >= box.left() &&
                   at.x() <= box.right()) {
            kind = Keo::Duoi;
        }
        if (kind != Keo::Khong) {
            drag_ = {kind, at, *sheets::viTriKhoi(links_.boCuc(), selected_), false};
            return true;
        }
    }
    const std::optional<std::string> hit = khoiTai(at);
    if (!hit) {
        if (!selected_.empty()) {
            // A press beside the blocks drops the selection and still returns false, so the grid
            // handles it as an ordinary cell press.
            chonKhoi({});
        }
        return false;
    }
    chonKhoi(*hit);
    // The consumed press no longer gives the grid focus by itself, and without focus the block's
    // keys would not reach the filter.
    grid_->setFocus(Qt::MouseFocusReason);
    drag_ = {Keo::Doi, at, *sheets::viTriKhoi(links_.boCuc(), selected_), false};
    return true;
}

void LopKhoiKy::move(const QPoint& at)
{
    const QPoint travelled = at - drag_.from;
    // The horizontal and vertical distances are added: 1 and 1 is still a click, 2 and 1 starts
    // the move. Once started, coming back near the start does not cancel it.
    if (!drag_.moving && travelled.manhattanLength() < kBatDauKeo) {
        return;
    }
    drag_.moving = true;
    const PhuLuoi drawn = links_.hinh();
    // Pixels are divided by this to get fractions, so a width of zero must not get through.
    const double width = drawn.rong > 0 ? drawn.rong : 1;
    const json::Value layout = links_.boCuc();
    // Each move is worked out from the start of the drag, not from the last live place, so
    // snapping does not build up from one event to the next.
    sheets::ViTriKhoi next = drag_.start;
    guideX_.reset();
    guideY_.reset();
    switch (drag_.kind) {
    case Keo::Doi: {
        next.x += travelled.x() / width;
        next.y += travelled.y();
        const sheets::KetQuaBat snapped = sheets::batKhiDoi(layout, selected_, next);
        next = snapped.viTri;
        guideX_ = snapped.docX;
        guideY_ = snapped.ngangY;
        break;
    }
    case Keo::Trai: {
        // The right edge stays fixed while the left one moves, and the width never goes under
        // 0.08. With x 0.2 and width 0.3 the right edge is 0.5, so x stops at 0.42.
        const double right = drag_.start.x + drag_.start.rong;
        const double left =
            sheets::batMep(layout, selected_, drag_.start.x + travelled.x() / width);
        next.x = std::min(left, right - 0.08);
        next.rong = right - next.x;
        break;
    }
    case Keo::Phai: {
        const double right = sheets::batMep(
            layout, selected_, drag_.start.x + drag_.start.rong + travelled.x() / width);
        next.rong = std::max(0.08, right - drag_.start.x);
        break;
    }
    case Keo::Duoi: {
        // Every signer of the block has the same room, so the bottom moves by all of them.
        std::size_t signers = 1;
        for (const sheets::HinhKhoiKy& block : sheets::hinhKhoiKy(layout, 1, 0)) {
            if (block.id == selected_) {
                // Signers are numbered from 0, so the last line's number plus one is their count.
                // With three signers, dragging the bottom down by 30 adds 10 to each one's room.
                signers = block.dong.back().nguoi + 1;
            }
        }
        next.cao = drag_.start.cao + travelled.y() / static_cast<double>(signers);
        break;
    }
    case Keo::Khong:
        break;
    }
    live_ = sheets::rangBuoc(next);
    toolbar_->hide();
    grid_->viewport()->update();
}

bool LopKhoiKy::release()
{
    if (drag_.kind == Keo::Khong) {
        return false;
    }
    // The live place is copied out and the drag cleared before storing, because store calls
    // datChoThanh, which keeps the bar hidden while drag_ still says moving.
    const std::optional<sheets::ViTriKhoi> settled = live_;
    drag_ = {};
    live_.reset();
    guideX_.reset();
    guideY_.reset();
    if (settled) {
        store(sheets::datViTri(links_.boCuc(), selected_, *settled), "viTri");
    }
    datChoThanh();
    grid_->viewport()->update();
    return true;
}

// Returns true only for keys it acts on, so the grid keeps the others, including combinations with
// Ctrl or Alt.
bool LopKhoiKy::key(int pressed, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
        return false;
    }
    const json::Value layout = links_.boCuc();
    const std::optional<sheets::ViTriKhoi> at = sheets::viTriKhoi(layout, selected_);
    if (!at) {
        return false;
    }
    sheets::ViTriKhoi next = *at;
    switch (pressed) {
    case Qt::Key_Delete:
        // The block is stored as removed before the selection is cleared, because store builds the
        // change key from selected_.
        store(sheets::xoaKhoi(layout, selected_), "xoa");
        chonKhoi({});
        return true;
    case Qt::Key_Escape:
        chonKhoi({});
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        goChu();
        return true;
    case Qt::Key_Left:
        next.x -= kBuocNgang;
        break;
    case Qt::Key_Right:
        next.x += kBuocNgang;
        break;
    case Qt::Key_Up:
        next.y -= kBuocDoc;
        break;
    case Qt::Key_Down:
        next.y += kBuocDoc;
        break;
    default:
        return false;
    }
    store(sheets::datViTri(layout, selected_, next), "viTri");
    return true;
}

// selected_ must still name the changed block when this runs, as it becomes the first part of the
// change key. The bar is placed again afterwards because the block may have moved.
void LopKhoiKy::store(const json::Value& layout, const std::string& what)
{
    if (links_.ghi) {
        links_.ghi(layout, selected_ + ":" + what);
    }
    datChoThanh();
}

void LopKhoiKy::goChu(std::optional<std::size_t> line)
{
    // An editor still open is stored first, before the shapes are fetched, so the new one starts
    // from the layout that results.
    finishTyping(true);
    const PhuLuoi drawn = links_.hinh();
    const sheets::HinhKhoiKy* block = selectedShape(drawn);
    if (block == nullptr) {
        return;
    }
    // The title line is the default; a given index replaces it only when it is within the block's
    // lines.
    std::size_t index = 0;
    while (index < block->dong.size() && block->dong[index].loai != sheets::LoaiDongKy::ChucDanh) {
        ++index;
    }
    if (line && *line < block->dong.size()) {
        index = *line;
    }
    const sheets::DongKy& chosen = block->dong[index];
    // The signer and field are remembered because finishTyping writes the text back after these
    // shapes are gone.
    editedSigner_ = chosen.nguoi;
    QString hint;
    QString shown = qt(chosen.chu);
    switch (chosen.loai) {
    case sheets::LoaiDongKy::Ngay:
        editedField_ = "chuNgay";
        hint = qt(sheets::kNgayMacDinh);
        // The dotted default is shown as the hint, never as text to delete first.
        if (shown == hint) {
            shown.clear();
        }
        break;
    case sheets::LoaiDongKy::ChucDanh:
        editedField_ = "chucDanh";
        hint = QStringLiteral("Chức danh");
        break;
    case sheets::LoaiDongKy::Ten:
        editedField_ = "ten";
        hint = QStringLiteral("Họ tên");
        break;
    }
    auto* editor = new QLineEdit(grid_->viewport());
    editor->setObjectName(QStringLiteral("goChuKy"));
    editor->setFont(output::phongChu(sheets::DinhDang{{sheets::KhoaKieu::Dam, "1"}}));
    editor->setAlignment(Qt::AlignCenter);
    editor->setPlaceholderText(hint);
    editor->setText(shown);
    editor->setGeometry(
        QRectF(block->x + 2, block->y + chosen.tren, block->rong - 4, sheets::kDongKy).toRect());
    editor->installEventFilter(this);
    editor_ = editor;
    // Enter raises both signals and losing focus raises the second. The first call empties
    // editor_, so another one returns at once.
    connect(editor, &QLineEdit::returnPressed, this, [this] { finishTyping(true); });
    connect(editor, &QLineEdit::editingFinished, this, [this] { finishTyping(true); });
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
}

void LopKhoiKy::finishTyping(bool keep)
{
    if (editor_ == nullptr) {
        return;
    }
    // editor_ is emptied before the widget is hidden, since hiding it takes its focus away and can
    // bring editingFinished back in here. Deletion is deferred because this may be running inside
    // one of the editor's own signals.
    QLineEdit* editor = std::exchange(editor_, nullptr);
    const std::string typed = editor->text().trimmed().toStdString();
    editor->hide();
    editor->deleteLater();
    grid_->setFocus(Qt::OtherFocusReason);
    if (!keep) {
        return;
    }
    const json::Value layout = links_.boCuc();
    const json::Value typedIn =
        sheets::datChu(layout, selected_, editedField_, editedSigner_, typed);
    // Text that leaves the layout equal is not stored, so opening and closing an editor makes no
    // change. The change key carries field and signer, such as "chucDanh0" for the first signer's
    // title.
    if (!(typedIn == layout)) {
        store(typedIn, editedField_ + std::to_string(editedSigner_));
    }
}

}  // namespace velor::ui
