#pragma once

// Names of price files, and reading one from a folder without leaving it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/formula/result.h"

namespace velor {

// The file path rule of catalogue entries (`tep`) and of the local price store: relative, only
// a-z, 0-9, "-", "/" and ".", no "..", not beginning with "/". Also refused, because a folder or
// a system may read them as something else: empty or "." segments ("a//b", "ky/./x", a trailing
// "/") and device names ("con", "nul", "aux", "prn", "com1".."com9", "lpt1".."lpt9", with any
// extension), which Windows opens as devices in every folder.
bool laTenTepGia(std::string_view tep);

// "tên file kỳ giá không hợp lệ: <tep>", the store's own refusal.
std::string loiTenTepKho(std::string_view tep);

// The bytes of `tep` inside `thuMuc`: nothing when the folder or the file is not there; a failure
// for a name outside the rule, for a path that leads out of the folder once links are followed,
// and with the system's text when the file cannot be read.
Result<std::optional<std::string>> docTepTrongThuMuc(const std::filesystem::path& thuMuc,
                                                     std::string_view tep);

}  // namespace velor
