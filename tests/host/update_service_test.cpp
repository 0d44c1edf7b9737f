/*
 * Takes DichVuCapNhat through a whole update against a local HTTPS server: ask for the feed,
 * download the installer, check its signature and hand the file to an installer that merely
 * records it. Keys, installer, signatures and feeds are made once and served from a temporary
 * directory; trust, record, download directory and time limit are renewed for each case. A check
 * yields a release whose ma must be passed to the download and then to the installation, in that
 * order. The failing cases spoil one link of this chain and make sure that nothing gets handed
 * over.
 */
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "host/minisign.h"
#include "host/update_service.h"
#include "tests/support/await.h"
#include "tests/support/fake_installer.h"
#include "tests/support/https_peer.h"
#include "tests/support/signing_keys.h"

using namespace velor::host;
using namespace velor::test;

namespace {

// Builds a feed with a single entry, under the key with the package kind that service() sets up.
// The minisign text spans several lines, so it goes in as base64. Notes and date are the values
// checks() looks for.
QByteArray feedJson(const QString& version, const QString& url, const QByteArray& minisig)
{
    QJsonObject entry{{QStringLiteral("url"), url},
                      {QStringLiteral("signature"), QString::fromLatin1(minisig.toBase64())}};
    QJsonObject feed{
        {QStringLiteral("version"), version},
        {QStringLiteral("notes"), QStringLiteral("- Sửa lỗi in\n- Thêm bảng giá")},
        {QStringLiteral("pub_date"), QStringLiteral("2027-01-02T08:00:00Z")},
        {QStringLiteral("platforms"), QJsonObject{{QStringLiteral("linux-x86_64-deb"), entry}}}};
    return QJsonDocument(feed).toJson();
}

}  // namespace

class UpdateServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void checks_data();
    void checks();
    void untrustedServerIsRefused();
    void httpFeedIsNeverAsked();
    void updates_data();
    void updates();
    void installWithoutDownloadHandsNothingOver();

private:
    // A service over the feed at `feed` (a path on the server, or a whole address).
    std::unique_ptr<DichVuCapNhat> service(const QString& feed);
    // The default version is newer than the 0.2.2 that service() claims to run.
    void publish(const QString& name, const QString& installerUrl, const QByteArray& minisig,
                 const QString& version = QStringLiteral("0.3.0"));

    // Declared first and so destroyed last, after the peer that serves files from below it.
    QTemporaryDir home_;
    QString served_;
    std::unique_ptr<HttpsPeer> peer_;
    // The service is given the public half of ours_. The other key signs the same installer, to
    // produce a signature that is well formed but comes from the wrong signer.
    SigningKey ours_;
    SigningKey other_;
    QByteArray installer_;
    // Shared with the FakeInstaller. The service owns the installer itself, so this is how a test
    // sees what was handed over.
    std::shared_ptr<FakeInstaller::Record> handed_;
    QString downloads_;
    // service() copies it into the configuration, so a test must set it before it calls service().
    int timeoutMs_ = 15000;
    // Numbers the download directories, so that files left by one case cannot be found by the
    // next.
    int cases_ = 0;
};

