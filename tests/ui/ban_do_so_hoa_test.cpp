/*
 * Shows a route map widget fed by a local HTTPS server that answers both route searches and tile
 * requests, then judges it by grabbed pixels, label texts and the requests the server recorded.
 * The server is started once and shared by the tests, while each test builds its own map. The
 * usual path is to fetch segments with route(), build a widget with map(), hand it the two ends
 * and segments through datTuyen(), and poll until the background settles before grabbing. Here
 * dichVuNen() reads 0 for the first tile service, 1 for the second and 2 when both have failed.
 */
#include <QDir>
#include <QHelpEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "core/transport/ban_do_so_hoa.h"
#include "host/o_nen.h"
#include "host/tim_duong.h"
#include "tests/support/await.h"
#include "tests/support/https_peer.h"
#include "tests/support/pictures.h"
#include "tests/support/road_network.h"
#include "tests/support/route_peer.h"
#include "tests/support/window_input.h"
#include "tests/ui/test_folders.h"
#include "ui/app_setup.h"
#include "ui/ban_do_so_hoa.h"

using namespace velor;
using velor::test::await;
using velor::test::HttpsPeer;
using namespace velor::test;

namespace {

// The ground colours the tile server paints for each service.
const QColor kOsmGround(242, 239, 233);
// Differs from the first service's ground in every channel, so a single pixel tells which
// service's tiles were drawn.
const QColor kEsriGround(225, 232, 240);

// Matches the caption exactly, so a changed caption gives null. Hidden buttons are found too,
// which lets a test check that one is not visible.
QPushButton* button(QWidget* in, const QString& text)
{
    for (QPushButton* found : in->findChildren<QPushButton*>()) {
        if (found->text() == text) {
            return found;
        }
    }
    return nullptr;
}

// Rounds to the nearest pixel because the projected position is fractional, while grabbed images
// are read at whole pixels.
QPoint frame(const KhungNhin& khung, DiemToaDo at)
{
    const DiemPx px = trenKhung(khung, at);
    return QPoint(static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)));
}

// The point a third of the way along an edge of a segment's shape (the first by default).
QPoint onSegment(const KhungNhin& khung, const DoanDuong& doan, std::size_t edge = 0)
{
    // The segment must carry a decodable shape with at least edge + 2 points; typed segments,
    // which have none, cannot be passed here.
    const std::vector<DiemToaDo> shape = *giaiMaPolyline(doan.hinh);
    const DiemPx a = trenKhung(khung, shape[edge]);
    const DiemPx b = trenKhung(khung, shape[edge + 1]);
    // With ends at x = 100 and x = 130 this gives 110, a point inside the edge and clear of both
    // vertices.
    return QPoint(static_cast<int>(std::lround(a.x + (b.x - a.x) / 3)),
                  static_cast<int>(std::lround(a.y + (b.y - a.y) / 3)));
}

}  // namespace

class BanDoSoHoaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tilesOfTheFirstService();
    void failingTilesGoToTheNextService();
    void whenEveryServiceFailsTheSketchStays();
    void textsWithoutShapes();
    void clickSelectsDragPansButtonsZoom();
    void tooltipShowsNamesAsPlainText();

private:
    CungDuong route(DiemToaDo from, DiemToaDo to);
    std::unique_ptr<ui::BanDoSoHoa> map(const char* osm, const char* esri);
    // Made for polling: it turns true once the widget holds as many tiles as its current frame
    // covers. The count does not tell which service they came from.
    bool tilesDrawn(const ui::BanDoSoHoa& shown) const
    {
        // Without a frame there is nothing to count, and the test on the left keeps the empty
        // value from being dereferenced.
        return shown.khung() &&
               shown.soONenDaCo() == static_cast<int>(oCuaKhung(*shown.khung()).size());
    }

    // Declared before the server so that it is destroyed after it: the server was started on this
    // folder's path.
    test::TestFolders folders_;
    std::unique_ptr<HttpsPeer> peer_;
    int caches_ = 0;
};

void BanDoSoHoaTest::initTestCase()
{
    // Set before the application is prepared, so that a cache location looked up from then on
    // falls inside the test folder.
    qputenv("XDG_CACHE_HOME", QDir(folders_.path()).filePath(QStringLiteral("cache")).toUtf8());
    ui::prepareApplication(*qApp);
    peer_ = test::startRoutePeer(folders_.path());
    // A failure here makes Qt Test skip the test functions, so they can use peer_ without checking
    // it.
    QVERIFY2(peer_ != nullptr, "the routing and tile test server did not start");
    peer_->trust();
}

