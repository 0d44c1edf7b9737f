// The worksheet grid driven through the window as a keyboard drives it: modifier keys while a
// cell is being edited, capitals and punctuation typed into a cell.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

#include "core/document/json.h"
#include "test_folders.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"
#include "worksheet_screen.h"

using namespace velor;
using test::press;
using test::Screen;
using test::text;
using test::typeInto;
using test::windowOf;

class WorksheetKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }
    void init() { test::TestFolders::clearStorage(); }

    // A bare modifier the editor does not use used to bounce between the editor and the grid
    // until the stack ran out.
    void modifierKeysWhileEditingKeepTheTypedText()
    {
        struct Case {
            const char* row;
            const char* column;
            QString typed;
            QString stored;
            QString taskQuantity;  // t1's quantity afterwards: its lines' sum
        };
        const Case cases[] = {
            {"d1", "ten", QStringLiteral("Móng M1: 2x1,2x0,8"),
             QStringLiteral("Móng M1: 2x1,2x0,8"), QStringLiteral("4,32")},
            {"t1", "ten", QStringLiteral("Đào móng (1,2+0,8)*2"),
             QStringLiteral("Đào móng (1,2+0,8)*2"), QStringLiteral("11,4")},
        };
        for (const Case& one : cases) {
            Screen screen;
            QWindow* window = windowOf(screen.grid());
            QVERIFY(window != nullptr);
            screen.focus(one.row, one.column);
            typeInto(window, one.typed.left(1));
            QVERIFY(screen.grid()->editor() != nullptr && screen.grid()->editor()->isVisible());
            press(window, Qt::Key_Shift, Qt::ShiftModifier);
            press(window, Qt::Key_Control, Qt::ControlModifier);
            typeInto(window, one.typed.mid(1));
            QCOMPARE(screen.grid()->editor()->text(), one.typed);
            press(window, Qt::Key_Return);
            const int row = screen.model().dongCua(one.row);
            QVERIFY(row >= 0);
            bool found = false;
            for (const json::Value& stored : screen.rows()) {
                if (stored.get("id").stringOr() == one.row) {
                    QCOMPARE(text(stored.get("ten").stringOr()), one.stored);
                    found = true;
                }
            }
            QVERIFY(found);
            QCOMPARE(screen.shown("t1", "kl"), one.taskQuantity);
        }
    }

    // A level change adds or removes subtotal rows above the focused row; the focus stays on the
    // row it was on, so that the next Alt key acts on that row again.
    void theFocusFollowsTheRowWhenItsLevelChanges()
    {
        // A task without code before the subtotal: the one kind of task that can become a heading.
        const json::Array rows = test::rowsOf(test::document())
                                     .insert(5, *json::parse(R"({"id":"t3","loai":"congtac",
                                                                "ten":"Trát tường"})")
                                                     .value);
        Screen screen(json::setIn(test::document(), {"hangMuc", 0, "dong"}, rows));
        QWindow* window = windowOf(screen.grid());
        const auto loai = [&](std::string_view id) {
            for (const json::Value& row : screen.rows()) {
                if (row.get("id").stringOr() == id) {
                    return text(row.get("loai").stringOr());
                }
            }
            return QString();
        };
        const auto focused = [&] { return screen.model().dong(screen.grid()->tieuDiem().dong).id; };
        screen.focus("t3", "ten");
        press(window, Qt::Key_1, Qt::AltModifier);
        QCOMPARE(loai("t3"), QStringLiteral("nhom"));
        QCOMPARE(focused(), std::string("t3"));
        press(window, Qt::Key_0, Qt::AltModifier);
        QCOMPARE(loai("t3"), QStringLiteral("congtac"));
        QCOMPARE(focused(), std::string("t3"));
        screen.focus("h1", "ten");
        press(window, Qt::Key_0, Qt::AltModifier);
        QCOMPARE(focused(), std::string("h1"));
        press(window, Qt::Key_1, Qt::AltModifier);
        QCOMPARE(focused(), std::string("h1"));
        QCOMPARE(loai("h1"), QStringLiteral("nhom"));
    }

    // The cell menu opens on a right click and from the keyboard, on the focused cell.
    void theCellMenuOpensFromTheMouseAndTheKeyboard()
    {
        Screen screen;
        QWindow* window = windowOf(screen.grid());
        screen.focus("t1", "ten");
        const auto deletes = [](const QStringList& seen) {
            return std::any_of(seen.begin(), seen.end(), [](const QString& entry) {
                return entry.startsWith(QStringLiteral("Xóa dòng"));
            });
        };
        const int row = screen.model().dongCua("t2");
        const int column = screen.model().cotCua("ten");
        const QRect cell = screen.grid()->hinhO({row, column});
        QStringList seen =
            test::menuOpenedBy([&] { test::rightClick(screen.grid()->viewport(), cell.center()); });
        QVERIFY2(deletes(seen), qPrintable(seen.join('|')));
        QCOMPARE(screen.model().dong(screen.grid()->tieuDiem().dong).id, std::string("t2"));
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
            seen = test::menuOpenedBy(
                [&, key = key, modifiers = modifiers] { press(window, key, modifiers); });
            QVERIFY2(deletes(seen), qPrintable(QString::number(key) + seen.join('|')));
        }
    }

private:
    // The windows autosave into the per-user settings: each run keeps them to itself, so that a
    // window test running beside it cannot hand it another document.
    test::TestFolders folders_;
};

QTEST_MAIN(WorksheetKeysTest)
#include "worksheet_keys_test.moc"
