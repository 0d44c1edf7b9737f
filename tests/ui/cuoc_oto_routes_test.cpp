// The truck freight sheet reaches the route dialog in the window: a route cell's menu opens it
// first ("Nhập các đoạn đường" before a route has segments), the row menu's "Tìm cung đường theo
// tọa độ" opens it with the source's coordinates to type; the route found through the loopback
// routing server (tests/support/route_peer.py) and saved shows on the sheet.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/document/json.h"
#include "core/transport/cung_duong.h"
#include "core/transport/sua_cuoc_oto.h"
#include "fake_host.h"
#include "host/o_nen.h"
#include "host/tim_duong.h"
#include "sheet_cells.h"
#include "test_folders.h"
#include "tests/support/https_peer.h"
#include "tests/support/pictures.h"
#include "tests/support/route_peer.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/ban_do_so_hoa.h"
#include "ui/cost_sheet_view.h"
#include "ui/cung_duong_dialog.h"
#include "ui/main_window.h"
#include "ui/sheet_area.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/sheet_model.h"

using namespace velor;
using velor::test::HttpsPeer;

namespace {

// Walls of sand; the 5 T tipper's three sand norms.
constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"CAT": ["VL", "Cát vàng", "m³"], "M1": ["M", "Ô tô tự đổ 5 T", "ca"]},
  "ma": [
    ["AB.1", "Xây tường", "1 m³", "PL2", "CHƯƠNG V", "", 1, [["CAT", "0.5"]], 1],
    ["AM.23111", "Vận chuyển cát 5 T, ≤ 1 km", "10m³/1km", "PL2", "CHƯƠNG XII", "", 2, [["M1", "0.052"]], 1],
    ["AM.23112", "Vận chuyển cát 5 T, ≤ 10 km", "10m³/1km", "PL2", "CHƯƠNG XII", "", 2, [["M1", "0.0187"]], 1],
    ["AM.23113", "Vận chuyển cát 5 T, ≤ 60 km", "10m³/1km", "PL2", "CHƯƠNG XII", "", 2, [["M1", "0.0114"]], 1]
  ]
})json";

// CAT is bought from the source "Mỏ Hàm Rồng", and the site already has coordinates, but neither
// the source's coordinates nor a route is stored. That gap is what the first test fills, and the
// source name here reappears in the key "nguon:Mỏ Hàm Rồng" that both tests use, so the two must
// change together.
QString projectDocument()
{
    return QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","hangMuc":[{"id":"hm1","ten":"Tường",)"
        R"("dong":[{"id":"t1","loai":"congtac","ma":"AB.1","ten":"Xây tường","donVi":"m3","klNhap":"10"}]}],)"
        R"("cuocOto":{"dong":{"CAT":{"nguon":"Mỏ Hàm Rồng"}},"toaDo":{"congTrinh":"19.7650, 105.8200"}}})");
}

// Triggers the entry of the menu that opens while `open` runs.
void chooseInMenu(const std::function<void()>& open, const QString& entry)
{
    // A menu may run its own event loop and keep `open` from returning until it closes. A timer
    // still fires inside such a loop, so the choice is made from there and the timer has to start
    // before `open` runs.
    QTimer chooser;
    chooser.setInterval(10);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                if (action->text() == entry) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            // An entry that is not listed closes the menu, so that a blocked `open` can return;
            // the caller then fails at its wait for the dialog instead of hanging.
            menu->close();
        }
    });
    chooser.start();
    open();
    // Covers a menu that is shown without blocking: 50 ms leave the 10 ms timer several turns
    // before it is destroyed with this scope.
    QTest::qWait(50);
}

}  // namespace

class CuocOtoRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { window_.reset(); }
    void routeCellOpensTheDialogAndTheFoundRouteShows();
    void rowMenuFindsByCoordinates();