CungDuong BanDoSoHoaTest::route(DiemToaDo from, DiemToaDo to)
{
    host::DichVuTimDuong service(
        host::CauHinhTimDuong{peer_->url(QStringLiteral("valhalla")), 30000});
    const host::KetQuaTimDuong found = await(service.timDuong(from, to));
    // A failed search becomes an empty route rather than a failure at this point; the first test
    // would then see a size other than 6.
    return found.ok() ? found.giaTri() : CungDuong{};
}

// The two paths have different forms: the first is a plain prefix, requested as prefix/z/x/y.png,
// while the second is a template whose placeholders set the order.
std::unique_ptr<ui::BanDoSoHoa> BanDoSoHoaTest::map(const char* osm, const char* esri)
{
    host::CauHinhONen cauHinh;
    cauHinh.diaChi = peer_->url(QString::fromLatin1(osm));
    // A cache of its own for every map, so that no map finds another's tiles.
    cauHinh.thuMuc = QDir(folders_.path()).filePath(QStringLiteral("o-nen-%1").arg(++caches_));
    auto shown = std::make_unique<ui::BanDoSoHoa>(std::make_shared<host::DichVuONen>(cauHinh),
                                                  peer_->url(QString::fromLatin1(esri)));
    shown->show();
    return shown;
}

void BanDoSoHoaTest::tilesOfTheFirstService()
{
    const CungDuong segments = route(kBenCat, kBaiSoi);
    QCOMPARE(segments.size(), 6U);
    auto shown = map("o", "esri/tile/{z}/{y}/{x}");
    shown->datTuyen(kBenCat, kBaiSoi, segments);
    // The frame is already there when datTuyen() returns, before the wait for tiles.
    QCOMPARE(shown->khung()->zoom, 12);
    QTRY_VERIFY_WITH_TIMEOUT(tilesDrawn(*shown), 20000);
    QCOMPARE(shown->dichVuNen(), 0);
    QCOMPARE(shown->banQuyen(), QStringLiteral("© Người đóng góp OpenStreetMap"));
    QCOMPARE(shown->thongBao(), QString());
    const QImage picture = shown->grab().toImage();
    test::savePicture(picture, QStringLiteral("ban-do-osm.png"));
    // The ground of the tiles at the bottom left, away from the route, the marks and the scale.
    QCOMPARE(picture.pixelColor(60, 300), kOsmGround);
    // A long segment's line in its class's colour: "Đường Hải Thượng Lãn Ông", L3.
    QCOMPARE(segments[4].loai, std::string("3"));
    QCOMPARE(picture.pixelColor(onSegment(*shown->khung(), segments[4])), ui::mauLoaiDuong(3));
    // The gravel service road (L6), on its second edge, clear of the source's mark.
    QCOMPARE(picture.pixelColor(onSegment(*shown->khung(), segments[0], 1)), ui::mauLoaiDuong(6));
    // Exactly one request for each visible tile: grabbing the widget paints it again, and that
    // must not fetch tiles it already holds.
    for (const ONenTrenKhung& tile : oCuaKhung(*shown->khung())) {
        QCOMPARE(peer_->requests().count(
                     QStringLiteral("/o/%1/%2/%3.png").arg(tile.z).arg(tile.x).arg(tile.y)),
                 1);
    }
}

void BanDoSoHoaTest::failingTilesGoToTheNextService()
{
    const CungDuong segments = route(kBenCat, kBaiSoi);
    auto shown = map("o-hong", "esri/tile/{z}/{y}/{x}");
    shown->datTuyen(kBenCat, kBaiSoi, segments);
    // Both conditions are needed, since the tile count alone would not show that the second
    // service supplied them.
    QTRY_VERIFY_WITH_TIMEOUT(shown->dichVuNen() == 1 && tilesDrawn(*shown), 20000);
    QCOMPARE(shown->banQuyen(), QStringLiteral("© Esri, HERE, Garmin, © OpenStreetMap"));
    const QImage picture = shown->grab().toImage();
    test::savePicture(picture, QStringLiteral("ban-do-esri.png"));
    QCOMPARE(picture.pixelColor(60, 300), kEsriGround);
    const ONenTrenKhung first = oCuaKhung(*shown->khung()).front();
    // This service takes the row before the column: a tile with z 12, x 3, y 5 is requested as
    // /esri/tile/12/5/3.
    QVERIFY(peer_->requests().contains(
        QStringLiteral("/esri/tile/%1/%2/%3").arg(first.z).arg(first.y).arg(first.x)));
    QVERIFY(!button(shown.get(), QStringLiteral("Thử lại"))->isVisible());
}

