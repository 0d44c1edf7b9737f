/*
 * Lets the user set the conditions that decide how a project is appraised, shows the steps and the
 * legal basis that follow, and writes the outcome to the document. The constructor fills the
 * widgets from the document's "tmdt" part; from then on the widgets themselves hold the
 * conditions, and dieuKien() reads them back whenever they are needed. A changed condition goes
 * through conditionsChanged() to refresh(), which works out the steps anew with cacBuocThamDinh();
 * a changed report first passes through reportChanged(), which also rebuilds the design list. The
 * document stays as it was until apDung() hands the store one change holding the conditions and
 * both texts.
 */
#include "ui/cach_tham_dinh_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/costs/cap_cong_trinh.h"
#include "core/costs/danh_muc_tmdt.h"
#include "core/costs/tong_muc.h"
#include "sheets/tmdt_tra_cuu.h"
#include "ui/dialog_texts.h"
#include "ui/document_store.h"
#include "ui/table_rows.h"

namespace velor::ui {
namespace {

// Reads the key kept as the item's data, not the label on screen. With no current item the data is
// invalid and the key comes out as empty text.
std::string keyOf(const QComboBox* box)
{
    return box->currentData().toString().toStdString();
}

// The level in use, as its selector on the sheet sets it.
std::optional<int> levelInUse(const json::Value& tmdt)
{
    // An empty level counts as "III", so a project whose level was never set is still appraised at
    // a definite one.
    const std::string_view cap = tmdt.get("cap").stringOr();
    return cotCuaCap(cap.empty() ? std::string_view("III") : cap);
}

}  // namespace

// Building order matters: refresh() reads all the condition widgets and writes to the label, the
// table and the heading, so it must first run after they all exist. For that reason each condition
// widget gets its starting value before its signal is connected.
CachThamDinhDialog::CachThamDinhDialog(QWidget* window, DocumentStore& store,
                                       const Decimal& tongMucSauThue)
    : DialogFrame(window, QStringLiteral("Cách thẩm định"),
                  QStringLiteral("Theo Luật Xây dựng số 135/2025/QH15 và Nghị định 217/2026/NĐ-CP "
                                 "(hiệu lực 01/7/2026). Kết quả là gợi ý kèm căn cứ, đối chiếu văn "
                                 "bản trước khi trình."),
                  DialogSize::RatRong),
      store_(store)
{
    const json::Value& tmdt = store.hienTai().get("tmdt");
    loai_ = std::string(tmdt.get("loai").stringOr());
    if (loai_.empty()) {
        loai_ = "dan-dung";
    }
    // The kind of work and the level are read once here. The dialog offers no field for them, and
    // every later calculation uses these two values.
    cap_ = levelInUse(tmdt);
    const DieuKienThamDinh saved = docDieuKienThamDinh(tmdt.get("traThamDinh"), tongMucSauThue);

    auto* columns = new QHBoxLayout;
    auto* left = new QGridLayout;
    int row = 0;
    // Both cells share one row because only the second call advances `row`; the order of the calls
    // is therefore the order on screen.
    const auto addRow = [&](const QString& label, QWidget* field) {
        left->addWidget(nhanXuongDong(label, box()), row, 0);
        left->addWidget(field, row++, 1);
    };
    nguonVon_ = choices("nguonVon", saved.nguonVon);
    addRow(QStringLiteral("Loại dự án theo nguồn vốn"), nguonVon_);
    baoCao_ = choices("baoCao", saved.baoCao);
    addRow(QStringLiteral("Báo cáo lập"), baoCao_);
    left->addWidget(
        nhanXuongDong(
            qs(sheets::tongMucDangTinh(tongMucSauThue)) +
                QStringLiteral(". Dự án tổng mức không quá 40 tỷ đồng (không gồm bồi thường, "
                               "giải phóng mặt bằng, tiền sử dụng đất), dự án tôn giáo, sửa "
                               "chữa bảo trì nhóm C… chỉ cần lập Báo cáo kinh tế - kỹ thuật "
                               "(khoản 2 Điều 27 NĐ 217/2026)."),
            box()),
        row++, 0, 1, 2);
    nguoiQuyetDinh_ = choices("nguoiQuyetDinh", saved.nguoiQuyetDinh);
    addRow(QStringLiteral("Người quyết định đầu tư"), nguoiQuyetDinh_);
    linhVuc_ = choices("linhVuc", saved.linhVuc);
    addRow(QStringLiteral("Lĩnh vực"), linhVuc_);
    anhHuong_ = new QComboBox(box());
    anhHuong_->setObjectName(QStringLiteral("maAnhHuong"));
    // The empty key stands for no listed work; refresh() tests for it to decide whether the level
    // label says anything about the list.
    anhHuong_->addItem(QStringLiteral("Không thuộc danh mục"), QString());
    for (const CongTrinhAnhHuong& entry : duLieuCap().anhHuong()) {
        anhHuong_->addItem(qs(entry.nhan()), qs(entry.ma));
    }
    // findData() gives -1 for a code that is not in the list, and max(0, -1) then selects entry 0,
    // the one for no listed work.
    anhHuong_->setCurrentIndex(std::max(0, anhHuong_->findData(qs(saved.maAnhHuong))));
    anhHuong_->setMaximumWidth(420);
    connect(anhHuong_, &QComboBox::currentIndexChanged, this, [this] { conditionsChanged(); });
    addRow(QStringLiteral("Công trình ảnh hưởng lớn đến an toàn, lợi ích cộng đồng (Phụ lục IV NĐ "
                          "217/2026)"),
           anhHuong_);
    capLabel_ = nhanXuongDong(QString(), box());
    capLabel_->setObjectName(QStringLiteral("capDangDung"));
    addRow(QStringLiteral("Cấp công trình"), capLabel_);
    const auto tick = [&](const QString& label, const char* name, bool on) {
        auto* widget = new QCheckBox(label, box());
        widget->setObjectName(QString::fromUtf8(name));
        widget->setChecked(on);
        connect(widget, &QCheckBox::toggled, this, [this] { conditionsChanged(); });
        left->addWidget(widget, row++, 0, 1, 2);
        return widget;
    };
    quanTrongQG_ = tick(QStringLiteral("Dự án quan trọng quốc gia, do Quốc hội quyết định hoặc "
                                       "Quốc hội, Thủ tướng chấp thuận chủ trương đầu tư"),
                        "quanTrongQG", saved.quanTrongQG);
    haiTinh_ = tick(QStringLiteral("Đầu tư xây dựng trên địa bàn từ 02 tỉnh, thành phố trở lên"),
                    "haiTinh", saved.haiTinh);
    trongKhu_ = tick(QStringLiteral("Trong khu công nghiệp, khu chế xuất, khu công nghệ cao, khu "
                                    "kinh tế"),
                     "trongKhu", saved.trongKhu);
    haNoiHcm_ = tick(QStringLiteral("Trên địa bàn Hà Nội hoặc Thành phố Hồ Chí Minh"), "haNoiHcm",
                     saved.haNoiHcm);
    // `row` now points just past the last field, so this empty row takes the spare height and the
    // fields stay packed at the top.
    left->setRowStretch(row, 1);
    left->setColumnStretch(1, 1);
    columns->addLayout(left, 5);

    auto* right = new QVBoxLayout;
    buoc_ = new QTableWidget(0, 3, box());
    buoc_->setObjectName(QStringLiteral("buocThamDinh"));
    buoc_->setHorizontalHeaderLabels({QStringLiteral("Bước"),
                                      QStringLiteral("Ai thẩm định, thẩm tra"),
                                      QStringLiteral("Căn cứ")});
    buoc_->verticalHeader()->hide();
    buoc_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    buoc_->setSelectionMode(QAbstractItemView::NoSelection);
    buoc_->setWordWrap(true);
    buoc_->setColumnWidth(0, 150);
    buoc_->setColumnWidth(2, 170);
    buoc_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    buoc_->setMinimumHeight(300);
    fitRowsToText(buoc_);
    right->addWidget(buoc_, 1);
    right->addWidget(new QLabel(QStringLiteral("Ghi vào ô Cách thẩm định"), box()));
    cachThamDinh_ = new QLineEdit(box());
    cachThamDinh_->setObjectName(QStringLiteral("cachThamDinh"));
    // textEdited fires for the user's typing but not for setText(), so the summary written by
    // refresh() is not mistaken for the user's own words.
    connect(cachThamDinh_, &QLineEdit::textEdited, this, [this] { typedOwn_ = true; });
    right->addWidget(cachThamDinh_);
    right->addWidget(new QLabel(QStringLiteral("Ghi vào ô Loại thiết kế"), box()));
    loaiThietKe_ = new QComboBox(box());
    loaiThietKe_->setObjectName(QStringLiteral("loaiThietKe"));
    loaiThietKe_->setEditable(true);
    // The user may type a design type that is not offered; NoInsert keeps Enter from adding that
    // text to the list.
    loaiThietKe_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& label : sheets::nhanThietKeCuaBaoCao(saved.baoCao)) {
        loaiThietKe_->addItem(qs(label));
    }
    const std::string_view design = tmdt.get("loaiThietKe").stringOr();
    loaiThietKe_->setCurrentText(design.empty() ? loaiThietKe_->itemText(0) : qs(design));
    right->addWidget(loaiThietKe_);
    columns->addLayout(right, 6);
    body()->addLayout(columns);