private:
    // Looked up at each call instead of kept, so a view or grid replaced meanwhile is not used. It
    // is null when the view is no cost sheet; init() checks that once, and the helpers below rely
    // on it.
    ui::LuoiTrang* luoi() const
    {
        auto* view = qobject_cast<ui::CostSheetView*>(window_->sheetArea()->view());
        return view != nullptr ? view->findChild<ui::LuoiTrang*>() : nullptr;
    }
    // visualRect answers in the viewport's coordinates, while the clicks go to the window, hence
    // the mapping. The cell is not scrolled to, so it must already be in sight.
    QPoint cellPoint(const test::Position& at) const
    {
        ui::BangLuoi* table = luoi()->bang();
        const QRect cell = table->visualRect(
            luoi()->moHinh().index(static_cast<int>(at.row), static_cast<int>(at.column)));
        return table->viewport()->mapTo(table->window(), cell.center());
    }
    // Finds the cell by its click target, not its text, because the text changes from "Nhập cung
    // đường" to "6 đoạn" during the test.
    std::optional<test::Position> routeCell() const
    {
        return test::findCell(luoi()->moHinh(), [](const sheets::O& cell) {
            return cell.bam().starts_with("oto-tuyen:CAT");
        });
    }

    // Members are destroyed in reverse order: the window goes before the host and the server it
    // works with, and the folders go last.
    test::TestFolders folders_;
    test::FakeHost host_;
    std::unique_ptr<HttpsPeer> peer_;
    std::unique_ptr<ui::MainWindow> window_;
};

void CuocOtoRoutesTest::initTestCase()
{
    // On Linux Qt takes the cache location from this variable, so it is set before the application
    // is prepared and before any window opens.
    qputenv("XDG_CACHE_HOME", QDir(folders_.path()).filePath(QStringLiteral("cache")).toUtf8());
    ui::prepareApplication(*qApp);
    peer_ = test::startRoutePeer(folders_.path());
    // A failure here makes Qt Test skip the test functions, so init() can dereference peer_
    // without a check.
    QVERIFY2(peer_ != nullptr, "the routing and tile test server did not start");
}

void CuocOtoRoutesTest::init()
{
    test::TestFolders::clearStorage();
    test::useRoutePeer(*peer_);
    window_ = test::openWindowOn(host_, projectDocument(), kNorms);
    QVERIFY(window_ != nullptr);
    // Large enough for the clicked cells to be in sight, which cellPoint needs.
    window_->resize(1400, 900);
    window_->selectSheet(QStringLiteral("cuoc-oto"));
    QVERIFY(luoi() != nullptr);
}

