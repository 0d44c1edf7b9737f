#pragma once

// Laying a sheet's hand edits over its freshly built page, in the fixed order: row order,
// signature row (giving the base page), hand texts, merges; then the fixed column widths, the
// format overrides and the fixed row heights, which the layout reads from the result.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "core/document/json_value.h"
#include "sheets/overlays.h"
#include "sheets/page.h"

namespace velor::sheets {

// How far past the base page a stored address may reach. A document may hold any address
// ("A9999999"); laying such an edit would add rows without end, so edits further out are ignored.
inline constexpr std::size_t kDongVuotToiDa = 1000;
inline constexpr std::size_t kCotVuotToiDa = 100;

struct GioiHan {
    std::size_t soDong = 0;  // rows an overlay may reach (exclusive)
    std::size_t soCot = 0;   // columns an overlay may reach (exclusive)
};

// The limits for overlays laid over this base page.
GioiHan gioiHanCua(const Trang& base);

// Key of a cell in the maps below.
inline std::uint64_t khoaO(std::size_t row, std::size_t column)
{
    return (static_cast<std::uint64_t>(row) << 32) | static_cast<std::uint64_t>(column);
}

struct TrangDaPhu {
    Trang goc;                                             // after row order and signature row
    Trang hien;                                            // with hand texts and merges as well
    std::optional<std::size_t> dongKy;                     // the signature row
    std::unordered_map<std::uint64_t, DinhDang> dinhDang;  // format overrides by cell
    std::map<int, int> caoCoDinh;                          // fixed heights by row
    std::map<int, int> rongCoDinh;                         // fixed widths by column

    // The built style of the shown cell merged with its override; absent keys take their defaults
    // through DinhDang::value.
    DinhDang kieu(std::size_t row, std::size_t column) const;
};

TrangDaPhu phuTrang(Trang built, const LopPhu& overlays);

// The single steps, in their order.
Trang apThuTuDong(Trang page, const json::Value& dongTrang);
Trang themDongKy(Trang page, const json::Value& layout, std::optional<std::size_t>& dongKy);
Trang apNoiDung(Trang page, const json::Object& texts, const GioiHan& limits);
Trang apGop(Trang page, std::span<const std::string> them, std::span<const std::string> bo,
            const GioiHan& limits);

}  // namespace velor::sheets
