// The machine shift price sheet and the fuel summary in the window: the option bar's status and
// "Áp dụng giá ca máy" follow the document, applying is one undo step, and a fuel price typed in
// the fuel summary reprices the machines; the bar prints the shown page and opens the other
// sheets; a code cell opens the machine chooser as a pop-up.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"
#include "print_fixture.h"
#include "sheet_cells.h"
#include "sheets/tinh_gia_ca_may.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/chon_may_tt37.h"
#include "ui/cost_sheet_view.h"
#include "ui/data_files.h"
#include "ui/dialog_frame.h"
#include "ui/document_store.h"
#include "ui/fuel_price_panel.h"
#include "ui/main_window.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"
#include "ui/tra_lai_may_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace velor;

namespace {

// The smallest norm table these tests can run on. "cot" names the positions of the values in each
// "ma" row: the empty string is "muc", 12 is "trangPdf", the closing 1 is "ok", and the optional
// third value of the "haoPhi" entry is left out. It holds a single machine on purpose: the status
// texts that count "1 máy" and the one-row list of the lookup dialog rely on it.
constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"M101.0101": ["M", "Máy đào một gầu, bánh xích, dung tích gầu 0,8 m³", "ca"]},
  "ma": [["AB.21111", "Đào san đất bằng máy đào", "100m³", "PL2", "CHƯƠNG II", "", 12, [["M101.0101", "0.29"]], 1]]
})json";

// 10 × 100 m³ of excavation: 2,9 shifts of M101.0101; the carried Thanh Hóa wage period, region
// III; diesel typed at 20 000.
QString projectDocument()
{
    // Adjacent raw strings join into one JSON text, so a comma or bracket lost at a seam breaks
    // the whole document. "caMay" starts with the typed diesel price alone: no "daAp", "sua",
    // "chonTT37" or "nguonNL". Tests that expect such a branch to read null again after a restore
    // depend on that. "klNhap" 10 times 0.29 from the norm gives the 2,9 shifts.
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","bangGia":"Thanh Hóa – 07/2026",)"
        R"("luongNC":{"maTinh":"thanh-hoa","ky":"2026-07","maVung":"III","diaBan":"Hà Trung"},)"
        R"("caMay":{"giaNL":{"diezel":"20000"}},)"
        R"("hangMuc":[{"id":"hm1","ten":"San nền","dong":[)"
        R"({"id":"t1","loai":"congtac","ma":"AB.21111","ten":"Đào san đất","donVi":"100m3",)"
        R"("klNhap":"10"}]}]})");
}

// The result is a view that owns no characters, so compare it within the same expression, as the
// tests do, or keep the document alive while using it.
std::string_view published(const json::Value& duAn)
{
    return duAn.get("giaThongBao").get("M101.0101").stringOr();
}

}  // namespace

