// The site transport sheets in the window: "cuoc-bo" shows the carry cost of a material with its
// route, "Áp dụng cước bộ" on the option bar writes it in one undo step and the status follows;
// "boc-xep" and "vl-len-cao" show their rows with their own apply entries.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/document/json.h"
#include "print_fixture.h"
#include "sheet_cells.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/cach_tinh_panel.h"
#include "ui/cost_sheet_view.h"
#include "ui/doan_bo_dialog.h"
#include "ui/document_store.h"
#include "ui/main_window.h"
#include "ui/phan_bo_tang_dialog.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"

using namespace velor;

namespace {

// The amounts here feed the figures the tests expect, so changing one changes those texts. Each
// row of "ma" follows the order given in "cot". AM.21011 (0.19) is the first 10 m of carrying sand
// and AM.21012 (0.059) each further 10 m. AM.11101 is loading and AM.22010 lifting by hoist.
// AF.11111, the one task of the project, consumes CAT, which is how sand gets onto the sheets.
constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"N01": ["NC", "Nhân công nhóm 1", "công"], "CAT": ["VL", "Cát vàng", "m³"],
            "VT": ["M", "Vận thăng lồng 3T", "ca"]},
  "ma": [["AM.21011", "Cát, 10 m khởi điểm", "1 m³", "PL2", "XII", "", 1, [["N01", "0.19"]], 1],
         ["AM.21012", "Cát, 10 m tiếp theo", "1 m³", "PL2", "XII", "", 1, [["N01", "0.059"]], 1],
         ["AM.11101", "Bốc xếp cát", "1 m³", "PL2", "XII", "", 1, [["N01", "0.093"]], 1],
         ["AM.22010", "Vận thăng cát", "1 m³", "PL2", "XII", "", 1, [["N01", "0.16"], ["VT", "0.011"]], 1],
         ["AF.11111", "Bê tông lót", "1 m³", "PL2", "V", "", 1, [["CAT", "0.5"], ["N01", "1"]], 1]]
})json";

// Sand carried 25 m by hand at a wage of 300 000: 0,19 + 1,5 × 0,059 = 0,2785 công, 83 550 đ.
QString projectDocument()
{
    // Quantities and prices are decimal strings, not JSON numbers. Each of the three blocks
    // carries its own wage. The route sits under "vl:CAT", while the lifting row is keyed by plain
    // "CAT"; the tests use both forms of the key. The lifting method starts as "vanThang", and the
    // tests about stairs or missing groups replace that whole row.
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A",)"
        R"("cuocBo":{"giaNC":"300000","tuyen":{"vl:CAT":[{"dai":"25","doDoc":"0","matDuong":"0"}]}},)"
        R"("bocXep":{"giaNC":"300000"},)"
        R"("lenCao":{"giaNC":"300000","giaMay":"500000","dong":{"CAT":{"cach":"vanThang"}}},)"
        R"("hangMuc":[{"id":"hm1","ten":"Móng","dong":[)"
        R"({"id":"t1","loai":"congtac","ma":"AF.11111","ten":"Bê tông lót","donVi":"m3",)"
        R"("klNhap":"10"}]}]})");
}

