#include "ui/tra_lai_may_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/costs/bang_ca_may.h"
#include "sheets/ca_may_edit.h"
#include "ui/document_store.h"

namespace velor::ui {
namespace {

QString fromText(std::string_view text)
{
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
    onlyMissing_->setChecked(firstMissing != machines.end());
    body()->addWidget(onlyMissing_);
    if (!machines.empty()) {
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

    auto* chooser = new QVBoxLayout;
    title_ = new QLabel(box());
    title_->setWordWrap(true);
    title_->setStyleSheet(QStringLiteral("font-weight: bold"));
    chooser->addWidget(title_);
    state_ = new QLabel(box());
    state_->setObjectName(QStringLiteral("trangThaiMay"));
    state_->setWordWrap(true);
    chooser->addWidget(state_);
    backToDefault_ = new QPushButton(fromText(sheets::kLenhVeMayMacDinh), box());
    chooser->addWidget(backToDefault_);
    search_ = new QLineEdit(box());
    search_->setObjectName(QStringLiteral("timMay"));
    search_->setPlaceholderText(QStringLiteral("Tìm máy TT37 theo tên hoặc mã, ví dụ Máy ủi 180"));
    chooser->addWidget(search_);
    results_ = new QListWidget(box());
    results_->setObjectName(QStringLiteral("ketQuaMay"));
    chooser->addWidget(results_, 1);
    auto* footer =
        new QLabel(QStringLiteral("Bấm một máy để chọn · Esc để đóng · Ctrl+Z hoàn tác"), box());
    footer->setStyleSheet(QStringLiteral("color: #8a96a3"));
    chooser->addWidget(footer);
    row->addLayout(chooser, 2);
    body()->addLayout(row);
    QPushButton* done = addButton(QStringLiteral("Xong"), true);
    connect(done, &QPushButton::clicked, this, &DialogFrame::closeFrame);

    connect(onlyMissing_, &QCheckBox::toggled, this, [this] { refreshList(); });
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
                if (item != nullptr) {
                    selected_ = item->data(0, Qt::UserRole).toString().toStdString();
                    showChooser();
                }
            });
    connect(search_, &QLineEdit::textChanged, this, [this] { search(); });
    connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const std::string code = selected_;
        const std::string chosen = item->data(Qt::UserRole).toString().toStdString();
        store_.doi([code, chosen](
                       const json::Value& duAn) { return sheets::chonMayTT37(duAn, code, chosen); },
                   "camay:" + code);
    });
    connect(backToDefault_, &QPushButton::clicked, this, [this] {
        const std::string code = selected_;
        store_.doi([code](const json::Value& duAn) { return sheets::chonMayTT37(duAn, code, ""); },
                   "camay:" + code);
    });
    connect(&store_, &DocumentStore::changed, this, [this] { refreshList(); });
    refreshList();
    showChooser();
}

void TraLaiMayDialog::refreshList()
{
    const std::vector<sheets::MayCanChon> machines = sheets::mayCanChon(store_.hienTai(), traMa_);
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
    showChooser();
}

void TraLaiMayDialog::showChooser()
{
    const std::vector<sheets::MayCanChon> machines = sheets::mayCanChon(store_.hienTai(), traMa_);
    const auto found = std::find_if(machines.begin(), machines.end(),
                                    [this](const auto& m) { return m.ma == selected_; });
    if (found == machines.end()) {
        title_->setText(QStringLiteral("Chọn một máy bên trái."));
        state_->clear();
        backToDefault_->hide();
        search_->setEnabled(false);
        results_->clear();
        return;
    }
    title_->setText(QStringLiteral("Chọn máy TT37 cho: ") + fromText(found->ten));
    state_->setText(fromText(sheets::trangThaiChonMay(found->may)));
    backToDefault_->setVisible(found->may.cach == "tay");
    search_->setEnabled(true);
    const QString query = fromText(cauTimMay(found->ten));
    if (property("timCua").toString() != fromText(found->ma)) {
        // A newly selected machine starts from its own name.
        setProperty("timCua", fromText(found->ma));
        const QSignalBlocker quiet(search_);
        search_->setText(query);
    }
    search();
}

void TraLaiMayDialog::search()
{
    results_->clear();
    const std::vector<const MayTt37*> found = timMayTt37(search_->text().toStdString());
    for (const MayTt37* machine : found) {
        auto* item = new QListWidgetItem(
            fromText(machine->ma) + QStringLiteral("  ") + fromText(machine->ten), results_);
        item->setData(Qt::UserRole, fromText(machine->ma));
    }
    if (found.empty()) {
        auto* none = new QListWidgetItem(QStringLiteral("Không tìm thấy máy TT37, gõ ít chữ hơn."),
                                         results_);
        none->setFlags(Qt::NoItemFlags);
    }
}

TraLaiMayDialog* moTraLaiMay(QWidget* window, DocumentStore& store, const TraMa& traMa)
{
    auto* dialog = new TraLaiMayDialog(window, store, traMa);
    dialog->open();
    return dialog;
}

}  // namespace velor::ui
