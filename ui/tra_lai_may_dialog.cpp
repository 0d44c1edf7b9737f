/*
 * Lists the estimate's machines with the TT37 machine each one has and keeps the chooser beside
 * the list on the selected machine. The selection is held as a code in `selected_`, not as a row,
 * because refreshList() throws the rows away and builds them again on each document change and
 * filter toggle. Picking a row updates the code and the chooser; a rebuild goes the other way and
 * finds the row from the code.
 */
#include "ui/tra_lai_may_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "sheets/ca_may_edit.h"
#include "ui/document_store.h"

namespace velor::ui {
namespace {

QString fromText(std::string_view text)
{
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr const char* kSubtitle =
    "Tên máy giữ đúng như định mức. Máy không khớp chắc chắn với TT37 để trống: chọn máy TT37 phù "
    "hợp để lấy số liệu tính giá ca máy. Mỗi lần chọn là ghi ngay (Ctrl+Z hoàn tác).";

}  // namespace

TraLaiMayDialog::TraLaiMayDialog(QWidget* window, DocumentStore& store, TraMa traMa)
    : DialogFrame(window, fromText(sheets::kTieuDeTraLaiMay), QString::fromUtf8(kSubtitle),
                  DialogSize::RatRong),
      store_(store), traMa_(std::move(traMa))
{
    const std::vector<sheets::MayCanChon> machines = sheets::mayCanChon(store_.hienTai(), traMa_);
    const auto firstMissing = std::find_if(machines.begin(), machines.end(),
                                           [](const auto& m) { return m.may.may == nullptr; });
    onlyMissing_ = new QCheckBox(QStringLiteral("Chỉ máy chưa có máy TT37"), box());
    onlyMissing_->setObjectName(QStringLiteral("chiChuaCo"));
    // The filter starts on only when some machine lacks a TT37 entry; otherwise the list would
    // open with almost nothing in it.
    onlyMissing_->setChecked(firstMissing != machines.end());
    body()->addWidget(onlyMissing_);
    if (!machines.empty()) {
        // Starts on the first machine without an entry, else on the first of all. With no machines
        // the code stays empty.
        selected_ = firstMissing != machines.end() ? firstMissing->ma : machines.front().ma;
    }

    auto* row = new QHBoxLayout;
    list_ = new QTreeWidget(box());
    list_->setObjectName(QStringLiteral("mayDuToan"));
    list_->setColumnCount(3);
    list_->setHeaderLabels({QStringLiteral("Máy của dự toán"), QStringLiteral("Mã TT37"),
                            QStringLiteral("Tên máy TT37")});
    list_->setRootIsDecorated(false);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 260);
    list_->setColumnWidth(1, 90);
    list_->setMinimumHeight(320);
    row->addWidget(list_, 3);
    empty_ = new QLabel(QStringLiteral("Mọi máy đã có máy TT37."), box());
    empty_->hide();
    body()->addWidget(empty_);

    chooser_ = new ChonMayTT37(store_, traMa_, box());
    row->addWidget(chooser_, 2);
    body()->addLayout(row);
    QPushButton* done = addButton(QStringLiteral("Xong"), true);
    connect(done, &QPushButton::clicked, this, &DialogFrame::closeFrame);

    connect(onlyMissing_, &QCheckBox::toggled, this, [this] { refreshList(); });
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
                // A null item means that no row is current; the last selected code is then kept.
                if (item != nullptr) {
                    selected_ = item->data(0, Qt::UserRole).toString().toStdString();
                    chooser_->hienMay(selected_);
                }
            });
    connect(&store_, &DocumentStore::changed, this, [this] { refreshList(); });
    refreshList();
}

void TraLaiMayDialog::refreshList()
{
    const std::vector<sheets::MayCanChon> machines = sheets::mayCanChon(store_.hienTai(), traMa_);
    // Clearing the list and setting the current row would emit currentItemChanged and could
    // overwrite `selected_` in the middle of the rebuild.
    const QSignalBlocker quiet(list_);
    list_->clear();
    QTreeWidgetItem* current = nullptr;
    for (const sheets::MayCanChon& m : machines) {
        // The selected machine stays listed when the filter would hide it.
        if (onlyMissing_->isChecked() && m.may.may != nullptr && m.ma != selected_) {
            continue;
        }
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, fromText(m.ten));
        item->setText(1, m.may.may != nullptr ? fromText(m.may.maTT37) : QStringLiteral("Chưa có"));
        item->setText(2, m.may.may != nullptr ? fromText(m.may.may->ten) : QString());
        item->setData(0, Qt::UserRole, fromText(m.ma));
        if (m.ma == selected_) {
            current = item;
        }
    }
    empty_->setVisible(list_->topLevelItemCount() == 0);
    if (current != nullptr) {
        list_->setCurrentItem(current);
    }
    // Called directly because the blocked list cannot notify the chooser, which has to follow the
    // changed document even when the selection is the same.
    chooser_->hienMay(selected_);
}

TraLaiMayDialog* moTraLaiMay(QWidget* window, DocumentStore& store, const TraMa& traMa)
{
    auto* dialog = new TraLaiMayDialog(window, store, traMa);
    dialog->open();
    return dialog;
}

}  // namespace velor::ui
