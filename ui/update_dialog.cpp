/*
 * Shows one offered version and drives its update through a chain of asynchronous steps:
 * startUpdate() downloads, install() has the open project saved, and saved() hands the version to
 * the service. Each step starts only after the one before it succeeded, and setStep() derives from
 * the step which widgets are enabled or visible. fail() is the shared way back to Idle, from which
 * a new try starts with the download again.
 */
#include "ui/update_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/update_texts.h"
#include "ui/wrapped_label.h"

namespace velor::ui {

QString UpdateDialog::notSavedText()
{
    return QStringLiteral("Chưa lưu được dự án đang mở nên chưa cài bản mới.");
}

UpdateDialog::UpdateDialog(QWidget* window, host::DichVuCapNhat& service, host::CapNhat offer,
                           const QString& current, SaveNow save, std::function<void()> installed)
    : DialogFrame(window, QStringLiteral("Có bản Velor Pro mới"), {}, DialogSize::Nho),
      service_(service), offer_(std::move(offer)), save_(std::move(save)),
      installed_(std::move(installed))
{
    setObjectName(QStringLiteral("hopCapNhat"));
    QWidget* parent = box();
    QString intro =
        QStringLiteral("Phiên bản ") + offer_.phienBan + QStringLiteral(" đã phát hành");
    if (!current.isEmpty()) {
        intro += QStringLiteral(", máy đang dùng bản ") + current;
    }
    body()->addWidget(wrappedPlainLabel(intro + u'.', parent));

    // The notes come from outside: shown as plain text, never as markup.
    const QStringList lines = notesLines(offer_.ghiChu);
    if (!lines.isEmpty()) {
        auto* heading = new QLabel(QStringLiteral("Nội dung thay đổi"), parent);
        heading->setObjectName(QStringLiteral("nhanDong"));
        body()->addWidget(heading);
        QStringList bulleted;
        for (const QString& line : lines) {
            bulleted.append(QStringLiteral("• ") + line);
        }
        QLabel* notes = wrappedPlainLabel(bulleted.join(u'\n'), parent);
        notes->setObjectName(QStringLiteral("ghiChuCapNhat"));
        body()->addWidget(notes);
    }

    idleNote_ =
        wrappedPlainLabel(QStringLiteral("Dự án đang mở và dữ liệu trên máy được giữ nguyên. Tải "
                                         "xong phần mềm tự đóng, cài bản mới rồi mở lại."),
                          parent);
    body()->addWidget(idleNote_);
    status_ = wrappedPlainLabel({}, parent);
    status_->setObjectName(QStringLiteral("trangThaiCapNhat"));
    body()->addWidget(status_);
    bar_ = new QProgressBar(parent);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(8);
    body()->addWidget(bar_);
    error_ = wrappedPlainLabel({}, parent);
    error_->setObjectName(QStringLiteral("dongLoi"));
    body()->addWidget(error_);

    update_ = addButton(QStringLiteral("Cập nhật"), true);
    later_ = addButton(QStringLiteral("Để sau"));
    connect(update_, &QPushButton::clicked, this, &UpdateDialog::startUpdate);
    connect(later_, &QPushButton::clicked, this, &DialogFrame::closeFrame);
    // Must come last: setStep() uses the buttons, labels and bar created above.
    setStep(Step::Idle);
}

void UpdateDialog::setStep(Step step)
{
    step_ = step;
    const bool idle = step == Step::Idle;
    setClosable(idle);
    update_->setEnabled(idle);
    later_->setEnabled(idle);
    idleNote_->setVisible(idle);
    status_->setVisible(!idle);
    bar_->setVisible(!idle);
    switch (step) {
    case Step::Idle:
        update_->setText(QStringLiteral("Cập nhật"));
        break;
    case Step::Downloading:
        update_->setText(QStringLiteral("Đang tải…"));
        break;
    case Step::Installing:
        update_->setText(QStringLiteral("Đang cài…"));
        status_->setText(QStringLiteral("Đang lưu dự án và cài bản mới, phần mềm sẽ tự mở lại."));
        // An equal minimum and maximum makes QProgressBar show a busy indicator, since the save
        // and the install report no amounts.
        bar_->setRange(0, 0);
        break;
    }
    // Reads the text already in the label, so error_ has to be set or cleared before setStep()
    // runs, as fail() and startUpdate() do.
    error_->setVisible(idle && !error_->text().isEmpty());
    if (idle && update_->isVisible()) {
        update_->setFocus(Qt::OtherFocusReason);
    }
}

void UpdateDialog::startUpdate()
{
    if (step_ != Step::Idle) {
        return;
    }
    error_->clear();
    error_->setToolTip({});
    // An empty status never equals a progress text, so the first showProgress() of a new try is
    // not skipped as a repeat.
    status_->clear();
    setStep(Step::Downloading);
    // Shows 0 MB with an unknown total until the service reports. The step must already be
    // Downloading, or showProgress() would ignore the call.
    showProgress({0, std::nullopt});
    service_.tai(offer_.ma, [this](const host::TienDoTai& progress) { showProgress(progress); })
        .then(this, [this](const host::KetQuaRong& downloaded) {
            if (!downloaded.ok()) {
                fail(downloaded.loi());
                return;
            }
            install();
        });
}

void UpdateDialog::showProgress(const host::TienDoTai& progress)
{
    // A report that arrives after the step has moved on must not overwrite the install text or the
    // busy bar.
    if (step_ != Step::Downloading) {
        return;
    }
    const QString text =
        QStringLiteral("Đang tải bản mới: ") + downloadedText(progress.daTai, progress.tong);
    // The text changes only by tenths of a MB, so reports in between leave both label and bar
    // alone: 1 000 000 and 1 010 000 bytes both read "1 MB".
    if (text == status_->text()) {
        return;
    }
    status_->setText(text);
    // Scaling to thousandths keeps the value within int for large files: 3 670 016 of 10 485 760
    // bytes gives 350. The minimum caps a count above the total at 1000, and a zero total takes
    // the busy branch instead of dividing by zero.
    if (progress.tong && *progress.tong > 0) {
        bar_->setRange(0, 1000);
        bar_->setValue(static_cast<int>(std::min<qint64>(progress.daTai, *progress.tong) * 1000 /
                                        *progress.tong));
    } else {
        bar_->setRange(0, 0);
    }
}

void UpdateDialog::install()
{
    setStep(Step::Installing);
    // The answer may come after the dialog is destroyed; the QPointer is then null and the answer
    // is dropped.
    save_([self = QPointer<UpdateDialog>(this)](bool ok, const QString& message) {
        if (self == nullptr) {
            return;
        }
        self->saved(ok, message);
    });
}

void UpdateDialog::saved(bool ok, const QString& message)
{
    if (!ok) {
        fail(notSavedText(), message);
        return;
    }
    service_.caiDat(offer_.ma).then(this, [this](const host::KetQuaRong& handedOver) {
        if (!handedOver.ok()) {
            fail(handedOver.loi());
            return;
        }
        // The step stays at Installing after a successful hand-over, so the buttons remain
        // disabled while installed_ runs.
        if (installed_) {
            installed_();
        }
    });
}

void UpdateDialog::fail(const QString& message, const QString& detail)
{
    error_->setText(message);
    error_->setToolTip(detail);
    setStep(Step::Idle);
}

}  // namespace velor::ui
