#include "core/prices/nguon_gia.h"

#include "core/prices/duong_dan_gia.h"

namespace velor {

NguonGiaTep::NguonGiaTep(TraTep nhung, std::optional<std::filesystem::path> kho)
    : nhung_(std::move(nhung)), kho_(std::move(kho))
{
}

Result<std::string> NguonGiaTep::docNhung(std::string_view tep) const
{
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

}  // namespace velor
