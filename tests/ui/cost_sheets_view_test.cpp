// The cost sheets of a work item in the window: the summary shown in the generic sheet view with
// its total, typing a rate into the unit price analysis, undoing it, and the default rate command.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string_view>

#include "core/document/json.h"
#include "fake_host.h"
#include "sheet_cells.h"
#include "sheets/cost_rate_edit.h"
#include "sheets/thdt_hang_muc.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/cost_sheet_view.h"
#include "ui/local_storage.h"
#include "ui/main_window.h"
#include "ui/settings.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"
#include "ui/sheet_view/signature_layer.h"
#include "ui/signature_templates_store.h"
#include "ui/tra_ty_le_dialog.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"
#include "ui/worksheet/worksheet_view.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

// One m³ of AF.11111 takes 218 kg of cement and 10 % other materials.
constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"XM": ["VL", "Xi măng PCB30", "kg"], "VLK": ["VL", "Vật liệu khác", "%"],
            "NC1": ["NC", "Nhân công 3,5/7", "công"]},
  "ma": [
    ["AF.11111", "Bê tông lót móng", "1 m³", "PL2", "CHƯƠNG V", "", 200, [["XM", "218"], ["VLK", "10", 1]], 1],
    ["AB.11111", "Đào móng", "1 m³", "PL2", "CHƯƠNG II", "", 12, [["NC1", "0.5"]], 1]
  ]
})json";

// Both tasks use codes from kNorms. With the dot as thousands separator, t1 needs 218 kg at 1.500,
// which is 327.000, plus 10 % other materials, 359.700 in all; t2 needs 2 × 0,5 days of labour at
// 250.000, which is 250.000. Both amounts are above zero, which the comparisons of totals rely on.
QString pricedDocument()
{
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","bangGia":"Thanh Hóa – 07/2026",)"
        R"("gia":{"XM":"1.500","NC1":"250.000"},"hangMuc":[{"id":"hm1","ten":"Móng","dong":[)"
        R"({"id":"t1","loai":"congtac","ma":"AF.11111","ten":"Bê tông lót móng","donVi":"m3",)"
        R"("klNhap":"1"},{"id":"t2","loai":"congtac","ma":"AB.11111","ten":"Đào móng",)"
        R"("donVi":"m3","klNhap":"2"}]}]})");
}

using test::findCell;
using test::Position;

// The number of the summary cell with that key, or nothing.
std::optional<Decimal> summaryValue(const ui::MoHinhTrang& model, std::string_view key)
{
    // Looking the cell up by key keeps the tests independent of the row and column in which the
    // sheet places it.
    const auto at = test::cellWithKey(model, key);
    if (!at) {
        return std::nullopt;
    }
    return model.o(at->row, at->column).so;
}

}  // namespace