// Opens a menu with `open` and triggers, in each menu that pops up in turn, the entry of that
// name; returns the first menu's entries, a disabled one as "(<text>)".
QStringList chooseInMenus(const std::function<void()>& open, const QStringList& path)
{
    // The menus are driven by a polling timer rather than by code after `open`, because a menu may
    // run its own event loop and keep `open` from returning. The lambda captures `first` and
    // `step` by reference; the timer is local too, so it cannot fire after they are gone.
    QStringList first;
    int step = 0;
    QTimer chooser;
    chooser.setInterval(10);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A handled menu stays the active popup until its key press arrives, which can take longer
        // than one 10 ms tick. The mark keeps such a menu from being handled twice, which would
        // move `step` on and look for the wrong entry.
        if (menu == nullptr || menu->property("seen").toBool()) {
            return;
        }
        menu->setProperty("seen", true);
        const QList<QAction*> actions = menu->actions();
        // Entries are collected from the first menu alone, with separators left out. The brackets
        // wrap whatever the entry says, so a disabled "Thêm vật liệu (0)" is returned as "(Thêm
        // vật liệu (0))".
        if (step == 0) {
            for (QAction* action : actions) {
                if (!action->isSeparator()) {
                    first << (action->isEnabled() ? action->text() : u'(' + action->text() + u')');
                }
            }
        }
        // Past the end of `path` the wanted text is empty, and the menu is closed below. With the
        // path {"Cách đưa lên cao", "Cầu thang thủ công"}, step 0 picks the first, step 1 the
        // second, and a third menu would simply be closed.
        const QString wanted = step < path.size() ? path[step] : QString();
        ++step;
        for (QAction* action : actions) {
            if (!wanted.isEmpty() && action->text() == wanted && action->isEnabled()) {
                // Triggered from the event loop: the entry may open the next menu, which this
                // timer must still be free to see.
                QTimer::singleShot(0, menu, [menu, action] {
                    // Return triggers the active entry, so the entry must be made active first.
                    // The menu is the context object of the single shot: if it is destroyed before
                    // the call is due, the call is dropped.
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                });
                // Leaves the menu open for the queued key press; closing it here would leave
                // nothing to press Return in.
                return;
            }
        }
        // Reached when the entry is absent, disabled or not asked for. Closing the menu ends its
        // event loop, so a wrong name shows up as a failed check later instead of a test that
        // hangs.
        menu->close();
    });
    // The timer has to run before `open` is called, since a blocking menu would otherwise never be
    // answered.
    chooser.start();
    open();
    // If `open` returns at once, this wait gives the timer about ten ticks to find the menu and
    // send its key. It also lets what the entry started begin before the result is returned.
    QTest::qWait(100);
    return first;
}

}  // namespace

