// The three project-wide cost sheets in the window: equipment, general items and the price
// escalation contingency. Typing into their inputs and clicking their ticks and buttons change
// the document in one undo step each, and the sheets follow.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <string>
#include <string_view>

#include "core/document/json.h"
#include "fake_host.h"
#include "sheet_cells.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/chon_chi_phi_dialog.h"
#include "ui/cost_sheet_view.h"
#include "ui/dialog_frame.h"
#include "ui/local_storage.h"
#include "ui/main_window.h"
#include "ui/settings.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

// One work item of 2 m³ of digging at 250.000 a shift of labour; one equipment line; base years
// 2022-2025 growing 5 % a year and a two-year schedule.
QString projectDocument()
{
    // Amounts are text in Vietnamese notation, with dots between thousands and a comma before
    // decimals. Each index is 1,05 times the one before, from 100 to 115,7625. The schedule runs
    // to 2027 but only 2026 has a share, and there is no "tmdt" part, so the investment total
    // starts from its defaults.
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","bangGia":"Thanh Hóa – 07/2026",)"
        R"("gia":{"NC1":"250.000"},"hangMuc":[{"id":"hm1","ten":"Móng","dong":[)"
        R"({"id":"t2","loai":"congtac","ma":"AB.11111","ten":"Đào móng","donVi":"m3",)"
        R"("klNhap":"2"}]}],)"
        R"("thietBi":{"dong":[{"id":"a","khoan":1,"ten":"Máy bơm","soLuong":"3",)"
        R"("donGia":"1.000.001"}]},)"
        R"("truotGia":{"coSoTu":"2022","coSoDen":"2025","chiSo":{"2022":"100","2023":"105","2024":"110,25",)"
        R"("2025":"115,7625"},"tienDoTu":"2026","tienDoDen":"2027","phanBo":{"2026":"60"}}})");
}

using test::findCell;
using test::Position;

}  // namespace