void UpdateServiceTest::initTestCase()
{
    QVERIFY(home_.isValid());
    // Settings and caches of this test only; before anything reads a setting.
    qputenv("XDG_CONFIG_HOME", QDir(home_.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", QDir(home_.path()).filePath(QStringLiteral("cache")).toUtf8());
    applyIdentity();

    const QString keys = QDir(home_.path()).filePath(QStringLiteral("keys"));
    served_ = QDir(home_.path()).filePath(QStringLiteral("served"));
    QVERIFY(QDir().mkpath(keys) && QDir().mkpath(served_));
    ours_ = makeKey(keys, QStringLiteral("ours"));
    other_ = makeKey(keys, QStringLiteral("other"));
    QVERIFY(!ours_.publicFile().isEmpty());

    // A fixed pattern, so the bytes can be compared after the download. Byte 7 is 7 * 131 + 1 =
    // 918, and & 0xff leaves 150. The i / 7 term keeps the pattern from repeating every 256 bytes.
    for (int i = 0; i < 300000; ++i) {
        installer_.append(static_cast<char>((i * 131 + i / 7) & 0xff));
    }
    const QString deb = QDir(served_).filePath(QStringLiteral("velor-pro_0.3.0_amd64.deb"));
    QVERIFY(writeFile(deb, installer_));
    QByteArray tampered = installer_;
    // Flips one bit in the middle. The size stays the same, so the length of the download gives
    // nothing away and the signature has to catch it.
    tampered[150000] = static_cast<char>(tampered[150000] ^ 0x20);
    QVERIFY(writeFile(QDir(served_).filePath(QStringLiteral("tampered.deb")), tampered));
    const QString goodSig = QDir(keys).filePath(QStringLiteral("good.minisig"));
    const QString otherSig = QDir(keys).filePath(QStringLiteral("other.minisig"));
    QVERIFY(ours_.sign(deb, goodSig));
    // Both signatures cover the untouched installer. The feed for the tampered file reuses the
    // good one, which therefore does not match what is served.
    QVERIFY(other_.sign(deb, otherSig));

    // The feeds below contain the server's address and port, so it has to be running before they
    // are written.
    peer_ = std::make_unique<HttpsPeer>(served_);
    QVERIFY2(peer_->started(), "the HTTPS test server did not start");
    const QByteArray good = readFile(goodSig);
    const QString debUrl = peer_->url(QStringLiteral("velor-pro_0.3.0_amd64.deb"));
    publish(QStringLiteral("good"), debUrl, good);
    // Equal to the running version, so the check must find nothing to install.
    publish(QStringLiteral("same"), debUrl, good, QStringLiteral("0.2.2"));
    publish(QStringLiteral("tampered"), peer_->url(QStringLiteral("tampered.deb")), good);
    publish(QStringLiteral("other-key"), debUrl, readFile(otherSig));
    // The first part of the path makes the peer misbehave: cut/ ends the body early, sang-http/
    // redirects to http and treo/ stalls. The feeds themselves are fine, so the fault shows up in
    // the download.
    publish(QStringLiteral("truncated"),
            peer_->url(QStringLiteral("cut/velor-pro_0.3.0_amd64.deb")), good);
    publish(QStringLiteral("http-installer"),
            QStringLiteral("http://127.0.0.1:%1/velor-pro_0.3.0_amd64.deb").arg(peer_->port()),
            good);
    publish(QStringLiteral("redirect-to-http"),
            peer_->url(QStringLiteral("sang-http/velor-pro_0.3.0_amd64.deb")), good);
    publish(QStringLiteral("stalled"), peer_->url(QStringLiteral("treo/velor-pro_0.3.0_amd64.deb")),
            good);
    // Served normally but not JSON, so the failure comes from reading the feed and not from the
    // network.
    QVERIFY(writeFile(QDir(served_).filePath(QStringLiteral("garbage.json")), "<html>"));

    // A feed as a release makes it: scripts/release-update signs the installer and writes it.
    QVERIFY(QDir(served_).mkpath(QStringLiteral("released")));
    const QString released = QDir(served_).filePath(QStringLiteral("released/velor-pro.deb"));
    QVERIFY(writeFile(released, installer_));
    const QString notes = QDir(keys).filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeFile(notes, QByteArray("- Sửa lỗi in\n- Thêm bảng giá\n")));
    const QString script = QStringLiteral(VELOR_SOURCE_DIR "/scripts/release-update");
    QProcess release;
    // The script's output goes to the output of the test run, where a failure of the script can be
    // read.
    release.setProcessChannelMode(QProcess::ForwardedChannels);
    // The installer argument joins three things with equals signs: the platform key, the local
    // file to sign and the address to write into the feed.
    release.start(
        QStringLiteral("python3"),
        {script, QStringLiteral("--secret-key"), ours_.sec, QStringLiteral("--public-key"),
         ours_.pub, QStringLiteral("--no-password"), QStringLiteral("--version"),
         QStringLiteral("0.3.0"), QStringLiteral("--notes"), notes, QStringLiteral("--date"),
         QStringLiteral("2027-01-02T08:00:00Z"), QStringLiteral("--installer"),
         QStringLiteral("linux-x86_64-deb=%1=%2")
             .arg(released, peer_->url(QStringLiteral("released/velor-pro.deb"))),
         QStringLiteral("--out"), QDir(served_).filePath(QStringLiteral("released/latest.json"))});
    // waitForFinished() is false when python3 cannot be started or takes over a minute, so the
    // exit code is looked at only after a finished run.
    QVERIFY(release.waitForFinished(60000) && release.exitCode() == 0);
    // A separate process with its channels not forwarded, because its output has to be read here.
    QProcess packed;
    packed.start(QStringLiteral("python3"), {script, QStringLiteral("--packed-key"), ours_.pub});
    QVERIFY(packed.waitForFinished(60000) && packed.exitCode() == 0);
    // The script and the test helper must pack the public key alike: service() passes packed() as
    // khoaKy. trimmed() drops the line end of the printed key.
    QCOMPARE(packed.readAllStandardOutput().trimmed(), ours_.packed());
}

// Runs before every test and every data row. It undoes what a case may have changed: dropped
// trust, a used record, a filled download directory and a shortened time limit.
void UpdateServiceTest::init()
{
    peer_->trust();
    // A new record instead of a cleared one, so nothing handed over earlier is counted.
    handed_ = std::make_shared<FakeInstaller::Record>();
    downloads_ = QDir(home_.path()).filePath(QStringLiteral("downloads-%1").arg(++cases_));
    timeoutMs_ = 15000;
}

// Writes <name>/latest.json below the served directory, so the name is also the path under which
// the tests ask for the feed.
void UpdateServiceTest::publish(const QString& name, const QString& installerUrl,
                                const QByteArray& minisig, const QString& version)
{
    QVERIFY(QDir(served_).mkpath(name));
    QVERIFY(writeFile(QDir(served_).filePath(name + QStringLiteral("/latest.json")),
                      feedJson(version, installerUrl, minisig)));
}

std::unique_ptr<DichVuCapNhat> UpdateServiceTest::service(const QString& feed)
{
    CauHinhCapNhat cauHinh;
    // The "://" tells a whole address from a path on the server. Thus good/latest.json gets the
    // peer's address, while an http or ftp address is passed on as it stands.
    cauHinh.diaChiFeed = feed.contains(QStringLiteral("://")) ? feed : peer_->url(feed);
    cauHinh.khoaKy = ours_.packed();
    cauHinh.phienBan = QStringLiteral("0.2.2");
    // Together these make the key linux-x86_64-deb, the one feedJson() writes.
    cauHinh.nenTang = {QStringLiteral("linux"), QStringLiteral("x86_64"), QStringLiteral("deb")};
    // One limit serves both the check and the download, so a row with 400 ms has its check held to
    // that as well.
    cauHinh.thoiHanKiemTraMs = timeoutMs_;
    cauHinh.thoiHanTaiMs = timeoutMs_;
    cauHinh.thuMucTai = downloads_;
    // The service takes ownership of the fake installer; the record stays reachable through
    // handed_.
    return std::make_unique<DichVuCapNhat>(cauHinh, std::make_unique<FakeInstaller>(handed_));
}

void UpdateServiceTest::checks_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("outcome");  // "none", a version, or the start of the failure

    QTest::newRow("newer version")
        << QStringLiteral("good/latest.json") << 15000 << QStringLiteral("0.3.0");
    // The placeholders sit in the query, so the server still finds the same file and the request
    // log shows what they were replaced with.
    QTest::newRow("placeholders filled in")
        << QStringLiteral("good/latest.json?v={{current_version}}&p={{target}}-{{arch}}-"
                          "{{bundle_type}}")
        << 15000 << QStringLiteral("0.3.0");
    QTest::newRow("same version") << QStringLiteral("same/latest.json") << 15000
                                  << QStringLiteral("none");
    // A server may also say "no update" with an empty 204 answer; it must not be read as a broken
    // feed.
    QTest::newRow("204 No Content")
        << QStringLiteral("khong-co/latest.json") << 15000 << QStringLiteral("none");
    QTest::newRow("no answer in time")
        << QStringLiteral("treo/latest.json") << 400 << QString::fromUtf8(kHetThoiGian);
    // Just the start of the text is given, as the rest is the detail of the network failure.
    QTest::newRow("not found") << QStringLiteral("khong-ton-tai/latest.json") << 15000
                               << QStringLiteral("Không hỏi được máy chủ cập nhật: ");
    QTest::newRow("installer over http")
        << QStringLiteral("http-installer/latest.json") << 15000
        << QStringLiteral("Địa chỉ tải bản cài đặt không phải HTTPS nên phần mềm không tải.");
    QTest::newRow("not a feed") << QStringLiteral("garbage.json") << 15000
                                << QString::fromUtf8(kFeedKhongDoc);
    // The first address is https, but a redirect must not lead the check down to plain http.
    QTest::newRow("redirected to http") << QStringLiteral("sang-http/good/latest.json") << 15000
                                        << QStringLiteral("Không hỏi được máy chủ cập nhật: ");
}

