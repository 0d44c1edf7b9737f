/*
 * Follows a changed-value badge from the first look to the moment its entry is reported as seen.
 * Pointer and focus events start and end looks, and a look that ends in a fade sets a timer going
 * whose ticks repaint the badge and notice when the fade is over. DauDoi does this for a table,
 * with one look for each badge key, and DauRieng for a single badge outside it; both show their
 * text in a GoiYDau that is a child of the window. Opacity is worked out from the clock and not
 * from the number of ticks, so a late tick does not stretch the fade.
 */
#include "ui/sheet_view/change_badges.h"

#include <chrono>
#include <set>

#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "sheets/change_mark_texts.h"
#include "ui/sheet_view/cell_painter.h"
#include "ui/sheet_view/sheet_model.h"

namespace velor::ui {
namespace {

constexpr int kNhipMs = 30;  // the fading is repainted this often

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::int64_t dongHoMacDinh()
{
    // Only differences between readings matter, and a steady clock does not jump when the system
    // time is changed.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

GoiYDau::GoiYDau(QWidget* window) : QFrame(window)
{
    setObjectName(QStringLiteral("goiYDau"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // A note on the paper-white sheet, in either theme: dark words on light paper.
    setStyleSheet(QStringLiteral(
        "#goiYDau { background: #fffdf5; border: 1px solid #e67e22; border-radius: 4px; }"
        "#goiYDau QLabel { color: #1d232b; background: transparent; }"));
    // The pointer over the tooltip is still over the badge it tells about.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(sheets::kRongGoiYDau);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(8, 6, 8, 6);
    lines->setSpacing(2);
    auto* title = new QLabel(qt(sheets::kTieuDeDau), this);
    title->setObjectName(QStringLiteral("tieuDeDau"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("nhanDau"));
    label_->setWordWrap(true);
    values_ = new QLabel(this);
    values_->setObjectName(QStringLiteral("soDau"));
    values_->setWordWrap(true);
    lines->addWidget(title);
    lines->addWidget(label_);
    lines->addWidget(values_);
    hide();
}

void GoiYDau::hienDuoi(const SoDoi& entry, const QRect& badge, QWidget* window)
{
    // The view may have moved into another window since the tooltip was made.
    if (parentWidget() != window) {
        // setParent also hides the widget; the show() at the end brings it back.
        setParent(window);
    }
    label_->setText(qt(entry.nhan));
    values_->setText(qt(sheets::cuMoi(entry)));
    // The width is fixed, so the height depends on how the new texts wrap. It has to be settled
    // before height() is used to find the place.
    adjustSize();
    const sheets::ToaDo at =
        sheets::viTriGoiYDau(badge.left(), badge.top(), badge.width(), badge.height(), height(),
                             window->width(), window->height());
    move(at.x, at.y);
    // Without this, widgets added to the window later would cover the tooltip.
    raise();
    show();
}

DauRieng::DauRieng(DongHo clock, std::function<void()> seen, QWidget* parent)
    : QWidget(parent), clock_(std::move(clock)), seen_(std::move(seen))
{
    setObjectName(QStringLiteral("dauRieng"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    tip_ = new GoiYDau(window());
    timer_ = new QTimer(this);
    timer_->setInterval(kNhipMs);
    connect(timer_, &QTimer::timeout, this, &DauRieng::tick);
    hide();
}

DauRieng::~DauRieng()
{
    // The window owns the tooltip as its child and may have deleted it already. The QPointer is
    // null then, and deleting null does nothing.
    delete tip_.data();
}

QSize DauRieng::sizeHint() const
{
    // Leaves 2 px on each side of the circle, matching the offset used by paintEvent and by the
    // tooltip's placing.
    return {kCoDau + 4, kCoDau + 4};
}

void DauRieng::datMuc(std::optional<SoDoi> entry)
{
    // Setting the same entry again must not disturb a look or a fade under way; a different entry,
    // or none, drops both and starts afresh.
    if (entry == entry_) {
        return;
    }
    entry_ = std::move(entry);
    look_ = {};
    timer_->stop();
    tip_->hide();
    setAccessibleDescription(entry_ ? qt(sheets::chuDau(*entry_)) : QString());
    setVisible(entry_.has_value());
    update();
}

void DauRieng::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (!entry_) {
        return;
    }
    look_.hien(now());
    // Coming back during a fade stops the ticks, and with them the report, since only tick hands
    // the entry over as seen.
    timer_->stop();
    QWidget* shownIn = window();
    tip_->hienDuoi(*entry_, QRect(mapTo(shownIn, QPoint(2, 2)), QSize(kCoDau, kCoDau)), shownIn);
    update();
}

void DauRieng::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    tip_->hide();
    // roi tells whether the look that just ended leads to a fade. If not, no tick runs and the
    // badge stays.
    if (look_.roi(now())) {
        timer_->start();
    }
}

void DauRieng::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    veDauDoi(painter, QRect(2, 2, kCoDau, kCoDau), doDam());
}

void DauRieng::tick()
{
    update();
    if (!look_.het(now())) {
        return;
    }
    // Everything is cleared before the callback, because the callback may set a new entry through
    // datMuc, which clearing afterwards would wipe out.
    timer_->stop();
    entry_.reset();
    look_ = {};
    hide();
    if (seen_) {
        seen_();
    }
}

DauDoi::DauDoi(QTableView* table, const MoHinhTrang& model, DongHo clock, DaXem seen,
               QObject* parent)
    : QObject(parent), table_(table), model_(model), clock_(std::move(clock)),
      seen_(std::move(seen))
{
    tip_ = new GoiYDau(table_->window());
    tip_->hide();

    timer_ = new QTimer(this);
    timer_->setInterval(kNhipMs);
    connect(timer_, &QTimer::timeout, this, &DauDoi::tick);
}

DauDoi::~DauDoi()
{
    delete tip_.data();
}

std::int64_t DauDoi::now() const
{
    return clock_ ? clock_() : dongHoMacDinh();
}

std::optional<DauDoi::Cell> DauDoi::badgeAt(QPoint at) const
{
    const QModelIndex index = table_->indexAt(at);
    if (!index.isValid()) {
        return std::nullopt;
    }
    const Cell cell{static_cast<std::size_t>(index.row()),
                    static_cast<std::size_t>(index.column())};
    // A little room around the small circle, for an unsteady hand.
    const QRect mark = hopDau(table_->visualRect(index)).adjusted(-3, -3, 3, 3);
    if (!mark.contains(at) || !model_.coDau(cell.first, cell.second)) {
        return std::nullopt;
    }
    return cell;
}

void DauDoi::diQua(QPoint at)
{
    const std::optional<Cell> cell = badgeAt(at);
    // Moves within one badge change nothing, so follow runs only when the pointer enters, leaves
    // or changes badges.
    if (cell != pointed_) {
        pointed_ = cell;
        follow();
    }
}

void DauDoi::roiBang()
{
    if (pointed_) {
        pointed_.reset();
        follow();
    }
}

void DauDoi::chon(std::optional<Cell> cell)
{
    // A focused cell without a badge counts as no focus, so follow may read the badge of both
    // cells without testing again.
    if (cell && !model_.coDau(cell->first, cell->second)) {
        cell.reset();
    }
    if (cell != focused_) {
        focused_ = cell;
        follow();
    }
}

void DauDoi::capNhat()
{
    // The same cells may now hold other values, or none with a badge.
    if (pointed_ && !model_.coDau(pointed_->first, pointed_->second)) {
        pointed_.reset();
    }
    if (focused_ && !model_.coDau(focused_->first, focused_->second)) {
        focused_.reset();
    }
    // Runs even if both cells stay, as the tooltip may need new values or a new place.
    follow();
}

// Looks belong to badge keys and not to cells. While either the pointer or the focus is on a badge
// its look goes on, and moving between two cells with the same key does not end it.
void DauDoi::follow()
{
    const std::int64_t at = now();
    std::set<std::string, std::less<>> lookedAt;
    for (const std::optional<Cell>& cell : {pointed_, focused_}) {
        if (cell) {
            lookedAt.emplace(model_.o(cell->first, cell->second).dau());
        }
    }
    bool fading = false;
    for (auto& [key, look] : looks_) {
        if (look.dangHien() && !lookedAt.contains(key)) {
            look.roi(at);
        }
        fading = fading || look.dangMo();
    }
    for (const std::string& key : lookedAt) {
        looks_[key].hien(at);
    }
    // Drops looks that ended without a fade. doDam answers 1.0 for a key without a look, so those
    // badges are drawn in full.
    std::erase_if(looks_, [](const auto& entry) {
        return !entry.second.dangHien() && !entry.second.dangMo();
    });
    // The pointer comes before the focus when they are on different badges, as there is only one
    // tooltip.
    const std::optional<Cell> shown = pointed_ ? pointed_ : focused_;
    if (shown) {
        showTip(*shown);
    } else {
        tip_->hide();
    }
    // Starting a running timer would begin its interval again and put off the next tick.
    if (fading && !timer_->isActive()) {
        timer_->start();
    }
    table_->viewport()->update();
}

void DauDoi::showTip(const Cell& cell)
{
    const std::optional<SoDoi> entry = model_.dauCua(cell.first, cell.second);
    if (!entry) {
        tip_->hide();
        return;
    }
    // visualRect answers in viewport coordinates, while the tooltip is placed in the window's,
    // hence the mapping below.
    const QRect mark = hopDau(table_->visualRect(
        table_->model()->index(static_cast<int>(cell.first), static_cast<int>(cell.second))));
    QWidget* window = table_->window();
    tip_->hienDuoi(*entry, QRect(table_->viewport()->mapTo(window, mark.topLeft()), mark.size()),
                   window);
}

void DauDoi::tick()
{
    const std::int64_t at = now();
    // Finished keys are copied out first: erasing inside the loop would break its iterator, and
    // the callbacks below need the text after the entries are gone.
    std::vector<std::string> gone;
    bool fading = false;
    for (const auto& [key, look] : looks_) {
        if (look.het(at)) {
            gone.push_back(key);
        } else {
            fading = fading || look.dangMo();
        }
    }
    for (const std::string& key : gone) {
        looks_.erase(key);
    }
    // Also ends the ticks when a fade was broken off by a new look, since follow starts the timer
    // but does not stop it.
    if (!fading) {
        timer_->stop();
    }
    table_->viewport()->update();
    // Last: the sheet may show its page anew when it hears of a seen entry.
    for (const std::string& key : gone) {
        if (seen_) {
            seen_(key);
        }
    }
}

double DauDoi::doDam(std::string_view dau) const
{
    const auto found = looks_.find(dau);
    return found != looks_.end() ? found->second.doDam(now()) : 1.0;
}

}  // namespace velor::ui
