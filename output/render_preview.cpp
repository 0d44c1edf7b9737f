/*
 * Renders one page to an image by running the print drawing through a scaled painter.
 */
#include "output/render_preview.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace velor::output {

QImage anhTrang(VeTrang& drawer, const TrangBo& page, ViTriSo viTri, const LeGiay& le, double zoom)
{
    zoom = std::clamp(zoom, 0.05, 8.0);
    // Rounded up so that the paper's fractional last pixel is kept: zoom 1 gives 1123 by 794. A
    // page without a sheet comes back blank.
    QImage image(static_cast<int>(std::ceil(kRongGiay * zoom)),
                 static_cast<int>(std::ceil(kCaoGiay * zoom)), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (page.sheet == nullptr) {
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(zoom, zoom);
    drawer.veGiay(painter, *page.sheet, page.trang, page.so, viTri, le);
    return image;
}

}  // namespace velor::output
