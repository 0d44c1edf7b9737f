// The selected work item lives once, in the window's project state. After the estimator chooses
// another work item in the left column, every open view shows that one and acts on it: the
// worksheet grid (its rows, a typed quantity), its row commands (Insert), its norm panel (the
// task's lines, a typed consumption) and the generic sheet view of a work item's sheet (its page,
// a typed hand text).

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"
#include "core/worksheet/row_commands.h"
#include "fake_host.h"
#include "sheet_cells.h"
#include "sheets/overlays.h"
#include "test_folders.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/cost_sheet_view.h"
#include "ui/left_column.h"
#include "ui/main_window.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"
#include "ui/worksheet/norm_panel.h"
#include "ui/worksheet/norm_panel_input.h"
#include "ui/worksheet/norm_panel_table.h"
#include "ui/worksheet/worksheet_commands.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"
#include "ui/worksheet/worksheet_view.h"
#include "worksheet_screen.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

// Two work items, one task each, with different codes: what a view shows tells which it is on.
QString twoWorkItems()
{
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","bangGia":"Thanh Hóa – 07/2026",)"
        R"("gia":{"XM":"1.500","NC1":"250.000"},"hangMuc":[)"
        R"({"id":"hm1","ten":"Móng","dong":[{"id":"t1","loai":"congtac","ma":"AF.11111",)"
        R"("ten":"Bê tông lót móng","donVi":"m3","klNhap":"1"}]},)"
        R"({"id":"hm2","ten":"Thân","dong":[{"id":"t5","loai":"congtac","ma":"AB.11111",)"
        R"("ten":"Đào móng","donVi":"m3","klNhap":"2"}]}]})");
}

// A work item, the id of its task and that task's code and consumption key.
struct Item {
    const char* id;
    const char* task;
    const char* code;
    const char* resource;
};

const Item kItems[] = {{"hm1", "t1", "AF.11111", "XM"}, {"hm2", "t5", "AB.11111", "NC1"}};

const Item& other(const Item& item)
{
    return std::string_view(item.id) == "hm1" ? kItems[1] : kItems[0];
}

}  // namespace

class SelectedWorkItemTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }

    void init()
    {
        test::TestFolders::clearStorage();
        window_ = test::openWindowOn(host_, twoWorkItems(), test::kNorms);
        QVERIFY(window_ != nullptr);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup() { window_.reset(); }

    // The worksheet of each work item in turn, chosen in the left column while the worksheet is
    // open: the grid, the commands and the norm panel all show and change that work item only.
    void worksheetViewsFollowTheChosenWorkItem()
    {
        QCOMPARE(window_->selectedSheet(), QStringLiteral("cong-trinh"));
        for (const Item& item : {kItems[1], kItems[0]}) {
            const std::string label = std::string("on ") + item.id;
            choose(item);
            QCOMPARE(window_->selectedWorkItem(), QString::fromLatin1(item.id));
            ui::WorksheetView* sheet = worksheet();
            QVERIFY2(sheet != nullptr, label.c_str());

            // The grid shows the work item's task, not the other's.
            ui::WorksheetModel& model = *sheet->model();
            QVERIFY2(model.dongCua(item.task) >= 0, label.c_str());
            QCOMPARE(model.dongCua(other(item).task), -1);
            QCOMPARE(sheet->commands()->hangMucId(), QString::fromLatin1(item.id));

            // The norm panel shows the focused task's norm.
            focus(*sheet, item.task, "ten");
            auto* summary = sheet->normPanel()->findChild<QLabel*>(QStringLiteral("tomTatDinhMuc"));
            QVERIFY(summary != nullptr);
            QVERIFY2(summary->toolTip().contains(QString::fromLatin1(item.code)),
                     qPrintable(summary->toolTip()));
            QVERIFY(!summary->toolTip().contains(QString::fromLatin1(other(item).code)));

            const json::Value before = store().hienTai();
            // A quantity typed into the grid.
            focus(*sheet, item.task, "kl");
            test::typeInto(test::windowOf(sheet), QStringLiteral("7"));
            test::press(test::windowOf(sheet), Qt::Key_Return);
            QCOMPARE(dongHangMuc(store().hienTai(), item.id)[0].get("klNhap").stringOr(),
                     std::string_view("7"));
            // A consumption typed into the norm panel.
            focus(*sheet, item.task, "ten");
            ui::NormInput* box =
                sheet->normPanel()->table()->consumptionBox(QString::fromLatin1(item.resource));
            QVERIFY2(box != nullptr, item.resource);
            QTest::mouseClick(box, Qt::LeftButton);
            QTRY_VERIFY(box->hasFocus());
            box->selectAll();
            test::typeInto(test::windowOf(box), QStringLiteral("0,75"));
            test::press(test::windowOf(box), Qt::Key_Return);
            QCOMPARE(dongHangMuc(store().hienTai(), item.id)[0]
                         .get("haoPhiSua")
                         .get(item.resource)
                         .stringOr(),
                     std::string_view("0.75"));
            // Insert: a row above the task, through the commands.
            focus(*worksheet(), item.task, "ten");
            test::press(test::windowOf(sheet), Qt::Key_Insert);
            const json::Array rows = dongHangMuc(store().hienTai(), item.id);
            QCOMPARE(rows.size(), std::size_t{2});
            QCOMPARE(rows[1].get("id").stringOr(), std::string_view(item.task));
            // The other work item is as it was.
            QVERIFY(json::Value(dongHangMuc(store().hienTai(), other(item).id)) ==
                    json::Value(dongHangMuc(before, other(item).id)));
        }
    }

    // A work item's sheet in the generic sheet view, the work item chosen while it is open.
    void sheetViewFollowsTheChosenWorkItem()
    {
        window_->selectSheet(QStringLiteral("don-gia-chi-tiet"));
        for (const Item& item : {kItems[1], kItems[0]}) {
            choose(item);
            auto* view = qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
            QVERIFY(view != nullptr);
            const ui::MoHinhTrang& model = view->luoi()->moHinh();
            const auto code =
                test::findCell(model, [&](const sheets::O& cell) { return cell.gt == item.code; });
            QVERIFY2(code, item.code);
            QVERIFY(!test::findCell(
                model, [&](const sheets::O& cell) { return cell.gt == other(item).code; }));

            // A hand text typed over a cell lands under this work item's sheet key.
            const json::Value before = store().hienTai();
            view->luoi()->xacNhanO(code->row, code->column, QStringLiteral("Ghi tay"));
            const json::Value& texts = store().hienTai().get("noiDungTrang");
            QVERIFY(!texts.get(sheets::khoaSheet("don-gia-chi-tiet", item.id)).isNull());
            QVERIFY(texts.get(sheets::khoaSheet("don-gia-chi-tiet", other(item).id)) ==
                    before.get("noiDungTrang")
                        .get(sheets::khoaSheet("don-gia-chi-tiet", other(item).id)));
        }
    }

private:
    ui::DocumentStore& store() const { return window_->session().store(); }

    ui::WorksheetView* worksheet() const
    {
        return qobject_cast<ui::WorksheetView*>(window_->sheetArea()->view());
    }

    // Chooses the work item in the left column's list with the keyboard, as the estimator does.
    void choose(const Item& item)
    {
        auto* list = window_->leftColumn()->findChild<QComboBox*>(QStringLiteral("chonHangMuc"));
        QVERIFY(list != nullptr);
        list->setFocus();
        const int wanted = std::string_view(item.id) == "hm1" ? 0 : 1;
        test::press(test::windowOf(list),
                    wanted > list->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(list->currentIndex(), wanted);
    }

    static void focus(ui::WorksheetView& sheet, const char* row, const char* column)
    {
        ui::WorksheetModel& model = *sheet.model();
        sheet.grid()->setFocus();
        sheet.grid()->chonO({model.dongCua(row), model.cotCua(column)});
    }

    FakeHost host_;
    std::unique_ptr<ui::MainWindow> window_;
    test::TestFolders folders_;
};

QTEST_MAIN(SelectedWorkItemTest)
#include "selected_work_item_test.moc"
