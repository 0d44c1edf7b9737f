/*
 * Serves price files from a lookup function for the carried ones and an optional folder for the
 * local store, and holds the one source the program shares. The shared pointer is guarded by a
 * mutex and returned by value, so a reader keeps its source alive even if another is set
 * meanwhile. Until one is set, an empty source answers.
 */
#include "core/prices/nguon_gia.h"

#include <mutex>

#include "core/prices/duong_dan_gia.h"

namespace velor {

NguonGiaTep::NguonGiaTep(TraTep nhung, std::optional<std::filesystem::path> kho)
    : nhung_(std::move(nhung)), kho_(std::move(kho))
{
}

Result<std::string> NguonGiaTep::docNhung(std::string_view tep) const
{
    // A path refused by laTenTepGia, or an empty lookup function, ends in the same 404 text as a
    // missing file.
    std::optional<std::string> bytes = nhung_ && laTenTepGia(tep) ? nhung_(tep) : std::nullopt;
    if (!bytes) {
        return EvalError{std::string(kThuMucBangGia) + std::string(tep) + ": 404"};
    }
    return std::move(*bytes);
}

Result<std::optional<std::string>> NguonGiaTep::docKho(std::string_view tep) const
{
    if (!kho_) {
        return std::optional<std::string>();
    }
    return docTepTrongThuMuc(*kho_, tep);
}

namespace {

class NguonTrong final : public NguonGia {
public:
    Result<std::string> docNhung(std::string_view tep) const override
    {
        return EvalError{std::string(kThuMucBangGia) + std::string(tep) + ": 404"};
    }
    Result<std::optional<std::string>> docKho(std::string_view) const override
    {
        return std::optional<std::string>();
    }
};

std::mutex& programSourceLock()
{
    static std::mutex lock;
    return lock;
}

std::shared_ptr<const NguonGia>& programSource()
{
    static std::shared_ptr<const NguonGia> source = std::make_shared<NguonTrong>();
    return source;
}

}  // namespace

void datNguonGiaChuongTrinh(std::shared_ptr<const NguonGia> nguon)
{
    const std::lock_guard<std::mutex> guard(programSourceLock());
    // Null puts the empty source back, so readers never get a null pointer.
    programSource() = nguon ? std::move(nguon) : std::make_shared<NguonTrong>();
}

std::shared_ptr<const NguonGia> nguonGiaChuongTrinh()
{
    const std::lock_guard<std::mutex> guard(programSourceLock());
    return programSource();
}

}  // namespace velor
