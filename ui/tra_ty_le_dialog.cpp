/*
 * Looks percentages up for the conditions entered, shows them beside the rates applied, and saves
 * both in one change of the store. The constructor creates all widgets before it loads the stored
 * values, because recompute() needs every one of them. From then on a changed input leads to
 * recompute(), which reads the widgets afresh, repeats the lookup and decides on the error line
 * and the enabled buttons. The cost rows share one index across dong_, kKhoaTyLe and kTenKhoan.
 * Nothing reaches the store before dongY().
 */
#include "ui/tra_ty_le_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/costs/bang_tt36.h"
#include "core/costs/tong_hop_hang_muc.h"
#include "core/costs/tra_ty_le_tt36.h"
#include "core/costs/ty_le_chi_phi.h"
#include "core/number/number_text.h"
#include "ui/document_store.h"

namespace velor::ui {

namespace {

QString qs(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString shown(std::string_view canonical)
{
    return qs(percentText(canonical));
}

QLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Must stay in the order of kKhoaTyLe and of the cases in theoThuTu(), since rows are matched by
// index alone.
constexpr std::array<const char*, 5> kTenKhoan = {
    "Chi phí chung (C)",
    "Chi phí một số công việc không xác định được khối lượng từ thiết kế (TT)",
    "Thu nhập chịu thuế tính trước (TL)",
    "Thuế giá trị gia tăng (GTGT)",
    "Chi phí nhà tạm để ở và điều hành thi công (LT)",
};
// The row without a looked-up value. The code that fills or copies looked-up values skips this
// index, while its applied rate is checked and saved like the others.
constexpr std::size_t kGtgt = 3;

// The looked-up value of one row, in the order of kKhoaTyLe; VAT is never looked up.
const std::string* theoThuTu(const TyLeTT36::Bon& bon, std::size_t index)
{
    // Serves both the rates and their legal basis, which share one type. The pointer leads into
    // the argument, so it is good only as long as that result lives.
    switch (index) {
    case 0:
        return &bon.c;
    case 1:
        return &bon.tt;
    case 2:
        return &bon.tl;
    case 4:
        return &bon.lt;
    // Index 3 ends here, and callers take null to mean that there is nothing to show or compare.
    default:
        return nullptr;
    }
}

const QString kCam =
    QStringLiteral("QLineEdit { background: #ffe0b2; color: #4e2600; border: 1px solid #f57c00; }");

}  // namespace

TraTyLeDialog::TraTyLeDialog(QWidget* window, DocumentStore& store, const Decimal& tongG)
    : DialogFrame(window, QStringLiteral("Tra hệ số % theo TT36"),
                  QStringLiteral("Thông tư 36/2026/TT-BXD, Phụ lục III. Tra theo ngưỡng của bảng "
                                 "(không nội suy); ô áp dụng tô cam là khác số tra theo TT36."),
                  DialogSize::Rong),
      store_(store), quyMoDuAn_(qs(quyMoTyText(tongG)))
{
    buildConditions(tongG);
    buildRates();
    loi_ = new QLabel(box());
    loi_->setObjectName(QStringLiteral("loiTraCuu"));
    loi_->setWordWrap(true);
    loi_->setStyleSheet(QStringLiteral("color: #c62828; font-weight: bold;"));
    body()->addWidget(loi_);

    layHet_ = addButton(QStringLiteral("Lấy hết theo TT36"));
    connect(layHet_, &QPushButton::clicked, this, &TraTyLeDialog::layHetTheoTT36);
    // The frame lines its buttons up on the right; this one stands apart on the left.
    if (auto* row = qobject_cast<QBoxLayout*>(layHet_->parentWidget()->layout())) {
        row->removeWidget(layHet_);
        row->insertWidget(0, layHet_);
    }
    dongY_ = addButton(QStringLiteral("Đồng ý"), true);
    connect(dongY_, &QPushButton::clicked, this, &TraTyLeDialog::dongY);
    QPushButton* huy = addButton(QStringLiteral("Hủy"));
    connect(huy, &QPushButton::clicked, this, &DialogFrame::closeFrame);

    // Both buttons are often disabled here, which the window's style does not show by itself.
    box()->setStyleSheet(QStringLiteral(
        "QPushButton:disabled { color: rgba(128, 128, 128, 0.75); }"
        "QPushButton[vaiTro=\"chinh\"]:disabled { background: rgba(128, 128, 128, 0.3); "
        "border-color: transparent; color: rgba(255, 255, 255, 0.6); }"));
    // Comes after the buttons exist, so the edits made while loading already run recompute() on
    // half-loaded values; the call that follows settles the result.
    showInitial();
    // Still needed after loading: a field set to the text it already holds sends no signal, and
    // the type box is blocked there.
    recompute();
}

void TraTyLeDialog::buildConditions(const Decimal& tongG)
{
    QWidget* parent = box();
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);

