/*
 * Builds the mark texts in layers: giaTriDau words one value, cuMoi joins an old and a new one,
 * and chuDau and goiYBangDoi put that pair after its label.
 */
#include "sheets/change_mark_texts.h"

#include <optional>

#include "core/number/number_text.h"

namespace velor::sheets {
namespace {

constexpr std::size_t kShownValues = 6;

}  // namespace

std::string giaTriDau(std::string_view text)
{
    if (text.empty()) {
        return "(trống)";
    }
    // Text that is not a canonical number passes through unformatted, so codes and words are shown
    // as they stand.
    if (!isCanonical(text)) {
        return std::string(text);
    }
    return formatNumberOrZero(std::optional<Decimal>(canonicalOr(text, "0")), 4);
}

std::string cuMoi(const SoDoi& so)
{
    return giaTriDau(so.cu) + " → " + giaTriDau(so.moi);
}

std::string chuDau(const SoDoi& so)
{
    return so.nhan + ": " + cuMoi(so) + " (đổi do sửa ở bảng khác)";
}

std::string goiYBangDoi(std::string_view tenBang, const BaoCaoDoi& baoCao)
{
    std::string out = "Bảng " + std::string(tenBang) + " bị thay đổi";
    for (const LyDoDoi& reason : baoCao.lyDo) {
        out += "\nDo " + reason.viec + " ở bảng " + reason.nguon;
    }
    for (std::size_t i = 0; i < baoCao.so.size() && i < kShownValues; ++i) {
        out += "\n" + baoCao.so[i].nhan + ": " + cuMoi(baoCao.so[i]);
    }
    // With 8 values, six are listed and this line counts 2 more.
    if (baoCao.so.size() > kShownValues) {
        out += "\nvà " + std::to_string(baoCao.so.size() - kShownValues) + " số khác";
    }
    out += "\n";
    out += kGhiChuDaXem;
    return out;
}

}  // namespace velor::sheets
