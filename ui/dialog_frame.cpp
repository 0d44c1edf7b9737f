/*
 * Covers the whole window with a dimmed child widget and keeps the user's keys, presses and focus
 * with the box it carries. The frame is built hidden; its owner fills the body and footer, then
 * open() sizes it to the parent, places the box and moves the focus in. While it is shown, an
 * event filter on the parent and the box places the box again when either needs it, and an
 * application-wide focus hook pulls back focus that strays. Escape, the close button and the
 * backdrop all end in closeFrame(), which hides the frame, returns the focus, emits closed() and
 * schedules deletion.
 */
#include "ui/dialog_frame.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/effects.h"

namespace velor::ui {

namespace {

int widthOf(DialogSize size)
{
    switch (size) {
    case DialogSize::Nho:
        return 440;
    case DialogSize::Vua:
        return 640;
    case DialogSize::Rong:
        return 980;
    case DialogSize::RatRong:
        return 1240;
    }
    // Reached only by a value outside the enumerators; it gives the same width as Vua.
    return 640;
}

}  // namespace

DialogFrame::DialogFrame(QWidget* window, const QString& title, const QString& subtitle,
                         DialogSize size)
    // Over the whole window, whichever of its parts asked: a dialog dims everything it stops.
    : QWidget(window->window()), width_(widthOf(size))
{
    setObjectName(QStringLiteral("nenHopThoai"));
    setAttribute(Qt::WA_StyledBackground, false);
    // The frame must be able to hold the focus itself: open() and keepFocusInside() fall back on
    // it, and its keyPressEvent() then stops the keys.
    setFocusPolicy(Qt::StrongFocus);

    box_ = new QFrame(this);
    box_->setObjectName(QStringLiteral("hopThoai"));
    box_->setAccessibleName(title);
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* head = new QWidget(box_);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(18, 14, 10, 8);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    auto* titleLabel = new QLabel(title, head);
    titleLabel->setObjectName(QStringLiteral("tieuDeHop"));
    titles->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto* subtitleLabel = new QLabel(subtitle, head);
        subtitleLabel->setObjectName(QStringLiteral("phuDeHop"));
        subtitleLabel->setWordWrap(true);
        titles->addWidget(subtitleLabel);
    }
    headRow->addLayout(titles, 1);
    closeButton_ = new QToolButton(head);
    closeButton_->setObjectName(QStringLiteral("dongHop"));
    closeButton_->setText(QStringLiteral("×"));
    closeButton_->setToolTip(QStringLiteral("Đóng (Esc)"));
    closeButton_->setAccessibleName(QStringLiteral("Đóng"));
    // Without focus the close button is passed over by the search in open(), so the first focus
    // lands on the dialog's content.
    closeButton_->setFocusPolicy(Qt::NoFocus);
    connect(closeButton_, &QToolButton::clicked, this, &DialogFrame::closeFrame);
    headRow->addWidget(closeButton_, 0, Qt::AlignTop);
    column->addWidget(head);

    auto* bodyHolder = new QWidget(box_);
    body_ = new QVBoxLayout(bodyHolder);
    body_->setContentsMargins(18, 6, 18, 16);
    body_->setSpacing(10);
    column->addWidget(bodyHolder, 1);

    footer_ = new QWidget(box_);
    footer_->setObjectName(QStringLiteral("chanHop"));
    footer_->setAttribute(Qt::WA_StyledBackground);
    footerRow_ = new QHBoxLayout(footer_);
    footerRow_->setContentsMargins(18, 10, 18, 12);
    // The stretch comes before any button, so the buttons gather at the right in the order they
    // are added.
    footerRow_->addStretch(1);
    footer_->hide();
    column->addWidget(footer_);

    parentWidget()->installEventFilter(this);
    box_->installEventFilter(this);
    // The signal covers the whole application; naming this frame as the context ends the
    // connection when the frame is destroyed.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { keepFocusInside(now); });
    hide();
}

QWidget* DialogFrame::box() const
{
    return box_;
}

QPushButton* DialogFrame::addButton(const QString& text, bool main)
{
    auto* button = new QPushButton(text, footer_);
    button->setAutoDefault(false);
    if (main) {
        button->setProperty("vaiTro", QStringLiteral("chinh"));
    }
    footerRow_->addWidget(button);
    footer_->show();
    return button;
}

