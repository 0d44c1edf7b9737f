/*
 * Starts one Qt application for the whole test program, prepares the sample on first use and reads
 * PDFs through outside programs. sample() builds on carriedLookup(); both return function statics
 * that later calls share. pdfText and pdfPages put a command together and pass it to run(), which
 * collects the output.
 */
#include "tests/render/render_support.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <stdlib.h>

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "core/document/first_run.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"
#include "data/embedded.h"
#include "output/render_measure.h"
#include "output/render_worksheet.h"

namespace velor::test {
namespace {

// Drawing needs a QGuiApplication; the tests run without a display.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A platform already set in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // QGuiApplication keeps references to argc and argv, so they must live as long as it does.
        static int argc = 1;
        static char name[] = "test_render";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};

// Registers the environment before main runs; googletest then owns and deletes it.
[[maybe_unused]] ::testing::Environment* const qt =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Keeps the shell from splitting or expanding a path. The text itself must hold no single quote.
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

}  // namespace

const TraMa& carriedLookup()
{
    // Declared before lookup, so it is also destroyed after it.
    static const KetQuaTaiDinhMuc library = taiThuVien(embedded::tt38DinhMuc());
    static const TraMa lookup(*library.thuVien);
    return lookup;
}

const Sample& sample()
{
    static const Sample loaded = [] {
        Sample s;
        s.duAn = firstRunDocument(embedded::duAnMau());
        s.le = sheets::leCua(s.duAn);
        const TraMa& traMa = carriedLookup();
        // Without a "hangMuc" array the sheets stay empty.
        if (const json::Array* items = s.duAn.get("hangMuc").asArray()) {
            for (const json::Value& item : *items) {
                s.sheets.push_back(
                    output::chuanBiCongTrinh(s.duAn, item, traMa, output::doChuChung()));
            }
        }
        return s;
    }();
    return loaded;
}

std::string run(const std::string& command, int* code)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        if (code != nullptr) {
            *code = -1;
        }
        return out;
    }
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    // The element size is 1, so got is a byte count and a short last block is added correctly.
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), got);
    }
    // Waits for the program to end. An end other than a normal exit is reported as -1.
    const int status = pclose(pipe);
    if (code != nullptr) {
        *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return out;
}

std::string pdfText(const std::string& path, int page)
{
    // Page 3 gives " -f 3 -l 3".
    const std::string pages =
        page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return run("pdftotext -layout" + pages + " " + quoted(path) + " - 2>/dev/null");
}

int pdfPages(const std::string& path)
{
    const std::string info = run("pdfinfo " + quoted(path) + " 2>/dev/null");
    const std::size_t at = info.find("Pages:");
    // Skips the 6 characters of "Pages:"; stoi passes over the spaces and stops after the digits.
    // No such line gives -1.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string scratchFolder(const std::string& name)
{
    // A fresh folder of its own each time, so two runs on one machine never share files.
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("velor-render-" + name + "-XXXXXX")).string();
    // mkdtemp writes the real name over the X's, so pattern is the finished path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder from " + pattern);
    }
    return pattern;
}

}  // namespace velor::test
