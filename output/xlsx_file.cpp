/*
 * Saves a workbook by writing a scratch file beside the target and renaming it over the target
 * only once it is complete. An existing workbook thus survives a failed or stopped export. One
 * entry point takes finished bytes, the other streams the export through a file sink whose failure
 * also stops the export. Both refuse other extensions before touching the disk, and both remove
 * the scratch file when they do not succeed.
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

// Going through u8string makes the path UTF-8 on every platform; on Windows a plain char string
// would be read in the active code page and Vietnamese names would break.
std::filesystem::path native(std::string_view path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// Only the last extension counts, so "a.xlsx.tam" is refused.
bool isXlsx(const std::filesystem::path& target)
{
    const std::u8string extension = target.extension().u8string();
    return chuThuong(std::string(extension.begin(), extension.end())) == ".xlsx";
}

// The scratch file as a package sink; the first failure is kept and stops further writing.
class FileSink final : public NoiGhi {
public:
    explicit FileSink(const std::filesystem::path& path)
        : out_(path, std::ios::binary | std::ios::trunc)
    {
        if (!out_) {
            error_ = std::strerror(errno);
        }
    }
    void ghi(std::string_view bytes) override
    {
        if (error_.empty()) {
            out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            check();
        }
    }
    void ghiLai(std::uint64_t at, std::string_view bytes) override
    {
        if (error_.empty()) {
            // Overwrites bytes already written, then returns to the old end so that the next ghi
            // appends again instead of writing over the package.
            const std::ofstream::pos_type end = out_.tellp();
            out_.seekp(static_cast<std::ofstream::off_type>(at));
            out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out_.seekp(end);
            check();
        }
    }
    // Flushes and closes; the first failure's message, or the empty text.
    std::string finish()
    {
        if (error_.empty()) {
            // Flushing first brings out errors that buffered bytes were still hiding, such as a
            // full disk, while they can still be reported. The file is closed even after a
            // failure, so it can then be renamed or removed.
            out_.flush();
            check();
        }
        out_.close();
        return error_;
    }
    bool failed() const { return !error_.empty(); }

private:
    void check()
    {
        if (!out_ && error_.empty()) {
            error_ = std::strerror(errno);
        }
    }
    std::ofstream out_;
    std::string error_;
};

void removeQuietly(const std::filesystem::path& path)
{
    // The error code overload does not throw, so a failed clean-up cannot hide the error being
    // reported.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

std::string renameOver(const std::filesystem::path& scratch, const std::filesystem::path& target)
{
    std::error_code code;
    std::filesystem::rename(scratch, target, code);
    return code ? code.message() : std::string();
}

}  // namespace

bool laTepXlsx(std::string_view path)
{
    return isXlsx(native(path));
}

std::string tepTam(std::string_view path)
{
    const std::filesystem::path target = native(path);
    std::filesystem::path scratch = target;
    // "bao.xlsx" gives "bao.xlsx.tam" in the same folder, which keeps the later rename within one
    // directory.
    scratch.replace_extension(".xlsx.tam");
    const std::u8string text = scratch.u8string();
    return std::string(text.begin(), text.end());
}

std::string ghiExcel(std::string_view path, std::string_view bytes)
{
    const std::filesystem::path target = native(path);
    if (!isXlsx(target)) {
        return std::string(kSaiDuoi);
    }
    const std::filesystem::path scratch = native(tepTam(path));
    std::string error;
    {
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
        error = renameOver(scratch, target);
    }
    if (!error.empty()) {
        removeQuietly(scratch);
    }
    return error;
}

KetQuaGhiTep ghiExcel(std::string_view path, std::span<const SheetXuat> sheets, CachXuat cach,
                      const TheoDoiXuat& theoDoi)
{
    KetQuaGhiTep result;
    const std::filesystem::path target = native(path);
    if (!isXlsx(target)) {
        result.loi = std::string(kSaiDuoi);
        return result;
    }
    const std::filesystem::path scratch = native(tepTam(path));
    FileSink sink(scratch);
    TheoDoiXuat following = theoDoi;
    // A full disk ends the export at once instead of making the rest of the workbook.
    following.dung = [&sink, &theoDoi] {
        return sink.failed() || (theoDoi.dung && theoDoi.dung());
    };
    // When the scratch file could not be opened, the export is skipped and finish() below returns
    // the reason.
    if (!sink.failed()) {
        try {
            KetQuaGhi written = xuatExcel(sheets, cach, sink, following);
            result.tenSheet = std::move(written.tenSheet);
            result.thongKe = written.thongKe;
            // A write failure also ends the export through the stop callback. It must surface as
            // an error and not as a stop the user asked for, hence the second condition.
            result.daDung = written.daDung && !sink.failed();
        } catch (...) {
            // Out of memory, or a part past what the container can hold: the caller reports it;
            // the half-written scratch file does not stay behind.
            sink.finish();
            removeQuietly(scratch);
            throw;
        }
    }
    result.loi = sink.finish();
    // A failed rename fills `loi` too, so the check after it also removes the scratch file in that
    // case.
    if (result.loi.empty() && !result.daDung) {
        result.loi = renameOver(scratch, target);
    }
    if (!result.loi.empty() || result.daDung) {
        removeQuietly(scratch);
    }
    return result;
}

}  // namespace velor::xlsx