void DialogFrame::open()
{
    // Only a widget outside the frame is remembered. The pointer is guarded, so it turns null if
    // that widget is destroyed while the dialog is open.
    if (QWidget* before = QApplication::focusWidget(); before != nullptr && !isAncestorOf(before)) {
        returnFocus_ = before;
    }
    // The frame takes its size first, because placeBox() measures the box against it.
    setGeometry(parentWidget()->rect());
    placeBox();
    show();
    raise();
    fadeIn(box_);
    // The focus chain is a ring: coming back to the box means nothing in it can take the focus,
    // and the frame takes it instead.
    QWidget* first = box_->nextInFocusChain();
    while (first != nullptr && first != box_ &&
           (!box_->isAncestorOf(first) || first->focusPolicy() == Qt::NoFocus ||
            !first->isEnabled())) {
        first = first->nextInFocusChain();
    }
    if (first != nullptr && box_->isAncestorOf(first)) {
        first->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

void DialogFrame::closeFrame()
{
    // A second call does nothing, which keeps closed() to one emission. Deletion waits for the
    // event loop, so a click handler of a child button can still return through it.
    if (closing_) {
        return;
    }
    closing_ = true;
    // Read before hide(), which moves the focus. No focus at all counts as the dialog's own, while
    // a focus elsewhere is left where it is.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget()) ||
                          QApplication::focusWidget() == this ||
                          QApplication::focusWidget() == nullptr;
    hide();
    // Hiding hands the focus to whatever comes next in the window's chain (an input box of a
    // panel, a toolbar button), where the next keys would change data unseen: it goes back to
    // where the user was before the dialog opened.
    if (hadFocus && returnFocus_ != nullptr && returnFocus_->isVisible() &&
        returnFocus_->isEnabled()) {
        returnFocus_->setFocus(Qt::OtherFocusReason);
    }
    emit closed();
    deleteLater();
}

void DialogFrame::setClosable(bool closable)
{
    closable_ = closable;
    closeButton_->setEnabled(closable);
}

void DialogFrame::setSize(DialogSize size)
{
    width_ = widthOf(size);
    if (isVisible()) {
        placeBox();
    }
}

void DialogFrame::placeBox()
{
    // The box keeps 20 px free on each side where it can, but is never narrower than 200. A 980
    // box in a frame 800 wide becomes 760.
    const int width = std::min(width_, std::max(200, this->width() - 40));
    box_->setFixedWidth(width);
    box_->adjustSize();
    // Wrapped texts are as tall as the box's real width makes them, not as a guessed width would.
    const int wanted =
        box_->hasHeightForWidth() ? box_->heightForWidth(width) : box_->sizeHint().height();
    const int height = std::min(wanted, std::max(120, this->height() - 40));
    box_->resize(width, height);
    // A third of the spare height goes above the box: in a frame 900 high, a box of 300 starts at
    // 200. It never starts above 20.
    box_->move((this->width() - width) / 2, std::max(20, (this->height() - height) / 3));
}

void DialogFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(10, 14, 20, 110));
}

void DialogFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Escape is consumed even while the dialog may not close, so the window behind does not
        // act on it.
        if (closable_) {
            closeFrame();
        }
        return;
    }
    // Keys the dialog does not use stop here instead of reaching the window behind it.
    event->accept();
}

void DialogFrame::mousePressEvent(QMouseEvent* event)
{
    // A press that a widget inside the box leaves unhandled also arrives here, in the frame's
    // coordinates; the geometry test keeps it from closing the dialog.
    if (closable_ && !box_->geometry().contains(event->position().toPoint())) {
        closeFrame();
    }
    event->accept();
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A child widget does not follow its parent's size, so the backdrop is stretched again by
    // hand.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        placeBox();
    }
    // A line that appears later (an error under a box) makes the box taller instead of squeezing
    // the title and texts it already holds.
    if (watched == box_ && event->type() == QEvent::LayoutRequest && isVisible() && !closing_) {
        const QSize wanted = box_->sizeHint();
        // Placing again is skipped when the height already fits the hint, or when the box has
        // reached the frame's height less 40 and has no room to grow.
        if (wanted.height() != box_->height() && box_->height() < this->height() - 40) {
            placeBox();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DialogFrame::keepFocusInside(QWidget* now)
{
    // A null widget means that the focus left the application or went nowhere, and pulling it back
    // would be wrong then.
    if (!isVisible() || closing_ || now == nullptr || now == this || isAncestorOf(now)) {
        return;
    }
    // Another dialog opened over this one keeps its own focus.
    if (now->window() == window() && qobject_cast<DialogFrame*>(now) == nullptr) {
        for (QWidget* up = now; up != nullptr; up = up->parentWidget()) {
            if (qobject_cast<DialogFrame*>(up) != nullptr) {
                return;
            }
        }
        setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace velor::ui
