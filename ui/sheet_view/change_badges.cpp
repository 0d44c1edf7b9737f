#include "ui/sheet_view/change_badges.h"

#include <chrono>
#include <set>

#include <QFrame>
#include <QLabel>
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

DauDoi::DauDoi(QTableView* table, const MoHinhTrang& model, DongHo clock, DaXem seen,
               QObject* parent)
    : QObject(parent), table_(table), model_(model), clock_(std::move(clock)),
      seen_(std::move(seen))
{
    tip_ = new QFrame(table_->window());
    tip_->setObjectName(QStringLiteral("goiYDau"));
    tip_->setFrameShape(QFrame::StyledPanel);
    tip_->setAutoFillBackground(true);
    tip_->setStyleSheet(QStringLiteral(
        "#goiYDau { background: #fffdf5; border: 1px solid #e67e22; border-radius: 4px; }"));
    // The pointer over the tooltip is still over the badge it tells about.
    tip_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tip_->setFixedWidth(sheets::kRongGoiYDau);
    auto* lines = new QVBoxLayout(tip_);
    lines->setContentsMargins(8, 6, 8, 6);
    lines->setSpacing(2);
    auto* title = new QLabel(qt(sheets::kTieuDeDau), tip_);
    title->setObjectName(QStringLiteral("tieuDeDau"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    tipLabel_ = new QLabel(tip_);
    tipLabel_->setObjectName(QStringLiteral("nhanDau"));
    tipLabel_->setWordWrap(true);
    tipValues_ = new QLabel(tip_);
    tipValues_->setObjectName(QStringLiteral("soDau"));
    tipValues_->setWordWrap(true);
    lines->addWidget(title);
    lines->addWidget(tipLabel_);
    lines->addWidget(tipValues_);
    tip_->hide();

    timer_ = new QTimer(this);
    timer_->setInterval(kNhipMs);
    connect(timer_, &QTimer::timeout, this, &DauDoi::tick);
}

std::int64_t DauDoi::now() const
{
    if (clock_) {
        return clock_();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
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
    follow();
}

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
    std::erase_if(looks_, [](const auto& entry) {
        return !entry.second.dangHien() && !entry.second.dangMo();
    });
    const std::optional<Cell> shown = pointed_ ? pointed_ : focused_;
    if (shown) {
        showTip(*shown);
    } else {
        tip_->hide();
    }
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
    tipLabel_->setText(qt(entry->nhan));
    tipValues_->setText(qt(sheets::cuMoi(*entry)));
    tip_->adjustSize();
    QWidget* window = table_->window();
    const QRect mark = hopDau(table_->visualRect(
        table_->model()->index(static_cast<int>(cell.first), static_cast<int>(cell.second))));
    const QPoint topLeft = table_->viewport()->mapTo(window, mark.topLeft());
    const sheets::ToaDo at =
        sheets::viTriGoiYDau(topLeft.x(), topLeft.y(), mark.width(), mark.height(), tip_->height(),
                             window->width(), window->height());
    tip_->move(at.x, at.y);
    tip_->raise();
    tip_->show();
}

void DauDoi::tick()
{
    const std::int64_t at = now();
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
