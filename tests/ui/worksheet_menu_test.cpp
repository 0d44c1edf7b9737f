// The worksheet grid's context menus and the level buttons: sections, key hints, disabled states
// and their hints, and what their items do; screenshots of the menus in both themes.

#include <QSignalSpy>
#include <QToolButton>

#include "tests/support/pictures.h"
#include "ui/worksheet/level_buttons.h"

#include "worksheet_commands_fixture.h"

using namespace velor;
using namespace velor::test;

// Checks the context menus and the level buttons against the document held by the screen's store.
// A menu is built from that document, a description of the place clicked, the state of the table
// and the commands; its items are then looked up by label and checked for being enabled, ticked,
// greyed with a hint, or absent. Where an item or button changes the document, the result is read
// back from the store afterwards. The screen is opened before and closed after every test, while
// the theme is set on the application and has to be put back by the test that changes it.
class WorksheetMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Screen::plainTheme(); }
    void init() { screen_.open(); }
    // Qt Test calls this after a failed test too, so the screen is closed even when a check
    // returned early.
    void cleanup() { screen_.close(); }
    void menuOfATaskRow();
    void menuOfOtherPlaces();
    void levelButtons();
    void screenshots();

private:
    Screen screen_;
};

// The menu for a block of two selected tasks, t3 and t4. The range gives the first section its
// title, the two rows give the count in "Xóa 2 dòng", and the cell texts give the sum in the last
// entry.
void WorksheetMenuTest::menuOfATaskRow()
{
    QMenu menu;
    int calls = 0;
    ui::ViTriMenu viTri = at(ui::VungBam::DongHangMuc, "t3", QStringLiteral("D13:L14"));
    viTri.laKhoi = true;
    viTri.dongChon = {"t3", "t4"};
    // These make the sum entry: 1.234,5 + 2 = 1.236,5. "x" is counted but not added, and the empty
    // text is neither, so the count is 3 while the mean divides by the two numbers: 1.236,5 / 2 =
    // 618,25.
    viTri.chuChon = {"1.234,5", "x", "2", ""};
    viTri.gopDuoc = true;
    ui::TrangThaiBang state;
    state.anDienGiai = true;
    ui::dungMenuCongTrinh(menu, screen_.store->hienTai(), QStringLiteral("hm1"), viTri, state,
                          gridCommands(&calls), *screen_.commands);
    QCOMPARE(sections(menu), (QStringList{"Vùng D13:L14", "Dòng", "Cấp dòng", "Đánh số", "Công tác",
                                          "Cột và hiển thị", "Cả sheet"}));
    // find() takes the label without its key; in the action's text the key follows a tab, which
    // QMenu draws as a shortcut column.
    QCOMPARE(find(menu, QStringLiteral("Cắt ô"))->text(), QStringLiteral("Cắt ô\tCtrl+X"));
    QVERIFY(find(menu, QStringLiteral("Gộp ô")) != nullptr);
    QCOMPARE(find(menu, QStringLiteral("Xóa 2 dòng"))->text(), QStringLiteral("Xóa 2 dòng\tF8"));
    // No row is hidden here. menuOfOtherPlaces hides one and then finds this item enabled.
    QVERIFY(!find(menu, QStringLiteral("Hiện dòng"))->isEnabled());
    // Tasks with codes may not change level; the reason is the hint.
    QAction* heading = find(menu, QStringLiteral("Đầu mục"));
    QVERIFY(!heading->isEnabled());
    QCOMPARE(heading->toolTip(), QStringLiteral("Không đổi cấp được: Dòng công tác có mã hiệu"));
    QVERIFY(!find(menu, QStringLiteral("I"))->isEnabled());
    QCOMPARE(find(menu, QStringLiteral("A"))->toolTip(),
             QStringLiteral("Đánh số chữ cái: A, B, C… (chọn một dòng đầu mục)"));
    // Nothing copied yet in this run.
    QAction* paste = find(menu, QStringLiteral("Dán công tác"));
    QVERIFY(!paste->isEnabled());
    QCOMPARE(paste->toolTip(), QStringLiteral("Chưa sao chép công tác nào"));
    QAction* make = find(menu, QStringLiteral("Tạo công tác"));
    QVERIFY(make != nullptr && make->isEnabled());
    QCOMPARE(make->text(), QStringLiteral("Tạo công tác\tF7"));
    QCOMPARE(make->toolTip(), QStringLiteral("Tạo vật liệu cùng tên công tác từ đơn giá đã gõ; "
                                             "đơn giá, thành tiền của dòng giữ nguyên"));
    QVERIFY(find(menu, QStringLiteral("Xem thuyết minh công tác"))->isEnabled());
    // Absent, not greyed: find() gives null for an item the menu does not have.
    QVERIFY(find(menu, QStringLiteral("Tách đầu mục thành hạng mục mới")) == nullptr);
    // Ticked because of state.anDienGiai, set above.
    QVERIFY(find(menu, QStringLiteral("Ẩn diễn giải khối lượng"))->isChecked());
    QVERIFY(find(menu, QStringLiteral("Có dài, rộng, cao"))->isChecked());
    QVERIFY(!find(menu, QStringLiteral("Hiện cột"))->isEnabled());
    QCOMPARE(menu.actions().last()->text(),
             QStringLiteral("Tổng: 1.236,5 · Đếm: 3 · Trung bình: 618,25"));
    QVERIFY(!menu.actions().last()->isEnabled());

    // F7 from the menu: the material priced at 90 909, the row's own unit cost unchanged.
    menu.popup(QPoint(20, 20));
    // The item is clicked in a shown menu here, not triggered directly, so the menu must be on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    click(menu, make);
    // Read after the click, to get the changed document. Row 7 is t3: its vatTuTT.vl holds just
    // the code of the material, and the price stands in the document's gia table under that code.
    const json::Value& doc = screen_.store->hienTai();
    const json::Value& row = dongHangMuc(doc, "hm1")[7];
    const std::string key(row.get("vatTuTT").get("vl").stringOr());
    QCOMPARE(key, std::string("TT.VL004"));
    QCOMPARE(doc.get("gia").get(key).stringOr(), std::string_view("90909"));
    QVERIFY(row.get("donGiaNhap").isNull());
    // Once the material exists, the hint changes: it now tells how to update the price by typing a
    // new unit cost and pressing again.
    QCOMPARE(screen_.commands->mucTaoCongTac(QStringLiteral("t3")).goiY,
             QStringLiteral("Dòng này đã tạo; gõ đè đơn giá mới ở cột Đơn giá rồi bấm lại để "
                            "cập nhật giá"));
}