void UpdateServiceTest::checks()
{
    QFETCH(QString, feed);
    QFETCH(int, timeoutMs);
    QFETCH(QString, outcome);
    timeoutMs_ = timeoutMs;
    const auto updates = service(feed);
    QCOMPARE(updates->phienBan(), QStringLiteral("0.2.2"));
    const DichVuCapNhat::KetQuaKiemTra checked = await(updates->kiemTra());
    // Applies to the row with placeholders: the version, target, architecture and package kind
    // must have been filled in before the request was sent.
    if (feed.contains(QStringLiteral("{{"))) {
        QCOMPARE(peer_->requests().constLast(),
                 QStringLiteral("/good/latest.json?v=0.2.2&p=linux-x86_64-deb"));
    }
    // The outcome is told apart by its text: the word none, a leading digit for a version, or else
    // the start of a failure. front() needs a character, so a row must not leave the outcome
    // empty.
    if (outcome == QLatin1String("none")) {
        QVERIFY2(checked.ok(), qPrintable(checked.loi()));
        QVERIFY(!checked.giaTri());
    } else if (outcome.front().isDigit()) {
        QVERIFY2(checked.ok(), qPrintable(checked.loi()));
        QVERIFY(checked.giaTri());
        QCOMPARE(checked.giaTri()->phienBan, outcome);
        QCOMPARE(checked.giaTri()->ghiChu, QStringLiteral("- Sửa lỗi in\n- Thêm bảng giá"));
        QCOMPARE(checked.giaTri()->ngay, QStringLiteral("2027-01-02T08:00:00Z"));
    } else {
        QVERIFY(!checked.ok());
        QVERIFY2(checked.loi().startsWith(outcome), qPrintable(checked.loi()));
    }
}

