/*
 * Draws one page of a prepared sheet with a QPainter, in units of 1/96 inch from the paper's
 * corner. VeTrang::veGiay applies the margins, has veBang draw the table and then adds the page
 * number. veBang first settles which cells appear and how far they span, then paints backgrounds,
 * texts, borders, the cover frame and the signature blocks, in that order, so later layers lie on
 * top. Texts are broken and measured through the same sheets functions and TextMeasure as the
 * layout, so the lines fit the row heights computed earlier. Fonts are kept in a cache between
 * pages.
 */
#include "output/render_page.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QPen>
#include <QString>

#include "output/render_decor.h"
#include "output/render_fonts.h"
#include "output/render_print_set.h"
#include "sheets/text_lines.h"

namespace velor::output {
namespace {

using sheets::mmSangPx;

using sheets::KhoaKieu;

constexpr double kDemNgang = 6;     // cell padding left and right
constexpr double kDemNgangHep = 3;  // the worksheet's
constexpr double kDemDoc = 4;       // half of the 8 px a row adds to its lines
constexpr double kVienBang = 4;     // half of what the table keeps free of the printable area
constexpr double kDongChu = 1.35;   // line height per font pixel

// A font in the forms drawing needs: the Qt font and its metrics for painting, and the sheets
// description for measuring. The line height is rounded to whole pixels, so a 14 px font gives
// 18.9 and then 19.
struct Font {
    QFont font;
    QFontMetricsF metrics;
    sheets::PhongChu measured;
    double lineHeight;