// Each block builds the menu of another place. All of them work on one document in turn, so a
// change made in one block, such as the added heading, is still there in the next.
void WorksheetMenuTest::menuOfOtherPlaces()
{
    int calls = 0;
    const ui::LenhCongTrinh lenh = gridCommands(&calls);
    {
        QMenu menu;
        // A row the program writes itself can be copied from but not cut or pasted over, and the
        // hint gives the reason. For a single cell the title reads "Ô D18", not "Vùng".
        ui::dungMenuCongTrinh(menu, screen_.store->hienTai(), QStringLiteral("hm1"),
                              at(ui::VungBam::TieuDeHoacTong, "__thm__", QStringLiteral("D18")), {},
                              lenh, *screen_.commands);
        QCOMPARE(sections(menu), (QStringList{"Ô D18", "Cột và hiển thị", "Cả sheet"}));
        QAction* cut = find(menu, QStringLiteral("Cắt ô"));
        QVERIFY(!cut->isEnabled());
        QCOMPARE(cut->toolTip(), QStringLiteral("Dòng do phần mềm tự ghi"));
        QVERIFY(!find(menu, QStringLiteral("Dán ô"))->isEnabled());
        QVERIFY(find(menu, QStringLiteral("Chép ô"))->isEnabled());
    }
    {
        QMenu menu;
        // The new row has no text to clear and no task to copy, but it takes pasted cells and can
        // become a heading.
        ui::dungMenuCongTrinh(menu, screen_.store->hienTai(), QStringLiteral("hm1"),
                              at(ui::VungBam::DongMoi, "__moi__", QStringLiteral("D17")), {}, lenh,
                              *screen_.commands);
        QVERIFY(find(menu, QStringLiteral("Dán ô"))->isEnabled());
        QVERIFY(!find(menu, QStringLiteral("Xóa chữ"))->isEnabled());
        QVERIFY(find(menu, QStringLiteral("Đầu mục"))->isEnabled());
        QVERIFY(!find(menu, QStringLiteral("Dòng thường"))->isEnabled());
        QVERIFY(find(menu, QStringLiteral("Sao chép công tác")) == nullptr);
        QVERIFY(!find(menu, QStringLiteral("Dán công tác"))->isEnabled());
        // Has to come after the check above, which needs that no task has been copied. A second
        // menu is then built to see the changed state.
        screen_.commands->chepCongTac(QStringLiteral("t1"));
        QMenu copied;
        ui::dungMenuCongTrinh(copied, screen_.store->hienTai(), QStringLiteral("hm1"),
                              at(ui::VungBam::DongMoi, "__moi__", QStringLiteral("D17")), {}, lenh,
                              *screen_.commands);
        QVERIFY(find(copied, QStringLiteral("Dán công tác"))->isEnabled());
        // Level 1 on the new row opens an empty heading at the end and focuses it.
        QSignalSpy focus(screen_.commands.get(), &ui::WorksheetCommands::focusRow);
        find(menu, QStringLiteral("Đầu mục"))->trigger();
        const json::Array rows = dongHangMuc(screen_.store->hienTai(), "hm1");
        // The table had rows 0 to 9, so the heading added at the end is row 10.
        QCOMPARE(rows[10].get("loai").stringOr(), std::string_view("nhom"));
        QCOMPARE(focus.first().at(0).toString(), QString::fromUtf8(rows[10].get("id").stringOr()));
    }
    {
        QMenu menu;
        // Empty space has neither a row id nor a range, so the sections for the cell, the level
        // and the numbering are left out.
        ui::dungMenuCongTrinh(menu, screen_.store->hienTai(), QStringLiteral("hm1"),
                              at(ui::VungBam::KhoangTrong, {}, {}), {}, lenh, *screen_.commands);
        QCOMPARE(sections(menu), (QStringList{"Dòng", "Công tác", "Cột và hiển thị", "Cả sheet"}));
        QSignalSpy focus(screen_.commands.get(), &ui::WorksheetCommands::focusRow);
        find(menu, QStringLiteral("Thêm dòng cuối bảng"))->trigger();
        QCOMPARE(focus.count(), 1);
    }
    {
        // The hidden t1 is what enables "Hiện dòng" on h1; triggering the item must leave no
        // hidden row.
        screen_.commands->anDong(QStringLiteral("t1"));
        QMenu menu;
        ui::dungMenuCongTrinh(menu, screen_.store->hienTai(), QStringLiteral("hm1"),
                              at(ui::VungBam::DongHangMuc, "h1", QStringLiteral("D7")), {}, lenh,
                              *screen_.commands);
        QAction* show = find(menu, QStringLiteral("Hiện dòng"));
        QVERIFY(show->isEnabled());
        // The ticks show what h1 already is. The two items for tasks stay in the menu but are
        // greyed on a heading.
        QVERIFY(find(menu, QStringLiteral("Đầu mục"))->isChecked());
        QVERIFY(find(menu, QStringLiteral("I"))->isChecked());
        QVERIFY(!find(menu, QStringLiteral("Sửa công thức dài, rộng, cao"))->isEnabled());
        QVERIFY(!find(menu, QStringLiteral("Xem thuyết minh công tác"))->isEnabled());
        show->trigger();
        QCOMPARE(soDongAn(dongHangMuc(screen_.store->hienTai(), "hm1")), std::size_t{0});
    }
    {
        QMenu menu;
        ui::TrangThaiBang state;
        state.coCotAn = true;
        ui::dungMenuCotCongTrinh(menu, QStringLiteral("L"), state, lenh);
        QCOMPARE(sections(menu), QStringList{"Cột L"});
        QCOMPARE(find(menu, QStringLiteral("Độ rộng vừa chữ"))->toolTip(),
                 QStringLiteral("Nới các cột đang hẹp hơn chữ"));
        QVERIFY(find(menu, QStringLiteral("Hiện cột"))->isEnabled());
        // Taken right before the trigger, because calls is shared by the whole test: this one item
        // must run exactly one command.
        const int before = calls;
        find(menu, QStringLiteral("Chọn cả cột"))->trigger();
        QCOMPARE(calls, before + 1);
    }
}