// Without the extra CA the self-signed server is not trusted: the check fails and nothing is read.
void UpdateServiceTest::untrustedServerIsRefused()
{
    // Undoes the trust() of init(), which has already run for this test.
    HttpsPeer::forget();
    const auto updates = service(QStringLiteral("good/latest.json"));
    const DichVuCapNhat::KetQuaKiemTra checked = await(updates->kiemTra());
    QVERIFY(!checked.ok());
    QVERIFY2(checked.loi().startsWith(QStringLiteral("Không hỏi được máy chủ cập nhật: ")),
             qPrintable(checked.loi()));
}

void UpdateServiceTest::httpFeedIsNeverAsked()
{
    // The whole list is kept, so the comparison at the end would show a request for either
    // address.
    const QStringList before = peer_->requests();
    for (const QString& feed :
         {QStringLiteral("http://127.0.0.1:%1/good/latest.json").arg(peer_->port()),
          QStringLiteral("ftp://127.0.0.1:%1/good/latest.json").arg(peer_->port())}) {
        const auto updates = service(feed);
        const DichVuCapNhat::KetQuaKiemTra checked = await(updates->kiemTra());
        QVERIFY(!checked.ok());
        // The text for a refused scheme, not for a failed connection: the address is turned down
        // before it is used.
        QCOMPARE(checked.loi(), QString::fromUtf8(kKhongPhaiHttps));
    }
    QCOMPARE(peer_->requests(), before);
}

void UpdateServiceTest::updates_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("downloadError");  // empty: downloaded and handed over

    QTest::newRow("good update") << QStringLiteral("good") << 15000 << QString();
    QTest::newRow("feed written by the release script")
        << QStringLiteral("released") << 15000 << QString();
    // A changed file and a foreign signer are reported with different texts, since the key can be
    // told apart from the signature itself.
    QTest::newRow("tampered installer")
        << QStringLiteral("tampered") << 15000 << QString::fromUtf8(kChuKySai);
    QTest::newRow("signed by another key")
        << QStringLiteral("other-key") << 15000 << QString::fromUtf8(kKhoaKhac);
    // A short body has a message of its own and is not reported as a bad signature.
    QTest::newRow("download cut short")
        << QStringLiteral("truncated") << 15000 << QString::fromUtf8(kTaiKhongDu);
    QTest::newRow("download redirected to http") << QStringLiteral("redirect-to-http") << 15000
                                                 << QStringLiteral("Không tải được bản cài đặt: ");
    // Long enough for the check, which must still succeed, and short enough for the stalled
    // download to run out quickly.
    QTest::newRow("download stalls")
        << QStringLiteral("stalled") << 400 << QString::fromUtf8(kHetThoiGian);
}

