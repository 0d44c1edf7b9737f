// The changed-value badge in the sheet view, through the window's own pointer and key events and
// the view's clock set by the test: its tooltip under the badge inside the window, a short look
// leaving it, a long one fading it and handing the entry over as seen 500 ms later; the focus
// counting as a look; the accessible text.

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "sheets/builder.h"
#include "tests/sheet_view/sheet_fixture.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/sheet_view/cell_painter.h"
#include "ui/sheet_view/change_badges.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"

using namespace velor;
using namespace velor::sheets;
using namespace velor::sheet_view_test;

namespace {

// One row: a price with the badge key "th.tong" the report holds, then a plain number.
Trang badgedRow()
{
    SheetBuilder b({110, 110});
    O marked = locked("1.700");
    OPhu extra;
    extra.dau = "th.tong";
    marked.phu = phu(extra);
    b.dong({{0, marked}, {1, locked("2.000")}});
    return b.ket();
}

}  // namespace

class ChangeBadgesTest : public QObject {
    Q_OBJECT

private:
    static QPoint inWindow(const Harness& h, QPoint inViewport)
    {
        return h.view->bang()->viewport()->mapTo(h.view->window(), inViewport);
    }
    static QRect cellRect(const Harness& h, int row, int column)
    {
        ui::BangLuoi* table = h.view->bang();
        return table->visualRect(table->model()->index(row, column));
    }
    // The pointer onto the badge of cell (0, 0), or onto the middle of the plain cell beside it.
    static void pointAtBadge(const Harness& h)
    {
        QTest::mouseMove(test::windowOf(h.view.get()),
                         inWindow(h, ui::hopDau(cellRect(h, 0, 0)).center()));
    }
    static void pointAway(const Harness& h)
    {
        QTest::mouseMove(test::windowOf(h.view.get()), inWindow(h, cellRect(h, 0, 1).center()));
    }
    static ui::DauDoi& badges(const Harness& h) { return *h.view->dauDoi(); }
    static QString tipText(const Harness& h, const char* name)
    {
        return badges(h).goiY()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

private slots:
    void aLongEnoughLookFadesTheBadgeAndTheEntryGoesAfterward()
    {
        Harness h(badgedRow());
        QVERIFY(QTest::qWaitForWindowExposed(h.view.get()));
        h.now = 1000;
        QVERIFY(h.view->moHinh().coDau(0, 0));
        QVERIFY(!h.view->moHinh().coDau(0, 1));

        pointAtBadge(h);
        QFrame* tip = badges(h).goiY();
        QTRY_VERIFY(tip->isVisible());
        QCOMPARE(tipText(h, "tieuDeDau"), QStringLiteral("Đổi do sửa ở bảng khác"));
        QCOMPARE(tipText(h, "nhanDau"), QStringLiteral("Giá XM Xi măng"));
        QCOMPARE(tipText(h, "soDau"), QStringLiteral("1.500 → 1.700"));
        QCOMPARE(tip->width(), 300);
        // Below the badge, and the window's left edge is nearer than 8 px: kept 8 px inside.
        const QRect badge(inWindow(h, ui::hopDau(cellRect(h, 0, 0)).topLeft()), QSize(12, 12));
        QVERIFY(tip->geometry().top() > badge.bottom());
        QCOMPARE(tip->geometry().left(), 8);
        QVERIFY(h.view->window()->rect().adjusted(8, 8, -8, -8).contains(tip->geometry()));
        velor::test::savePicture(h.view->grab(), QStringLiteral("change-badge-tooltip.png"));

        // 399 ms is too short a look: the badge stays as it was.
        h.now += 399;
        pointAway(h);
        QTRY_VERIFY(!tip->isVisible());
        QVERIFY(!badges(h).nhip()->isActive());
        QCOMPARE(badges(h).doDam("th.tong"), 1.0);

        // 400 ms: once the pointer leaves, the badge fades for 500 ms, and then its entry goes.
        h.now = 2000;
        pointAtBadge(h);
        QTRY_VERIFY(tip->isVisible());
        h.now = 2400;
        pointAway(h);
        QTRY_VERIFY(!tip->isVisible());
        QVERIFY(badges(h).nhip()->isActive());
        h.now = 2650;
        QCOMPARE(badges(h).doDam("th.tong"), 0.5);
        h.now = 2899;
        QTest::qWait(100);  // ticks run; the clock says it is not yet time
        QVERIFY(h.seen.empty());
        QVERIFY(h.view->moHinh().coDau(0, 0));
        h.now = 2900;
        QTRY_COMPARE(h.seen, std::vector<std::string>{"th.tong"});
        QVERIFY(!h.view->moHinh().coDau(0, 0));
        QTRY_VERIFY(!badges(h).nhip()->isActive());
    }

    void theFocusedCellLooksAtItsBadge()
    {
        Harness h(badgedRow());
        QVERIFY(QTest::qWaitForWindowExposed(h.view.get()));
        // The accessible text says what changed.
        QCOMPARE(h.view->moHinh()
                     .data(h.view->moHinh().index(0, 0), Qt::AccessibleDescriptionRole)
                     .toString(),
                 QStringLiteral("Giá XM Xi măng: 1.500 → 1.700 (đổi do sửa ở bảng khác)"));
        QVERIFY(!h.view->moHinh()
                     .data(h.view->moHinh().index(0, 1), Qt::AccessibleDescriptionRole)
                     .isValid());

        h.now = 5000;
        QTest::mouseClick(test::windowOf(h.view.get()), Qt::LeftButton, {},
                          inWindow(h, cellRect(h, 0, 1).center()));
        QTRY_VERIFY(h.view->bang()->hasFocus());
        QFrame* tip = badges(h).goiY();
        QVERIFY(!tip->isVisible());
        QWindow* window = test::windowOf(h.view.get());
        test::press(window, Qt::Key_Left);
        QTRY_VERIFY(tip->isVisible());
        QCOMPARE(tipText(h, "soDau"), QStringLiteral("1.500 → 1.700"));
        // The pointer, elsewhere, takes nothing away; the focus leaving after 400 ms does.
        h.now = 5400;
        test::press(window, Qt::Key_Right);
        QTRY_VERIFY(!tip->isVisible());
        h.now = 5900;
        QTRY_COMPARE(h.seen, std::vector<std::string>{"th.tong"});
    }
};

QTEST_MAIN(ChangeBadgesTest)
#include "change_badges_test.moc"
