/*
 * Builds a strip inside the status bar that switches between three states: a step with its bar and
 * stop button, a result sentence alone, and hidden. A single-shot timer ends the result state
 * through clear. The strip stops nothing itself: a click on its button only goes out as
 * stopRequested, for the run to act on.
 */
#include "ui/print/print_progress.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "ui/status_bar.h"

namespace velor::ui {

PrintProgress::PrintProgress(StatusBar* statusBar) : QWidget(statusBar)
{
    setObjectName(QStringLiteral("tienDoIn"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new QLabel(QStringLiteral(" · "), this));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("thongBaoIn"));
    text_->setAccessibleName(QStringLiteral("Tiến độ in"));
    row->addWidget(text_);
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    bar_->setFixedSize(120, 10);
    row->addWidget(bar_);
    stop_ = new QPushButton(QStringLiteral("Dừng"), this);
    stop_->setObjectName(QStringLiteral("dungIn"));
    stop_->setToolTip(QStringLiteral("Dừng in hoặc xuất; file cùng tên đã có vẫn giữ nguyên"));
    stop_->setFocusPolicy(Qt::NoFocus);
    stop_->setFlat(true);
    stop_->hide();
    row->addWidget(stop_);
    connect(stop_, &QPushButton::clicked, this, &PrintProgress::stopRequested);
    // The index leaves the last two layout items behind the strip: with five items it goes in at
    // 3, and with fewer than two the lower bound keeps it at 0.
    if (auto* layout = qobject_cast<QBoxLayout*>(statusBar->layout())) {
        // Before the stretch that pushes the total to the right.
        layout->insertWidget(std::max(0, layout->count() - 2), this);
    }
    clearTimer_.setSingleShot(true);
    clearTimer_.setInterval(kResultMs);
    connect(&clearTimer_, &QTimer::timeout, this, &PrintProgress::clear);
    hide();
}

void PrintProgress::showStep(const QString& text, int done, int total)
{
    // The timer of an earlier result may still be running and would wipe this step when it fires.
    clearTimer_.stop();
    text_->setText(text);
    bar_->setVisible(total >= 0);
    if (total >= 0) {
        bar_->setRange(0, total);
        bar_->setValue(std::max(0, done));
    }
    stop_->show();
    show();
}

void PrintProgress::showResult(const QString& text)
{
    text_->setText(text);
    bar_->hide();
    stop_->hide();
    show();
    clearTimer_.start();
}

void PrintProgress::clear()
{
    clearTimer_.stop();
    text_->clear();
    stop_->hide();
    hide();
}

QString PrintProgress::text() const
{
    return isVisible() || !text_->text().isEmpty() ? text_->text() : QString();
}

}  // namespace velor::ui
