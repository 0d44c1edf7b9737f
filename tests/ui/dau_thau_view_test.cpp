// The bidding sheets in the window: the bid price sheet's bar (its one template, the measurement
// lines shown as a view setting, the difference to the estimate), typing the package
// contingencies as one undo step each, and the supply package's way to the equipment sheet.

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fake_host.h"
#include "sheet_cells.h"
#include "sheets/du_thau.h"
#include "sheets/goi_thau.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/cost_sheet_view.h"
#include "ui/main_window.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

// No line of the document names this norm: its task carries typed unit prices, so the amounts
// below do not depend on the 0.5 given here.
constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"NC1": ["NC", "Nhân công 3,5/7", "công"]},
  "ma": [["AB.11111", "Đào móng", "1 m³", "PL2", "CHƯƠNG II", "", 12, [["NC1", "0.5"]], 1]]
})json";

// A task of 2,5 m³ from two measurement lines at typed unit prices VL 1.000.000, NC 500.000,
// M 200.000 (2.150.199 a unit all in, 5.375.498 in all); one equipment line.
QString document()
{
    // The lines "2x1" and "0,5" give 2 + 0,5 = 2,5 m³, and 2.150.199 × 2,5 = 5.375.497,5, shown
    // rounded as 5.375.498. The equipment line gives 3 × 1.000.000 = 3.000.000, which the supply
    // package test expects. Changing a number here means changing those texts too.
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","hangMuc":[{"id":"hm1",)"
        R"("ten":"Móng","dong":[{"id":"h","loai":"nhom","ten":"PHẦN MÓNG"},)"
        R"({"id":"t1","loai":"congtac","ten":"Bê tông móng","donVi":"m3",)"
        R"("donGiaNhap":{"vl":"1.000.000","nc":"500.000","m":"200.000"}},)"
        R"({"id":"d1","loai":"diengiai","ten":"2x1"},{"id":"d2","loai":"diengiai","ten":"0,5"}]}],)"
        R"("thietBi":{"dong":[{"id":"a","khoan":1,"ten":"Máy bơm","soLuong":"3",)"
        R"("donGia":"1.000.000"}]}})");
}

}  // namespace

