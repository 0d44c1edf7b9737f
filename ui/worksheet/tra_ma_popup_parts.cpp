/*
 * Builds, colours, sizes and places the code lookup panel and draws its tick boxes. dungTraMa
 * makes the widgets once and returns plain pointers to them, while their Qt parents own them.
 * apMauTraMa then fills in what depends on the theme and font: style sheet, delegate colours,
 * icon, row height and column widths. caoTraMa multiplies the row height set there, so its result
 * is right only after apMauTraMa has run. The delegate keeps colours but no ticks, which it reads
 * from the model at each paint.
 */
#include "ui/worksheet/tra_ma_popup_parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "ui/theme.h"
#include "ui/worksheet/tra_ma_popup_model.h"

namespace velor::ui {

namespace {

constexpr int kDongHien = 12;  // result rows in view

// Draws in logical pixels on a pixmap `ratio` times as large, so the lens stays sharp on a dense
// screen: size 18 at ratio 2 gives 36 × 36 device pixels, a pen 2.25 wide and a circle of radius
// 5.4 around (7.56, 7.56).
QPixmap kinhLup(const QColor& colour, int size, qreal ratio)
{
    QPixmap picture(QSize(size, size) * ratio);
    // Set before the painter starts, because the painter takes its scale from it.
    picture.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content until it is filled.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, size / 8.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const qreal r = size * 0.30;
    const QPointF centre(size * 0.42, size * 0.42);
    p.drawEllipse(centre, r, r);
    // 0.7071 is the cosine of 45°, so the handle starts on the circle's edge at the lower right:
    // for size 18 it runs from about 11.38 to 15.84 on both axes.
    const qreal d = r * 0.7071;
    p.drawLine(centre + QPointF(d, d), QPointF(size * 0.88, size * 0.88));
    return picture;
}

QColor tron(const QColor& a, const QColor& b, float share)
{
    const auto lerp = [share](float x, float y) { return x + (y - x) * share; };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()));
}

// The theme's colours as the window's palette carries them (applyTheme sets it), so that the panel
// follows a change of theme without reading the settings again.
ThemeColours mauHienTai()
{
    const QPalette palette = QApplication::palette();
    ThemeColours c;
    c.accent = palette.color(QPalette::Highlight);
    c.panel = palette.color(QPalette::Base);
    c.column = palette.color(QPalette::AlternateBase);
    c.window = palette.color(QPalette::Window);
    c.text = palette.color(QPalette::Text);
    c.muted = palette.color(QPalette::PlaceholderText);
    // lightness() runs from 0 to 255, so the panel's own colour decides between dark and light.
    // The two mixes below read the fields set above and this flag, so they come last.
    c.dark = c.panel.lightness() < 128;
    c.border = tron(c.panel, c.text, c.dark ? 0.2f : 0.16f);
    c.selected = tron(c.column, c.accent, c.dark ? 0.35f : 0.14f);
    return c;
}

// Fills the %NAME% marks of the template. The selectors rely on the object names given in
// dungTraMa and on the panel itself being called traMa, which dungTraMa leaves to its caller; a
// renamed widget loses its rules without any error.
QString styleSheetOf(const ThemeColours& c, int fontPx)
{
    QString sheet = QStringLiteral(R"(
#traMa { background: %PANEL%; border: 1px solid %BORDER%; }
#traMa #dauTraMa, #traMa #chanTraMa { background: %COLUMN%; }
#traMa #dauTraMa { border-bottom: 1px solid %BORDER%; }
#traMa #chanTraMa { border-top: 1px solid %BORDER%; }
#traMa QLabel#tieuDeTraMa { font-weight: bold; font-size: %FPX2%px; }
#traMa QLabel#demTraMa, #traMa QLabel#goiYTraMa { color: %MUTED%; }
#traMa QLabel#dongTrong { color: %MUTED%; padding: 18px; }
#traMa QLineEdit#hoiTraMa {
  background: %PANEL%; border: 1px solid %BORDER%; border-radius: 4px; padding: 4px 8px;
  font-size: %FPX1%px; }
#traMa QLineEdit#hoiTraMa:focus { border-color: %ACCENT%; }
#traMa QTableView {
  background: %PANEL%; border: none; color: %TEXT%;
  selection-background-color: %SELECTED%; selection-color: %TEXT%; }
#traMa QTableView::item { border-bottom: 1px solid %LINE%; padding: 0 6px; }
#traMa QTableView::item:selected { background: %SELECTED%; color: %TEXT%; }
#traMa QHeaderView::section {
  background: %PANEL%; color: %MUTED%; font-weight: bold; border: none;
  border-bottom: 1px solid %BORDER%; padding: 5px 6px; }
