/*
 * Gives the commands their inputs and their safe way of writing a result. The norms library, the
 * estimate and the price files each come either from data built into the program or from a path in
 * the call. The loaders that take an option also remove it from the arguments, so a command must
 * run them before it judges what is left over. openEstimate shows that order: library first, then
 * the argument check, then the document.
 */
#include "cli/library.h"

#include "core/document/estimate_file.h"
#include "core/document/first_run.h"
#include "data/embedded.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace velor::cli {

std::optional<ThuVien> loadLibrary(Invocation& call)
{
    std::string folder;
    std::string bytes;
    NotesSource notes;
    if (takeOption(call.args, "--du-lieu", folder)) {
        std::string error;
        // The norms file is required once a folder is named: if it cannot be read the load fails,
        // with no fallback to the built-in norms.
        if (!readFile(folder + "/tt38-dinh-muc.json", bytes, error)) {
            call.err << error << '\n';
            return std::nullopt;
        }
        // A folder without explanations has no notes, as when the program cannot fetch them.
        std::string notesBytes;
        if (readFile(folder + "/tt38-thuyet-minh.json", notesBytes, error)) {
            notes = notesFromBytes(std::move(notesBytes));
        }
    } else {
        bytes = std::string(embedded::tt38DinhMuc());
        notes = notesFromBytes(std::string(embedded::tt38ThuyetMinh()));
    }
    auto loaded = taiThuVien(bytes, std::move(notes));
    if (!loaded.thuVien) {
        call.err << loaded.loi << '\n';
        return std::nullopt;
    }
    // The explicit move matters because a member of a local object is not moved implicitly on
    // return; without it the whole library would be copied.
    return std::move(loaded.thuVien);
}

std::optional<json::Value> openDocument(const Invocation& call)
{
    if (call.args.empty()) {
        return firstRunDocument(embedded::duAnMau());
    }
    std::string bytes;
    std::string error;
    if (!readFile(std::string(call.args[0]), bytes, error)) {
        fail(call, error);
        return std::nullopt;
    }
    OpenedFile opened = openFile(bytes);
    if (!opened.document) {
        fail(call, opened.error);
        return std::nullopt;
    }
    return std::move(opened.document);
}

std::optional<Estimate> openEstimate(Invocation& call, std::string_view usage)
{
    std::optional<ThuVien> library = loadLibrary(call);
    if (!library) {
        return std::nullopt;
    }
    // Checked only after loadLibrary, since "--du-lieu" and its folder would otherwise count as
    // leftover arguments and be refused.
    if (call.args.size() > 1 || (!call.args.empty() && call.args[0].starts_with("--"))) {
        fail(call, usage);
        return std::nullopt;
    }
    std::optional<json::Value> document = openDocument(call);
    if (!document) {
        return std::nullopt;
    }
    return Estimate{std::move(*library), std::move(*document)};
}

NguonGiaTep priceSource(Invocation& call)
{
    std::string folder;
    std::optional<std::filesystem::path> store;
    if (takeOption(call.args, "--kho", folder)) {
        store = std::filesystem::path(folder);
    }
    return priceFiles(std::move(store));
}

NguonGiaTep priceFiles(std::optional<std::filesystem::path> store)
{
    return NguonGiaTep(
        [](std::string_view tep) -> std::optional<std::string> {
            const std::optional<std::string_view> bytes = embedded::bangGia(tep);
            // The result type is spelled out because the callback hands back an owned string,
            // while the embedded table is only a view. A name without a built-in table gives
            // nullopt.
            return bytes ? std::optional<std::string>(*bytes) : std::nullopt;
        },
        std::move(store));
}

json::Value soHoacNull(const std::optional<Decimal>& value)
{
    return value ? json::Value(value->toString()) : json::Value();
}

void useSheetPriceSource(Invocation& call)
{
    datNguonGiaChuongTrinh(std::make_shared<NguonGiaTep>(priceSource(call)));
}

bool writeAtomically(const std::string& target, const std::string& text, std::string& error)
{
    const std::string scratch = target + ".tam";
    {
        // The inner block closes the stream before the rename. A file that could not be opened is
        // caught by the flush test too, since the stream is already in a failed state.
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            error = "Không ghi được " + target;
            std::filesystem::remove(scratch);
            return false;
        }
    }
    std::error_code failed;
    // The error_code overload reports a failed rename as a value instead of throwing, so the
    // scratch file can be removed and the message returned.
    std::filesystem::rename(scratch, target, failed);
    if (failed) {
        error = "Không ghi được " + target + ": " + failed.message();
        std::filesystem::remove(scratch);
        return false;
    }
    return true;
}

}  // namespace velor::cli
