// The truck freight sheet in the window: the freight of sand trucked 12 km, "Áp dụng cước" on its
// bar in one undo step, the distance typed into its cell, the panel "Cách tính" of the selected
// material and "Thêm vật liệu (<n>)" listing the material without group.

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <memory>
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
#include "ui/document_store.h"
#include "ui/main_window.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"

using namespace velor;

namespace {

// The three AM codes are the distance bands of hauling sand, each with its own amount of machine
// M1. AF.11111 brings both materials into the project: CAT, which these bands serve, and SON,
// which has no AM code here and so ends up under "Thêm vật liệu". Changing an amount changes the
// freight numbers expected in the tests.
constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"N01": ["NC", "Nhân công nhóm 1", "công"], "CAT": ["VL", "Cát vàng", "m³"],
            "SON": ["VL", "Sơn chống gỉ", "kg"], "M1": ["M", "Ô tô tự đổ 5 T", "ca"]},
  "ma": [["AM.23111", "Vận chuyển cát ≤ 1 km", "10m³/1km", "PL2", "XII", "", 1, [["M1", "0.052"]], 1],
         ["AM.23112", "Vận chuyển cát ≤ 10 km", "10m³/1km", "PL2", "XII", "", 1, [["M1", "0.0187"]], 1],
         ["AM.23113", "Vận chuyển cát ≤ 60 km", "10m³/1km", "PL2", "XII", "", 1, [["M1", "0.0114"]], 1],
         ["AF.11111", "Bê tông lót", "1 m³", "PL2", "V", "", 1, [["CAT", "0.5"], ["SON", "0.1"], ["N01", "1"]], 1]]
})json";