#traMa QCheckBox { spacing: 3px; }
#traMa QScrollBar:vertical { background: %PANEL%; width: 11px; margin: 0; border: none;
  border-left: 1px solid %LINE%; }
#traMa QScrollBar::handle:vertical { background: %BORDER%; border-radius: 4px; min-height: 28px;
  margin: 2px 2px 2px 2px; }
#traMa QScrollBar::handle:vertical:hover { background: %MUTED%; }
#traMa QScrollBar::add-line:vertical, #traMa QScrollBar::sub-line:vertical { height: 0; }
#traMa QScrollBar::add-page:vertical, #traMa QScrollBar::sub-page:vertical { background: none; }
)");
    QColor line = c.border;
    line.setAlphaF(0.55f);
    const std::pair<const char*, QColor> colours[] = {
        {"PANEL", c.panel}, {"COLUMN", c.column}, {"BORDER", c.border}, {"LINE", line},
        {"MUTED", c.muted}, {"TEXT", c.text},     {"ACCENT", c.accent}, {"SELECTED", c.selected},
    };
    for (const auto& [name, colour] : colours) {
        // arg() replaces only the %1 inside, so "%%1%" becomes "%PANEL%" and so on. A translucent
        // colour such as LINE needs the form with alpha, or it would come out opaque.
        sheet.replace(QStringLiteral("%%1%").arg(QLatin1String(name)),
                      colour.name(colour.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb));
    }
    for (const int step : {2, 1}) {
        // With fontPx 13, %FPX2% becomes 15 for the title and %FPX1% becomes 14 for the query box.
        sheet.replace(QStringLiteral("%FPX%1%").arg(step), QString::number(fontPx + step));
    }
    return sheet;
}

}  // namespace

// Only stores the colours and asks for no repaint. tint_ has no default of its own, so this has to
// run before a ticked row is painted.
void TraMaDelegate::setColours(const QColor& accent, const QColor& edge, const QColor& panel,
                               bool dark)
{
    accent_ = accent;
    edge_ = edge;
    panel_ = panel;
    tint_ = accent;
    tint_.setAlphaF(dark ? 0.16f : 0.07f);
}

void TraMaDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    // Ticked rows stay apart from the others while the list scrolls.
    const bool ticked =
        index.siblingAtColumn(TraMaModel::Chon).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Filled before the item so that the text stays on top. A selected row goes without the tint,
    // so its selection colour is not mixed with another.
    if (ticked && !option.state.testFlag(QStyle::State_Selected)) {
        painter->fillRect(option.rect, tint_);
    }
    if (index.column() != TraMaModel::Chon) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // initStyleOption switches the indicator on when the model gives a check state, so the flag is
    // cleared after that call; otherwise the platform's box would be drawn as well.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The style still draws the cell's background and selection; only the box is drawn by hand.
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const qreal side = 14;
    // QRect::center() rounds down, which the + 1 makes up for: in a cell 30 wide starting at 0 the
    // centre is 14 and the box runs from 8 to 22, with 8 left on each side.
    const QRectF box(option.rect.center().x() - side / 2 + 1,
                     option.rect.center().y() - side / 2 + 1, side, side);
    // The view uses the same painter for the next cells, so pen, brush and antialiasing must be
    // put back.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ticked ? accent_ : edge_, 1.2));
    painter->setBrush(ticked ? accent_ : panel_);
    painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    if (ticked) {
        QPainterPath mark;
        // The mark's three points inside the box of 14 are about (3.4, 7.3), (6.0, 9.9) and (10.8,
        // 4.3).
        mark.moveTo(box.left() + side * 0.24, box.top() + side * 0.52);
        mark.lineTo(box.left() + side * 0.43, box.top() + side * 0.71);
        mark.lineTo(box.left() + side * 0.77, box.top() + side * 0.31);
        painter->setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(mark);
    }
    painter->restore();
}