    loai_ = new QComboBox(parent);
    loai_->setObjectName(QStringLiteral("loaiCongTrinh"));
    for (const LoaiCongTrinh& loai : loaiCongTrinh()) {
        // The key travels as item data. Lookup and saving use it and not the label, so a label can
        // be reworded without breaking saved conditions.
        loai_->addItem(qs(loai.ten), qs(loai.khoa));
    }
    grid->addWidget(wrapped(QStringLiteral("Loại công trình"), parent), 0, 0);
    grid->addWidget(loai_, 0, 1, 1, 2);

    quyMoTy_ = new QLineEdit(parent);
    quyMoTy_->setObjectName(QStringLiteral("quyMoTy"));
    grid->addWidget(wrapped(QStringLiteral("Chi phí xây dựng trước thuế của công trình trong tổng "
                                           "mức đầu tư được duyệt (tỷ đồng, Bảng 3.3)"),
                            parent),
                    1, 0);
    grid->addWidget(quyMoTy_, 1, 1, 1, 2);

    quyMoDuAnTy_ = new QLineEdit(parent);
    quyMoDuAnTy_->setObjectName(QStringLiteral("quyMoDuAnTy"));
    grid->addWidget(wrapped(QStringLiteral("Chi phí xây dựng trước thuế trong tổng mức đầu tư của "
                                           "dự án (tỷ đồng, Bảng 3.7)"),
                            parent),
                    2, 0);
    grid->addWidget(quyMoDuAnTy_, 2, 1, 1, 2);

    auto* note = wrapped(QStringLiteral("Dự toán đang làm: G = ") + qs(formatNumberOrZero(tongG)) +
                             QStringLiteral(" đồng (") + quyMoDuAn_ + QStringLiteral(" tỷ)."),
                         parent);
    note->setObjectName(QStringLiteral("ghiChuQuyMo"));
    auto* take = new QPushButton(QStringLiteral("Lấy giá trị này"), parent);
    // Inside a QDialog an auto-default button can answer Enter typed in a field, which here would
    // overwrite both sizes.
    take->setAutoDefault(false);
    connect(take, &QPushButton::clicked, this, [this] {
        // The same rounded text as in the note, so what the user reads is exactly what is filled
        // in. Each of the two lines triggers its own recompute().
        quyMoTy_->setText(quyMoDuAn_);
        quyMoDuAnTy_->setText(quyMoDuAn_);
    });
    grid->addWidget(note, 3, 0, 1, 2);
    grid->addWidget(take, 3, 2, Qt::AlignRight);
    grid->setColumnMinimumWidth(1, 220);
    body()->addLayout(grid);

    chiBCKTKT_ = new QCheckBox(
        QStringLiteral("Dự án chỉ lập báo cáo kinh tế - kỹ thuật (cột [3] Bảng 3.3)"), parent);
    chiBCKTKT_->setObjectName(QStringLiteral("chiBCKTKT"));
    vungNui_ = new QCheckBox(
        QStringLiteral("Vùng núi, biên giới, trên biển, hải đảo (chi phí chung × 1,1)"), parent);
    vungNui_->setObjectName(QStringLiteral("vungNui"));
    theoTuyen_ = new QCheckBox(QStringLiteral("Công trình xây dựng theo tuyến (Bảng 3.7)"), parent);
    theoTuyen_->setObjectName(QStringLiteral("theoTuyen"));
    body()->addSpacing(4);
    for (QCheckBox* check : {chiBCKTKT_, vungNui_, theoTuyen_}) {
        body()->addWidget(check);
        connect(check, &QCheckBox::toggled, this, &TraTyLeDialog::recompute);
    }
    // Connected after the list has been filled, so adding the first item does not count as a
    // choice.
    connect(loai_, &QComboBox::currentIndexChanged, this, &TraTyLeDialog::recompute);
    connect(quyMoTy_, &QLineEdit::textChanged, this, &TraTyLeDialog::recompute);
    connect(quyMoDuAnTy_, &QLineEdit::textChanged, this, &TraTyLeDialog::recompute);
}

void TraTyLeDialog::buildRates()
{
    QWidget* parent = box();
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, 90);
    grid->setColumnMinimumWidth(2, 90);
    grid->setColumnMinimumWidth(3, 300);
    const std::array<const char*, 4> headers = {"Khoản chi phí", "Theo TT36 (%)", "Áp dụng (%)",
                                                "Căn cứ"};
    for (int column = 0; column < 4; ++column) {
        auto* header =
            new QLabel(QString::fromUtf8(headers[static_cast<std::size_t>(column)]), parent);
        header->setObjectName(QStringLiteral("nhanDong"));
        grid->addWidget(header, 0, column);
    }
    for (std::size_t i = 0; i < dong_.size(); ++i) {
        // Grid row 0 holds the headings, so cost 0 goes to row 1.
        const int row = static_cast<int>(i) + 1;
        const QString khoa = qs(kKhoaTyLe[i]);
        // A reference, so the widgets created below are stored in the member array that
        // recompute() reads.
        DongTyLe& dong = dong_[i];
        grid->addWidget(wrapped(QString::fromUtf8(kTenKhoan[i]), parent), row, 0);
        dong.theoTT36 = new QLabel(parent);
        dong.theoTT36->setObjectName(QStringLiteral("theoTT36_") + khoa);
        dong.theoTT36->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(dong.theoTT36, row, 1);
        dong.apDung = new QLineEdit(parent);
        dong.apDung->setObjectName(QStringLiteral("apDung_") + khoa);
        dong.apDung->setAlignment(Qt::AlignRight);
        dong.apDung->setFixedWidth(90);
        connect(dong.apDung, &QLineEdit::textChanged, this, &TraTyLeDialog::recompute);
        grid->addWidget(dong.apDung, row, 2);
        dong.canCu = wrapped({}, parent);
        dong.canCu->setObjectName(QStringLiteral("canCu_") + khoa);
        dong.canCu->setFixedWidth(300);
        grid->addWidget(dong.canCu, row, 3);
    }
    // Set once here, because recompute() leaves this row's basis alone.
    dong_[kGtgt].canCu->setText(qs(kCanCuGTGT));
    body()->addSpacing(8);
    body()->addLayout(grid);
}