// Sand 12 km on an L3 road: (1 × 0,052 + 9 × 0,0187 + 2 × 0,0114) × 2 000 000 × 0,1 = 48 620.
QString projectDocument()
{
    // The adjacent raw strings join into one JSON text. It holds the price of M1, a single stretch
    // of road for CAT and one work item with 10 of AF.11111, but no applied freight, so every test
    // begins with a freight that is still waiting.
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","gia":{"M1":"2.000.000"},)"
        R"("cuocOto":{"tuyen":{"vl:CAT":[{"ten":"QL1","dai":"12","loai":"3","uocTinh":false}]}},)"
        R"("hangMuc":[{"id":"hm1","ten":"Móng","dong":[)"
        R"({"id":"t1","loai":"congtac","ma":"AF.11111","ten":"Bê tông lót","donVi":"m3",)"
        R"("klNhap":"10"}]}]})");
}

}  // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test, so each test gets a
// window of its own with the freight sheet open. The tests find cells by their keys or formulas
// instead of fixed positions, and use QTRY checks where the view follows the document later.
class FreightSheetViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }

    void init()
    {
        // Cleared before the window opens, so that it does not start from what an earlier test
        // stored.
        test::TestFolders::clearStorage();
        window_ = test::openWindowWith(host_, projectDocument(), test::onlyNorms(kNorms));
        QVERIFY(window_ != nullptr);
        window_->selectSheet(QStringLiteral("cuoc-oto"));
        // The helpers and tests use view() without checking it again, so a wrong sheet has to stop
        // the test here.
        QVERIFY(view() != nullptr);
    }

    void cleanup() { window_.reset(); }

    void applyingTheFreightIsOneUndoStep()
    {
        QCOMPARE(cellText("cuocOto.CAT"), QStringLiteral("48.620"));
        QCOMPARE(view()->ghiChu()->text(), QStringLiteral("1 vật liệu sẽ đổi cước"));
        QCOMPARE(view()->nutThemVatLieu()->text(), QStringLiteral("Thêm vật liệu (1)"));
        QPushButton* apply = buttonOf("Áp dụng cước");
        QVERIFY(apply != nullptr && apply->isEnabled());
        // The whole document is kept, not just the freight, so the comparison after undo would
        // show any other change left behind.
        const json::Value before = window_->session().store().hienTai();
        QTest::mouseClick(apply, Qt::LeftButton);
        // The document stores the plain digits 48620, while the cell shows them grouped as 48.620.
        QTRY_COMPARE(json::getIn(window_->session().store().hienTai(), {"cuocOto", "daAp", "CAT"})
                         .stringOr(),
                     std::string_view("48620"));
        QTRY_COMPARE(view()->ghiChu()->text(), QStringLiteral("1 vật liệu đã cộng cước vào giá"));
        window_->undo();
        // Compared without waiting, so undo must have changed the document by the time it returns.
        // The note above the sheet may follow later and gets a QTRY.
        QVERIFY(window_->session().store().hienTai() == before);
        QTRY_COMPARE(view()->ghiChu()->text(), QStringLiteral("1 vật liệu sẽ đổi cước"));
    }

    // 20 km typed: 1 × 0,052 + 9 × 0,0187 + 10 × 0,0114 = 0,3343 shifts, 66 860 đ/m³.
    void theDistanceTypedIntoItsCell()
    {
        // Looks for the key of the editable distance, as the position of the cell depends on how
        // the sheet is laid out.
        const auto total = test::findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.sua() == "oto:CAT:cuLy"; });
        QVERIFY(total.has_value());
        // The keys below are sent to the window and reach the widget with focus, so the grid needs
        // it before the cell is chosen and typed into.
        luoi()->bang()->setFocus();
        luoi()->chonO(total->row, total->column);
        // Waits until the panel follows the selection, so typing does not start before the chosen
        // cell is in effect.
        QTRY_COMPARE(view()->cachTinh()->tieuDe()->text(),
                     QStringLiteral("Cách tính: Cát vàng · AM.2311x · Ô tô tự đổ 5 T"));
        QWindow* window = test::windowOf(luoi());
        test::typeInto(window, QStringLiteral("20"));
        test::press(window, Qt::Key_Return);
        // Compared as written text, so it also shows that the name, road type and estimate flag of
        // the stretch were kept and that no second stretch was added.
        QTRY_COMPARE(json::write(json::getIn(window_->session().store().hienTai(),
                                             {"cuocOto", "tuyen", "vl:CAT"})),
                     std::string(R"([{"ten":"QL1","dai":"20","loai":"3","uocTinh":false}])"));
        QTRY_COMPARE(cellText("cuocOto.CAT"), QStringLiteral("66.860"));
    }

    void theSelectedMaterialIsExplained()
    {
        const auto freight = test::findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.khoa == "cuocOto.CAT"; });
        QVERIFY(freight.has_value());
        luoi()->bang()->setFocus();
        luoi()->chonO(freight->row, freight->column);
        ui::CachTinhPanel* panel = view()->cachTinh();
        QTRY_COMPARE(panel->tieuDe()->text(),
                     QStringLiteral("Cách tính: Cát vàng · AM.2311x · Ô tô tự đổ 5 T"));
        // One row for each step, counted from 0. Row 1 is the second band: of the 12 km, those
        // from 1 to 10 make 9, times a factor of 1,00.
        QCOMPARE(panel->bang()->rowCount(), 5);
        QCOMPARE(panel->bang()->item(1, 0)->text(), QStringLiteral("Quy đổi ≤10 km"));
        QCOMPARE(panel->bang()->item(1, 1)->text(), QStringLiteral("9,000 × 1,00 = 9,000"));
        // The shifts are shown rounded but not calculated so: 0,243 would give 48 600, while the
        // full 0,2431 × 2 000 000 × 0,1 gives 48 620.
        QCOMPARE(panel->bang()->item(4, 1)->text(),
                 QStringLiteral("0,243 × 2.000.000 × 0,100000 = 48.620 đ/m³"));
        // Lets pending layout and paint events run before the picture is taken.
        QTest::qWait(20);
        velor::test::savePicture(window_->grab(), QStringLiteral("cuoc-oto.png"));
        // A row above the table explains nothing.
        luoi()->chonO(0, 0);
        QTRY_VERIFY(!panel->bang()->isVisible());
    }

    // The panel is as tall as what it says, whether it asks for a material, explains one or says
    // that nothing is explained, and keeps that height while its material stays selected. It
    // used to keep one tall size, leaving a wide gap under a short text and less of the sheet.
    void thePanelIsAsTallAsItsContent()
    {
        // A fixed window size keeps the width of the panel, and with it the line breaks of its
        // texts, the same on each run.
        window_->resize(1400, 860);
        ui::CachTinhPanel* panel = view()->cachTinh();
        const auto freight = test::findCell(
            luoi()->moHinh(), [](const sheets::O& cell) { return cell.khoa == "cuocOto.CAT"; });
        QVERIFY(freight.has_value());
        // What is wrong with the panel's height, empty when nothing.
        const auto fault = [panel]() -> QString {
            if (!panel->isVisible()) {
                return QStringLiteral("hidden");
            }
            QList<QWidget*> shown;
            // Title, table, note: the order must be the one from top to bottom, as each part is
            // measured from the end of the one before. The casts give the list a single element
            // type.
            for (QWidget* part :
                 {static_cast<QWidget*>(panel->tieuDe()), static_cast<QWidget*>(panel->bang()),
                  static_cast<QWidget*>(panel->ghiChu())}) {
                if (part->isVisible()) {
                    shown << part;
                }
            }
            const QMargins margins = panel->layout()->contentsMargins();
            const int spacing = panel->layout()->spacing();
            // The first pixel row not yet accounted for, moved down part by part.
            int end = margins.top();
            for (QWidget* part : shown) {
                // One pixel more than the spacing is allowed: with end at 40 and a spacing of 6, a
                // part at 47 passes and one at 48 is reported.
                if (part->y() - end > spacing + 1) {
                    return QStringLiteral("%1 px above \"%2\"")
                        .arg(part->y() - end)
                        .arg(part->property("text").toString());
                }
                // A label that wraps needs the height for its present width, while others need
                // their size hint. The table gets 0, as its fit is judged by its scroll bar
                // further down.
                const int needed = part == panel->bang()       ? 0
                                   : part->hasHeightForWidth() ? part->heightForWidth(part->width())
                                                               : part->sizeHint().height();
                if (part->height() < needed) {
                    return QStringLiteral("\"%1\" is cut").arg(part->property("text").toString());
                }
                // A label stretched over the spare height shows its text amid empty space.
                if (part != panel->bang() && part->height() > needed + 1) {
                    return QStringLiteral("\"%1\" stands in %2 px")
                        .arg(part->property("text").toString())
                        .arg(part->height());
                }
                // QRect::bottom() is the last row inside the part, so 1 is added: y 10 with height
                // 20 has bottom 29, and the next part may start at 30.
                end = part->geometry().bottom() + 1;
            }
            // The space left under the last visible part may be no more than the bottom margin,
            // with the same pixel of tolerance.
            if (panel->height() - end > margins.bottom() + 1) {
                return QStringLiteral("%1 px under the last line").arg(panel->height() - end);
            }
            // A scroll range above 0 means that the rows do not all fit into the table.
            if (panel->bang()->isVisible() && panel->bang()->verticalScrollBar()->maximum() > 0) {
                return QStringLiteral("five steps scroll");
            }
            return {};
        };
        // The prefix names the state in the message of a failed check. fault() is called again on
        // each try, which gives the layout time to settle.
        QTRY_COMPARE(QStringLiteral("asking: ") + fault(), QStringLiteral("asking: "));
        // Read only after the check above has passed, so it is a settled height.
        const int asking = panel->height();
        luoi()->bang()->setFocus();
        luoi()->chonO(freight->row, freight->column);
        // The asking state already passes fault(), so without waiting for the five rows first the
        // next check could succeed on the old content.
        QTRY_COMPARE(panel->bang()->rowCount(), 5);
        QTRY_COMPARE(QStringLiteral("explaining: ") + fault(), QStringLiteral("explaining: "));
        // Together with the checks for gaps, this rules out a panel that keeps one size for all
        // its states.
        QVERIFY2(panel->height() > asking, "the explanation is no taller than a title");
        const int explaining = panel->height();
        test::savePicture(window_->grab(), QStringLiteral("cuoc-oto-cach-tinh.png"));
        // Moving to the next cell of the same material leaves the panel's height.
        test::press(test::windowOf(luoi()), Qt::Key_Right);
        // Nothing is expected to change, so there is no condition to wait for: a QTRY check would
        // pass before the key press had any effect.
        QTest::qWait(20);
        QCOMPARE(panel->height(), explaining);
        luoi()->chonO(0, 0);
        // Waits for the table to go before measuring, or fault() could pass on the explanation
        // still being shown.
        QTRY_VERIFY(!panel->bang()->isVisible());
        QTRY_COMPARE(QStringLiteral("nothing: ") + fault(), QStringLiteral("nothing: "));
    }

    void theMaterialWithoutGroupIsOffered()
    {
        // The click is handed over as a function, so that menuOpenedBy can make it itself and
        // collect the texts of the menu that it opens.
        const QStringList seen = test::menuOpenedBy(
            [&] { QTest::mouseClick(view()->nutThemVatLieu(), Qt::LeftButton); });
        // The whole list is compared, so it also shows that CAT, which has its group, is not
        // offered, and neither are the labour N01 and the machine M1.
        QCOMPARE(seen, (QStringList{QStringLiteral("Vật liệu chưa có nhóm định mức AM"), QString(),
                                    QStringLiteral("Sơn chống gỉ")}));
    }

    void theGroupChooserSaysWhoseChoiceItIs()
    {
        // Only the start of the click key is compared, so whatever follows the material code in it
        // does not matter.
        const auto code = test::findCell(luoi()->moHinh(), [](const sheets::O& cell) {
            return cell.bam().starts_with("oto-nhom:CAT");
        });
        QVERIFY(code.has_value());
        ui::BangLuoi* table = luoi()->bang();
        const QRect cell = table->visualRect(
            luoi()->moHinh().index(static_cast<int>(code->row), static_cast<int>(code->column)));
        // visualRect answers in the coordinates of the viewport, but the click goes to the window,
        // so the point has to be converted.
        const QPoint at = table->viewport()->mapTo(table->window(), cell.center());
        const QStringList seen = test::menuOpenedBy(
            [&] { QTest::mouseClick(test::windowOf(table), Qt::LeftButton, {}, at); });
        // Also keeps front() and back() below from being called on an empty list.
        QVERIFY2(seen.size() > 4, qPrintable(seen.join(u'|')));
        QCOMPARE(seen.front(), QStringLiteral("Nhóm vật liệu cho: Cát vàng"));
        QVERIFY(seen.contains(QStringLiteral("Theo tên vật liệu (vận chuyển cát)")));
        QCOMPARE(seen.back(),
                 QStringLiteral("Bấm một mục để chọn · Esc để đóng · Ctrl+Z hoàn tác"));
    }

    // The material summary marks its "Cước ô tô" button while a freight waits, and once applied
    // shows the freight in its column.
    void theMaterialSummaryFollowsTheFreight()
    {
        // Choosing a sheet can put another view in place, so view() and luoi() are asked again
        // from here instead of keeping earlier pointers.
        window_->selectSheet(QStringLiteral("vat-lieu"));
        QVERIFY(view() != nullptr);
        QPushButton* freight = view()->nutThanh(QStringLiteral("Cước ô tô"));
        QVERIFY(freight != nullptr);
        QTRY_COMPARE(freight->toolTip(),
                     QStringLiteral("1 vật liệu có số chưa áp dụng vào giá: mở bảng Cước ô tô, bấm "
                                    "Áp dụng"));
        // The cell is recognised by its formula, which reads the applied freight. The test for an
        // empty formula has to come first, since ct[0] needs a character.
        const auto column = test::findCell(luoi()->moHinh(), [](const sheets::O& cell) {
            return !cell.ct.empty() && cell.ct[0] == "?{cuocOto.CAT}";
        });
        QVERIFY(column.has_value());
        // Nothing has been applied yet, so the column must be blank instead of showing the waiting
        // 48.620.
        QCOMPARE(QString::fromStdString(luoi()->moHinh().o(column->row, column->column).gt),
                 QString());
        // Writes to the store the same value that the apply button leaves there, so this test does
        // not depend on the freight sheet and its button.
        window_->session().store().doi([](const json::Value& duAn) {
            return json::setIn(duAn, {"cuocOto", "daAp", "CAT"}, "48620");
        });
        QTRY_VERIFY(!freight->toolTip().contains(QStringLiteral("chưa áp dụng")));
        QTRY_COMPARE(QString::fromStdString(luoi()->moHinh().o(column->row, column->column).gt),
                     QStringLiteral("48.620"));
    }

