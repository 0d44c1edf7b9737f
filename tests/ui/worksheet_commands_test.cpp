// The worksheet's commands as the user meets them: deleting with and without the question, the
// task clipboard with sections and provisional numbers, splitting a section, removing the
// measurement lines, merging cells and the row dialogs, each applied as one undo step.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "core/worksheet/merge_cells.h"
#include "tests/support/pictures.h"
#include "ui/confirm_dialog.h"
#include "ui/worksheet/dimension_formula_dialog.h"
#include "ui/worksheet/row_note_dialog.h"

#include "worksheet_commands_fixture.h"

using namespace velor;
using namespace velor::test;

// Each test gets a fresh window, store and commands from init(), so no edit, undo step or
// clipboard content held by those objects carries over. Results are mostly checked through ids(),
// which turns the rows of a work item into one string, so a single comparison covers both which
// rows remain and their order.
class WorksheetCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Screen::plainTheme(); }
    void init() { screen_.open(); }
    // Runs after a failed test too. Screen::close() destroys the commands first, since they were
    // built on the store and the window.
    void cleanup() { screen_.close(); }
    void deletingATaskWithLinesAsks();
    void deletingAnEmptyRowDoesNotAsk();
    void cuttingAndPastingASection();
    void pastedProvisionalTaskIsRenumbered();
    void splittingMong();
    void removingMeasurementLinesFromTheMenu();
    void mergingOverAnExistingMerge();
    void noteAndDimensionFormulaDialogs();

private:
    Screen screen_;
};

// Only "t1" is passed, yet its lines "d1" and "d2" go with it, and that is the case which raises
// the question.
void WorksheetCommandsTest::deletingATaskWithLinesAsks()
{
    // The spy has to exist before the command runs, because it records only signals emitted after
    // its construction.
    QSignalSpy focus(screen_.commands.get(), &ui::WorksheetCommands::focusRow);
    screen_.commands->xoaDong({"t1"}, QStringLiteral("kl"));
    auto* dialog = screen_.window->findChild<ui::ConfirmDialog*>();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("cauHoi"))->text(),
             QStringLiteral("Bạn có muốn xóa dòng này không?"));
    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("dongY"));
    QCOMPARE(confirm->text(), QStringLiteral("Xóa"));
    // xoaDong returns while the dialog is still open, so the document must be unchanged until the
    // button is pressed.
    QCOMPARE(ids(screen_.store->hienTai()), "h1 t1 d1 d2 t2 s1 h2 t3 t4 s2");  // nothing yet
    QTest::qWait(50);
    velor::test::savePicture(screen_.window->grab(), QStringLiteral("xoa-hoi.png"));
    // The guarded pointer becomes null when the dialog is destroyed. Waiting for that keeps the
    // later findChild from returning this first dialog again.
    QPointer<ui::ConfirmDialog> answered = dialog;
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_VERIFY(answered.isNull());
    QCOMPARE(ids(screen_.store->hienTai()), "h1 t2 s1 h2 t3 t4 s2");
    QCOMPARE(focus.count(), 1);
    // Focus moves to "t2", the row after the deleted block. takeFirst also empties the spy, so the
    // count of 1 further down belongs to the cancelled deletion alone.
    QCOMPARE(focus.takeFirst().at(0).toString(), QStringLiteral("t2"));

    // Cancelling several rows keeps them and gives the focus back to the cell.
    screen_.commands->xoaDong({"t3", "t4"}, QStringLiteral("kl"));
    dialog = screen_.window->findChild<ui::ConfirmDialog*>();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("cauHoi"))->text(),
             QStringLiteral("Bạn có muốn xóa 2 dòng này không?"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(ids(screen_.store->hienTai()), "h1 t2 s1 h2 t3 t4 s2");
    QCOMPARE(focus.count(), 1);
    // With several rows, the focus returns to the first one passed.
    QCOMPARE(focus.takeFirst().at(0).toString(), QStringLiteral("t3"));
}

// "t2" has an empty name and no measurement lines, so it is deleted at once. One undo puts it back
// between "d2" and "s1".
void WorksheetCommandsTest::deletingAnEmptyRowDoesNotAsk()
{
    screen_.commands->xoaDong({"t2"}, QStringLiteral("ten"));
    QVERIFY(screen_.window->findChild<ui::ConfirmDialog*>() == nullptr);
    QCOMPARE(ids(screen_.store->hienTai()), "h1 t1 d1 d2 s1 h2 t3 t4 s2");
    QVERIFY(screen_.store->hoanTac().has_value());
    QCOMPARE(ids(screen_.store->hienTai()), "h1 t1 d1 d2 t2 s1 h2 t3 t4 s2");
}

