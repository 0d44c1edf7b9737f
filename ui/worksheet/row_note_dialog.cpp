/*
 * Shows a row's name above a plain text box with its present note and gives back the edited text.
 * hoiGhiChu() creates the dialog and waits in ask() of the base class. The button and Ctrl+Enter
 * both end in accept(), which reads the result through text().
 */
#include "ui/worksheet/row_note_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/worksheet/row_fields.h"

namespace velor::ui {

namespace {

// The size is passed along because a string view need not end with a zero byte.
QString fieldText(const json::Value& row, std::string_view key)
{
    const std::string_view text = textOr(objectOf(row), key);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

RowNoteDialog::RowNoteDialog(QWidget* window, const json::Value& row)
    : RowTextDialog(window, QStringLiteral("Ghi chú của dòng"), DialogSize::Vua)
{
    const QString name = fieldText(row, "ten").trimmed();
    auto* rowName =
        new QLabel(name.isEmpty() ? QStringLiteral("(dòng chưa có nội dung)") : name, box());
    rowName->setObjectName(QStringLiteral("noiDungDong"));
    rowName->setWordWrap(true);
    // Plain text keeps a name containing markup characters from being drawn as rich text.
    rowName->setTextFormat(Qt::PlainText);
    QFont bold = rowName->font();
    bold.setBold(true);
    rowName->setFont(bold);
    body()->addWidget(rowName);

    auto* hint = new QLabel(QStringLiteral("Ghi chú hiện khi rê chuột vào ô Danh mục (góc đỏ). "
                                           "Xóa trắng để bỏ ghi chú. Ctrl+Enter để ghi."),
                            box());
    hint->setObjectName(QStringLiteral("huongDan"));
    hint->setWordWrap(true);
    hint->setForegroundRole(QPalette::PlaceholderText);
    body()->addWidget(hint);

    edit_ = new QPlainTextEdit(box());
    edit_->setObjectName(QStringLiteral("ghiChu"));
    // Tab leaves the box instead of putting a tab character into the note.
    edit_->setTabChangesFocus(true);
    edit_->setPlainText(fieldText(row, "ghiChu"));
    const QFontMetrics metrics(edit_->font());
    const QMargins margins = edit_->contentsMargins();
    // Room for four lines: with 16 px lines, a document margin of 4 and content margins of 1, that
    // is 64 + 8 + 2 + 4 = 78 px.
    edit_->setFixedHeight(4 * metrics.lineSpacing() +
                          2 * static_cast<int>(edit_->document()->documentMargin()) +
                          margins.top() + margins.bottom() + 4);
    edit_->selectAll();
    edit_->installEventFilter(this);
    body()->addWidget(edit_);

    addAnswerButtons();
    okButton()->setToolTip(QStringLiteral("Ctrl+Enter"));
}

QString RowNoteDialog::text() const
{
    return edit_->toPlainText().trimmed();
}

bool RowNoteDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter without Ctrl falls through to the editor and starts a new line.
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            // Returning true afterwards keeps the key from also reaching the editor.
            accept();
            return true;
        }
    }
    return RowTextDialog::eventFilter(watched, event);
}

// `parent` must not be null, as its window is read at once. The call blocks until the dialog
// closes.
std::optional<QString> hoiGhiChu(QWidget* parent, const json::Value& row)
{
    return (new RowNoteDialog(parent->window(), row))->ask();
}

}  // namespace velor::ui
