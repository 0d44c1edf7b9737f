/*
 * Lets the user pick a design option for the project and writes it, with a label, into the
 * document. The report type and two checkboxes form the conditions; from them fillOptions obtains
 * the list of options and a recommended one, and refresh shows the cost notes and checks for the
 * option in view. chon_ holds an explicit choice and is null while the recommendation merely
 * stands in for it. A changed condition drops the choice and rebuilds the list, so fillOptions
 * must run before refresh, which expects one radio button per option. Nothing reaches the store
 * until apDung.
 */
#include "ui/loai_thiet_ke_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/costs/canh_bao_chi_phi.h"
#include "core/costs/cap_cong_trinh.h"
#include "core/costs/tong_muc.h"
#include "ui/chon_chi_phi_dialog.h"
#include "ui/dialog_texts.h"
#include "ui/document_store.h"
#include "ui/table_rows.h"

namespace velor::ui {
namespace {

// The text is converted before the first letter is raised, because a letter such as "đ" takes two
// bytes in UTF-8 but is one QString character. Empty text stays empty.
QString capitalised(std::string_view text)
{
    QString out = qs(text);
    if (!out.isEmpty()) {
        out[0] = out[0].toUpper();
    }
    return out;
}

// "Thiết kế cơ sở → Thiết kế bản vẽ thi công"
QString stepsOf(const PhuongAnThietKe& option)
{
    QStringList steps;
    for (const std::string_view step : option.buoc) {
        steps << capitalised(step);
    }
    return steps.join(QStringLiteral(" → "));
}

}  // namespace

LoaiThietKeDialog::LoaiThietKeDialog(QWidget* window, DocumentStore& store,
                                     const Decimal& tongMucSauThue)
    : DialogFrame(window, QStringLiteral("Loại thiết kế"),
                  QStringLiteral("Số bước thiết kế theo Luật Xây dựng số 135/2025/QH15 và Nghị "
                                 "định 217/2026/NĐ-CP; chi phí thiết kế theo Thông tư "
                                 "38/2026/TT-BXD. Người quyết định đầu tư quyết định số bước "
                                 "(khoản 2 Điều 16 NĐ 217/2026)."),
                  DialogSize::RatRong),
      store_(store)
{
    const json::Value& tmdt = store.hienTai().get("tmdt");
    const sheets::ThietKeDaLuu saved = sheets::docTraThietKe(tmdt, tongMucSauThue);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* reportRow = new QHBoxLayout;
    reportRow->addWidget(new QLabel(QStringLiteral("Báo cáo lập"), box()));
    baoCao_ = new QComboBox(box());
    baoCao_->setObjectName(QStringLiteral("baoCao"));
    for (const LuaChonCap& option : duLieuCap().luaChon("baoCao")) {
        baoCao_->addItem(qs(option.ten), qs(option.khoa));
    }
    // findData gives -1 when the saved key is not among the entries; the first entry is taken
    // then.
    baoCao_->setCurrentIndex(std::max(0, baoCao_->findData(qs(saved.dieuKien.baoCao))));
    reportRow->addWidget(baoCao_, 1);
    left->addLayout(reportRow);
    left->addWidget(nhanXuongDong(
        qs(sheets::tongMucDangTinh(tongMucSauThue)) +
            QStringLiteral(". Không quá 40 tỷ đồng (không gồm bồi thường, giải phóng mặt bằng, "
                           "tiền sử dụng đất) chỉ cần lập Báo cáo kinh tế - kỹ thuật (khoản 2 Điều "
                           "27 NĐ 217/2026); người quyết định đầu tư vẫn được cho lập Báo cáo "
                           "nghiên cứu khả thi (khoản 3 Điều 27)."),
        box()));
    coCongNghe_ = new QCheckBox(QStringLiteral("Dự án có thiết kế công nghệ (mới được lập thiết "
                                               "kế FEED, khoản 1 Điều 21 NĐ 217/2026)"),
                                box());
    coCongNghe_->setObjectName(QStringLiteral("coCongNghe"));
    coCongNghe_->setChecked(saved.dieuKien.coCongNghe);
    left->addWidget(coCongNghe_);
    phucTap_ = new QCheckBox(
        QStringLiteral("Công trình quy mô lớn, kỹ thuật phức tạp, cần bước thiết kế kỹ thuật"),
        box());
    phucTap_->setObjectName(QStringLiteral("phucTap"));
    phucTap_->setChecked(saved.dieuKien.phucTap);
    left->addWidget(phucTap_);
    lyDo_ = nhanXuongDong(QString(), box());
    lyDo_->setObjectName(QStringLiteral("lyDo"));
    left->addWidget(lyDo_);
    left->addWidget(new QLabel(QStringLiteral("Ghi vào ô Loại thiết kế"), box()));
    loaiThietKe_ = new QLineEdit(box());
    loaiThietKe_->setObjectName(QStringLiteral("loaiThietKe"));
    left->addWidget(loaiThietKe_);
    left->addStretch(1);
    columns->addLayout(left, 4);

    auto* right = new QVBoxLayout;
    phuongAn_ = new QTableWidget(0, 3, box());
    phuongAn_->setObjectName(QStringLiteral("phuongAn"));
    phuongAn_->setHorizontalHeaderLabels(
        {QStringLiteral("Phương án"), QStringLiteral("Các bước"), QStringLiteral("Căn cứ")});
    phuongAn_->verticalHeader()->hide();
    phuongAn_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The ticked radio button shows the choice, so the table needs no selection of its own.
    phuongAn_->setSelectionMode(QAbstractItemView::NoSelection);
    phuongAn_->setWordWrap(true);
    phuongAn_->setTextElideMode(Qt::ElideNone);
    phuongAn_->setColumnWidth(0, 190);
    phuongAn_->setColumnWidth(2, 260);
    phuongAn_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    phuongAn_->setMinimumHeight(250);
    fitRowsToText(phuongAn_);
    // A click on the text of a row chooses it just as its radio button does; both paths hand the
    // row number to chon.
    connect(phuongAn_, &QTableWidget::cellClicked, this, [this](int row, int) { chon(row); });
    right->addWidget(phuongAn_);
    // The button ids in this group are table row numbers, equal to indexes into goiY_.phuongAn.
    radios_ = new QButtonGroup(this);
    connect(radios_, &QButtonGroup::idClicked, this, [this](int row) { chon(row); });
    // The notes and checks scroll when the window is short of room for them.
    auto* notesPart = new QWidget;
    auto* notes = new QVBoxLayout(notesPart);
    notes->setContentsMargins(0, 0, 0, 0);
    auto* costs =
        new QLabel(QStringLiteral("Chi phí theo Thông tư 38/2026/TT-BXD Phụ lục VIII"), notesPart);
    costs->setStyleSheet(QStringLiteral("font-weight: bold"));
    notes->addWidget(costs);
    ghiChuChiPhi_ = nhanXuongDong(QString(), notesPart);
    ghiChuChiPhi_->setObjectName(QStringLiteral("ghiChuChiPhi"));
    notes->addWidget(ghiChuChiPhi_);
    auto* check = new QLabel(QStringLiteral("Đối chiếu các khoản chi phí đang bật"), notesPart);
    check->setStyleSheet(QStringLiteral("font-weight: bold"));
    notes->addWidget(check);
    doiChieu_ = nhanXuongDong(QString(), notesPart);
    doiChieu_->setObjectName(QStringLiteral("doiChieu"));
    doiChieu_->setTextFormat(Qt::RichText);
    notes->addWidget(doiChieu_);
    notes->addStretch(1);
    auto* scroll = new QScrollArea(box());
    scroll->setMinimumHeight(260);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of notesPart, which was created without a parent.
    scroll->setWidget(notesPart);
    right->addWidget(scroll, 1);
    columns->addLayout(right, 6);
    body()->addLayout(columns);

    connect(addButton(QStringLiteral("Áp dụng"), true), &QPushButton::clicked, this,
            [this] { apDung(); });
    connect(addButton(QStringLiteral("Hủy")), &QPushButton::clicked, this,
            [this] { closeFrame(); });

    // The saved option can only be looked up once the list for the restored conditions exists. If
    // it is not in that list, chon_ stays null and the recommendation is shown.
    fillOptions();
    for (const PhuongAnThietKe* option : goiY_.phuongAn) {
        if (option->ma == saved.phuongAn) {
            chon_ = option;
        }
    }
    refresh();
    // A label already in the document is kept, even if it differs from the option's own; only an
    // empty one is filled from the option in view.
    const std::string_view label = tmdt.get("loaiThietKe").stringOr();
    loaiThietKe_->setText(label.empty() && phuongAnXem() != nullptr ? qs(phuongAnXem()->nhan())
                                                                    : qs(label));
    // Connected last, so that restoring the saved conditions above does not run conditionsChanged,
    // which would drop the saved choice and overwrite the label.
    connect(baoCao_, &QComboBox::currentIndexChanged, this, [this] { conditionsChanged(); });
    connect(coCongNghe_, &QCheckBox::toggled, this, [this] { conditionsChanged(); });
    connect(phucTap_, &QCheckBox::toggled, this, [this] { conditionsChanged(); });
}

// Reads the conditions from the widgets. A checkbox that fillOptions has disabled keeps its tick,
// and that tick is still reported here.
DieuKienThietKe LoaiThietKeDialog::conditions() const
{
    DieuKienThietKe d;
    d.baoCao = baoCao_->currentData().toString().toStdString();
    d.coCongNghe = coCongNghe_->isChecked();
    d.phucTap = phucTap_->isChecked();
    return d;
}

// Only an explicit choice is recorded. While the recommendation merely stands in, phuongAn keeps
// its default value.
sheets::ThietKeDaLuu LoaiThietKeDialog::thietKe() const
{
    sheets::ThietKeDaLuu out;
    out.dieuKien = conditions();
    if (chon_ != nullptr) {
        out.phuongAn = std::string(chon_->ma);
    }
    return out;
}

// The option that notes, checks and label are about: the explicit choice if there is one, else the
// recommendation. Can be null when there is neither, so callers check it.
const PhuongAnThietKe* LoaiThietKeDialog::phuongAnXem() const
{
    return chon_ != nullptr ? chon_ : goiY_.goiY;
}

// Rebuilds the table and the radio buttons from the current conditions. It leaves chon_ alone and
// ticks nothing; callers settle chon_ and then call refresh.
void LoaiThietKeDialog::fillOptions()
{
    const DieuKienThietKe d = conditions();
    const bool brief = d.baoCao == "bcktkt";
    // Both checkboxes are locked for the report type "bcktkt" and unlocked for the others.
    coCongNghe_->setEnabled(!brief);
    phucTap_->setEnabled(!brief);
    goiY_ = goiYThietKe(d);
    lyDo_->setText(qs(goiY_.lyDo));
    // The old buttons outlive this call, since the table deletes its cell widgets later. Left in
    // the group, they would share ids 0, 1, … with the new ones, and button(id) in refresh could
    // find an old one.
    for (QAbstractButton* radio : radios_->buttons()) {
        radios_->removeButton(radio);
    }
    for (int row = 0; row < phuongAn_->rowCount(); ++row) {
        if (QWidget* old = phuongAn_->cellWidget(row, 0)) {
            old->hide();  // deleted later; not to be drawn under the new one meanwhile
        }
        phuongAn_->removeCellWidget(row, 0);
    }
    // Going through zero rows drops the old text items as well before the new rows are made.
    phuongAn_->setRowCount(0);
    phuongAn_->setRowCount(static_cast<int>(goiY_.phuongAn.size()));
    for (std::size_t i = 0; i < goiY_.phuongAn.size(); ++i) {
        const PhuongAnThietKe& option = *goiY_.phuongAn[i];
        const int row = static_cast<int>(i);
        // An option with two entries in buoc reads "Thiết kế 2 bước", followed by " (gợi ý)" when
        // it is the recommended one.
        QString name = QStringLiteral("Thiết kế ") + QString::number(option.buoc.size()) +
                       QStringLiteral(" bước");
        // Compared by address: the recommendation is recognised as the same object that the list
        // points to.
        if (&option == goiY_.goiY) {
            name += QStringLiteral(" (gợi ý)");
        }
        auto* radio = new QRadioButton(name);
        radio->setObjectName(qs(option.ma));
        radios_->addButton(radio, row);
        // The table takes ownership of the radio button; the button group only tracks it.
        phuongAn_->setCellWidget(row, 0, radio);
        phuongAn_->setItem(row, 1, new QTableWidgetItem(stepsOf(option)));
        phuongAn_->setItem(row, 2, new QTableWidgetItem(capitalised(option.canCu)));
    }
    // Row heights depend on the wrapped text, so this comes after all cells are filled.
    phuongAn_->resizeRowsToContents();
}

// The earlier choice belonged to the old list, so it is cleared before the new one is built. The
// label then takes the new recommendation's text, replacing whatever was typed; with no
// recommendation the text stays.
void LoaiThietKeDialog::conditionsChanged()
{
    chon_ = nullptr;
    fillOptions();
    refresh();
    if (phuongAnXem() != nullptr) {
        loaiThietKe_->setText(qs(phuongAnXem()->nhan()));
    }
}

// Makes the option of a row the explicit choice, even if it was already in view as the
// recommendation. The label is overwritten, so wording of the user's own has to be typed after
// choosing. A row outside the list is ignored.
void LoaiThietKeDialog::chon(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= goiY_.phuongAn.size()) {
        return;
    }
    chon_ = goiY_.phuongAn[static_cast<std::size_t>(row)];
    refresh();
    loaiThietKe_->setText(qs(chon_->nhan()));
}