// Every test starts with a fresh window on the same priced document. It selects a sheet, reads the
// grid's model or types into it through xacNhanO(), and then checks the session's document or
// another sheet that depends on the same rate.
class CostSheetsViewTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before init() creates the first window.
    void initTestCase() { ui::prepareApplication(*qApp); }

    void init()
    {
        // Storage is cleared before the window opens, so nothing kept by an earlier test can reach
        // the new one.
        test::TestFolders::clearStorage();
        window_ = test::openWindowOn(host_, pricedDocument(), kNorms);
        // A failure in init() makes Qt Test skip the test function, so the tests can use window_
        // without checking it again.
        QVERIFY(window_ != nullptr);
    }

    // The window goes away before the next init() clears the storage. Resetting a pointer that a
    // test has already emptied does nothing.
    void cleanup() { window_.reset(); }

    void everyCostSheetIsShownInTheSheetView()
    {
        for (const char* id : {"hao-phi-vt", "don-gia-chi-tiet", "phu-luc-vua", "thdt-hang-muc"}) {
            window_->selectSheet(QString::fromLatin1(id));
            QCOMPARE(window_->sheetArea()->page(), ui::SheetArea::Page::Sheet);
            // The id is passed as the message so that a failure tells which sheet of the loop it
            // belongs to.
            QVERIFY2(qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view()) != nullptr, id);
            QVERIFY2(luoi()->moHinh().soDongTrang() > 3, id);
        }
        // The counter-check: the worksheet has a view of its own, so the cast has to give null
        // there.
        window_->selectSheet(QStringLiteral("cong-trinh"));
        QVERIFY(qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view()) == nullptr);
    }

    void summaryShowsTitleAndTotal()
    {
        window_->selectSheet(QStringLiteral("thdt-hang-muc"));
        const ui::MoHinhTrang& model = luoi()->moHinh();
        QVERIFY(findCell(
            model, [](const sheets::O& cell) { return cell.gt == sheets::kTieuDeThdtHangMuc; }));
        // The direct cost line agrees with the status bar's sum, reached by another path.
        QCOMPARE(summaryValue(model, "th.T"), std::optional<Decimal>(window_->projectTotal()));
        // "th.TC" is the total before rounding and "th.lamTron" the one after it.
        const std::optional<Decimal> total = summaryValue(model, "th.TC");
        const std::optional<Decimal> rounded = summaryValue(model, "th.lamTron");
        QVERIFY(total && rounded);
        QVERIFY(*total > window_->projectTotal());
        // Minus three places means whole thousands: 1.234.567 becomes 1.235.000.
        QCOMPARE(*rounded, total->roundPlaces(-3));

        // Waiting runs the event loop, so pending layout and paint work is done before the picture
        // is taken.
        QTest::qWait(50);
        const QImage picture = window_->grab().toImage();
        velor::test::savePicture(picture, QStringLiteral("thdt-hang-muc.png"));
        // The empty method cell of "Làm tròn" is painted white like paper, not in the window's
        // colours.
        const auto rounding =
            findCell(model, [](const sheets::O& cell) { return cell.khoa == "th.lamTron"; });
        QVERIFY(rounding);
        ui::BangLuoi* table = luoi()->bang();
        // The method cell is the one directly left of the rounded amount, hence the column minus
        // one.
        const QRect cell = table->visualRect(table->model()->index(
            static_cast<int>(rounding->row), static_cast<int>(rounding->column) - 1));
        // visualRect() answers in viewport coordinates while the picture covers the whole window,
        // so the point is mapped before its pixel is read.
        const QPoint inCell = table->viewport()->mapTo(window_.get(), cell.center());
        QCOMPARE(picture.pixelColor(inCell).name(), QStringLiteral("#ffffff"));
    }

    void goToTaskOpensTheWorksheetAtItsRow()
    {
        window_->selectSheet(QStringLiteral("hao-phi-vt"));
        const ui::MoHinhTrang& model = luoi()->moHinh();
        const sheets::Trang& page = model.trang().phu.hien;
        std::optional<std::size_t> taskRow;
        // Stops at the first row that names a source task. Rows without a source, or with an empty
        // id, are passed over because there is no task to go to.
        for (std::size_t row = 0; row < page.soDong() && !taskRow; ++row) {
            if (page.row(row).nguon && !page.row(row).nguon->dongId.empty()) {
                taskRow = row;
            }
        }
        QVERIFY(taskRow);
        // A copy, because the command below replaces the sheet this page belongs to.
        const std::string rowId = page.row(*taskRow).nguon->dongId;
        bool chosen = false;
        // The menu is handled while the right click below is still being processed, so the handler
        // has to be queued before the click. It runs from the event loop once the popup is open.
        QTimer::singleShot(0, [&chosen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            for (QAction* action : menu->actions()) {
                // Only the beginning is compared, so the entry's text may go on after these words.
                if (action->text().startsWith(
                        QStringLiteral("Đi tới công tác ở bảng Công trình"))) {
                    chosen = true;
                    // Closing first lets the sheet change run without a popup that still holds the
                    // input.
                    menu->close();
                    action->trigger();
                    return;
                }
            }
            // Reached when no entry matches. The menu is closed all the same, so that it does not
            // stay open and keep the input.
            menu->close();
        });
        ui::BangLuoi* table = luoi()->bang();
        const QRect cell = table->visualRect(table->model()->index(static_cast<int>(*taskRow), 1));
        // The click goes to the window at the mapped position, so Qt has to find the widget under
        // it as it does for a real mouse.
        QTest::mouseClick(test::windowOf(table), Qt::RightButton, {},
                          table->viewport()->mapTo(table->window(), cell.center()));
        // Stays false if no menu opened or if it lacked the entry.
        QVERIFY(chosen);
        QCOMPARE(window_->selectedSheet(), QStringLiteral("cong-trinh"));
        auto* worksheet = qobject_cast<ui::WorksheetView*>(window_->sheetArea()->view());
        QVERIFY(worksheet != nullptr);
        const ui::OLuoiChon focus = worksheet->grid()->tieuDiem();
        // Checked before the row is used as an index: a negative row would mean that no cell has
        // the focus.
        QVERIFY(focus.dong >= 0);
        QCOMPARE(worksheet->model()->dong(focus.dong).id, rowId);
        QCOMPARE(worksheet->model()->cot()[static_cast<std::size_t>(focus.cot)],
                 std::string("ten"));
    }

    void savedSignatureTemplatesOutliveTheWindow()
    {
        window_->selectSheet(QStringLiteral("thdt-hang-muc"));
        luoi()->lopChuKy()->luuMau(QStringLiteral("Ban quản lý"));
        // The window is destroyed before the templates are read back, so they can only come from
        // storage and not from the window's memory.
        window_.reset();
        const json::Value saved = ui::savedSignatureTemplates();
        QVERIFY(saved.asArray() != nullptr);
        // Exactly one, because init() started from empty storage.
        QCOMPARE(saved.asArray()->size(), std::size_t{1});
        const json::Value& entry = (*saved.asArray())[0];
        QCOMPARE(entry.get("ten").stringOr(), std::string("Ban quản lý"));
        QVERIFY(entry.get("khoi").asArray() != nullptr);
        QVERIFY(!entry.get("khoi").asArray()->empty());

        // Something unreadable under the key offers no saved template rather than failing.
        ui::writeStored(QString::fromLatin1(ui::kSavedSignaturesKey), QStringLiteral("[{"));
        // Broken JSON has to give an empty array, not a null value, so both the type and the
        // emptiness are checked.
        QVERIFY(ui::savedSignatureTemplates().asArray() != nullptr);
        QVERIFY(ui::savedSignatureTemplates().asArray()->empty());
    }

    void typedRateChangesTheSummaryAndUndoRestoresIt()
    {
        // Taken by value, so it keeps the old document to compare with while the store moves on.
        const json::Value before = window_->session().store().hienTai();
        window_->selectSheet(QStringLiteral("thdt-hang-muc"));
        // Read before the rate changes; the expected overhead further down is computed from this
        // amount.
        const Decimal direct = *summaryValue(luoi()->moHinh(), "th.T");
        const std::optional<Decimal> overheadBefore = summaryValue(luoi()->moHinh(), "th.C");

        window_->selectSheet(QStringLiteral("don-gia-chi-tiet"));
        // The rate cell is found by its edit target "tyLe:c", not by its position on the sheet.
        const auto rateCell = findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.sua() == "tyLe:c"; });
        QVERIFY(rateCell);
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("don-gia-chi-tiet.png"));
        luoi()->xacNhanO(rateCell->row, rateCell->column, QStringLiteral(" 9 "));
        // A second keystroke into the same rate joins the first undo step.
        luoi()->xacNhanO(rateCell->row, rateCell->column, QStringLiteral("9,5"));
        // Typed with a decimal comma, stored with a point.
        QCOMPARE(window_->session().store().hienTai().get("tyLeChiPhi").get("c").stringOr(),
                 std::string_view("9.5"));

        window_->selectSheet(QStringLiteral("thdt-hang-muc"));
        // 9,5 percent as a fraction, rounded to whole units: a direct cost of 1.000.000 gives
        // 95.000.
        const Decimal expected = (direct * *Decimal::fromCanonical("0.095")).roundToInteger();
        QCOMPARE(summaryValue(luoi()->moHinh(), "th.C"), std::optional<Decimal>(expected));

        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
        // No step is left after a single undo, which shows that the two entries were joined. Had
        // they been kept apart, the first undo would have stopped at the rate 9.
        QVERIFY(!window_->session().store().coTheHoanTac());
        QCOMPARE(summaryValue(luoi()->moHinh(), "th.C"), overheadBefore);
    }

    void defaultRatesCommandFollowsTheProjectRates()
    {
        window_->selectSheet(QStringLiteral("thdt-hang-muc"));
        // "tat" is true while the document has no rates of its own, since there is nothing to
        // reset then.
        QCOMPARE(defaultRatesEntry().tat, true);

        window_->selectSheet(QStringLiteral("don-gia-chi-tiet"));
        const auto rateCell = findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.sua() == "tyLe:tl"; });
        QVERIFY(rateCell);
        luoi()->xacNhanO(rateCell->row, rateCell->column, QStringLiteral("6"));
        QVERIFY(window_->session().store().hienTai().get("tyLeChiPhi").isObject());

        // Fetched again, because the entry read earlier still describes the state before the rate
        // was typed.
        const ui::MucMenu entry = defaultRatesEntry();
        QCOMPARE(entry.tat, false);
        entry.chay();
        // The command removes the whole "tyLeChiPhi" member instead of writing default numbers
        // into it, so the document is again one without its own rates.
        QVERIFY(window_->session().store().hienTai().get("tyLeChiPhi").isNull());
    }

    void onlyTheSheetsShowingRatesOfferTheRateCommand()
    {
        for (const char* id : {"hao-phi-vt", "phu-luc-vua"}) {
            window_->selectSheet(QString::fromLatin1(id));
            // The call also relies on these sheets being shown in a CostSheetView, since view()
            // gives null for any other view.
            QVERIFY2(view()->menuEntries({}).empty(), id);
        }
    }

    void summaryOptionBarOpensTheRateLookup()
    {
        for (const char* id : {"hao-phi-vt", "don-gia-chi-tiet", "phu-luc-vua"}) {
            window_->selectSheet(QString::fromLatin1(id));
            // The button exists on the summary only; the other cost sheets return null, not a
            // hidden button.
            QVERIFY2(view()->nutTraTyLe() == nullptr, id);
        }
        window_->selectSheet(QStringLiteral("thdt-hang-muc"));
        const Decimal direct = *summaryValue(luoi()->moHinh(), "th.T");
        QPushButton* button = view()->nutTraTyLe();
        QVERIFY(button != nullptr && button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Tra hệ số % theo TT36"));
        // The bar sits above the grid and its text is not cut.
        QVERIFY(button->mapTo(luoi(), QPoint()).y() < luoi()->bang()->mapTo(luoi(), QPoint()).y());
        // A button narrower than its size hint would cut its label.
        QVERIFY(button->width() >= button->sizeHint().width());
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("thdt-hang-muc-tuy-chon.png"));

        QTest::mouseClick(button, Qt::LeftButton);
        // The dialog is looked up as a descendant of the window, and the click has already
        // returned while it is open, so the test can go on to press its buttons.
        ui::TraTyLeDialog* dialog = window_->findChild<ui::TraTyLeDialog*>();
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitFor([dialog] { return dialog->isVisible(); }));
        QPushButton* takeAll = buttonOf(dialog, "Lấy hết theo TT36");
        QPushButton* accept = buttonOf(dialog, "Đồng ý");
        QVERIFY(takeAll != nullptr && accept != nullptr);
        // The first button fills in the rates and the second one confirms; the document is read
        // only after both.
        QTest::mouseClick(takeAll, Qt::LeftButton);
        QTest::mouseClick(accept, Qt::LeftButton);

        const json::Value& document = window_->session().store().hienTai();
        QVERIFY(document.get("dieuKienTT36").isObject());
        const std::optional<Decimal> rate =
            Decimal::fromCanonical(document.get("tyLeChiPhi").get("c").stringOr());
        QVERIFY(rate.has_value());
        // The stored rate is a percentage, hence the division by 100: a rate of 2,5 on 1.000.000
        // gives 25.000.
        const Decimal expected = (direct * *rate / Decimal(100)).roundToInteger();
        QCOMPARE(summaryValue(luoi()->moHinh(), "th.C"), std::optional<Decimal>(expected));
        window_->undo();
        // Undo has to take back the lookup conditions as well, not just the rates.
        QVERIFY(window_->session().store().hienTai().get("dieuKienTT36").isNull());
    }

