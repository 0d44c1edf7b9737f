#pragma once

// Drawing one printed page of a prepared sheet with QPainter. The same drawing serves the
// on-screen preview, the PDF file and the printer; the painter's unit is the CSS pixel (96 per
// inch), the caller scales it to the device.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include <QPainter>

#include "output/render_measure.h"
#include "output/render_sheet.h"
#include "sheets/margins.h"

namespace velor::output {

// Where the page number sits; Khong: pages carry no number.
enum class ViTriSo { Khong, DuoiGiua, DuoiPhai, TrenGiua };

// "duoi-giua", "duoi-phai", "tren-giua"; anything else means no numbers.
ViTriSo viTriSoTheoTen(std::string_view name);

// Paper margins in millimetres.
using LeGiay = sheets::Le;

// A4 landscape in CSS pixels.
inline constexpr double kRongGiay = 297.0 * 96.0 / 25.4;
inline constexpr double kCaoGiay = 210.0 * 96.0 / 25.4;

// The table of one page inside the printable area, whose top-left corner is the painter's origin.
// Keeps fonts and text widths between calls, so one painter draws a whole print run with it.
class VeTrang {
public:
    // Texts are broken into lines by the widths of `measure`, the measure the layout used.
    explicit VeTrang(const sheets::TextMeasure& measure = doChuChung());
    ~VeTrang();
    VeTrang(const VeTrang&) = delete;
    VeTrang& operator=(const VeTrang&) = delete;

    void veBang(QPainter& painter, const SheetIn& sheet, std::size_t page);

    // The whole sheet of paper (origin at its top-left corner): the table inside the margins and,
    // when given, the page number in its margin.
    void veGiay(QPainter& painter, const SheetIn& sheet, std::size_t page, std::optional<int> so,
                ViTriSo viTri, const LeGiay& le);

private:
    struct Cache;
    const sheets::TextMeasure& measure_;
    std::unique_ptr<Cache> cache_;
};

// The page number in the margin of a sheet of paper whose top-left corner is the origin.
void veSoTrang(QPainter& painter, int so, ViTriSo viTri, const LeGiay& le);

}  // namespace velor::output
