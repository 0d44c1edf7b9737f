#pragma once

// The window's side of updates: the silent check at start, the check by hand from the settings
// dialog, the known offer (which marks the settings button) and its dialog, and whether the update
// question is settled (no update, a failed check, or the offer dismissed), which the price update
// check waits for. Nothing of it is saved.

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "host/update_service.h"
#include "ui/update_dialog.h"

class QWidget;

namespace velor::ui {

class UpdateController : public QObject {
    Q_OBJECT

public:
    // The check state of the version panel: "chua", "dang", "moi-nhat", "co-ban-moi", "loi".
    enum class KiemTra { Chua, Dang, MoiNhat, CoBanMoi, Loi };

    // Without a service (outside the host, in tests) nothing is checked and the question is
    // settled at once. The service and the window must outlive this object.
    UpdateController(host::DichVuCapNhat* service, QWidget* window, UpdateDialog::SaveNow save,
                     std::function<void()> installed, QObject* parent = nullptr);

    bool available() const { return service_ != nullptr; }
    QString runningVersion() const;
    KiemTra state() const { return state_; }
    // The failure of the last check by hand, for the panel's tooltip.
    const QString& error() const { return error_; }
    // The newest update known, kept after its dialog is dismissed.
    const std::optional<host::CapNhat>& offer() const { return offer_; }
    bool settled() const { return settled_; }
    UpdateDialog* dialog() const { return dialog_; }

    // At start: an update opens the offer; no update or a failure only settles the question.
    void checkSilently();
    // "Kiểm tra cập nhật".
    void checkByHand();

signals:
    // The state, the offer or the dialog changed.
    void changed();
    void settledChanged();
    void dialogOpened();
    void dialogClosed();

private:
    void check(bool byHand);
    void openOffer();
    void settle();

    host::DichVuCapNhat* service_;
    QWidget* window_;
    UpdateDialog::SaveNow save_;
    std::function<void()> installed_;
    KiemTra state_ = KiemTra::Chua;
    QString error_;
    std::optional<host::CapNhat> offer_;
    bool settled_ = false;
    bool checking_ = false;
    QPointer<UpdateDialog> dialog_;
};

}  // namespace velor::ui
