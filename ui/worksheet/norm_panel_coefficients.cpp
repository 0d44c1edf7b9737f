/*
 * Builds the frame with one input box per norm group and keeps it in step with the document. An
 * edit leaves through the typed signal together with its group key, and the frame writes nothing
 * to the document itself; setDocument brings back the texts the document holds. The index g ties a
 * group's key, label and box together in both directions.
 */
#include "ui/worksheet/norm_panel_coefficients.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/worksheet/row_fields.h"
#include "ui/sheet_view/cell_painter.h"
#include "ui/worksheet/norm_panel_input.h"

namespace velor::ui {

namespace {

// Same order as kGroupKeys: box g takes its key from there and its label from here, so reordering
// one list alone would file a coefficient under the wrong group.
const char* const kNames[3] = {"Vật liệu", "Nhân công", "Máy thi công"};

}  // namespace

NormCoefficients::NormCoefficients(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("heSoDinhMuc"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 4, 0);
    column->setSpacing(6);
    auto* title = new QLabel(QStringLiteral("Hệ số định mức (cả công trình)"), this);
    title->setObjectName(QStringLiteral("tieuDeHeSo"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    column->addWidget(title);

    auto* form = new QFormLayout();
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(4);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (std::size_t g = 0; g < 3; ++g) {
        auto* box = new NormInput(QString(), 4, this);
        const QString group =
            QString::fromUtf8(kGroupKeys[g].data(), static_cast<qsizetype>(kGroupKeys[g].size()));
        box->setObjectName(QStringLiteral("heSoDM:") + group);
        box->setFrame(true);
        box->setFixedWidth(90);
        box->setMinimumHeight(box->sizeHint().height());
        box->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; }")
                               .arg(QString::fromLatin1(kNenNhap), QString::fromLatin1(kChuNhap)));
        box->setToolTip(QStringLiteral("Nhân vào đơn giá %1 của mọi công tác; bỏ trống là 1")
                            .arg(QString::fromUtf8(kNames[g]).toLower()));
        connect(box, &NormInput::committed, this, [this, group](const QString& text) {
            // The box emits committed from inside its own key or focus handler, so typed goes out
            // only once control is back in the event loop. A listener may then call setDocument or
            // replace widgets without disturbing that handler. Group and text are captured by
            // value because the loop's locals are gone by then.
            QMetaObject::invokeMethod(
                this, [this, group, text] { emit typed(group, text); }, Qt::QueuedConnection);
        });
        boxes_[g] = box;
        form->addRow(QString::fromUtf8(kNames[g]), box);
    }
    column->addLayout(form);

    auto* note = new QLabel(QStringLiteral("Giá lấy từ bảng Tổng hợp vật liệu / nhân công / máy "
                                           "(giá thông báo / giá hiện tại), dùng chung cho mọi "
                                           "công tác có cùng vật tư. Bảng giá tỉnh sẽ tự điền khi "
                                           "có."),
                            this);
    note->setObjectName(QStringLiteral("ghiChuGia"));
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(note);
    column->addStretch(1);
}

void NormCoefficients::setDocument(const json::Value& duAn)
{
    const json::Value& coefficients = duAn.get("heSoDinhMuc");
    for (std::size_t g = 0; g < 3; ++g) {
        const std::string_view text = coefficients.get(kGroupKeys[g]).stringOr();
        // A focused box also takes the new stored text; only its visible text waits until the
        // focus leaves.
        boxes_[g]->setStored(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
}

}  // namespace velor::ui
