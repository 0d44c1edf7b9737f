/*
 * Shows the fuel prices and their sources as two blocks in a wrapping layout and hands each choice
 * of the user on as a change. The constructor builds the controls empty; hien() stores the screen
 * state in screen_ and fills them from it. The handlers look the chosen index up in screen_, so
 * the entries of each box must stay in the order of the list they were painted from. Source and
 * product choices go to the document store, typed prices to the callback goGia_.
 */
#include "ui/fuel_price_panel.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

#include "core/prices/gia_ca_may.h"
#include "sheets/ca_may_edit.h"
#include "sheets/style.h"
#include "ui/document_store.h"
#include "ui/flow_layout.h"

namespace velor::ui {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The sheet's own blue for what the user typed.
const QString kTypedStyle =
    QStringLiteral("QLineEdit { color: %1; }").arg(fromText(sheets::kMauXanhDuong));

}  // namespace

FuelPricePanel::FuelPricePanel(DocumentStore& store, GoGia goGia, QWidget* parent)
    : QWidget(parent), store_(store), goGia_(std::move(goGia))
{
    setObjectName(QStringLiteral("nguonGiaNhienLieu"));
    // The prices and their sources go on in a second line when a small window or large letters
    // leave no room for both, rather than cutting a product's name or a price.
    auto* columns = new FlowLayout(this, 24);
    columns->setContentsMargins(8, 4, 8, 4);

    auto* priceColumn = new QWidget(this);
    auto* prices = new QGridLayout(priceColumn);
    prices->setContentsMargins(0, 0, 0, 0);
    prices->setHorizontalSpacing(6);
    prices->setVerticalSpacing(2);
    int at = 0;
    for (const LoaiNhienLieu& kind : dsLoaiNhienLieu()) {
        FuelRow row;
        row.loai = std::string(kind.ma);
        const QString id =
            QString::fromUtf8(kind.ma.data(), static_cast<qsizetype>(kind.ma.size()));
        row.name = new QLabel(fromText(kind.ten), this);
        prices->addWidget(row.name, at, 0);
        // Electricity gets no product box; its pointer stays null, which matHang() returns as it
        // is and hien() checks before painting.
        if (kind.ma != "dien") {
            row.product = new QComboBox(this);
            row.product->setObjectName(QStringLiteral("matHang_") + id);
            row.product->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            // The activated signal comes only from the user's own choice, not from
            // setCurrentIndex(), so repainting cannot start a change. The kind is captured by
            // value because rows_ may still move its elements while the loop adds to it.
            connect(row.product, &QComboBox::activated, this, [this, loai = row.loai](int index) {
                const auto shown = std::find_if(screen_.giaNL.begin(), screen_.giaNL.end(),
                                                [&](const DongGiaNL& r) { return r.loai == loai; });
                // Nothing is changed when the kind has gone, the index lies outside the list or
                // the product is already the chosen one. With no product chosen yet the comparison
                // is false for every index, so even the first entry counts as a choice.
                if (shown == screen_.giaNL.end() || index < 0 ||
                    static_cast<std::size_t>(index) >= shown->matHang.size() ||
                    shown->matHangChon == static_cast<std::size_t>(index)) {
                    return;
                }
                // The change is a function from the old project to the new one, and it holds its
                // own copies of kind and name. When chonMatHangNL() gives no result, the project
                // is returned as it was. For "xang" the second argument is "nguonNL:matHang:xang".
                store_.doi(
                    [loai, name = shown->matHang[static_cast<std::size_t>(index)]](
                        const json::Value& duAn) {
                        return sheets::chonMatHangNL(duAn, loai, name).value_or(duAn);
                    },
                    "nguonNL:matHang:" + loai);
            });
            prices->addWidget(row.product, at, 1);
        }
        row.price = new QLineEdit(this);
        row.price->setObjectName(QStringLiteral("giaNL_") + id);
        row.price->setAlignment(Qt::AlignRight);
        // Qt sends this both on Enter and when the field loses the focus, so one edit can arrive
        // twice; typed() lets only the first through.
        connect(row.price, &QLineEdit::editingFinished, this, [this, loai = row.loai] {
            if (const FuelRow* own = rowOf(loai)) {
                typed(*own);
            }
        });
        prices->addWidget(row.price, at, 2);
        row.unit = new QLabel(fromText(kind.donVi), this);
        prices->addWidget(row.unit, at, 3);
        rows_.push_back(row);
        ++at;
    }
    columns->addWidget(priceColumn);

    auto* sourceColumn = new QWidget(this);
    auto* sources = new QGridLayout(sourceColumn);
    sources->setContentsMargins(0, 0, 0, 0);
    sources->setHorizontalSpacing(6);
    sources->setVerticalSpacing(2);
    const auto line = [&](std::string_view label, QWidget* control) {
        // An empty grid already counts one row, so the first line lands in row 1 and row 0 stays
        // empty.
        const int r = sources->rowCount();
        sources->addWidget(new QLabel(fromText(label), this), r, 0);
        sources->addWidget(control, r, 1, Qt::AlignLeft);
    };
    wageRegion_ = new QLabel(this);
    wageRegion_->setObjectName(QStringLiteral("vungKhuVuc"));
    line(kNhanVungKhuVuc, wageRegion_);
    fuelPeriod_ = sourceSelector("kyXD", &ManHinhCaMay::giaXangDau);
    fuelPeriod_->setObjectName(QStringLiteral("giaXangDau"));
    line(kNhanGiaXangDau, fuelPeriod_);
    fuelRegion_ = new QLabel(this);
    fuelRegion_->setObjectName(QStringLiteral("vungXangDau"));
    line(kNhanVungXangDau, fuelRegion_);
    way_ = sourceSelector("cachGia", &ManHinhCaMay::cachGia);
    way_->setObjectName(QStringLiteral("cachGia"));
    line(kNhanCachGia, way_);
    powerPeriod_ = sourceSelector("kyDien", &ManHinhCaMay::giaDien);
    powerPeriod_->setObjectName(QStringLiteral("giaDien"));
    line(kNhanGiaDien, powerPeriod_);
    columns->addWidget(sourceColumn);
}

