/*
 * Checks, from tables and without a network, the three steps that decide whether an update is
 * offered: comparing two version texts, turning an address pattern into the feed's address, and
 * reading a feed into a release. Small helpers build the feed JSON, so that a row can spoil one
 * part and leave the rest good. The feed reader has three outcomes that the tests keep apart: a
 * newer release, no update, and a failure with its text.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "host/update_feed.h"

using namespace velor::host;

namespace {

// The machine the tests pretend to run on. The values fill {{target}}, {{arch}} and
// {{bundle_type}}, and also form the platform keys linux-x86_64 and linux-x86_64-deb.
const NenTang kLinux{QStringLiteral("linux"), QStringLiteral("x86_64"), QStringLiteral("deb")};

// The default version is newer than the 0.2.2 the rows run as, so a feed offers an update unless a
// row says otherwise. Notes and date are the values feeds() expects back.
QByteArray feed(const QJsonObject& platforms, const QString& version = QStringLiteral("0.3.0"))
{
    QJsonObject object;
    object.insert(QLatin1String("version"), version);
    object.insert(QLatin1String("notes"), QStringLiteral("- Sửa lỗi in\n* Thêm bảng"));
    object.insert(QLatin1String("pub_date"), QStringLiteral("2027-01-02T08:00:00Z"));
    object.insert(QLatin1String("platforms"), platforms);
    return QJsonDocument(object).toJson();
}

// Takes both texts unchecked, so rows can pass an http address or a signature that does not
// decode.
QJsonObject platform(const QString& url, const QString& signature)
{
    QJsonObject entry;
    entry.insert(QLatin1String("url"), url);
    entry.insert(QLatin1String("signature"), signature);
    return entry;
}

// Holds one comment line and no signature data, which is enough here: reading a feed decodes the
// base64 but does not verify anything.
const QString kSignature = QString::fromLatin1(QByteArray("untrusted comment: x\n").toBase64());

}  // namespace

class UpdateFeedTest : public QObject {
    Q_OBJECT

private slots:
    void versions_data();
    void versions();
    void feedAddress_data();
    void feedAddress();
    void feeds_data();
    void feeds();
    void kindSpecificEntryComesFirst();
};

// The order is that of a against b: -1 older, 0 equal, 1 newer. The rows follow the precedence
// rules of semantic versioning, with some tolerance in how a version is written.
void UpdateFeedTest::versions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");  // 2: unreadable
    // Builds the row name from both versions, so a failure shows the pair that was compared.
    const auto row = [](const char* a, const char* b, int order) {
        QTest::addRow("%s vs %s", a, b)
            << QString::fromLatin1(a) << QString::fromLatin1(b) << order;
    };
    row("0.2.2", "0.2.2", 0);
    row("0.2.3", "0.2.2", 1);
    row("0.2.10", "0.2.9", 1);  // numbers, not texts
    row("0.10.0", "0.9.9", 1);
    row("1.0.0", "0.99.99", 1);
    // A missing third number counts as zero.
    row("0.2", "0.2.0", 0);
    // A leading v is dropped, and in the next row so are the surrounding spaces.
    row("v0.3.0", "0.2.2", 1);
    row(" 0.3.0 ", "0.3.0", 0);
    // A pre-release comes before the release of the same number, yet after any lower number, as
    // the next row shows.
    row("0.3.0-beta.1", "0.3.0", -1);
    row("0.3.0-beta.1", "0.2.2", 1);
    // Numeric parts of a pre-release compare as numbers: 2 is below 10, though as text "10" would
    // sort first.
    row("0.3.0-beta.2", "0.3.0-beta.10", -1);
    // When the shared parts are equal, the shorter pre-release is the older one.
    row("0.3.0-beta", "0.3.0-beta.1", -1);
    // A numeric part ranks below a part with letters.
    row("0.3.0-1", "0.3.0-alpha", -1);
    row("0.3.0-alpha", "0.3.0-beta", -1);
    // Build metadata after the plus sign takes no part in the order.
    row("0.3.0+build.5", "0.3.0", 0);
    // From here on one side is unreadable, and one such side is enough to leave no order at all.
    row("", "0.2.2", 2);
    row("0.3", "", 2);
    row("ba", "0.2.2", 2);
    // Two or three numbers are read; a fourth makes the text unreadable.
    row("0.3.0.1", "0.2.2", 2);
    row("-1.0.0", "0.2.2", 2);
    row("0.3.x", "0.2.2", 2);
    // The first number does not fit in 32 bits. It must be refused, not wrapped round to some
    // other version.
    row("99999999999.0.0", "0.2.2", 2);
}

void UpdateFeedTest::versions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // No result becomes 2, a value that no real comparison gives, so unreadable pairs fit in the
    // same column.
    const std::optional<int> found = soSanhPhienBan(a, b);
    QCOMPARE(found.value_or(2), order);
    if (found) {
        // Swapping the sides must flip the sign: 0.2.3 against 0.2.2 gives 1 and the reverse -1,
        // while 0 stays 0.
        QCOMPARE(soSanhPhienBan(b, a).value(), -order);
    }
}

void UpdateFeedTest::feedAddress_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("address");  // empty: refused
    QTest::newRow("placeholders")
        << QStringLiteral("https://127.0.0.1:8443/{{target}}/{{arch}}/{{bundle_type}}/"
                          "{{current_version}}/latest.json")
        << QStringLiteral("https://127.0.0.1:8443/linux/x86_64/deb/0.2.2/latest.json");
    QTest::newRow("none") << QStringLiteral("https://127.0.0.1/latest.json")
                          << QStringLiteral("https://127.0.0.1/latest.json");
    QTest::newRow("http") << QStringLiteral("http://127.0.0.1/latest.json") << QString();
    QTest::newRow("file") << QStringLiteral("file:///etc/latest.json") << QString();
    // The scheme is right but the host is missing, so this is refused like plain http.
    QTest::newRow("no host") << QStringLiteral("https:///latest.json") << QString();
    QTest::newRow("empty") << QString() << QString();
    // QUrl lowers the scheme, so an upper-case HTTPS is accepted and comes back in lower case.
    QTest::newRow("upper-case scheme") << QStringLiteral("HTTPS://127.0.0.1/latest.json")
                                       << QStringLiteral("https://127.0.0.1/latest.json");
}

void UpdateFeedTest::feedAddress()
{
    QFETCH(QString, pattern);
    QFETCH(QString, address);
    const KetQua<QUrl> url = diaChiFeed(pattern, QStringLiteral("0.2.2"), kLinux);
    // An empty address in the row stands for a refusal, and the refusals share one text.
    QCOMPARE(url.ok(), !address.isEmpty());
    if (url.ok()) {
        QCOMPARE(url.giaTri().toString(), address);
    } else {
        QCOMPARE(url.loi(), QString::fromUtf8(kKhongPhaiHttps));
    }
}

void UpdateFeedTest::feeds_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("outcome");  // "none", "update" or the failure text

    // One valid entry under the key without a package kind. It shows that this key is enough when
    // no more specific one exists.
    const QJsonObject good{
        {QStringLiteral("linux-x86_64"),
         platform(QStringLiteral("https://127.0.0.1/velor-pro.deb"), kSignature)}};
    const QString none = QStringLiteral("none");
    const QString update = QStringLiteral("update");
    QTest::newRow("newer") << feed(good) << QStringLiteral("0.2.2") << update;
    QTest::newRow("same version") << feed(good, QStringLiteral("0.2.2")) << QStringLiteral("0.2.2")
                                  << none;
    QTest::newRow("older") << feed(good, QStringLiteral("0.1.9")) << QStringLiteral("0.2.2")
                           << none;
    // An older feed needs nothing of this platform; a newer one does.
    QTest::newRow("same version, no platform")
        << feed({}, QStringLiteral("0.2.2")) << QStringLiteral("0.2.2") << none;
    // The message names the version on offer, so the user learns that it exists but not for this
    // machine.
    QTest::newRow("no entry for this platform")
        << feed({{QStringLiteral("windows-x86_64"),
                  platform(QStringLiteral("https://127.0.0.1/a.msi"), kSignature)}})
        << QStringLiteral("0.2.2") << QStringLiteral("Bản 0.3.0 chưa có bộ cài cho máy này.");
    QTest::newRow("installer over http")
        << feed({{QStringLiteral("linux-x86_64"),
                  platform(QStringLiteral("http://127.0.0.1/velor-pro.deb"), kSignature)}})
        << QStringLiteral("0.2.2")
        << QStringLiteral("Địa chỉ tải bản cài đặt không phải HTTPS nên phần mềm không tải.");
    // A relative address has no scheme. It is not resolved against the feed's address but refused
    // with the same text as http.
    QTest::newRow("installer address relative")
        << feed({{QStringLiteral("linux-x86_64"),
                  platform(QStringLiteral("/velor-pro.deb"), kSignature)}})
        << QStringLiteral("0.2.2")
        << QStringLiteral("Địa chỉ tải bản cài đặt không phải HTTPS nên phần mềm không tải.");
    // The asterisk is not in the base64 alphabet. The empty signature in the next row gives the
    // same message.
    QTest::newRow("signature not base64")
        << feed(
               {{QStringLiteral("linux-x86_64"),
                 platform(QStringLiteral("https://127.0.0.1/velor-pro.deb"), QStringLiteral("*"))}})
        << QStringLiteral("0.2.2") << QStringLiteral("Bản cài đặt không kèm chữ ký đọc được.");
    QTest::newRow("no signature")
        << feed({{QStringLiteral("linux-x86_64"),
                  platform(QStringLiteral("https://127.0.0.1/velor-pro.deb"), QString())}})
        << QStringLiteral("0.2.2") << QStringLiteral("Bản cài đặt không kèm chữ ký đọc được.");
    // The text that could not be read is quoted in the message.
    QTest::newRow("unreadable version")
        << feed(good, QStringLiteral("mới nhất")) << QStringLiteral("0.2.2")
        << QStringLiteral("Số hiệu phiên bản trong tệp cập nhật không đọc được: \"mới nhất\"");
    QTest::newRow("not json") << QByteArray("<html>") << QStringLiteral("0.2.2")
                              << QString::fromUtf8(kFeedKhongDoc);
    // Valid JSON, but a feed must be an object at the top, so it fails like the text that is not
    // JSON.
    QTest::newRow("a list") << QByteArray("[]") << QStringLiteral("0.2.2")
                            << QString::fromUtf8(kFeedKhongDoc);
}

void UpdateFeedTest::feeds()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, running);
    QFETCH(QString, outcome);
    const KetQua<std::optional<BanPhatHanh>> read = docFeed(json, running, kLinux);
    // Two words are reserved in this column; anything else is taken as the exact failure text.
    if (outcome == QLatin1String("none")) {
        QVERIFY2(read.ok(), qPrintable(read.loi()));
        // Success without a value means that there is nothing to install, which differs from a
        // failure.
        QVERIFY(!read.giaTri().has_value());
    } else if (outcome == QLatin1String("update")) {
        QVERIFY2(read.ok(), qPrintable(read.loi()));
        QVERIFY(read.giaTri().has_value());
        const BanPhatHanh& release = *read.giaTri();
        QCOMPARE(release.phienBan, QStringLiteral("0.3.0"));
        QCOMPARE(release.ghiChu, QStringLiteral("- Sửa lỗi in\n* Thêm bảng"));
        QCOMPARE(release.ngay, QStringLiteral("2027-01-02T08:00:00Z"));
        QCOMPARE(release.url, QUrl(QStringLiteral("https://127.0.0.1/velor-pro.deb")));
        // The signature is handed on decoded, not in the base64 form of the feed.
        QCOMPARE(release.chuKy, QByteArray("untrusted comment: x\n"));
    } else {
        QVERIFY(!read.ok());
        QCOMPARE(read.loi(), outcome);
    }
}

void UpdateFeedTest::kindSpecificEntryComesFirst()
{
    // The rpm entry must be passed over for a deb machine. QJsonObject keeps its keys sorted, so
    // the order written here cannot decide the choice.
    const QJsonObject both{{QStringLiteral("linux-x86_64"),
                            platform(QStringLiteral("https://127.0.0.1/plain"), kSignature)},
                           {QStringLiteral("linux-x86_64-deb"),
                            platform(QStringLiteral("https://127.0.0.1/deb"), kSignature)},
                           {QStringLiteral("linux-x86_64-rpm"),
                            platform(QStringLiteral("https://127.0.0.1/rpm"), kSignature)}};
    const auto read = docFeed(feed(both), QStringLiteral("0.2.2"), kLinux);
    // Also guards the access below, since a readable feed may hold no update.
    QVERIFY(read.ok() && read.giaTri());
    QCOMPARE(read.giaTri()->url, QUrl(QStringLiteral("https://127.0.0.1/deb")));
}

// No window system is needed; the moc output is included because the test class is defined here.
QTEST_GUILESS_MAIN(UpdateFeedTest)
#include "update_feed_test.moc"