    Font(const QFont& f, const sheets::PhongChu& m)
        : font(f), metrics(f), measured(m),
          lineHeight(std::round(static_cast<double>(f.pixelSize()) * kDongChu))
    {
    }
};

struct Line {
    QString text;
    double width;
};

QString toQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The lines the layout counted for the row, each with its drawn width.
std::vector<Line> wrap(std::string_view text, const Font& font, double available,
                       const sheets::TextMeasure& measure, bool wraps)
{
    std::vector<Line> lines;
    for (const std::string& line :
         sheets::dongChu(font.measured, text, available, measure, wraps)) {
        // The width comes from the shared measure and not from QFontMetricsF, so centring and
        // right alignment agree with the widths the line breaks were based on.
        lines.push_back({toQt(line), measure.rong(font.measured, line)});
    }
    return lines;
}

// Tells whether a cell shows anything. Blanks, tabs, line ends and the zero-width space do not
// count; other bytes do, including those of a no-break space.
bool hasText(const std::string& text)
{
    for (std::size_t k = 0; k < text.size(); ++k) {
        const unsigned char ch = static_cast<unsigned char>(text[k]);
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') {
            continue;
        }
        // These three bytes are the UTF-8 form of U+200B. Advancing by two here and one in the
        // loop header skips the whole character, and the length test keeps the reads inside the
        // string.
        if (ch == 0xE2 && k + 2 < text.size() && static_cast<unsigned char>(text[k + 1]) == 0x80 &&
            static_cast<unsigned char>(text[k + 2]) == 0x8B) {
            k += 2;
            continue;
        }
        return true;
    }
    return false;
}

std::optional<QColor> colourOf(std::string_view text)
{
    if (text.empty() || text == "transparent") {
        return std::nullopt;
    }
    // A text QColor cannot parse gives nullopt, like an empty one. The caller then decides: no
    // background is filled, and text falls back to black.
    const QColor colour(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

// The row of the merge that covers a `biGop` cell from above in the same column; the cell's own
// row when none is found within reach.
std::size_t mergeOrigin(const sheets::Trang& page, std::size_t row, std::size_t column)
{
    constexpr std::size_t kReach = 2000;
    // Stopping at `up <= row` keeps the unsigned subtraction from wrapping below row 0.
    for (std::size_t up = 1; up <= row && up <= kReach; ++up) {
        const sheets::O& above = page.row(row - up).at(column);
        if (!above.biGop) {
            // The first cell above that is not covered decides, and only if its span reaches down
            // far enough. For row 12 with the nearest such cell in row 9, a gopDoc of 3 gives 9,
            // while a gopDoc of 2 gives 12, meaning not found.
            return static_cast<std::size_t>(std::max(0, above.gopDoc)) >= up ? row - up : row;
        }
    }
    return row;
}

// One cell drawn on the page: its place in the page's rows and columns and its span.
struct Placed {
    std::size_t row;  // index into the page's rows
    std::size_t column;
    std::size_t rows;
    std::size_t columns;
    bool empty;  // covered by a merge that began on an earlier page
};

}  // namespace

// Fonts by style, built on first use. The map holds plain pointers into `owned`; because each Font
// is allocated separately, they stay valid when the vector grows.
struct VeTrang::Cache {
    QHash<QString, Font*> fonts;
    std::vector<std::unique_ptr<Font>> owned;

    Font& font(const sheets::DinhDang& style)
    {
        QString key;
        for (KhoaKieu part :
             {KhoaKieu::Font, KhoaKieu::Co, KhoaKieu::Dam, KhoaKieu::Nghieng, KhoaKieu::GachChan}) {
            const std::string_view value = style.value(part);
            key += QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
            // The separator keeps the parts apart: without it, bold alone and italic alone would
            // both add just "1" and share one font.
            key += u'|';
        }
        if (Font* found = fonts.value(key)) {
            return *found;
        }
        owned.push_back(std::make_unique<Font>(phongChu(style), sheets::phongChuCua(style)));
        fonts.insert(key, owned.back().get());
        return *owned.back();
    }
};

ViTriSo viTriSoTheoTen(std::string_view name)
{
    if (name == "duoi-giua") {
        return ViTriSo::DuoiGiua;
    }
    if (name == "duoi-phai") {
        return ViTriSo::DuoiPhai;
    }
    if (name == "tren-giua") {
        return ViTriSo::TrenGiua;
    }
    // An unknown or empty name means no page numbers.
    return ViTriSo::Khong;
}

VeTrang::VeTrang(const sheets::TextMeasure& measure)
    : measure_(measure), cache_(std::make_unique<Cache>())
{
    // The faces and substitutions must be in place before the first font is created from a style.
    caiPhongChu();
}

// Defaulted here, where Cache is a complete type, since deleting it through the unique_ptr needs
// its definition.
VeTrang::~VeTrang() = default;

void VeTrang::veBang(QPainter& painter, const SheetIn& sheet, std::size_t page)
{
    if (!sheet.trang || page >= sheet.trangIn.size()) {
        return;
    }
    const sheets::TrangDaPhu& shown = *sheet.trang;
    const sheets::Trang& trang = shown.hien;
    const std::vector<std::size_t>& rows = sheet.trangIn[page].dong;
    const std::size_t columns = sheet.cot.size();
    const std::size_t count = rows.size();

    // Column edges as running sums, one more than there are columns: widths 50 and 80 give 0, 50,
    // 130. A span from c over n columns thus runs from x[c] to x[c + n]. The row edges in y work
    // alike.
    std::vector<double> x(columns + 1, 0.0);
    for (std::size_t c = 0; c < columns; ++c) {
        x[c + 1] = x[c] + sheet.cot[c];
    }
    std::vector<double> y(count + 1, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t r = rows[i];
        y[i + 1] = y[i] + (r < sheet.caoDong.size() ? sheet.caoDong[r] : 26);
    }
    auto rowOf = [&](std::size_t i) -> const sheets::Dong& {
        // A row index beyond the sheet's rows gets this empty row. It is static because the lambda
        // returns a reference that must outlive the call.
        static const sheets::Dong blank;
        return rows[i] < trang.dong.size() ? trang.row(rows[i]) : blank;
    };
    // Two page rows are neighbours in the sheet, not a repeated header next to a page's own row.
    auto follows = [&](std::size_t i, std::size_t next) {
        // With page rows 0, 1, 7, 8, the pairs 0-1 and 7-8 are neighbours but 1-7 is not, so
        // neither a merge nor a dashed line crosses from the header into the page's rows.
        return next < count && rows[next] == rows[i] + 1;
    };

    // Which cells are drawn, with their spans limited to the table and to this page's rows.
    std::vector<char> covered(count * columns, 0);
    std::vector<Placed> placed;
    placed.reserve(count * columns);
    for (std::size_t i = 0; i < count; ++i) {
        const sheets::Dong& row = rowOf(i);
        for (std::size_t c = 0; c < columns; ++c) {
            // The scan runs from left to right and top to bottom, so a merge's starting cell is
            // met first and marks the others as covered.
            if (covered[i * columns + c] != 0) {
                continue;
            }
            const sheets::O& cell = row.at(c);
            // A merge that began on an earlier page goes on here as one empty cell.
            const sheets::O* origin = &cell;
            std::size_t originRow = rows[i];
            if (cell.biGop) {
                const std::size_t found = mergeOrigin(trang, rows[i], c);
                // A covered cell with no origin above it leaves `origin` null and is placed as a
                // single empty cell.
                origin = found < rows[i] ? &trang.row(found).at(c) : nullptr;
                originRow = found;
            }
            // `gop` counts the extra columns, so 2 means three columns. The span is cut at the
            // table's right edge, which keeps the marks in `covered` within their row.
            const std::size_t spanColumns =
                origin == nullptr
                    ? 1
                    : std::min<std::size_t>(static_cast<std::size_t>(std::max(0, origin->gop)) + 1,
                                            columns - c);
            std::size_t spanRows = 1;
            const std::size_t down =
                origin == nullptr ? 0 : static_cast<std::size_t>(std::max(0, origin->gopDoc));
            const std::size_t reach = origin == nullptr ? rows[i] : originRow + down;
            // Only the part of the merge from this row on is wanted. A merge from row 4 with
            // gopDoc 5 reaches row 9; on a page that begins at row 7 that leaves 9 - 7 + 1 = 3
            // rows. The loop below stops earlier where the page ends or its rows stop being
            // neighbours.
            const std::size_t wanted = reach >= rows[i] ? reach - rows[i] + 1 : 1;
            while (spanRows < wanted && follows(i + spanRows - 1, i + spanRows)) {
                ++spanRows;
            }
            for (std::size_t dr = 0; dr < spanRows; ++dr) {
                for (std::size_t dc = 0; dc < spanColumns; ++dc) {
                    covered[(i + dr) * columns + c + dc] = 1;
                }
            }
            placed.push_back({i, c, spanRows, spanColumns, cell.biGop});
        }
    }

    painter.save();
    painter.translate(kVienBang, kVienBang);
    if (sheet.laBia()) {
        // A cover is centred in the printable width. With rongIn 1000, a table 1100 wide and heSo
        // 0.8, 992 - 880 leaves 112, so it moves right by 56. A table too wide for the space stays
        // at the left edge.
        const double free = (sheet.rongIn - 2 * kVienBang) - x[columns] * sheet.heSo;
        painter.translate(std::max(0.0, free / 2), 0);
    }
    // The scaling comes after both shifts, so those are in paper pixels, while all that follows is
    // drawn in the table's own units.
    painter.scale(sheet.heSo, sheet.heSo);

    auto rectOf = [&](const Placed& p) {
        return QRectF(QPointF(x[p.column], y[p.row]),
                      QPointF(x[p.column + p.columns], y[p.row + p.rows]));
    };

    // Backgrounds first, as a table paints them under every cell's text.
    for (const Placed& p : placed) {
        if (p.empty) {
            continue;
        }
        const sheets::DinhDang style = shown.kieu(rows[p.row], p.column);
        if (const auto colour = colourOf(style.value(KhoaKieu::Nen))) {
            painter.fillRect(rectOf(p), *colour);
        }
    }

    const double padding = sheet.lotHep ? kDemNgangHep : kDemNgang;
    for (const Placed& p : placed) {
        const sheets::O& cell = rowOf(p.row).at(p.column);
        if (p.empty || !hasText(cell.gt)) {
            continue;
        }
        const sheets::DinhDang style = shown.kieu(rows[p.row], p.column);
        Font& font = cache_->font(style);
        const QRectF box = rectOf(p);
        const double available = box.width() - 2 * padding;
        // A cell merged downwards is wrapped even when it does not ask for it. The same flag goes
        // to the line breaker.
        const bool wraps = cell.xuong || cell.gopDoc > 0;
        const std::vector<Line> lines = wrap(cell.gt, font, available, measure_, wraps);

        const double block = font.lineHeight * static_cast<double>(lines.size());
        const std::string_view vertical = style.value(KhoaKieu::Doc);
        // The middle is the default. In a row just high enough for its text, such as 46 for two
        // lines of 19, all three placements give the same top, 4 below the edge.
        double top = box.center().y() - block / 2;
        if (vertical == "tren") {
            top = box.top() + kDemDoc;
        } else if (vertical == "duoi") {
            top = box.bottom() - kDemDoc - block;
        }
        const std::string_view horizontal = style.value(KhoaKieu::Ngang);
        double widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, line.width);
        }
        // Only table cells are clipped, and only when the text overflows; text outside the table
        // may run past its box.
        const bool clip = cell.bang && (widest > available || block > box.height() - 2 * kDemDoc);
        if (clip) {
            painter.save();
            painter.setClipRect(box, Qt::IntersectClip);
        }
        painter.setFont(font.font);
        painter.setPen(colourOf(style.value(KhoaKieu::Chu)).value_or(QColor(Qt::black)));
        // Splits the difference between line height and font height above and below the glyphs.
        // With a line height of 19, a font height of 16 and an ascent of 13, the first baseline
        // lies at top + 14.5 and the second at top + 33.5.
        const double half = (font.lineHeight - font.metrics.height()) / 2;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const Line& line = lines[k];
            double left = box.left() + padding;
            if (horizontal == "giua") {
                left = box.center().x() - line.width / 2;
            } else if (horizontal == "phai") {
                left = box.right() - padding - line.width;
            }
            const double baseline =
                top + font.lineHeight * static_cast<double>(k) + half + font.metrics.ascent();
            painter.drawText(QPointF(left, baseline), line.text);
        }
        if (clip) {
            painter.restore();
        }
    }

    // Borders of the table cells, 1 px, collapsed onto the cell edges.
    std::vector<char> boldRow(count, 0);
    // A row counts as bold once one cell with visible text is bold. Bold style on a blank cell is
    // ignored, so it does not change the row's borders.
    for (std::size_t i = 0; i < count; ++i) {
        const sheets::Dong& row = rowOf(i);
        for (std::size_t c = 0; c < row.o.size() && c < columns; ++c) {
            if (hasText(row.o[c].gt) && shown.kieu(rows[i], c).value(KhoaKieu::Dam) == "1") {
                boldRow[i] = 1;
                break;
            }
        }
    }
    std::vector<QLineF> solid;
    std::vector<QLineF> dashed;
    for (const Placed& p : placed) {
        const sheets::Dong& row = rowOf(p.row);
        // Continued merges are not skipped here: they have no text or background but still need
        // their borders on this page.
        if (!row.at(p.column).bang) {
            continue;
        }
        const double left = x[p.column];
        const double right = x[p.column + p.columns];
        const double top = y[p.row];
        const double bottom = y[p.row + p.rows];
        // Each table cell draws its right and bottom edges. Left and top edges are added only
        // where no neighbouring table cell has drawn that line, so shared edges are not painted
        // twice within a block of consecutive rows.
        solid.emplace_back(right, top, right, bottom);
        const std::size_t last = p.row + p.rows - 1;
        const std::size_t next = last + 1;
        // A bottom edge is dashed only between two consecutive table rows that are both without
        // bold text. The last row on a page fails `follows` and so closes with a solid line.
        const bool dash =
            follows(last, next) && rowOf(next).laBang() && boldRow[last] == 0 && boldRow[next] == 0;
        (dash ? dashed : solid).emplace_back(left, bottom, right, bottom);
        if (p.column == 0 || !row.at(p.column - 1).bang) {
            solid.emplace_back(left, top, left, bottom);
        }
        if (p.row == 0 || !follows(p.row - 1, p.row) || !rowOf(p.row - 1).at(p.column).bang) {
            solid.emplace_back(left, top, right, top);
        }
    }
    QPen pen(QColor(Qt::black));
    pen.setWidthF(1.0);
    // Square caps lengthen each line by half its width, which fills the corners where borders
    // meet.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (!solid.empty()) {
        painter.drawLines(solid.data(), static_cast<int>(solid.size()));
    }
    if (!dashed.empty()) {
        // Flat caps keep the dashes at their set length. With square caps, each 3 px dash would
        // grow to 4 and each gap shrink to 2.
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({3.0, 3.0});
        painter.setPen(pen);
        painter.drawLines(dashed.data(), static_cast<int>(dashed.size()));
    }
    if (sheet.loai == kBiaNgoai && !sheet.khung.empty()) {
        veKhung(painter, sheet.khung, x[columns], y[count]);
    }
    if (shown.dongKy) {
        for (std::size_t i = 0; i < count; ++i) {
            // The blocks appear only on a page that holds the signature row, starting at that
            // row's top edge on this page.
            if (rows[i] == *shown.dongKy) {
                veKhoiKy(painter, sheet.chuKy, x[columns], y[i]);
            }
        }
    }
    painter.restore();
}