// Builds the box for one source. The member pointer names the selector within screen_ and is
// resolved when the user chooses, so the handler sees the state painted last. `field` is kept as a
// view, so its text must outlive the box; the callers pass literals.
QComboBox* FuelPricePanel::sourceSelector(std::string_view field,
                                          ChonNguonNL ManHinhCaMay::*selector)
{
    auto* box = new QComboBox(this);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(box, &QComboBox::activated, this, [this, field, selector](int index) {
        const ChonNguonNL& shown = screen_.*selector;
        if (index < 0 || static_cast<std::size_t>(index) >= shown.muc.size() ||
            static_cast<std::size_t>(index) == shown.chon) {
            return;
        }
        // The option's code is copied into the change, so the change does not depend on screen_,
        // which the next hien() replaces. No result from chonNguonNL() leaves the project as it
        // was.
        store_.doi(
            [field,
             value = shown.muc[static_cast<std::size_t>(index)].ma](const json::Value& duAn) {
                return sheets::chonNguonNL(duAn, field, value).value_or(duAn);
            },
            "nguonNL:" + std::string(field));
    });
    return box;
}

// The pointer stays good after construction, because rows_ grows only in the constructor.
const FuelPricePanel::FuelRow* FuelPricePanel::rowOf(std::string_view loai) const
{
    for (const FuelRow& row : rows_) {
        if (row.loai == loai) {
            return &row;
        }
    }
    return nullptr;
}

QComboBox* FuelPricePanel::matHang(std::string_view loai) const
{
    const FuelRow* row = rowOf(loai);
    return row != nullptr ? row->product : nullptr;
}

QLineEdit* FuelPricePanel::gia(std::string_view loai) const
{
    const FuelRow* row = rowOf(loai);
    return row != nullptr ? row->price : nullptr;
}

