#pragma once

// The formatting toolbar above a sheet: font, size, bold, italic, underline, alignments, merge,
// background and text colours, and the row buttons of sheets that allow inserting rows.

#include <functional>
#include <string>

#include <QWidget>

#include "sheets/style.h"

class QComboBox;
class QToolButton;

namespace velor::ui {

struct TrangThaiThanh {
    bool coO = false;       // a cell is focused
    bool coVung = false;    // a range of several cells
    bool trongGop = false;  // the focused cell lies in a merge
    bool chenDong = false;  // the sheet allows inserting rows
    bool suaDong = false;   // the focused row may be inserted before or deleted
    sheets::DinhDang kieu;  // the focused cell's effective style
};

class ThanhDinhDang : public QWidget {
    Q_OBJECT

public:
    explicit ThanhDinhDang(QWidget* parent = nullptr);

    std::function<void(sheets::KhoaKieu, std::string)> onKieu;
    std::function<void()> onGop;
    std::function<void()> onChenDong;
    std::function<void()> onXoaDong;
    // "Chèn chữ ký": the view opens its template menu under the button.
    std::function<void(QWidget*)> onChenChuKy;

    void capNhat(const TrangThaiThanh& state);

    QToolButton* nutGop() const { return merge_; }
    QToolButton* nutChuKy() const { return signature_; }
    QComboBox* chonFont() const { return font_; }
    QComboBox* chonCo() const { return size_; }

private:
    QToolButton* toggle(const QString& text, const QString& tip, sheets::KhoaKieu key,
                        const std::string& on);
    QToolButton* colourButton(const QString& tip, sheets::KhoaKieu key, const QString& initial,
                              const QString& clearing);

    QComboBox* font_ = nullptr;
    QComboBox* size_ = nullptr;
    QToolButton* merge_ = nullptr;
    QToolButton* signature_ = nullptr;
    QToolButton* insert_ = nullptr;
    QToolButton* remove_ = nullptr;
    std::vector<std::pair<QToolButton*, std::pair<sheets::KhoaKieu, std::string>>> toggles_;
    bool updating_ = false;
};

// The three rows of ten colours of the palette.
const std::vector<QString>& bangMau();

}  // namespace velor::ui