void VeTrang::veGiay(QPainter& painter, const SheetIn& sheet, std::size_t page,
                     std::optional<int> so, ViTriSo viTri, const LeGiay& le)
{
    painter.save();
    painter.translate(mmSangPx(le.trai), mmSangPx(le.tren));
    veBang(painter, sheet, page);
    // The margin shift is undone before the number is drawn, because veSoTrang measures from the
    // paper's corner.
    painter.restore();
    if (so && viTri != ViTriSo::Khong) {
        veSoTrang(painter, *so, viTri, le);
    }
}

void veSoTrang(QPainter& painter, int so, ViTriSo viTri, const LeGiay& le)
{
    if (viTri == ViTriSo::Khong) {
        return;
    }
    const double left = mmSangPx(le.trai);
    const double right = kRongGiay - mmSangPx(le.phai);
    // The number is centred vertically in the bottom margin strip, or in the top one for TrenGiua,
    // so it stays clear of the table. The strip ends at the left and right margins, which is where
    // DuoiPhai aligns it.
    QRectF box(QPointF(left, kCaoGiay - mmSangPx(le.duoi)), QPointF(right, kCaoGiay));
    if (viTri == ViTriSo::TrenGiua) {
        box = QRectF(QPointF(left, 0), QPointF(right, mmSangPx(le.tren)));
    }
    const Qt::Alignment across = viTri == ViTriSo::DuoiPhai ? Qt::AlignRight : Qt::AlignHCenter;
    painter.save();
    painter.setFont(phongChuSoTrang());
    painter.setPen(QColor(Qt::black));
    painter.drawText(box, static_cast<int>(across | Qt::AlignVCenter), QString::number(so));
    painter.restore();
}

}  // namespace velor::output
