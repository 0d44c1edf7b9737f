/*
 * Reads a price file from a folder by its relative name, keeping the read inside that folder. The
 * name is first held to a strict rule as plain text; then links are resolved and the real path is
 * compared with the real folder. An absent folder or file gives an empty result, while a refused
 * name or path gives an error.
 */
#include "core/prices/duong_dan_gia.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velor {

namespace {

bool allowedChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '/' || c == '.';
}

// The part before the first dot decides, so "con.json" and "com1.a.b" are both device names, while
// "com0" and "com10" are not. Comparing in lower case is enough because laTenTepGia has already
// refused capitals.
bool isDeviceName(std::string_view segment)
{
    const std::string_view stem = segment.substr(0, segment.find('.'));
    for (const std::string_view device : {"con", "nul", "aux", "prn"}) {
        if (stem == device) {
            return true;
        }
    }
    return stem.size() == 4 && (stem.substr(0, 3) == "com" || stem.substr(0, 3) == "lpt") &&
           stem[3] >= '1' && stem[3] <= '9';
}

// True when `inner` is `outer` or lies below it (both absolute and without "." or "..").
bool isInside(const std::filesystem::path& outer, const std::filesystem::path& inner)
{
    // Paths are compared part by part and not as text, so "/kho-2" does not pass as lying inside
    // "/kho".
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer.end()) {
            break;  // a trailing separator
        }
        if (i == inner.end() || *o != *i) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool laTenTepGia(std::string_view tep)
{
    if (tep.empty() || tep.front() == '/' || tep.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : tep) {
        if (!allowedChar(c)) {
            return false;
        }
    }
    // "ky/a.json" is checked as "ky" and "a.json". For "ky/" the loop runs once more with `start`
    // equal to the size, and the empty segment found there refuses the name.
    std::size_t start = 0;
    while (start <= tep.size()) {
        const std::size_t end = std::min(tep.find('/', start), tep.size());
        const std::string_view segment = tep.substr(start, end - start);
        if (segment.empty() || segment == "." || isDeviceName(segment)) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string loiTenTepKho(std::string_view tep)
{
    return "tên file kỳ giá không hợp lệ: " + std::string(tep);
}

Result<std::optional<std::string>> docTepTrongThuMuc(const std::filesystem::path& thuMuc,
                                                     std::string_view tep)
{
    namespace fs = std::filesystem;
    if (!laTenTepGia(tep)) {
        return EvalError{loiTenTepKho(tep)};
    }
    std::error_code error;
    const fs::path root = fs::canonical(thuMuc, error);
    if (error) {
        return std::optional<std::string>();  // no store folder: an empty store
    }
    const fs::path candidate = root / fs::path(std::string(tep));
    // symlink_status looks at the link itself, so a link to nothing still counts as present here
    // and is sorted out by the canonical call below.
    if (!fs::exists(fs::symlink_status(candidate, error)) || error) {
        return std::optional<std::string>();
    }
    // A link inside the store may lead anywhere; the file that would be read must stay inside.
    const fs::path target = fs::canonical(candidate, error);
    if (error) {
        return std::optional<std::string>();  // a link to nothing: no such file
    }
    // Both paths are canonical by now, without links or dots, which the comparison in isInside
    // requires.
    if (!isInside(root, target)) {
        return EvalError{loiTenTepKho(tep)};
    }
    if (!fs::is_regular_file(target, error)) {
        return EvalError{"Không đọc được file kỳ giá " + std::string(tep) +
                         ": không phải một file"};
    }
    // Binary mode keeps line ends as they are; a changed byte would give another hash in docKyGia.
    std::ifstream in(target, std::ios::binary);
    if (!in) {
        return EvalError{std::strerror(errno)};
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return EvalError{std::strerror(errno)};
    }
    return std::optional<std::string>(std::move(bytes));
}

}  // namespace velor