// Cutting the heading "h1" takes its whole section of six rows, from the heading to the subtotal
// "s1", and leaves four. Pasting at "t4", inside "Thân", must not break that section up: the block
// lands after "s2", giving 4 + 6 = 10 rows with the new heading at index 4 and its subtotal at
// index 9.
void WorksheetCommandsTest::cuttingAndPastingASection()
{
    screen_.commands->catCongTac(QStringLiteral("h1"));
    QCOMPARE(ids(screen_.store->hienTai()), "h2 t3 t4 s2");
    QVERIFY(screen_.commands->coCongTacChep());
    QSignalSpy focus(screen_.commands.get(), &ui::WorksheetCommands::focusRow);
    screen_.commands->danCongTac(QStringLiteral("t4"), QStringLiteral("ten"));
    const json::Array rows = dongHangMuc(screen_.store->hienTai(), "hm1");
    QCOMPARE(rows.size(), std::size_t{10});
    // "Thân" keeps its subtotal right before the pasted "Móng", whose subtotal is rebuilt for it.
    QCOMPARE(rows[3].get("id").stringOr(), std::string_view("s2"));
    QCOMPARE(rows[4].get("ten").stringOr(), std::string_view("Móng"));
    const std::string pastedHeading(rows[4].get("id").stringOr());
    // The pasted heading has a new id, so the subtotal's "dauMuc" must name that id and not the
    // old "h1".
    QVERIFY(pastedHeading != "h1");
    QCOMPARE(rows[9].get("loai").stringOr(), std::string_view("tongnhom"));
    QCOMPARE(rows[9].get("dauMuc").stringOr(), std::string_view(pastedHeading));
    QCOMPARE(focus.count(), 1);
    QCOMPARE(focus.first().at(0).toString(), QString::fromStdString(pastedHeading));
    // The paste is one undo step.
    QVERIFY(screen_.store->hoanTac().has_value());
    // Undoing the paste leaves the earlier cut in force, as the two are separate steps.
    QCOMPARE(ids(screen_.store->hienTai()), "h2 t3 t4 s2");
}

// "t4" uses the code TT.VL003, priced at 5000. Its copy lands at index 9, right after the original
// at index 8, and takes the next code, TT.VL004, with the price copied along. The new price entry
// belongs to the same undo step as the row.
void WorksheetCommandsTest::pastedProvisionalTaskIsRenumbered()
{
    screen_.commands->chepCongTac(QStringLiteral("t4"));
    screen_.commands->danCongTac(QStringLiteral("t4"), QStringLiteral("ten"));
    const json::Value& doc = screen_.store->hienTai();
    const json::Value& pasted = dongHangMuc(doc, "hm1")[9];
    QCOMPARE(pasted.get("ten").stringOr(), std::string_view("Lan can"));
    QCOMPARE(pasted.get("vatTuTT").get("vl").stringOr(), std::string_view("TT.VL004"));
    QCOMPARE(doc.get("gia").get("TT.VL004").stringOr(), std::string_view("5000"));
    QVERIFY(screen_.store->hoanTac().has_value());
    QVERIFY(screen_.store->hienTai().get("gia").get("TT.VL004").isNull());
}

void WorksheetCommandsTest::splittingMong()
{
    // Created after init() has selected "hm1", so that first selection is not counted.
    QSignalSpy chosen(screen_.store.get(), &ui::DocumentStore::selectionChanged);
    QSignalSpy cleared(screen_.commands.get(), &ui::WorksheetCommands::selectionCleared);
    QMenu menu;
    int calls = 0;
    ui::dungMenuCongTrinh(menu, screen_.store->hienTai(), QStringLiteral("hm1"),
                          at(ui::VungBam::DongHangMuc, "h1", QStringLiteral("D7")), {},
                          gridCommands(&calls), *screen_.commands);
    QAction* split = find(menu, QStringLiteral("Tách đầu mục thành hạng mục mới"));
    QVERIFY(split != nullptr);
    QCOMPARE(split->toolTip(),
             QStringLiteral("Các dòng tới đầu mục kế tiếp chuyển sang hạng mục mới"));
    // The menu is never shown; triggering the action is enough to run the command.
    split->trigger();
    const json::Value& items = screen_.store->hienTai().get("hangMuc");
    // The new work item is inserted directly after "hm1", which moves "hm2" to index 2. The
    // heading supplies its name, and neither "h1" nor the subtotal "s1" survives as a row.
    QCOMPARE(items.asArray()->size(), std::size_t{3});
    QCOMPARE(items[1].get("ten").stringOr(), std::string_view("Móng"));
    QCOMPARE(ids(screen_.store->hienTai(), items[1].get("id").stringOr()), "t1 d1 d2 t2");
    QCOMPARE(ids(screen_.store->hienTai()), "h2 t3 t4 s2");
    // The new work item is the selected one, announced once.
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(screen_.store->trangThai().hangMucId(), items[1].get("id").stringOr());
    QCOMPARE(screen_.commands->hangMucId(), QString::fromUtf8(items[1].get("id").stringOr()));
    QCOMPARE(cleared.count(), 1);
}

