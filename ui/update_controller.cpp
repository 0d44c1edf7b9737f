/*
 * Runs update checks, silent or by hand, through one shared path and opens a single offer dialog
 * when a check finds a version. A finished check leads either straight to settle(), on failure or
 * no update, or to openOffer(), whose dialog calls settle() when it closes. One flag keeps checks
 * from overlapping, and another lets the settled signal fire at most once.
 */
#include "ui/update_controller.h"

#include <QWidget>

namespace velor::ui {

// Without a service settled_ starts true and settledChanged is never emitted, so callers must read
// settled() before waiting for the signal.
UpdateController::UpdateController(host::DichVuCapNhat* service, QWidget* window,
                                   UpdateDialog::SaveNow save, std::function<void()> installed,
                                   QObject* parent)
    : QObject(parent), service_(service), window_(window), save_(std::move(save)),
      installed_(std::move(installed)), settled_(service == nullptr)
{
}

QString UpdateController::runningVersion() const
{
    return service_ != nullptr ? service_->phienBan() : QString();
}

void UpdateController::checkSilently()
{
    check(false);
}

void UpdateController::checkByHand()
{
    check(true);
}

void UpdateController::check(bool byHand)
{
    // A check by hand during a silent one is dropped: the running check keeps its own byHand, so
    // state_ does not move.
    if (service_ == nullptr || checking_) {
        return;
    }
    checking_ = true;
    if (byHand) {
        state_ = KiemTra::Dang;
        error_.clear();
        emit changed();
    }
    service_->kiemTra().then(this, [this, byHand](const host::DichVuCapNhat::KetQuaKiemTra& found) {
        checking_ = false;
        if (!found.ok()) {
            if (byHand) {
                state_ = KiemTra::Loi;
                error_ = found.loi();
            }
            emit changed();
            settle();
            return;
        }
        if (!found.giaTri()) {
            if (byHand) {
                state_ = KiemTra::MoiNhat;
            }
            emit changed();
            settle();
            return;
        }
        offer_ = found.giaTri();
        if (byHand) {
            state_ = KiemTra::CoBanMoi;
        }
        emit changed();
        openOffer();
    });
}

void UpdateController::openOffer()
{
    if (dialog_ != nullptr || !offer_) {
        return;
    }
    dialog_ = new UpdateDialog(window_, *service_, *offer_, runningVersion(), save_, installed_);
    connect(dialog_, &DialogFrame::closed, this, [this] {
        // Cleared before the signals, so that listeners calling dialog() no longer get the closed
        // one.
        dialog_ = nullptr;
        emit dialogClosed();
        emit changed();
        settle();
    });
    emit dialogOpened();
    dialog_->open();
    emit changed();
}

void UpdateController::settle()
{
    if (settled_) {
        return;
    }
    settled_ = true;
    emit settledChanged();
}

}  // namespace velor::ui
