/*
 * Turns a page with its hand edits into a layout for print or screen. The steps of boTriTrang run
 * in a fixed order because each feeds the next: column widths set the row heights and the scale,
 * the scale sets how much one page holds, and that decides the page breaks. A cover is fitted onto
 * a single page instead of being split.
 */
#include "sheets/sheet_layout.h"

#include "sheets/layout_sizes.h"
#include "sheets/worksheet_fit.h"

namespace velor::sheets {
namespace {

std::vector<bool> tableRows(const Trang& page)
{
    std::vector<bool> rows(page.soDong());
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        rows[r] = page.row(r).laBang();
    }
    return rows;
}

// Marks the rows vuaBia gets as flexible: those without a fixed height and without content, other
// than the dongKy row.
std::vector<bool> flexibleRows(const TrangDaPhu& page)
{
    std::vector<bool> rows(page.hien.soDong());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r] = !page.caoCoDinh.contains(static_cast<int>(r)) && page.dongKy != r &&
                  !page.hien.row(r).coNoiDung();
    }
    return rows;
}

}  // namespace

BoTriTrang boTriTrang(const TrangDaPhu& page, const Le& le, const TextMeasure& measure,
                      const TuyChonBoTri& options)
{
    BoTriTrang layout;
    const bool worksheet = options.congTrinh && options.in;
    layout.vung = vungIn(le);
    layout.dauBang = dongDauBang(page.hien);
    // The worksheet's grid is fitted only for print and export; on the screen it gets automatic
    // widths and normal padding like other sheets.
    layout.cot =
        worksheet ? vuaBeNgang(page, page.hien.cot, layout.vung.rong - 8, layout.dauBang, measure)
                  : rongCotTuDong(page, measure);
    const int padding = worksheet ? kDemCongTrinh : kDemThuong;
    layout.cao =
        apCaoCoDinh(caoDongTinh(page, layout.cot, measure, padding), page.caoCoDinh, worksheet);
    layout.heSo = heSoThuNho(layout.vung, layout.cot);
    layout.caoTrang = caoMotTrang(layout.vung, layout.heSo);
    layout.dongCuoi = dongCuoi(page.hien);

    // The fitted heights and scale replace those found above. The one page takes all rows, even
    // those after dongCuoi.
    if (page.hien.laBia()) {
        const std::size_t count = page.hien.soDong();
        const bool lastFixed = count > 0 && page.caoCoDinh.contains(static_cast<int>(count - 1));
        BiaVua fitted = vuaBia(layout.cao, flexibleRows(page), lastFixed, layout.caoTrang,
                               layout.heSo, options.in);
        layout.cao = std::move(fitted.cao);
        layout.heSo = fitted.heSo;
        TrangIn only;
        for (std::size_t r = 0; r < count; ++r) {
            only.dong.push_back(r);
        }
        layout.trang = {std::move(only)};
    } else {
        // dongCuoi is an index, so 7 means 8 rows; without it phanTrang gets an empty span. Header
        // rows beyond the span are dropped.
        const std::size_t rows = layout.dongCuoi ? *layout.dongCuoi + 1 : 0;
        std::vector<std::size_t> header;
        for (const std::size_t r : layout.dauBang) {
            if (r < rows) {
                header.push_back(r);
            }
        }
        layout.trang = phanTrang(std::span<const int>(layout.cao.data(), rows), layout.caoTrang,
                                 header, tableRows(page.hien), page.dongKy);
    }
    layout.soTrangTheoDong = soTrangTheoDong(layout.trang);
    layout.soTrang = static_cast<int>(layout.trang.size());
    return layout;
}

}  // namespace velor::sheets
