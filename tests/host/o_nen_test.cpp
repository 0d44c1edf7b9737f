/*
 * Drives DichVuONen against a local HTTPS server and checks three things: the answer, the requests
 * that reached the server, and the files left in the cache folder. A case builds its own service
 * from config(), whose argument becomes the first part of the request path and so picks how the
 * server behaves, then waits for the future with await(). initTestCase() has to redirect the
 * config and cache folders before anything reads them, and then starts the one server that the
 * cases share. Its request log grows over the whole run, so a case that counts requests either
 * asks for a tile no other case uses or compares with a count taken beforehand.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "host/app_identity.h"
#include "host/o_nen.h"
#include "tests/support/await.h"
#include "tests/support/https_peer.h"
#include "tests/support/road_network.h"
#include "tests/support/route_peer.h"

using namespace velor::host;
using velor::test::await;
using velor::test::HttpsPeer;

namespace {

const QString kPrefix = QStringLiteral("data:image/png;base64,");

// Cuts off the first 22 characters by length alone, without comparing them with kPrefix. A test
// that cares about the picture type has to check the prefix itself, as fetchedTileIsKept() does.
QByteArray bytesOf(const QString& dataAddress)
{
    return QByteArray::fromBase64(dataAddress.mid(kPrefix.size()).toLatin1());
}

// A PNG's size from its header (the host has no picture library to open it with).
QSize pngSize(const QByteArray& png)
{
    // The 8-byte signature is followed by a 4-byte length, so the chunk type sits at 12, the width
    // at 16 and the height at 20. 24 bytes are therefore the least that word() can read from.
    // Anything else gives an invalid QSize, which never equals an expected size.
    if (!png.startsWith("\x89PNG\r\n\x1a\n") || png.size() < 24 || png.mid(12, 4) != "IHDR") {
        return {};
    }
    // PNG numbers are big-endian. The uchar casts keep bytes of 0x80 and above from turning
    // negative where char is signed. Bytes 00 00 01 00 give 1 << 8 = 256.
    const auto word = [&](int at) {
        return int((uchar(png[at]) << 24) | (uchar(png[at + 1]) << 16) | (uchar(png[at + 2]) << 8) |
                   uchar(png[at + 3]));
    };
    return QSize(word(16), word(20));
}

// Paths are relative to the folder and use '/', as in "12/3251/1797.png". A folder that does not
// exist gives an empty list, so "nothing was kept" can be tested whether or not the service
// created it.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(folder).relativeFilePath(it.next());
    }
    // The iterator promises no order, and the tests compare whole lists.
    files.sort();
    return files;
}

}  // namespace

class ONenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fetchedTileIsKept();
    void cachedTileAsksNothing();
    void refusedTiles_data();
    void refusedTiles();
    void badAnswers_data();
    void badAnswers();
    void failedTileIsAskedAgain();
    void oneRequestPerTileAtATime();
    void anotherServiceStraightFromItsAddress();
    void settingsGiveTheServices();

private:
    // Reads cache_, so it gives the right folder only once init() has run for the current case.
    CauHinhONen config(const char* mode) const
    {
        CauHinhONen cauHinh;
        cauHinh.diaChi = peer_->url(QString::fromLatin1(mode));
        cauHinh.thuMuc = cache_;
        return cauHinh;
    }
    // Counts exact matches over the whole run, not just the current case.
    int asked(const QString& path) const { return int(peer_->requests().count(path)); }

    // Declared before peer_ and so destroyed after it: the server is gone before the folder it was
    // started with is deleted.
    QTemporaryDir home_;
    QString cache_;
    std::unique_ptr<HttpsPeer> peer_;
};

void ONenTest::initTestCase()
{
    QVERIFY(home_.isValid());
    // Both variables must be set before settings or cache paths are looked up, or the tests would
    // read and write the real user's files. settingsGiveTheServices() checks the resulting cache
    // path.
    qputenv("XDG_CONFIG_HOME", QDir(home_.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", QDir(home_.path()).filePath(QStringLiteral("cache")).toUtf8());
    applyIdentity();
    peer_ = velor::test::startRoutePeer(home_.path());
    QVERIFY2(peer_ != nullptr, "the tile test server did not start");
    peer_->trust();
}

void ONenTest::init()
{
    // Only names the folder and does not create it, which lets refusedTiles() prove that the disk
    // was not touched. Rows get separate folders because the row's tag is added, as in
    // "o-nen-refusedTilesz 20"; a case without rows has a null tag, which adds nothing.
    cache_ = QDir(home_.path())
                 .filePath(QStringLiteral("o-nen-%1").arg(QTest::currentTestFunction()) +
                           QString::fromLatin1(QTest::currentDataTag()));
}

void ONenTest::fetchedTileIsKept()
{
    DichVuONen service(config("o"));
    const KetQuaVanBan answer = await(service.tai_o_nen(12, 3251, 1797));
    QVERIFY2(answer.ok(), qPrintable(answer.loi()));
    QVERIFY(answer.giaTri()->startsWith(kPrefix));
    const QByteArray png = bytesOf(*answer.giaTri());
    QCOMPARE(pngSize(png), QSize(256, 256));
    QCOMPARE(asked(QStringLiteral("/o/12/3251/1797.png")), 1);
    // Kept under z/x/y, through a scratch file that is gone once renamed.
    QCOMPARE(filesUnder(cache_), QStringList{QStringLiteral("12/3251/1797.png")});
    QFile kept(QDir(cache_).filePath(QStringLiteral("12/3251/1797.png")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), png);

    // The program, its version and purpose, and the service's home page were named.
    QFile headers(QDir(home_.path()).filePath(QStringLiteral("served/headers.log")));
    QVERIFY(headers.open(QIODevice::ReadOnly));
    QJsonObject last;
    // The last matching line wins. The empty piece after the final newline parses to an empty
    // object, whose path matches nothing.
    for (const QByteArray& line : headers.readAll().split('\n')) {
        const QJsonObject seen = QJsonDocument::fromJson(line).object();
        if (seen.value(QStringLiteral("path")).toString() ==
            QStringLiteral("/o/12/3251/1797.png")) {
            last = seen;
        }
    }
    const QString agent = last.value(QStringLiteral("user-agent")).toString();
    // The space after the version makes it match in full: an expected 1.2 does not accept 1.20.
    QVERIFY2(agent.startsWith(QStringLiteral("VelorPro/") + applicationVersion() + u' '),
             qPrintable(agent));
    QVERIFY2(agent.contains(QStringLiteral("route sketch maps")), qPrintable(agent));
    QCOMPARE(last.value(QStringLiteral("referer")).toString(),
             QStringLiteral("https://www.openstreetmap.org/"));
}

void ONenTest::cachedTileAsksNothing()
{
    QVERIFY(QDir().mkpath(QDir(cache_).filePath(QStringLiteral("5/25/14"))));
    QFile tile(QDir(cache_).filePath(QStringLiteral("5/25/14.png")));
    QVERIFY(tile.open(QIODevice::WriteOnly));
    // Not a complete PNG signature, so the bytes can only come back if the service hands out the
    // cached file as it stands.
    const QByteArray stored("\x89PNG kept from an earlier day");
    tile.write(stored);
    // Closing flushes the buffered bytes to disk before the service looks for the file.
    tile.close();
    DichVuONen service(config("o"));
    const KetQuaVanBan answer = await(service.tai_o_nen(5, 25, 14));
    QVERIFY2(answer.ok(), qPrintable(answer.loi()));
    QCOMPARE(bytesOf(*answer.giaTri()), stored);
    QCOMPARE(asked(QStringLiteral("/o/5/25/14.png")), 0);
}

// The columns are QJsonValue because tai_o_nen() takes its numbers in that form, so wrong types
// can be passed too. At zoom z, x and y run from 0 to 2^z - 1: at zoom 3 the last is 7, and 8 is
// refused.
void ONenTest::refusedTiles_data()
{
    QTest::addColumn<QJsonValue>("z");
    QTest::addColumn<QJsonValue>("x");
    QTest::addColumn<QJsonValue>("y");
    QTest::addColumn<QString>("shown");
    QTest::newRow("z 20") << QJsonValue(20) << QJsonValue(0) << QJsonValue(0) << "20/0/0";
    QTest::newRow("x = 2^z") << QJsonValue(3) << QJsonValue(8) << QJsonValue(0) << "3/8/0";
    QTest::newRow("y = 2^z") << QJsonValue(3) << QJsonValue(0) << QJsonValue(8) << "3/0/8";
    QTest::newRow("negative") << QJsonValue(-1) << QJsonValue(0) << QJsonValue(0) << "-1/0/0";
    QTest::newRow("negative x") << QJsonValue(2) << QJsonValue(-1) << QJsonValue(0) << "2/-1/0";
    QTest::newRow("fraction") << QJsonValue(2) << QJsonValue(1.5) << QJsonValue(0) << "2/1.5/0";
    // Text holding a number is refused rather than converted, although the message shows it just
    // like the number 3.
    QTest::newRow("text") << QJsonValue(QStringLiteral("3")) << QJsonValue(0) << QJsonValue(0)
                          << "3/0/0";
    QTest::newRow("path in a text")
        << QJsonValue(2) << QJsonValue(QStringLiteral("../../x")) << QJsonValue(0) << "2/../../x/0";
    QTest::newRow("missing") << QJsonValue(2) << QJsonValue() << QJsonValue(0) << "2/null/0";
}

void ONenTest::refusedTiles()
{
    QFETCH(QJsonValue, z);
    QFETCH(QJsonValue, x);
    QFETCH(QJsonValue, y);
    QFETCH(QString, shown);
    const qsizetype before = peer_->requests().size();
    DichVuONen service(config("o"));
    const KetQuaVanBan answer = await(service.tai_o_nen(z, x, y));
    QVERIFY(!answer.ok());
    QCOMPARE(answer.loi(), QStringLiteral("ô bản đồ không hợp lệ: ") + shown);
    QCOMPARE(peer_->requests().size(), before);
    // init() left the folder uncreated, so its absence shows the refusal came before any cache
    // work.
    QVERIFY(!QDir(cache_).exists());
}

// The rows need peer_ for their addresses, which works because Qt Test runs initTestCase() before
// any data function. The last column is the number of requests expected: 1 means a failure is not
// retried, and 0 means the address was refused on its scheme.
void ONenTest::badAnswers_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("asked");
    QTest::newRow("a page, not a picture")
        << peer_->url(QStringLiteral("o-chu"))
        << QStringLiteral("máy chủ bản đồ trả về text/html; charset=utf-8, không phải ảnh") << 1;
    QTest::newRow("larger than 2 MiB") << peer_->url(QStringLiteral("o-lon"))
                                       << QStringLiteral("không tải được ảnh nền: ảnh nền lớn "
                                                         "hơn 2 MiB")
                                       << 1;
    QTest::newRow("server error") << peer_->url(QStringLiteral("o-hong"))
                                  << QStringLiteral("không tải được ảnh nền: máy chủ trả lời mã "
                                                    "500")
                                  << 1;
    // A picture broken off on the way: the network library's own text, as it is.
    QTest::newRow("cut short") << peer_->url(QStringLiteral("o-cat"))
                               << QStringLiteral("Connection closed") << 1;
    QTest::newRow("plain http")
        << QStringLiteral("http://127.0.0.1:%1/o").arg(peer_->port())
        << QStringLiteral("không tải được ảnh nền: địa chỉ máy chủ bản đồ phải bắt đầu bằng "
                          "https://")
        << 0;
}

void ONenTest::badAnswers()
{
    QFETCH(QString, base);
    QFETCH(QString, message);
    QFETCH(int, asked);
    const qsizetype before = peer_->requests().size();
    // Only the cache folder of this configuration matters; the row's address replaces the other
    // part.
    CauHinhONen cauHinh = config("o");
    cauHinh.diaChi = base;
    DichVuONen service(cauHinh);
    const KetQuaVanBan answer = await(service.tai_o_nen(4, 12, 7));
    QVERIFY(!answer.ok());
    QCOMPARE(answer.loi(), message);
    QCOMPARE(peer_->requests().size() - before, asked);
    QCOMPARE(filesUnder(cache_), QStringList{});
}

void ONenTest::failedTileIsAskedAgain()
{
    // One service object makes both calls, so a failure it remembered would show up in the second
    // answer.
    DichVuONen service(config("o-mot-lan-hong"));
    const KetQuaVanBan first = await(service.tai_o_nen(6, 51, 28));
    QCOMPARE(first.loi(), QStringLiteral("không tải được ảnh nền: máy chủ trả lời mã 503"));
    const KetQuaVanBan second = await(service.tai_o_nen(6, 51, 28));
    QVERIFY2(second.ok(), qPrintable(second.loi()));
    QCOMPARE(asked(QStringLiteral("/o-mot-lan-hong/6/51/28.png")), 2);
}

void ONenTest::oneRequestPerTileAtATime()
{
    DichVuONen service(config("o-cham"));
    // All three calls are made before any is waited for. The second finds the first still under
    // way and has to share its request, while the third differs in x and needs its own.
    QFuture<KetQuaVanBan> first = service.tai_o_nen(7, 102, 56);
    QFuture<KetQuaVanBan> second = service.tai_o_nen(7, 102, 56);
    QFuture<KetQuaVanBan> other = service.tai_o_nen(7, 103, 56);
    const KetQuaVanBan a = await(first);
    const KetQuaVanBan b = await(second);
    QVERIFY2(a.ok() && b.ok(), qPrintable(a.loi() + b.loi()));
    QCOMPARE(*a.giaTri(), *b.giaTri());
    QVERIFY(await(other).ok());
    // Asked again after the answer: remembered, nothing asked.
    QVERIFY(await(service.tai_o_nen(7, 102, 56)).ok());
    QCOMPARE(asked(QStringLiteral("/o-cham/7/102/56.png")), 1);
    QCOMPARE(asked(QStringLiteral("/o-cham/7/103/56.png")), 1);
}

// taiAnh() takes a complete address and gives the picture's raw bytes, not a data address, so
// pngSize() reads them directly. It refuses a page with the same message as tai_o_nen(), but
// leaves nothing in the cache folder.
void ONenTest::anotherServiceStraightFromItsAddress()
{
    DichVuONen service(config("o"));
    const KetQuaAnh answer =
        await(service.taiAnh(QUrl(peer_->url(QStringLiteral("esri/tile/9/225/812")))));
    QVERIFY2(answer.ok(), qPrintable(answer.loi()));
    QCOMPARE(pngSize(answer.giaTri()), QSize(256, 256));
    const KetQuaAnh page =
        await(service.taiAnh(QUrl(peer_->url(QStringLiteral("o-chu/9/1/1.png")))));
    QCOMPARE(page.loi(),
             QStringLiteral("máy chủ bản đồ trả về text/html; charset=utf-8, không phải ảnh"));
    QCOMPARE(filesUnder(cache_), QStringList{});
}

void ONenTest::settingsGiveTheServices()
{
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    settings.remove(QString::fromLatin1(kMayChuONenKey));
    settings.remove(QString::fromLatin1(kMayChuEsriKey));
    // Writes the removals out, so that the defaults are what the next calls find.
    settings.sync();
    QCOMPARE(cauHinhONen().diaChi, QString::fromLatin1(kMayChuONenMacDinh));
    QCOMPARE(mauDiaChiEsri(), QString::fromLatin1(kMayChuEsriMacDinh));
    QCOMPARE(cauHinhONen().thuMuc,
             QDir(home_.path())
                 .filePath(QStringLiteral("cache/") + QString::fromLatin1(kOrganisation) + u'/' +
                           QString::fromLatin1(kApplication) + QStringLiteral("/o-nen")));
    // The new address is picked up by the next cauHinhONen() call, with no restart. The value
    // lands in the temporary config folder, and the other cases take their address from config()
    // instead.
    settings.setValue(QString::fromLatin1(kMayChuONenKey), peer_->url(QStringLiteral("o")));
    settings.sync();
    QCOMPARE(cauHinhONen().diaChi, peer_->url(QStringLiteral("o")));
}

QTEST_GUILESS_MAIN(ONenTest)
#include "o_nen_test.moc"
