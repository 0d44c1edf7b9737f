#pragma once

// The explanatory notes of the norms book that apply to a task code, read on demand.

#include <optional>
#include <vector>

#include <QString>

#include "core/norms/thu_vien.h"
#include "ui/dialog_frame.h"

class QLabel;
class QVBoxLayout;

namespace velor::ui {

class ExplanationDialog : public DialogFrame {
    Q_OBJECT

public:
    // `thuVien` may be null while the library loads. The notes are fetched off the interface
    // thread when `fetch` is set, else the caller hands them over with showNotes().
    ExplanationDialog(QWidget* window, const QString& ma, const ThuVien* thuVien,
                      bool fetch = true);

    // Lays out the notes in place of "Đang tải thuyết minh…"; nothing means the explanations file
    // could not be read.
    void showNotes(const std::optional<std::vector<ThuyetMinh>>& notes);

private:
    void addNote(const ThuyetMinh& note);
    void showMessage(const QString& text);

    QVBoxLayout* notes_ = nullptr;
    QLabel* loading_ = nullptr;
};

// "Thuyết minh công tác " and the code, over the window of `parent`; it deletes itself once closed.
ExplanationDialog* xemThuyetMinh(QWidget* parent, const QString& ma, const ThuVien* thuVien);

}  // namespace velor::ui