private:
    // Returns the text as shown in the grid. When no cell has the key the result is an empty
    // string, so a comparison with a number fails instead of reading a cell that does not exist.
    QString cellText(std::string_view key) const
    {
        const auto found = test::findCell(
            luoi()->moHinh(), [key](const sheets::O& cell) { return cell.khoa == key; });
        return found ? QString::fromStdString(luoi()->moHinh().o(found->row, found->column).gt)
                     : QString();
    }

    // Returns the first visible button with exactly this text, or null when there is none, so the
    // caller checks before clicking.
    QPushButton* buttonOf(const char* text) const
    {
        for (QPushButton* button : view()->findChildren<QPushButton*>()) {
            if (button->text() == QString::fromUtf8(text) && button->isVisible()) {
                return button;
            }
        }
        return nullptr;
    }

    ui::CostSheetView* view() const
    {
        // The cast gives null while the area shows another kind of view, and init relies on that
        // to check the chosen sheet.
        return qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
    }

    ui::LuoiTrang* luoi() const { return view() != nullptr ? view()->luoi() : nullptr; }

    test::TestFolders folders_;
    // Declared before window_, so the window is destroyed first and its host is still there while
    // it closes.
    test::PrintHost host_;
    std::unique_ptr<ui::MainWindow> window_;
};

// Creates the application object before the slots run, which is why initTestCase can already use
// qApp.
QTEST_MAIN(FreightSheetViewTest)
#include "freight_sheet_view_test.moc"