void UpdateServiceTest::updates()
{
    QFETCH(QString, feed);
    QFETCH(int, timeoutMs);
    QFETCH(QString, downloadError);
    timeoutMs_ = timeoutMs;
    const auto updates = service(feed + QStringLiteral("/latest.json"));
    const DichVuCapNhat::KetQuaKiemTra checked = await(updates->kiemTra());
    // The check succeeds even in the failing rows: the feed is readable, and its fault comes to
    // light in the download.
    QVERIFY2(checked.ok() && checked.giaTri(), qPrintable(checked.loi()));

    // The callback below holds a reference to this vector, so it must outlive the download;
    // await() returns when that has ended.
    std::vector<TienDoTai> progress;
    const KetQuaRong downloaded = await(updates->tai(
        checked.giaTri()->ma, [&progress](const TienDoTai& step) { progress.push_back(step); }));
    if (!downloadError.isEmpty()) {
        QVERIFY(!downloaded.ok());
        QVERIFY2(downloaded.loi().startsWith(downloadError), qPrintable(downloaded.loi()));
        // Nothing unchecked is kept, written or handed over.
        const KetQuaRong installed = await(updates->caiDat(checked.giaTri()->ma));
        // A failed download leaves nothing to install, so the same ma is refused here although the
        // check did give it out.
        QVERIFY(!installed.ok());
        QVERIFY(handed_->paths.isEmpty());
        QVERIFY(QDir(downloads_).isEmpty());
        return;
    }
    QVERIFY2(downloaded.ok(), qPrintable(downloaded.loi()));
    QVERIFY(!progress.empty());
    // Progress starts with a report of zero bytes and ends with the full 300000.
    QCOMPARE(progress.front().daTai, qint64{0});
    QCOMPARE(progress.back().daTai, installer_.size());
    for (std::size_t i = 1; i < progress.size(); ++i) {
        QVERIFY(progress[i].daTai >= progress[i - 1].daTai);
        // The total must be known from the second report on; the first one is not held to that. A
        // missing total becomes -1, which cannot equal the size.
        QCOMPARE(progress[i].tong.value_or(-1), installer_.size());
    }
    // Downloading writes nothing yet.
    QVERIFY(handed_->paths.isEmpty());

    const KetQuaRong installed = await(updates->caiDat(checked.giaTri()->ma));
    QVERIFY2(installed.ok(), qPrintable(installed.loi()));
    // Handed over exactly once.
    QCOMPARE(handed_->paths.size(), 1);
    QCOMPARE(QFileInfo(handed_->paths.front()).absolutePath(), QDir(downloads_).absolutePath());
    // The name is fixed and does not follow the served file velor-pro_0.3.0_amd64.deb, so the
    // feed's address does not decide what the file on disk is called.
    QCOMPARE(QFileInfo(handed_->paths.front()).fileName(),
             QStringLiteral("velor-pro-cap-nhat.deb"));
    // Holds for the released feed too, as its installer has the same bytes.
    QVERIFY(handed_->bytes == installer_);
}

void UpdateServiceTest::installWithoutDownloadHandsNothingOver()
{
    const auto updates = service(QStringLiteral("good/latest.json"));
    const DichVuCapNhat::KetQuaKiemTra checked = await(updates->kiemTra());
    QVERIFY(checked.ok() && checked.giaTri());
    // The release is known from the check, but without a download there is no verified installer
    // behind its ma.
    QVERIFY(!await(updates->caiDat(checked.giaTri()->ma)).ok());
    // An id that no check gave out must fail for the installation and, in the next line, for the
    // download, where the progress callback is empty as well.
    QVERIFY(!await(updates->caiDat(12345)).ok());
    QVERIFY(!await(updates->tai(12345, {})).ok());
    QVERIFY(handed_->paths.isEmpty());
}

// An event loop without a window system is enough for the network and the timeouts. The moc output
// follows because the test class is defined in this source file.
QTEST_GUILESS_MAIN(UpdateServiceTest)
#include "update_service_test.moc"
