/*
 * Builds a table with one row per floor and a closing average row, and keeps the typed shares as
 * text beside it. Each keystroke goes into that list, from which the computed columns are filled
 * again; the document stays untouched until one of the two buttons sends the store a single update
 * and closes the frame. The opening function finds the material's name and puts the focus in the
 * first share.
 */
#include "ui/phan_bo_tang_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/transport/bang_van_chuyen.h"
#include "ui/document_store.h"

namespace velor::ui {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// With only the enabled flag the cell can be neither edited nor selected. The item has no owner
// until setItem gives it to the table.
QTableWidgetItem* fixed(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

// The title is read from `hop` before the move, because the base is initialised first; the shares
// come from `hop_`, since `hop` is already moved from by then.
PhanBoTangDialog::PhanBoTangDialog(QWidget* window, DocumentStore& store, HopPhanBo hop)
    : DialogFrame(window, qs(hop.tieuDe), {}, DialogSize::Vua), store_(store), hop_(std::move(hop)),
      shares_(hop_.tyLe)
{
    const int floors = static_cast<int>(shares_.size());
    // Three shares give four rows: 0 to 2 for the floors and row 3 for the average.
    table_ = new QTableWidget(floors + 1, 4, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Tầng"), QStringLiteral("Tỷ lệ khối lượng"),
                                       QStringLiteral("Phần trăm"), QStringLiteral("Hệ số")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    for (int i = 0; i < floors; ++i) {
        auto* floor = fixed(QString::number(i + 1));
        floor->setTextAlignment(Qt::AlignCenter);
        table_->setItem(i, 0, floor);
        auto* share = new QLineEdit(qs(shares_[static_cast<std::size_t>(i)]), table_);
        share->setAlignment(Qt::AlignRight);
        // textEdited reports the user's typing only. The captured index stays valid because the
        // list keeps its length while the dialog is open.
        connect(share, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            shares_[static_cast<std::size_t>(i)] = text.toStdString();
            sharesChanged();
        });
        table_->setCellWidget(i, 1, share);
        table_->setItem(i, 2, fixed({}));
        table_->setItem(i, 3, fixed({}));
    }
    auto* average = fixed(QStringLiteral("Bình quân"));
    average->setTextAlignment(Qt::AlignCenter);
    table_->setItem(floors, 0, average);
    table_->setItem(floors, 1, fixed({}));
    table_->setItem(floors, 2, fixed(QStringLiteral("100%")));
    table_->setItem(floors, 3, fixed({}));
    body()->addWidget(table_, 1);
    auto* hint = new QLabel(
        QString::fromUtf8(kGoiYPhanBo.data(), static_cast<qsizetype>(kGoiYPhanBo.size())), this);
    hint->setWordWrap(true);
    hint->setTextFormat(Qt::PlainText);
    body()->addWidget(hint);

    connect(addButton(QStringLiteral("Chia đều %1 tầng").arg(floors)), &QPushButton::clicked, this,
            [this] {
                // The update takes its own copy of the code and needs nothing from the dialog.
                // Shares typed but not stored play no part in it.
                const std::string ma = hop_.ma;
                store_.doi([ma](const json::Value& duAn) { return chiaDeuPhanBo(duAn, ma); });
                closeFrame();
            });
    connect(addButton(QStringLiteral("Xong"), true), &QPushButton::clicked, this, [this] {
        const std::string ma = hop_.ma;
        const std::vector<std::string> shares = shares_;
        store_.doi([ma, shares](const json::Value& duAn) { return luuPhanBo(duAn, ma, shares); });
        closeFrame();
    });
    // Fills the columns left empty above; it has to come after every setItem, since it writes
    // through item() without a null check.
    sharesChanged();
}

// The average is written to the row just after the last computed one, so this relies on getting
// one row back per share.
void PhanBoTangDialog::sharesChanged()
{
    const std::vector<DongPhanBo> rows = dongPhanBo(shares_);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        table_->item(i, 2)->setText(qs(rows[static_cast<std::size_t>(i)].phanTram));
        table_->item(i, 3)->setText(qs(rows[static_cast<std::size_t>(i)].heSo));
    }
    table_->item(static_cast<int>(rows.size()), 3)->setText(qs(binhQuanPhanBo(shares_)));
}

PhanBoTangDialog* moPhanBoTang(QWidget* window, DocumentStore& store, const TraMa& traMa,
                               std::string_view ma)
{
    // The code itself serves as the name when the table has no row for the material; if several
    // rows match, the last one gives the name.
    std::string name(ma);
    for (const DongLenCao& row : bangLenCao(store.hienTai(), traMa).dong) {
        if (row.vatLieu.ma == ma) {
            name = row.vatLieu.ten;
        }
    }
    auto* dialog = new PhanBoTangDialog(window, store, moHopPhanBo(store.hienTai(), ma, name));
    dialog->open();
    // The frame gives the keys to the table, where typing reaches no floor: the first floor's
    // share takes them.
    if (QWidget* first = dialog->bang()->cellWidget(0, 1)) {
        first->setFocus(Qt::OtherFocusReason);
    }
    return dialog;
}

}  // namespace velor::ui
