#include "cli/command.h"
#include "cli/library.h"
#include "core/prices/nguon_gia.h"
#include "velor_version.h"

#include <exception>
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kSummaryColumn = 40;

// Letters on screen, not bytes: the usage texts are Vietnamese UTF-8.
std::size_t shownWidth(std::string_view text)
{
    std::size_t width = 0;
    for (const char byte : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "MÃ" is three
        // bytes, the last a continuation, so its width is 2.
        width += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 1U : 0U;
    }
    return width;
}

void printHelp(std::ostream& out)
{
    out << "velor " VELOR_VERSION " - lập dự toán xây dựng không cần cửa sổ\n\n"
        << "Cách dùng: velor LỆNH [ĐỐI SỐ...]\n\nCác lệnh:\n";
    for (const auto& command : velor::cli::commands()) {
        std::string line = "  " + std::string(command.name) + " " + std::string(command.usage);
        const std::size_t width = shownWidth(line);
        // "  mau " is 6 wide and gets 34 spaces. A line of 40 or more puts its summary on the next
        // line, indented to the same column.
        if (width < kSummaryColumn) {
            line.append(kSummaryColumn - width, ' ');
        } else {
            line += "\n" + std::string(kSummaryColumn, ' ');
        }
        out << line << command.summary << '\n';
    }
    out << "\n  --help                                Hiện trợ giúp này\n"
        << "  --version                             Hiện phiên bản\n";
}

// A command that runs out of memory (or meets any other failure it did not expect) stops with a
// message and exit code 1 instead of aborting.
int runCommand(const velor::cli::Command& command, velor::cli::Invocation& call)
{
    try {
        return command.run(call);
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "Không đủ bộ nhớ để chạy lệnh " << command.name << "\n";
    } catch (const std::exception& failure) {
        std::cout.flush();
        std::cerr << "Lệnh " << command.name << " dừng vì lỗi: " << failure.what() << "\n";
    }
    return 1;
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
    // The wage sheet, wherever it is built (trang, xuat-pdf, xuat-excel, in), reads the carried
    // price files, and the local store the command names with "--kho".
    velor::datNguonGiaChuongTrinh(
        std::make_shared<velor::NguonGiaTep>(velor::cli::priceFiles(std::nullopt)));
    for (const auto& command : velor::cli::commands()) {
        if (command.name == args[0]) {
            velor::cli::Invocation call{{args.begin() + 1, args.end()}, std::cout, std::cerr};
            return runCommand(command, call);
        }
    }
    std::cerr << "Lệnh không có: " << args[0] << " (xem velor --help)\n";
    return 2;
}
