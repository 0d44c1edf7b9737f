// Working on signature blocks on the sheet, offscreen: selecting, dragging with snapping, keys,
// typing into a line, the block menu and saving the layout as a template.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/document/json.h"
#include "tests/sheet_view/sheet_fixture.h"
#include "tests/support/pictures.h"
#include "ui/dialog_frame.h"
#include "ui/effects.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/signature_layer.h"
#include "ui/sheet_view/signature_toolbar.h"

using namespace velor;
using namespace velor::sheet_view_test;

namespace {

// Text that does not parse gives an empty Value instead of a failure, and the Harness then keeps
// its own project. A typing error in a literal therefore shows up as missing blocks.
json::Value parsed(std::string_view text)
{
    return json::parse(text).value.value_or(json::Value());
}

// Two blocks stored for the sheet: "a" undated on the left, "b" dated on the right.
json::Value twoBlocks()
{
    // x and rong are fractions of the table's width, while y and cao are distances in the layout.
    // The date line of "b" takes 26, so its title sits at 0 + 26, level with the title of "a" at y
    // 26.
    return parsed(R"({"chuKy": {"thu-nghiem": {"khoi": [
        {"id": "a", "x": 0.1, "rong": 0.25, "y": 26, "cao": 52, "chucDanh": "NGƯỜI LẬP"},
        {"id": "b", "x": 0.6, "rong": 0.4, "y": 0, "cao": 52, "chucDanh": "GIÁM ĐỐC",
         "ngay": true}]}}})");
}

// Finds a block as it is drawn now, which during a drag can differ from what is stored. The result
// refers to a static copy that the next call overwrites, so keep a copy of the block when it is
// needed after another call. An unknown id gives a blank block.
const sheets::HinhKhoiKy& shape(const Harness& h, std::string_view id)
{
    static sheets::HinhKhoiKy none;
    static ui::PhuLuoi drawn;
    drawn = h.view->phuHien();
    for (const sheets::HinhKhoiKy& block : drawn.khoi) {
        if (block.id == id) {
            return block;
        }
    }
    return none;
}

// Drawn blocks use the coordinates of the table's viewport, so the result can go straight into a
// mouse event there.
QPoint centreOf(const sheets::HinhKhoiKy& block)
{
    return QRectF(block.x, block.y, block.rong, block.cao).center().toPoint();
}

// i is the place in the stored list, not an id: once "a" is deleted, "b" is at 0.
const json::Value& stored(const Harness& h, std::size_t i)
{
    return h.entry("chuKy").get("khoi")[i];
}

// Sends the moves by hand so that each one carries the left button as held, which marks it as a
// drag. Multiplying before dividing makes the fourth step land exactly on the end point: for 7
// pixels the steps are 2, 4, 5 and 7.
void drag(QWidget* area, QPoint from, QPoint to)
{
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(area, &move);
    }
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

// The timer is set before the menu opens and fires from the event loop that runs while the menu is
// up, so the entry is chosen before moMenu returns. The label has to equal the action's text
// exactly; with no match found stays false and the last check names the label.
void runMenuEntry(Harness& h, const sheets::HinhKhoiKy& block, const QString& label)
{
    bool found = false;
    QTimer::singleShot(0, [&found, label] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == label) {
                found = true;
                action->trigger();
            }
        }
        menu->close();
    });
    QWidget* area = h.view->bang()->viewport();
    QVERIFY(h.view->lopChuKy()->moMenu(centreOf(block), area->mapToGlobal(centreOf(block))));
    QVERIFY2(found, qPrintable(label));
}

}  // namespace

