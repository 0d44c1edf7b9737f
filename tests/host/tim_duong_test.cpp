/*
 * Runs DichVuTimDuong against a local HTTPS peer that plays the routing server and compares the
 * road segments, or the failure text, with tables. One peer is started for the whole run, and the
 * path put into the service address picks how it behaves. A successful search takes two requests,
 * a route and then a trace of it, and the peer's request log shows how far a failing search got.
 * As that log keeps growing, tests note its size first and look at what came after. Trust in the
 * peer's certificate is renewed before each test, since one test drops it.
 */
#include <QDir>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "core/transport/polyline.h"
#include "core/transport/tim_duong.h"
#include "host/app_identity.h"
#include "host/tim_duong.h"
#include "tests/support/await.h"
#include "tests/support/https_peer.h"
#include "tests/support/road_network.h"
#include "tests/support/route_peer.h"

using namespace velor;
using namespace velor::host;
using velor::test::await;
using velor::test::HttpsPeer;
using namespace velor::test;

namespace {

// What found() expects of one road segment. The texts are compared exactly, so a length carries
// its decimal comma and a road class is a digit in text form.
struct Segment {
    QString ten;
    QString dai;
    QString loai;
    std::vector<DiemToaDo> hinh;  // checked when given
};

}  // namespace

// Lets a point travel as a QVariant through addColumn() and QFETCH().
Q_DECLARE_METATYPE(DiemToaDo)

class TimDuongTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void found_data();
    void found();
    void refused_data();
    void refused();
    void nothingListensThere();
    void untrustedServerIsNotAsked();
    void settingsGiveTheServiceAndTheTimeAllowed();

private:
    // Needs peer_, so it can be called only once initTestCase() has started the server.
    QString at(const char* mode) const { return peer_->url(QString::fromLatin1(mode)); }

    // Declared before peer_, so it is destroyed after it: the directory the peer was started on is
    // still there while the peer shuts down.
    QTemporaryDir home_;
    std::unique_ptr<HttpsPeer> peer_;
};

