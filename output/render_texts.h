#pragma once

// The fixed texts of a print run and the few texts it composes: durations, progress lines,
// results and the suggested PDF file name.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace velor::output {

inline constexpr std::string_view kChuaCoTrang =
    "Chưa có trang nào để in. Mở hộp In (Ctrl+P) để tích sheet cần in.";
inline constexpr std::string_view kDaiTrangSai = "Dải trang cần in gõ chưa đúng.";
inline constexpr std::string_view kChuanBiBanIn = "Chuẩn bị bản in";
inline constexpr std::string_view kDangGhiPdf = "Đang ghi file PDF…";
inline constexpr std::string_view kTieuDeDaLuu = "Đã lưu file PDF";
inline constexpr std::string_view kTieuDeDaGui = "Đã gửi tới máy in";
inline constexpr std::string_view kKhongIn = "Không in được";

// "<m> phút <s> giây", "<m> phút", "<s> giây", or "dưới 1 giây".
std::string thoiGian(std::chrono::milliseconds elapsed);

std::string dangDungSheet(std::size_t i, std::size_t n);  // "Đang dựng sheet i/n"
std::string dangIn(std::size_t n);                        // "Đang in n trang…"
std::string dangDungTrang(std::size_t i, std::size_t n);  // "Đang dựng trang i/n"
std::string dangGuiToi(std::string_view printer);         // "Đang gửi tới <printer>…"
std::string daChay(std::size_t n, std::chrono::milliseconds elapsed);  // "n trang · Đã chạy t"
std::string daLuu(std::size_t n, std::string_view path);     // "Đã lưu n trang vào <path>"
std::string daGui(std::size_t n, std::string_view printer);  // "Đã gửi n trang tới <printer>"
// "Hết <time>", never less than a second.
std::string het(std::chrono::milliseconds elapsed);

// The file name offered for saving as PDF: the project name with the characters a file name
// cannot hold replaced by spaces, spaces collapsed, at most 120 characters, no trailing dots or
// spaces, "Dự toán" when nothing is left; then ".pdf".
std::string tenPdfGoiY(std::string_view projectName);

}  // namespace velor::output
