/*
 * Builds the two classification panels, turns the chosen item, typed values and clicked thresholds
 * of each into a level, and writes the level to apply into the document. Each panel's item key and
 * criterion inputs are the state; its list, criteria table and labels are redrawn from them. A
 * change of these inputs runs through inputsChanged() to refresh(), which recomputes the results,
 * marks the cells and refills the level selector. showItem() has to run before refresh(), since it
 * creates the rows and cells that refresh() writes into. The store is written only by apDung().
 */
#include "ui/tra_cap_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/costs/cap_cong_trinh.h"
#include "core/costs/danh_muc_tmdt.h"
#include "ui/dialog_texts.h"
#include "ui/document_store.h"
#include "ui/table_rows.h"

namespace velor::ui {
namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kFirstLevelColumn = 2;  // "Tiêu chí", "Giá trị", then the five levels

const QString kError =
    QStringLiteral("QLineEdit { border: 1px solid #c62828; background: #ffebee; }");

// The Appendix I table of a kind of works, where the list starts when nothing is chosen.
std::string_view tableOfKind(std::string_view loai)
{
    // The kind decides only where the list opens: "giao-thong" starts on table 1.4, while an empty
    // or unlisted kind falls through to 1.1.
    if (loai == "cong-nghiep") {
        return "1.2";
    }
    if (loai == "ha-tang-ky-thuat") {
        return "1.3";
    }
    if (loai == "giao-thong") {
        return "1.4";
    }
    if (loai == "nong-nghiep") {
        return "1.5";
    }
    return "1.1";
}

// One numeric threshold among the levels is enough to give the criterion a value box; without any,
// showItem() shows the click hint instead.
bool anyNumeric(const TieuChiCap& criterion)
{
    for (const std::optional<std::string>& threshold : criterion.o) {
        if (threshold && nguongLaSo(*threshold)) {
            return true;
        }
    }
    return false;
}

}  // namespace

TraCapDialog::TraCapDialog(QWidget* window, DocumentStore& store)
    : DialogFrame(
          window, QStringLiteral("Tra cấp công trình"),
          QStringLiteral("Thông tư 34/2026/TT-BXD (hiệu lực 01/7/2026): cấp của công trình "
                         "độc lập là cấp cao nhất xác định theo Phụ lục I và Phụ lục II "
                         "(khoản 2 Điều 2). Dự án nhiều công trình: tra công trình chính có "
                         "cấp cao nhất."),
          DialogSize::RatRong),
      store_(store)
{
    const json::Value& tmdt = store.hienTai().get("tmdt");
    const sheets::TraCapDaLuu saved = sheets::docTraCap(tmdt.get("traCap"));
    // The appendix has to be set before buildPanel(), which reads it to decide between the table
    // selector (I) and the fire group checkbox (II), and to name the widgets.
    panels_[0].phuLuc = "I";
    panels_[1].phuLuc = "II";
    // A saved key that the classification data does not contain becomes an empty choice, so the
    // panel opens with nothing chosen.
    panels_[0].chon = duLieuCap().timMuc(saved.mucI) != nullptr ? saved.mucI : std::string();
    panels_[0].chonTieuChi = saved.chonI;
    panels_[1].chon = duLieuCap().timMuc(saved.mucII) != nullptr ? saved.mucII : std::string();
    panels_[1].chonTieuChi = saved.chonII;

    auto* columns = new QHBoxLayout;
    columns->addWidget(
        buildPanel(panels_[0], QStringLiteral("Phụ lục I: mức độ quan trọng, quy mô công suất")),
        1);
    columns->addWidget(buildPanel(panels_[1], QStringLiteral("Phụ lục II: quy mô kết cấu")), 1);
    body()->addLayout(columns);
    {
        // The checkbox is already connected to inputsChanged(). Without the blocker, restoring a
        // ticked box would run refresh() before the summary label, the level selector and the
        // criteria rows exist.
        const QSignalBlocker quiet(panels_[1].nhomChay);
        panels_[1].nhomChay->setChecked(saved.nhomChay);
    }

    // The Appendix I list starts on the chosen item's table, else on the kind's.
    const MucCap* chosenI = duLieuCap().timMuc(panels_[0].chon);
    const std::string_view table = chosenI != nullptr ? std::string_view(chosenI->bang)
                                                      : tableOfKind(tmdt.get("loai").stringOr());
    // findData() gives -1 for a table that is not in the selector; max() turns that into the first
    // entry.
    panels_[0].bang->setCurrentIndex(std::max(0, panels_[0].bang->findData(qs(table))));

    auto* footer = new QHBoxLayout;
    tongKet_ = new QLabel(box());
    tongKet_->setObjectName(QStringLiteral("tongKetCap"));
    capApDung_ = new QComboBox(box());
    capApDung_->setObjectName(QStringLiteral("capApDung"));
    // `activated` fires on a user's choice and not on setCurrentIndex(), so the preselection made
    // by fillLevels() is never recorded as a pick.
    connect(capApDung_, &QComboBox::activated, this, [this](int index) { pick_ = index; });
    footer->addWidget(tongKet_);
    footer->addWidget(capApDung_);
    footer->addStretch(1);
    body()->addLayout(footer);

    connect(addButton(QStringLiteral("Áp dụng"), true), &QPushButton::clicked, this,
            [this] { apDung(); });
    connect(addButton(QStringLiteral("Hủy")), &QPushButton::clicked, this,
            [this] { closeFrame(); });

    // fillList() and showItem() draw both panels from the restored state; refresh() follows once,
    // when every row it fills is there.
    for (Panel& panel : panels_) {
        fillList(panel);
        showItem(panel);
    }
    refresh();
}

