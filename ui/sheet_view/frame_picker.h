#pragma once

// "Chọn khung viền": the panel that picks the outer cover's frame, each frame shown as a small
// preview with its name and the current one marked, and a footer that makes the current frame
// the default of new projects. It closes on a press outside it.

#include <functional>
#include <string>

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;

namespace velor::ui {

class ChonKhungVien : public QFrame {
    Q_OBJECT

public:
    // `current` is the frame in effect, `remembered` the default of new projects ("" for none).
    ChonKhungVien(QWidget* parent, const std::string& current, const std::string& remembered);

    std::function<void(const std::string&)> onChon;  // a frame code chosen
    // "Đặt làm mặc định": the caller remembers the current frame and drops the document's now
    // redundant `khungVien` (sheets::chonKhung with the new default does both at once).
    std::function<void()> onDatMacDinh;

    QToolButton* nutKhung(const std::string& code) const;
    QLabel* chanTrang() const { return footer_; }
    QPushButton* nutMacDinh() const { return makeDefault_; }
    // Opens under the anchor as a popup.
    void moDuoi(const QWidget& anchor);

private:
    QLabel* footer_ = nullptr;
    QPushButton* makeDefault_ = nullptr;
};

// The 116 x 80 preview of a frame: its lines over a white sheet.
QPixmap anhKhung(const std::string& code);

}  // namespace velor::ui