// Each test gets its own window on the same project. A test picks a sheet, finds a cell by its
// key, its text or its `bam()` value, clicks it where it is drawn, and then reads both the stored
// document and the displayed text. Results of a click are mostly polled with the QTRY macros,
// because the store, the grid and the buttons may follow through the event loop.
class TransportSheetsViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }

    void init()
    {
        // Storage is cleared before the window is opened, not after, so that the new window starts
        // without what the previous test left there. If the check below fails, Qt Test skips the
        // test function, so the tests use `window_` without checking it again.
        test::TestFolders::clearStorage();
        window_ = test::openWindowWith(host_, projectDocument(), test::onlyNorms(kNorms));
        QVERIFY(window_ != nullptr);
    }

    void cleanup() { window_.reset(); }

    void applyingTheCarryIsOneUndoStep()
    {
        window_->selectSheet(QStringLiteral("cuoc-bo"));
        QVERIFY(view() != nullptr);
        // The grid groups thousands with a dot, so this is 83 550; the document holds the same
        // cost below as plain "83550".
        QCOMPARE(cellText("cuocBo.CAT"), QStringLiteral("83.550"));
        QCOMPARE(view()->ghiChu()->text(), QStringLiteral("1 vật liệu sẽ đổi cước"));
        // The button is enabled while a computed cost differs from the applied one. Here one
        // material is pending; once it has been applied, the same button must be disabled.
        QPushButton* apply = buttonOf("Áp dụng cước bộ");
        QVERIFY(apply != nullptr && apply->isEnabled());
        // Sand is recognised: no material waits for a group.
        QPushButton* add = buttonOf("Thêm vật liệu (0)");
        QVERIFY(add != nullptr && !add->isEnabled());
        // No truck freight: its button is not marked.
        QPushButton* freight = buttonOf("Cước ô tô");
        QVERIFY(freight != nullptr && !freight->font().bold());
        // Lets pending events, repaints among them, run before the window is grabbed. The check of
        // the test does not depend on the picture.
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("cuoc-bo.png"));

        // The whole document is kept, not just the carry cost. Comparing it after a single undo
        // shows both that applying was one step and that the step left nothing else changed.
        const json::Value before = window_->session().store().hienTai();
        QTest::mouseClick(apply, Qt::LeftButton);
        QTRY_COMPARE(
            json::getIn(window_->session().store().hienTai(), {"cuocBo", "daAp", "CAT"}).stringOr(),
            std::string_view("83550"));
        QTRY_COMPARE(view()->ghiChu()->text(),
                     QStringLiteral("1 vật liệu đã cộng cước bộ vào giá"));
        // The button is looked up by its text at each poll instead of through `apply`, so the
        // check does not rely on the same button object outliving the update of the option bar.
        QTRY_VERIFY(buttonOf("Áp dụng cước bộ") != nullptr &&
                    !buttonOf("Áp dụng cước bộ")->isEnabled());
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
        QTRY_COMPARE(view()->ghiChu()->text(), QStringLiteral("1 vật liệu sẽ đổi cước"));
    }

    // Clicking a material's row shows how its cost is worked out under the sheet.
    void selectingARowShowsTheCalculation()
    {
        window_->selectSheet(QStringLiteral("cuoc-bo"));
        QVERIFY(view() != nullptr);
        // The panel exists from the start and is merely hidden. Its invisibility is checked before
        // the click so that the later check proves the click opened it.
        auto* panel = view()->findChild<ui::CachTinhPanel*>();
        QVERIFY(panel != nullptr);
        QVERIFY(!panel->isVisible());
        // The name cell is found by its text. The result is a position in the sheet, which must
        // then be turned into a model index to learn where the cell is drawn.
        const auto name = test::findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.gt == "Cát vàng"; });
        QVERIFY(name.has_value());
        auto* table = luoi()->findChild<QAbstractItemView*>();
        const QRect cell = table->visualRect(
            luoi()->moHinh().index(static_cast<int>(name->row), static_cast<int>(name->column)));
        // `visualRect` is in viewport coordinates, while the event goes to the window that
        // receives real input, hence the mapping. Sent this way, the click passes through the
        // window's own routing and would miss a table covered by something else.
        QTest::mouseClick(test::windowOf(table), Qt::LeftButton, {},
                          table->viewport()->mapTo(table->window(), cell.center()));
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(panel->tieuDe()->text(), QStringLiteral("Cách tính: Cát vàng · AM.2101x"));
        // The last of the four rows, index 3, holds the final product, with the formula in column
        // 1: 0,2785 công at 300.000 and a factor of 1.
        QCOMPARE(panel->bang()->rowCount(), 4);
        QCOMPARE(panel->bang()->item(3, 1)->text(),
                 QStringLiteral("0,2785 × 300.000 × 1 = 83.550 đ/m³"));
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("cach-tinh.png"));
    }

    // Loading by hand onto the carry: 0,093 × 300 000; lifting by hoist:
    // 0,16 × 300 000 + 0,011 × 500 000 = 53 500.
    void loadingAndLiftingShowTheirCostsAndEntries()
    {
        window_->selectSheet(QStringLiteral("boc-xep"));
        QVERIFY(view() != nullptr);
        // One sand row costs 0,093 × 300 000 = 27 900.
        QCOMPARE(cellText("bocXep.CAT"), QStringLiteral("27.900"));
        QVERIFY(buttonOf("Áp dụng bốc xếp") != nullptr);
        QVERIFY(buttonOf("Gợi ý lại theo cước") != nullptr);
        // Its sheets: the truck freight, the carry, the materials; the carry is not applied yet,
        // so its button waits.
        QVERIFY(buttonOf("Cước ô tô") != nullptr && buttonOf("Vật liệu") != nullptr);
        // Bold is the mark of a sheet with costs not yet applied. Nothing has applied the carry in
        // this fresh window, so its button is marked although the loading sheet is the one shown.
        QPushButton* carry = buttonOf("Cước bộ");
        QVERIFY(carry != nullptr && carry->font().bold());
        QCOMPARE(carry->toolTip(), QStringLiteral("1 vật liệu có cước bộ chưa áp dụng vào giá"));
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("boc-xep.png"));
        // Selecting a sheet can replace the view, so `view()` is asked again after it and no
        // pointer from the loading sheet is used further down.
        window_->selectSheet(QStringLiteral("vl-len-cao"));
        QVERIFY(view() != nullptr);
        QCOMPARE(cellText("lenCao.CAT"), QStringLiteral("53.500"));
        QCOMPARE(view()->ghiChu()->text(), QStringLiteral("1 vật liệu sẽ đổi chi phí lên cao"));
        QVERIFY(buttonOf("Cước bộ") != nullptr && buttonOf("Bốc xếp") != nullptr &&
                buttonOf("Vật liệu") != nullptr);
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("vl-len-cao.png"));
    }

    // The route of 25 m typed again as 4 m level and 21 m at slope ≤ 10° in the dialog the legs
    // cell opens: (0,4 × 0,19 + (0,6 × 0,19 + 1,5 × 0,059) × 1,2) × 300 000 = 95 700.
    void theLegsDialogWritesTheRouteInOneStep()
    {
        window_->selectSheet(QStringLiteral("cuoc-bo"));
        QVERIFY(view() != nullptr);
        // `bam()` is what a cell reports for a click; "bo:doan:CAT" identifies the legs cell of
        // sand whatever text it shows at the time.
        const auto legs = test::findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.bam() == "bo:doan:CAT"; });
        QVERIFY(legs.has_value());
        auto* table = luoi()->findChild<QAbstractItemView*>();
        QVERIFY(table != nullptr);
        const QRect cell = table->visualRect(
            luoi()->moHinh().index(static_cast<int>(legs->row), static_cast<int>(legs->column)));
        QTest::mouseClick(test::windowOf(table), Qt::LeftButton, {},
                          table->viewport()->mapTo(table->window(), cell.center()));
        ui::DoanBoDialog* dialog = nullptr;
        // The dialog may open after the click has been handled. The lambda stores what it finds in
        // the outer `dialog`, so the pointer is valid once the wait succeeds, and a dialog that
        // exists but is still hidden does not count.
        QVERIFY(QTest::qWaitFor([&] {
            dialog = window_->findChild<ui::DoanBoDialog*>();
            return dialog != nullptr && dialog->isVisible();
        }));
        QCOMPARE(dialog->bang()->rowCount(), 1);
        // In the dialog's table column 1 holds the length editor and column 2 the slope box of a
        // leg.
        auto* first = qobject_cast<QLineEdit*>(dialog->bang()->cellWidget(0, 1));
        QVERIFY(first != nullptr);
        // The keys are in the first leg's length as the dialog opens, and in the new leg's
        // after "Thêm đoạn": typed through the window, they change those lengths.
        QCOMPARE(QApplication::focusWidget(), first);
        // The field already holds 25. With its text selected the typed 4 replaces it; otherwise
        // the digit would be added to the old number.
        first->selectAll();
        test::typeInto(test::windowOf(first), QStringLiteral("4"));
        QCOMPARE(first->text(), QStringLiteral("4"));
        test::clickThroughWindow(dialog->nutThemDoan());
        QCOMPARE(dialog->bang()->rowCount(), 2);
        auto* second = qobject_cast<QLineEdit*>(dialog->bang()->cellWidget(1, 1));
        QVERIFY(second != nullptr);
        QCOMPARE(QApplication::focusWidget(), second);
        test::typeInto(test::windowOf(second), QStringLiteral("21"));
        auto* slope = qobject_cast<QComboBox*>(dialog->bang()->cellWidget(1, 2));
        QVERIFY(slope != nullptr);
        slope->setFocus();
        // One press of Down moves the box from entry 0 to entry 1. That index is what the route
        // later stores as "doDoc":"1".
        QTest::keyClick(slope, Qt::Key_Down);
        QCOMPARE(slope->currentIndex(), 1);
        // The first 10 m are priced differently from the rest. Leg 1 covers 0 to 4 m, so leg 2
        // supplies the missing 6 m as 2a (4 to 10) and leaves 15 m as 2b (10 to 25), which counts
        // as 1,5 further steps of 10 m.
        QCOMPARE(dialog->tomTat()->text(),
                 QStringLiteral("Tổng cự ly 25 m. Đoạn 2 tách thành 2a 4 – 10 (bù đủ 10m khởi "
                                "điểm) và 2b 10 – 25 (10m tiếp theo), cùng độ dốc, mặt đường."));
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("doan-bo.png"));
        // Taken with the edits made in the dialog but before "Xong", so that the undo at the end
        // measures exactly what "Xong" wrote.
        const json::Value before = window_->session().store().hienTai();
        QPushButton* done = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Xong")) {
                done = button;
            }
        }
        QVERIFY(done != nullptr);
        QTest::mouseClick(done, Qt::LeftButton);
        // The comparison is on the written JSON text, so the order of the members and the string
        // form of the numbers count too.
        QTRY_COMPARE(json::write(json::getIn(window_->session().store().hienTai(),
                                             {"cuocBo", "tuyen", "vl:CAT"})),
                     std::string(R"([{"dai":"4","doDoc":"0","matDuong":"0"},)"
                                 R"({"dai":"21","doDoc":"1","matDuong":"0"}])"));
        // Leg 1 gives 0,076 công. Leg 2 gives (0,114 + 0,0885) × 1,2 = 0,243. Together that is
        // 0,319 công, or 95 700 at the wage of 300 000.
        QTRY_COMPARE(cellText("cuocBo.CAT"), QStringLiteral("95.700"));
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
    }

    // A route of two legs shows them under the material; ticking "Ẩn các dòng đoạn trên bảng" in
    // the dialog and "Xong" keeps the legs off the sheet and says so in the legs cell.
    void theHideBoxTakesTheLegRowsOffTheSheet()
    {
        // The route is written straight into the store, before the sheet is selected. `doi` hands
        // over the current document and takes the changed one back.
        window_->session().store().doi([](const json::Value& duAn) {
            return json::setIn(duAn, {"cuocBo", "tuyen", "vl:CAT"},
                               json::parse(R"([{"dai":"4","doDoc":"0","matDuong":"0"},)"
                                           R"({"dai":"21","doDoc":"1","matDuong":"0"}])")
                                   .value.value_or(json::Value()));
        });
        window_->selectSheet(QStringLiteral("cuoc-bo"));
        QVERIFY(view() != nullptr);
        // Counts cells whose text begins with "Đoạn ", which gives one per leg row. The legs cell
        // itself reads "2 đoạn" and is not counted, since the word there is neither first nor
        // capitalised.
        const auto legRows = [this] {
            const ui::MoHinhTrang& model = luoi()->moHinh();
            int count = 0;
            for (std::size_t r = 0; r < model.soDongTrang(); ++r) {
                for (std::size_t c = 0; c < model.soCotTrang(); ++c) {
                    count += model.o(r, c).gt.starts_with("Đoạn ") ? 1 : 0;
                }
            }
            return count;
        };
        QTRY_COMPARE(legRows(), 3);  // 1, 2a, 2b
        const auto legs = test::findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.bam() == "bo:doan:CAT"; });
        QVERIFY(legs.has_value());
        // The cell counts the legs as typed, 2, not the 3 rows that the split at 10 m produces.
        QCOMPARE(luoi()->moHinh().o(legs->row, legs->column).gt, std::string("2 đoạn"));
        auto* table = luoi()->findChild<QAbstractItemView*>();
        QVERIFY(table != nullptr);
        const QRect legsRect = table->visualRect(
            luoi()->moHinh().index(static_cast<int>(legs->row), static_cast<int>(legs->column)));
        QTest::mouseClick(test::windowOf(table), Qt::LeftButton, {},
                          table->viewport()->mapTo(table->window(), legsRect.center()));
        ui::DoanBoDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            dialog = window_->findChild<ui::DoanBoDialog*>();
            return dialog != nullptr && dialog->isVisible();
        }));
        QCheckBox* hide = dialog->oAnDoan();
        QVERIFY(hide != nullptr);
        QCOMPARE(hide->text(), QStringLiteral("Ẩn các dòng đoạn trên bảng"));
        QVERIFY(!hide->isChecked());
        test::clickThroughWindow(hide);
        QVERIFY(hide->isChecked());
        QPushButton* done = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Xong")) {
                done = button;
            }
        }
        QVERIFY(done != nullptr);
        test::clickThroughWindow(done);
        // The choice is kept with the material's row under "dong", not with the route, and as the
        // string "0"; the quotes are part of the written JSON.
        QTRY_COMPARE(json::write(json::getIn(window_->session().store().hienTai(),
                                             {"cuocBo", "dong", "CAT", "hienDoan"})),
                     std::string(R"("0")"));
        QTRY_COMPARE(legRows(), 0);
        // Searched for again, because a position found before the leg rows disappeared need not
        // hold in the new grid.
        const auto after = test::findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.bam() == "bo:doan:CAT"; });
        QVERIFY(after.has_value());
        QCOMPARE(luoi()->moHinh().o(after->row, after->column).gt, std::string("2 đoạn (đang ẩn)"));
    }

    // Stairs over four floors, 8 m in the building, shares typed 0, 0, 1, 1 in the floor dialog:
    // (1,21 + 1,331) ÷ 2 = 1,2705; 0,19 × 1,2705 × 300 000 = 72 418,5 → 72 419.
    void theFloorDialogStoresTheShares()
    {
        // The second call replaces the whole CAT row, so the hoist method of the project document
        // is gone and the row has no stored shares yet.
        window_->session().store().doi([](const json::Value& duAn) {
            json::Value out = json::setIn(duAn, {"lenCao", "soTang"}, "4");
            return json::setIn(out, {"lenCao", "dong", "CAT"},
                               json::Object{{"cach", "cauThang"}, {"cuLy", "8"}});
        });
        window_->selectSheet(QStringLiteral("vl-len-cao"));
        QVERIFY(view() != nullptr);
        // Without stored shares the four floors weigh the same: (1 + 1,1 + 1,21 + 1,331) ÷ 4 =
        // 1,16025. The cost is 0,19 × 1,16025 × 300 000 = 66 134,25, shown as 66.134.
        QTRY_COMPARE(cellText("lenCao.CAT"), QStringLiteral("66.134"));  // 0,19 × 1,16025
        const auto shares = test::findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.bam() == "lc:phanBo:CAT"; });
        QVERIFY(shares.has_value());
        auto* table = luoi()->findChild<QAbstractItemView*>();
        const QRect cell = table->visualRect(luoi()->moHinh().index(
            static_cast<int>(shares->row), static_cast<int>(shares->column)));
        QTest::mouseClick(test::windowOf(table), Qt::LeftButton, {},
                          table->viewport()->mapTo(table->window(), cell.center()));
        ui::PhanBoTangDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            dialog = window_->findChild<ui::PhanBoTangDialog*>();
            return dialog != nullptr && dialog->isVisible();
        }));
        // Four floor rows and a total row at index 4. Column 3 of the total shows the mean factor
        // to three decimals, so 1,16025 reads 1,160.
        QCOMPARE(dialog->bang()->rowCount(), 5);
        QCOMPARE(dialog->bang()->item(4, 3)->text(), QStringLiteral("1,160"));
        // The keys are in the first floor's share as the dialog opens; typed through the window.
        QCOMPARE(QApplication::focusWidget(), dialog->bang()->cellWidget(0, 1));
        // Just the first two floors are edited; the other two keep their share of 1. Selecting the
        // text first makes the typed 0 replace the old share.
        for (int floor : {0, 1}) {
            auto* share = qobject_cast<QLineEdit*>(dialog->bang()->cellWidget(floor, 1));
            QVERIFY(share != nullptr);
            share->setFocus();
            share->selectAll();
            test::typeInto(test::windowOf(share), QStringLiteral("0"));
        }
        // The third floor now has 1 of a total of 2 shares, hence 50,0%. The mean factor becomes
        // 1,2705, shown as 1,271, without the dialog having been confirmed.
        QCOMPARE(dialog->bang()->item(2, 2)->text(), QStringLiteral("50,0%"));
        QCOMPARE(dialog->bang()->item(4, 3)->text(), QStringLiteral("1,271"));
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("phan-bo-tang.png"));
        // If no button carries this text nothing is clicked, and the poll below times out on the
        // missing shares.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Xong")) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        QTRY_COMPARE(json::write(json::getIn(window_->session().store().hienTai(),
                                             {"lenCao", "dong", "CAT", "phanBo"})),
                     std::string(R"(["0","0","1","1"])"));
        QTRY_COMPARE(cellText("lenCao.CAT"), QStringLiteral("72.419"));
    }

    // A material row's menu reaches the choosers and dialogs of its cells: on the lifting sheet
    // the method chooser switches sand to the stairs, after which the floor dialog is offered;
    // on the carry sheet "Sửa cung đường" opens the legs dialog.
    void theRowMenuOpensTheRowsChoosers()
    {
        window_->selectSheet(QStringLiteral("vl-len-cao"));
        QVERIFY(view() != nullptr);
        // The row is located at each call, so the same lambda works after a change of method and
        // on another sheet. A QVERIFY in here returns from the lambda alone: the failure is
        // recorded, yet the test function goes on.
        const auto rightClickName = [this] {
            const auto name = test::findCell(
                luoi()->moHinh(), [](const sheets::O& cell) { return cell.gt == "Cát vàng"; });
            QVERIFY(name.has_value());
            auto* table = luoi()->findChild<QAbstractItemView*>();
            const QRect cell = table->visualRect(luoi()->moHinh().index(
                static_cast<int>(name->row), static_cast<int>(name->column)));
            test::rightClick(table->viewport(), cell.center());
        };
        const QStringList hoist =
            chooseInMenus(rightClickName, {QStringLiteral("Cách đưa lên cao"),
                                           QStringLiteral("Cầu thang thủ công")});
        // By hoist the row has no floor distribution to open.
        QVERIFY2(hoist.mid(hoist.indexOf(QStringLiteral("Chọn nhóm định mức")), 4) ==
                     (QStringList{QStringLiteral("Chọn nhóm định mức"),
                                  QStringLiteral("Cách đưa lên cao"),
                                  QStringLiteral("(Phân bổ theo tầng)"),
                                  QStringLiteral("(Thêm vật liệu (0))")}),
                 qPrintable(hoist.join(u'|')));
        // The method must have reached the store before the menu is opened again, since the next
        // menu depends on it.
        QTRY_COMPARE(
            json::getIn(window_->session().store().hienTai(), {"lenCao", "dong", "CAT", "cach"})
                .stringOr(),
            std::string_view("cauThang"));
        const QStringList stairs =
            chooseInMenus(rightClickName, {QStringLiteral("Phân bổ theo tầng")});
        // A disabled entry would be listed in brackets, so finding the bare text proves that the
        // entry is now enabled.
        QVERIFY2(stairs.contains(QStringLiteral("Phân bổ theo tầng")),
                 qPrintable(stairs.join(u'|')));
        QTRY_VERIFY(window_->findChild<ui::PhanBoTangDialog*>() != nullptr &&
                    window_->findChild<ui::PhanBoTangDialog*>()->isVisible());
        // Closed before the sheet changes, so that it does not lie over the next right click.
        window_->findChild<ui::PhanBoTangDialog*>()->close();

        window_->selectSheet(QStringLiteral("cuoc-bo"));
        QVERIFY(view() != nullptr);
        const QStringList carry = chooseInMenus(rightClickName, {QStringLiteral("Sửa cung đường")});
        QVERIFY2(carry.mid(carry.indexOf(QStringLiteral("Chọn nhóm định mức")), 2) ==
                     (QStringList{QStringLiteral("Chọn nhóm định mức"),
                                  QStringLiteral("Sửa cung đường")}),
                 qPrintable(carry.join(u'|')));
        QTRY_VERIFY(window_->findChild<ui::DoanBoDialog*>() != nullptr &&
                    window_->findChild<ui::DoanBoDialog*>()->isVisible());
    }

    // A material whose lifting groups are both taken away waits under "Thêm vật liệu", in a list
    // that says what it lists.
    void theMaterialsWithoutGroupAreListedUnderTheirTitle()
    {
        // Both groups have to be taken away; the row is replaced as a whole, so the lifting method
        // is dropped along with them.
        window_->session().store().doi([](const json::Value& duAn) {
            return json::setIn(duAn, {"lenCao", "dong", "CAT"},
                               json::Object{{"nhomBo", "khong"}, {"nhomVT", "khong"}});
        });
        window_->selectSheet(QStringLiteral("vl-len-cao"));
        QVERIFY(view() != nullptr);
        QPushButton* add = nullptr;
        // The count is part of the button's text, so finding "(1)" already proves that one
        // material waits. The assignment inside the poll keeps the button for the click that
        // follows.
        QTRY_VERIFY((add = buttonOf("Thêm vật liệu (1)")) != nullptr && add->isEnabled());
        const QStringList entries = test::menuOpenedBy([&] { test::clickThroughWindow(add); });
        // The title comes first, then an entry without text, then the one waiting material.
        QCOMPARE(entries, (QStringList{QStringLiteral("Vật liệu chưa có nhóm định mức đưa lên cao"),
                                       QString(), QStringLiteral("Cát vàng")}));
    }

