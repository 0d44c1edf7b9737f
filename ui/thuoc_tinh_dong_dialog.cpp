/*
 * Shows how one line of the investment total is worked out and lets its typed figures be changed.
 * moThuocTinhDong() computes the total, finds the line by its key and builds rows that depend on
 * the line's kind: linked lines and group sums get a note, cost lines get a form. Each input
 * carries a hook of the form "field:code" and commits by itself through the store, so closing the
 * dialog saves nothing further. Reset buttons and check boxes change an input's text and then make
 * it commit, which leaves one path for every edit.
 */
#include "ui/thuoc_tinh_dong_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/costs/tong_muc.h"
#include "core/number/number_text.h"
#include "sheets/tmdt.h"
#include "sheets/tmdt_edit.h"
#include "ui/document_store.h"

namespace velor::ui {
namespace {

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Callers take an empty result to mean that nothing was typed for this cost.
std::string typedText(const json::Value& duAn, std::string_view field, std::string_view code)
{
    return std::string(duAn.get("tmdt").get(field).get(code).stringOr());
}

// An input bound to a hook: commits its trimmed text on Enter or when left, only if it changed.
QLineEdit* input(DialogFrame* frame, DocumentStore& store, std::string hook,
                 const std::string& typed, const QString& placeholder)
{
    auto* edit = new QLineEdit(fromText(typed), frame->box());
    edit->setPlaceholderText(placeholder);
    edit->setObjectName(fromText(hook));
    QObject::connect(edit, &QLineEdit::editingFinished, frame, [edit, &store, hook] {
        const std::string text = edit->text().trimmed().toStdString();
        // Splits at the first colon, so "tyLe:X1" gives the field "tyLe" and the code "X1"; a
        // further colon would stay in the code.
        const std::size_t colon = hook.find(':');
        // Compares with the document as it is now, not as it was on opening. editingFinished comes
        // on Enter and again when the focus leaves, and without this test the second one would
        // make another change with the same text.
        if (typedText(store.hienTai(), hook.substr(0, colon), hook.substr(colon + 1)) == text) {
            return;
        }
        store.doi(
            [hook, text](const json::Value& duAn) {
                // When the edit yields no document, the present one is handed back unchanged.
                return sheets::suaTmdt(duAn, hook, text).value_or(duAn);
            },
            sheets::theSuaTmdt(hook));
    });
    return edit;
}

QPushButton* resetButton(DialogFrame* frame, QLineEdit* edit, const QString& label)
{
    auto* button = new QPushButton(label, frame->box());
    QObject::connect(button, &QPushButton::clicked, edit, [edit] {
        // clear() does not emit editingFinished, so it is emitted by hand to commit the empty
        // text, which removes the typed figure from use.
        edit->clear();
        emit edit->editingFinished();
    });
    return button;
}

QWidget* withButton(DialogFrame* frame, QLineEdit* edit, QPushButton* button)
{
    // The row is a widget of its own so that the form layout can hold the input and its button in
    // one field; a null button leaves the input alone.
    auto* row = new QWidget(frame->box());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    if (button != nullptr) {
        layout->addWidget(button);
    }
    return row;
}

}  // namespace

DialogFrame* moThuocTinhDong(QWidget* window, DocumentStore& store, const TraMa& traMa,
                             const std::string& rowKey)
{
    // A local value for building the rows. The inputs read the store again when they commit, so
    // they do not work on this earlier state.
    const json::Value duAn = store.hienTai();
    const auto total = tongMucDuAn(duAn, traMa);
    const DongTongMuc* line = nullptr;
    for (const DongTongMuc& l : total->dong) {
        // The first line with the key wins, as later ones fail the null test. `line` points into
        // `total`, which has to live as long as `line` is used; the handlers therefore capture
        // texts and widgets, not the line.
        line = line == nullptr && sheets::khoaDongTmdt(l) == rowKey ? &l : line;
    }
    // A line without an order number has no properties to show, so callers must expect null for it
    // as well as for an unknown key.
    if (line == nullptr || line->stt.empty()) {
        return nullptr;
    }
    auto* frame = new DialogFrame(window, fromText(line->stt + " " + line->ten),
                                  QStringLiteral("Thuộc tính của dòng, không in"));
    const auto say = [frame](const QString& text) {
        auto* label = new QLabel(text, frame->box());
        label->setWordWrap(true);
        frame->body()->addWidget(label);
    };
    switch (line->kieu) {
    case KieuDong::HangMuc:
    case KieuDong::Gxd:
    case KieuDong::NhaTam:
    case KieuDong::Chinh:
        say(QStringLiteral("Số liên kết từ Tổng hợp dự toán hạng mục, không sửa ở đây."));
        break;
    case KieuDong::Gtb:
        say(QStringLiteral("Số liên kết từ bảng tổng hợp chi phí thiết bị, không sửa ở đây."));
        break;
    case KieuDong::Nhom:
        say(QStringLiteral("Dòng tổng của nhóm."));
        break;
    case KieuDong::Gqlda:
    case KieuDong::ChiPhi: {
        const KhoanTmdt* k = line->khoan;
        const std::string code = line->ma;
        // Costs whose value is itself typed have no rate or coefficient rows. `k` may be null, and
        // such a line is treated as one calculated by rate.
        const bool typedValueCost = k != nullptr && goTay(*k);
        auto* form = new QFormLayout;
        if (k != nullptr && !k->canCu.empty()) {
            form->addRow(QStringLiteral("Căn cứ"), new QLabel(fromText(k->canCu), frame->box()));
        }
        form->addRow(QStringLiteral("Cách tính"),
                     new QLabel(fromText(line->cachTinh), frame->box()));
        if (line->coSo && !line->coSo->isZero()) {
            form->addRow(QStringLiteral("Cơ sở tính"),
                         new QLabel(fromText(formatNumber(line->coSo) + " đồng"), frame->box()));
        }
        if (!typedValueCost) {
            const QString looked = line->tyLeTra ? fromText(formatNumber(line->tyLeTra, 5) + " %")
                                                 : QStringLiteral("Không có bảng tra, gõ tỷ lệ");
            form->addRow(QStringLiteral("Tỷ lệ tra"), new QLabel(looked, frame->box()));
            // The input shows just the typed rate; the looked-up one appears as a placeholder, so
            // leaving the field untouched does not turn it into a typed rate.
            QLineEdit* rate =
                input(frame, store, "tyLe:" + code, typedText(duAn, "tyLe", code),
                      line->tyLeTra ? fromText(formatNumber(line->tyLeTra, 5)) : QString());
            QPushButton* back = nullptr;
            // Going back makes sense just when a rate was typed and there is a looked-up one to
            // return to.
            if (!typedText(duAn, "tyLe", code).empty() && line->tyLeTra) {
                back = resetButton(frame, rate, QStringLiteral("Về số tra"));
            }
            form->addRow(QStringLiteral("Tỷ lệ dùng (%)"), withButton(frame, rate, back));
            if (line->sua.heSo) {
                const std::string typed = typedText(duAn, "heSo", code);
                QLineEdit* coefficient = input(frame, store, "heSo:" + code, typed,
                                               fromText(formatNumber(line->heSo, 3)));
                form->addRow(QStringLiteral("Hệ số"),
                             withButton(frame, coefficient,
                                        typed.empty()
                                            ? nullptr
                                            : resetButton(frame, coefficient,
                                                          QStringLiteral("Về mặc định"))));
                if (k != nullptr) {
                    for (const HeSoGoiY& suggestion : k->heSoGoiY) {
                        auto* tick = new QCheckBox(fromText(suggestion.nhan), frame->box());
                        // Compared as text, so a suggestion "0.8" is not ticked for a typed
                        // "0.80". The state is set before connecting, otherwise opening the dialog
                        // would already commit a coefficient.
                        tick->setChecked(typed == suggestion.heSo);
                        QObject::connect(tick, &QCheckBox::toggled, coefficient,
                                         [coefficient, value = fromText(suggestion.heSo)](bool on) {
                                             coefficient->setText(on ? value : QString());
                                             emit coefficient->editingFinished();
                                         });
                        form->addRow(QString(), tick);
                    }
                }
            }
        }
        const bool afterToo = line->sua.giaTriSau;
        const std::string typedPre = typedText(duAn, "giaTri", code);
        QLineEdit* value = input(frame, store, "giaTri:" + code, typedPre,
                                 typedValueCost ? QStringLiteral("Theo dự toán")
                                                : QStringLiteral("Bỏ trống: phần mềm tính"));
        // The wording depends first on whether a value after tax can be typed too, since the two
        // inputs then have to be told apart.
        const QString valueLabel = afterToo         ? QStringLiteral("Giá trị trước thuế")
                                   : typedValueCost ? QStringLiteral("Giá trị")
                                                    : QStringLiteral("Giá trị gõ tay");
        // A cost with a typed value gets no reset button, even when a figure is present.
        form->addRow(valueLabel,
                     withButton(frame, value,
                                !typedPre.empty() && !typedValueCost
                                    ? resetButton(frame, value, QStringLiteral("Về số tính"))
                                    : nullptr));
        if (afterToo) {
            const std::string typedAfter = typedText(duAn, "giaTriSau", code);
            QLineEdit* after = input(frame, store, "giaTriSau:" + code, typedAfter,
                                     QStringLiteral("Gõ sau thuế: tính ngược trước thuế"));
            form->addRow(QStringLiteral("Giá trị sau thuế"),
                         withButton(frame, after,
                                    typedAfter.empty()
                                        ? nullptr
                                        : resetButton(frame, after, QStringLiteral("Về số tính"))));
        }
        frame->body()->addLayout(form);
        if (line->suaTay) {
            say(QStringLiteral("Dòng có số sửa tay: lưới tô màu, bản in vẫn chữ đen."));
        }
        break;
    }
    }
    QObject::connect(frame->addButton(QStringLiteral("Xong"), true), &QPushButton::clicked, frame,
                     [frame] { frame->closeFrame(); });
    frame->open();
    return frame;
}

}  // namespace velor::ui
