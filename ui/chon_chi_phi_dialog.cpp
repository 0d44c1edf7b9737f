/*
 * Lets the user tick costs by group and works out the counts and warnings again after each change.
 * The check boxes themselves hold the pending choice: daChon() reads the codes back from them, and
 * refresh(), dongY() and store() all start from that list. The document is not touched until
 * store() runs, either directly from dongY() when there are no conflicts or from the button of the
 * alert that keeps the choice. The group headings and boxes are built in catalog order, and
 * refresh() depends on that order.
 */
#include "ui/chon_chi_phi_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/costs/canh_bao_chi_phi.h"
#include "core/costs/danh_muc_tmdt.h"
#include "core/costs/tong_muc.h"
#include "sheets/tmdt_edit.h"
#include "ui/document_store.h"

namespace velor::ui {
namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString subtitleOf(std::size_t chosen)
{
    return QStringLiteral("Số bảng ghi trong ngoặc là bảng của Thông tư 38/2026/TT-BXD. Đã chọn ") +
           QString::number(chosen) + QStringLiteral(" khoản.");
}

}  // namespace

// Both texts are escaped because the labels render the result as rich text: a "<" in a warning
// would otherwise be read as markup. An empty list gives an empty string.
QString danhSachCanhBao(const std::vector<CanhBaoChiPhi>& warnings)
{
    QString out;
    for (const CanhBaoChiPhi& w : warnings) {
        out += QStringLiteral("<p>") + fromText(w.noiDung).toHtmlEscaped() +
               QStringLiteral("<br><i>Căn cứ: ") + fromText(w.canCu).toHtmlEscaped() +
               QStringLiteral("</i></p>");
    }
    return out;
}

ChonChiPhiDialog::ChonChiPhiDialog(QWidget* window, DocumentStore& store)
    : DialogFrame(window, QStringLiteral("Chọn chi phí của bảng tổng mức đầu tư"), subtitleOf(0),
                  DialogSize::Rong),
      store_(store)
{
    // Found by object name inside the frame, so it can be null; refresh() checks for that before
    // writing the count.
    subtitle_ = box()->findChild<QLabel*>(QStringLiteral("phuDeHop"));
    warnings_ = new QLabel(box());
    warnings_->setObjectName(QStringLiteral("canhBaoChiPhi"));
    warnings_->setWordWrap(true);
    warnings_->setTextFormat(Qt::RichText);
    body()->addWidget(warnings_);
    const std::vector<const KhoanTmdt*> chosen = chiPhiDaChon(store.hienTai().get("tmdt"));
    auto* grid = new QGridLayout;
    int column = 0;
    for (const NhomTmdt& group : nhomTmdt()) {
        auto* list = new QVBoxLayout;
        auto* head = new QLabel(box());
        head->setStyleSheet(QStringLiteral("font-weight: bold"));
        // The headings are stored in the order of nhomTmdt(), and refresh() matches them to the
        // groups by position alone. They have no text until the refresh() at the end of the
        // constructor.
        groupCounts_.push_back(head);
        list->addWidget(head);
        for (const KhoanTmdt& k : danhMucTmdt()) {
            if (k.nhom != group.kyHieu) {
                continue;
            }
            auto* tick = new QCheckBox(fromText(tenNgan(k)), box());
            // The object name carries the cost's code, which daChon() returns and refresh()
            // compares with the warnings. The property "nhom" ties the box to its group for the
            // counts. Changing either breaks those lookups.
            tick->setObjectName(fromText(k.ma));
            tick->setProperty("nhom", fromText(group.kyHieu));
            // The comparison is by address, so k has to be a reference to the catalog entry; a
            // copy would never match. The signal is connected only afterwards, so that the initial
            // ticks do not run refresh() while the lists are still being filled.
            tick->setChecked(std::find(chosen.begin(), chosen.end(), &k) != chosen.end());
            connect(tick, &QCheckBox::toggled, this, [this] { refresh(); });
            boxes_.push_back(tick);
            list->addWidget(tick);
        }
        list->addStretch(1);
        grid->addLayout(list, 0, column++);
    }
    body()->addLayout(grid);
    connect(addButton(QStringLiteral("Chọn hết")), &QPushButton::clicked, this,
            [this] { chonHet(true); });
    connect(addButton(QStringLiteral("Bỏ hết")), &QPushButton::clicked, this,
            [this] { chonHet(false); });
    connect(addButton(QStringLiteral("Đồng ý"), true), &QPushButton::clicked, this,
            [this] { dongY(); });
    connect(addButton(QStringLiteral("Hủy")), &QPushButton::clicked, this,
            [this] { closeFrame(); });
    refresh();
}

std::vector<std::string> ChonChiPhiDialog::daChon() const
{
    std::vector<std::string> out;
    for (const QCheckBox* tick : boxes_) {
        if (tick->isChecked()) {
            out.push_back(tick->objectName().toStdString());
        }
    }
    return out;
}

// Signals are blocked while the boxes change, since each toggle would otherwise run a full
// refresh(); the single call at the end covers them all.
void ChonChiPhiDialog::chonHet(bool on)
{
    for (QCheckBox* tick : boxes_) {
        const QSignalBlocker quiet(tick);
        tick->setChecked(on);
    }
    refresh();
}

