#include "cli/command.h"
#include "velor_version.h"

#include <iostream>
#include <string_view>
#include <vector>

namespace {

void printHelp(std::ostream& out)
{
    out << "velor " VELOR_VERSION " - lập dự toán xây dựng không cần cửa sổ\n\n"
        << "Cách dùng: velor LỆNH [ĐỐI SỐ...]\n\nCác lệnh:\n";
    for (const auto& command : velor::cli::commands()) {
        std::string line = "  " + std::string(command.name) + " " + std::string(command.usage);
        if (line.size() < 40) {
            line.resize(40, ' ');
        } else {
            line += "\n" + std::string(40, ' ');
        }
        out << line << command.summary << '\n';
    }
    out << "\n  --help                                Hiện trợ giúp này\n"
        << "  --version                             Hiện phiên bản\n";
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        printHelp(std::cout);
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << "velor " VELOR_VERSION "\n";
        return 0;
    }
    for (const auto& command : velor::cli::commands()) {
        if (command.name == args[0]) {
            velor::cli::Invocation call{{args.begin() + 1, args.end()}, std::cout, std::cerr};
            return command.run(call);
        }
    }
    std::cerr << "Lệnh không có: " << args[0] << " (xem velor --help)\n";
    return 2;
}