// Each test gets a fresh window on the same document. Most of them keep the document as it was,
// make a change the way a user would, and compare the whole document after undoing. Equality after
// a known number of undos shows both that the change can be taken back and how many steps it took.
class ProjectCostSheetsViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }

    // Qt Test calls this before each test function, so no document, undo history or selection
    // carries over from one test to the next. Storage is cleared before the window opens, not
    // after.
    void init()
    {
        test::TestFolders::clearStorage();
        window_ = test::openWindowOn(host_, projectDocument(), test::kDaoMong);
        QVERIFY(window_ != nullptr);
    }

    // The window goes after each test, while the host it was opened on is still alive.
    void cleanup() { window_.reset(); }

    // Checks one amount on each sheet, found by its cell key rather than by a fixed row and
    // column, together with the note shown with the sheet.
    void theThreeSheetsShowTheirAmountsAndNotes()
    {
        struct Case {
            const char* id;
            const char* key;
            const char* shown;
            const char* note;
        };
        // The general items come from G of the work item: T 250.000, C 18.250, TT 6.250,
        // TL 15.097,5 -> 15.098, G 289.598; 1,1 % of it is 3.185,578 -> 3.186.
        const Case cases[] = {
            {"chi-phi-tb", "tb.tong.sau", "3.300.003",
             "Tổng sau thuế là chi phí thiết bị Gtb của Tổng mức đầu tư"},
            {"hang-muc-chung", "hmc.1.1.truoc", "3.186",
             "Giá trị = G (chi phí xây dựng trước thuế) của từng hạng mục × tỷ lệ nhà tạm, tỷ lệ "
             "công tác không xác định được khối lượng của dự toán"},
            {"dp-truot-gia", "tg.heSo.2027", "1,1025",
             "Chi phí dự phòng trượt giá của bảng này là dự phòng trượt giá của Tổng mức đầu tư"},
        };
        // The equipment line is 3 × 1.000.001 = 3.000.003; with 10 % tax that is 3.300.003,3,
        // shown as 3.300.003. The 2027 factor is two years of 5 % growth after the last base year
        // 2025: 1,05 × 1,05 = 1,1025.
        for (const Case& c : cases) {
            window_->selectSheet(QString::fromLatin1(c.id));
            QVERIFY2(view() != nullptr, c.id);
            const auto at = test::cellWithKey(luoi()->moHinh(), c.key);
            QVERIFY2(at.has_value(), c.key);
            QCOMPARE(QString::fromStdString(luoi()->moHinh().o(at->row, at->column).gt),
                     QString::fromUtf8(c.shown));
            QVERIFY(view()->ghiChu() != nullptr);
            QCOMPARE(view()->ghiChu()->text(), QString::fromUtf8(c.note));
            // Gives the event loop a moment to lay out and paint the sheet before the picture is
            // taken.
            QTest::qWait(20);
            velor::test::savePicture(window_->grab(), QString::fromLatin1(c.id) + ".png");
        }
    }

    // Moves the first base year from 2022 to 2023 by typing into its cell, then checks the
    // document, the rows that depend on it and the undo history.
    void typingAYearIsOneUndoStepAndTheSheetFollows()
    {
        window_->selectSheet(QStringLiteral("dp-truot-gia"));
        const json::Value before = window_->session().store().hienTai();
        const auto input = findCell(luoi()->moHinh(),
                                    [](const sheets::O& cell) { return cell.sua() == "coSoTu"; });
        QVERIFY(input);
        // The 2022 index has to be there at first, or its absence after the change would prove
        // nothing.
        QVERIFY(test::cellWithKey(luoi()->moHinh(), "tg.chiSo.2022"));
        // The keys are sent to the window, not to a widget, so the grid must hold the focus and
        // the input cell must be selected before typing starts.
        luoi()->bang()->setFocus();
        luoi()->chonO(input->row, input->column);
        QWindow* window = test::windowOf(luoi());
        test::typeInto(window, QStringLiteral("2023"));
        test::press(window, Qt::Key_Return);
        QTRY_COMPARE(window_->session().store().hienTai().get("truotGia").get("coSoTu").stringOr(),
                     std::string_view("2023"));
        // 2022 is no base year any more: two chain indices are averaged, and the sheet says so.
        QVERIFY(!test::cellWithKey(luoi()->moHinh(), "tg.chiSo.2022"));
        // With base years 2023 to 2025 only 2024 against 2023 and 2025 against 2024 remain, two
        // ratios where the check wants three.
        QVERIFY(findCell(luoi()->moHinh(), [](const sheets::O& cell) {
            return cell.gt ==
                   "Kiểm tra: Chỉ số giá bình quân mới tính từ 2 năm liên hoàn, TT36 yêu cầu tối "
                   "thiểu 3 năm gần nhất";
        }));
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
        // Nothing is left to undo after a single undo, so the typing made exactly one step.
        QVERIFY(!window_->session().store().coTheHoanTac());
    }

    // The document stores the opposite of what the tick shows: a ticked year has no true entry
    // under "boNam", and clearing the tick writes true for that year.
    void clickingATickLeavesTheYearOutAndUndoPutsItBack()
    {
        window_->selectSheet(QStringLiteral("dp-truot-gia"));
        const json::Value before = window_->session().store().hienTai();
        const auto tick = findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.bam() == "boNam:2024"; });
        QVERIFY(tick);
        QCOMPARE(QString::fromStdString(luoi()->moHinh().o(tick->row, tick->column).gt),
                 QStringLiteral("☑"));
        ui::BangLuoi* table = luoi()->bang();
        // visualRect gives viewport coordinates, which is why the click below goes to the viewport
        // and not to the table itself.
        const QRect cell = table->visualRect(
            table->model()->index(static_cast<int>(tick->row), static_cast<int>(tick->column)));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_VERIFY(window_->session()
                        .store()
                        .hienTai()
                        .get("truotGia")
                        .get("boNam")
                        .get("2024")
                        .boolOr(false));
        // The cell is looked up again after the change, because the earlier position belongs to
        // the sheet as it was before the click.
        const auto ticked =
            findCell(luoi()->moHinh(), [](const sheets::O& c) { return c.bam() == "boNam:2024"; });
        QVERIFY(ticked);
        QCOMPARE(QString::fromStdString(luoi()->moHinh().o(ticked->row, ticked->column).gt),
                 QStringLiteral("☐"));
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
    }

    // Follows the number of equipment lines through adding, dropping and undoing: 1, 2, 1, 2, then
    // 4 after two more additions, and 3 after one undo.
    void equipmentButtonsAddAndDropLines()
    {
        window_->selectSheet(QStringLiteral("chi-phi-tb"));
        QPushButton* add = buttonOf("Thêm thiết bị");
        // The number in the label counts the empty lines. The only line so far has a name,
        // quantity and price, so it is 0 and the button is disabled.
        QPushButton* drop = buttonOf("Xóa dòng trống (0)");
        QVERIFY(add != nullptr && drop != nullptr);
        QVERIFY(!drop->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_COMPARE(
            window_->session().store().hienTai().get("thietBi").get("dong").asArray()->size(),
            std::size_t(2));
        // The bar follows the document: the new empty line can be dropped.
        QTRY_VERIFY(buttonOf("Xóa dòng trống (1)") != nullptr);
        // Buttons are found by their full label, count included, so a new count needs a new
        // lookup.
        QPushButton* dropOne = buttonOf("Xóa dòng trống (1)");
        QVERIFY(dropOne->isEnabled());
        QTest::mouseClick(dropOne, Qt::LeftButton);
        QTRY_COMPARE(
            window_->session().store().hienTai().get("thietBi").get("dong").asArray()->size(),
            std::size_t(1));
        window_->undo();
        QCOMPARE(window_->session().store().hienTai().get("thietBi").get("dong").asArray()->size(),
                 std::size_t(2));

        // Two quick clicks add two lines, each its own undo step.
        QTest::mouseClick(buttonOf("Thêm thiết bị gia công"), Qt::LeftButton);
        // The second click waits until the bar shows the first new line, and looks its button up
        // afresh.
        QTRY_VERIFY(buttonOf("Xóa dòng trống (2)") != nullptr);
        QTest::mouseClick(buttonOf("Thêm thiết bị gia công"), Qt::LeftButton);
        QTRY_COMPARE(
            window_->session().store().hienTai().get("thietBi").get("dong").asArray()->size(),
            std::size_t(4));
        // Had both clicks shared one step, this undo would leave 2 lines instead of 3.
        window_->undo();
        QCOMPARE(window_->session().store().hienTai().get("thietBi").get("dong").asArray()->size(),
                 std::size_t(3));
    }

    // Both sheets must offer the way to the investment total twice, as a menu entry and as a
    // button. Only the button is clicked, and that leaves the sheet, so each round selects its own
    // sheet first.
    void theTotalIsOneClickAwayFromEquipmentAndEscalation()
    {
        for (const char* id : {"chi-phi-tb", "dp-truot-gia"}) {
            window_->selectSheet(QString::fromLatin1(id));
            bool offered = false;
            // An empty context stands for a menu opened without a cell or row, so the entry must
            // not depend on what was clicked.
            for (const ui::MucMenu& entry : view()->menuEntries({})) {
                offered = offered || entry.nhan == QStringLiteral("Đi tới bảng Tổng mức đầu tư");
            }
            QVERIFY2(offered, id);
            QPushButton* open = buttonOf("Tổng mức đầu tư");
            QVERIFY2(open != nullptr, id);
            QTest::mouseClick(open, Qt::LeftButton);
            QTRY_COMPARE(window_->selectedSheet(), QStringLiteral("tmdt"));
        }
        window_->selectSheet(QStringLiteral("hang-muc-chung"));
        // The general items sheet is the counter-case: it has no such button.
        QVERIFY(buttonOf("Tổng mức đầu tư") == nullptr);
    }

    // Ticks one more cost, goes back from the alert once, then accepts it. The document may change
    // only on the accepting path.
    void theInvestmentTotalChoosesItsCostsThroughTheAlert()
    {
        window_->selectSheet(QStringLiteral("tmdt"));
        QVERIFY(view() != nullptr);
        QVERIFY(test::cellWithKey(luoi()->moHinh(), "tm.tong.sau"));
        QPushButton* choose = view()->nutChonChiPhi();
        QVERIFY(choose != nullptr);
        // The document stores no choice of its own, so these three are the defaults. They appear
        // in the saved list further down, next to the newly ticked cost.
        QCOMPARE(choose->text(), QStringLiteral("Chọn chi phí (3)"));
        const json::Value before = window_->session().store().hienTai();
        QTest::mouseClick(choose, Qt::LeftButton);
        auto* dialog = window_->findChild<ui::ChonChiPhiDialog*>();
        QVERIFY(dialog != nullptr);
        auto* study = dialog->findChild<QCheckBox*>(QStringLiteral("bc-kha-thi"));
        QVERIFY(study != nullptr && !study->isChecked());
        // A click at the default centre could miss the box and its label if the widget is wider
        // than they are, so it aims 4 pixels from the left edge at half height.
        QTest::mouseClick(study, Qt::LeftButton, {}, QPoint(4, study->height() / 2));
        QVERIFY(study->isChecked());
        // Finds the button by its label on each call and returns right after the click, without
        // walking on through a list of children the click may have changed. QFAIL records the
        // failure but leaves only this lambda, not the test.
        const auto pressOk = [dialog] {
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Đồng ý")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
            QFAIL("no Đồng ý");
        };
        // A feasibility study with an economic-technical report: the alert asks first, and going
        // back stores nothing.
        pressOk();
        QVERIFY(dialog->canhBao() != nullptr);
        QPushButton* back = nullptr;
        QPushButton* keep = nullptr;
        // Each pointer keeps its value when the button at hand is a different one, so the order of
        // the children does not matter.
        for (QPushButton* button : dialog->canhBao()->findChildren<QPushButton*>()) {
            back = button->text() == QStringLiteral("Quay lại sửa") ? button : back;
            keep = button->text() == QStringLiteral("Vẫn dùng") ? button : keep;
        }
        QVERIFY(back != nullptr && keep != nullptr);
        QTest::mouseClick(back, Qt::LeftButton);
        // The alert has to be gone before OK is pressed again, so that the check after the second
        // press sees a new alert.
        QTRY_VERIFY(dialog->canhBao() == nullptr);
        QVERIFY(window_->session().store().hienTai() == before);
        pressOk();
        QVERIFY(dialog->canhBao() != nullptr);
        // This is a second alert with its own buttons; the pointer found in the first one must not
        // be clicked.
        for (QPushButton* button : dialog->canhBao()->findChildren<QPushButton*>()) {
            keep = button->text() == QStringLiteral("Vẫn dùng") ? button : keep;
        }
        QTest::mouseClick(keep, Qt::LeftButton);
        // The first change stores the whole choice, defaults included, not just the added cost.
        // The new cost stands first although it was ticked last, so the list does not follow the
        // order of clicks.
        QTRY_COMPARE(json::write(window_->session().store().hienTai().get("tmdt").get("bat")),
                     std::string(R"(["bc-kha-thi","bcktkt-2.5","tham-tra-bcktkt","giam-sat-tc"])"));
        QTRY_COMPARE(view()->nutChonChiPhi()->text(), QStringLiteral("Chọn chi phí (4)"));
        QVERIFY(test::cellWithKey(luoi()->moHinh(), "tm.bc-kha-thi.truoc"));
        velor::test::savePicture(window_->grab(), QStringLiteral("tmdt.png"));
        // One undo removes the whole stored list, not only the added cost.
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
    }

    // Types a rate, then drops it through the cell's menu, and takes both back with two undos in
    // reverse order.
    void typingARateIntoTheTotalIsOneUndoStep()
    {
        window_->selectSheet(QStringLiteral("tmdt"));
        const json::Value before = window_->session().store().hienTai();
        // The input's name holds the field and the cost, "tyLe:giam-sat-tc", and the number ends
        // up under the same two names inside "tmdt". The text is stored as typed, decimal comma
        // included.
        const auto input = findCell(luoi()->moHinh(), [](const sheets::O& cell) {
            return cell.sua() == "tyLe:giam-sat-tc";
        });
        QVERIFY(input);
        luoi()->bang()->setFocus();
        luoi()->chonO(input->row, input->column);
        QWindow* window = test::windowOf(luoi());
        test::typeInto(window, QStringLiteral("2,5"));
        test::press(window, Qt::Key_Return);
        QTRY_COMPARE(window_->session()
                         .store()
                         .hienTai()
                         .get("tmdt")
                         .get("tyLe")
                         .get("giam-sat-tc")
                         .stringOr(),
                     std::string_view("2,5"));
        const auto rate = test::cellWithKey(luoi()->moHinh(), "tm.giam-sat-tc.tyLe");
        QVERIFY(rate);
        QCOMPARE(QString::fromStdString(luoi()->moHinh().o(rate->row, rate->column).gt),
                 QStringLiteral("2,5"));
        // The typed cell offers to drop its number; doing so is one more step.
        const auto typed = test::cellWithKey(luoi()->moHinh(), "tm.giam-sat-tc.tyLe");
        ui::NguCanhMenu context;
        // The context points into the grid's current model, so the menu is built and used before
        // anything changes the sheet.
        context.o = &luoi()->moHinh().o(typed->row, typed->column);
        std::vector<ui::MucMenu> entries = view()->menuEntries(context);
        QVERIFY(!entries.empty());
        QCOMPARE(entries.front().nhan, QStringLiteral("Bỏ số gõ tay, về số tính"));
        entries.front().chay();
        // Dropping the only typed rate removes the "tyLe" part itself instead of leaving an empty
        // one behind.
        QTRY_VERIFY(window_->session().store().hienTai().get("tmdt").get("tyLe").isNull());
        window_->undo();
        // The first undo restores the dropped number, the second below takes away the typing,
        // which shows they were separate steps.
        QCOMPARE(window_->session()
                     .store()
                     .hienTai()
                     .get("tmdt")
                     .get("tyLe")
                     .get("giam-sat-tc")
                     .stringOr(),
                 std::string_view("2,5"));
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
    }

    // Sets the same rate as the test before, but through the row's properties dialog, where the
    // field offers the looked-up rate as a hint.
    void linePropertiesTypeARateAsOneChange()
    {
        window_->selectSheet(QStringLiteral("tmdt"));
        const json::Value before = window_->session().store().hienTai();
        const auto at = test::cellWithKey(luoi()->moHinh(), "tm.giam-sat-tc.sau");
        QVERIFY(at);
        ui::NguCanhMenu context;
        // This time the context carries the whole row and no cell, which is what the properties
        // entry is looked up with.
        context.dongO = &luoi()->moHinh().trang().phu.hien.row(at->row);
        bool opened = false;
        for (ui::MucMenu& entry : view()->menuEntries(context)) {
            if (entry.nhan == QStringLiteral("Thuộc tính dòng…")) {
                // The entry returns with its dialog still open, so the test can go on to find the
                // frame and type into it.
                entry.chay();
                opened = true;
            }
        }
        QVERIFY(opened);
        auto* frame = window_->findChild<ui::DialogFrame*>();
        QVERIFY(frame != nullptr);
        bool sawLooked = false;
        for (const QLabel* label : frame->findChildren<QLabel*>()) {
            sawLooked = sawLooked || label->text() == QStringLiteral("3,285 %");
        }
        QVERIFY(sawLooked);
        auto* rate = frame->findChild<QLineEdit*>(QStringLiteral("tyLe:giam-sat-tc"));
        QVERIFY(rate != nullptr);
        // An empty field shows the looked-up rate only as a placeholder, so the typed 3 stands
        // alone and is not appended to 3,285.
        QCOMPARE(rate->placeholderText(), QStringLiteral("3,285"));
        rate->setFocus();
        QTest::keyClicks(rate, QStringLiteral("3"));
        QTest::keyClick(rate, Qt::Key_Return);
        QTRY_COMPARE(window_->session()
                         .store()
                         .hienTai()
                         .get("tmdt")
                         .get("tyLe")
                         .get("giam-sat-tc")
                         .stringOr(),
                     std::string_view("3"));
        QTest::keyClick(frame, Qt::Key_Escape);
        // A single undo brings the first document back, so the typed rate was one change and
        // closing the dialog added no other.
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
    }

private:
    // Finds a visible button of the current sheet by its exact label, or gives null. A hidden
    // button with the same label is passed over. It needs a cost sheet to be open, since it uses
    // the view without checking it.
    QPushButton* buttonOf(const char* text) const
    {
        for (QPushButton* button : view()->findChildren<QPushButton*>()) {
            if (button->text() == QString::fromUtf8(text) && button->isVisible()) {
                return button;
            }
        }
        return nullptr;
    }

    // Null when the sheet area shows some other kind of view. The view is asked for anew on each
    // call, so it follows the selected sheet.
    ui::CostSheetView* view() const
    {
        return qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
    }

    // The grid of the sheet shown now, or null without a cost sheet. Call it again after selecting
    // another sheet instead of keeping the pointer.
    ui::LuoiTrang* luoi() const { return view() != nullptr ? view()->luoi() : nullptr; }

    test::TestFolders folders_;
    FakeHost host_;
    // Declared after the host, so it is destroyed before it even if cleanup has not run.
    std::unique_ptr<ui::MainWindow> window_;
};

QTEST_MAIN(ProjectCostSheetsViewTest)
#include "project_cost_sheets_view_test.moc"
