/*
 * Paints one cell at a time from the model: background, selection tint, text, chooser arrow,
 * badge, table borders, page edges and focus frame, in that order, so later layers lie over
 * earlier ones. Style values arrive as text and small helpers turn them into Qt flags, colours and
 * fonts. The badge box from hopDau also serves the pointer test in the badge code, so a badge is
 * hit where it is drawn. Between calls the delegate keeps nothing but its font cache.
 */
#include "ui/sheet_view/cell_painter.h"

#include <QLineEdit>
#include <QPainter>
#include <QTextOption>

#include "sheets/layout_sizes.h"
#include "ui/sheet_view/sheet_model.h"

namespace velor::ui {
namespace {

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A name that is empty or not tested for here ends up left-aligned or vertically centred.
Qt::Alignment alignment(std::string_view horizontal, std::string_view vertical)
{
    Qt::Alignment flags = horizontal == "giua"   ? Qt::AlignHCenter
                          : horizontal == "phai" ? Qt::AlignRight
                                                 : Qt::AlignLeft;
    flags |= vertical == "tren"   ? Qt::AlignTop
             : vertical == "duoi" ? Qt::AlignBottom
                                  : Qt::AlignVCenter;
    return flags;
}

// QColor accepts "transparent" as a valid colour with no opacity, so the word needs its own test;
// text that does not parse gives the fallback as well.
QColor colour(std::string_view text, const QColor& fallback)
{
    const QColor parsed(qt(text));
    return text == "transparent" || !parsed.isValid() ? fallback : parsed;
}

}  // namespace

QRect hopDau(const QRect& cell)
{
    // Centres the circle in the first line, taken as at most kCaoDongCoSo high, so in a tall cell
    // the badge stays at the top. A cell of 16 px, if that is below the limit, puts it 16 / 2 - 12
    // / 2 = 2 px down.
    const int top = cell.top() + std::min(cell.height(), sheets::kCaoDongCoSo) / 2 - kCoDau / 2;
    return {cell.left() + 4, top, kCoDau, kCoDau};
}

void veDauDoi(QPainter& painter, const QRect& mark, double opacity)
{
    // The saved state keeps the opacity, font and pen from leaking into what the caller draws
    // next; paint goes on to the borders with the same painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kMauDau));
    painter.drawEllipse(mark);
    painter.setPen(Qt::white);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(10);
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(mark, Qt::AlignCenter, QStringLiteral("!"));
    painter.restore();
}

VeO::VeO(const MoHinhTrang& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

const QFont& VeO::font(const QString& family, int size, bool bold, bool italic,
                       bool underline) const
{
    // The key holds each property that shapes the font: 13 px bold Arial, upright and not
    // underlined, is "Arial|13|100". A property added to the font must be added here too, or two
    // different fonts would share an entry.
    const QString key = QStringLiteral("%1|%2|%3%4%5")
                            .arg(family)
                            .arg(size)
                            .arg(int(bold))
                            .arg(int(italic))
                            .arg(int(underline));
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        QFont made(family);
        // Qt accepts only pixel sizes above zero.
        made.setPixelSize(std::max(1, size));
        made.setBold(bold);
        made.setItalic(italic);
        made.setUnderline(underline);
        found = fonts_.emplace(key, made).first;
    }
    // A std::map does not move its entries when it grows, so references handed out earlier stay
    // valid.
    return found->second;
}

void VeO::paint(QPainter* painter, const QStyleOptionViewItem& option,
                const QModelIndex& index) const
{
    using sheets::KhoaKieu;
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    const sheets::O& cell = model_.o(row, column);
    const sheets::DinhDang style = model_.trang().phu.kieu(row, column);
    const QRect rect = option.rect;
    const bool outside = model_.ngoaiTrang(row, column);
    const bool input = !cell.sua().empty();
    const bool chooser = !cell.bam().empty();

    // A background set in the style wins over the looks below. Only "transparent" lets the cell's
    // state choose, with outside before input and input before suaTay.
    QColor background = colour(style.value(KhoaKieu::Nen), Qt::white);
    if (style.value(KhoaKieu::Nen) == "transparent") {
        background = outside       ? QColor(kNenNgoai)
                     : input       ? QColor(kNenNhap)
                     : cell.suaTay ? QColor(kNenSuaTay)
                                   : QColor(Qt::white);
    }
    if (chooser && (option.state & QStyle::State_MouseOver)) {
        background = background.darker(106);
    }
    painter->fillRect(rect, background);
    // The tint is mostly see-through (40 of 255), so the background that tells the kind of cell
    // still shows.
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(rect, QColor(59, 125, 221, 40));
    }