// The buttons are tried on three rows: t1, a task with a code, whose level is locked; h2, a
// heading, which gets another numbering; and t2, an empty row, which becomes a heading.
void WorksheetMenuTest::levelButtons()
{
    // It has a parent but lives on the stack. It is destroyed when the test returns, before
    // cleanup() closes the screen, and leaves its parent's list of children by itself.
    ui::LevelButtons buttons(*screen_.commands, screen_.window.get());
    buttons.show();
    const json::Array rows = dongHangMuc(screen_.store->hienTai(), "hm1");
    buttons.hien(rows, {"t1"}, "t1");
    QVERIFY(!buttons.nutCap(1)->isEnabled());
    QCOMPARE(buttons.nutCap(1)->toolTip(),
             QStringLiteral("Không đổi cấp được: Dòng công tác có mã hiệu"));
    QVERIFY(!buttons.nutDanhSo(0)->isEnabled());
    velor::test::savePicture(buttons.grab(), QStringLiteral("cap-dong-khoa.png"));
    buttons.hien(rows, {"h2"}, "h2");
    QVERIFY(buttons.nutCap(1)->isChecked());
    QVERIFY(buttons.nutDanhSo(0)->isChecked());
    QCOMPARE(buttons.nutCap(2)->toolTip(),
             QStringLiteral("Dòng thành đầu mục con chữ nâu, không có dòng Tổng (Alt+2)"));
    QTest::mouseClick(buttons.nutDanhSo(1), Qt::LeftButton);
    // Row 6 is h2, the row last given to hien(). Button 0 was ticked for its old numbering; button
    // 1 stores "chu".
    QCOMPARE(dongHangMuc(screen_.store->hienTai(), "hm1")[6].get("danhSo").stringOr(),
             std::string_view("chu"));
    // The empty row becomes a heading: "Móng" closes with its subtotal before it, and the new
    // heading gets a subtotal of its own.
    buttons.hien(dongHangMuc(screen_.store->hienTai(), "hm1"), {"t2"}, "t2");
    QVERIFY(buttons.nutCap(1)->isEnabled());
    QTest::mouseClick(buttons.nutCap(1), Qt::LeftButton);
    const json::Array after = dongHangMuc(screen_.store->hienTai(), "hm1");
    // Before the click t2 stood at 4 with s1 after it. Now s1 is at 4, t2 is a heading at 5, and
    // its own subtotal is at 6, tied to it by dauMuc.
    QCOMPARE(after[4].get("id").stringOr(), std::string_view("s1"));
    QCOMPARE(after[5].get("loai").stringOr(), std::string_view("nhom"));
    QCOMPARE(after[6].get("loai").stringOr(), std::string_view("tongnhom"));
    QCOMPARE(after[6].get("dauMuc").stringOr(), std::string_view("t2"));
    // hien() has not been called since the click, so the ticks must already show the new level.
    QVERIFY(buttons.nutCap(1)->isChecked());
    QVERIFY(!buttons.nutCap(0)->isChecked());
    velor::test::savePicture(buttons.grab(), QStringLiteral("cap-dong.png"));
    // A change of theme while the buttons are shown restyles them without looping.
    ui::CaiDat dark;
    dark.chuDe = QStringLiteral("toi");
    dark.hieuUng = false;
    ui::applyTheme(*qApp, dark);
    buttons.hien(after, {"t1"}, "t1");
    velor::test::savePicture(buttons.grab(), QStringLiteral("cap-dong-toi.png"));
    // The application outlives this test, so the dark theme would otherwise last into the next
    // one.
    Screen::plainTheme();
}