// Derives everything shown from the current ticks and the stored "tmdt" settings, so it can be
// called at any time after the boxes exist. It changes neither the ticks nor the document.
void ChonChiPhiDialog::refresh()
{
    const std::vector<std::string> chosen = daChon();
    if (subtitle_ != nullptr) {
        subtitle_->setText(subtitleOf(chosen.size()));
    }
    const json::Value& tmdt = store_.hienTai().get("tmdt");
    const PhuongAnThietKe* option = phuongAnDangDung(tmdt);
    const std::vector<CanhBaoChiPhi> warnings = canhBaoChiPhi(chosen, option, tmdt.get("heSo"));
    std::size_t g = 0;
    for (const NhomTmdt& group : nhomTmdt()) {
        // A group of 8 boxes with 3 ticked ends up as "3/8 khoản" after its name.
        int on = 0;
        int all = 0;
        for (const QCheckBox* tick : boxes_) {
            if (tick->property("nhom").toString() == fromText(group.kyHieu)) {
                ++all;
                on += tick->isChecked() ? 1 : 0;
            }
        }
        groupCounts_[g++]->setText(fromText(group.ten) + QStringLiteral(" ") + QString::number(on) +
                                   QStringLiteral("/") + QString::number(all) +
                                   QStringLiteral(" khoản"));
    }
    for (QCheckBox* tick : boxes_) {
        // One warning that lists the box's code is enough, and later warnings cannot undo the
        // match. Boxes that are not named get an empty icon, which removes the sign left by an
        // earlier choice.
        bool named = false;
        for (const CanhBaoChiPhi& w : warnings) {
            named = named || std::find(w.ma.begin(), w.ma.end(),
                                       tick->objectName().toStdString()) != w.ma.end();
        }
        tick->setIcon(named ? style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
    }
    // The counts and icons are already up to date here, so only the warning text is left to hide.
    if (warnings.empty()) {
        warnings_->hide();
        return;
    }
    QString head = QStringLiteral("<b>Cảnh báo");
    if (option != nullptr) {
        head += QStringLiteral(", đối chiếu ") + fromText(option->nhan()).toHtmlEscaped();
    }
    warnings_->setText(head + QStringLiteral("</b>") + danhSachCanhBao(warnings));
    warnings_->show();
}

void ChonChiPhiDialog::store()
{
    const std::vector<std::string> chosen = daChon();
    // The lambda owns its copy of the codes, so it does not depend on this dialog; the string
    // views made inside point into that copy and are valid for the duration of the call.
    store_.doi(
        [chosen](const json::Value& duAn) {
            const std::vector<std::string_view> codes(chosen.begin(), chosen.end());
            return sheets::datChiPhiDaChon(duAn, codes);
        },
        std::string(sheets::kTheChonChiPhi));
    closeFrame();
}

// Works out the warnings afresh from the ticks and keeps only those that are not mere reminders
// (chiNhac). Reminders still appear in the dialog through refresh() but do not hold up the
// storing. With conflicts, nothing is stored here: the alert's buttons decide what follows.
void ChonChiPhiDialog::dongY()
{
    const std::vector<std::string> chosen = daChon();
    const json::Value& tmdt = store_.hienTai().get("tmdt");
    std::vector<CanhBaoChiPhi> conflicts;
    for (CanhBaoChiPhi& w : canhBaoChiPhi(chosen, phuongAnDangDung(tmdt), tmdt.get("heSo"))) {
        if (!w.chiNhac) {
            conflicts.push_back(std::move(w));
        }
    }
    if (conflicts.empty()) {
        store();
        return;
    }
    alert_ = new DialogFrame(window(), QStringLiteral("Cảnh báo chi phí"),
                             QStringLiteral("Các khoản đang chọn có chỗ chồng lấn hoặc không khớp "
                                            "quy định. Phần mềm chỉ nhắc, không tự đổi lựa chọn."),
                             DialogSize::Vua);
    auto* list = new QLabel(danhSachCanhBao(conflicts), alert_->box());
    list->setWordWrap(true);
    list->setTextFormat(Qt::RichText);
    alert_->body()->addWidget(list);
    QPushButton* back = alert_->addButton(QStringLiteral("Quay lại sửa"), true);
    QPushButton* keep = alert_->addButton(QStringLiteral("Vẫn dùng"));
    // Going back is the default button and also receives the focus below, so keeping the
    // conflicting costs takes a deliberate choice.
    back->setDefault(true);
    connect(back, &QPushButton::clicked, alert_, [this] { alert_->closeFrame(); });
    // The alert is closed first, then store() reads the ticks, writes them and closes this dialog.
    // Going back closes the alert alone and leaves the ticks as they were.
    connect(keep, &QPushButton::clicked, this, [this] {
        alert_->closeFrame();
        store();
    });
    // Resets the pointer when the alert closes, so that canhBao() does not return a closed frame.
    connect(alert_, &DialogFrame::closed, this, [this] { alert_ = nullptr; });
    alert_->open();
    back->setFocus();
}

ChonChiPhiDialog* moChonChiPhi(QWidget* window, DocumentStore& store)
{
    auto* dialog = new ChonChiPhiDialog(window, store);
    dialog->open();
    return dialog;
}

}  // namespace velor::ui
