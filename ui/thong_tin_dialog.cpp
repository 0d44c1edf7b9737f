/*
 * Builds the project information dialog and writes what was typed back to the document as a single
 * change. The form reads the current document once, into nhap_, and makes one line edit for each
 * name in kInputs. The kind and group buttons update nhap_ at once and refresh the labels or the
 * visible rows, while typed text stays in the line edits until confirm() collects it. Nothing
 * reaches the store before that, so cancelling just closes the frame.
 */
#include "ui/thong_tin_dialog.h"

#include <array>
#include <map>
#include <memory>
#include <string>

#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/costs/thong_tin.h"
#include "ui/document_store.h"

namespace velor::ui {
namespace {

constexpr std::string_view kTheThongTin = "thongTin";
constexpr const char* kNgayMau = "Thanh Hóa, ngày 14 tháng 12 năm 2026";

// The length is passed along because a string_view need not end in a zero byte.
QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The inputs in the dialog's order: "ten" and "diaDiem" of the document among the fields of
// `thongTin`.
constexpr std::array<std::string_view, 13> kInputs = {
    "tenDuAn",  "ten",        "hangMuc",     "goiThau",        "diaDiem",
    "chuDauTu", "donViTuVan", "diaChiTuVan", "dienThoaiTuVan", "giamDocTuVan",
    "chuTri",   "kySuLap",    "ngayLap"};

// Four labels depend on the kind of estimate and come from `nhan`; the others are fixed. The last
// return has no test of its own: of the names in kInputs only "ngayLap" gets that far, so a name
// added there without an entry or a branch here would get that label too.
QString labelOf(std::string_view input, const NhanHoSo& nhan)
{
    static const std::map<std::string_view, const char*> fixed = {
        {"tenDuAn", "Tên dự án"},          {"ten", "Tên công trình"},
        {"hangMuc", "Hạng mục"},           {"goiThau", "Gói thầu"},
        {"diaDiem", "Địa điểm xây dựng"},  {"chuDauTu", "Chủ đầu tư"},
        {"diaChiTuVan", "Địa chỉ đơn vị"}, {"dienThoaiTuVan", "Điện thoại đơn vị"},
        {"giamDocTuVan", "Giám đốc"}};
    if (const auto found = fixed.find(input); found != fixed.end()) {
        return QString::fromUtf8(found->second);
    }
    if (input == "donViTuVan") {
        return fromText(nhan.donVi);
    }
    if (input == "chuTri") {
        return fromText(nhan.chuTri);
    }
    if (input == "kySuLap") {
        return fromText(nhan.nguoiLap);
    }
    return fromText(nhan.ngayLap);
}

// A child of the frame, which therefore deletes it; moThongTinCongTrinh() keeps no owner of its
// own.
class ThongTinForm : public QObject {
public:
    ThongTinForm(DialogFrame* frame, DocumentStore& store)
        : QObject(frame), frame_(frame), store_(store), nhap_(thongTinNhap(store.hienTai()))
    {
        QWidget* box = frame->box();
        auto* kind = new QHBoxLayout;
        kind->addWidget(new QLabel(QStringLiteral("Loại dự toán"), box));
        auto* kinds = new QButtonGroup(this);
        for (const bool review : {false, true}) {
            auto* button = new QPushButton(
                review ? QStringLiteral("Thẩm tra") : QStringLiteral("Thiết kế"), box);
            button->setObjectName(review ? QStringLiteral("loai-tham-tra")
                                         : QStringLiteral("loai-thiet-ke"));
            button->setCheckable(true);
            // The kind in force shows pressed, in the theme's colours for a chosen option.
            button->setProperty("vaiTro", QStringLiteral("chon"));
            // Set before connecting, so that building the form does not run the handler. The
            // button group is exclusive: pressing one button releases the other and both emit
            // toggled, so the handler acts just on the one going on.
            button->setChecked(review == nhap_.thamTra);
            kinds->addButton(button);
            connect(button, &QPushButton::toggled, this, [this, review](bool on) {
                if (on) {
                    nhap_.thamTra = review;
                    relabel();
                }
            });
            kind->addWidget(button);
        }
        kind->addStretch(1);
        frame->body()->addLayout(kind);

        // The caption on its own line, so that the five toggles keep their whole names.
        frame->body()->addWidget(new QLabel(QStringLiteral("Thêm thông tin"), box));
        auto* more = new QHBoxLayout;
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            auto* toggle = new QToolButton(box);
            toggle->setObjectName(QStringLiteral("nhom-thong-tin-%1").arg(g));
            toggle->setCheckable(true);
            // Also set before connecting: showGroups() needs form_ and the inputs, which do not
            // exist yet at this point.
            toggle->setChecked(nhap_.nhom.at(g));
            toggle->setAutoRaise(false);
            groups_.at(g) = toggle;
            connect(toggle, &QToolButton::toggled, this, [this, g](bool on) {
                nhap_.nhom.at(g) = on;
                showGroups();
                if (on) {
                    // showGroups() has just made the row visible, so the first field of the group
                    // can take the focus.
                    inputs_.at(std::string(nhomThongTin()[g].truong.front()))->setFocus();
                }
            });
            more->addWidget(toggle);
        }
        more->addStretch(1);
        frame->body()->addLayout(more);

