// The resource summaries in the window: the option bar's template, tool buttons and view check
// boxes, clicked through the window; the check boxes change what the sheet shows and are kept on
// this machine, not in the document.

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "fake_host.h"
#include "sheet_cells.h"
#include "sheets/vat_tu_sheets.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/cost_sheet_view.h"
#include "ui/main_window.h"
#include "ui/print/export_run.h"
#include "ui/print/print_commands.h"
#include "ui/print/shared_lookup.h"
#include "ui/print/sheet_cache.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

// Concrete with cement and other materials; an excavation by labour only.
constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"XM": ["VL", "Xi măng PCB30", "kg"], "CAT": ["VL", "Cát vàng", "m3"],
            "NC1": ["NC", "Nhân công 3,5/7", "công"]},
  "ma": [
    ["AF.11111", "Bê tông lót móng", "1 m³", "PL2", "CHƯƠNG V", "", 200, [["XM", "218"], ["CAT", "0.5"]], 1],
    ["AB.11111", "Đào móng", "1 m³", "PL2", "CHƯƠNG II", "", 12, [["NC1", "0.5"]], 1]
  ]
})json";

// Cement published above its base; sand at its base only.
QString document()
{
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","gia":{"XM":"1.500","CAT":"200.000",)"
        R"("NC1":"250.000"},"giaThongBao":{"XM":"1.600"},"hangMuc":[{"id":"hm1","ten":"Móng",)"
        R"("dong":[{"id":"t1","loai":"congtac","ma":"AF.11111","ten":"Bê tông lót móng",)"
        R"("donVi":"m3","klNhap":"1"},{"id":"t2","loai":"congtac","ma":"AF.11111",)"
        R"("ten":"Bê tông lót nền","donVi":"m3","klNhap":"2"}]}]})");
}

