#pragma once

// How a changed-value badge behaves, without Qt: where its tooltip goes, when a look at it counts
// as seen, how it fades, and when its entry goes. The sheet view paints and times what this says.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velor::sheets {

inline constexpr int kRongGoiYDau = 300;        // the tooltip's width
inline constexpr int kLeGoiYDau = 8;            // kept this far inside the window
inline constexpr std::int64_t kXemDauMs = 400;  // shown this long, a look counts as seen
inline constexpr std::int64_t kMoDauMs = 500;   // the badge fades this long, then its entry goes
// In the worksheet a task row's changed amount is seen once the pointer has rested on its row
// this long (or one of its cells is selected).
inline constexpr std::int64_t kXemDongMs = 600;

struct ToaDo {
    int x = 0;
    int y = 0;
    friend bool operator==(const ToaDo&, const ToaDo&) = default;
};

// The top left corner of a tooltip of that height, below a badge whose box is given (left, top,
// width, height, in window coordinates), inside a window of that size less the margin; above the
// badge when there is no room below.
ToaDo viTriGoiYDau(int left, int top, int width, int height, int tipHeight, int windowWidth,
                   int windowHeight);

// The worksheet columns that show a task's amount, which its changed-value mark colours; the
// first of them shown carries the badge.
bool laCotThanhTien(std::string_view cot);

// One badge being looked at: its tooltip showing from some time, and once the pointer and the
// focus have left after a long enough look, its fading from then.
class NhinDau {
public:
    // The tooltip is showing (again) from `luc`; a fading badge looked at again stays.
    void hien(std::int64_t luc);
    // The pointer and the focus have left at `luc`: true when the tooltip had shown for at least
    // kXemDauMs, and the badge starts to fade.
    bool roi(std::int64_t luc);
    bool dangHien() const { return hienTu_.has_value(); }
    bool dangMo() const { return moTu_.has_value(); }
    // The badge's opacity at `luc`: 1, or from 1 down to 0 over kMoDauMs while fading.
    double doDam(std::int64_t luc) const;
    // Its entry is to go: it has faded for kMoDauMs.
    bool het(std::int64_t luc) const;

private:
    std::optional<std::int64_t> hienTu_;
    std::optional<std::int64_t> moTu_;
};

}  // namespace velor::sheets