private:
    // Finds a button by its exact label and returns null if there is none, so a changed label
    // shows up as a failed check in the test.
    static QPushButton* buttonOf(QWidget* parent, const char* text)
    {
        for (QPushButton* button : parent->findChildren<QPushButton*>()) {
            if (button->text() == QString::fromUtf8(text)) {
                return button;
            }
        }
        return nullptr;
    }

    // Looked up on each call, because selecting another sheet can change the view. Null when the
    // sheet shown is not a cost sheet.
    ui::CostSheetView* view() const
    {
        return qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
    }

    // Passes on the null of view() instead of dereferencing it.
    ui::LuoiTrang* luoi() const { return view() != nullptr ? view()->luoi() : nullptr; }

    ui::MucMenu defaultRatesEntry() const
    {
        const std::vector<ui::MucMenu> entries = view()->menuEntries({});
        for (const ui::MucMenu& entry : entries) {
            // The label constant is given with its length, so the conversion does not depend on a
            // terminating zero.
            if (entry.nhan ==
                QString::fromUtf8(sheets::kLenhVeMacDinh.data(),
                                  static_cast<qsizetype>(sheets::kLenhVeMacDinh.size()))) {
                return entry;
            }
        }
        return {};
    }

    // Members are destroyed in reverse order, so a window still open at the end goes before the
    // host and the folders it was opened with.
    test::TestFolders folders_;
    FakeHost host_;
    std::unique_ptr<ui::MainWindow> window_;
};

QTEST_MAIN(CostSheetsViewTest)
#include "cost_sheets_view_test.moc"