// Each test gets a new window on the same document, so edits and undo steps do not carry over. A
// test first calls open() for its sheet, then reads cells with shown() and edits them with type(),
// both of which find a cell by its key, not its position.
class DauThauViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }

    void init()
    {
        // Comes before the window opens, so that it does not start from what an earlier test
        // stored.
        test::TestFolders::clearStorage();
        window_ = test::openWindowOn(host_, document(), kNorms);
        QVERIFY(window_ != nullptr);
    }

    void cleanup() { window_.reset(); }

    void bidBarShowsMeasurementLinesOnlyAsAViewSetting()
    {
        window_->selectWorkItem(QStringLiteral("hm1"));
        ui::CostSheetView* sheet = open("du-thau");
        QVERIFY(sheet->nutChonMau() != nullptr);
        const QList<QAction*> templates = sheet->nutChonMau()->menu()->actions();
        QCOMPARE(templates.size(), 1);
        QCOMPARE(templates.front()->text(), QStringLiteral("Mẫu cơ bản"));
        QVERIFY(sheet->tomTat() != nullptr);
        // The document holds no bid settings of its own, so the bid equals the estimate and the
        // difference starts at 0.
        QCOMPARE(sheet->tomTat()->text(), QStringLiteral("Dự toán − dự thầu: 0"));
        QVERIFY(sheet->tomTat()->font().bold());
        QCheckBox* lines = sheet->tichXem(sheets::kXemDienGiai);
        QVERIFY(lines != nullptr);
        QCOMPARE(lines->text(), QStringLiteral(" Có diễn giải khối lượng"));
        QVERIFY(!lines->isChecked());
        // The key contains the line's id, t1 from the document.
        const auto amount = test::cellWithKey(sheet->luoi()->moHinh(), "dt.t1.tien");
        QVERIFY(amount);
        QCOMPARE(QString::fromStdString(sheet->luoi()->moHinh().o(amount->row, amount->column).gt),
                 QStringLiteral("5.375.498"));
        // The amount checked above already counts the measurement lines although they are not
        // listed: the setting decides what is shown, not what is computed.
        std::vector<std::string> names = test::columnTexts(sheet->luoi()->moHinh(), 2);
        QVERIFY(std::find(names.begin(), names.end(), "2x1") == names.end());
        const json::Value before = window_->session().store().hienTai();

        test::clickThroughWindow(lines);
        QVERIFY(lines->isChecked());
        // Read again because `names` still holds the texts from before the click.
        names = test::columnTexts(sheet->luoi()->moHinh(), 2);
        QVERIFY(std::find(names.begin(), names.end(), "2x1") != names.end());
        QVERIFY(std::find(names.begin(), names.end(), "0,5") != names.end());
        // Compares identity, not content: even a change that wrote back equal content would fail,
        // which shows that ticking the box leaves the document alone and so adds nothing to undo.
        QVERIFY(window_->session().store().hienTai().identity() == before.identity());
        velor::test::savePicture(window_->grab().toImage(), QStringLiteral("du-thau.png"));
    }

    void typingTheContingenciesIsOneUndoStepEach()
    {
        ui::CostSheetView* sheet = open("goi-thau-xd");
        // The length is passed along with the data, so the conversion does not depend on a
        // terminating zero.
        QCOMPARE(sheet->ghiChu()->text(), QString::fromUtf8(sheets::kGhiChuGoiThauXD.data(),
                                                            sheets::kGhiChuGoiThauXD.size()));
        const json::Value before = window_->session().store().hienTai();
        type(sheet, "gt.xd.4.tyLe", QStringLiteral("3%"));
        // The percent sign is dropped on storing and added again on display: "3%" typed, "3" in
        // the document, "3%" in the cell.
        QTRY_COMPARE(
            window_->session().store().hienTai().get("goiThau").get("xd").get("tyLeKL").stringOr(),
            std::string_view("3"));
        QCOMPARE(shown(sheet, "gt.xd.4.tyLe"), QStringLiteral("3%"));
        // The state between the two edits, which the first undo must reach exactly.
        const json::Value rated = window_->session().store().hienTai();
        type(sheet, "gt.xd.5.sau", QStringLiteral("1.000.000"));
        // The amount, unlike the rate, is stored as typed, with its dots.
        QTRY_COMPARE(window_->session()
                         .store()
                         .hienTai()
                         .get("goiThau")
                         .get("xd")
                         .get("truotGia")
                         .stringOr(),
                     std::string_view("1.000.000"));
        QCOMPARE(shown(sheet, "gt.xd.5.sau"), QStringLiteral("1.000.000"));
        velor::test::savePicture(window_->grab().toImage(), QStringLiteral("goi-thau-xd.png"));
        // Two edits, two undos: the first must take back only the amount and leave the 3% rate.
        // Had one entry made two steps, the comparison with `rated` or `before` would fail.
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == rated);
        window_->undo();
        QVERIFY(window_->session().store().hienTai() == before);
        // The document stores no rate at this point, so 5% is the value the sheet shows by
        // default.
        QCOMPARE(shown(sheet, "gt.xd.4.tyLe"), QStringLiteral("5%"));
    }

    void supplyPackageOpensTheEquipmentSheet()
    {
        ui::CostSheetView* sheet = open("goi-thau-tb");
        QCOMPARE(sheet->ghiChu()->text(), QString::fromUtf8(sheets::kGhiChuGoiThauTB.data(),
                                                            sheets::kGhiChuGoiThauTB.size()));
        QCOMPARE(shown(sheet, "gt.tb.1.truoc"), QStringLiteral("3.000.000"));
        // Found by its object name; the text is checked separately, so a changed label fails there
        // and not as a missing button.
        auto* button = sheet->findChild<QPushButton*>(QStringLiteral("diToiBang"));
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), QStringLiteral("Tổng hợp chi phí thiết bị"));
        test::clickThroughWindow(button);
        QCOMPARE(window_->selectedSheet(), QStringLiteral("chi-phi-tb"));
    }

private:
    // QVERIFY returns without a value and so cannot be used in a function that returns a pointer;
    // qFatal ends the run instead of handing a null view to the test.
    ui::CostSheetView* open(const char* id)
    {
        window_->selectSheet(QString::fromLatin1(id));
        auto* view = qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
        if (view == nullptr) {
            qFatal("no cost sheet view for %s", id);
        }
        return view;
    }

    static QString shown(ui::CostSheetView* sheet, std::string_view key)
    {
        const auto at = test::cellWithKey(sheet->luoi()->moHinh(), key);
        return at ? QString::fromStdString(sheet->luoi()->moHinh().o(at->row, at->column).gt)
                  : QStringLiteral("<none>");
    }

    // The keys go to the window, so the table needs the focus and the cell must be selected before
    // typing; Return commits the entry. A failed QVERIFY leaves only this helper, and the test
    // then fails at its own wait for the stored value.
    static void type(ui::CostSheetView* sheet, std::string_view key, const QString& text)
    {
        const auto at = test::cellWithKey(sheet->luoi()->moHinh(), key);
        QVERIFY(at);
        sheet->luoi()->bang()->setFocus();
        sheet->luoi()->chonO(at->row, at->column);
        QWindow* window = test::windowOf(sheet->luoi());
        test::typeInto(window, text);
        test::press(window, Qt::Key_Return);
    }

    // Declared before the window so that it is destroyed after it.
    FakeHost host_;
    std::unique_ptr<ui::MainWindow> window_;
};

// Creates the QApplication before the test object runs, which is why initTestCase can use qApp.
QTEST_MAIN(DauThauViewTest)
#include "dau_thau_view_test.moc"
