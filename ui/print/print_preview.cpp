/*
 * Shows one page of a list at a time, drawn as an image at a fixed zoom or fitted to the frame.
 * showPages() and showEmpty() replace the whole content; turning pages, zooming and resizing
 * change only the page index or the zoom and then call render(), which redraws and ends in
 * updateControls(). While pages_ is not empty, current_ is a valid index into it, and every path
 * that sets it clamps it first. fit_ decides whether the zoom follows the frame or the chosen
 * step.
 */
#include "ui/print/print_preview.h"

#include <algorithm>
#include <cmath>

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "output/render_measure.h"
#include "output/render_preview.h"

namespace velor::ui {

namespace {

// Room left around the fitted page.
constexpr int kFrameRoom = 48;
// Floor for the fitted zoom. A frame 30 pixels wide leaves 30 - 48 = -18, which would give a
// negative zoom; this keeps the result positive.
constexpr double kLeastZoom = 0.2;

QToolButton* toolButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

PrintPreview::PrintPreview(QWidget* parent)
    : QWidget(parent), drawer_(std::make_unique<output::VeTrang>(output::doChuChung()))
{
    setObjectName(QStringLiteral("xemTruoc"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* bar = new QHBoxLayout();
    bar->setSpacing(2);
    out_ = toolButton(QStringLiteral("−"), QStringLiteral("Thu nhỏ"), this);
    in_ = toolButton(QStringLiteral("+"), QStringLiteral("Phóng to"), this);
    fitButton_ = toolButton(QStringLiteral("Vừa khung"), QStringLiteral("Vừa khung"), this);
    zoomText_ = new QLabel(this);
    zoomText_->setObjectName(QStringLiteral("tyLeXem"));
    zoomText_->setMinimumWidth(44);
    zoomText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(out_);
    bar->addWidget(zoomText_);
    bar->addWidget(in_);
    bar->addWidget(fitButton_);
    bar->addStretch(1);
    previous_ = toolButton(QStringLiteral("‹"), QStringLiteral("Trang trước (PageUp)"), this);
    pageBox_ = new QLineEdit(this);
    pageBox_->setObjectName(QStringLiteral("oTrang"));
    pageBox_->setAccessibleName(QStringLiteral("Trang đang xem"));
    pageBox_->setAlignment(Qt::AlignRight);
    pageBox_->setFixedWidth(48);
    count_ = new QLabel(this);
    next_ = toolButton(QStringLiteral("›"), QStringLiteral("Trang sau (PageDown)"), this);
    bar->addWidget(previous_);
    bar->addWidget(pageBox_);
    bar->addWidget(count_);
    bar->addWidget(next_);
    column->addLayout(bar);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("khungXem"));
    scroll_->setAlignment(Qt::AlignCenter);
    // The label keeps its own size and the area scrolls when it is larger than the frame. Each
    // change of its content therefore needs adjustSize().
    scroll_->setWidgetResizable(false);
    scroll_->setBackgroundRole(QPalette::Dark);
    paper_ = new QLabel(scroll_);
    paper_->setObjectName(QStringLiteral("giayXem"));
    paper_->setAlignment(Qt::AlignCenter);
    // The sheet of paper stands off the grey frame a little.
    auto* shadow = new QGraphicsDropShadowEffect(paper_);
    shadow->setBlurRadius(14);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 90));
    paper_->setGraphicsEffect(shadow);
    scroll_->setWidget(paper_);
    column->addWidget(scroll_, 1);

    description_ = new QLabel(this);
    description_->setObjectName(QStringLiteral("moTaTrang"));
    description_->setWordWrap(true);
    column->addWidget(description_);