// Shows the state without changing it. The radio buttons follow chon_ alone, so a recommendation
// is described in the notes but not ticked.
void LoaiThietKeDialog::refresh()
{
    for (std::size_t i = 0; i < goiY_.phuongAn.size(); ++i) {
        QAbstractButton* radio = radios_->button(static_cast<int>(i));
        const QSignalBlocker quiet(radio);
        // An exclusive group does not let its ticked button be unticked directly; ticking another
        // one does that. With chon_ null this still leaves none ticked, because the buttons have
        // then just been created by fillOptions.
        radio->setChecked(goiY_.phuongAn[i] == chon_);
    }
    const PhuongAnThietKe* option = phuongAnXem();
    // Without an option there is nothing to describe, and texts from an earlier option must not
    // remain.
    if (option == nullptr) {
        ghiChuChiPhi_->clear();
        doiChieu_->clear();
        return;
    }
    QStringList notes;
    for (const std::string& note : ghiChuChiPhiThietKe(*option)) {
        notes << QStringLiteral("• ") + qs(note);
    }
    ghiChuChiPhi_->setText(notes.join(QLatin1Char('\n')));
    // The costs come from the store's current document, and their codes are checked against the
    // option in view, which may be only the recommendation.
    const json::Value& tmdt = store_.hienTai().get("tmdt");
    std::vector<std::string> chosen;
    for (const KhoanTmdt* cost : chiPhiDaChon(tmdt)) {
        chosen.emplace_back(cost->ma);
    }
    const std::vector<CanhBaoChiPhi> warnings = canhBaoChiPhi(chosen, option, tmdt.get("heSo"));
    if (warnings.empty()) {
        doiChieu_->setText(QStringLiteral("Các khoản chi phí đang bật khớp phương án này."));
        return;
    }
    doiChieu_->setText(danhSachCanhBao(warnings));
}

// Writes the conditions, the option and the label in a single store change. When no row was
// chosen, the label can still name the recommendation while the design carries no explicit option.
void LoaiThietKeDialog::apDung()
{
    const sheets::ThietKeDaLuu design = thietKe();
    const std::string label = loaiThietKe_->text().toStdString();
    // Both values are captured by copy, so the change function does not read the dialog's widgets.
    store_.doi([design, label](
                   const json::Value& duAn) { return sheets::apDungThietKe(duAn, design, label); },
               std::string(sheets::kTheThietKe));
    closeFrame();
}

LoaiThietKeDialog* moLoaiThietKe(QWidget* window, DocumentStore& store, const TraMa& traMa)
{
    // The total is worked out once, on opening. The constructor uses it to read the saved design
    // and to word the note on the limit; it is not recalculated while the dialog is open.
    const Decimal total = tongMucDuAn(store.hienTai(), traMa)->sau;
    auto* dialog = new LoaiThietKeDialog(window, store, total);
    dialog->open();
    return dialog;
}

}  // namespace velor::ui
