/*
 * Gives small text dialogs their two buttons and a blocking way to get the answer. ask() opens the
 * frame and runs a nested event loop until it is closed or destroyed, while accept() delivers the
 * text through a signal that ask() listens to.
 */
#include "ui/worksheet/row_note_dialog_base.h"

#include <QEventLoop>
#include <QPointer>
#include <QPushButton>

namespace velor::ui {

RowTextDialog::RowTextDialog(QWidget* window, const QString& title, DialogSize size)
    : DialogFrame(window, title, {}, size)
{
}

void RowTextDialog::addAnswerButtons()
{
    ok_ = addButton(QStringLiteral("Đồng ý"), true);
    ok_->setObjectName(QStringLiteral("dongY"));
    QPushButton* cancel = addButton(QStringLiteral("Hủy"));
    cancel->setObjectName(QStringLiteral("huy"));
    cancel->setToolTip(QStringLiteral("Esc"));
    // Neither button takes focus, so a click leaves the keyboard in the text box.
    cancel->setFocusPolicy(Qt::NoFocus);
    ok_->setFocusPolicy(Qt::NoFocus);
    connect(ok_, &QPushButton::clicked, this, &RowTextDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &DialogFrame::closeFrame);
}

void RowTextDialog::refresh()
{
    // The text may change before addAnswerButtons() has run.
    if (ok_ != nullptr) {
        ok_->setEnabled(acceptable());
    }
}

void RowTextDialog::accept()
{
    // Tested again because a key can lead here without the button.
    if (!acceptable()) {
        return;
    }
    // Sent before closing, so that ask() has its answer when the loop ends.
    emit accepted(text());
    closeFrame();
}

std::optional<QString> RowTextDialog::ask()
{
    std::optional<QString> answer;
    connect(this, &RowTextDialog::accepted, this,
            [&answer](const QString& text) { answer = text; });
    QEventLoop loop;
    connect(this, &DialogFrame::closed, &loop, &QEventLoop::quit);
    // The window may go away while the question is open; the answer is then no answer.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    open();
    loop.exec();
    return answer;
}

}  // namespace velor::ui