    const int page = model_.trangBatDau(row);
    // Page labels stand in the first column to the right of the page's own columns, on rows where
    // a page starts.
    const bool label = column == model_.soCotTrang() && page > 0;
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool badge = model_.coDau(row, column);
    if (!text.isEmpty()) {
        // The arrow and the badge take their room from the text area. A badge covers pixels 4 to
        // 15 from the cell's left, so the text then starts at 15 + 4 = 19.
        QRect area = rect.adjusted(4, 1, -4, -1);
        if (chooser) {
            area.setRight(area.right() - 16);
        }
        if (badge) {
            area.setLeft(hopDau(rect).right() + 4);
        }
        QTextOption wrap;
        if (label) {
            painter->setFont(font(QStringLiteral("Times New Roman"), 12, true, true, false));
            painter->setPen(QColor(kMauNhanTrang));
            painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
        } else {
            // Adding 0.5 before the cast rounds to the nearest pixel: 13.3 becomes 13 and 13.5
            // becomes 14.
            painter->setFont(font(
                qt(style.value(KhoaKieu::Font)), static_cast<int>(sheets::coChuCua(style) + 0.5),
                style.value(KhoaKieu::Dam) == "1", style.value(KhoaKieu::Nghieng) == "1",
                style.value(KhoaKieu::GachChan) == "1"));
            const QColor ink = colour(style.value(KhoaKieu::Chu), Qt::black);
            // The input colour applies only where the style names no text colour of its own.
            painter->setPen(input && !style.has(KhoaKieu::Chu) ? QColor(kChuNhap) : ink);
            int flags = static_cast<int>(
                alignment(style.value(KhoaKieu::Ngang), style.value(KhoaKieu::Doc)));
            QString shown = text;
            if (cell.xuong) {
                // Qt breaks lines at the zero-width spaces and gives them no width, as the
                // printed page does.
                flags |= Qt::TextWordWrap;
            } else {
                // Text drawn on one line has no use for break points. They are taken out of a
                // copy, so the model's text keeps them.
                shown.remove(QChar(0x200B));
            }
            painter->drawText(area, flags, shown);
        }
    }
    if (chooser) {
        // The arrow spans 13 to 5 px from the right side, inside the strip the text area gave up
        // above.
        const QPoint tip(rect.right() - 9, rect.center().y() + 2);
        const QPolygon arrow({tip + QPoint(-4, -3), tip + QPoint(4, -3), tip});
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(kMauVien));
        painter->drawPolygon(arrow);
        painter->setBrush(Qt::NoBrush);
    }

    if (badge) {
        // The mark of a value another sheet's edit has changed, before its text.
        veDauDoi(*painter, hopDau(rect), model_.doDamDau(row, column));
    }

    // gopDoc and gop count the further rows and columns the cell covers: row 3 with gopDoc 2 ends
    // at row 5. Negative counts are taken as zero. The edge tests below need the last covered row
    // and column, not the first.
    const std::size_t lastRow = row + static_cast<std::size_t>(std::max(0, cell.gopDoc));
    const std::size_t lastColumn = column + static_cast<std::size_t>(std::max(0, cell.gop));
    if (cell.bang) {
        QPen pen{QColor(kMauVien)};
        pen.setWidth(1);
        painter->setPen(pen);
        painter->drawLine(rect.topRight(), rect.bottomRight());
        // A cell draws its top and left lines only where the neighbour there has no border, since
        // a bordered neighbour already draws the shared line as its own bottom or right.
        if (row == 0 || !model_.o(row - 1, column).bang) {
            painter->drawLine(rect.topLeft(), rect.topRight());
        }
        if (column == 0 || !model_.o(row, column - 1).bang) {
            painter->drawLine(rect.topLeft(), rect.bottomLeft());
        }
        // This asks for the row after the cell even at the end of the grid, so the model has to
        // answer for a row past its last one.
        const bool below = model_.o(lastRow + 1, column).bang;
        // The line between two bordered rows is dashed unless dongCoChuDam holds for either of
        // them; the bottom of the table stays solid.
        if (below && !model_.dongCoChuDam(lastRow) && !model_.dongCoChuDam(lastRow + 1)) {
            pen.setStyle(Qt::DashLine);
            pen.setDashPattern({2, 2});
            painter->setPen(pen);
        }
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }

    QPen edge{QColor(kMauMepIn)};
    edge.setWidth(2);
    // The first page starts without a break line. The pen goes back to solid afterwards because
    // the outer edges below use it too.
    if (page > 1) {
        edge.setStyle(Qt::DashLine);
        painter->setPen(edge);
        painter->drawLine(rect.left(), rect.top() + 1, rect.right() + 1, rect.top() + 1);
        edge.setStyle(Qt::SolidLine);
    }
    const auto& layout = model_.trang().boTri;
    // dongCuoi is the zero-based last printed row, so 9 means ten rows. Without it the count is 0
    // and neither edge below is drawn.
    const std::size_t printedRows = layout.dongCuoi ? *layout.dongCuoi + 1 : 0;
    painter->setPen(edge);
    // Testing the last covered column lets a merged cell that reaches the page's side draw the
    // edge, though it starts further left.
    if (lastColumn + 1 == model_.soCotTrang() && row < printedRows) {
        painter->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom() + 1);
    }
    if (lastRow + 1 == printedRows && column < model_.soCotTrang()) {
        painter->drawLine(rect.left(), rect.bottom(), rect.right() + 1, rect.bottom());
    }
    if (option.state & QStyle::State_HasFocus) {
        QPen focus{QColor(kMauMepIn)};
        focus.setWidth(2);
        painter->setPen(focus);
        painter->drawRect(rect.adjusted(1, 1, -1, -1));
    }
}

QWidget* VeO::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only a line editor takes on the cell's font, so that the text keeps its look while typed;
    // another kind of editor is returned as Qt made it. Underlining is left off.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const auto row = static_cast<std::size_t>(index.row());
        const auto column = static_cast<std::size_t>(index.column());
        const sheets::DinhDang style = model_.trang().phu.kieu(row, column);
        line->setFont(font(qt(style.value(sheets::KhoaKieu::Font)),
                           static_cast<int>(sheets::coChuCua(style) + 0.5),
                           style.value(sheets::KhoaKieu::Dam) == "1",
                           style.value(sheets::KhoaKieu::Nghieng) == "1", false));
        line->setFrame(false);
    }
    return editor;
}

}  // namespace velor::ui