void BanDoSoHoaTest::whenEveryServiceFailsTheSketchStays()
{
    const CungDuong segments = route(kBenCat, kBaiSoi);
    auto shown = map("o-hong", "o-hong/esri/{z}/{x}/{y}");
    shown->datTuyen(kBenCat, kBaiSoi, segments);
    // Waits on the service index alone, because with both services failing the tile count can
    // never be reached.
    QTRY_COMPARE_WITH_TIMEOUT(shown->dichVuNen(), 2, 20000);
    QPushButton* again = button(shown.get(), QStringLiteral("Thử lại"));
    QVERIFY(again && again->isVisible());
    QCOMPARE(shown->banQuyen(), QString());
    const QImage picture = shown->grab().toImage();
    test::savePicture(picture, QStringLiteral("ban-do-khong-nen.png"));
    // The sketch is still drawn over a plain ground.
    QCOMPARE(picture.pixelColor(60, 300), QColor(0xe9, 0xec, 0xef));
    QCOMPARE(picture.pixelColor(onSegment(*shown->khung(), segments[4])), ui::mauLoaiDuong(3));

    const ONenTrenKhung first = oCuaKhung(*shown->khung()).front();
    const QString firstTile =
        QStringLiteral("/o-hong/%1/%2/%3.png").arg(first.z).arg(first.x).arg(first.y);
    // Counted before the click, as the first failed attempt has already asked for this tile; only
    // a rise proves that the button asks again.
    const qsizetype before = peer_->requests().count(firstTile);
    test::clickThroughWindow(again);
    // Must come before the wait on the index, which still reads 2 from the first attempt and could
    // pass at once.
    QTRY_VERIFY_WITH_TIMEOUT(peer_->requests().count(firstTile) > before, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(shown->dichVuNen(), 2, 20000);
}

void BanDoSoHoaTest::textsWithoutShapes()
{
    auto shown = map("o", "esri/tile/{z}/{y}/{x}");
    QCOMPARE(
        shown->thongBao(),
        QStringLiteral("Dán tọa độ nguồn mua và công trình, bấm Tìm cung đường để vẽ sơ họa."));
    // No frame exists until datTuyen() is called, so there is nothing to zoom.
    QVERIFY(!shown->khung());
    QVERIFY(!button(shown.get(), QStringLiteral("Phóng to"))->isEnabled());
    // Typed segments have no shape: the two ends joined by a straight line.
    shown->datTuyen(kBenCat, kBaiSoi, CungDuong{{"QL1A", "12", "3", false, ""}});
    QCOMPARE(shown->thongBao(),
             QStringLiteral("Chưa có hình tuyến. Bấm Tìm cung đường để vẽ từng đoạn."));
    QTRY_VERIFY_WITH_TIMEOUT(tilesDrawn(*shown), 20000);
    const QImage picture = shown->grab().toImage();
    test::savePicture(picture, QStringLiteral("ban-do-duong-thang.png"));
    const QPoint a = frame(*shown->khung(), kBenCat);
    const QPoint b = frame(*shown->khung(), kBaiSoi);
    // Between a third and half of the way, dashes of the line (of 12 with gaps of 6) and its gaps.
    int dash = 0;
    int gap = 0;
    // Takes 41 samples from 1/3 to 1/3 + 40/240 = 1/2 of the way. A pixel that is not exactly the
    // line's colour counts as gap, blended dash edges included.
    for (int step = 0; step <= 40; ++step) {
        const QPoint along = a + (b - a) * (1.0 / 3 + step / 240.0);
        (picture.pixelColor(along) == QColor(0x49, 0x50, 0x57) ? dash : gap) += 1;
    }
    // Dashes of 12 in a period of 18 would give about 27 dash samples and 14 gaps; the lower
    // bounds leave room for rounding and blended pixels, yet a solid or absent line fails.
    QVERIFY2(dash > 10 && gap > 3, qPrintable(QStringLiteral("%1 %2").arg(dash).arg(gap)));
}

void BanDoSoHoaTest::clickSelectsDragPansButtonsZoom()
{
    const CungDuong segments = route(kBenCat, kBaiSoi);
    auto shown = map("o", "esri/tile/{z}/{y}/{x}");
    shown->datTuyen(kBenCat, kBaiSoi, segments);
    // A copy, so later checks compare with the first fitted view while the widget's own frame
    // moves.
    const KhungNhin fitted = *shown->khung();
    QSignalSpy chosen(shown.get(), &ui::BanDoSoHoa::doanDuocChon);
    QWindow* window = test::windowOf(shown.get());
    QTest::mouseClick(window, Qt::LeftButton, {}, onSegment(fitted, segments[4]));
    QCOMPARE(chosen.size(), 1);
    // The signal carries the segment's index counted from zero.
    QCOMPARE(chosen.front().front().value<std::size_t>(), 4U);
    QTest::mouseClick(window, Qt::LeftButton, {}, onSegment(fitted, segments[1]));
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.back().front().value<std::size_t>(), 1U);

    // A drag by (30, -20) moves the picture with the pointer and selects nothing.
    const QPoint from = onSegment(fitted, segments[4]);
    // The drag starts on a segment, so treating it as a click would raise the signal count to 3.
    // Both moves are offsets from the press point: the total shift must be 30, not 10 + 30.
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, from + QPoint(10, -5));
    QTest::mouseMove(window, from + QPoint(30, -20));
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(30, -20));
    QCOMPARE(chosen.size(), 2);
    // The centre goes against the pointer: dragging right by 30 lowers x by 30, and dragging up by
    // 20 raises y by 20.
    QCOMPARE(shown->khung()->tam.x, fitted.tam.x - 30);
    QCOMPARE(shown->khung()->tam.y, fitted.tam.y + 20);
    // A renamed segment keeps the view moved to; another site fits the view again.
    CungDuong renamed = segments;
    renamed[2].ten = "Đường Nguyễn Trãi (mới)";
    renamed[2].dai = "2";
    shown->datTuyen(kBenCat, kBaiSoi, renamed);
    QCOMPARE(shown->khung()->tam.x, fitted.tam.x - 30);
    shown->datTuyen(kBenCat, kKhoVatLieu, renamed);
    QVERIFY(shown->khung()->tam.x != fitted.tam.x - 30);
    shown->datTuyen(kBenCat, kBaiSoi, segments);
    QCOMPARE(shown->khung()->tam.x, fitted.tam.x);

    // Moves the view away again, so that the fit button has something to undo.
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, from + QPoint(10, -5));
    QTest::mouseMove(window, from + QPoint(30, -20));
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(30, -20));
    test::clickThroughWindow(button(shown.get(), QStringLiteral("Vừa tuyến")));
    QCOMPARE(shown->khung()->tam.x, fitted.tam.x);
    test::clickThroughWindow(button(shown.get(), QStringLiteral("Phóng to")));
    QCOMPARE(shown->khung()->zoom, fitted.zoom + 1);
    // The centre is kept in pixels of the current zoom, so one level in doubles it: 1000 becomes
    // 2000. Two levels out from there leave half the fitted value.
    QCOMPARE(shown->khung()->tam.x, fitted.tam.x * 2);
    test::clickThroughWindow(button(shown.get(), QStringLiteral("Thu nhỏ")));
    test::clickThroughWindow(button(shown.get(), QStringLiteral("Thu nhỏ")));
    QCOMPARE(shown->khung()->zoom, fitted.zoom - 1);
    QCOMPARE(shown->khung()->tam.y, fitted.tam.y / 2);
}