    connect(out_, &QToolButton::clicked, this, &PrintPreview::zoomOut);
    connect(in_, &QToolButton::clicked, this, &PrintPreview::zoomIn);
    connect(fitButton_, &QToolButton::clicked, this, &PrintPreview::fitFrame);
    connect(previous_, &QToolButton::clicked, this, &PrintPreview::previousPage);
    connect(next_, &QToolButton::clicked, this, &PrintPreview::nextPage);
    // The box counts from 1 and goTo() from 0. Typing 9 with 5 pages goes to index 4, the last
    // page. Zero, a negative number or plain text moves nothing, and updateControls() writes the
    // real number back.
    const auto applyPageBox = [this] {
        bool ok = false;
        const int typed = pageBox_->text().trimmed().toInt(&ok);
        if (ok && typed >= 1 && !pages_.empty()) {
            goTo(std::min(static_cast<std::size_t>(typed), pages_.size()) - 1);
        } else {
            updateControls();
        }
    };
    connect(pageBox_, &QLineEdit::editingFinished, this, applyPageBox);
    showEmpty({});
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::showPages(std::vector<output::TrangBo> pages,
                             std::vector<output::SheetInPtr> sheets, std::size_t start,
                             output::ViTriSo viTri, const output::LeGiay& le, Describe describe)
{
    pages_ = std::move(pages);
    // The pages point to their sheets without owning them, so the owning pointers are kept here
    // for as long as the pages are shown.
    sheets_ = std::move(sheets);
    viTri_ = viTri;
    le_ = le;
    describe_ = std::move(describe);
    current_ = pages_.empty() ? 0 : std::min(start, pages_.size() - 1);
    render();
    emit pageChanged(current_);
}

void PrintPreview::showEmpty(const QString& text)
{
    pages_.clear();
    sheets_.clear();
    current_ = 0;
    describe_ = {};
    // Setting one kind of content on a QLabel clears the other, so the picture goes first and the
    // text second; the other way round the message would be lost.
    paper_->setPixmap({});
    paper_->setText(text);
    paper_->adjustSize();
    description_->setText(text);
    updateControls();
}

const output::TrangBo* PrintPreview::current() const
{
    // The pointer leads into pages_ and holds only until the next showPages() or showEmpty().
    return pages_.empty() ? nullptr : &pages_[current_];
}

double PrintPreview::fitZoom() const
{
    const QSize frame = scroll_->viewport()->size();
    const double across = (frame.width() - kFrameRoom) / output::kRongGiay;
    const double down = (frame.height() - kFrameRoom) / output::kCaoGiay;
    // The smaller ratio wins so that the whole page fits: 1.2 across and 0.8 down give 0.8.
    return std::max(kLeastZoom, std::min(across, down));
}

double PrintPreview::zoom() const
{
    return fit_ ? fitZoom() : zoom_;
}

QString PrintPreview::description() const
{
    return description_->text();
}

void PrintPreview::goTo(std::size_t page)
{
    if (pages_.empty()) {
        return;
    }
    const std::size_t next = std::min(page, pages_.size() - 1);
    if (next == current_) {
        // The page has not changed, but the box may still hold what was typed, such as 9 on the
        // last of 5 pages. nextPage() on the last page ends here too.
        updateControls();
        return;
    }
    current_ = next;
    render();
    emit pageChanged(current_);
}

void PrintPreview::nextPage()
{
    goTo(current_ + 1);
}

void PrintPreview::previousPage()
{
    if (current_ > 0) {
        goTo(current_ - 1);
    }
}

void PrintPreview::zoomIn()
{
    const double now = zoom();
    for (const double step : kZoomSteps) {
        // Takes the first step above the current zoom, which needs kZoomSteps in rising order. The
        // small margin keeps a zoom already on a step from matching that step again through
        // rounding. From a fitted 0.83 with steps at 0.75 and 1, this goes to 1 and zoomOut() to
        // 0.75.
        if (step > now + 1e-6) {
            fit_ = false;
            zoom_ = step;
            render();
            return;
        }
    }
}

void PrintPreview::zoomOut()
{
    const double now = zoom();
    for (auto step = std::rbegin(kZoomSteps); step != std::rend(kZoomSteps); ++step) {
        if (*step < now - 1e-6) {
            fit_ = false;
            zoom_ = *step;
            render();
            return;
        }
    }
}

void PrintPreview::fitFrame()
{
    fit_ = true;
    render();
}

void PrintPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only a fitted page depends on the frame size; at a fixed step the picture stays as it is.
    if (fit_ && !pages_.empty()) {
        render();
    }
}

void PrintPreview::render()
{
    if (pages_.empty()) {
        updateControls();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // Drawn in device pixels and then marked with the ratio, so it stays sharp on a scaled screen.
    // At zoom 0.8 and ratio 1.5 the image is drawn at 1.2 and shown at the size of 0.8.
    QImage image = output::anhTrang(*drawer_, pages_[current_], viTri_, le_, zoom() * ratio);
    image.setDevicePixelRatio(ratio);
    paper_->setText({});
    paper_->setPixmap(QPixmap::fromImage(image));
    paper_->adjustSize();
    description_->setText(describe_ ? describe_(pages_[current_]) : QString());
    updateControls();
}

void PrintPreview::updateControls()
{
    const bool any = !pages_.empty();
    zoomText_->setText(QString::number(std::lround(zoom() * 100)) + QStringLiteral(" %"));
    // Same tolerance as zoomIn() and zoomOut(), so a button is enabled just when its click would
    // find a step.
    out_->setEnabled(any && zoom() > kZoomSteps[0] + 1e-6);
    in_->setEnabled(any && zoom() < std::end(kZoomSteps)[-1] - 1e-6);
    fitButton_->setEnabled(any && !fit_);
    previous_->setEnabled(any && current_ > 0);
    next_->setEnabled(any && current_ + 1 < pages_.size());
    pageBox_->setEnabled(any);
    // setText() does not emit editingFinished, so writing the number here cannot lead back into
    // goTo().
    pageBox_->setText(any ? QString::number(current_ + 1) : QString());
    count_->setText(QStringLiteral("/ ") + QString::number(pages_.size()));
}

}  // namespace velor::ui
