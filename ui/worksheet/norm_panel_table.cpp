/*
 * Shows a list of rows as a grid that cannot be edited in its cells, with input boxes laid over
 * the consumption and announced price cells that take typing. fill() drops all rows and builds
 * them again through addRow(), which hands group and total rows to addSpanRow() and fills the
 * others cell by cell. A typed value is not kept here: it leaves as a signal with the row's key or
 * code, sent through the event queue because the answer may be another fill(). Boxes carry object
 * names made from that key or code, and both the lookups and the restoring of focus rely on them.
 */
#include "ui/worksheet/norm_panel_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

#include "core/formula/measure.h"
#include "core/number/number_text.h"
#include "ui/sheet_view/cell_painter.h"
#include "ui/worksheet/norm_panel_input.h"
#include "ui/worksheet/worksheet_delegate.h"

namespace velor::ui {

namespace {

constexpr int kConsumptionPlaces = 6;
constexpr int kPricePlaces = 4;
constexpr int kRowHeight = 26;
const QColor kGroupBackground(0xee, 0xf3, 0xfa);
const QColor kComponentText(0x5d, 0x69, 0x78);

// The entries stand in the order of NormTable::Column, and so do those of kWidths. Both arrays are
// read by column index, so a column added to the enum needs an entry at the same place in each.
const char* const kHeaders[] = {"Mã",           "Tên",      "Đơn vị",    "Công thức",
                                "Hao phí",      "Hệ số VT", "Giá gốc",   "Giá thông báo",
                                "Giá hiện tại", "Loại VL",  "Nguồn mua", "Thành tiền"};
// The narrowest width of each column; the name column takes what is left, at least this much.
const int kWidths[] = {84, 110, 52, 40, 76, 40, 80, 88, 84, 40, 40, 92};

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

// Tells the user which value a changed consumption replaced; the number comes from haoPhiGoc, not
// from the haoPhi shown in the box.
QString consumptionHint(const DongDM& row)
{
    return QStringLiteral("Mức bạn sửa; định mức là ") +
           qText(formatNumber(canonicalOr(row.haoPhiGoc, Decimal()), kConsumptionPlaces)) +
           QStringLiteral(". Xóa trắng để lấy lại mức định mức");
}

}  // namespace

NormTable::NormTable(QWidget* parent) : QTableWidget(0, ColumnCount, parent)
{
    setObjectName(QStringLiteral("bangDinhMuc"));
    // Paper-like in every theme, as the sheet grids are.
    setStyleSheet(QStringLiteral(
        "QTableWidget#bangDinhMuc { background: #ffffff; color: #111111; gridline-color: #c9cfd7; "
        "border: 1px solid #c9cfd7; }"
        "QTableWidget#bangDinhMuc QHeaderView::section { background: #eef1f4; color: #222222; "
        "border: none; border-right: 1px solid #c9cfd7; border-bottom: 1px solid #c9cfd7; "
        "padding: 3px 4px; }"));
    QStringList headers;
    for (const char* header : kHeaders) {
        headers << QString::fromUtf8(header);
    }
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(40);
    const QFontMetrics metrics(horizontalHeader()->font());
    for (int column = 0; column < ColumnCount; ++column) {
        // Every title shows in full, in the bold of the header too.
        const int title = metrics.horizontalAdvance(headers[column]) + 12;
        // The title wins over a narrow default: a title 55 px wide needs 55 + 12 = 67, so a 40 px
        // column becomes 67 px, while an 84 px column stays at 84.
        setColumnWidth(column, std::max(kWidths[column], title));
        if (QTableWidgetItem* header = horizontalHeaderItem(column)) {
            const bool number = column == HaoPhi || column == HeSoVT || column == GiaGoc ||
                                column == GiaThongBao || column == GiaHienTai ||
                                column == ThanhTien;
            header->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // The view itself takes no editing, selection or focus, so typing can only happen in the input
    // boxes set into the cells.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setAlternatingRowColors(false);
    setShowGrid(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void NormTable::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    int others = 0;
    for (int column = 0; column < ColumnCount; ++column) {
        others += column == Ten ? 0 : columnWidth(column);
    }
    // Room for the vertical scroll bar is kept whether it shows or not, so that a longer list
    // never brings a horizontal one.
    const int room = width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The name column takes the rest. In a table 1000 px wide with a 1 px frame, a 16 px scroll
    // bar and 800 px of other columns, room is 982 and the name gets 182. At 880 px only 62 would
    // be left, so it stays at its minimum of 110.
    setColumnWidth(Ten, std::max(kWidths[Ten], room - others));
}

void NormTable::fill(const std::vector<DongDM>& rows)
{
    // The focused box is remembered by name, since the box itself does not survive the rebuild.
    // The ancestor test leaves out a box that belongs to another widget.
    QString focused;
    if (auto* box = qobject_cast<NormInput*>(QApplication::focusWidget());
        box != nullptr && isAncestorOf(box)) {
        focused = box->objectName();
    }
    // The view deletes the old boxes later; until then they must neither be found nor store
    // anything when they lose the focus.
    for (NormInput* old : findChildren<NormInput*>()) {
        // Blocking comes before hide(), because hiding a focused box takes its focus away at once.
        old->blockSignals(true);
        old->setObjectName(QString());
        old->hide();
    }
    clearSpans();
    setRowCount(0);
    for (const DongDM& row : rows) {
        addRow(row);
    }
    if (!focused.isEmpty()) {
        // The row may be gone from the new list, or may no longer have a box; the focus is then
        // left alone.
        if (auto* box = findChild<NormInput*>(focused)) {
            box->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Null when no line with this key is shown, and for mix components, whose consumption is plain
// text without a box.
NormInput* NormTable::consumptionBox(const QString& khoa) const
{
    return findChild<NormInput*>(QStringLiteral("haoPhi:") + khoa);
}

// Null when no row shown for this code has a price box; addRow() makes one only where coGia is
// set.
NormInput* NormTable::announcedBox(const QString& maVatTu) const
{
    return findChild<NormInput*>(QStringLiteral("giaThongBao:") + maVatTu);
}

void NormTable::addRow(const DongDM& row)
{
    if (row.loai == LoaiDongDM::Nhom || row.loai == LoaiDongDM::Tong) {
        addSpanRow(row, row.loai == LoaiDongDM::Tong);
        return;
    }
    const int at = rowCount();
    insertRow(at);
    const bool component = row.loai == LoaiDongDM::ThanhPhan;
    setText(at, Ma, component ? "   " + row.ma : row.ma);
    setText(at, Ten, row.ten);
    item(at, Ten)->setToolTip(qText(row.ten));
    setText(at, DonVi, row.donVi);
    setText(at, CongThuc, {});
    if (component) {
        // A component's consumption cannot be typed, so it is formatted here and set as plain
        // text.
        setText(at, HaoPhi, formatNumber(canonicalOr(row.haoPhi, Decimal()), kConsumptionPlaces),
                true);
    } else {
        // The handler below runs long after the row reference has ended, so it captures its own
        // copy of the key.
        const QString khoa = qText(row.khoa);
        NormInput* box = addInput(at, HaoPhi, editableCanonical(qText(row.haoPhi)),
                                  kConsumptionPlaces, QStringLiteral("haoPhi:") + khoa);
        if (row.daSua) {
            box->setToolTip(consumptionHint(row));
            // The colour is appended to the style from addInput(), which keeps the background and
            // padding; of two colours in one rule the later one wins.
            box->setStyleSheet(
                box->styleSheet() +
                QStringLiteral("color: %1; font-weight: bold;").arg(MauLuoi().goTay.name()));
        }
        connect(box, &NormInput::committed, this, [this, box, khoa](const QString& text) {
            // Empty text passes without a check, since clearing the box is how the user goes back
            // to the norm's value. Other text without a number value is refused and no signal is
            // sent.
            if (!text.isEmpty() && !numberValue(text.toStdString())) {
                box->refuse(QStringLiteral("Hao phí phải là số hoặc công thức, ví dụ 0,25"));
                return;
            }
            // Queued: storing rebuilds the table, this box included.
            QMetaObject::invokeMethod(
                this, [this, khoa, text] { emit consumptionTyped(khoa, text); },
                Qt::QueuedConnection);
        });
    }
    setText(at, HeSoVT, component ? std::string() : std::string("1"), true);
    if (row.coGia) {
        setText(at, GiaGoc, row.giaGoc, true);
        const QString ma = qText(row.ma);
        NormInput* box = addInput(at, GiaThongBao, qText(row.giaThongBao), kPricePlaces,
                                  QStringLiteral("giaThongBao:") + ma);
        // Queued for the same reason as the consumption. With the table as context object, a call
        // still waiting is dropped if the table is destroyed first.
        connect(box, &NormInput::committed, this, [this, ma](const QString& text) {
            QMetaObject::invokeMethod(
                this, [this, ma, text] { emit announcedTyped(ma, text); }, Qt::QueuedConnection);
        });
    } else {
        setText(at, GiaGoc, {});
        setText(at, GiaThongBao, {});
    }
    // A percentage row has no current price to show, so the cell stays blank even if giaHienTai
    // holds text.
    setText(at, GiaHienTai, row.phanTram ? std::string() : row.giaHienTai, true);
    setText(at, LoaiVL, {});
    setText(at, NguonMua, {});
    setText(at, ThanhTien, row.thanhTien, true);
    if (row.capPhoi) {
        item(at, GiaHienTai)
            ->setToolTip(
                QStringLiteral("Tổng thành phần cấp phối cho 1 đơn vị vữa, không gõ được"));
    }
    // Comes last because it replaces the tooltips set above, the one with the full name included.
    // A cell that holds only an input box has no item, hence the null check.
    if (component) {
        for (int column = 0; column < ColumnCount; ++column) {
            if (QTableWidgetItem* cell = item(at, column)) {
                cell->setToolTip(QStringLiteral("Cấp phối PL7 cho 1 đơn vị vữa"));
                cell->setForeground(kComponentText);
            }
        }
    }
}

void NormTable::addSpanRow(const DongDM& row, bool total)
{
    const int at = rowCount();
    insertRow(at);
    setText(at, Ma, row.ma);
    // Cells under the span get empty items too, since the loop further down reads item() for every
    // column without a null check.
    for (int column = Ten; column < ThanhTien; ++column) {
        setText(at, column, {});
    }
    setText(at, ThanhTien, row.thanhTien, true);
    // ThanhTien serves as a count here: it is column 11, so the span covers columns 0 to 10 and
    // leaves the amount in a cell of its own.
    setSpan(at, Ma, 1, ThanhTien);
    for (int column = 0; column < ColumnCount; ++column) {
        QTableWidgetItem* cell = item(at, column);
        QFont font = cell->font();
        font.setBold(true);
        cell->setFont(font);
        if (!total) {
            cell->setBackground(kGroupBackground);
        }
    }
    if (total) {
        item(at, Ma)->setToolTip(item(at, Ma)->text());
    }
}

// The cell takes ownership of the box and gets no item, so item() for it returns null. The name
// must be set for consumptionBox(), announcedBox() and fill() to find the box again.
NormInput* NormTable::addInput(int row, int column, const QString& stored, int places,
                               const QString& name)
{
    auto* box = new NormInput(stored, places, this);
    box->setObjectName(name);
    box->setStyleSheet(QStringLiteral("background: %1; color: %2; padding: 0 4px;")
                           .arg(QString::fromLatin1(kNenNhap), QString::fromLatin1(kChuNhap)));
    setCellWidget(row, column, box);
    return box;
}

// `number` only chooses the alignment; the text is shown as given, so callers format it first. The
// table owns the item and deletes the one it replaces.
void NormTable::setText(int row, int column, const std::string& text, bool number)
{
    auto* cell = new QTableWidgetItem(qText(text));
    cell->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                  : Qt::AlignLeft | Qt::AlignVCenter);
    setItem(row, column, cell);
}

}  // namespace velor::ui