// Qt Test runs each private slot as a test on this one object, apart from the reserved
// initTestCase, init and cleanup. The window is rebuilt for each test, so a test may leave the
// document changed. The tests act through widgets, window input or the store, then compare the
// document in the store and the shown cells. QTRY checks are used where the result may arrive only
// after events have run.
class MachinePriceViewTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first init, when QTEST_MAIN has already created the application that
    // qApp points to.
    void initTestCase() { ui::prepareApplication(*qApp); }

    // Runs before each test function. A failed check here makes Qt Test skip that test, which is
    // why the tests use window_ without testing it for null.
    void init()
    {
        // Must come before the window opens, so that nothing stored by an earlier test can reach
        // the new window.
        test::TestFolders::clearStorage();
        window_ = test::openWindowWith(host_, projectDocument(), test::normsOverCarried(kNorms));
        QVERIFY(window_ != nullptr);
    }

    // Qt Test calls this after a failed test too, so the old window is gone before the next init
    // clears the storage.
    void cleanup() { window_.reset(); }

    // 809 944 000 × (17 % × 0,9 + 5,8 % + 5 %) ÷ 280 = 754 983,51; 43 × 20 000 × 1,03 = 885 800;
    // the region III operator 293 000: 1 933 784.
    void applyingIsOneUndoStepAndTheBarFollows()
    {
        window_->selectSheet(QStringLiteral("tinh-gia-ca-may"));
        QVERIFY(view() != nullptr);
        // Cells are looked up by key, not by a fixed row and column, so a change in the sheet's
        // layout does not break the test.
        const auto price = test::cellWithKey(luoi()->moHinh(), "caMay.M101.0101");
        QVERIFY(price.has_value());
        QCOMPARE(QString::fromStdString(luoi()->moHinh().o(price->row, price->column).gt),
                 QStringLiteral("1.933.784"));
        // The document has no published price for the machine yet, so the computed 1.933.784
        // counts as a change and the button is enabled.
        QCOMPARE(view()->ghiChu()->text(), QStringLiteral("1 máy sẽ đổi giá"));
        QPushButton* apply = buttonOf("Áp dụng giá ca máy");
        QVERIFY(apply != nullptr && apply->isEnabled());
        // Runs the event loop briefly so that pending layout and painting are done before the
        // picture is taken.
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("tinh-gia-ca-may.png"));

        const json::Value before = window_->session().store().hienTai();
        QTest::mouseClick(apply, Qt::LeftButton);
        QTRY_COMPARE(published(window_->session().store().hienTai()), std::string_view("1933784"));
        const json::Value after = window_->session().store().hienTai();
        // Applying writes the price in two places: "giaThongBao", which published() reads, and
        // "caMay.daAp" under the same code.
        QCOMPARE(json::getIn(after, {"caMay", "daAp", "M101.0101"}).stringOr(),
                 std::string_view("1933784"));
        QTRY_COMPARE(view()->ghiChu()->text(),
                     QStringLiteral("1 giá máy lấy từ bảng này (chữ xanh)"));
        // The button is looked up anew on each try, with a null test first, because the retried
        // expression must not dereference a missing button.
        QTRY_VERIFY(buttonOf("Áp dụng giá ca máy") != nullptr &&
                    !buttonOf("Áp dụng giá ca máy")->isEnabled());
        // One undo has to take back both "giaThongBao" and "daAp". Comparing the whole document
        // shows this: had they been two steps, one of them would still be there.
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
        QTRY_COMPARE(view()->ghiChu()->text(), QStringLiteral("1 máy sẽ đổi giá"));
    }

    // The fuel price table above the sheet: the diesel the document has typed, in blue; a price
    // typed into its field through the window reprices the machine in one undo step
    // (43 × 18 000 × 1,03 = 797 220: 1 845 204); a blank field takes the typed price away and,
    // with no fuel region for the commune, the machine lacks the diesel price; a text that is no
    // number changes nothing.
    void theFuelPriceFieldIsTheSheetsDieselPrice()
    {
        window_->selectSheet(QStringLiteral("tinh-gia-ca-may"));
        QVERIFY(view() != nullptr);
        ui::FuelPricePanel* panel = view()->nguonGiaNL();
        QVERIFY(panel != nullptr);
        QTRY_VERIFY(panel->isVisible());
        QLineEdit* diesel = panel->gia("diezel");
        QCOMPARE(diesel->text(), QStringLiteral("20000"));
        // The blue style and the tooltip mark a price the user typed. A price taken from a source,
        // like the electricity price below, has an empty style sheet.
        QVERIFY(diesel->styleSheet().contains(QStringLiteral("#0b57d0")));
        QCOMPARE(diesel->toolTip(), QStringLiteral("Giá bạn gõ"));
        QCOMPARE(panel->gia("dien")->text(), QStringLiteral("2.204,0655"));
        QCOMPARE(panel->gia("dien")->toolTip(),
                 QStringLiteral("Giá lấy theo Quyết định 1279/QĐ-BCT"));
        QVERIFY(panel->gia("dien")->styleSheet().isEmpty());
        // With no fuel region known for the commune, no petrol price can be picked and the field
        // stays blank. Diesel has a value only because the document types one.
        QVERIFY(panel->gia("xang")->text().isEmpty());
        // Electricity has no product to choose, so the panel returns null for its selector;
        // callers have to expect that.
        QVERIFY(panel->matHang("dien") == nullptr);
        QCOMPARE(panel->vungKhuVuc()->text(), QStringLiteral("Khu vực 2 (Vùng III)"));
        QCOMPARE(
            panel->vungKhuVuc()->toolTip(),
            QStringLiteral("Thanh Hóa, văn bản 5190/SXD-KTVL, Hà Trung: Khu vực 2 (Vùng III)"));
        QCOMPARE(panel->vungXangDau()->text(), QStringLiteral("Chưa rõ vùng của xã đã chọn"));
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("tinh-gia-ca-may-nguon.png"));

        ui::DocumentStore& store = window_->session().store();
        const json::Value before = store.hienTai();
        QWindow* window = test::windowOf(diesel);
        // Replaces the field's text as a user would: click, select all, type, Return to commit.
        // Empty text needs Backspace, since typing nothing would leave the selection in place. A
        // failed check in here returns from the lambda alone, so each call is followed by its own
        // checks on the document and the field.
        const auto retype = [&](const QString& text) {
            test::clickThroughWindow(diesel);
            QTRY_VERIFY(diesel->hasFocus());
            test::press(window, Qt::Key_A, Qt::ControlModifier);
            if (text.isEmpty()) {
                test::press(window, Qt::Key_Backspace);
            } else {
                test::typeInto(window, text);
            }
            test::press(window, Qt::Key_Return);
        };
        retype(QStringLiteral("18000"));
        QTRY_COMPARE(json::getIn(store.hienTai(), {"caMay", "giaNL", "diezel"}).stringOr(),
                     std::string_view("18000"));
        QTRY_COMPARE(shiftPrice(), QStringLiteral("1.845.204"));
        // The same field pointer is used from start to end, so this test also relies on the panel
        // updating its fields in place when the document changes.
        QCOMPARE(diesel->text(), QStringLiteral("18000"));
        window_->undo();
        QVERIFY(store.hienTai() == before);
        QTRY_COMPARE(diesel->text(), QStringLiteral("20000"));
        QTRY_COMPARE(shiftPrice(), QStringLiteral("1.933.784"));

        retype(QString());
        // Diesel was the only typed price, so clearing it leaves no "giaNL" at all, not an empty
        // object.
        QTRY_VERIFY(json::getIn(store.hienTai(), {"caMay", "giaNL"}).isNull());
        QTRY_COMPARE(shiftPrice(), QStringLiteral("Thiếu số liệu"));
        QCOMPARE(diesel->text(), QString());
        QVERIFY(diesel->styleSheet().isEmpty());
        QCOMPARE(diesel->toolTip(),
                 QStringLiteral("Chưa có kỳ giá và dự toán không có vật liệu này: gõ giá"));
        const json::Value blank = store.hienTai();
        // The rejected text must disappear from the field, which goes back to the blank it showed
        // before, and the document must stay equal to the blank state.
        retype(QStringLiteral("abc"));
        QTRY_COMPARE(diesel->text(), QString());
        QVERIFY(store.hienTai() == blank);
        // A single undo reaches the starting document: the 18000 step was already undone, blanking
        // is one step and "abc" added none. Had "abc" been recorded, this undo would stop at the
        // blank state.
        window_->undo();
        QVERIFY(store.hienTai() == before);
    }

    // The source table's selectors through the keyboard: each choice one undo step of
    // `caMay.nguonNL`, the tables following it.
    void theSourceSelectorsChooseWhereThePricesComeFrom()
    {
        window_->selectSheet(QStringLiteral("tinh-gia-ca-may"));
        QVERIFY(view() != nullptr);
        ui::FuelPricePanel* panel = view()->nguonGiaNL();
        QVERIFY(panel != nullptr);
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(panel->giaXangDau()->count(), 6);
        QCOMPARE(panel->giaXangDau()->currentText(),
                 QStringLiteral("Mới nhất: 99/TCBC-BCT (03/12/2026)"));
        QCOMPARE(panel->giaXangDau()->toolTip(),
                 QStringLiteral("99/TCBC-BCT, hiệu lực 15h00 03/12/2026"));
        QCOMPARE(panel->cachGia()->currentText(), QStringLiteral("Giá TCBC / 1,08"));
        QCOMPARE(panel->matHang("xang")->currentText(), QStringLiteral("Xăng E5 RON 92-II"));
        QCOMPARE(panel->matHang("mazut")->toolTip(),
                 QStringLiteral("Mặt hàng: Mazut số 2B (3,5S) (giá công bố theo kg, nhân 0,87 đổi "
                                "ra lít). Bấm để đổi"));
        QCOMPARE(panel->giaDien()->currentText(),
                 QStringLiteral("Mới nhất: Quyết định 1279/QĐ-BCT (10/5/2025)"));

        // One key press on one selector: the value expected in the document and the text the box
        // should show afterwards.
        struct Step {
            QComboBox* box;
            Qt::Key key;
            std::vector<std::string> path;  // under caMay.nguonNL
            std::string_view stored;
            QString shown;
        };
        // Each key counts from the entry selected at the start, so it depends on the order of the
        // entries. In the first box End reaches "khong", the last one, while Down goes from "Mới
        // nhất" to the next entry, which fixes the same 99/TCBC-BCT by its own key. Both work on
        // the same box because the loop undoes each step before the next.
        const std::vector<Step> steps = {
            {panel->giaXangDau(),
             Qt::Key_End,
             {"kyXD"},
             "khong",
             QStringLiteral("Không theo kỳ (lấy giá vật liệu)")},
            {panel->giaXangDau(),
             Qt::Key_Down,
             {"kyXD"},
             "2026-12-03-1500",
             QStringLiteral("99/TCBC-BCT (03/12/2026)")},
            {panel->cachGia(),
             Qt::Key_Up,
             {"cachGia"},
             "tcbc",
             QStringLiteral("Giữ nguyên giá TCBC")},
            {panel->matHang("xang"),
             Qt::Key_Up,
             {"matHang", "xang"},
             "Xăng RON 95-III",
             QStringLiteral("Xăng RON 95-III")},
            {panel->giaDien(),
             Qt::Key_End,
             {"kyDien"},
             "khong",
             QStringLiteral("Không theo kỳ (lấy giá vật liệu)")},
        };
        ui::DocumentStore& store = window_->session().store();
        const json::Value before = store.hienTai();
        for (const Step& step : steps) {
            const QString shownBefore = step.box->currentText();
            // The key press is sent to the window, which passes it to the focused widget; without
            // the wait it could reach the box of the previous step.
            step.box->setFocus();
            QTRY_VERIFY(step.box->hasFocus());
            test::press(test::windowOf(step.box), step.key);
            // The path is put together at run time because its depth varies: "kyXD" sits directly
            // under "nguonNL", while the petrol product is one level deeper, under "matHang".
            std::vector<json::PathStep> where{"caMay", "nguonNL"};
            for (const std::string& key : step.path) {
                where.emplace_back(key);
            }
            QTRY_COMPARE(
                json::getIn(store.hienTai(), json::Path(where.data(), where.size())).stringOr(),
                step.stored);
            QTRY_COMPARE(step.box->currentText(), step.shown);
            // Without a price period electricity falls back to the material prices, and this
            // project has no such material, so the field empties.
            if (step.path.front() == "kyDien") {
                QTRY_VERIFY(panel->gia("dien")->text().isEmpty());
            }
            // A product matters only while a fuel price period is followed, so its selector is
            // disabled. Testing the stored value too keeps the second "kyXD" step, which does
            // follow a period, out of this check.
            if (step.stored == "khong" && step.path.front() == "kyXD") {
                QTRY_VERIFY(!panel->matHang("xang")->isEnabled());
            }
            // Undo has to restore the selector as well as the document, or the next key press on
            // that box would start from the wrong entry.
            window_->undo();
            QVERIFY(store.hienTai() == before);
            QTRY_COMPARE(step.box->currentText(), shownBefore);
        }
        QCOMPARE(panel->gia("dien")->text(), QStringLiteral("2.204,0655"));
    }

    // A current price typed in the fuel summary is the machines' diesel price: 43 × 21 000 × 1,03
    // = 930 090, so the shift price becomes 1 978 074 and waits to be applied again.
    void aFuelPriceTypedInTheSummaryRepricesTheMachines()
    {
        window_->selectSheet(QStringLiteral("tinh-gia-ca-may"));
        // Applied first, so that the status no longer reports a change. The "1 máy sẽ đổi giá"
        // expected at the end can then come only from the new diesel price.
        QTest::mouseClick(buttonOf("Áp dụng giá ca máy"), Qt::LeftButton);
        QTRY_COMPARE(published(window_->session().store().hienTai()), std::string_view("1933784"));
        window_->selectSheet(QStringLiteral("nhien-lieu"));
        QVERIFY(view() != nullptr);
        // The editable cell is found by its edit key; the price typed there must land in the same
        // "caMay.giaNL.diezel" that the fuel panel writes.
        const auto current = test::findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.sua() == "nl:diezel:ht"; });
        QVERIFY(current.has_value());
        // The table needs the focus before the cell is chosen, as the digits typed next go through
        // the window to the focused widget.
        luoi()->bang()->setFocus();
        luoi()->chonO(current->row, current->column);
        QWindow* window = test::windowOf(luoi());
        test::typeInto(window, QStringLiteral("21000"));
        test::press(window, Qt::Key_Return);
        QTRY_COMPARE(json::getIn(window_->session().store().hienTai(), {"caMay", "giaNL", "diezel"})
                         .stringOr(),
                     std::string_view("21000"));
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("nhien-lieu.png"));
        window_->selectSheet(QStringLiteral("tinh-gia-ca-may"));
        QTRY_COMPARE(view()->ghiChu()->text(), QStringLiteral("1 máy sẽ đổi giá"));
        const auto price = test::cellWithKey(luoi()->moHinh(), "caMay.M101.0101");
        QVERIFY(price.has_value());
        QCOMPARE(QString::fromStdString(luoi()->moHinh().o(price->row, price->column).gt),
                 QStringLiteral("1.978.074"));
    }

    // A typed value's cell menu takes the machine data back in one step.
    void theCellMenuRestoresTheMachineData()
    {
        window_->selectSheet(QStringLiteral("tinh-gia-ca-may"));
        QVERIFY(view() != nullptr);
        // Writes the override straight into the store, so the test covers the menu and not the
        // cell editor. The function receives the current document and returns the changed one.
        window_->session().store().doi(
            [](const json::Value& duAn) {
                return json::setIn(duAn, {"caMay", "sua", "M101.0101", "soCaNam"},
                                   json::Value("300"));
            },
            "test");
        const auto typed = test::cellWithKey(luoi()->moHinh(), "cm.M101.0101.soCaNam");
        QVERIFY(typed.has_value());
        QTRY_COMPARE(QString::fromStdString(luoi()->moHinh().o(typed->row, typed->column).gt),
                     QStringLiteral("300"));
        ui::NguCanhMenu context;
        // Points into the sheet model, so the context is for use at once. After the restore the
        // cell is looked up again by key instead of trusting the old position.
        context.o = &luoi()->moHinh().o(typed->row, typed->column);
        bool restored = false;
        // Entries are matched by label; "tat" marks a disabled one. "Về số liệu TT37" is enabled
        // because of the typed 300, while "Về máy mặc định" is disabled because no other machine
        // has been chosen.
        for (ui::MucMenu& entry : view()->menuEntries(context)) {
            if (entry.nhan == QStringLiteral("Về số liệu TT37")) {
                QVERIFY(!entry.tat);
                entry.chay();
                restored = true;
            }
            if (entry.nhan == QStringLiteral("Về máy mặc định")) {
                QVERIFY(entry.tat);
            }
        }
        // Without this flag a renamed or absent menu entry would let the loop finish without
        // having tested anything.
        QVERIFY(restored);
        // The 300 was the only override, so "sua" disappears as a whole and the cell falls back to
        // the 280 of the machine data.
        QTRY_VERIFY(window_->session().store().hienTai().get("caMay").get("sua").isNull());
        const auto back = test::cellWithKey(luoi()->moHinh(), "cm.M101.0101.soCaNam");
        QVERIFY(back.has_value());
        QTRY_COMPARE(QString::fromStdString(luoi()->moHinh().o(back->row, back->column).gt),
                     QStringLiteral("280"));
    }

    // "Tra lại máy": the machine found by its name is chosen at once, marked as the user's, and
    // "Về máy mặc định" takes the mapping's machine back; each is one undo step.
    void theLookupDialogChoosesAndRestoresAMachine()
    {
        window_->selectSheet(QStringLiteral("tinh-gia-ca-may"));
        QVERIFY(view() != nullptr && view()->nutTraLaiMay() != nullptr);
        QCOMPARE(view()->nutTraLaiMay()->text(), QStringLiteral("Tra lại máy"));
        QTest::mouseClick(view()->nutTraLaiMay(), Qt::LeftButton);
        auto* dialog = window_->findChild<ui::TraLaiMayDialog*>();
        QVERIFY(dialog != nullptr);
        // Every machine has one: the filter starts off, the first machine is selected.
        QVERIFY(!dialog->chiChuaCo()->isChecked());
        QCOMPARE(dialog->danhSach()->topLevelItemCount(), 1);
        QCOMPARE(dialog->danhSach()->topLevelItem(0)->text(1), QStringLiteral("M101.0101"));
        QCOMPARE(dialog->trangThai()->text(),
                 QStringLiteral("Đang dùng M101.0101 (theo bảng ghép)"));
        // The search starts with the words of the kNorms name before its first comma, so the
        // results cover related machines and not one exact size. The list is held to 40 rows.
        QCOMPARE(dialog->oTim()->text(), QStringLiteral("Máy đào một gầu"));
        QVERIFY(dialog->ketQua()->count() > 0 && dialog->ketQua()->count() <= 40);
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("tra-lai-may.png"));

        // The first result is read right after setText with no event loop in between, so this
        // search has to fill the list synchronously.
        dialog->oTim()->setText(QStringLiteral("M101.0201"));
        QListWidgetItem* dozer = dialog->ketQua()->item(0);
        QVERIFY(dozer != nullptr);
        QVERIFY(dozer->text().startsWith(QStringLiteral("M101.0201")));
        const json::Value before = window_->session().store().hienTai();
        QListWidget* results = dialog->ketQua();
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the list widget.
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                          results->visualItemRect(dozer).center());
        QTRY_COMPARE(
            json::getIn(window_->session().store().hienTai(), {"caMay", "chonTT37", "M101.0101"})
                .stringOr(),
            std::string_view("M101.0201"));
        QTRY_COMPARE(dialog->trangThai()->text(), QStringLiteral("Đang dùng M101.0201 (bạn chọn)"));
        QCOMPARE(dialog->danhSach()->topLevelItem(0)->text(1), QStringLiteral("M101.0201"));
        QVERIFY(dialog->nutVeMacDinh()->isVisible());
        QTest::mouseClick(dialog->nutVeMacDinh(), Qt::LeftButton);
        QTRY_VERIFY(window_->session().store().hienTai().get("caMay").get("chonTT37").isNull());
        QTRY_COMPARE(dialog->trangThai()->text(),
                     QStringLiteral("Đang dùng M101.0101 (theo bảng ghép)"));
        // The first undo brings the chosen M101.0201 back, the second removes that choice.
        // Together they show that choosing and restoring are separate steps.
        window_->undo();
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
    }

    // The bar: the apply button and its status, then "Tra lại máy", "In bảng", "Lương nhân công"
    // and "Máy thi công". "In bảng" prints the page as shown, the legend under the machines
    // included, to the chosen printer at once; the last two open their sheets.
    void theBarPrintsTheShownPageAndOpensTheOtherSheets()
    {
        window_->selectSheet(QStringLiteral("tinh-gia-ca-may"));
        QVERIFY(view() != nullptr);
        // Built from pointer and length, since a string view does not promise a terminating zero.
        const QString legend = QString::fromUtf8(
            sheets::kChuGiaiCaMay.data(), static_cast<qsizetype>(sheets::kChuGiaiCaMay.size()));
        const auto shown = test::findCell(luoi()->moHinh(), [&legend](const sheets::O& cell) {
            return QString::fromStdString(cell.gt) == legend;
        });
        QVERIFY(shown.has_value());
        const auto price = test::cellWithKey(luoi()->moHinh(), "caMay.M101.0101");
        QVERIFY(price.has_value() && shown->row > price->row);

        QStringList order;
        // Walks the first row of the bar in layout order, which is the order the user sees.
        // Spacers have no widget and hidden buttons are skipped. The status label is recorded as a
        // fixed marker because its text changes with the document.
        QLayout* row = view()->ghiChu()->parentWidget()->layout()->itemAt(0)->layout();
        QVERIFY(row != nullptr);
        for (int k = 0; k < row->count(); ++k) {
            QWidget* widget = row->itemAt(k)->widget();
            if (auto* button = qobject_cast<QPushButton*>(widget); button && button->isVisible()) {
                order << button->text();
            } else if (widget == view()->ghiChu()) {
                order << QStringLiteral("<trạng thái>");
            }
        }
        QCOMPARE(order,
                 (QStringList{QStringLiteral("Áp dụng giá ca máy"), QStringLiteral("<trạng thái>"),
                              QStringLiteral("Tra lại máy"), QStringLiteral("In bảng"),
                              QStringLiteral("Lương nhân công"), QStringLiteral("Máy thi công")}));

        // The printer has to be known before the click, as "In bảng" prints at once and opens no
        // dialog to choose one.
        host_.printers = {{QStringLiteral("Văn phòng"), true}};
        // The spy must exist before the click; it keeps the emitted argument, which is the very
        // sheet handed to printing.
        QSignalSpy printed(view(), &ui::SheetView::printShown);
        QPushButton* print = buttonOf("In bảng");
        QCOMPARE(print->toolTip(),
                 QStringLiteral("In bảng đang hiện ra máy in đã chọn ở hộp In (Ctrl+P)"));
        test::clickThroughWindow(print);
        QCOMPARE(printed.count(), 1);
        const auto sheet = printed.at(0).at(0).value<output::SheetInPtr>();
        QVERIFY(sheet && sheet->trang);
        QCOMPARE(QString::fromStdString(sheet->khoa), QStringLiteral("tinh-gia-ca-may"));
        QCOMPARE(QString::fromStdString(sheet->ten), QStringLiteral("Tính giá ca máy"));
        bool legendPrinted = false;
        const sheets::Trang& page = sheet->trang->hien;
        // Searches the page that was handed over, not the grid on screen, because the legend could
        // be shown and still be missing from the print.
        for (std::size_t r = 0; r < page.soDong(); ++r) {
            for (const sheets::O& cell : page.row(r).o) {
                legendPrinted = legendPrinted || QString::fromStdString(cell.gt) == legend;
            }
        }
        QVERIFY(legendPrinted);
        // The order reaches the host only after events have run, so the count is polled before its
        // details are read.
        QTRY_COMPARE(host_.orders, 1);
        QCOMPARE(host_.lastOrder->may, QStringLiteral("Văn phòng"));
        QCOMPARE(host_.printedPages.size(), sheet->trangIn.size());
        // A guarded pointer, because closing may delete the result dialog; the check after Escape
        // accepts a deleted dialog as well as a hidden one.
        QPointer<ui::DialogFrame> result;
        QTRY_VERIFY((result = window_->findChild<ui::DialogFrame*>()) != nullptr &&
                    result->isVisible());
        QCOMPARE(result->box()->accessibleName(), QStringLiteral("Đã gửi tới máy in"));
        test::press(test::windowOf(window_.get()), Qt::Key_Escape);
        QTRY_VERIFY(result.isNull() || !result->isVisible());

        test::clickThroughWindow(buttonOf("Máy thi công"));
        QTRY_COMPARE(window_->session().store().trangThai().sheetId(), std::string("may-thi-cong"));
        // The previous button left this sheet, and buttonOf searches the current view only, so the
        // sheet has to be shown again first.
        window_->selectSheet(QStringLiteral("tinh-gia-ca-may"));
        test::clickThroughWindow(buttonOf("Lương nhân công"));
        QTRY_COMPARE(window_->session().store().trangThai().sheetId(), std::string("luong-nc"));
    }

    // A double click on a machine's code opens the 460 px chooser under the cell, its search
    // filled with the machine's name up to the first digit; a machine found by a typed search is
    // chosen at once and closes it. Opened again, it shows the mapping's machine with "Về máy mặc
    // định", which takes it back; Escape closes it. Each choice is one undo step.
    void theCodeCellOpensTheMachineChooser()
    {
        window_->selectSheet(QStringLiteral("tinh-gia-ca-may"));
        QVERIFY(view() != nullptr);
        const json::Value before = window_->session().store().hienTai();
        ui::ChonMayPopup* popup = openChooser();
        QVERIFY(popup != nullptr);
        QCOMPARE(popup->width(), 460);
        ui::ChonMayTT37* chooser = popup->chooser();
        QCOMPARE(chooser->trangThai()->text(),
                 QStringLiteral("Đang dùng M101.0101 (theo bảng ghép)"));
        // The block for going back to the default stays hidden while the mapping's own machine is
        // in use; after a choice it appears and names that machine.
        QVERIFY(!chooser->khoiMacDinh()->isVisible());
        QCOMPARE(chooser->oTim()->text(), QStringLiteral("Máy đào một gầu"));
        QVERIFY(chooser->ketQua()->count() > 0 && chooser->ketQua()->count() <= 40);
        QVERIFY(chooser->ketQua()->item(0)->text().startsWith(QStringLiteral("M1")));
        QTest::qWait(20);
        velor::test::savePicture(popup->grab(), QStringLiteral("chon-may-tt37.png"));

        // Typed into the focused search field through the pop-up's window.
        QTRY_VERIFY(chooser->oTim()->hasFocus());
        // The pop-up is a window of its own, so the keys must go to it and not to the main window.
        QWindow* window = test::windowOf(popup);
        test::press(window, Qt::Key_A, Qt::ControlModifier);
        test::typeInto(window, QStringLiteral("M101.0201"));
        QTRY_VERIFY(chooser->ketQua()->count() > 0 &&
                    chooser->ketQua()->item(0)->text().startsWith(QStringLiteral("M101.0201")));
        // Choosing deletes the pop-up, so the guard is set before the click. Afterwards popup,
        // chooser and results all dangle, and only the guard may be read.
        QPointer<ui::ChonMayPopup> open(popup);
        QListWidget* results = chooser->ketQua();
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                          results->visualItemRect(results->item(0)).center());
        QTRY_COMPARE(
            json::getIn(window_->session().store().hienTai(), {"caMay", "chonTT37", "M101.0101"})
                .stringOr(),
            std::string_view("M101.0201"));
        QTRY_VERIFY(open.isNull());

        popup = openChooser();
        QVERIFY(popup != nullptr);
        chooser = popup->chooser();
        QCOMPARE(chooser->trangThai()->text(), QStringLiteral("Đang dùng M101.0201 (bạn chọn)"));
        QVERIFY(chooser->khoiMacDinh()->isVisible());
        QVERIFY(chooser->mayMacDinh()->text().contains(QStringLiteral("M101.0101")));
        QVERIFY(chooser->mayMacDinh()->text().contains(QStringLiteral("Máy đào")));
        velor::test::savePicture(popup->grab(), QStringLiteral("chon-may-tt37-tu-chon.png"));
        // The guard has to be pointed at each newly opened pop-up; left on the old one it would be
        // null already and the check after the click would prove nothing.
        open = popup;
        test::clickThroughWindow(chooser->nutVeMacDinh());
        QTRY_VERIFY(window_->session().store().hienTai().get("caMay").get("chonTT37").isNull());
        QTRY_VERIFY(open.isNull());

        popup = openChooser();
        QVERIFY(popup != nullptr);
        open = popup;
        test::press(test::windowOf(popup), Qt::Key_Escape);
        QTRY_VERIFY(open.isNull());
        QVERIFY(json::getIn(window_->session().store().hienTai(), {"caMay", "chonTT37"}).isNull());
        // Two undos match the two choices made, M101.0201 and back. If closing with Escape had
        // added a step, the document would end up with M101.0201 chosen.
        window_->undo();
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
    }

