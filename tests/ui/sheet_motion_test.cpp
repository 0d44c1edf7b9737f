// The motion of a newly shown sheet: its picture grows in over the page, which stays in place
// unseen until the motion ends; nothing moves when effects are off or motion is reduced.

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QTest>

#include "ui/effects.h"
#include "ui/reduced_motion.h"
#include "ui/sheet_area.h"

using namespace velor;

namespace {

// Looks at direct children only, so a widget of this name deeper inside a page is not taken for
// the picture. The tests read null as "no motion is running".
QWidget* growPicture(const QWidget& area)
{
    return area.findChild<QWidget*>(QStringLiteral("lopLonDan"), Qt::FindDirectChildrenOnly);
}

// The y of the CSS curve cubic-bezier(x1, y1, x2, y2) at x, found by halving the parameter.
double cssBezier(double x1, double y1, double x2, double y2, double x)
{
    // One coordinate of a cubic that runs from 0 to 1; the first control term drops out because
    // the start is 0. With p1 = p2 = 0.2 and t = 0.5 it gives 0.075 + 0.075 + 0.125 = 0.275.
    const auto at = [](double p1, double p2, double t) {
        const double u = 1.0 - t;
        return 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t;
    };
    double low = 0.0;
    double high = 1.0;
    // Halving needs x to grow with the parameter, which holds while x1 and x2 lie in 0..1. For x =
    // 0.5 and both at 0.2, the first middle gives 0.275, which is too small, so low becomes 0.5.
    for (int step = 0; step < 60; ++step) {
        const double middle = (low + high) / 2.0;
        (at(x1, x2, middle) < x ? low : high) = middle;
    }
    return at(y1, y2, (low + high) / 2.0);
}

}  // namespace

// The two motion switches live outside the widget and outlast it, so init() sets them before each
// test and cleanup() puts them back afterwards.
class SheetMotionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newSheetGrowsInThenShowsItself();
    void sameSheetAgainDoesNotMove();
    void noMotion_data();
    void noMotion();
    void curveSettlesLikeTheCssCurve();
    void systemRequestIsRead_data();
    void systemRequestIsRead();
};

void SheetMotionTest::init()
{
    ui::setEffectsEnabled(true);
    ui::setReducedMotion(false);
}

void SheetMotionTest::cleanup()
{
    init();
}

void SheetMotionTest::newSheetGrowsInThenShowsItself()
{
    ui::SheetArea area;
    area.resize(800, 500);
    // The qualified call picks QWidget's show without arguments, not the one that takes a sheet.
    // The area must be on screen, since isVisible() is false for a child of a hidden parent.
    area.QWidget::show();
    area.show(QStringLiteral("chua-co-1"), {});
    QCOMPARE(area.page(), ui::SheetArea::Page::Placeholder);
    QWidget* picture = growPicture(area);
    QVERIFY(picture != nullptr);
    QVERIFY(picture->isVisible());
    const QWidget* page = area.findChild<QWidget*>(QStringLiteral("trangCho"));
    QVERIFY(page != nullptr);
    QCOMPARE(picture->geometry(), page->geometry());
    QVERIFY(page->graphicsEffect() != nullptr);

    // QTRY_VERIFY keeps the event loop running so the motion can advance; the effect must be gone
    // by the time the picture is.
    QTRY_VERIFY(growPicture(area) == nullptr);
    QVERIFY(page->graphicsEffect() == nullptr);

    // Another sheet moves again, and the page it replaced is gone from view at once.
    area.show(QStringLiteral("chua-co-2"), {});
    QVERIFY(growPicture(area) != nullptr);
    QVERIFY(!page->isVisible());
    QTRY_VERIFY(growPicture(area) == nullptr);
}

