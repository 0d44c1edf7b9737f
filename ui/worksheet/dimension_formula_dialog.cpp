/*
 * Asks for the formula that replaces length × width × height for one row. The dialog starts from
 * the row's own formula, explains the variables and tells how formulas pass from a task to its
 * measurement lines. Each edit runs check(), which shows or hides the refusal and refreshes the
 * base dialog. hoiCongThucKT() is the way in and returns what the dialog's ask() gives.
 */
#include "ui/worksheet/dimension_formula_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/formula/dimension_formula.h"
#include "core/worksheet/row_fields.h"

namespace velor::ui {

namespace {

QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString formulaOf(const json::Value& row)
{
    return qText(textOr(objectOf(row), "congThucKT")).trimmed();
}

// The formula a measurement line borrows from its task when it has none of its own.
QString taskFormulaFor(const json::Array& rows, std::size_t index)
{
    for (std::size_t at = index; at-- > 0;) {
        const LoaiDong kind = loaiDong(objectOf(rows[at]));
        if (kind == LoaiDong::DienGiai) {
            continue;
        }
        return kind == LoaiDong::CongTac ? formulaOf(rows[at]) : QString();
    }
    return {};
}

QString usageSentence(const json::Array& rows, std::size_t index)
{
    const json::Value& row = rows[index];
    const LoaiDong kind = loaiDong(objectOf(row));
    if (kind == LoaiDong::CongTac) {
        return QStringLiteral(" Công thức của công tác áp dụng cho các dòng diễn giải của nó "
                              "(dòng nào có công thức riêng thì dùng riêng).");
    }
    if (kind == LoaiDong::DienGiai && formulaOf(row).isEmpty()) {
        const QString borrowed = taskFormulaFor(rows, index);
        if (!borrowed.isEmpty()) {
            // The sentence goes into a rich text label, so the formula is escaped to keep a
            // character such as < from being read as markup.
            return QStringLiteral(" Dòng này đang dùng công thức của công tác: ") +
                   borrowed.toHtmlEscaped() + QStringLiteral(".");
        }
    }
    return {};
}

QLabel* paragraph(const QString& html, QWidget* parent)
{
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

DimensionFormulaDialog::DimensionFormulaDialog(QWidget* window, const json::Array& rows,
                                               std::size_t index)
    : RowTextDialog(window, QStringLiteral("Công thức dài rộng cao"), DialogSize::Vua)
{
    // The constructor does not check index; it must be below rows.size(), which hoiCongThucKT()
    // makes sure of.
    edit_ = new QLineEdit(formulaOf(rows[index]), box());
    edit_->setObjectName(QStringLiteral("congThucKT"));
    edit_->setPlaceholderText(QStringLiteral("D*R*C"));
    edit_->selectAll();
    body()->addWidget(edit_);

    error_ = new QLabel(QString::fromUtf8(kDimensionFormulaRefusal.data(),
                                          static_cast<qsizetype>(kDimensionFormulaRefusal.size())),
                        box());
    error_->setObjectName(QStringLiteral("loiCongThuc"));
    error_->setStyleSheet(QStringLiteral("color: #b42318;"));
    error_->hide();
    body()->addWidget(error_);

    auto* meaning = paragraph(
        QStringLiteral("Thay cho Dài × Rộng × Cao khi tính khối lượng. Biến: <b>D</b> = Dài, "
                       "<b>R</b> = Rộng, <b>C</b> = Cao; ô bỏ trống lấy bằng 0. Kết quả vẫn nhân "
                       "với Số bộ phận giống nhau và Hệ số cấu kiện."),
        box());
    meaning->setObjectName(QStringLiteral("giaiThich"));
    body()->addWidget(meaning);
    // With D = 4, R = 3 and C = 3 the first example gives 2*(4+3)*3 = 42 and the second (4+3)/2*3
    // = 10.5, against 36 for the plain product. The usage sentence brings its own leading space
    // and may be empty.
    auto* example = paragraph(QStringLiteral("Ví dụ: diện tích trát tường bao 2*(D+R)*C · thể "
                                             "tích có vát (D+R)/2*C.") +
                                  usageSentence(rows, index) +
                                  QStringLiteral(" Bỏ trống để quay về D × R × C."),
                              box());
    example->setObjectName(QStringLiteral("viDu"));
    example->setForegroundRole(QPalette::PlaceholderText);
    body()->addWidget(example);
    // The frame sizes its box before the wrapped texts know their width; what is left over goes
    // below the texts, not between them.
    body()->addStretch(1);

    addAnswerButtons();
    okButton()->setToolTip(QStringLiteral("Enter"));
    connect(edit_, &QLineEdit::textChanged, this, &DimensionFormulaDialog::check);
    connect(edit_, &QLineEdit::returnPressed, this, &RowTextDialog::accept);
    // The starting text was set before textChanged was connected, so the first check is made by
    // hand; a stored formula that is not valid shows its refusal at once.
    check();
}

QString DimensionFormulaDialog::text() const
{
    return edit_->text().trimmed();
}

bool DimensionFormulaDialog::acceptable() const
{
    const QString typed = text();
    // Empty is a valid answer, meaning a return to the plain product. Since text() trims, spaces
    // alone count as empty.
    return typed.isEmpty() || isDimensionFormula(typed.toStdString());
}

void DimensionFormulaDialog::check()
{
    error_->setVisible(!acceptable());
    refresh();
}

std::optional<QString> hoiCongThucKT(QWidget* parent, const json::Array& rows, std::size_t index)
{
    if (index >= rows.size()) {
        return std::nullopt;
    }
    // The dialog is placed over the top-level window of parent, which must not be null.
    return (new DimensionFormulaDialog(parent->window(), rows, index))->ask();
}

}  // namespace velor::ui