// Creates the panel's widgets and wires them. The lambdas keep a reference to `panel`, which stays
// valid because the panels are elements of the dialog's own fixed array; they must not be moved to
// a container that reallocates.
QWidget* TraCapDialog::buildPanel(Panel& panel, const QString& title)
{
    const QString suffix = qs(panel.phuLuc);
    auto* part = new QWidget(box());
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QLabel(title, part);
    head->setStyleSheet(QStringLiteral("font-weight: bold"));
    column->addWidget(head);
    if (panel.phuLuc == "I") {
        panel.bang = new QComboBox(part);
        panel.bang->setObjectName(QStringLiteral("bangI"));
        for (const BangCap& table : duLieuCap().bang()) {
            if (table.phuLuc == "I") {
                panel.bang->addItem(qs(table.ten), qs(table.khoa));
            }
        }
        // Connected after the entries are added: adding the first one already changes the current
        // index, and fillList() would then read a search box that has not been created.
        connect(panel.bang, &QComboBox::currentIndexChanged, this,
                [this, &panel] { fillList(panel); });
        column->addWidget(panel.bang);
    }
    auto* searchRow = new QHBoxLayout;
    panel.tim = new QLineEdit(part);
    panel.tim->setObjectName(QStringLiteral("tim") + suffix);
    panel.tim->setPlaceholderText(QStringLiteral("Tìm loại công trình, kết cấu hoặc số mục"));
    panel.tim->setClearButtonEnabled(true);
    connect(panel.tim, &QLineEdit::textChanged, this, [this, &panel] { fillList(panel); });
    searchRow->addWidget(panel.tim, 1);
    panel.boChon = new QPushButton(QStringLiteral("Bỏ chọn"), part);
    panel.boChon->setObjectName(QStringLiteral("boChon") + suffix);
    // The key and the inputs are cleared first, because fillList() takes the bold row from the key
    // and showItem() hides the item part when the key finds nothing.
    connect(panel.boChon, &QPushButton::clicked, this, [this, &panel] {
        panel.chon.clear();
        panel.chonTieuChi.clear();
        fillList(panel);
        showItem(panel);
        inputsChanged();
    });
    searchRow->addWidget(panel.boChon);
    column->addLayout(searchRow);
    panel.danhSach = new QListWidget(part);
    panel.danhSach->setObjectName(QStringLiteral("danhSach") + suffix);
    panel.danhSach->setMinimumHeight(150);
    panel.danhSach->setMaximumHeight(200);
    panel.danhSach->setWordWrap(true);
    connect(panel.danhSach, &QListWidget::itemClicked, this,
            [this, &panel](QListWidgetItem* item) { choose(panel, item); });
    column->addWidget(panel.danhSach);
    panel.khongCo = new QLabel(qs(kKhongCoMucKhop), part);
    panel.khongCo->setObjectName(QStringLiteral("khongCo") + suffix);
    column->addWidget(panel.khongCo);

    panel.muc = new QWidget(part);
    auto* item = new QVBoxLayout(panel.muc);
    item->setContentsMargins(0, 4, 0, 0);
    panel.ten = new QLabel(panel.muc);
    panel.ten->setWordWrap(true);
    panel.ten->setStyleSheet(QStringLiteral("font-weight: bold"));
    item->addWidget(panel.ten);
    panel.ghiChu = new QLabel(panel.muc);
    panel.ghiChu->setWordWrap(true);
    item->addWidget(panel.ghiChu);
    panel.moiQuyMo = new QLabel(panel.muc);
    panel.moiQuyMo->setObjectName(QStringLiteral("moiQuyMo") + suffix);
    item->addWidget(panel.moiQuyMo);
    panel.tieuChi = new QTableWidget(0, 7, panel.muc);
    panel.tieuChi->setObjectName(QStringLiteral("tieuChi") + suffix);
    panel.tieuChi->setHorizontalHeaderLabels(
        {QStringLiteral("Tiêu chí"), QStringLiteral("Giá trị"), QStringLiteral("Đặc biệt"),
         QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV")});
    panel.tieuChi->verticalHeader()->hide();
    panel.tieuChi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    panel.tieuChi->setSelectionMode(QAbstractItemView::NoSelection);
    panel.tieuChi->setWordWrap(true);
    panel.tieuChi->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    panel.tieuChi->setColumnWidth(1, 70);
    for (int c = kFirstLevelColumn; c < 7; ++c) {
        panel.tieuChi->setColumnWidth(c, 62);
    }
    panel.tieuChi->setMinimumHeight(120);
    fitRowsToText(panel.tieuChi);
    connect(panel.tieuChi, &QTableWidget::cellClicked, this,
            [this, &panel](int row, int col) { clickThreshold(panel, row, col); });
    item->addWidget(panel.tieuChi);
    panel.ketQua = new QLabel(panel.muc);
    panel.ketQua->setObjectName(QStringLiteral("capMuc") + suffix);
    item->addWidget(panel.ketQua);
    if (panel.phuLuc == "II") {
        panel.nhomChay = new QCheckBox(
            QStringLiteral("Nhà nhóm nguy hiểm cháy F1.2, F1.3, F4.2, F4.3 hoặc nhà hỗn hợp (QCVN "
                           "06:2022/BXD): H* = 150 m, còn lại 200 m"),
            panel.muc);
        panel.nhomChay->setObjectName(QStringLiteral("nhomChay"));
        connect(panel.nhomChay, &QCheckBox::toggled, this, [this] { inputsChanged(); });
        item->addWidget(panel.nhomChay);
    }
    column->addWidget(panel.muc);
    column->addStretch(1);
    return part;
}

// Rebuilds the list from the search text and the table. The choice lives in `panel.chon` and not
// in the list, so searching or switching tables leaves it alone; its row is bold whenever it is
// listed.
void TraCapDialog::fillList(Panel& panel)
{
    const std::string query = panel.tim->text().toStdString();
    // Appendix II has no table selector, so its search is given the fixed key "2".
    const std::string table = panel.bang != nullptr
                                  ? panel.bang->currentData().toString().toStdString()
                                  : std::string("2");
    // An empty box lists the whole table; a search shows its best hits only.
    const std::size_t limit = query.empty() ? 1000 : 60;
    panel.danhSach->clear();
    for (const MucCap* item : duLieuCap().tim(panel.phuLuc, query, table, limit)) {
        auto* row = new QListWidgetItem(qs(item->ma) + QStringLiteral("  ") + qs(item->ten));
        // choose() reads the item's key back from this role, so the visible text can change
        // without affecting the choice.
        row->setData(kKeyRole, qs(item->khoa()));
        if (item->khoa() == panel.chon) {
            QFont bold = row->font();
            bold.setBold(true);
            row->setFont(bold);
        }
        panel.danhSach->addItem(row);
    }
    panel.khongCo->setVisible(panel.danhSach->count() == 0);
}

void TraCapDialog::choose(Panel& panel, QListWidgetItem* row)
{
    // The key is copied out before fillList() runs, since clearing the list deletes the clicked
    // row.
    const std::string key = row->data(kKeyRole).toString().toStdString();
    if (key == panel.chon) {
        return;  // the chosen item keeps what was typed for it
    }
    panel.chon = key;
    // Criterion inputs are matched to criteria by position, so those of the previous item would
    // land on unrelated criteria of the new one.
    panel.chonTieuChi.clear();
    fillList(panel);
    showItem(panel);
    inputsChanged();
}

// Rebuilds the item part for the chosen key and hides it when there is none. It creates value
// boxes and empty cells only; threshold texts, colours and the panel's result come from refresh(),
// which the caller has to run afterwards.
void TraCapDialog::showItem(Panel& panel)
{
    const MucCap* item = duLieuCap().timMuc(panel.chon);
    panel.boChon->setVisible(item != nullptr);
    panel.muc->setVisible(item != nullptr);
    // The value boxes belong to the table and are deleted with its rows, so the pointers to them
    // are dropped first.
    panel.giaTri.clear();
    panel.tieuChi->setRowCount(0);
    if (panel.nhomChay != nullptr) {
        // Hiding the checkbox keeps its tick, and refresh() and dauVao() read it whether it is
        // visible or not.
        panel.nhomChay->setVisible(item != nullptr && item->ma == "2.1");
    }
    if (item == nullptr) {
        return;
    }
    // Brings the saved inputs to one entry per criterion, as the indexing below and in refresh()
    // requires. With 1 saved entry and 3 criteria, the first is kept and two blank ones are added.
    panel.chonTieuChi.resize(item->tieuChi.size());
    panel.ten->setText(qs(item->ma) + QStringLiteral(" ") + qs(item->ten));
    panel.ghiChu->setText(QStringLiteral("Ghi chú: ") + qs(item->ghiChu));
    panel.ghiChu->setVisible(!item->ghiChu.empty());
    panel.moiQuyMo->setVisible(item->moiQuyMo.has_value());
    panel.tieuChi->setVisible(!item->moiQuyMo && !item->tieuChi.empty());
    // An item with one level for every scale gets no rows and no value boxes; refresh() skips its
    // cell loop on the same condition.
    if (item->moiQuyMo) {
        panel.moiQuyMo->setText(QStringLiteral("Cấp ") + qs(tenCotCap(*item->moiQuyMo)) +
                                QStringLiteral(" với mọi quy mô."));
        return;
    }
    panel.tieuChi->setRowCount(static_cast<int>(item->tieuChi.size()));
    for (std::size_t r = 0; r < item->tieuChi.size(); ++r) {
        const TieuChiCap& criterion = item->tieuChi[r];
        const int row = static_cast<int>(r);
        auto* name = new QTableWidgetItem(qs(criterion.ten));
        name->setFlags(Qt::ItemIsEnabled);
        panel.tieuChi->setItem(row, 0, name);
        QLineEdit* value = nullptr;
        if (anyNumeric(criterion)) {
            value = new QLineEdit(qs(panel.chonTieuChi[r].go));
            value->setPlaceholderText(QStringLiteral("Gõ số"));
            // The row index is captured by value and stays right because the boxes are recreated
            // whenever another item is shown. The text is stored trimmed but otherwise as typed,
            // so an invalid number is kept and marked by refresh().
            connect(value, &QLineEdit::textEdited, this, [this, &panel, r](const QString& text) {
                panel.chonTieuChi[r].go = text.trimmed().toStdString();
                inputsChanged();
            });
            panel.tieuChi->setCellWidget(row, 1, value);
        } else {
            auto* hint = new QTableWidgetItem(QStringLiteral("Bấm ô"));
            hint->setFlags(Qt::ItemIsEnabled);
            hint->setForeground(QColor(0x75, 0x75, 0x75));
            panel.tieuChi->setItem(row, 1, hint);
        }
        // Pushed for every criterion, null included, so that giaTri[r] always belongs to criterion
        // r.
        panel.giaTri.push_back(value);
        // A cell is created even for a level without a threshold, because refresh() uses each cell
        // without a null check. Only cells with a threshold get the tooltip, matching the ones
        // clickThreshold() accepts.
        for (std::size_t c = 0; c < criterion.o.size(); ++c) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setTextAlignment(Qt::AlignCenter);
            if (criterion.o[c]) {
                cell->setToolTip(QStringLiteral("Bấm để chọn ô này"));
            }
            panel.tieuChi->setItem(row, kFirstLevelColumn + static_cast<int>(c), cell);
        }
    }
}

void TraCapDialog::clickThreshold(Panel& panel, int row, int column)
{
    const MucCap* item = duLieuCap().timMuc(panel.chon);
    // Columns 0 and 1 give -2 and -1 and are rejected below; column 2 gives level 0 and column 6
    // gives level 4. The range checks come before the threshold is looked up, so no index goes out
    // of bounds.
    const int level = column - kFirstLevelColumn;
    if (item == nullptr || row < 0 || level < 0 || level > 4 ||
        static_cast<std::size_t>(row) >= item->tieuChi.size() ||
        !item->tieuChi[static_cast<std::size_t>(row)].o[static_cast<std::size_t>(level)]) {
        return;
    }
    std::optional<int>& chosen = panel.chonTieuChi[static_cast<std::size_t>(row)].cot;
    // A second click on the chosen cell takes the choice back: with level 3 chosen, clicking
    // column 5 clears it, while clicking column 4 moves it to level 2. A typed value for the row
    // is left as it is.
    chosen = chosen == level ? std::nullopt : std::optional<int>(level);
    inputsChanged();
}

sheets::TraCapDaLuu TraCapDialog::dauVao() const
{
    sheets::TraCapDaLuu out;
    out.mucI = panels_[0].chon;
    out.chonI = panels_[0].chonTieuChi;
    out.mucII = panels_[1].chon;
    out.chonII = panels_[1].chonTieuChi;
    out.nhomChay = panels_[1].nhomChay->isChecked();
    return out;
}

int TraCapDialog::capChon() const
{
    // The index is the level itself, because fillLevels() adds one entry per level in order.
    // Sorting or filtering the selector would break this.
    return capApDung_->currentIndex();
}

void TraCapDialog::inputsChanged()
{
    // The pick has to go before refresh(), which hands it to the preselection; otherwise a level
    // picked for the earlier inputs would still be passed on.
    pick_.reset();
    refresh();
}

void TraCapDialog::refresh()
{
    // One height limit serves both panels and goes into the level calculation as well as the
    // displayed thresholds, so the cells show the limits the result was computed with.
    const Decimal h = chieuCaoGioiHan(panels_[1].nhomChay->isChecked());
    for (Panel& panel : panels_) {
        const MucCap* item = duLieuCap().timMuc(panel.chon);
        if (item == nullptr) {
            continue;
        }
        const KetQuaCap result = capTheoMuc(*item, panel.chonTieuChi, h);
        panel.ketQua->setText(qs(moTaCapTheoMuc(result)));
        for (std::size_t r = 0; r < item->tieuChi.size() && !item->moiQuyMo; ++r) {
            const int row = static_cast<int>(r);
            if (QLineEdit* value = panel.giaTri[r]) {
                // The result's lists may be shorter than the criteria, so the size is checked
                // before indexing, here and for the deciding column.
                const bool wrong = r < result.loi.size() && result.loi[r];
                value->setProperty("loi", wrong);
                value->setStyleSheet(wrong ? kError : QString());
            }
            for (std::size_t c = 0; c < 5; ++c) {
                QTableWidgetItem* cell =
                    panel.tieuChi->item(row, kFirstLevelColumn + static_cast<int>(c));
                const std::optional<std::string>& threshold = item->tieuChi[r].o[c];
                cell->setText(threshold ? qs(nguongHienThi(*threshold, h)) : QString());
                // Green marks the cell that decides the criterion's level and bold marks the one
                // the user clicked; they can differ. A deciding level of 2 colours column 4,
                // headed "II".
                const bool deciding =
                    r < result.quyetDinh.size() && result.quyetDinh[r] == static_cast<int>(c);
                cell->setBackground(deciding ? QColor(0xc8, 0xe6, 0xc9) : QBrush());
                cell->setData(Qt::UserRole, deciding);
                QFont font = cell->font();
                font.setBold(panel.chonTieuChi[r].cot == static_cast<int>(c));
                cell->setFont(font);
            }
        }
        panel.tieuChi->resizeRowsToContents();
    }
    // The overall result is computed from dauVao(), the same inputs apDung() stores, rather than
    // from the panel results above.
    const sheets::KetQuaTraCap result = sheets::tinhTraCap(dauVao());
    tongKet_->setText(qs(sheets::dongKetQuaTraCap(result)));
    fillLevels(result);
}

void TraCapDialog::fillLevels(const sheets::KetQuaTraCap& result)
{
    // Clearing and refilling moves the current index through passing values, which listeners
    // should not see.
    const QSignalBlocker quiet(capApDung_);
    capApDung_->clear();
    for (std::size_t c = 0; c < capTmdt().size(); ++c) {
        QString name = qs(capTmdt()[c].ten);
        if (result.cap == static_cast<int>(c)) {
            name += QStringLiteral(" (theo tra cứu)");
        }
        capApDung_->addItem(name);
    }
    capApDung_->setCurrentIndex(
        sheets::capChonSan(pick_, result.cap, store_.hienTai().get("tmdt")));
}

void TraCapDialog::apDung()
{
    // The level and inputs are read before the store changes and captured by value, so the change
    // function does not depend on the dialog's widgets.
    const int level = capChon();
    const sheets::TraCapDaLuu inputs = dauVao();
    store_.doi([level, inputs](
                   const json::Value& duAn) { return sheets::apDungTraCap(duAn, level, inputs); },
               std::string(sheets::kTheTraCap));
    closeFrame();
}

TraCapDialog* moTraCap(QWidget* window, DocumentStore& store)
{
    auto* dialog = new TraCapDialog(window, store);
    dialog->open();
    return dialog;
}

}  // namespace velor::ui
