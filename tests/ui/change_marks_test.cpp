// The changed-value marks in the window: a published price typed into the materials sheet marks
// the worksheet, opened before, in the sheet list with its tooltip and on its closed group; a
// change long after the last press marks nothing; a seen entry takes its mark away. The clock is
// the test's own.

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdint>

#include "fake_host.h"
#include "sheet_cells.h"
#include "sheets/sheet_registry.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/cost_sheet_view.h"
#include "ui/group_header.h"
#include "ui/left_column.h"
#include "ui/main_window.h"
#include "ui/settings.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/cell_painter.h"
#include "ui/sheet_view/change_badges.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"
#include "ui/worksheet/worksheet_status_line.h"
#include "ui/worksheet/worksheet_view.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"XM": ["VL", "Xi măng PCB30", "kg"], "CAT": ["VL", "Cát vàng", "m3"]},
  "ma": [["AF.11111", "Bê tông lót móng", "1 m³", "PL2", "CHƯƠNG V", "", 200, [["XM", "218"], ["CAT", "0.5"]], 1]]
})json";

// Cement published at 1.600, sand at its base price: a m³ of concrete is 218 × 1.600 + 0,5 ×
// 200.000 = 448.800; one and two m³.
QString document()
{
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","gia":{"XM":"1.500","CAT":"200.000"},)"
        R"("giaThongBao":{"XM":"1.600"},"hangMuc":[{"id":"hm1","ten":"Móng",)"
        R"("dong":[{"id":"t1","loai":"congtac","ma":"AF.11111","ten":"Bê tông lót móng",)"
        R"("donVi":"m3","klNhap":"1"},{"id":"t2","loai":"congtac","ma":"AF.11111",)"
        R"("ten":"Bê tông lót nền","donVi":"m3","klNhap":"2"}]}]})");
}

}  // namespace

class ChangeMarksTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }

    void init()
    {
        test::TestFolders::clearStorage();
        window_ = test::openWindowOn(host_, document(), kNorms);
        QVERIFY(window_ != nullptr);
        now_ = 100000;
        store().datDongHo([this] { return now_; });
    }

    void cleanup() { window_.reset(); }

    void aTypedPriceMarksTheSheetsSeenBefore()
    {
        // The worksheet is the first sheet shown; the summary is never opened.
        typeCementPrice("1700");
        QCOMPARE(store().hienTai().get("giaThongBao").get("XM").stringOr(), "1700");

        QPushButton* worksheet = window_->leftColumn()->sheetButton(QStringLiteral("cong-trinh"));
        QVERIFY(worksheet->text().endsWith(QStringLiteral("  !")));
        // 218 × 1.700 + 100.000 = 470.600 a m³.
        QCOMPARE(worksheet->toolTip(),
                 QStringLiteral("Bảng Công trình (đo bóc – dự toán) bị thay đổi\n"
                                "Do giá XM 1.600 → 1.700 ở bảng Vật liệu\n"
                                "Thành tiền AF.11111 Bê tông lót móng: 448.800 → 470.600\n"
                                "Thành tiền AF.11111 Bê tông lót nền: 897.600 → 941.200\n"
                                "Tổng hạng mục: 1.346.400 → 1.411.800\n"
                                "Mở bảng, rê chuột hoặc chọn từng ô có dấu vàng là đã xem; xem "
                                "hết thì dấu chấm than tắt."));
        QPushButton* materials = window_->leftColumn()->sheetButton(QStringLiteral("vat-lieu"));
        QVERIFY(!materials->text().contains(QLatin1Char('!')));
        QPushButton* summary = window_->leftColumn()->sheetButton(QStringLiteral("thdt-hang-muc"));
        QVERIFY(!summary->text().contains(QLatin1Char('!')));
        test::savePicture(window_.get(), QStringLiteral("change-marks-sheet-list.png"));

        // A closed group holding the marked sheet says so.
        const QString group = QString::fromUtf8(sheets::timSheet("cong-trinh")->nhom);
        if (window_->leftColumn()->isGroupOpen(group)) {
            window_->leftColumn()->toggleGroup(group);
        }
        QCOMPARE(window_->leftColumn()->groupHeader(group)->toolTip(),
                 QStringLiteral("Có bảng trong nhóm bị thay đổi, mở nhóm để xem"));
        window_->leftColumn()->toggleGroup(group);
        QCOMPARE(window_->leftColumn()->groupHeader(group)->toolTip(),
                 QStringLiteral("Số bảng đã dùng được / số bảng của nhóm"));

        // Each seen entry goes; the last one takes the mark with it.
        for (const char* key : {"cong-trinh|hm1|t1", "cong-trinh|hm1|t2"}) {
            store().daXem("cong-trinh", key);
            QVERIFY(worksheet->text().endsWith(QStringLiteral("  !")));
        }
        store().daXem("cong-trinh", "cong-trinh|hm1|tong");
        QCOMPARE(worksheet->text(), QStringLiteral("Công trình (đo bóc – dự toán)"));
        QCOMPARE(worksheet->toolTip(), worksheet->text());
    }

    void theBadgesOfASheetSeenBeforeGoOnceLookedAt()
    {
        // The unit price analysis is seen before cement's published price is typed.
        openSheet("don-gia-chi-tiet");
        typeCementPrice("1700");
        QPushButton* unitPrices =
            window_->leftColumn()->sheetButton(QStringLiteral("don-gia-chi-tiet"));
        QVERIFY(unitPrices->text().endsWith(QStringLiteral("  !")));

        ui::CostSheetView* sheet = openSheet("don-gia-chi-tiet");
        ui::LuoiTrang* grid = sheet->luoi();
        // The view is replaced when another sheet is shown: looked up afresh each time.
        const auto model = [&]() -> const ui::MoHinhTrang& { return grid->moHinh(); };
        // Each task's direct cost carries its badge: 218 × 1.600 + 0,5 × 200.000 = 448.800 a m³
        // before, 470.600 now.
        std::vector<test::Position> badged;
        for (const char* task : {"t1", "t2"}) {
            const auto cell = test::findCell(
                model(), [task](const sheets::O& o) { return o.dau() == std::string_view(task); });
            QVERIFY(cell.has_value());
            QVERIFY(model().coDau(cell->row, cell->column));
            QCOMPARE(QString::fromStdString(model().o(cell->row, cell->column).gt),
                     QStringLiteral("470.600"));
            badged.push_back(*cell);
        }
        QCOMPARE(model()
                     .data(model().index(static_cast<int>(badged[0].row),
                                         static_cast<int>(badged[0].column)),
                           Qt::AccessibleDescriptionRole)
                     .toString(),
                 QStringLiteral("Đơn giá AF.11111 Bê tông lót móng: 448.800 → 470.600 (đổi do "
                                "sửa ở bảng khác)"));

        // The pointer rests on the first badge for 400 ms of the window's clock, then leaves.
        ui::BangLuoi* table = grid->bang();
        QWindow* window = test::windowOf(sheet);
        const auto badgeAt = [&](const test::Position& at) {
            table->scrollTo(
                table->model()->index(static_cast<int>(at.row), static_cast<int>(at.column)));
            const QRect cell = table->visualRect(
                table->model()->index(static_cast<int>(at.row), static_cast<int>(at.column)));
            return table->viewport()->mapTo(window_.get(), ui::hopDau(cell).center());
        };
        QTest::mouseMove(window, badgeAt(badged[0]));
        QTRY_VERIFY(grid->dauDoi()->goiY()->isVisible());
        test::savePicture(window_.get(), QStringLiteral("change-marks-badge.png"));
        // Another sheet shown while the tooltip is up (as a menu's go-to does) takes the tooltip,
        // which lives in the window, away with the view, and the entry stays.
        const QPointer<QFrame> shownTip = grid->dauDoi()->goiY();
        QCOMPARE(shownTip->parentWidget(), window_.get());
        window_->selectSheet(QStringLiteral("vat-lieu"));
        QTRY_VERIFY(shownTip.isNull());
        sheet = openSheet("don-gia-chi-tiet");
        grid = sheet->luoi();
        table = grid->bang();
        QVERIFY(state().theoDoi().muc("don-gia-chi-tiet", "don-gia-chi-tiet|hm1|t1") != nullptr);
        QTest::mouseMove(window, badgeAt(badged[0]) + QPoint(60, 0));
        QTest::mouseMove(window, badgeAt(badged[0]));
        QTRY_VERIFY(grid->dauDoi()->goiY()->isVisible());
        now_ += 400;
        QTest::mouseMove(window, badgeAt(badged[0]) + QPoint(60, 0));
        now_ += 500;
        QTRY_VERIFY(state().theoDoi().muc("don-gia-chi-tiet", "don-gia-chi-tiet|hm1|t1") ==
                    nullptr);
        QVERIFY(!model().coDau(badged[0].row, badged[0].column));
        // One entry left: the sheet keeps its mark until the last is seen.
        QVERIFY(unitPrices->text().endsWith(QStringLiteral("  !")));
        QTest::mouseMove(window, badgeAt(badged[1]));
        QTRY_VERIFY(grid->dauDoi()->goiY()->isVisible());
        now_ += 400;
        QTest::mouseMove(window, badgeAt(badged[1]) + QPoint(60, 0));
        now_ += 500;
        QTRY_VERIFY(state().theoDoi().baoCao("don-gia-chi-tiet") == nullptr);
        QTRY_COMPARE(unitPrices->text(), QStringLiteral("Đơn giá chi tiết"));
    }

    void aBadgeTooltipReadsDarkOnItsPaperInBothThemes()
    {
        for (const char* theme : {"sang", "toi"}) {
            window_.reset();
            ui::CaiDat caiDat;
            caiDat.chuDe = QString::fromLatin1(theme);
            caiDat.hieuUng = false;
            window_ = test::openWindowOn(host_, document(), kNorms);
            QVERIFY(window_ != nullptr);
            window_->applySettings(caiDat);
            store().datDongHo([this] { return now_; });
            openSheet("don-gia-chi-tiet");
            typeCementPrice("1700");
            ui::LuoiTrang* grid = openSheet("don-gia-chi-tiet")->luoi();
            const auto cell =
                test::findCell(grid->moHinh(), [](const sheets::O& o) { return o.dau() == "t1"; });
            QVERIFY(cell.has_value());
            ui::BangLuoi* table = grid->bang();
            const QModelIndex index =
                table->model()->index(static_cast<int>(cell->row), static_cast<int>(cell->column));
            table->scrollTo(index);
            QTest::mouseMove(test::windowOf(table),
                             table->viewport()->mapTo(
                                 window_.get(), ui::hopDau(table->visualRect(index)).center()));
            ui::GoiYDau* tip = grid->dauDoi()->goiY();
            QTRY_VERIFY(tip->isVisible());
            const QImage drawn = tip->grab().toImage();
            const auto* values = tip->findChild<QLabel*>(QStringLiteral("soDau"));
            // The darkest pixel of the values' line is its text, and it is dark on a light paper.
            int darkest = 255;
            const QRect line = values->geometry();
            for (int y = line.top(); y <= line.bottom(); ++y) {
                for (int x = line.left(); x <= line.right(); ++x) {
                    darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
                }
            }
            QVERIFY2(darkest < 100, theme);
            QVERIFY2(qGray(drawn.pixel(line.right(), line.center().y())) > 200, theme);
        }
    }

    void theWorksheetMarksTheChangedAmountsTillLookedAt()
    {
        // The worksheet, shown first, is left for the materials to type cement's price.
        typeCementPrice("1700");
        QPushButton* worksheetButton =
            window_->leftColumn()->sheetButton(QStringLiteral("cong-trinh"));
        clickSheet("cong-trinh");
        auto* worksheet = qobject_cast<ui::WorksheetView*>(window_->sheetArea()->view());
        QVERIFY(worksheet != nullptr);
        ui::WorksheetGrid* grid = worksheet->grid();
        const ui::WorksheetModel& model = *worksheet->model();
        const int first = model.dongCua("t1");
        const int second = model.dongCua("t2");
        // 1 and 2 m³ at 448.800 → 470.600 a m³.
        const std::optional<SoDoi> changed = grid->dauDoi(first);
        QVERIFY(changed.has_value());
        QCOMPARE(changed->cu, std::string("448800"));
        QCOMPARE(changed->moi, std::string("470600"));
        QVERIFY(grid->dauDoi(second).has_value());
        QVERIFY(!grid->dauDoi(model.dongCua("__thm__")).has_value());

        // The badge is drawn before the first amount shown, in the badge's colour.
        const int amount = model.cotCua("ttVL");
        QVERIFY(amount >= 0);
        grid->cuonToi({first, amount});
        const QRect mark = ui::hopDau(grid->hinhO({first, amount}));
        const QImage drawn = grid->viewport()->grab().toImage();
        const QColor inside = drawn.pixelColor(mark.center() + QPoint(-3, 0));
        QCOMPARE(inside.name(), QStringLiteral("#e67e22"));
        test::savePicture(window_.get(), QStringLiteral("change-marks-worksheet.png"));

        // Resting on the first task's row for 600 ms sees it; 599 ms does not.
        QWindow* window = test::windowOf(grid);
        const auto inRow = [&](int row) {
            return grid->viewport()->mapTo(window_.get(),
                                           grid->hinhO({row, model.cotCua("ten")}).center());
        };
        QTest::mouseMove(window, inRow(first));
        now_ += 599;
        QTest::qWait(120);  // the check runs; the clock says not yet
        QVERIFY(grid->dauDoi(first).has_value());
        now_ += 1;
        QTRY_VERIFY(!grid->dauDoi(first).has_value());
        // Selecting a cell of the second one sees it at once.
        QTest::mouseClick(window, Qt::LeftButton, {}, inRow(second));
        QTRY_VERIFY(!grid->dauDoi(second).has_value());
        QVERIFY(worksheetButton->text().endsWith(QStringLiteral("  !")));

        // The total's badge under the grid: looked at for 400 ms, it fades and goes 500 ms later,
        // and with it the sheet's last mark.
        ui::DauRieng* total = worksheet->statusLine()->dauTong();
        QVERIFY(total->isVisible());
        QCOMPARE(total->accessibleDescription(),
                 QStringLiteral("Tổng hạng mục: 1.346.400 → 1.411.800 (đổi do sửa ở bảng khác)"));
        const QPoint onTotal = total->mapTo(window_.get(), total->rect().center());
        QTest::mouseMove(window, onTotal);
        QTRY_VERIFY(total->goiY()->isVisible());
        QCOMPARE(total->goiY()->width(), 300);
        now_ += 400;
        QTest::mouseMove(window, onTotal + QPoint(0, -80));
        QTRY_VERIFY(!total->goiY()->isVisible());
        QVERIFY(total->nhip()->isActive());
        now_ += 500;
        QTRY_VERIFY(state().theoDoi().baoCao("cong-trinh") == nullptr);
        QTRY_COMPARE(worksheetButton->text(), QStringLiteral("Công trình (đo bóc – dự toán)"));
    }

    void aChangeLongAfterThePressMarksNothing()
    {
        // A key press, then the change more than 3 s later.
        test::press(test::windowOf(openSheet("vat-lieu")), Qt::Key_Shift);
        now_ += 3001;
        store().doi([](const json::Value& duAn) {
            return json::setIn(duAn, {"giaThongBao", "XM"}, "1800");
        });
        QVERIFY(state().theoDoi().baoCao().empty());
        QVERIFY(!window_->leftColumn()
                     ->sheetButton(QStringLiteral("cong-trinh"))
                     ->text()
                     .contains(QLatin1Char('!')));
    }

    void openingADocumentStartsAfresh()
    {
        typeCementPrice("1700");
        QVERIFY(!state().theoDoi().baoCao().empty());
        store().dat(store().hienTai());
        QVERIFY(state().theoDoi().baoCao().empty());
        QVERIFY(!window_->leftColumn()
                     ->sheetButton(QStringLiteral("cong-trinh"))
                     ->text()
                     .contains(QLatin1Char('!')));
    }