void WorksheetCommandsTest::removingMeasurementLinesFromTheMenu()
{
    QMenu menu;
    int calls = 0;
    ui::dungMenuCongTrinh(menu, screen_.store->hienTai(), QStringLiteral("hm1"),
                          at(ui::VungBam::DongHangMuc, "t1", QStringLiteral("L8")), {},
                          gridCommands(&calls), *screen_.commands);
    QAction* remove = find(menu, QStringLiteral("Xóa hết diễn giải khối lượng"));
    QVERIFY(remove != nullptr && remove->isEnabled());
    // popup() returns at once, unlike exec(), so the test can go on to click the item in the
    // visible menu.
    menu.popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    click(menu, remove);
    QCOMPARE(ids(screen_.store->hienTai()), "h1 t1 t2 s1 h2 t3 t4 s2");
    // The total of the removed lines is kept as the typed quantity: 1000 + 234,5 = 1234,5, with a
    // decimal comma.
    QCOMPARE(dongHangMuc(screen_.store->hienTai(), "hm1")[1].get("klNhap").stringOr(),
             std::string_view("1234,5"));
    // Without lines the item is disabled.
    QMenu again;
    // The enabled state is set while the menu is built, so a second menu is needed to see the
    // changed document.
    ui::dungMenuCongTrinh(again, screen_.store->hienTai(), QStringLiteral("hm1"),
                          at(ui::VungBam::DongHangMuc, "t1", QStringLiteral("L8")), {},
                          gridCommands(&calls), *screen_.commands);
    QVERIFY(!find(again, QStringLiteral("Xóa hết diễn giải khối lượng"))->isEnabled());
}

// The two ranges share the cell at "d1" and "donVi", so they become one merge spanning both: rows
// "t1" to "d2", columns "ten" to "sl". kColumns supplies the column order.
void WorksheetCommandsTest::mergingOverAnExistingMerge()
{
    screen_.commands->gopO({"t1", "d1", "ten", "donVi"}, kColumns);
    screen_.commands->gopO({"d1", "d2", "donVi", "sl"}, kColumns);
    const json::Value& item = timHangMuc(screen_.store->hienTai(), "hm1");
    QCOMPARE(cacGop(item).size(), std::size_t{1});
    QVERIFY((cacGop(item).front() == VungGop{"t1", "d2", "ten", "sl"}));
    screen_.commands->boGopO({"t1", "d2", "ten", "sl"});
    // Removing the last merge drops the "gopO" key itself rather than leaving an empty list.
    QVERIFY(!timHangMuc(screen_.store->hienTai(), "hm1").asObject()->contains("gopO"));
}

// suaGhiChu and suaCongThucKT return only after their dialog closes. Each zero timer is therefore
// queued before the call and fires inside the dialog's own event loop; typing after the call would
// come too late.
void WorksheetCommandsTest::noteAndDimensionFormulaDialogs()
{
    // The dialogs wait for their answer, so the user types once they are open.
    QTimer::singleShot(0, this, [this] {
        auto* dialog = screen_.window->findChild<ui::RowNoteDialog*>();
        QVERIFY(dialog != nullptr);
        QTest::keyClicks(dialog->editor(), QStringLiteral("  Do lai M1 "));
        // The note is confirmed with Ctrl+Return, the formula below with plain Return. The spaces
        // typed around the note are trimmed when it is stored.
        QTest::keyClick(dialog->editor(), Qt::Key_Return, Qt::ControlModifier);
    });
    screen_.commands->suaGhiChu(QStringLiteral("t1"));
    QCOMPARE(dongHangMuc(screen_.store->hienTai(), "hm1")[1].get("ghiChu").stringOr(),
             std::string_view("Do lai M1"));
    QTimer::singleShot(0, this, [this] {
        auto* dialog = screen_.window->findChild<ui::DimensionFormulaDialog*>();
        QVERIFY(dialog != nullptr);
        QTest::keyClicks(dialog->editor(), QStringLiteral("2*(D+R)*C"));
        QTest::keyClick(dialog->editor(), Qt::Key_Return);
    });
    screen_.commands->suaCongThucKT(QStringLiteral("d1"));
    QCOMPARE(dongHangMuc(screen_.store->hienTai(), "hm1")[2].get("congThucKT").stringOr(),
             std::string_view("2*(D+R)*C"));
    // Emptying the note removes it.
    QTimer::singleShot(0, this, [this] {
        auto* dialog = screen_.window->findChild<ui::RowNoteDialog*>();
        QVERIFY(dialog != nullptr);
        dialog->editor()->selectAll();
        QTest::keyClick(dialog->editor(), Qt::Key_Delete);
        QTest::keyClick(dialog->editor(), Qt::Key_Return, Qt::ControlModifier);
    });
    screen_.commands->suaGhiChu(QStringLiteral("t1"));
    QVERIFY(dongHangMuc(screen_.store->hienTai(), "hm1")[1].get("ghiChu").isNull());
}

// Creates the QApplication that the widgets and Screen::plainTheme() rely on, then runs the
// private slots.
QTEST_MAIN(WorksheetCommandsTest)
#include "worksheet_commands_test.moc"
