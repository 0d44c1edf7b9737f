/*
 * Keeps two texts apart: the stored one, changed only through setStored, and the visible one,
 * which switches between display form and raw text as the focus comes and goes. An edit is only
 * announced through committed; the owner answers with setStored or refuse.
 */
#include "ui/worksheet/norm_panel_input.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "core/formula/display_text.h"
#include "core/number/decimal.h"

namespace velor::ui {

NormInput::NormInput(const QString& stored, int places, QWidget* parent)
    : QLineEdit(parent), stored_(stored), places_(places)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFrame(false);
    setText(shown());
    setCursorPosition(0);
}

QString NormInput::shown() const
{
    return QString::fromStdString(velor::displayText(stored_.toStdString(), places_));
}

void NormInput::setStored(const QString& stored)
{
    stored_ = stored;
    if (!hasFocus()) {
        setText(shown());
        // Keeps the start of a long text in view.
        setCursorPosition(0);
    }
}

void NormInput::refuse(const QString& reason)
{
    setToolTip(reason);
    setText(hasFocus() ? stored_ : shown());
    if (hasFocus()) {
        selectAll();
    }
}

void NormInput::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    setText(stored_);
    // A click would move the cursor after this; select once the press has been handled.
    QTimer::singleShot(0, this, [this] {
        // The focus may have moved on before the timer fires.
        if (hasFocus()) {
            selectAll();
        }
    });
}

void NormInput::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Must run before setText: commit reads the visible text, and the display form could differ
    // from the stored text without any edit.
    commit();
    setText(shown());
    setCursorPosition(0);
}

void NormInput::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        commit();
        selectAll();
        return;
    case Qt::Key_Escape:
        event->accept();
        setText(stored_);
        selectAll();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void NormInput::commit()
{
    const QString typed = text().trimmed();
    if (typed != stored_) {
        // stored_ is left alone here, so the old text stays in force until the owner calls
        // setStored.
        emit committed(typed);
    }
}

QString editableCanonical(const QString& canonical)
{
    // Blanks around the number are ignored: " 0.25 " gives "0,25".
    const std::optional<Decimal> value = Decimal::fromCanonical(canonical.trimmed().toStdString());
    if (!value) {
        return canonical;
    }
    QString text = QString::fromStdString(value->toPlainString());
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        text[dot] = QLatin1Char(',');
    }
    return text;
}

}  // namespace velor::ui