// Saves a picture of the task menu and of the column menu in each theme. The only checks are that
// the menus come on screen; how they look is not compared.
void WorksheetMenuTest::screenshots()
{
    int calls = 0;
    const ui::LenhCongTrinh lenh = gridCommands(&calls);
    ui::ViTriMenu viTri = at(ui::VungBam::DongHangMuc, "t3", QStringLiteral("L13:L14"));
    viTri.laKhoi = true;
    viTri.dongChon = {"t3", "t4"};
    viTri.chuChon = {"2", "1"};
    for (const char* theme : {"sang", "toi"}) {
        ui::CaiDat caiDat;
        caiDat.chuDe = QString::fromLatin1(theme);
        caiDat.hieuUng = false;
        // Applied before the menus are built, so that both are made and drawn in this theme.
        ui::applyTheme(*qApp, caiDat);
        const QString suffix = QString::fromLatin1(theme) + QStringLiteral(".png");
        QMenu menu;
        ui::dungMenuCongTrinh(menu, screen_.store->hienTai(), QStringLiteral("hm1"), viTri, {},
                              lenh, *screen_.commands);
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        velor::test::savePicture(menu.grab(), QStringLiteral("menu-cong-tac-") + suffix);
        // Closed before the column menu opens at the same point.
        menu.close();
        QMenu header;
        ui::dungMenuCotCongTrinh(header, QStringLiteral("L"), {}, lenh);
        header.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        velor::test::savePicture(header.grab(), QStringLiteral("menu-cot-") + suffix);
    }
    // Replaces the dark theme left by the last pass of the loop.
    ui::CaiDat plain;
    plain.hieuUng = false;
    ui::applyTheme(*qApp, plain);
}

// Creates the QApplication before the test object, so qApp is there when screen_ is constructed.
QTEST_MAIN(WorksheetMenuTest)
#include "worksheet_menu_test.moc"
