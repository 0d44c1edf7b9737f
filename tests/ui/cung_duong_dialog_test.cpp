// The route dialog over a real window: coordinates typed through the window, "Tìm cung đường"
// against the loopback routing server (tests/support/route_peer.py), the segments replacing the
// table and the sketch map opening with its tiles, the total per band, "Lưu" as one undo step,
// "Hủy" leaving the document alone, and a routing failure shown in the hint line.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/document/json.h"
#include "host/o_nen.h"
#include "host/tim_duong.h"
#include "test_folders.h"
#include "tests/support/https_peer.h"
#include "tests/support/pictures.h"
#include "tests/support/route_peer.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/ban_do_so_hoa.h"
#include "ui/cung_duong_dialog.h"
#include "ui/document_store.h"

using namespace velor;
using velor::test::HttpsPeer;

namespace {

// The cement has no route yet; the sands share their quarry's.
const char* const kProject = R"({"dinhDang":"du-toan/1","ten":"Nhà A","hangMuc":[],"cuocOto":{
    "dong":{"VL1":{"nguon":"Mỏ Hàm Rồng"},"VL3":{}},
    "tuyen":{"nguon:Mỏ Hàm Rồng":[{"ten":"QL1A","dai":"12","loai":"3","uocTinh":false}]},
    "toaDo":{"congTrinh":"19.7650, 105.8200"}}})";

// Parsed anew for every call, so each test gets a document that no other test has changed.
json::Value project()
{
    return *json::parse(kProject).value;
}

// The codes match the keys under "dong" in kProject. VL1 names a quarry and so uses the route
// stored under "nguon:Mỏ Hàm Rồng"; VL3 names none, and its route is saved under "vl:VL3".
std::vector<DongCuocOto> rows()
{
    DongCuocOto sand;
    sand.ma = "VL1";
    sand.ten = "Cát vàng";
    DongCuocOto cement;
    cement.ma = "VL3";
    cement.ten = "Xi măng PCB30";
    return {sand, cement};
}

// Compares the whole label and returns null if no button carries it.
QPushButton* footerButton(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

void typeIntoField(QLineEdit* field, const QString& text)
{
    // Keys go to the window and from there to the focused widget, so the field needs the focus
    // before anything is typed.
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // With the old text selected, typing replaces it instead of adding to it.
    field->selectAll();
    test::typeInto(test::windowOf(field), text);
}

}  // namespace

// One routing server runs for the whole class, while each test gets its own window and document
// store. A test opens the dialog for one material, drives it through the window, and checks its
// widgets and what reached the store.
class CungDuongDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newRouteStartsWithOneEmptySegment();
    void foundRouteReplacesTheTableAndIsSaved();
    void typedSegmentsAndCancel();
    void routingFailureShownInTheHint();

private:
    ui::CungDuongDialog* open(std::string_view ma);
    void route(const char* mode);

    test::TestFolders folders_;
    std::unique_ptr<HttpsPeer> peer_;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<ui::DocumentStore> store_;
};

void CungDuongDialogTest::initTestCase()
{
    // On Linux Qt takes the cache folder from this variable. It is set first of all, so that map
    // tiles are kept in the test's own folder and none come from the user's cache.
    qputenv("XDG_CACHE_HOME", QDir(folders_.path()).filePath(QStringLiteral("cache")).toUtf8());
    ui::prepareApplication(*qApp);
    // Null when the server did not start; stopping here is clearer than letting every search run
    // into its time limit.
    peer_ = test::startRoutePeer(folders_.path());
    QVERIFY2(peer_ != nullptr, "the routing and tile test server did not start");
    route("valhalla");
}

// The mode chooses how the server answers: "valhalla" gives the six-segment route and "hong" an
// error 500.
void CungDuongDialogTest::route(const char* mode)
{
    test::useRoutePeer(*peer_, QString::fromLatin1(mode));
}

void CungDuongDialogTest::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(1400, 900);
    window_->show();
    // Clicks, keys and focus all go through this window, so it has to be on screen before a test
    // begins.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // A new store has no undo steps, which typedSegmentsAndCancel() relies on when it checks that
    // there is nothing to undo.
    store_ = std::make_unique<ui::DocumentStore>(project());
}

void CungDuongDialogTest::cleanup()
{
    store_.reset();
    window_.reset();
    // routingFailureShownInTheHint() switches the server to errors; setting the mode here brings
    // it back even if that test stops early.
    route("valhalla");
}

ui::CungDuongDialog* CungDuongDialogTest::open(std::string_view ma)
{
    // The parent window owns the dialog and deletes it if the dialog has not gone by then.
    auto* dialog = new ui::CungDuongDialog(window_.get(), *store_,
                                           moHopCungDuong(store_->hienTai(), rows(), ma));
    // open() returns at once, unlike exec(), so the test can go on to work the dialog.
    dialog->open();
    return dialog;
}

