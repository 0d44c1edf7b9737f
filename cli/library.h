#pragma once

#include "cli/command.h"
#include "core/document/json_value.h"
#include "core/norms/thu_vien.h"
#include "core/number/decimal.h"
#include "core/prices/nguon_gia.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velor::cli {

// The norms library a command works with: the built-in one, or the files of the folder named by
// "--du-lieu DIR" (which the call's arguments then no longer hold). Nothing, with the message
// printed on the error stream, when it cannot be loaded.
std::optional<ThuVien> loadLibrary(Invocation& call);

// The estimate a command works with: the file named by the call's one remaining argument, or the
// built-in sample when there is none. Nothing, with the message printed on the error stream, when
// the file cannot be read or opened.
std::optional<json::Value> openDocument(const Invocation& call);

// What a command over one estimate starts from: the norms library (with "--du-lieu"), at most one
// FILE argument and no unknown option (else `usage` and exit code 1), and the opened estimate.
struct Estimate {
    ThuVien library;
    json::Value document;
};
std::optional<Estimate> openEstimate(Invocation& call, std::string_view usage);

// The price files a command reads: the carried ones and, with "--kho DIR" (which the call's
// arguments then no longer hold), a local price store folder besides them.
NguonGiaTep priceSource(Invocation& call);
// The carried price files, with a local price store folder besides them or none.
NguonGiaTep priceFiles(std::optional<std::filesystem::path> store);
// The commands that build sheets (trang, xuat-excel, xuat-pdf, in) give the sheets that read price
// files ("luong-nc") the carried files and, with "--kho DIR", that store.
void useSheetPriceSource(Invocation& call);

// A number of a command's JSON answer as its text, or null.
json::Value soHoacNull(const std::optional<Decimal>& value);

// Writes `text` to `target` through a scratch file beside it renamed over it, so that a reader
// sees the old or the new content; false with the message in `error`.
bool writeAtomically(const std::string& target, const std::string& text, std::string& error);

}  // namespace velor::cli
