#pragma once

// What handing a print order over shares with the host that does it for the window: a printer of
// the list, the progress of the drawing, the check that a PDF path was chosen, and the failure
// texts. Qt Core only, so that the host, which draws nothing, passes the same types on.

#include <cstddef>
#include <functional>

#include <QString>

namespace velor::output {

// A printer of this computer; macDinh marks the system's default one.
struct MayIn {
    QString ten;
    bool macDinh = false;
};

// Progress while the pages are drawn: (pages drawn, pages in all), after every batch of 24.
using TienDoTrang = std::function<void(std::size_t, std::size_t)>;

// Whether a path was chosen in the program's own save dialog (or, for the command-line tool,
// named on its command line).
using DaChonTep = std::function<bool(const QString&)>;

inline constexpr const char* kKhongThayMay =
    "Không tìm thấy máy in hoặc máy in đang tắt, mất kết nối.";
inline constexpr const char* kMayKhongNhan = "Máy in không nhận lệnh in.";
inline constexpr const char* kKhongGhiPdf =
    "Không ghi được file PDF. Nếu file đang mở ở phần mềm khác thì đóng lại rồi in.";
inline constexpr const char* kLenhInBiNgat = "Lệnh in bị ngắt giữa chừng.";
// The answer of a run stopped by its order's `dung`: not a failure to show.
inline constexpr const char* kDaDungIn = "Đã dừng in.";
// A file is written only where the user chose it.
inline constexpr const char* kTepChuaChon = "Chỉ ghi được vào file đã chọn trong hộp lưu file.";

}  // namespace velor::output