void CungDuongDialogTest::newRouteStartsWithOneEmptySegment()
{
    ui::CungDuongDialog* dialog = open("VL3");
    QCOMPARE(dialog->bang()->rowCount(), 1);
    // Columns of the table as the tests use them: 1 the name, 2 the length, 3 the road class, 4 a
    // check box and 5 the button that removes the row.
    auto* kind = qobject_cast<QComboBox*>(dialog->bang()->cellWidget(0, 3));
    QCOMPARE(kind->currentText(), QStringLiteral("L3 (hệ số 1)"));
    QCOMPARE(kind->count(), 6);
    QCOMPARE(dialog->dongTong()->text(),
             QStringLiteral("Tổng 0 km. Quy đổi theo bậc: ≤1 km 0; ≤10 km 0; ≤60 km 0; >60 km 0."));
    QCOMPARE(dialog->diemNguon()->text(), QStringLiteral("Chưa đọc được tọa độ"));
    QCOMPARE(dialog->diemCongTrinh()->text(),
             QStringLiteral("Vĩ độ 19,765000; kinh độ 105,820000"));
    // The site's point can be read from the document but the source's cannot, and a search needs
    // both.
    QVERIFY(!dialog->nutTim()->isEnabled());
    QVERIFY(dialog->banDo()->isHidden());
    QCOMPARE(dialog->nutBanDo()->text(), QStringLiteral("Bản đồ sơ họa"));
    test::clickThroughWindow(dialog->nutBanDo());
    QVERIFY(dialog->banDo()->isVisible());
    QCOMPARE(dialog->nutBanDo()->text(), QStringLiteral("Ẩn bản đồ sơ họa"));
    QCOMPARE(dialog->banDo()->thongBao(),
             QStringLiteral("Chưa có hình tuyến. Bấm Tìm cung đường để vẽ từng đoạn."));
    dialog->closeFrame();
}

void CungDuongDialogTest::foundRouteReplacesTheTableAndIsSaved()
{
    ui::CungDuongDialog* dialog = open("VL3");
    typeIntoField(dialog->oToaDoNguon(), QStringLiteral("19.8560, 105.7920"));
    QCOMPARE(dialog->diemNguon()->text(), QStringLiteral("Vĩ độ 19,856000; kinh độ 105,792000"));
    QVERIFY(dialog->nutTim()->isEnabled());
    // Return in the coordinate field starts the search, without a click on the button.
    test::press(test::windowOf(dialog), Qt::Key_Return);
    // Checked straight after the key press, before the event loop can deliver the server's answer.
    QCOMPARE(dialog->nutTim()->text(), QStringLiteral("Đang tìm"));
    QVERIFY(!dialog->nutTim()->isEnabled());
    // The answer comes over the network, so the row count is polled for up to 20 seconds. Six rows
    // mean that the empty segment was replaced and not kept in front.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->bang()->rowCount(), 6, 20000);
    QCOMPARE(dialog->nutTim()->text(), QStringLiteral("Tìm cung đường"));
    QVERIFY(dialog->banDo()->isVisible());
    QCOMPARE(dialog->nutBanDo()->text(), QStringLiteral("Ẩn bản đồ sơ họa"));
    const QStringList names{
        QStringLiteral("Đường ra bến cát"),         QStringLiteral("QL1A, AH1"),
        QStringLiteral("Đường Nguyễn Trãi"),        QStringLiteral("Phố Tản Đà"),
        QStringLiteral("Đường Hải Thượng Lãn Ông"), QStringLiteral("Đường huyện")};
    const QStringList classes{QStringLiteral("L6"), QStringLiteral("L1"), QStringLiteral("L2"),
                              QStringLiteral("L5"), QStringLiteral("L3"), QStringLiteral("L5")};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(qobject_cast<QLineEdit*>(dialog->bang()->cellWidget(i, 1))->text(), names[i]);
        // The space after the class makes the comparison cover the whole class name, as in "L3 (hệ
        // số 1)".
        QVERIFY(qobject_cast<QComboBox*>(dialog->bang()->cellWidget(i, 3))
                    ->currentText()
                    .startsWith(classes[i] + u' '));
        QVERIFY(qobject_cast<QCheckBox*>(dialog->bang()->cellWidget(i, 4))->isChecked());
    }
    // 0,7 L6 + 0,3 of 2,3 L1 in the first km: 1,26 + 0,171; then 2 × 0,57 + 1,9 × 0,68 + 1,6 × 1,5
    // + 3,5 × 1 up to 10 km; 0,6 × 1 + 2,4 × 1,5 beyond.
    QCOMPARE(dialog->dongTong()->text(),
             QStringLiteral("Tổng 13,000 km. Quy đổi theo bậc: ≤1 km 1,431; ≤10 km 8,332; ≤60 km "
                            "4,200; >60 km 0."));
    // Waits until there are as many tiles as the visible frame needs, so the picture below is not
    // taken with gaps. The frame is read again on each try, as it may still change.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->banDo()->soONenDaCo() ==
                                 static_cast<int>(oCuaKhung(*dialog->banDo()->khung()).size()),
                             20000);
    test::savePicture(dialog->box()->grab().toImage(), QStringLiteral("hop-cung-duong.png"));

    // A copy, because saving changes the store's current document.
    const json::Value before = store_->hienTai();
    test::clickThroughWindow(footerButton(dialog, QStringLiteral("Lưu")));
    const json::Value& saved = store_->hienTai();
    const CungDuong stored = docCungDuong(saved.get("cuocOto").get("tuyen").get("vl:VL3"));
    QCOMPARE(stored.size(), 6U);
    QCOMPARE(QString::fromStdString(stored[4].ten), names[4]);
    // The length stays text with a decimal comma, as the table shows it.
    QCOMPARE(stored[4].dai, std::string("4,1"));
    // The shape of the segment is saved along with its name and length.
    QVERIFY(!stored[4].hinh.empty());
    // The coordinates are kept as they were typed, not in the six-decimal form of the line that
    // shows them.
    QCOMPARE(saved.get("cuocOto").get("toaDo").get("vl:VL3").stringOr(),
             std::string_view("19.8560, 105.7920"));
    QCOMPARE(saved.get("cuocOto").get("toaDo").get("congTrinh").stringOr(),
             std::string_view("19.7650, 105.8200"));
    // One undo step gives the document before back.
    store_->hoanTac();
    QVERIFY(store_->hienTai() == before);
}

