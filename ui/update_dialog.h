#pragma once

// "Có bản Velor Pro mới": the published version and its notes, and on "Cập nhật" the download with
// its progress, the save of the open project read back, and the hand-over to the installer. A
// failure at any step shows the service's own text in the error line and goes back to idle, so
// that the user can try again. While downloading or installing the dialog cannot be closed.

#include <functional>

#include "host/update_service.h"
#include "ui/dialog_frame.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace velor::ui {

class UpdateDialog : public DialogFrame {
    Q_OBJECT

public:
    enum class Step { Idle, Downloading, Installing };
    // Saves the open project now and answers whether it is safe (with the reason when not).
    using SaveNow = std::function<void(std::function<void(bool ok, const QString& message)>)>;

    // `current` may be empty when the running version is unknown. The service must outlive the
    // dialog. `installed` runs after a successful hand-over: the program is to end.
    UpdateDialog(QWidget* window, host::DichVuCapNhat& service, host::CapNhat offer,
                 const QString& current, SaveNow save, std::function<void()> installed);

    Step step() const { return step_; }
    QPushButton* updateButton() const { return update_; }
    QPushButton* laterButton() const { return later_; }
    QLabel* statusLine() const { return status_; }
    QLabel* errorLine() const { return error_; }
    QProgressBar* progressBar() const { return bar_; }

    static QString notSavedText();

private:
    void startUpdate();
    void showProgress(const host::TienDoTai& progress);
    void install();
    void saved(bool ok, const QString& message);
    void fail(const QString& message, const QString& detail = {});
    void setStep(Step step);

    host::DichVuCapNhat& service_;
    host::CapNhat offer_;
    SaveNow save_;
    std::function<void()> installed_;
    Step step_ = Step::Idle;
    QLabel* idleNote_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* error_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* update_ = nullptr;
    QPushButton* later_ = nullptr;
};

}  // namespace velor::ui