private:
    // Needs a cost sheet to be showing: `luoi()` is null otherwise and is dereferenced here
    // without a check. The tests therefore verify `view()` after selecting a sheet.
    QString cellText(std::string_view key) const
    {
        return test::textWithKey(luoi()->moHinh(), key);
    }

    // Searches the current view at each call and sees visible buttons only, so a null result can
    // mean hidden as well as absent.
    QPushButton* buttonOf(const char* text) const { return test::visibleButton(view(), text); }

    // The cast gives null when the sheet area shows another kind of view, which the tests use as
    // their check that the sheet was opened.
    ui::CostSheetView* view() const
    {
        return qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
    }

    ui::LuoiTrang* luoi() const { return view() != nullptr ? view()->luoi() : nullptr; }

    // Members are destroyed in reverse order, so `window_` goes before the host it was opened with
    // and before the folders.
    test::TestFolders folders_;
    test::PrintHost host_;
    std::unique_ptr<ui::MainWindow> window_;
};

// QTEST_MAIN creates the application object before any test runs, so `qApp` is usable in
// `initTestCase`. The class with Q_OBJECT is defined in a .cpp, which is why the generated .moc is
// included at the end.
QTEST_MAIN(TransportSheetsViewTest)
#include "transport_sheets_view_test.moc"