void CuocOtoRoutesTest::routeCellOpensTheDialogAndTheFoundRouteShows()
{
    const auto cell = routeCell();
    QVERIFY(cell.has_value());
    QCOMPARE(QString::fromStdString(luoi()->moHinh().o(cell->row, cell->column).gt),
             QStringLiteral("Nhập cung đường"));
    QWindow* window = test::windowOf(luoi()->bang());
    // The menu is opened twice: here only to read its entries, then again to choose one.
    const QStringList entries = test::menuOpenedBy(
        [&] { QTest::mouseClick(window, Qt::LeftButton, {}, cellPoint(*cell)); });
    QVERIFY2(!entries.isEmpty() && entries.front() == QStringLiteral("Nhập các đoạn đường"),
             qPrintable(entries.join(u'|')));

    chooseInMenu([&] { QTest::mouseClick(window, Qt::LeftButton, {}, cellPoint(*cell)); },
                 QStringLiteral("Nhập các đoạn đường"));
    QTRY_VERIFY(window_->findChild<ui::CungDuongDialog*>() != nullptr);
    auto* dialog = window_->findChild<ui::CungDuongDialog*>();
    QCOMPARE(dialog->oToaDoCongTrinh()->text(), QStringLiteral("19.7650, 105.8200"));
    // Typed keys go to the window and land in whichever widget has the focus, so the field must
    // have it first.
    dialog->oToaDoNguon()->setFocus();
    test::typeInto(window, QStringLiteral("19.8560, 105.7920"));
    test::press(window, Qt::Key_Return);
    // The route comes back from the loopback server, hence the long limit. The six rows counted
    // here are the six segments expected in the saved document and in the cell's "6 đoạn".
    QTRY_COMPARE_WITH_TIMEOUT(dialog->bang()->rowCount(), 6, 20000);
    // Map tiles arrive on their own, so the picture waits until the map holds as many as its
    // current frame needs; both numbers are read again at each try.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->banDo()->soONenDaCo() ==
                                 static_cast<int>(oCuaKhung(*dialog->banDo()->khung()).size()),
                             20000);
    test::savePicture(window_->grab().toImage(), QStringLiteral("cuoc-oto-cung-duong.png"));
    // The loop must end with the click: saving removes the dialog and its buttons, which the list
    // still points to.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Lưu")) {
            test::clickThroughWindow(button);
            break;
        }
    }
    QTRY_VERIFY(window_->findChild<ui::CungDuongDialog*>() == nullptr);
    // The quarry's route, shared by every material bought there, now has the six segments.
    const json::Value& saved = window_->session().store().hienTai();
    QCOMPARE(docCungDuong(saved.get("cuocOto").get("tuyen").get("nguon:Mỏ Hàm Rồng")).size(), 6U);
    // The cell is searched again at each try, so a sheet rebuilt in between cannot leave an
    // outdated position.
    QTRY_COMPARE(
        QString::fromStdString(luoi()->moHinh().o(routeCell()->row, routeCell()->column).gt),
        QStringLiteral("6 đoạn"));
    const QStringList again = test::menuOpenedBy(
        [&] { QTest::mouseClick(window, Qt::LeftButton, {}, cellPoint(*routeCell())); });
    QVERIFY2(!again.isEmpty() && again.front() == QStringLiteral("Sửa các đoạn đường"),
             qPrintable(again.join(u'|')));
}

void CuocOtoRoutesTest::rowMenuFindsByCoordinates()
{
    // Writes the source's coordinates straight to the store, so the dialog has something to show
    // in its field without an earlier search.
    window_->session().store().doi([](const json::Value& duAn) {
        return ghiToaDo(duAn, "nguon:Mỏ Hàm Rồng", "19.8560, 105.7920");
    });
    const auto name = test::findCell(luoi()->moHinh(),
                                     [](const sheets::O& cell) { return cell.gt == "Cát vàng"; });
    QVERIFY(name.has_value());
    // cellPoint gives a point in the window, but rightClick is given one in the viewport, so it is
    // mapped back.
    const QStringList entries = test::menuOpenedBy([&] {
        test::rightClick(
            luoi()->bang()->viewport(),
            luoi()->bang()->viewport()->mapFrom(luoi()->bang()->window(), cellPoint(*name)));
    });
    QVERIFY2(entries.contains(QStringLiteral("Sửa cung đường")) &&
                 entries.contains(QStringLiteral("Tìm cung đường theo tọa độ")),
             qPrintable(entries.join(u'|')));
    chooseInMenu(
        [&] {
            test::rightClick(
                luoi()->bang()->viewport(),
                luoi()->bang()->viewport()->mapFrom(luoi()->bang()->window(), cellPoint(*name)));
        },
        QStringLiteral("Tìm cung đường theo tọa độ"));
    QTRY_VERIFY(window_->findChild<ui::CungDuongDialog*>() != nullptr);
    auto* dialog = window_->findChild<ui::CungDuongDialog*>();
    // The window's focus, which the field has once the window is active again after the menu.
    QTRY_COMPARE(window_->focusWidget(), static_cast<QWidget*>(dialog->oToaDoNguon()));
    // The coordinates stored before are selected, for a paste to replace them.
    QCOMPARE(dialog->oToaDoNguon()->text(), QStringLiteral("19.8560, 105.7920"));
    QTRY_COMPARE(dialog->oToaDoNguon()->selectedText(), dialog->oToaDoNguon()->text());
    dialog->closeFrame();
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here as
// well; without it the test does not link.
QTEST_MAIN(CuocOtoRoutesTest)
#include "cuoc_oto_routes_test.moc"
