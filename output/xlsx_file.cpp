/*
 * Saves workbook bytes by writing them whole to a scratch file and renaming that over the target.
 * A wrong extension is refused before anything touches the disk. Writing and renaming share one
 * error text: while it is empty the work goes on, and once it is set the scratch file is removed.
 */
#include "output/xlsx_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "output/xlsx_names.h"

namespace velor::xlsx {
namespace {

// Goes through char8_t so the bytes are read as UTF-8 instead of the platform's narrow encoding.
std::filesystem::path native(std::string_view path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

std::string tepTam(std::string_view path)
{
    const std::filesystem::path target = native(path);
    std::filesystem::path scratch = target;
    // "a.xlsx" becomes "a.xlsx.tam" in the same folder, which keeps the rename within one
    // directory.
    scratch.replace_extension(".xlsx.tam");
    const std::u8string text = scratch.u8string();
    return std::string(text.begin(), text.end());
}

std::string ghiExcel(std::string_view path, std::string_view bytes)
{
    const std::filesystem::path target = native(path);
    const std::u8string extension = target.extension().u8string();
    if (chuThuong(std::string(extension.begin(), extension.end())) != ".xlsx") {
        return std::string(kSaiDuoi);
    }
    const std::filesystem::path scratch = native(tepTam(path));
    std::string error;
    {
        // The enclosing block closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = std::strerror(errno);
        } else {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            if (!out) {
                error = std::strerror(errno);
            }
        }
    }
    if (error.empty()) {
        std::error_code code;
        std::filesystem::rename(scratch, target, code);
        if (code) {
            error = code.message();
        }
    }
    if (!error.empty()) {
        std::error_code ignored;
        std::filesystem::remove(scratch, ignored);
    }
    return error;
}

}  // namespace velor::xlsx
