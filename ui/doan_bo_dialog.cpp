/*
 * Edits a private copy of a route's legs in a table and hands it to the store only when the user
 * confirms. The list legs_ is the source of truth: the controls in each row write into it by
 * index, and the table is drawn from it. Adding or removing a leg therefore needs rebuildTable()
 * and then legsChanged(), which works out the spans and the summary; editing a value needs only
 * the latter. Confirming sends the list through the store's change function, and cancelling just
 * closes the frame.
 */
#include "ui/doan_bo_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/transport/bang_van_chuyen.h"
#include "ui/document_store.h"

namespace velor::ui {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

// The base is initialised first, so it reads the titles before hop is moved away; hop_ is declared
// before legs_, so the copy is taken from the filled member. The store is held by reference and
// must outlive the dialog.
DoanBoDialog::DoanBoDialog(QWidget* window, DocumentStore& store, HopDoanBo hop)
    : DialogFrame(window, qs(hop.tieuDe), qs(hop.phuDe), DialogSize::Rong), store_(store),
      hop_(std::move(hop)), legs_(hop_.doan)
{
    table_ = new QTableWidget(0, 6, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Đoạn"), QStringLiteral("Dài (m)"),
                                       QStringLiteral("Độ dốc"), QStringLiteral("Mặt đường"),
                                       QStringLiteral("Lý trình (m)"), QString()});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setMinimumHeight(160);
    body()->addWidget(table_, 1);

    auto* under = new QHBoxLayout;
    add_ = new QPushButton(QStringLiteral("Thêm đoạn"), this);
    connect(add_, &QPushButton::clicked, this, [this] {
        legs_.push_back(DoanBo{});
        rebuildTable();
        legsChanged();
        // The new leg is the last row: with two legs before, the table now has three rows and row
        // 2 gets the focus.
        focusLength(table_->rowCount() - 1);
    });
    summary_ = new QLabel(this);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    summary_->setObjectName(QStringLiteral("tomTat"));
    under->addWidget(add_, 0, Qt::AlignTop);
    under->addWidget(summary_, 1);
    body()->addLayout(under);
    hide_ = new QCheckBox(QStringLiteral("Ẩn các dòng đoạn trên bảng"), this);
    hide_->setChecked(hop_.anDoan);
    body()->addWidget(hide_, 0, Qt::AlignLeft);

    connect(addButton(QStringLiteral("Hủy")), &QPushButton::clicked, this,
            &DialogFrame::closeFrame);
    connect(addButton(QStringLiteral("Xong"), true), &QPushButton::clicked, this,
            &DoanBoDialog::save);
    // The order matters: legsChanged() writes into the span items that rebuildTable() creates.
    rebuildTable();
    legsChanged();
}

// Makes every row anew, because each control captures its row index. After leg 1 of 0, 1 and 2 is
// removed, the former leg 2 sits at index 1, and a control still holding 2 would reach past the
// end of the list.
void DoanBoDialog::rebuildTable()
{
    table_->setRowCount(static_cast<int>(legs_.size()));
    const std::vector<std::string> slopes = luaChonDoDoc();
    const std::vector<std::string> surfaces = luaChonMatDuong();
    for (int i = 0; i < static_cast<int>(legs_.size()); ++i) {
        const DoanBo& leg = legs_[static_cast<std::size_t>(i)];
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        // Enabled but not editable: the number and the span are worked out, not typed.
        number->setFlags(Qt::ItemIsEnabled);
        number->setTextAlignment(Qt::AlignCenter);
        table_->setItem(i, 0, number);
        auto* span = new QTableWidgetItem;
        span->setFlags(Qt::ItemIsEnabled);
        span->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(i, 4, span);

        auto* length = new QLineEdit(qs(leg.dai), table_);
        length->setAlignment(Qt::AlignRight);
        // Sent for the user's typing only, not for text set by code. The text is kept as typed,
        // without a check here.
        connect(length, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            legs_[static_cast<std::size_t>(i)].dai = text.toStdString();
            legsChanged();
        });
        table_->setCellWidget(i, 1, length);

        // One helper serves both choice columns through a pointer to the field. It captures by
        // reference for use within this pass, while the handler inside copies its values because
        // it outlives the loop.
        const auto chooser = [&](const std::vector<std::string>& options, int current,
                                 int DoanBo::*field, int column) {
            auto* box = new QComboBox(table_);
            for (const std::string& option : options) {
                box->addItem(qs(option));
            }
            box->setCurrentIndex(current);
            connect(box, &QComboBox::activated, this, [this, i, field](int index) {
                // The position in the list is what is stored, so the order of the options gives
                // the number its meaning.
                legs_[static_cast<std::size_t>(i)].*field = index;
                legsChanged();
            });
            table_->setCellWidget(i, column, box);
        };
        chooser(slopes, leg.doDoc, &DoanBo::doDoc, 2);
        chooser(surfaces, leg.matDuong, &DoanBo::matDuong, 3);

        auto* remove = new QToolButton(table_);
        remove->setText(QStringLiteral("Xóa đoạn"));
        remove->setToolTip(QStringLiteral("Xóa đoạn"));
        connect(remove, &QToolButton::clicked, this, [this, i] {
            legs_.erase(legs_.begin() + i);
            rebuildTable();
            legsChanged();
        });
        table_->setCellWidget(i, 5, remove);
    }
    table_->resizeColumnToContents(0);
    table_->resizeColumnToContents(5);
}

void DoanBoDialog::focusLength(int row)
{
    // A row without a length box, as in a table with no legs, leaves the focus where it was.
    if (QWidget* length = table_->cellWidget(row, 1)) {
        length->setFocus(Qt::OtherFocusReason);
    }
}

// Changes only texts and leaves the controls in place, so the box being typed in keeps its focus
// and cursor.
void DoanBoDialog::legsChanged()
{
    const std::vector<std::string> spans = lyTrinhDoanBo(legs_);
    // Bounded by both counts, so a list of spans longer or shorter than the table touches only
    // rows that exist.
    for (int i = 0; i < static_cast<int>(spans.size()) && i < table_->rowCount(); ++i) {
        table_->item(i, 4)->setText(qs(spans[static_cast<std::size_t>(i)]));
    }
    summary_->setText(qs(tomTatDoanBo(legs_)));
}

void DoanBoDialog::save()
{
    const std::string ma = hop_.ma;
    const std::vector<DoanBo> legs = legs_;
    // Untouched, the choice stays the sheet's, so a route shared later still starts hidden.
    const std::optional<bool> hide =
        hide_->isChecked() != hop_.anDoan ? std::optional(hide_->isChecked()) : std::nullopt;
    // The update captures copies, so it holds nothing of the dialog, which closes next whether or
    // not the document changed.
    store_.doi(
        [ma, legs, hide](const json::Value& duAn) { return luuHopDoanBo(duAn, ma, legs, hide); });
    closeFrame();
}

DoanBoDialog* moDoanBo(QWidget* window, DocumentStore& store, const TraMa& traMa,
                       std::string_view ma)
{
    const BangCuocBo sheet = bangCuocBo(store.hienTai(), traMa);
    // The frame deletes itself once closed, so the returned pointer is not the caller's to delete
    // and must not be kept beyond that.
    auto* dialog = new DoanBoDialog(window, store, moHopDoanBo(sheet.dong, ma));
    dialog->open();
    // The frame gives the keys to the table, where typing reaches no leg.
    dialog->focusLength(0);
    return dialog;
}

}  // namespace velor::ui