// Only a text the user changed is handed on: leaving a field untouched changes nothing.
void FuelPricePanel::typed(const FuelRow& row)
{
    // Typing sets this flag and setText() clears it, so a price painted by hien() does not count
    // as an edit.
    if (!row.price->isModified()) {
        return;
    }
    // Cleared before the callback: after Enter the field still has the focus, and hien() would
    // pass over a focused field that is marked as modified. It also stops a second editingFinished
    // for the same text.
    row.price->setModified(false);
    const std::string text = row.price->text().trimmed().toStdString();
    goGia_(sheets::khoaSuaNhienLieu(row.loai, "ht"), text);
    // Refused (no number) or unchanged: the field shows the price in use again.
    hien(screen_);
}

void FuelPricePanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The widths are fixed numbers measured with the old font, so they have to be measured again.
    if (event->type() == QEvent::FontChange) {
        for (const FuelRow& row : rows_) {
            fitPrice(*row.price);
        }
    }
}

// The field is as wide as its whole price (and never narrower than a usual one), so that no
// digit is scrolled out of sight, whatever the letters' size.
void FuelPricePanel::fitPrice(QLineEdit& field)
{
    const QFontMetrics metrics = field.fontMetrics();
    const QMargins text = field.textMargins();
    // The line edit keeps two pixels on each side of its text inside the frame.
    const int inside = std::max(metrics.horizontalAdvance(field.text()),
                                metrics.horizontalAdvance(QStringLiteral("00.000,00"))) +
                       4 + text.left() + text.right() + metrics.averageCharWidth();
    // Describes the frame to the style as a line edit would, so that the style itself adds the
    // border and padding to the inner width.
    QStyleOptionFrame frame;
    frame.initFrom(&field);
    frame.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &field);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QSize outside = field.style()->sizeFromContents(QStyle::CT_LineEdit, &frame,
                                                          QSize(inside, metrics.height()), &field);
    field.setFixedWidth(outside.width());
}

void FuelPricePanel::paintSelector(QComboBox* box, const ChonNguonNL& selector)
{
    // Clearing and refilling moves the current index several times; the blocker keeps those steps
    // from anyone listening to the box.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const MucChon& option : selector.muc) {
        box->addItem(fromText(option.nhan), QString::fromStdString(option.ma));
    }
    // Set after the entries are in, since an index beyond the list would select nothing.
    box->setCurrentIndex(static_cast<int>(selector.chon));
    box->setToolTip(fromText(selector.goiY));
}

void FuelPricePanel::hien(const ManHinhCaMay& screen)
{
    // Stored before painting, because the handlers read the choices back from screen_ by index.
    screen_ = screen;
    for (const DongGiaNL& shown : screen_.giaNL) {
        const FuelRow* row = rowOf(shown.loai);
        // A kind without a row is passed over, and a row whose kind is not in the screen state
        // keeps what it showed.
        if (row == nullptr) {
            continue;
        }
        if (row->product != nullptr) {
            const QSignalBlocker quiet(row->product);
            row->product->clear();
            for (const std::string& name : shown.matHang) {
                row->product->addItem(fromText(name));
            }
            // Index -1 shows the box with nothing chosen, for a kind whose product is not settled.
            row->product->setCurrentIndex(shown.matHangChon ? static_cast<int>(*shown.matHangChon)
                                                            : -1);
            row->product->setEnabled(!shown.matHang.empty());
            row->product->setToolTip(fromText(shown.goiYMatHang));
        }
        // A field being typed into keeps what is typed until it is left.
        if (!(row->price->hasFocus() && row->price->isModified())) {
            row->price->setText(fromText(shown.gia));
            row->price->setModified(false);
        }
        fitPrice(*row->price);
        // An empty style sheet takes the typed colour away again once the price is no longer the
        // user's own.
        row->price->setStyleSheet(shown.daGo ? kTypedStyle : QString());
        row->price->setToolTip(fromText(shown.goiYGia));
    }
    wageRegion_->setText(fromText(screen_.vungKhuVuc));
    wageRegion_->setToolTip(fromText(screen_.goiYVungKhuVuc));
    paintSelector(fuelPeriod_, screen_.giaXangDau);
    fuelRegion_->setText(fromText(screen_.vungXangDau));
    fuelRegion_->setToolTip(fromText(screen_.goiYVungXangDau));
    paintSelector(way_, screen_.cachGia);
    paintSelector(powerPeriod_, screen_.giaDien);
}

}  // namespace velor::ui