void SheetMotionTest::sameSheetAgainDoesNotMove()
{
    ui::SheetArea area;
    area.resize(800, 500);
    area.QWidget::show();
    area.show(QStringLiteral("chua-co-1"), {});
    // The first motion has to end here, or its picture would be mistaken for one started by the
    // second call.
    QTRY_VERIFY(growPicture(area) == nullptr);
    area.show(QStringLiteral("chua-co-1"), {});
    QVERIFY(growPicture(area) == nullptr);
}

void SheetMotionTest::noMotion_data()
{
    QTest::addColumn<bool>("effects");
    QTest::addColumn<bool>("reduced");
    // The combination left out, effects on and motion not reduced, is the one init() sets for the
    // tests that expect motion.
    QTest::newRow("effects off") << false << false;
    QTest::newRow("reduced motion") << true << true;
    QTest::newRow("both") << false << true;
}

void SheetMotionTest::noMotion()
{
    QFETCH(bool, effects);
    QFETCH(bool, reduced);
    ui::setEffectsEnabled(effects);
    ui::setReducedMotion(reduced);
    QVERIFY(!ui::motionAllowed());
    ui::SheetArea area;
    area.resize(800, 500);
    area.QWidget::show();
    area.show(QStringLiteral("chua-co-1"), {});
    const QWidget* page = area.findChild<QWidget*>(QStringLiteral("trangCho"));
    QVERIFY(page != nullptr);
    // Nothing waits here: the page must be in full view as soon as show() returns.
    QVERIFY(page->isVisible());
    QVERIFY(growPicture(area) == nullptr);
    QVERIFY(page->graphicsEffect() == nullptr);
}

void SheetMotionTest::curveSettlesLikeTheCssCurve()
{
    const QEasingCurve curve = ui::settlingCurve();
    for (const double x : {0.05, 0.1, 0.25, 0.5, 0.75, 0.9}) {
        const double expected = cssBezier(0.2, 0.8, 0.2, 1.0, x);
        // The tolerance leaves room for two different numerical solutions of the same curve.
        QVERIFY2(qAbs(curve.valueForProgress(x) - expected) < 2e-3,
                 qPrintable(QStringLiteral("at %1: %2, not %3")
                                .arg(x)
                                .arg(curve.valueForProgress(x))
                                .arg(expected)));
    }
    // QCOMPARE's fuzzy comparison has no slack around 0.0, so the start must be exact.
    QCOMPARE(curve.valueForProgress(0.0), 0.0);
    QCOMPARE(curve.valueForProgress(1.0), 1.0);
}

void SheetMotionTest::systemRequestIsRead_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("reduced");
    // The variable tells whether animations are on, so "0" and "false" ask for reduced motion.
    QTest::newRow("0") << QByteArray("0") << true;
    QTest::newRow("false") << QByteArray("false") << true;
    QTest::newRow("1") << QByteArray("1") << false;
    QTest::newRow("true") << QByteArray("true") << false;
}

void SheetMotionTest::systemRequestIsRead()
{
#ifdef _WIN32
    QSKIP("Windows has its own setting");
#else
    QFETCH(QByteArray, value);
    QFETCH(bool, reduced);
    const QByteArray before = qgetenv("GTK_ENABLE_ANIMATIONS");
    // qgetenv() returns an empty array both for an unset and for an empty variable; this flag
    // tells them apart when restoring.
    const bool wasSet = qEnvironmentVariableIsSet("GTK_ENABLE_ANIMATIONS");
    qputenv("GTK_ENABLE_ANIMATIONS", value);
    const bool answer = ui::systemAsksForReducedMotion();
    if (wasSet) {
        qputenv("GTK_ENABLE_ANIMATIONS", before);
    } else {
        qunsetenv("GTK_ENABLE_ANIMATIONS");
    }
    // Compared only after the environment is restored, because a failing QCOMPARE leaves the
    // function at once.
    QCOMPARE(answer, reduced);
#endif
}

QTEST_MAIN(SheetMotionTest)
#include "sheet_motion_test.moc"