void TraTyLeDialog::showInitial()
{
    const json::Value& duAn = store_.hienTai();
    const json::Value& record = duAn.get("dieuKienTT36");
    // Holds the type box silent until the function returns, so choosing the saved type does not
    // start a lookup with sizes not yet loaded. The other inputs are not blocked.
    const QSignalBlocker blockLoai(loai_);
    if (record.isObject()) {
        // A record without a type uses "dan-dung"; a key missing from the list gives -1, and then
        // the first type is chosen.
        const int index = loai_->findData(qs(record.get("loai").stringOr("dan-dung")));
        loai_->setCurrentIndex(index >= 0 ? index : 0);
        quyMoTy_->setText(qs(record.get("quyMoTy").stringOr()));
        quyMoDuAnTy_->setText(qs(record.get("quyMoDuAnTy").stringOr()));
        chiBCKTKT_->setChecked(record.get("chiBCKTKT").boolOr(false));
        vungNui_->setChecked(record.get("vungNui").boolOr(false));
        theoTuyen_->setChecked(record.get("theoTuyen").boolOr(false));
    } else {
        loai_->setCurrentIndex(0);
        // With no saved conditions, the project's own total serves as the starting value for both
        // sizes.
        quyMoTy_->setText(quyMoDuAn_);
        quyMoDuAnTy_->setText(quyMoDuAn_);
    }
    // The applied column shows the document's rates and not the looked-up ones, so opening the
    // dialog changes nothing and differences show up in orange.
    const TyLeChiPhi tyLe = tyLeChiPhi(duAn);
    for (std::size_t i = 0; i < dong_.size(); ++i) {
        dong_[i].apDung->setText(shown(tyLeTheoKhoa(tyLe, kKhoaTyLe[i])));
    }
}

