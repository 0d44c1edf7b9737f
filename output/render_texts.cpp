/*
 * Composes the short Vietnamese texts a print run shows and the file name it suggests for a PDF.
 * Each function builds a new string from its arguments alone, with no shared state or call order;
 * the texts that carry a duration get it from thoiGian.
 */
#include "output/render_texts.h"

#include <algorithm>

namespace velor::output {
namespace {

std::string count(std::size_t n)
{
    return std::to_string(n);
}

bool isContinuation(char ch)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so a byte that fails this test starts a
    // character.
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

}  // namespace

std::string thoiGian(std::chrono::milliseconds elapsed)
{
    // Fractions of a second are dropped, not rounded: 61,900 ms counts as 61 s and reads "1 phút 1
    // giây".
    const long long seconds = elapsed.count() / 1000;
    if (seconds < 1) {
        return "dưới 1 giây";
    }
    const long long minutes = seconds / 60;
    const long long rest = seconds % 60;
    if (minutes == 0) {
        return std::to_string(rest) + " giây";
    }
    if (rest == 0) {
        return std::to_string(minutes) + " phút";
    }
    return std::to_string(minutes) + " phút " + std::to_string(rest) + " giây";
}

std::string dangDungSheet(std::size_t i, std::size_t n)
{
    return "Đang dựng sheet " + count(i) + "/" + count(n);
}

std::string dangIn(std::size_t n)
{
    return "Đang in " + count(n) + " trang…";
}

std::string dangDungTrang(std::size_t i, std::size_t n)
{
    return "Đang dựng trang " + count(i) + "/" + count(n);
}

std::string dangGuiToi(std::string_view printer)
{
    return "Đang gửi tới " + std::string(printer) + "…";
}

std::string daChay(std::size_t n, std::chrono::milliseconds elapsed)
{
    return count(n) + " trang · Đã chạy " + thoiGian(elapsed);
}

std::string daLuu(std::size_t n, std::string_view path)
{
    return "Đã lưu " + count(n) + " trang vào " + std::string(path);
}

std::string daGui(std::size_t n, std::string_view printer)
{
    return "Đã gửi " + count(n) + " trang tới " + std::string(printer);
}

std::string het(std::chrono::milliseconds elapsed)
{
    // Raising short times to 1000 ms keeps "dưới 1 giây" out of this text: 300 ms reads "Hết 1
    // giây".
    return "Hết " + thoiGian(std::max(elapsed, std::chrono::milliseconds(1000)));
}

std::string tenPdfGoiY(std::string_view projectName)
{
    std::string cleaned;
    bool space = false;
    for (const char ch : projectName) {
        const bool bad = ch == '\\' || ch == '/' || ch == ':' || ch == '*' || ch == '?' ||
                         ch == '"' || ch == '<' || ch == '>' || ch == '|' || ch == '\n' ||
                         ch == '\r' || ch == '\t' || ch == ' ';
        if (bad) {
            space = true;
            continue;
        }
        // The space waits for the next kept character, so runs collapse and none lands at either
        // end: " A/ B: " becomes "A B".
        if (space && !cleaned.empty()) {
            cleaned += ' ';
        }
        space = false;
        cleaned += ch;
    }
    // 120 characters, not bytes: a Vietnamese letter is never cut in half.
    std::size_t characters = 0;
    for (std::size_t k = 0; k < cleaned.size(); ++k) {
        if (!isContinuation(cleaned[k]) && ++characters > 120) {
            cleaned.resize(k);
            break;
        }
    }
    // Trimmed after the cut, since cutting at 120 characters can leave a space or dot at the end.
    while (!cleaned.empty() && (cleaned.back() == '.' || cleaned.back() == ' ')) {
        cleaned.pop_back();
    }
    return (cleaned.empty() ? std::string("Dự toán") : cleaned) + ".pdf";
}

}  // namespace velor::output