// Each test builds its own Harness, so no document carries over from one to the next. The usual
// round is a gesture on the viewport or a key on the table, then a look at the stored layout,
// which the harness has already shown again.
class SignatureEditingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests. They check what is visible straight after a click,
    // with no wait for an effect to end.
    void initTestCase() { ui::setEffectsEnabled(false); }

    void draggingABlockSnapsToTheMiddleAndTheOtherTitles()
    {
        Harness h(fixture(), twoBlocks());
        QWidget* area = h.view->bang()->viewport();
        const sheets::HinhKhoiKy a = shape(h, "a");
        const double width = h.view->phuHien().rong;
        // Left edge from 0.1 to about 0.494, title line 5 pixels below the dated block's.
        const QPoint from = centreOf(a);
        // 0.1 + 0.394 = 0.494, close enough to the middle for the left edge to snap to 0.5.
        const QPoint to = from + QPoint(static_cast<int>(std::lround(0.394 * width)), 5);
        // The steps are sent one by one, not through drag(), because the snapped shape is checked
        // while the button is still down.
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(area, &move);
        velor::test::savePicture(h.view->grab(), QStringLiteral("luoi_trang_keo_khoi.png"));
        QCOMPARE(shape(h, "a").x, h.view->phuHien().trai + 0.5 * width);  // live, snapped
        QTest::mouseRelease(area, Qt::LeftButton, {}, to);
        QCOMPARE(h.view->lopChuKy()->khoiChon(), std::string("a"));
        QCOMPARE(stored(h, 0).get("x").numberOr(-1), 0.5);
        // The pointer went 5 down, to 31, and the snap brought the block back to 26.
        QCOMPARE(stored(h, 0).get("y").numberOr(-1), 26.0);  // level with b's title line
        // The key names the field, the sheet, the block and the kind of change.
        QCOMPARE(h.keys.back(), std::string("chuKy:thu-nghiem:a:viTri"));
        // No cell was selected by the press on the block.
        QVERIFY(!h.view->vung().has_value());

        // The right handle widens it, snapping to the table's edge; the width stays within it.
        const sheets::HinhKhoiKy moved = shape(h, "a");
        // One pixel inside the right edge at half height, where the press takes hold of the handle
        // instead of moving the block.
        const QPoint edge(static_cast<int>(moved.x + moved.rong) - 1,
                          static_cast<int>(moved.y + moved.cao / 2));
        // The width would become 0.25 + 0.245 = 0.495, ending at 0.995; snapping to the edge at 1
        // leaves 1 - 0.5 = 0.5.
        drag(area, edge, edge + QPoint(static_cast<int>(0.245 * width), 0));
        QCOMPARE(stored(h, 0).get("rong").numberOr(-1), 0.5);
    }

    void keysNudgeDeleteAndClearTheSelection()
    {
        Harness h(fixture(), twoBlocks());
        QWidget* area = h.view->bang()->viewport();
        QTest::mouseClick(area, Qt::LeftButton, {}, centreOf(shape(h, "b")));
        QCOMPARE(h.view->lopChuKy()->khoiChon(), std::string("b"));
        // Keys go to the table, which keeps the focus, and act on the selected block. One press
        // left takes 0.005 off x, 0.6 to 0.595, and one press down adds 2 to y.
        QTest::keyClick(h.view->bang(), Qt::Key_Left);
        QTest::keyClick(h.view->bang(), Qt::Key_Down);
        // Compared with a tolerance because the step of 0.005 has no exact binary value.
        QVERIFY(std::abs(stored(h, 1).get("x").numberOr(-1) - 0.595) < 1e-9);
        QCOMPARE(stored(h, 1).get("y").numberOr(-1), 2.0);
        QTest::keyClick(h.view->bang(), Qt::Key_Escape);
        QVERIFY(h.view->lopChuKy()->khoiChon().empty());
        QTest::mouseClick(area, Qt::LeftButton, {}, centreOf(shape(h, "a")));
        QTest::keyClick(h.view->bang(), Qt::Key_Delete);
        QCOMPARE(h.entry("chuKy").get("khoi").asArray()->size(), std::size_t(1));
        QCOMPARE(stored(h, 0).get("id").stringOr(), std::string_view("b"));
        // A press away from the blocks selects cells again.
        QTest::mouseClick(area, Qt::LeftButton, {}, centreOf(shape(h, "b")));
        const QRect cell = h.view->bang()->visualRect(h.view->moHinh().index(3, 1));
        QTest::mouseClick(area, Qt::LeftButton, {}, cell.center());
        QVERIFY(h.view->lopChuKy()->khoiChon().empty());
        QCOMPARE(*h.view->oChon(), (std::pair<std::size_t, std::size_t>(3, 1)));
    }

    void typingIntoALineStoresThatField()
    {
        Harness h(fixture(), twoBlocks());
        QWidget* area = h.view->bang()->viewport();
        const sheets::HinhKhoiKy b = shape(h, "b");
        // The date line: empty while it shows the dotted default.
        QTest::mouseDClick(area, Qt::LeftButton, {},
                           QPoint(centreOf(b).x(), static_cast<int>(b.y) + 10));
        // The double click fell 10 below the top of "b", inside its date line of 26; further down
        // it would have reached the title.
        QLineEdit* editor = h.view->lopChuKy()->oGo();
        QVERIFY(editor != nullptr);
        // The dotted default is only a placeholder, so it cannot be mistaken for text the user
        // typed.
        QCOMPARE(editor->text(), QString());
        QCOMPARE(editor->placeholderText(),
                 QString::fromStdString(std::string(sheets::kNgayMacDinh)));
        editor->insert(QStringLiteral("Hà Nội, ngày 5 tháng 3 năm 2026"));  // typed as one input
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(stored(h, 1).get("chuNgay").stringOr(),
                 std::string_view("Hà Nội, ngày 5 tháng 3 năm 2026"));
        QCOMPARE(h.keys.back(), std::string("chuKy:thu-nghiem:b:chuNgay0"));
        // F2 types into the title; Escape leaves it as it was.
        QTest::keyClick(h.view->bang(), Qt::Key_F2);
        // Fetched again because Return ended the first edit. The block is still selected, which is
        // why F2 has a title to open.
        editor = h.view->lopChuKy()->oGo();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QString("GIÁM ĐỐC"));
        QTest::keyClicks(editor, "X");
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(stored(h, 1).get("chucDanh").stringOr(), std::string_view("GIÁM ĐỐC"));
    }

    void blockMenuAddsSignersAlignsAndClearsEverything()
    {
        Trang page = fixture();
        // The default layout gives the final clearing something to override; until then the two
        // stored blocks stand in front of it.
        page.kyMacDinh = parsed(R"({"khoi": [{"id": "md0", "x": 0.5, "rong": 0.5, "y": 26,
            "cao": 78, "chucDanh": "NGƯỜI LẬP"}]})");
        Harness h(page, twoBlocks());
        runMenuEntry(h, shape(h, "a"), QStringLiteral("Thêm người ký"));
        QCOMPARE(stored(h, 0).get("nguoiThem").asArray()->size(), std::size_t(1));
        // The menu entry adds the signer at once, but the editor may open later from the event
        // loop, so this check waits for it.
        QTRY_VERIFY(h.view->lopChuKy()->oGo() != nullptr);  // typing the new name at once
        h.view->lopChuKy()->oGo()->insert(QStringLiteral("Lê Văn Cường"));
        QTest::keyClick(h.view->lopChuKy()->oGo(), Qt::Key_Return);
        QCOMPARE(stored(h, 0).get("nguoiThem")[0].get("ten").stringOr(),
                 std::string_view("Lê Văn Cường"));
        runMenuEntry(h, shape(h, "a"), QStringLiteral("Chia đều"));
        // Two blocks share the width in equal parts, starting at 0/2 and 1/2. Only x is spread:
        // the y values keep the titles level.
        QCOMPARE(stored(h, 0).get("x").numberOr(-1), 0.0);
        QCOMPARE(stored(h, 1).get("x").numberOr(-1), 0.5);
        QCOMPARE(stored(h, 0).get("y").numberOr(-1), 26.0);
        QCOMPARE(stored(h, 1).get("y").numberOr(-1), 0.0);

        // Clearing stores an empty layout, which wins over the sheet's default.
        runMenuEntry(h, shape(h, "a"), QStringLiteral("Xóa hết chữ ký của sheet"));
        // The entry stays, with an empty list. Were it removed, the sheet would fall back to the
        // block "md0" of its default.
        QCOMPARE(json::write(h.entry("chuKy")), std::string(R"({"khoi":[]})"));
        QVERIFY(!h.view->trangHien().phu.dongKy.has_value());
        QVERIFY(h.view->phuHien().khoi.empty());
    }

    void theToolbarSitsAboveTheSelectedBlock()
    {
        Harness h(fixture(), twoBlocks());
        QWidget* area = h.view->bang()->viewport();
        ui::ThanhKhoiKy* bar = h.view->lopChuKy()->thanh();
        // The toolbar exists before a block is selected and is only hidden, so one pointer serves
        // the whole test.
        QVERIFY(!bar->isVisible());
        QTest::mouseClick(area, Qt::LeftButton, {}, centreOf(shape(h, "a")));
        QVERIFY(bar->isVisible());
        // The bar's top is 44 pixels above the block's, measured in the same coordinates as the
        // drawn blocks.
        QCOMPARE(bar->y(), static_cast<int>(shape(h, "a").y) - 44);
        QVERIFY(bar->nut(QStringLiteral("Bớt người ký"))->isHidden());  // no further signers
        velor::test::savePicture(h.view->grab(), QStringLiteral("luoi_trang_thanh_khoi.png"));
        bar->nut(QStringLiteral("Thẳng hàng"))->click();
        // Titles are lined up, not the tops of the blocks. They already meet at 26, so both y
        // values stay; lining up the tops would have moved "b" to 26.
        QCOMPARE(stored(h, 1).get("y").numberOr(-1), 0.0);  // b's title level with a's
        QCOMPARE(stored(h, 0).get("y").numberOr(-1), 26.0);
        bar->nut(QStringLiteral("Ngày tháng"))->click();
        QVERIFY(stored(h, 0).get("ngay").boolOr(false));
        QVERIFY(bar->nut(QStringLiteral("Ngày tháng"))->isChecked());
        // Saving asks for the name in place.
        bar->nut(QStringLiteral("Lưu mẫu"))->click();
        QVERIFY(!bar->oTenMau()->isHidden());
        bar->oTenMau()->insert(QStringLiteral("Hai khối"));
        QTest::keyClick(bar->oTenMau(), Qt::Key_Return);
        // No template was stored before, so the first save has to create the list as well.
        QCOMPARE(h.savedTemplates[0].get("ten").stringOr(), std::string_view("Hai khối"));
        QVERIFY(bar->oTenMau()->isHidden());
        bar->nut(QStringLiteral("Xóa"))->click();
        QCOMPARE(h.entry("chuKy").get("khoi").asArray()->size(), std::size_t(1));
        // Deleting the selected block leaves nothing selected, and the bar goes with the
        // selection.
        QVERIFY(!bar->isVisible());
    }

    void blocksCopyCutAndPasteThroughTheClipboard()
    {
        Harness h(fixture(), twoBlocks());
        QWidget* area = h.view->bang()->viewport();
        QTest::mouseClick(area, Qt::LeftButton, {}, centreOf(shape(h, "a")));
        QTest::keyClick(h.view->bang(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // The clipboard holds the block in a format of its own and its title as plain text, so
        // other programs can paste the title.
        QVERIFY(data->hasFormat("application/x-du-toan-chu-ky"));
        QCOMPARE(data->text(), QString("NGƯỜI LẬP"));
        QTest::keyClick(h.view->bang(), Qt::Key_V, Qt::ControlModifier);
        // This list belongs to the document as it is now; the cut below replaces that document, so
        // the count after it is read afresh.
        const json::Array* blocks = h.entry("chuKy").get("khoi").asArray();
        QCOMPARE(blocks->size(), std::size_t(3));
        // Moved off the block it was copied from.
        QVERIFY(std::abs((*blocks)[2].get("x").numberOr(-1) - 0.12) < 1e-9);
        QCOMPARE((*blocks)[2].get("y").numberOr(-1), 46.0);
        // The pasted block has an id of its own and becomes the selection, so the cut that follows
        // removes the paste and leaves the first two.
        QCOMPARE(h.view->lopChuKy()->khoiChon(), std::string((*blocks)[2].get("id").stringOr()));
        QTest::keyClick(h.view->bang(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(h.entry("chuKy").get("khoi").asArray()->size(), std::size_t(2));
        // Plain text on the clipboard pastes into cells as before.
        QApplication::clipboard()->setText(QStringLiteral("chữ"));
        // Row index 7 and column 1 make the address B8, one of the free text rows.
        h.view->chonO(7, 1);
        QTest::keyClick(h.view->bang(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(h.handText("B8"), std::string("chữ"));
    }

    void savingTheLayoutAsATemplate()
    {
        Harness h(fixture(), twoBlocks());
        // A template with the same name and no blocks is there first, so replacing it can be told
        // from adding a second one.
        h.savedTemplates = parsed(R"([{"ten": "Cũ", "khoi": []}])");
        // The call returns with the dialog still open, so it can be found by its object name and
        // driven directly.
        h.view->lopChuKy()->moHopLuuMau();
        auto* dialog = h.view->findChild<ui::DialogFrame*>("hopLuuMau");
        QVERIFY(dialog != nullptr);
        auto* name = dialog->findChild<QLineEdit*>();
        // Return with an empty name shows the message and keeps the dialog open, so the same field
        // takes the name next.
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(!dialog->findChild<QLabel*>("loiHop")->isHidden());  // "Gõ tên mẫu"
        name->insert(QStringLiteral("Cũ"));
        QTest::keyClick(name, Qt::Key_Return);
        const json::Array* list = h.savedTemplates.asArray();
        QCOMPARE(list->size(), std::size_t(1));  // same name: replaced
        const json::Value& blocks = (*list)[0].get("khoi");
        QCOMPARE(blocks.asArray()->size(), std::size_t(2));
        // A template keeps the blocks' places and texts but not their ids.
        QVERIFY(blocks[0].get("id").isNull());
        QCOMPARE(blocks[1].get("chucDanh").stringOr(), std::string_view("GIÁM ĐỐC"));
    }
};

// Supplies main() and the QApplication that widgets need. The .moc file is included below because
// a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(SignatureEditingTest)
#include "signature_editing_test.moc"