void TimDuongTest::initTestCase()
{
    QVERIFY(home_.isValid());
    // QSettings finds the user's files through XDG_CONFIG_HOME, so this has to come before the
    // first setting is read. Without it the settings test would remove and overwrite keys of
    // whoever runs it.
    qputenv("XDG_CONFIG_HOME", QDir(home_.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", QDir(home_.path()).filePath(QStringLiteral("cache")).toUtf8());
    applyIdentity();
    peer_ = velor::test::startRoutePeer(home_.path());
    QVERIFY2(peer_ != nullptr, "the routing test server did not start");
}

// Qt Test calls this before every test and every data row. It puts back the trust that
// untrustedServerIsNotAsked() takes away, whatever the order of the tests.
void TimDuongTest::init()
{
    peer_->trust();
}

// Lengths are rounded to one decimal: 4,93 km reads 4,9. In the second row 0,7 + 2,3 + 1,9 + 1,6 +
// 4,1 + 2,4 gives 13,0, which agrees with the 13,01 km of the whole way.
void TimDuongTest::found_data()
{
    QTest::addColumn<DiemToaDo>("from");
    QTest::addColumn<DiemToaDo>("to");
    QTest::addColumn<std::vector<Segment>>("expected");
    // The gravel service road (service_other 5 + 2, at most 6), then two trunk edges of QL1A
    // merged: 2,31 + 2,62 = 4,93 km, the first two of their names QL1A, AH1, Bà Triệu.
    QTest::newRow("merged trunk road")
        << kBenCat << kTrungTam
        << std::vector<Segment>{{QStringLiteral("Đường ra bến cát"),
                                 QStringLiteral("0,7"),
                                 QStringLiteral("6"),
                                 {kBenCat, {19.8540, 105.7915}, kCauHamRong}},
                                {QStringLiteral("QL1A, AH1"),
                                 QStringLiteral("4,9"),
                                 QStringLiteral("1"),
                                 {kCauHamRong, kBacThanhPho, kQuaBaTrieu, kTrungTam}}};
    // The shortest of the ways to the gravel pit (13,01 km, against 13,83 through the city
    // centre): a residential street (5), a secondary road (3) and an unnamed tertiary road on
    // compacted ground (4 + 1), named after its class.
    QTest::newRow("six classes")
        << kBenCat << kBaiSoi
        << std::vector<Segment>{
               {QStringLiteral("Đường ra bến cát"), QStringLiteral("0,7"), QStringLiteral("6"), {}},
               {QStringLiteral("QL1A, AH1"), QStringLiteral("2,3"), QStringLiteral("1"), {}},
               {QStringLiteral("Đường Nguyễn Trãi"),
                QStringLiteral("1,9"),
                QStringLiteral("2"),
                {}},
               {QStringLiteral("Phố Tản Đà"), QStringLiteral("1,6"), QStringLiteral("5"), {}},
               {QStringLiteral("Đường Hải Thượng Lãn Ông"),
                QStringLiteral("4,1"),
                QStringLiteral("3"),
                {}},
               {QStringLiteral("Đường huyện"),
                QStringLiteral("2,4"),
                QStringLiteral("5"),
                {{19.7700, 105.8000}, kBaiSoi}}};
}

void TimDuongTest::found()
{
    QFETCH(DiemToaDo, from);
    QFETCH(DiemToaDo, to);
    QFETCH(std::vector<Segment>, expected);
    // Earlier rows have already left requests in the shared log; mid(before) below cuts them off.
    const qsizetype before = peer_->requests().size();
    // The address ends in a slash here and has none in refused_data(). The request paths expected
    // below contain no double slash, so both spellings must work.
    DichVuTimDuong service(CauHinhTimDuong{at("valhalla/"), 30000});
    const KetQuaTimDuong answer = await(service.timDuong(from, to));
    QVERIFY2(answer.ok(), qPrintable(answer.loi()));
    const CungDuong& segments = answer.giaTri();
    // QCOMPARE leaves the function on a mismatch, so segments[i] stays in range in the loop.
    QCOMPARE(segments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DoanDuong& segment = segments[i];
        QCOMPARE(QString::fromStdString(segment.ten), expected[i].ten);
        QCOMPARE(QString::fromStdString(segment.dai), expected[i].dai);
        QCOMPARE(QString::fromStdString(segment.loai), expected[i].loai);
        // Lengths and classes from the routing server are estimates, and the segment has to say
        // so.
        QVERIFY(segment.uocTinh);
        // The shape comes as encoded polyline text. Decoding may give nothing, hence the test of
        // shape before its size; a line needs at least two points.
        const auto shape = giaiMaPolyline(segment.hinh);
        QVERIFY(shape && shape->size() >= 2);
        // Rows with an empty hinh skip this loop and ask only for a shape that decodes.
        for (std::size_t k = 0; k < expected[i].hinh.size(); ++k) {
            // The encoding stores rounded steps, so points are compared within 1e-6 degree, about
            // 0,1 m of latitude, and not for equality.
            QVERIFY(std::abs((*shape)[k].lat - expected[i].hinh[k].lat) < 1e-6);
            QVERIFY(std::abs((*shape)[k].lon - expected[i].hinh[k].lon) < 1e-6);
        }
    }
    // Exactly one route request followed by one trace request; a retry or a swapped order fails
    // here.
    QCOMPARE(peer_->requests().mid(before),
             (QStringList{QStringLiteral("/valhalla/route"),
                          QStringLiteral("/valhalla/trace_attributes")}));
}

// The mode is the path on the peer that produces the fault. The asked column tells which step
// failed: 1 when the route request ended the search, 2 when the trace after it did.
void TimDuongTest::refused_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<DiemToaDo>("to");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("asked");
    // Put before what goes wrong with the route request, whether the server's message or a
    // timeout. A route without legs and the failures of the trace step come without it.
    const QString first = QString::fromUtf8(kTienToLoiTuyen);
    QTest::newRow("island without a road to it")
        << QStringLiteral("valhalla") << kDaoHai << 30000
        << first + QStringLiteral("No path could be found for input") << 1;
    QTest::newRow("no road near the site")
        << QStringLiteral("valhalla") << kHaNoi << 30000
        << first + QStringLiteral("No suitable edges near location") << 1;
    QTest::newRow("server error in plain text")
        << QStringLiteral("hong") << kTrungTam << 30000
        << first + QStringLiteral("Máy chủ tìm đường báo lỗi 500") << 1;
    QTest::newRow("trace refused, its message alone")
        << QStringLiteral("hong-sau") << kTrungTam << 30000
        << QStringLiteral("Exact route match algorithm failed to find path") << 2;
    QTest::newRow("route without legs")
        << QStringLiteral("rong") << kTrungTam << 30000 << QString::fromUtf8(kKhongCoDuong) << 1;
    QTest::newRow("trace without edges") << QStringLiteral("khong-canh") << kTrungTam << 30000
                                         << QString::fromUtf8(kKhongCoDoan) << 2;
    // The two silent modes get 400 ms so that the timeout comes quickly; the other rows have 30
    // seconds, so a slow machine does not turn them into timeouts. The unanswered request still
    // counts as asked.
    QTest::newRow("route never answered") << QStringLiteral("treo") << kTrungTam << 400
                                          << first + QString::fromUtf8(kHetGioTimDuong) << 1;
    QTest::newRow("trace never answered") << QStringLiteral("treo-sau") << kTrungTam << 400
                                          << QString::fromUtf8(kHetGioTimDuong) << 2;
}

void TimDuongTest::refused()
{
    QFETCH(QString, mode);
    QFETCH(DiemToaDo, to);
    QFETCH(int, timeoutMs);
    QFETCH(QString, message);
    QFETCH(int, asked);
    const qsizetype before = peer_->requests().size();
    DichVuTimDuong service(CauHinhTimDuong{peer_->url(mode), timeoutMs});
    const KetQuaTimDuong answer = await(service.timDuong(kBenCat, to));
    QVERIFY(!answer.ok());
    QCOMPARE(answer.loi(), message);
    // For example, a refused trace must leave two new requests in the log and an island without a
    // road just one.
    QCOMPARE(peer_->requests().size() - before, asked);
}

void TimDuongTest::nothingListensThere()
{
    // A port that was free a moment ago, and a plain-http address the program never asks.
    QTcpServer probe;
    // No port is given, so the system picks a free one, which serverPort() then reports.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    // With the listener gone, a connection to this port is refused.
    probe.close();
    DichVuTimDuong closed(CauHinhTimDuong{QStringLiteral("https://127.0.0.1:%1").arg(port), 5000});
    const KetQuaTimDuong none = await(closed.timDuong(kBenCat, kTrungTam));
    QCOMPARE(none.loi(), QString::fromUtf8(kKhongKetNoiTimDuong));

    const qsizetype before = peer_->requests().size();
    const QString plain = QStringLiteral("http://127.0.0.1:%1/valhalla").arg(peer_->port());
    // A plain http address, an empty one and an https one without a host give the same failure
    // text, and the log must not grow.
    for (const QString& address : {plain, QString(), QStringLiteral("https://")}) {
        DichVuTimDuong service(CauHinhTimDuong{address, 5000});
        const KetQuaTimDuong answer = await(service.timDuong(kBenCat, kTrungTam));
        QCOMPARE(answer.loi(), QString::fromUtf8(kTimDuongKhongHttps));
    }
    QCOMPARE(peer_->requests().size(), before);
}

// A certificate that is not trusted reads the same as a closed port to the user:
// kKhongKetNoiTimDuong. forget() is static and its effect outlasts this test, until init() trusts
// the peer again.
void TimDuongTest::untrustedServerIsNotAsked()
{
    HttpsPeer::forget();
    DichVuTimDuong service(CauHinhTimDuong{at("valhalla"), 5000});
    const KetQuaTimDuong answer = await(service.timDuong(kBenCat, kTrungTam));
    QCOMPARE(answer.loi(), QString::fromUtf8(kKhongKetNoiTimDuong));
}

void TimDuongTest::settingsGiveTheServiceAndTheTimeAllowed()
{
    // Uses the same organisation and application names as the program, so cauHinhTimDuong() reads
    // what is written here.
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    settings.remove(QString::fromLatin1(kMayChuTimDuongKey));
    settings.remove(QString::fromLatin1(kThoiHanTimDuongKey));
    settings.sync();
    // With both keys removed, the built-in address and 30 seconds must come back.
    CauHinhTimDuong unset = cauHinhTimDuong();
    QCOMPARE(unset.diaChi, QString::fromLatin1(kMayChuTimDuongMacDinh));
    QCOMPARE(unset.thoiHanMs, 30000);

    settings.setValue(QString::fromLatin1(kMayChuTimDuongKey), at("valhalla"));
    settings.setValue(QString::fromLatin1(kThoiHanTimDuongKey), 250);
    settings.sync();
    CauHinhTimDuong set = cauHinhTimDuong();
    QCOMPARE(set.diaChi, at("valhalla"));
    QCOMPARE(set.thoiHanMs, 250);

    // A time that is no number of milliseconds leaves the 30 seconds.
    settings.setValue(QString::fromLatin1(kThoiHanTimDuongKey), QStringLiteral("nhanh"));
    // "nhanh" does not convert to a number, so the default must win over both the text and the 250
    // stored before.
    settings.sync();
    QCOMPARE(cauHinhTimDuong().thoiHanMs, 30000);
}

// Supplies a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TimDuongTest)
#include "tim_duong_test.moc"