private:
    ui::DocumentStore& store() { return window_->session().store(); }
    const TrangThaiDuAn& state() { return window_->session().store().trangThai(); }

    void clickSheet(const char* id)
    {
        // Through the sheet list, as the user opens a sheet: its group first when closed.
        ui::LeftColumn* list = window_->leftColumn();
        const QString group = QString::fromUtf8(sheets::timSheet(id)->nhom);
        if (!list->isGroupOpen(group)) {
            test::clickThroughWindow(list->groupHeader(group));
        }
        test::clickThroughWindow(list->sheetButton(QString::fromLatin1(id)));
    }

    ui::CostSheetView* openSheet(const char* id)
    {
        clickSheet(id);
        auto* view = qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
        if (view == nullptr) {
            qFatal("no cost sheet view for %s", id);
        }
        return view;
    }

    // Chooses the materials sheet and types the cement's published price through the window.
    void typeCementPrice(const char* price)
    {
        ui::CostSheetView* materials = openSheet("vat-lieu");
        const ui::MoHinhTrang& model = materials->luoi()->moHinh();
        const auto cell =
            test::findCell(model, [](const sheets::O& o) { return o.sua() == "giaThongBao:XM"; });
        QVERIFY(cell.has_value());
        ui::BangLuoi* table = materials->luoi()->bang();
        const QRect rect = table->visualRect(
            table->model()->index(static_cast<int>(cell->row), static_cast<int>(cell->column)));
        QWindow* window = test::windowOf(materials);
        QTest::mouseClick(window, Qt::LeftButton, {},
                          table->viewport()->mapTo(window_.get(), rect.center()));
        test::typeInto(window, QString::fromLatin1(price));
        test::press(window, Qt::Key_Return);
    }

    test::TestFolders folders_;
    FakeHost host_;
    std::unique_ptr<ui::MainWindow> window_;
    std::int64_t now_ = 0;
};

QTEST_MAIN(ChangeMarksTest)
#include "change_marks_test.moc"