void CungDuongDialogTest::typedSegmentsAndCancel()
{
    // VL1 opens with its quarry's stored route, one segment of 12 km.
    ui::CungDuongDialog* dialog = open("VL1");
    QCOMPARE(dialog->bang()->rowCount(), 1);
    auto* length = qobject_cast<QLineEdit*>(dialog->bang()->cellWidget(0, 2));
    QCOMPARE(length->text(), QStringLiteral("12"));
    typeIntoField(length, QStringLiteral("5"));
    auto* kind = qobject_cast<QComboBox*>(dialog->bang()->cellWidget(0, 3));
    kind->setCurrentIndex(4);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the signal is sent by hand for the dialog to see the change.
    emit kind->activated(4);
    test::clickThroughWindow(dialog->nutThemDoan());
    QCOMPARE(dialog->bang()->rowCount(), 2);
    typeIntoField(qobject_cast<QLineEdit*>(dialog->bang()->cellWidget(1, 2)), QStringLiteral("70"));
    auto* second = qobject_cast<QComboBox*>(dialog->bang()->cellWidget(1, 3));
    second->setCurrentIndex(1);
    // With L5 at 1,5 and L2 at 0,68, the first km gives 1,5; the next nine give 4 × 1,5 + 5 × 0,68
    // = 9,4; the next fifty 50 × 0,68 = 34; and the last fifteen 15 × 0,68 = 10,2. A segment that
    // crosses a band limit is split there.
    emit second->activated(1);
    // 5 km L5 then 70 km L2.
    QCOMPARE(dialog->dongTong()->text(),
             QStringLiteral("Tổng 75,000 km. Quy đổi theo bậc: ≤1 km 1,500; ≤10 km 9,400; ≤60 km "
                            "34,000; >60 km 10,200."));
    test::clickThroughWindow(qobject_cast<QToolButton*>(dialog->bang()->cellWidget(0, 5)));
    QCOMPARE(dialog->bang()->rowCount(), 1);
    // The first row was removed, so the segment of 70 km has moved to the front.
    QCOMPARE(dialog->doan().front().dai, std::string("70"));

    const json::Value before = store_->hienTai();
    test::clickThroughWindow(footerButton(dialog, QStringLiteral("Hủy")));
    QVERIFY(store_->hienTai() == before);
    // An unchanged document is not enough: cancelling must not leave an undo step behind either.
    QVERIFY(!store_->coTheHoanTac());
}

void CungDuongDialogTest::routingFailureShownInTheHint()
{
    // Set before the search starts, so that its request gets the error.
    route("hong");
    ui::CungDuongDialog* dialog = open("VL1");
    typeIntoField(dialog->oToaDoNguon(), QStringLiteral("19.8560, 105.7920"));
    test::clickThroughWindow(dialog->nutTim());
    QTRY_COMPARE_WITH_TIMEOUT(dialog->goiY()->text(),
                              QStringLiteral("Không tìm được đường: Máy chủ tìm đường báo lỗi 500"),
                              20000);
    // The hint can carry text that describes a server's failure, so it must not be read as markup.
    QCOMPARE(dialog->goiY()->textFormat(), Qt::PlainText);
    // The table keeps the route typed before.
    QCOMPARE(dialog->bang()->rowCount(), 1);
    QCOMPARE(qobject_cast<QLineEdit*>(dialog->bang()->cellWidget(0, 1))->text(),
             QStringLiteral("QL1A"));
    // The button comes back after a failure, so the user can try again.
    QVERIFY(dialog->nutTim()->isEnabled());
    dialog->closeFrame();
}

QTEST_MAIN(CungDuongDialogTest)
#include "cung_duong_dialog_test.moc"
