#pragma once

#include <iosfwd>
#include <optional>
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
// Every "--sheet KEY" of the arguments, removed from them; a key may also follow another key.
std::vector<std::string> takeSheets(std::vector<std::string_view>& args);
// Removes a boolean "--flag" when present.
bool takeFlag(std::vector<std::string_view>& args, std::string_view flag);
// Reads a whole file; false with the reason in `error`: the system's error text, or that the path
// names a folder, a device or a file over 256 MB.
bool readFile(const std::string& path, std::string& bytes, std::string& error);
// Whether a command may write its result to `target`: it ends in `extension` (in any letter case;
// no check when empty) and it is not the `input` file itself, however either is spelled (the same
// file by device and inode). False with the message printed.
bool checkOutputFile(const Invocation& call, std::string_view target,
                     std::optional<std::string_view> input, std::string_view extension);
int fail(const Invocation& call, std::string_view message);
// The estimate file named by the call's one remaining argument, when there is one.
inline std::optional<std::string_view> inputFile(const Invocation& call)
{
    return call.args.empty() ? std::nullopt : std::optional(call.args.front());
}

}  // namespace velor::cli