// The panel must not have a layout yet, and the view does not take ownership of the model. The
// icon's picture comes with apMauTraMa; chen, chiDaChon, dem and dongTrong get no text here and
// leave it to the caller.
TraMaWidgets dungTraMa(QFrame* panel, QAbstractItemModel* model)
{
    TraMaWidgets w;
    auto* dau = new QWidget(panel);
    dau->setObjectName(QStringLiteral("dauTraMa"));
    dau->setAttribute(Qt::WA_StyledBackground);
    auto* dauLayout = new QHBoxLayout(dau);
    dauLayout->setContentsMargins(12, 8, 12, 8);
    dauLayout->setSpacing(8);
    w.icon = new QLabel(dau);
    auto* tieuDe = new QLabel(QStringLiteral("Tra mã"), dau);
    tieuDe->setObjectName(QStringLiteral("tieuDeTraMa"));
    w.hoi = new QLineEdit(dau);
    w.hoi->setObjectName(QStringLiteral("hoiTraMa"));
    w.hoi->setPlaceholderText(
        QStringLiteral("Gõ mã (AB.251), số mã (11310) hoặc tên (bê tông móng, BTCT, VK cột)…"));
    w.hoi->setClearButtonEnabled(false);
    w.dem = new QLabel(dau);
    w.dem->setObjectName(QStringLiteral("demTraMa"));
    w.dem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dauLayout->addWidget(w.icon);
    dauLayout->addWidget(tieuDe);
    dauLayout->addSpacing(4);
    dauLayout->addWidget(w.hoi, 1);
    dauLayout->addWidget(w.dem);

    w.bang = new QTableView(panel);
    w.bang->setObjectName(QStringLiteral("ketQuaTraMa"));
    w.bang->setModel(model);
    w.delegate = new TraMaDelegate(w.bang);
    w.bang->setItemDelegate(w.delegate);
    w.bang->setFocusPolicy(Qt::NoFocus);
    w.bang->setSelectionBehavior(QAbstractItemView::SelectRows);
    w.bang->setSelectionMode(QAbstractItemView::SingleSelection);
    w.bang->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w.bang->setShowGrid(false);
    w.bang->setWordWrap(false);
    w.bang->setTextElideMode(Qt::ElideRight);
    w.bang->setMouseTracking(true);
    w.bang->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so that the columns do not shift when a query fills the view or not.
    w.bang->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    w.bang->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    w.bang->verticalHeader()->hide();
    // Fixed rows take the header's default size, which apMauTraMa sets and caoTraMa counts with.
    w.bang->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* cot = w.bang->horizontalHeader();
    cot->setHighlightSections(false);
    cot->setSectionsClickable(false);
    cot->setMinimumSectionSize(30);
    cot->setSectionResizeMode(QHeaderView::Fixed);
    // The model must be set by now for this column to exist, and the call for all sections has to
    // come first, since it would undo the stretch.
    cot->setSectionResizeMode(TraMaModel::Ten, QHeaderView::Stretch);
    cot->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The line of an empty table sits over the table's empty area.
    auto* trongLayout = new QVBoxLayout(w.bang->viewport());
    trongLayout->setContentsMargins(0, 0, 0, 0);
    w.dongTrong = new QLabel(w.bang->viewport());
    w.dongTrong->setObjectName(QStringLiteral("dongTrong"));
    w.dongTrong->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    w.dongTrong->setWordWrap(true);
    // Clicks and wheel turns over the label go to the table's viewport beneath it.
    w.dongTrong->setAttribute(Qt::WA_TransparentForMouseEvents);
    trongLayout->addWidget(w.dongTrong);

    auto* chan = new QWidget(panel);
    chan->setObjectName(QStringLiteral("chanTraMa"));
    chan->setAttribute(Qt::WA_StyledBackground);
    auto* chanLayout = new QVBoxLayout(chan);
    chanLayout->setContentsMargins(12, 8, 12, 7);
    chanLayout->setSpacing(5);
    auto* nutLayout = new QHBoxLayout();
    nutLayout->setSpacing(8);
    w.chen = new QPushButton(chan);
    w.chen->setObjectName(QStringLiteral("chenTraMa"));
    w.chen->setProperty("vaiTro", QStringLiteral("chinh"));
    w.dong = new QPushButton(QStringLiteral("Đóng"), chan);
    w.dong->setObjectName(QStringLiteral("dongTraMa"));
    w.chinhXac = new QCheckBox(QStringLiteral(" Tra chính xác cụm từ"), chan);
    w.chinhXac->setObjectName(QStringLiteral("chinhXacTraMa"));
    w.chiDaChon = new QCheckBox(chan);
    w.chiDaChon->setObjectName(QStringLiteral("chiDaChonTraMa"));
    // The casts give the list one element type, which buttons and check boxes do not share by
    // themselves.
    for (QWidget* each : {static_cast<QWidget*>(w.chen), static_cast<QWidget*>(w.dong),
                          static_cast<QWidget*>(w.chinhXac), static_cast<QWidget*>(w.chiDaChon)}) {
        // The query box keeps the keys while the mouse works the rest.
        each->setFocusPolicy(Qt::NoFocus);
    }
    nutLayout->addWidget(w.chen);
    nutLayout->addWidget(w.dong);
    nutLayout->addSpacing(10);
    nutLayout->addWidget(w.chinhXac);
    nutLayout->addSpacing(6);
    nutLayout->addWidget(w.chiDaChon);
    nutLayout->addStretch(1);
    auto* goiY = new QLabel(
        QStringLiteral("↑↓ di chuyển · Space chọn · Enter chèn · Nháy đúp để chèn một mã"), chan);
    goiY->setObjectName(QStringLiteral("goiYTraMa"));
    chanLayout->addLayout(nutLayout);
    chanLayout->addWidget(goiY);

    auto* layout = new QVBoxLayout(panel);
    // One pixel all round keeps the children off the border drawn by the style sheet.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // caoTraMa finds the header and footer by position, as items 0 and 2, so this order has to
    // hold.
    layout->addWidget(dau);
    layout->addWidget(w.bang, 1);
    layout->addWidget(chan);

    return w;
}

