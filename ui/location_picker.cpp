/*
 * Runs a text box with a drop-down list of suggestions. Typing, the arrow button and the Down key
 * lead to openList, which rebuilds the rows from the box's text, lays the list over the window and
 * sets an application-wide event filter. Each row carries in its user data either a position in
 * the commune list or a negative marker, and take turns that number into one of the two signals.
 * closeList hides the list and removes the application-wide filter, while the filter on the box
 * itself stays for the keys.
 */
#include "ui/location_picker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>

namespace velor::ui {

namespace {

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Row markers are below zero because a commune's row stores its position, which starts at 0.
constexpr int kOther = -1;
constexpr int kNothing = -2;
constexpr int kShownRows = 12;

}  // namespace

LocationPicker::LocationPicker(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new QLabel(fromText(kNhanChonXa), this));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("oChonXa"));
    edit_->setPlaceholderText(fromText(kGoChonXa));
    edit_->setMinimumWidth(260);
    // The filter sees a key before the box does, so the keys that drive the list can be swallowed.
    edit_->installEventFilter(this);
    row->addWidget(edit_);
    open_ = new QToolButton(this);
    open_->setObjectName(QStringLiteral("moDanhSachXa"));
    open_->setArrowType(Qt::DownArrow);
    open_->setToolTip(fromText(kMoDanhSachXa));
    // If a press here took the focus, the focus-out branch of eventFilter would close the list and
    // the click that follows would open it again.
    open_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(open_);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("dsGoiYXa"));
    list_->setFocusPolicy(Qt::NoFocus);
    list_->hide();

    // textEdited comes from typing, not from setText, so datChu can fill the box without opening
    // the list.
    connect(edit_, &QLineEdit::textEdited, this, [this] { openList(); });
    connect(open_, &QToolButton::clicked, this, [this] {
        if (moDanhSach()) {
            closeList();
            return;
        }
        edit_->setFocus(Qt::MouseFocusReason);
        openList();
    });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { take(list_->row(item)); });
}

// The picker may go while its list is open, so the application-wide filter is removed here too. If
// the window already deleted the list as its child, the QPointer is null and the delete does
// nothing.
LocationPicker::~LocationPicker()
{
    qApp->removeEventFilter(this);
    // The open list lives over the whole window, not in the picker.
    delete list_.data();
}

// The rows hold positions in the old commune list, so an open list is rebuilt; otherwise a click
// could send a position that means another commune in the new one.
void LocationPicker::datDs(std::shared_ptr<const DsXaLuong> ds)
{
    ds_ = std::move(ds);
    if (moDanhSach()) {
        refresh();
    }
}

void LocationPicker::datChu(const QString& text)
{
    // setText moves the cursor to the end, so equal text is left alone.
    if (edit_->text() != text) {
        edit_->setText(text);
    }
}

bool LocationPicker::moDanhSach() const
{
    return list_->isVisible();
}

void LocationPicker::refresh()
{
    list_->clear();
    if (!ds_) {
        return;
    }
    const GoiYXa::KetQua found = ds_->goiY.goiY(edit_->text().toStdString());
    for (const std::uint32_t k : found.xa) {
        auto* item = new QListWidgetItem(fromText(nhanXa(ds_->goiY.ds()[k])), list_);
        item->setData(Qt::UserRole, static_cast<int>(k));
    }
    if (!found.khac.empty()) {
        auto* item = new QListWidgetItem(fromText(found.khac), list_);
        item->setData(Qt::UserRole, kOther);
    }
    if (!found.trong.empty()) {
        auto* item = new QListWidgetItem(fromText(found.trong), list_);
        item->setData(Qt::UserRole, kNothing);
        // This row is a message: it can be neither highlighted nor chosen, and move and take skip
        // it by its marker.
        item->setFlags(Qt::NoItemFlags);
    }
    // The first real suggestion is highlighted at once, which lets Enter take it without a press
    // of Down.
    if (list_->count() > 0 && list_->item(0)->data(Qt::UserRole).toInt() != kNothing) {
        list_->setCurrentRow(0);
    }
}

void LocationPicker::place()
{
    // Over the window's other widgets, under the box, as far down as the window allows.
    QWidget* top = window();
    // setParent hides the widget, which is why openList calls place before it tests visibility and
    // shows the list.
    if (list_->parentWidget() != top) {
        list_->setParent(top);
    }
    // With 30 suggestions of 20 pixels and a frame of 1, the wanted height is 12 * 20 + 2 = 242.
    // If the window leaves 100 pixels below the box, the list gets 100 and scrolls.
    const int rows = std::max(1, std::min(list_->count(), kShownRows));
    const QPoint at = edit_->mapTo(top, QPoint(0, edit_->height()));
    const int height = std::min(list_->sizeHintForRow(0) * rows + 2 * list_->frameWidth(),
                                std::max(top->height() - at.y(), 40));
    list_->setGeometry(
        QRect(at, QSize(std::max(edit_->width() + open_->width() + 4, 320), height)));
    list_->raise();
}

void LocationPicker::openList()
{
    refresh();
    place();
    // Each typed letter comes through here, so showing and installing the filter are done just
    // when the list was closed.
    if (!list_->isVisible()) {
        list_->show();
        qApp->installEventFilter(this);
    }
}

void LocationPicker::closeList()
{
    list_->hide();
    qApp->removeEventFilter(this);
}

void LocationPicker::move(int step)
{
    // The first Down opens the list with the row refresh highlighted; moving starts with the next
    // press.
    if (!moDanhSach()) {
        openList();
        return;
    }
    int row = list_->currentRow() + step;
    row = std::clamp(row, 0, list_->count() - 1);
    if (row >= 0 && list_->item(row)->data(Qt::UserRole).toInt() != kNothing) {
        list_->setCurrentRow(row);
    }
}

void LocationPicker::take(int row)
{
    if (row < 0 || row >= list_->count()) {
        return;
    }
    const int what = list_->item(row)->data(Qt::UserRole).toInt();
    if (what == kNothing) {
        return;
    }
    const QString typed = edit_->text();
    // Closed before the signal, so a receiver that sets a new text or list finds no open list to
    // rebuild.
    closeList();
    if (what == kOther) {
        emit otherChosen(typed);
    } else {
        emit xaChosen(what);
    }
}

bool LocationPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Down:
            move(1);
            return true;
        case Qt::Key_Up:
            if (moDanhSach()) {
                move(-1);
                return true;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter also works with the list closed: the rows are made from the present text
            // without being shown, and take ignores row 0 if there is none.
            if (!moDanhSach()) {
                refresh();
            }
            take(std::max(list_->currentRow(), 0));
            return true;
        case Qt::Key_Escape:
            if (moDanhSach()) {
                closeList();
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Tab away: the list and the button take no focus, so a click on them keeps it in the box.
    if (watched == edit_ && event->type() == QEvent::FocusOut && moDanhSach()) {
        closeList();
    }
    // The press is not consumed: the list closes and the widget under the mouse still gets its
    // click. Watched objects that are not widgets, such as the native window object, are skipped
    // by the cast.
    if (event->type() == QEvent::MouseButtonPress && moDanhSach()) {
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            const bool inside = widget == list_ || list_->isAncestorOf(widget) || widget == edit_ ||
                                widget == open_;
            if (!inside) {
                closeList();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velor::ui