        auto* line = new QFrame(box);
        line->setFrameShape(QFrame::HLine);
        frame->body()->addWidget(line);

        form_ = new QFormLayout;
        const json::Value& duAn = store.hienTai();
        for (const std::string_view input : kInputs) {
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QStringLiteral("thong-tin-") + fromText(input));
            if (input == "ten") {
                edit->setText(fromText(nhap_.ten));
            } else if (input == "diaDiem") {
                edit->setText(fromText(nhap_.diaDiem));
            } else if (const auto typed = nhap_.truong.find(input); typed != nhap_.truong.end()) {
                edit->setText(fromText(typed->second));
            }
            if (input == "hangMuc") {
                // A placeholder is not part of text(), so a field left blank is written as empty,
                // not as this suggestion.
                edit->setPlaceholderText(fromText(tenCacHangMuc(duAn)));
            } else if (input == "ngayLap") {
                edit->setPlaceholderText(QString::fromUtf8(kNgayMau));
            }
            auto* label = new QLabel(box);
            labels_.emplace(std::string(input), label);
            inputs_.emplace(std::string(input), edit);
            label->setBuddy(edit);
            form_->addRow(label, edit);
        }
        frame->body()->addLayout(form_);
        // Both calls look up what the loop above has stored, so they come after the last row.
        relabel();
        showGroups();

        connect(frame->addButton(QStringLiteral("Đồng ý"), true), &QPushButton::clicked, this,
                [this] { confirm(); });
        connect(frame->addButton(QStringLiteral("Hủy")), &QPushButton::clicked, frame,
                [frame] { frame->closeFrame(); });
    }

    QLineEdit* nameInput() const { return inputs_.at("ten"); }

private:
    void relabel()
    {
        const NhanHoSo& nhan = nhanHoSo(nhap_.thamTra);
        for (auto& [input, label] : labels_) {
            label->setText(labelOf(input, nhan));
        }
    }

    void showGroups()
    {
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            const bool on = nhap_.nhom.at(g);
            const QString name = fromText(nhomThongTin()[g].ten);
            groups_.at(g)->setText((on ? QStringLiteral("✓ ") : QStringLiteral("+ ")) + name);
            for (const std::string_view field : nhomThongTin()[g].truong) {
                // Hides or shows the label together with its input; a hidden input keeps its text.
                // at() throws for a group field that is missing from kInputs, so the two lists
                // have to agree.
                form_->setRowVisible(inputs_.at(std::string(field)), on);
            }
        }
    }

    void confirm()
    {
        ThongTinNhap written = nhap_;
        // emplace() below does not overwrite an existing key, so old texts left here would win
        // over the typed ones. The kind and the open groups are kept from nhap_, and the texts of
        // hidden rows are collected as well.
        written.truong.clear();
        for (const auto& [input, edit] : inputs_) {
            const std::string text = edit->text().toStdString();
            if (input == "ten") {
                written.ten = text;
            } else if (input == "diaDiem") {
                written.diaDiem = text;
            } else {
                written.truong.emplace(input, text);
            }
        }
        // The form belongs to the frame, so whatever is needed after closing it is held in locals
        // and not read through `this`.
        DocumentStore& store = store_;
        frame_->closeFrame();
        store.doi([written](const json::Value& duAn) { return ghiThongTin(duAn, written); },
                  std::string(kTheThongTin));
    }

    DialogFrame* frame_;
    DocumentStore& store_;
    // Its kind and groups follow the buttons; its texts stay as they were read, since confirm()
    // works on a copy.
    ThongTinNhap nhap_;
    // The index is shared with nhap_.nhom and nhomThongTin(): toggle 2 opens group 2 of both.
    std::array<QToolButton*, 5> groups_{};
    std::map<std::string, QLineEdit*, std::less<>> inputs_;
    std::map<std::string, QLabel*, std::less<>> labels_;
    QFormLayout* form_ = nullptr;
};

}  // namespace

DialogFrame* moThongTinCongTrinh(QWidget* window, DocumentStore& store)
{
    auto* frame = new DialogFrame(
        window, QStringLiteral("Thông tin công trình"),
        QStringLiteral("Nhập một lần, phần mềm tự điền vào bìa, thuyết minh và chỗ ký các bảng."),
        DialogSize::Vua);
    auto* form = new ThongTinForm(frame, store);
    frame->open();
    form->nameInput()->setFocus();
    return frame;
}

}  // namespace velor::ui