    connect(addButton(QStringLiteral("Áp dụng"), true), &QPushButton::clicked, this,
            [this] { apDung(); });
    connect(addButton(QStringLiteral("Hủy")), &QPushButton::clicked, this,
            [this] { closeFrame(); });
    // Connected this late because reportChanged() needs the design box, which is created long
    // after the report box.
    connect(baoCao_, &QComboBox::currentIndexChanged, this, [this] { reportChanged(); });
    refresh();
    // A text the user wrote into the heading stays until the conditions change.
    const std::string_view appraisal = tmdt.get("cachThamDinh").stringOr();
    if (!appraisal.empty()) {
        cachThamDinh_->setText(qs(appraisal));
        // The saved text counts as the user's own only if it differs from the summary the restored
        // conditions give.
        typedOwn_ = cachThamDinh_->text() != qs(cacBuocThamDinh(dieuKien(), loai_, cap_).tomTat);
    }
}

// `field` serves twice: as the widget's object name and as the name of the option list to load. A
// saved key that is not among the options falls back to the first one.
QComboBox* CachThamDinhDialog::choices(const char* field, const std::string& current)
{
    auto* widget = new QComboBox(box());
    widget->setObjectName(QString::fromUtf8(field));
    for (const LuaChonCap& option : duLieuCap().luaChon(field)) {
        widget->addItem(qs(option.ten), qs(option.khoa));
    }
    widget->setCurrentIndex(std::max(0, widget->findData(qs(current))));
    // The report box is left out because its own handler already ends in conditionsChanged();
    // connecting it here too would refresh twice for one change. The string_view makes this a
    // comparison of text, not of pointers.
    if (std::string_view(field) != "baoCao") {
        connect(widget, &QComboBox::currentIndexChanged, this, [this] { conditionsChanged(); });
    }
    return widget;
}

