/*
 * Computes where a badge's tooltip goes and how the badge fades, from times the caller passes in;
 * no clock is read here. Showing records a start and cancels a fade, and leaving trades that start
 * for a fade start, from which opacity and expiry are worked out.
 */
#include "sheets/change_badge.h"

#include <algorithm>

namespace velor::sheets {

ToaDo viTriGoiYDau(int left, int top, int width, int height, int tipHeight, int windowWidth,
                   int windowHeight)
{
    const int rightmost = windowWidth - kLeGoiYDau - kRongGoiYDau;
    const int x = std::max(kLeGoiYDau, std::min(left + width / 2 - kRongGoiYDau / 2, rightmost));
    const int below = top + height + 2;
    const int lowest = windowHeight - kLeGoiYDau - tipHeight;
    const int y =
        below <= lowest ? below : std::max(kLeGoiYDau, std::min(top - 2 - tipHeight, lowest));
    return {x, y};
}

bool laCotThanhTien(std::string_view cot)
{
    return cot == "ttVL" || cot == "ttNC" || cot == "ttM";
}

void NhinDau::hien(std::int64_t luc)
{
    if (!hienTu_) {
        // Repeated calls keep the first time, so one look is measured from when its tooltip first
        // appeared.
        hienTu_ = luc;
    }
    moTu_.reset();
}

bool NhinDau::roi(std::int64_t luc)
{
    if (!hienTu_) {
        return false;
    }
    const bool longEnough = luc - *hienTu_ >= kXemDauMs;
    hienTu_.reset();
    if (longEnough) {
        moTu_ = luc;
    }
    return longEnough;
}

double NhinDau::doDam(std::int64_t luc) const
{
    if (!moTu_) {
        return 1.0;
    }
    // At 250 ms this gives 0.5.
    const auto passed = static_cast<double>(std::clamp<std::int64_t>(luc - *moTu_, 0, kMoDauMs));
    return 1.0 - passed / static_cast<double>(kMoDauMs);
}

bool NhinDau::het(std::int64_t luc) const
{
    return moTu_ && luc - *moTu_ >= kMoDauMs;
}

}  // namespace velor::sheets
