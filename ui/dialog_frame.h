#pragma once

// The one frame of every dialog: a dimmed backdrop over the window and a box with a title, an
// optional subtitle, a close button, a body and an optional row of buttons. Escape closes it, and
// so does a press on the backdrop outside the box. The frame deletes itself once closed.

#include <QPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace velor::ui {

// RatRong: the lookups that set two panels or a table beside their conditions.
enum class DialogSize { Nho, Vua, Rong, RatRong };

class DialogFrame : public QWidget {
    Q_OBJECT

public:
    DialogFrame(QWidget* window, const QString& title, const QString& subtitle = {},
                DialogSize size = DialogSize::Vua);

    QVBoxLayout* body() const { return body_; }
    // A button in the footer row, in the order added; a main button is drawn in the accent.
    QPushButton* addButton(const QString& text, bool main = false);
    QWidget* box() const;

    // Shows the frame over the whole window and puts the focus in it.
    void open();
    // Closes and deletes the frame, giving the focus back to the widget that had it before the
    // frame opened; emits closed() once, after that.
    void closeFrame();
    // While not closable, Escape, the close button and the backdrop leave the dialog open (work
    // under way that must not be cut off); closeFrame() still closes it.
    void setClosable(bool closable);
    bool closable() const { return closable_; }
    // A box that shows more (a map beside its table) widens or narrows while open.
    void setSize(DialogSize size);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBox();
    void keepFocusInside(QWidget* now);

    QPointer<QWidget> returnFocus_;
    QFrame* box_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* footer_ = nullptr;
    QHBoxLayout* footerRow_ = nullptr;
    int width_ = 640;
    bool closing_ = false;
    bool closable_ = true;
};

}  // namespace velor::ui
