/*
 * Takes options out of a command's argument list and checks the files it reads and writes. The
 * take functions erase what they recognise, so the words left over can be read as plain arguments.
 * Their order matters: takeSheets stops only at a word starting with "--", so a short option such
 * as "-o" has to be taken before it or it becomes a sheet key. readFile hands its message back in
 * a string, while checkOutputFile prints its own through fail.
 */
#include "cli/command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <vector>

namespace velor::cli {

// Takes the first occurrence and the word after it, whatever that word looks like: "a -o b" leaves
// "a" and sets value to "b". A flag standing last has no value, so it stays in args and value is
// untouched.
bool takeOption(std::vector<std::string_view>& args, std::string_view flag, std::string& value)
{
    const auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end() || it + 1 == args.end()) {
        return false;
    }
    value = std::string(*(it + 1));
    args.erase(it, it + 2);
    return true;
}

std::vector<std::string> takeSheets(std::vector<std::string_view>& args)
{
    std::vector<std::string> keys;
    // No increment here: after an erase the next word already sits at index i, and stepping on
    // would skip it. "a --sheet x y --sheet z" gives x, y, z and leaves "a".
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] != "--sheet") {
            ++i;
            continue;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        while (i < args.size() && !args[i].starts_with("--")) {
            keys.emplace_back(args[i]);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return keys;
}

// Removes one occurrence only; a repeated flag stays behind among the arguments.
bool takeFlag(std::vector<std::string_view>& args, std::string_view flag)
{
    const auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end()) {
        return false;
    }
    args.erase(it);
    return true;
}

namespace {

// Larger than any real estimate, and small enough that reading it cannot exhaust the memory.
constexpr std::uintmax_t kLargestInput = 256ULL * 1024 * 1024;

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

}  // namespace

// The kind of file is checked before opening, as opening a pipe could block. When it returns
// false, error holds the message and bytes must not be used.
bool readFile(const std::string& path, std::string& bytes, std::string& error)
{
    namespace fs = std::filesystem;
    const std::string cannot = "Không mở được file " + path + ": ";
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (code) {
        error = cannot + std::strerror(code.value());
        return false;
    }
    if (fs::is_directory(status)) {
        error = cannot + "đây là thư mục, không phải file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error = cannot + "đây không phải file thường (thiết bị, ống dẫn…)";
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, code);
    if (code || size > kLargestInput) {
        error = cannot + "file lớn hơn 256 MB, không phải file dự toán";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = cannot + std::strerror(errno);
        return false;
    }
    // Read what is there now, one byte past the limit, so that a file growing meanwhile is caught.
    bytes.resize(static_cast<std::size_t>(size) + 1);
    // For an unchanged file of 10 bytes, 11 are asked for: the read stops at 10 with end of file
    // set, the resize trims the buffer and the loop below is skipped. If all 11 arrive, the file
    // has grown and the loop reads on.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        error = cannot + std::strerror(errno);
        return false;
    }
    // Ends at most one block past the limit, so a file that keeps growing cannot fill the memory.
    while (bytes.size() <= kLargestInput && in.good()) {
        char more[65536];
        in.read(more, sizeof more);
        bytes.append(more, static_cast<std::size_t>(in.gcount()));
    }
    if (bytes.size() > kLargestInput) {
        error = cannot + "file lớn hơn 256 MB, không phải file dự toán";
        return false;
    }
    return true;
}

// The extension is given in lower case with its dot, and only the last one counts:
// "RA.dutoan.json" is compared as ".json". An empty extension accepts any name.
bool checkOutputFile(const Invocation& call, std::string_view target,
                     std::optional<std::string_view> input, std::string_view extension)
{
    const std::string name(target);
    if (!extension.empty()) {
        const std::string lower = lowerAscii(std::filesystem::path(name).extension().string());
        if (lower != extension) {
            fail(call, "Tên file phải có đuôi " + std::string(extension));
            return false;
        }
    }
    std::error_code code;
    // Compares the files themselves, not their spelling, so a link or another path to the input is
    // caught too. A target that does not exist yet passes.
    if (input && std::filesystem::equivalent(std::string(*input), name, code) && !code) {
        fail(call, "File kết quả " + name +
                       " chính là file dự toán đang đọc: hãy chọn tên khác để dự toán không bị "
                       "ghi đè");
        return false;
    }
    return true;
}

int fail(const Invocation& call, std::string_view message)
{
    call.err << message << '\n';
    return 1;
}

}  // namespace velor::cli
