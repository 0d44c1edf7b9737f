#pragma once

// Choosing which optional costs the investment total contains: one check box per cost of the
// catalog in its three groups, the warnings of the choice above them, and on "Đồng ý" with
// warnings that are more than reminders the alert "Cảnh báo chi phí". The choice is stored as one
// change; a warning never changes it.

#include <string>
#include <vector>

#include "ui/dialog_frame.h"

class QCheckBox;
class QLabel;

namespace velor {
struct CanhBaoChiPhi;
}

namespace velor::ui {

// The warnings as rich text, each with its basis: the choice of costs, its alert and the design
// lookup list them alike.
QString danhSachCanhBao(const std::vector<CanhBaoChiPhi>& warnings);

class DocumentStore;

class ChonChiPhiDialog : public DialogFrame {
    Q_OBJECT

public:
    ChonChiPhiDialog(QWidget* window, DocumentStore& store);

    // The codes ticked, in catalog order.
    std::vector<std::string> daChon() const;
    void chonHet(bool on);
    // Stores the choice, after the alert when the warnings ask for it.
    void dongY();
    // The alert open over the dialog, or null.
    DialogFrame* canhBao() const { return alert_; }

private:
    void refresh();
    void store();

    DocumentStore& store_;
    std::vector<QCheckBox*> boxes_;
    std::vector<QLabel*> groupCounts_;
    QLabel* warnings_ = nullptr;
    QLabel* subtitle_ = nullptr;
    DialogFrame* alert_ = nullptr;
};

// Opens the dialog over the window.
ChonChiPhiDialog* moChonChiPhi(QWidget* window, DocumentStore& store);

}  // namespace velor::ui
