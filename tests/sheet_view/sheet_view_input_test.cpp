// The sheet view driven as a person drives it, with keys and clicks sent to its window: typing on
// a locked cell changes nothing, and the cell menu opens on a right click (body cells, pinned
// rows, the empty area outside the page) and from the keyboard (Shift+F10, the Menu key).

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "core/document/json.h"
#include "tests/sheet_view/sheet_fixture.h"
#include "tests/support/window_input.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/pinned_rows.h"

using namespace velor;
using namespace velor::sheet_view_test;

class SheetViewInputTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's type-ahead search used to jump from the locked cell to a cell starting with the typed
    // digit and start an edit there, so "15" Enter stored 5 in an unrelated input cell.
    void typingOnALockedCellChangesNothing()
    {
        Harness h(fixture());
        QVERIFY(QTest::qWaitForWindowExposed(h.view.get()));
        h.view->chonO(3, 2);  // "350", a locked figure
        h.view->bang()->setFocus();
        QWindow* window = test::windowOf(h.view.get());
        test::typeInto(window, QStringLiteral("15"));
        test::press(window, Qt::Key_Return);
        QVERIFY(h.edits.empty());
        QVERIFY(h.keys.empty());
        // Enter moves on from the locked cell as from any other.
        const auto focused = h.view->oChon();
        QVERIFY(focused.has_value());
        QCOMPARE(focused->second, std::size_t{2});
        QVERIFY(focused->first != 2);
    }

    void theCellMenuOpensWhereThePersonAsks()
    {
        Harness h(fixture());
        QVERIFY(QTest::qWaitForWindowExposed(h.view.get()));
        QWindow* window = test::windowOf(h.view.get());
        ui::BangLuoi* table = h.view->bang();
        const auto rightClick = [](QWidget* widget, QPoint at) {
            return test::menuOpenedBy([&] { test::rightClick(widget, at); });
        };
        const QRect body = table->visualRect(h.view->moHinh().index(3, 1));
        QStringList seen = rightClick(table->viewport(), body.center());
        QVERIFY2(seen.contains(QStringLiteral("Chép cả bảng sang Excel")),
                 qPrintable(seen.join('|')));
        QVERIFY(seen.contains(QStringLiteral("Về chữ gốc của bảng")));

        // Beyond the last column: the sheet's own entries.
        const QPoint outside(table->viewport()->width() - 5, body.center().y());
        seen = rightClick(table->viewport(), outside);
        QVERIFY2(seen.contains(QStringLiteral("Chép cả bảng sang Excel")),
                 qPrintable(seen.join('|')));

        ui::DongGhim* pinned = h.view->dongGhim();
        QVERIFY(pinned->isVisible());
        const QRect header = pinned->visualRect(h.view->moHinh().index(1, 1));
        seen = rightClick(pinned->viewport(), header.center());
        QVERIFY2(seen.contains(QStringLiteral("Chép cả bảng sang Excel")),
                 qPrintable(seen.join('|')));

        h.view->chonO(3, 1);
        table->setFocus();
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
            seen = test::menuOpenedBy(
                [&, key = key, modifiers = modifiers] { test::press(window, key, modifiers); });
            QVERIFY2(seen.contains(QStringLiteral("Về chữ gốc của bảng")),
                     qPrintable(QString::number(key) + seen.join('|')));
        }
    }
};

QTEST_MAIN(SheetViewInputTest)
#include "sheet_view_input_test.moc"