// Both refresh() and apDung() take the conditions from here, so what is saved is what the steps on
// screen were worked out from.
DieuKienThamDinh CachThamDinhDialog::dieuKien() const
{
    DieuKienThamDinh d;
    d.nguonVon = keyOf(nguonVon_);
    d.baoCao = keyOf(baoCao_);
    d.nguoiQuyetDinh = keyOf(nguoiQuyetDinh_);
    d.linhVuc = keyOf(linhVuc_);
    d.maAnhHuong = keyOf(anhHuong_);
    d.quanTrongQG = quanTrongQG_->isChecked();
    d.haiTinh = haiTinh_->isChecked();
    d.trongKhu = trongKhu_->isChecked();
    d.haNoiHcm = haNoiHcm_->isChecked();
    return d;
}

void CachThamDinhDialog::conditionsChanged()
{
    // Must come before refresh(), which writes the new summary only while this flag is off; a
    // changed condition thus replaces a typed heading.
    typedOwn_ = false;
    refresh();
}

// Another report offers other design options: the design text starts on its first.
void CachThamDinhDialog::reportChanged()
{
    // Holds back the box's signals until the method returns, as clearing and refilling would
    // otherwise announce passing selections.
    const QSignalBlocker quiet(loaiThietKe_);
    // Clearing also drops a design text the user typed, since it belonged to the previous report.
    loaiThietKe_->clear();
    for (const std::string& label : sheets::nhanThietKeCuaBaoCao(keyOf(baoCao_))) {
        loaiThietKe_->addItem(qs(label));
    }
    loaiThietKe_->setCurrentIndex(0);
    conditionsChanged();
}

