// How dialogs and their controls look and answer the mouse: a dialog opened by a part of the
// window dims the whole window, a disabled main button looks disabled, and a wheel turned over a
// choice box the user has not clicked into scrolls the panel instead of changing the choice.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "test_folders.h"
#include "tests/support/pictures.h"
#include "ui/app_setup.h"
#include "ui/confirm_dialog.h"
#include "ui/dialog_frame.h"
#include "ui/settings.h"
#include "ui/theme.h"

using namespace velor;

namespace {

// Halfway across but only three pixels from the top, so the sample takes the button's background
// and not the label drawn at mid-height.
QColor middleOf(QWidget& button)
{
    const QImage picture = button.grab().toImage();
    return picture.pixelColor(picture.width() / 2, 3);
}

// Sum of the differences in red, green and blue, from 0 for equal colours to 765 between black and
// white; alpha is not counted. For example (40, 80, 120) and (100, 100, 140) give 60 + 20 + 20 =
// 100.
int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// One step is a wheel notch, 120 in Qt's units, and the minus sign turns it downwards for positive
// `steps`. The event is delivered before sendEvent returns, and Qt offers a wheel event that a
// widget ignores to its parent, which is how it can reach the scroll area.
void turnWheel(QWidget* over, int steps)
{
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
}

}  // namespace

class DialogLooksTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::prepareApplication(*qApp);
        // Default settings, so the colours measured below do not depend on stored ones.
        ui::applyTheme(*qApp, ui::CaiDat{});
    }

    void aDialogOfAPartDimsTheWholeWindow()
    {
        QWidget window;
        window.resize(900, 600);
        auto* part = new QWidget(&window);
        // Smaller than the window and offset in it, so a dialog laid over the part alone would
        // fail the geometry checks.
        part->setGeometry(250, 40, 600, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ui::ConfirmDialog* dialog = ui::askToConfirm(
            part, QStringLiteral("Bạn có muốn xóa dòng này không?"), QStringLiteral("Xóa"), [] {});
        QCOMPARE(dialog->parentWidget(), &window);
        QCOMPARE(dialog->geometry(), window.rect());
        window.resize(1000, 700);
        // Checked without waiting: the dialog has to follow within the resize itself.
        QCOMPARE(dialog->geometry(), window.rect());
        QTest::qWait(300);  // the box fades in
        velor::test::savePicture(window, QStringLiteral("xac-nhan.png"));
        dialog->closeFrame();
    }

    // An error line shown after the dialog opened used to squeeze its title and texts.
    void aLineShownLaterMakesTheDialogTaller()
    {
        QWidget window;
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* dialog =
            new ui::DialogFrame(&window, QStringLiteral("Chiều cao dòng"),
                                QStringLiteral("Dòng 3, tính bằng px."), ui::DialogSize::Nho);
        auto* input = new QLineEdit(dialog->box());
        auto* error = new QLabel(QStringLiteral("Gõ số px từ 8 đến 600"), dialog->box());
        dialog->body()->addWidget(input);
        dialog->body()->addWidget(error);
        // Hidden before the dialog opens, so that `before` is the height without the error line.
        error->hide();
        dialog->addButton(QStringLiteral("Đồng ý"), true);
        dialog->open();
        QTest::qWait(50);
        const int before = dialog->box()->height();
        error->show();
        // Layouts are redone through posted events, so the new height may come only after the
        // event loop has run.
        QTRY_VERIFY(dialog->box()->height() > before);
        // A taller box is not enough, as its texts could still be squeezed: each visible label
        // needs at least its hinted height. Hidden labels are passed over because the layout gives
        // them no room.
        for (QLabel* label : dialog->box()->findChildren<QLabel*>()) {
            if (label->isVisible()) {
                QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(label->text()));
            }
        }
        QTest::qWait(300);
        velor::test::savePicture(window, QStringLiteral("loi-hien-sau.png"));
        dialog->closeFrame();
    }

    void aDisabledMainButtonLooksDisabled()
    {
        QWidget holder;
        auto* column = new QVBoxLayout(&holder);
        auto* enabled = new QPushButton(QStringLiteral("In 20 trang"), &holder);
        auto* disabled = new QPushButton(QStringLiteral("In 0 trang"), &holder);
        for (QPushButton* button : {enabled, disabled}) {
            // Set before the buttons are first shown: a style rule that selects on a property is
            // not applied again by itself when the property changes later.
            button->setProperty("vaiTro", QStringLiteral("chinh"));
            column->addWidget(button);
        }
        disabled->setEnabled(false);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        velor::test::savePicture(holder, QStringLiteral("nut-chinh.png"));
        const QColor on = middleOf(*enabled);
        const QColor off = middleOf(*disabled);
        // The two colours must differ by more than 120 of the possible 765, so a barely paler
        // button does not pass.
        QVERIFY2(distance(on, off) > 120, qPrintable(on.name() + QLatin1Char(' ') + off.name()));
    }

    void aWheelOverAnUnfocusedChoiceScrollsThePanel()
    {
        QScrollArea area;
        area.resize(300, 200);
        auto* panel = new QWidget;
        auto* column = new QVBoxLayout(panel);
        auto* other = new QPushButton(QStringLiteral("Lề"), panel);
        column->addWidget(other);
        auto* choice = new QComboBox(panel);
        choice->addItems({QStringLiteral("Dưới, giữa"), QStringLiteral("Dưới, phải"),
                          QStringLiteral("Không đánh số")});
        column->addWidget(choice);
        // Makes the panel much taller than the 200 px area; without it the scroll bar would have
        // no range and could not move from 0.
        column->addSpacing(900);
        // Comes after the layout is filled, as QScrollArea expects, and hands the panel, created
        // without a parent, to the area.
        area.setWidget(panel);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Puts the focus on a known widget, so the choice box does not hold it by chance.
        other->setFocus();
        QVERIFY(!choice->hasFocus());
        turnWheel(choice, 1);
        QCOMPARE(choice->currentIndex(), 0);
        QVERIFY(area.verticalScrollBar()->value() > 0);
        // Once the user has clicked into it, the wheel changes the choice as usual.
        choice->setFocus();
        QVERIFY(choice->hasFocus());
        turnWheel(choice, 1);
        // One notch down moves from entry 0 to entry 1, so the same turn that left the box alone
        // before now changes it.
        QCOMPARE(choice->currentIndex(), 1);
    }
};

QTEST_MAIN(DialogLooksTest)
#include "dialog_looks_test.moc"
