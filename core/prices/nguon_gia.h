#pragma once

// Where price files are read from: the files carried inside the program (served under
// "/du-lieu/bang-gia/") and the local price store, the folder of downloaded periods. Everything
// that lists or reads periods goes through this interface, so that another store (the online
// price store's downloads, a test's folder) is one more implementation, not a change of the
// readers. Nothing is cached: every read asks the source again.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/formula/result.h"

namespace velor {

// The served folder of the carried price files.
inline constexpr std::string_view kThuMucBangGia = "/du-lieu/bang-gia/";

class NguonGia {
public:
    virtual ~NguonGia() = default;

    // A carried file by its path below "/du-lieu/bang-gia/"; a failure reads like an answer of
    // the program's own server: the full path, ": " and the status ("/du-lieu/bang-gia/x: 404").
    virtual Result<std::string> docNhung(std::string_view tep) const = 0;

    // A file of the local price store: nothing when the store or the file is not there.
    virtual Result<std::optional<std::string>> docKho(std::string_view tep) const = 0;
};

// The carried files from a lookup (path below "/du-lieu/bang-gia/" -> bytes), and the local store
// from a folder, or no local store at all.
class NguonGiaTep final : public NguonGia {
public:
    using TraTep = std::function<std::optional<std::string>(std::string_view tep)>;

    NguonGiaTep(TraTep nhung, std::optional<std::filesystem::path> kho);

    Result<std::string> docNhung(std::string_view tep) const override;
    Result<std::optional<std::string>> docKho(std::string_view tep) const override;

private:
    TraTep nhung_;
    std::optional<std::filesystem::path> kho_;
};

// The price files of the running program, given once by the program when it starts (the carried
// files and its local price store). Sheets that show period data (the wage sheet) read through it
// when they are built, printed or exported, so that every caller of the one sheet builder sees the
// same periods. A source that answers nothing until then.
void datNguonGiaChuongTrinh(std::shared_ptr<const NguonGia> nguon);
std::shared_ptr<const NguonGia> nguonGiaChuongTrinh();

}  // namespace velor