// Brings the level label, the step table and the heading in line with the widgets. The design text
// is left alone; only reportChanged() resets it.
void CachThamDinhDialog::refresh()
{
    const DieuKienThamDinh d = dieuKien();
    const KetQuaThamDinh result = cacBuocThamDinh(d, loai_, cap_);
    QString level = qs(sheets::tenCapHoacChua(cap_)) +
                    QStringLiteral(" (đổi ở nút Tra cấp công trình hoặc ô Cấp công trình)");
    // Three cases follow: no work chosen adds nothing to the level; a chosen work below the list's
    // level adds a plain remark; one that reaches it adds its remark and turns the label bold red.
    const bool listed = !d.maAnhHuong.empty() && result.thuocDanhMuc;
    if (!d.maAnhHuong.empty()) {
        level += listed ? QStringLiteral(". Thuộc danh mục.")
                        : QStringLiteral(". Chưa tới cấp của danh mục.");
    }
    capLabel_->setText(level);
    // The empty style sheet takes the red off again once the work is no longer listed.
    capLabel_->setStyleSheet(listed ? QStringLiteral("color: #b71c1c; font-weight: bold")
                                    : QString());
    capLabel_->setProperty("canhBao", listed);
    // Going from five steps to three drops rows 3 and 4 with their items; in the rows that stay,
    // setItem() deletes the old item and the table owns the new one.
    buoc_->setRowCount(static_cast<int>(result.buoc.size()));
    for (std::size_t i = 0; i < result.buoc.size(); ++i) {
        const BuocThamDinh& step = result.buoc[i];
        const int row = static_cast<int>(i);
        buoc_->setItem(row, 0, new QTableWidgetItem(qs(step.ten)));
        buoc_->setItem(row, 1, new QTableWidgetItem(qs(step.noiDung)));
        buoc_->setItem(row, 2, new QTableWidgetItem(qs(step.canCu)));
    }
    // Comes after the texts are set, because the height of a wrapped row depends on its content.
    buoc_->resizeRowsToContents();
    if (!typedOwn_) {
        cachThamDinh_->setText(qs(result.tomTat));
    }
}

void CachThamDinhDialog::apDung()
{
    const DieuKienThamDinh d = dieuKien();
    const std::string appraisal = cachThamDinh_->text().toStdString();
    const std::string design = loaiThietKe_->currentText().toStdString();
    // The captures are copies, so the change needs no widget when it runs. It builds on the
    // document the store passes in, not on the one read when the dialog opened, so other edits are
    // kept.
    store_.doi(
        [d, appraisal, design](const json::Value& duAn) {
            return sheets::apDungThamDinh(duAn, d, appraisal, design);
        },
        std::string(sheets::kTheThamDinh));
    closeFrame();
}

CachThamDinhDialog* moCachThamDinh(QWidget* window, DocumentStore& store, const TraMa& traMa)
{
    // The total after tax is worked out once, on opening, and serves both to read the saved
    // conditions and for the note under the report field.
    const Decimal total = tongMucDuAn(store.hienTai(), traMa)->sau;
    auto* dialog = new CachThamDinhDialog(window, store, total);
    dialog->open();
    return dialog;
}

}  // namespace velor::ui