private:
    // A double click on the machine's code cell, through the window.
    ui::ChonMayPopup* openChooser() const
    {
        // Finds the cell by its click action, whose text continues after the machine code, hence
        // the prefix test. Returns null when there is no such cell or the pop-up does not show in
        // time. QVERIFY cannot be used here, since it returns without a value, so the callers
        // check the result.
        const auto code = test::findCell(luoi()->moHinh(), [](const sheets::O& cell) {
            return cell.bam().starts_with("camay:M101.0101:");
        });
        if (!code) {
            return nullptr;
        }
        ui::BangLuoi* table = luoi()->bang();
        const QRect cell = table->visualRect(
            luoi()->moHinh().index(static_cast<int>(code->row), static_cast<int>(code->column)));
        // visualRect is relative to the viewport, while the double click is sent to the window, so
        // the point has to be mapped.
        const QPoint at = table->viewport()->mapTo(table->window(), cell.center());
        QTest::mouseDClick(test::windowOf(table), Qt::LeftButton, {}, at);
        // Runs the event loop until the pop-up is visible. It is searched for anew on each try,
        // because it may not exist yet.
        const bool opened = QTest::qWaitFor([this] {
            const auto* popup = window_->findChild<ui::ChonMayPopup*>();
            return popup != nullptr && popup->isVisible();
        });
        return opened ? window_->findChild<ui::ChonMayPopup*>() : nullptr;
    }

    // The shown shift price of the one machine.
    QString shiftPrice() const { return test::textWithKey(luoi()->moHinh(), "caMay.M101.0101"); }

    // Searches the current view for a visible button; a button of another sheet is found only
    // after that sheet has been selected.
    QPushButton* buttonOf(const char* text) const { return test::visibleButton(view(), text); }

    // Asked again at each use and not stored, because selecting a sheet may change the view in the
    // area. It is null when that view is not a cost sheet.
    ui::CostSheetView* view() const
    {
        return qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
    }

    ui::LuoiTrang* luoi() const { return view() != nullptr ? view()->luoi() : nullptr; }

    // Members are destroyed in reverse order: the window first, then the print host it was opened
    // with, and the folders last. Keep this order.
    test::TestFolders folders_;
    // One host serves the whole run, while the window is new for each test. The print test expects
    // exactly one order, so a further test that prints has to take the earlier count into account.
    test::PrintHost host_;
    std::unique_ptr<ui::MainWindow> window_;
};

// Creates the application and runs the slots. The moc include below is needed because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(MachinePriceViewTest)
#include "machine_price_view_test.moc"