void BanDoSoHoaTest::tooltipShowsNamesAsPlainText()
{
    const CungDuong segments = route(kBenCat, kKhoVatLieu);
    QVERIFY(!segments.empty());
    // The server's name holds markup and an ampersand, without which the escaping check below
    // would prove nothing.
    QCOMPARE(segments.back().ten, std::string("Ngõ <b>5</b> & kho"));
    auto shown = map("o", "esri/tile/{z}/{y}/{x}");
    shown->datTuyen(kBenCat, kKhoVatLieu, segments);
    const QPoint at = onSegment(*shown->khung(), segments.back());
    // Sent straight to the widget, which avoids depending on pointer hovering and the tooltip
    // delay.
    QHelpEvent help(QEvent::ToolTip, at, shown->mapToGlobal(at));
    QCoreApplication::sendEvent(shown.get(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    const QString shownTip = QToolTip::text();
    // The tooltip numbers segments from one, so the last one's number equals the size of the
    // route, unlike the index in the selection signal.
    QVERIFY2(
        shownTip.contains(QStringLiteral("Đoạn %1. Ngõ &lt;b&gt;5&lt;/b&gt; &amp; kho: 1,2 km, L5")
                              .arg(segments.size())),
        qPrintable(shownTip));
    // The tooltip belongs to the whole application, not to this map, so it is dismissed before the
    // test ends.
    QToolTip::hideText();
}

QTEST_MAIN(BanDoSoHoaTest)
#include "ban_do_so_hoa_test.moc"
