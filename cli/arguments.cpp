/*
 * Helpers with which the commands pick their options out of the argument list. The take functions
 * shorten the list, so a command calls them first and then counts what is left as its positional
 * arguments.
 */
#include "cli/command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <vector>

namespace velor::cli {

bool takeOption(std::vector<std::string_view>& args, std::string_view flag, std::string& value)
{
    const auto it = std::find(args.begin(), args.end(), flag);
    // A flag standing last has no value: it stays in the list, where a later count of the
    // arguments can reject it.
    if (it == args.end() || it + 1 == args.end()) {
        return false;
    }
    value = std::string(*(it + 1));
    // The value is copied before this, since erasing invalidates the iterator.
    args.erase(it, it + 2);
    return true;
}

bool takeFlag(std::vector<std::string_view>& args, std::string_view flag)
{
    const auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end()) {
        return false;
    }
    args.erase(it);
    return true;
}

bool readFile(const std::string& path, std::string& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Không mở được file " + path + ": " + std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int fail(const Invocation& call, std::string_view message)
{
    call.err << message << '\n';
    return 1;
}

}  // namespace velor::cli
