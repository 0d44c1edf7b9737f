#pragma once

// An input box of the norm panel: it shows the stored text in display form while not focused and
// the stored text itself, selected, while focused. Enter or leaving the box hands over the trimmed
// text when it changed; Escape puts the stored text back.

#include <QLineEdit>

namespace velor::ui {

class NormInput : public QLineEdit {
    Q_OBJECT

public:
    // `places`: the decimals of the display form.
    NormInput(const QString& stored, int places, QWidget* parent);

    const QString& stored() const { return stored_; }
    // A new stored text; the shown text follows unless the user is typing in the box.
    void setStored(const QString& stored);
    // The typed text could not be stored: the stored text comes back, with the reason as hint.
    void refuse(const QString& reason);
    // The text shown while not focused.
    QString shown() const;

signals:
    // The trimmed text differs from the stored one. Listeners connect with a queued connection
    // when they may rebuild the box.
    void committed(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void commit();

    QString stored_;
    int places_;
};

// The text of a canonical number for editing: plain digits with "," decimals ("1e-7" gives
// "0,0000001"); a text that is not canonical comes back unchanged.
QString editableCanonical(const QString& canonical);

}  // namespace velor::ui