void apMauTraMa(QFrame* panel, const TraMaWidgets& w)
{
    const ThemeColours colours = mauHienTai();
    // pixelSize() is -1 for a font set in points; 13 is used then.
    const int fontPx = QApplication::font().pixelSize() > 0 ? QApplication::font().pixelSize() : 13;
    panel->setStyleSheet(styleSheetOf(colours, fontPx));
    // Stronger than the panel's border (0.38 against 0.16 on a light theme), since an empty tick
    // box shows mainly by its edge.
    const QColor edge = tron(colours.panel, colours.text, colours.dark ? 0.45f : 0.38f);
    w.delegate->setColours(colours.accent, edge, colours.panel, colours.dark);
    // The platform draws the option boxes' edge from the window colour: on a dark panel it would
    // vanish.
    for (QCheckBox* box : {w.chinhXac, w.chiDaChon}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, colours.dark ? edge.lighter(140) : colours.window);
        box->setPalette(palette);
    }
    w.icon->setPixmap(kinhLup(colours.accent, 18, panel->devicePixelRatioF()));
    // The 11 px leave room around the text: a font 16 high gives rows of 27.
    const int rowHeight = QFontMetrics(w.bang->font()).height() + 11;
    w.bang->verticalHeader()->setDefaultSectionSize(rowHeight);
    const QFontMetrics metrics(panel->font());
    const auto rong = [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text) + 26;
    };
    QHeaderView* cot = w.bang->horizontalHeader();
    // The fixed columns are measured from sample texts in the current font. Ten has no sample
    // because it stretches over whatever is left.
    cot->resizeSection(TraMaModel::Chon, rong(QStringLiteral("Chọn")) + 4);
    cot->resizeSection(TraMaModel::Ma, rong(QStringLiteral("AA.00000-00")) + 8);
    cot->resizeSection(TraMaModel::DonVi, rong(QStringLiteral("10 mối nối")) + 10);
    cot->resizeSection(TraMaModel::PhuLuc, rong(QStringLiteral("Phụ lục")) + 6);
    // Held at the longest expected count, so that the query box does not change width as results
    // come and go.
    w.dem->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("300+ kết quả · TT38/2026")) +
                           8);
}

// Adds the table's own header and twelve rows to the size hints of the panel's header and footer,
// with the margins: rows of 27 take 324. It needs the layout made by dungTraMa.
int caoTraMa(QFrame* panel, const TraMaWidgets& w)
{
    const int rowHeight = w.bang->verticalHeader()->defaultSectionSize();
    const int table = w.bang->horizontalHeader()->sizeHint().height() + kDongHien * rowHeight;
    QLayout* layout = panel->layout();
    return table + layout->itemAt(0)->sizeHint().height() + layout->itemAt(2)->sizeHint().height() +
           layout->contentsMargins().top() + layout->contentsMargins().bottom();
}

// All rectangles must share one coordinate system. In a window of 1000 × 700 at (0, 0) with margin
// 6, a panel of 600 × 400 for a cell with left 500 and bottom 519 goes to (394, 294) instead of
// (500, 520), and so covers the cell.
QRect viTriTraMa(QRect cell, QSize size, QRect window, int margin)
{
    const QRect inside = window.adjusted(margin, margin, -margin, -margin);
    const int width = std::min(size.width(), inside.width());
    const int height = std::min(size.height(), inside.height());
    // QRect::right() is left + width - 1, hence the + 1. The outer max holds the left edge when
    // the cell begins left of the window.
    const int x = std::max(std::min(cell.left(), inside.right() + 1 - width), inside.left());
    // Moved up rather than cut: the bottom stays inside the window.
    const int y = std::max(std::min(cell.bottom() + 1, inside.bottom() + 1 - height), inside.top());
    return QRect(x, y, width, height);
}

}  // namespace velor::ui