// How many cells of the page show that text.
long cellsWith(const sheets::Trang& page, std::string_view text)
{
    long n = 0;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        for (const sheets::O& cell : page.row(r).o) {
            n += cell.gt == text ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

class VatTuViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }

    void init()
    {
        test::TestFolders::clearStorage();
        window_ = test::openWindowOn(host_, document(), kNorms);
        QVERIFY(window_ != nullptr);
    }

    void cleanup() { window_.reset(); }

    void templateAndToolButtons()
    {
        ui::CostSheetView* sheet = open("vat-lieu");
        QVERIFY(sheet->nutChonMau() != nullptr);
        const QList<QAction*> templates = sheet->nutChonMau()->menu()->actions();
        QCOMPARE(templates.size(), 1);
        QCOMPARE(templates.front()->text(), QStringLiteral("Chênh lệch theo giá thông báo"));
        QVERIFY(templates.front()->isChecked());
        QPushButton* freight = sheet->nutThanh(QStringLiteral("Cước ô tô"));
        QVERIFY(freight != nullptr);
        QVERIFY(freight->font().bold());
        QVERIFY(!sheet->nutThanh(QStringLiteral("Cước bộ"))->font().bold());

        test::clickThroughWindow(
            sheet->nutThanh(QStringLiteral("Tổng hợp vật liệu, nhân công, máy")));
        QCOMPARE(window_->selectedSheet(), QStringLiteral("th-vl-nc-m"));

        ui::CostSheetView* labour = open("nhan-cong");
        QPushButton* wages = labour->nutThanh(QStringLiteral("Tính lương"));
        QVERIFY(wages != nullptr);
        QVERIFY(wages->font().bold());
        test::clickThroughWindow(wages);
        QCOMPARE(window_->selectedSheet(), QStringLiteral("luong-nc"));
    }

    void checkBoxesChangeTheSheetAndAreKeptOnTheMachine()
    {
        ui::CostSheetView* sheet = open("vat-lieu");
        QCheckBox* tasks = sheet->tichXem(sheets::kXemHienCongTac);
        QVERIFY(tasks != nullptr);
        QCOMPARE(tasks->text(), QStringLiteral("Hiện công tác"));
        QVERIFY(!tasks->isChecked());
        const std::vector<std::string> before = test::columnTexts(sheet->luoi()->moHinh(), 2);
        const json::Value documentBefore = window_->session().store().hienTai();

        test::clickThroughWindow(tasks);
        QVERIFY(tasks->isChecked());
        // Both concrete tasks now follow each of the two materials.
        const std::vector<std::string> names = test::columnTexts(sheet->luoi()->moHinh(), 2);
        QCOMPARE(names.size(), before.size() + 4);
        QCOMPARE(std::count(names.begin(), names.end(), "Bê tông lót nền"), 2);
        // A view setting: the document is the same value.
        QVERIFY(window_->session().store().hienTai().identity() == documentBefore.identity());
        velor::test::savePicture(window_->grab().toImage(),
                                 QStringLiteral("vat-lieu-cong-tac.png"));

        // Sand has no difference: "Ẩn VL không chênh" leaves cement alone.
        QCheckBox* hide = sheet->tichXem(sheets::kXemAnKhongChenh);
        QCOMPARE(hide->text(), QStringLiteral("Ẩn VL không chênh"));
        test::clickThroughWindow(hide);
        const std::vector<std::string> codes = test::columnTexts(sheet->luoi()->moHinh(), 1);
        QVERIFY(std::find(codes.begin(), codes.end(), "XM") != codes.end());
        QVERIFY(std::find(codes.begin(), codes.end(), "CAT") == codes.end());

        // Another window on this machine opens the sheet as it was left; the labour sheet keeps
        // settings of its own.
        window_.reset();
        window_ = test::openWindowOn(host_, document(), kNorms);
        QVERIFY(window_ != nullptr);
        sheet = open("vat-lieu");
        QVERIFY(sheet->tichXem(sheets::kXemHienCongTac)->isChecked());
        QVERIFY(sheet->tichXem(sheets::kXemAnKhongChenh)->isChecked());
        QVERIFY(!open("nhan-cong")->tichXem(sheets::kXemHienCongTac)->isChecked());
    }

    // The printed page and the exported sheet are built with the check boxes the screen shows.
    void printAndExportShowWhatTheScreenShows()
    {
        const json::Value document = window_->session().store().hienTai();
        const output::MucCatalog entry{"vat-lieu:hm1", "Vật liệu", "vat-lieu", "hm1"};
        ui::SheetCache& cache = window_->printCommands()->cache();
        auto lookup = std::make_shared<ui::TraMaChung>();
        lookup->dat(window_->session().traMa());
        const ui::DungSheetXuat exported = ui::dungSheetXuatMacDinh(lookup);
        const auto printedTasks = [&] {
            const output::SheetInPtr printed = cache.lay(document, entry);
            return printed ? cellsWith(printed->trang->hien, "Bê tông lót nền") : -1;
        };
        const auto exportedTasks = [&] {
            const std::optional<xlsx::SheetXuat> sheet = exported(document, entry);
            return sheet ? cellsWith(sheet->trang, "Bê tông lót nền") : -1;
        };
        // Held by the cache before the setting changes.
        QCOMPARE(printedTasks(), 0L);
        QCOMPARE(exportedTasks(), 0L);

        ui::CostSheetView* sheet = open("vat-lieu");
        test::clickThroughWindow(sheet->tichXem(sheets::kXemHienCongTac));
        QVERIFY(sheet->tichXem(sheets::kXemHienCongTac)->isChecked());
        // The task follows each of its two materials, as on the screen.
        QCOMPARE(printedTasks(), 2L);
        QCOMPARE(exportedTasks(), 2L);
        const std::vector<std::string> shown = test::columnTexts(sheet->luoi()->moHinh(), 2);
        QCOMPARE(std::count(shown.begin(), shown.end(), "Bê tông lót nền"), 2);

        // Switched off again, printing and the export follow at once.
        test::clickThroughWindow(sheet->tichXem(sheets::kXemHienCongTac));
        QCOMPARE(printedTasks(), 0L);
        QCOMPARE(exportedTasks(), 0L);
    }

private:
    ui::CostSheetView* open(const char* id)
    {
        window_->selectSheet(QString::fromLatin1(id));
        auto* view = qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
        if (view == nullptr) {
            qFatal("no cost sheet view for %s", id);
        }
        return view;
    }

    test::TestFolders folders_;
    FakeHost host_;
    std::unique_ptr<ui::MainWindow> window_;
};

QTEST_MAIN(VatTuViewTest)
#include "vat_tu_view_test.moc"
