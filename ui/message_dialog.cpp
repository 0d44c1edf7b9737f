/*
 * Builds and opens a small message dialog, then hands it to the caller.
 */
#include "ui/message_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialog_frame.h"

namespace velor::ui {

DialogFrame* showMessage(QWidget* window, const QString& title, const QString& message)
{
    auto* dialog = new DialogFrame(window, title, {}, DialogSize::Nho);
    auto* text = new QLabel(message, dialog->box());
    text->setObjectName(QStringLiteral("thongDiep"));
    text->setWordWrap(true);
    // Selectable so that an error text can be copied.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dialog->body()->addWidget(text);
    QPushButton* close = dialog->addButton(QStringLiteral("Đóng"), true);
    QObject::connect(close, &QPushButton::clicked, dialog, &DialogFrame::closeFrame);
    dialog->open();
    // Focus goes to the button after open(), so that the space bar closes the dialog without a
    // mouse.
    close->setFocus(Qt::OtherFocusReason);
    return dialog;
}

}  // namespace velor::ui
