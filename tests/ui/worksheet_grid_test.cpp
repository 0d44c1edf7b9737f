// Typing in the worksheet grid as an estimator does: new rows, measurement lines, a heading's
// typed cell, references that follow moved rows, clearing a typed quantity, pasting a block from
// a spreadsheet as one undo step, the project name row and the code lookup.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <string>

#include "core/document/json.h"
#include "test_folders.h"
#include "ui/app_setup.h"
#include "ui/local_storage.h"
#include "ui/worksheet/tra_ma_popup.h"
#include "ui/worksheet/worksheet_address_box.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"
#include "ui/worksheet/worksheet_status_line.h"
#include "ui/worksheet/worksheet_view.h"
#include "ui/worksheet/worksheet_view_state.h"
#include "worksheet_screen.h"

using namespace velor;
using test::document;
using test::rowsOf;
using test::Screen;
using test::text;
using test::typeText;

// Drives a worksheet through a Screen: a cell is focused by row id and column id, keys go to the
// grid, and the result is compared in the stored rows, the shown text and the address box. Screens
// are built inside the tests, so each starts with its own document and undo history. The stored
// rows run h1, t1, two measurement lines, t2, s1, and the numeric row indexes below rest on that
// order. Ids in double underscores, such as __moi__, name grid rows that are not among the stored
// rows.
class WorksheetGridTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }
    // Runs once before each test function, so a loop that builds several Screens gets no clearing
    // from here between its cases.
    void init() { test::TestFolders::clearStorage(); }

    // What a new line becomes depends on its text and on the row above. Below a task, "Móng M1:"
    // becomes a measurement line (diengiai) and "Đào móng" a task (congtac). Below a bare heading
    // even "2x3", which reads like a measurement, becomes a task.
    void typingOnTheNewRowCreatesLinesOrTasks()
    {
        struct Case {
            const char* above;  // the row the new one follows
            QString typed;
            std::string_view kind;
        };
        const Case cases[] = {
            {"task", QStringLiteral("Móng M1:"), "diengiai"},
            {"task", QStringLiteral("Đào móng"), "congtac"},
            {"heading", QStringLiteral("2x3"), "congtac"},
        };
        for (const Case& one : cases) {
            json::Value duAn = document();
            // Without the subtotal the new row follows the last task, or the heading alone.
            json::Array rows = rowsOf(duAn).erase(5);
            if (std::string_view(one.above) == "heading") {
                rows = json::Array::of({rows[0]});
            }
            duAn = json::setIn(duAn, {"hangMuc", 0, "dong"}, rows);
            Screen screen(duAn);
            // The old row count doubles as the index of the row about to be made, because that row
            // is added at the end: 5 for the fixture without its subtotal, 1 for the heading
            // alone.
            const std::size_t before = screen.rows().size();
            screen.type("__moi__", "ten", one.typed);
            const json::Array& after = screen.rows();
            // Has to pass before after[before] is read: without a new row that index lies past the
            // end.
            QVERIFY2(after.size() > before, qPrintable(one.typed));
            const json::Value& made = after[before];
            QCOMPARE(text(made.get("loai").stringOr()), text(one.kind));
            QCOMPARE(text(made.get("ten").stringOr()), one.typed);
            // Enter leaves the focus on the new row again, ready for the next line.
            QCOMPARE(screen.model().dong(screen.grid()->tieuDiem().dong).id,
                     std::string("__moi__"));
        }
    }

    // A reference is typed as a cell address but stored by row id and column id. The address is
    // worked out again from where the row stands now, so one stored formula reads =L8*2 first and
    // =L9*2 once a row goes in above t1.
    void referenceFollowsAnInsertedRowAndBreaksWhenItsRowGoes()
    {
        Screen screen;
        // Column L is the quantity; row 8 is t1, the second work item row.
        QCOMPARE(screen.model().diaChiO(screen.model().dongCua("t1"), screen.model().cotCua("kl")),
                 QStringLiteral("L8"));
        screen.type("t2", "kl", QStringLiteral("=L8*2"));
        const std::string_view stored = screen.rows()[4].get("klNhap").stringOr();
        QCOMPARE(text(stored), QStringLiteral("={t1!kl}*2"));
        // The lines of t1 add up to 11,4, so the formula gives 11,4 * 2 = 22,8.
        QCOMPARE(screen.shown("t2", "kl"), QStringLiteral("22,8"));

        screen.focus("t1", "ten");
        // Insert puts a row above the focused one: six stored rows become seven and t1 moves from
        // sheet row 8 to 9.
        QTest::keyClick(screen.grid(), Qt::Key_Insert);
        QCOMPARE(screen.rows().size(), std::size_t{7});
        screen.focus("t2", "kl");
        QCOMPARE(screen.view.addressBox()->noiDung(), QStringLiteral("=L9*2"));

        // The referenced task goes (with its lines): the cell shows "#REF!" and has no value.
        json::Array rows = screen.rows();
        // Walks from the end, so that erasing row k does not shift the rows still to be visited. k
        // is unsigned and is therefore tested before it is decremented; the body last runs with k
        // at 0.
        for (std::size_t k = rows.size(); k-- > 0;) {
            const std::string_view id = rows[k].get("id").stringOr();
            if (id == "t1" || id == "d1" || id == "d2") {
                rows = rows.erase(k);
            }
        }
        const json::Value next = json::setIn(screen.store.hienTai(), {"hangMuc", 0, "dong"}, rows);
        // The change goes through the store, not the grid. The function ignores the document it is
        // handed and returns the one prepared above.
        screen.store.doi([next](const json::Value&) { return next; });
        screen.focus("t2", "kl");
        QCOMPARE(screen.view.addressBox()->noiDung(), QStringLiteral("=#REF!*2"));
        QCOMPARE(screen.shown("t2", "kl"), QStringLiteral("#REF!"));
        const ui::OLuoi& broken = screen.model().o(
            screen.model().dongCua("t2"))[static_cast<std::size_t>(screen.model().cotCua("kl"))];
        QVERIFY(broken.kieu == ui::KieuChu::Loi);
        QVERIFY(text(broken.goiY).contains(QStringLiteral("ô đã xóa")));
    }

    // A heading's quantity is kept under oNhap in its own row, not in klNhap as for a task. It
    // feeds nothing else here: t1 keeps 11,4 and the subtotal s1 keeps its 1.425.000.
    void typingIntoAHeadingKeepsItsOwnValue()
    {
        Screen screen;
        screen.type("h1", "kl", QStringLiteral("15"));
        QCOMPARE(text(screen.rows()[0].get("oNhap").get("kl").stringOr()), QStringLiteral("15"));
        QCOMPARE(screen.shown("h1", "kl"), QStringLiteral("15"));
        QCOMPARE(screen.shown("t1", "kl"), QStringLiteral("11,4"));
        QCOMPARE(screen.shown("s1", "ttNC"), QStringLiteral("1.425.000"));
    }

    // A quantity typed on a task (klNhap) takes the place of the sum of its lines. Delete removes
    // the typed 20, the sum 11,4 comes back, and the empty address box says in its placeholder
    // where the number comes from.
    void clearingATypedQuantityComputesItAgain()
    {
        json::Value duAn = document();
        duAn = json::setIn(duAn, {"hangMuc", 0, "dong", 1, "klNhap"}, "20");
        Screen screen(duAn);
        QCOMPARE(screen.shown("t1", "kl"), QStringLiteral("20"));
        screen.focus("t1", "kl");
        QCOMPARE(screen.view.addressBox()->noiDung(), QStringLiteral("20"));
        QTest::keyClick(screen.grid(), Qt::Key_Delete);
        // The field may not hold a string at all: an empty string left behind would fail here.
        QVERIFY(!screen.rows()[1].get("klNhap").isString());
        QCOMPARE(screen.shown("t1", "kl"), QStringLiteral("11,4"));
        QCOMPARE(screen.view.addressBox()->noiDung(), QString());
        QCOMPARE(screen.view.addressBox()->choTrong(), QStringLiteral("(tổng diễn giải)"));
    }

    // A typed quantity that is no number is shown as typed, in the error colour with the
    // reason, never as the lines' sum in the typed colour.
    void aTypedQuantityThatIsNoNumberIsShownAsAMistake()
    {
        struct Case {
            const char* row;
            QString typed;
            ui::KieuChu kieu;
            QString shown;
            QString tip;  // what the tooltip starts with
        };
        // The comma is the decimal sign, so "1,5" is a number and "1.5" is not. After a leading
        // "=", x multiplies: 2 x 0,75 = 1,5. The mistake is tried on t1, which has lines to sum,
        // and on t2, which has none.
        const Case cases[] = {
            {"t1", QStringLiteral("1.5"), ui::KieuChu::Loi, QStringLiteral("1.5"),
             QStringLiteral("Không tính được \"1.5\"")},
            {"t2", QStringLiteral("1.5"), ui::KieuChu::Loi, QStringLiteral("1.5"),
             QStringLiteral("Không tính được \"1.5\"")},
            {"t1", QStringLiteral("hai"), ui::KieuChu::Loi, QStringLiteral("hai"),
             QStringLiteral("Không tính được \"hai\"")},
            {"t1", QStringLiteral("1,5"), ui::KieuChu::GoTay, QStringLiteral("1,5"),
             QStringLiteral("Khối lượng gõ tay")},
            {"t1", QStringLiteral("=2x0,75"), ui::KieuChu::GoTay, QStringLiteral("1,5"),
             QStringLiteral("Khối lượng gõ tay")},
        };
        for (const Case& one : cases) {
            Screen screen;
            screen.type(one.row, "kl", one.typed);
            const int row = screen.model().dongCua(one.row);
            const ui::OLuoi& cell =
                screen.model().o(row)[static_cast<std::size_t>(screen.model().cotCua("kl"))];
            QCOMPARE(text(cell.chu), one.shown);
            QVERIFY2(cell.kieu == one.kieu, qPrintable(one.typed));
            QVERIFY2(text(cell.goiY).startsWith(one.tip), qPrintable(text(cell.goiY)));
        }
    }

    // The clipboard holds a block as spreadsheets write it: tabs between columns, CR LF between
    // rows, quotes around a field. The quotes must go, and the last line end must not make a
    // fourth row, hence exactly before + 3.
    void pastingThreeLinesIsOneUndoStep()
    {
        Screen screen;
        const std::size_t before = screen.rows().size();
        QApplication::clipboard()->setText(
            QStringLiteral("Xây tường\tm3\r\nTrát tường\tm2\r\n\"Sơn, bả\"\tm2\r\n"));
        screen.focus("__moi__", "ten");
        QTest::keyClick(screen.grid(), Qt::Key_V, Qt::ControlModifier);
        const json::Array& after = screen.rows();
        QCOMPARE(after.size(), before + 3);
        QStringList names;
        for (std::size_t k = 0; k < after.size(); ++k) {
            // Picks the pasted rows out of the whole table: two by their unit m2, the first, in
            // m3, by its name. They are gathered in table order, so the comparison also checks
            // that pasting keeps the order.
            if (after[k].get("donVi").stringOr() == "m2" ||
                after[k].get("ten").stringOr() == "Xây tường") {
                names << text(after[k].get("ten").stringOr());
            }
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Xây tường"), QStringLiteral("Trát tường"),
                                     QStringLiteral("Sơn, bả")}));
        // One undo must take back all three rows and leave nothing more to undo.
        QVERIFY(screen.store.hoanTac().has_value());
        QCOMPARE(screen.rows().size(), before);
        QVERIFY(!screen.store.coTheHoanTac());
    }

    // Two edits in one row must not merge: undo takes back KC-01 and leaves m³ in place.
    void eachConfirmedEditIsItsOwnStep()
    {
        Screen screen;
        screen.type("t1", "donVi", QStringLiteral("m³"));
        screen.type("t1", "kyHieuBV", QStringLiteral("KC-01"));
        QVERIFY(screen.store.hoanTac().has_value());
        QCOMPARE(text(screen.rows()[1].get("donVi").stringOr()), QStringLiteral("m³"));
        QVERIFY(!screen.rows()[1].get("kyHieuBV").isString());
    }

    // The grid shows a label before the name, but the document keeps the name alone. A label typed
    // along with it is cut off, even in capitals: "CÔNG TRÌNH: Nhà A" is stored as "Nhà A".
    void projectAndWorkItemNamesAreTypedInTheirRows()
    {
        Screen screen;
        screen.type("__dau_congTrinh__", "ten", QStringLiteral("CÔNG TRÌNH: Nhà A"));
        QCOMPARE(text(screen.store.hienTai().get("ten").stringOr()), QStringLiteral("Nhà A"));
        QCOMPARE(screen.shown("__dau_congTrinh__", "ten"), QStringLiteral("Công trình: Nhà A"));
        screen.type("__dau_hangMuc__", "ten", QStringLiteral("Hạng mục: Thân nhà"));
        QCOMPARE(text(json::getIn(screen.store.hienTai(), {"hangMuc", 0, "ten"}).stringOr()),
                 QStringLiteral("Thân nhà"));
        // Left of the title, a cell holds a free text kept with the sheet's hand edits.
        screen.type("__dau_tieuDe__", "stt", QStringLiteral("Mẫu 01"));
        // The text is filed under the sheet's key, then under the row id and column id joined by
        // "!".
        QCOMPARE(text(json::getIn(screen.store.hienTai(),
                                  {"noiDungTrang", "cong-trinh:hm1", "__dau_tieuDe__!stt"})
                          .stringOr()),
                 QStringLiteral("Mẫu 01"));
        QCOMPARE(screen.shown("__dau_tieuDe__", "stt"), QStringLiteral("Mẫu 01"));
        // The fixed title cannot be edited: typing there changes nothing.
        const json::Value before = screen.store.hienTai();
        screen.focus("__dau_tieuDe__", "ten");
        typeText(screen.grid(), QStringLiteral("x"));
        // Either result will do: no editor was ever made, or one exists but stays hidden.
        QVERIFY(screen.grid()->editor() == nullptr || !screen.grid()->editor()->isVisible());
        QVERIFY(screen.store.hienTai().sameAs(before));
    }

    // While the lookup is open, Down sent to the grid must not move its focused cell. Choosing a
    // code closes the lookup, makes a task with that code and puts the focus on the quantity of
    // that same task.
    void theCodeCellOpensTheLookupAndIgnoresTheGridKeys()
    {
        Screen screen;
        const int newRow = screen.model().dongCua("__moi__");
        screen.focus("__moi__", "ma");
        typeText(screen.grid(), QStringLiteral("d"));
        QVERIFY(screen.grid()->dangMoMa());
        QVERIFY(screen.view.popup()->isVisible());
        QTest::keyClick(screen.grid(), Qt::Key_Down);
        QCOMPARE(screen.grid()->tieuDiem().dong, newRow);
        // Emits the popup's signal directly, so the test covers what follows a choice, not how the
        // popup finds its codes.
        emit screen.view.popup()->chonMa(QStringList{QStringLiteral("AB.11111")});
        QVERIFY(!screen.grid()->dangMoMa());
        const json::Array& rows = screen.rows();
        // Second from the end, because the new task goes in before the subtotal that closes the
        // table.
        const json::Value& made = rows[rows.size() - 2];
        QCOMPARE(text(made.get("ma").stringOr()), QStringLiteral("AB.11111"));
        QCOMPARE(screen.grid()->tieuDiem().cot, screen.model().cotCua("kl"));
        QCOMPARE(screen.model().dong(screen.grid()->tieuDiem().dong).id,
                 std::string(made.get("id").stringOr()));
    }

private:
    test::TestFolders folders_;
};

// The class has Q_OBJECT in a .cpp file, so its moc output has to be included below the class.
QTEST_MAIN(WorksheetGridTest)
#include "worksheet_grid_test.moc"
