/*
 * Asks a question and reports one answer through confirmed() or cancelled(). answered_ is what
 * keeps the two apart: the first outcome sets it, and later ones are ignored. Closing the frame
 * without confirming counts as cancelling. askToConfirm() connects both signals to the caller's
 * functions, opens the dialog and returns it.
 */
#include "ui/confirm_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velor::ui {

ConfirmDialog::ConfirmDialog(QWidget* window, const QString& question, const QString& confirmLabel)
    : DialogFrame(window, QStringLiteral("Xác nhận"), {}, DialogSize::Nho)
{
    auto* text = new QLabel(question, box());
    text->setObjectName(QStringLiteral("cauHoi"));
    text->setWordWrap(true);
    body()->addWidget(text);
    QPushButton* main = addButton(confirmLabel, true);
    main->setToolTip(QStringLiteral("Enter"));
    main->setObjectName(QStringLiteral("dongY"));
    QPushButton* cancel = addButton(QStringLiteral("Hủy"));
    cancel->setToolTip(QStringLiteral("Esc"));
    cancel->setObjectName(QStringLiteral("huy"));
    connect(main, &QPushButton::clicked, this, &ConfirmDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &DialogFrame::closeFrame);
    // The cancel button only closes the frame; the cancellation is reported from here. confirm()
    // sets answered_ before it closes, so its own closing is not taken for a cancellation.
    connect(this, &DialogFrame::closed, this, [this] {
        if (!answered_) {
            answered_ = true;
            emit cancelled();
        }
    });
}

void ConfirmDialog::confirm()
{
    // A second click or Enter must not run the confirmed action twice.
    if (answered_) {
        return;
    }
    answered_ = true;
    // Closed first, so that what the answer does with the focus (the row to go to after a
    // deletion) is not undone by the frame giving it back.
    closeFrame();
    emit confirmed();
}

void ConfirmDialog::keyPressEvent(QKeyEvent* event)
{
    // Covers both the main Enter key and the one on the keypad; other keys go on to the frame.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        confirm();
        return;
    }
    DialogFrame::keyPressEvent(event);
}

ConfirmDialog* askToConfirm(QWidget* window, const QString& question, const QString& confirmLabel,
                            std::function<void()> onConfirm, std::function<void()> onCancel)
{
    auto* dialog = new ConfirmDialog(window, question, confirmLabel);
    // The window is the context object, so the callbacks are disconnected if it is destroyed.
    // Either function may be empty, and that answer then does nothing.
    QObject::connect(dialog, &ConfirmDialog::confirmed, window, [onConfirm = std::move(onConfirm)] {
        if (onConfirm) {
            onConfirm();
        }
    });
    QObject::connect(dialog, &ConfirmDialog::cancelled, window, [onCancel = std::move(onCancel)] {
        if (onCancel) {
            onCancel();
        }
    });
    dialog->open();
    // Finds the confirm button by the object name given in the constructor; the two names must
    // stay the same.
    if (auto* main = dialog->findChild<QPushButton*>(QStringLiteral("dongY"))) {
        main->setFocus(Qt::OtherFocusReason);
    }
    return dialog;
}

}  // namespace velor::ui
