#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velor::cli {

// What a command receives: its own arguments (without the command name) and the two streams.
// A command prints its result on `out` and returns 0, or prints the Vietnamese error on `err` and
// returns 1.
struct Invocation {
    std::vector<std::string_view> args;
    std::ostream& out;
    std::ostream& err;
};

using CommandFunction = int (*)(Invocation&);

struct Command {
    std::string_view name;
    std::string_view usage;    // arguments, as shown by --help
    std::string_view summary;  // one line
    CommandFunction run;
};

std::span<const Command> commands();

// Argument helpers shared by the commands.
// Removes "--flag VALUE" from args when present; returns the value or an empty view.
bool takeOption(std::vector<std::string_view>& args, std::string_view flag, std::string& value);
// Removes a boolean "--flag" when present.
bool takeFlag(std::vector<std::string_view>& args, std::string_view flag);
// Reads a whole file; false with the system's error text in `error`.
bool readFile(const std::string& path, std::string& bytes, std::string& error);
int fail(const Invocation& call, std::string_view message);

}  // namespace velor::cli