void TraTyLeDialog::recompute()
{
    // Of the widgets used below, dongY_ is created last, so once it is set the others exist too.
    if (dongY_ == nullptr) {
        return;  // still building
    }
    const std::optional<Decimal> quyMoTy = docQuyMo(utf8(quyMoTy_->text()));
    const std::optional<Decimal> quyMoDuAnTy = docQuyMo(utf8(quyMoDuAnTy_->text()));
    // Both sizes must be readable before a lookup is made, whichever boxes are ticked.
    const bool quyMoHopLe = quyMoTy.has_value() && quyMoDuAnTy.has_value();

    // Without a lookup this stays empty, which clears the looked-up columns below and disables the
    // button that copies them.
    KetQuaTraTT36 tra;
    if (quyMoHopLe) {
        DieuKienTT36 dk;
        dk.loai = utf8(loai_->currentData().toString());
        dk.quyMoTy = quyMoTy;
        dk.quyMoDuAnTy = quyMoDuAnTy;
        dk.chiBCKTKT = chiBCKTKT_->isChecked();
        dk.vungNui = vungNui_->isChecked();
        dk.theoTuyen = theoTuyen_->isChecked();
        tra = traTyLeTT36(dk);
    }

    bool apDungHopLe = true;
    for (std::size_t i = 0; i < dong_.size(); ++i) {
        DongTyLe& dong = dong_[i];
        const std::string text = utf8(dong.apDung->text());
        // After the first bad rate the others are no longer checked, but the loop goes on because
        // every row still has to be redrawn.
        apDungHopLe = apDungHopLe && tyLeApDungHopLe(text);
        const std::string* tyLe = tra.ketQua ? theoThuTu(tra.ketQua->tyLe, i) : nullptr;
        const std::string* canCu = tra.ketQua ? theoThuTu(tra.ketQua->canCu, i) : nullptr;
        if (i != kGtgt) {
            dong.theoTT36->setText(tyLe != nullptr ? shown(*tyLe) : QString());
            dong.canCu->setText(canCu != nullptr ? qs(*canCu) : QString());
        }
        // Compared as typed, only the first comma read as a point: "7,30" is not "7.3".
        std::string asPoint = text;
        if (const auto comma = asPoint.find(','); comma != std::string::npos) {
            asPoint[comma] = '.';
        }
        // With "7.3" looked up, a typed "7,3" turns into "7.3" and stays plain, while "7,30" turns
        // into "7.30" and goes orange. The VAT row has nothing to compare with and is never
        // marked.
        const bool khac = tyLe != nullptr && asPoint != *tyLe;
        dong.apDung->setStyleSheet(khac ? kCam : QString());
        dong.apDung->setProperty("khacTT36", khac);
    }

    // Shows one message at a time, in the order the user has to act: without readable sizes there
    // is no lookup, and its own error comes before a bad applied rate.
    QString loi;
    if (!quyMoHopLe) {
        loi = qs(kLoiQuyMo);
    } else if (!tra.ketQua) {
        loi = qs(tra.loi);
    } else if (!apDungHopLe) {
        loi = qs(kLoiTyLeApDung);
    }
    loi_->setText(loi);
    loi_->setVisible(!loi.isEmpty());
    // Copying needs a lookup result but not valid applied rates, so it can also replace a mistyped
    // one. Saving needs the error line to be empty.
    layHet_->setEnabled(tra.ketQua.has_value());
    dongY_->setEnabled(loi.isEmpty());
}

void TraTyLeDialog::layHetTheoTT36()
{
    // A disabled button sends no clicks, so this matters when the method is called directly.
    if (!layHet_->isEnabled()) {
        return;
    }
    for (std::size_t i = 0; i < dong_.size(); ++i) {
        if (i != kGtgt) {
            // Each copy recomputes, which leaves the looked-up column as it was.
            dong_[i].apDung->setText(dong_[i].theoTT36->text());
        }
    }
}

void TraTyLeDialog::dongY()
{
    // recompute() has already judged the current inputs, so the button's state stands for that
    // check and the values are not validated again here.
    if (!dongY_->isEnabled()) {
        return;
    }
    json::Object tyLe;
    for (std::size_t i = 0; i < dong_.size(); ++i) {
        // set() hands back the changed object, so its result has to be assigned. The VAT rate is
        // saved here along with the looked-up kinds.
        tyLe = tyLe.set(kKhoaTyLe[i], json::Value(tyLeLuu(utf8(dong_[i].apDung->text()))));
    }
    // The sizes are saved as typed, apart from outer spaces, so the dialog opens again with the
    // same text in its fields.
    const json::Object dieuKien =
        json::Object()
            .set("loai", json::Value(utf8(loai_->currentData().toString())))
            .set("quyMoTy", json::Value(utf8(quyMoTy_->text().trimmed())))
            .set("quyMoDuAnTy", json::Value(utf8(quyMoDuAnTy_->text().trimmed())))
            .set("chiBCKTKT", json::Value(chiBCKTKT_->isChecked()))
            .set("vungNui", json::Value(vungNui_->isChecked()))
            .set("theoTuyen", json::Value(theoTuyen_->isChecked()));
    // Rates and conditions go into one change, so the document can't end up with new rates beside
    // old conditions. The function captures copies and does not depend on the dialog's widgets.
    store_.doi(
        [tyLe, dieuKien](const json::Value& current) {
            const json::Object* document = current.asObject();
            // A document that is not an object has no keys to set and is returned as it came.
            if (document == nullptr) {
                return current;
            }
            return json::Value(document->set("tyLeChiPhi", tyLe).set("dieuKienTT36", dieuKien));
        },
        std::string("tyLe:tt36"));
    closeFrame();
}

TraTyLeDialog* moTraTyLeTT36(QWidget* window, DocumentStore& store, const TraMa& traMa)
{
    // The total is worked out once, at opening; the note and the button that takes its value keep
    // that figure while the dialog is open.
    auto* dialog = new TraTyLeDialog(window, store, chiPhiTruocThueDuAn(store.hienTai(), traMa));
    dialog->open();
    return dialog;
}

void moTraTyLeTT36(QWidget* window, DocumentStore& store)
{
    // Passes an empty TraMa and drops the returned dialog, for callers that need neither.
    moTraTyLeTT36(window, store, TraMa());
}

}  // namespace velor::ui
