// Updates as the user meets them: the offer at start, the check by hand in the settings dialog,
// the download, the save of the open project read back, and the hand-over, against a real HTTPS
// server on 127.0.0.1 and installers signed by the real minisign. The installer is a fake that
// records what it was given.

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "core/document/json.h"
#include "host/desktop_host.h"
#include "host/minisign.h"
#include "host/update_feed.h"
#include "host/update_service.h"
#include "test_folders.h"
#include "tests/support/fake_installer.h"
#include "tests/support/https_peer.h"
#include "tests/support/pictures.h"
#include "tests/support/signing_keys.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/main_window.h"
#include "ui/settings_dialog.h"
#include "ui/status_bar.h"
#include "ui/title_bar.h"
#include "ui/update_controller.h"
#include "ui/update_dialog.h"
#include "ui/update_texts.h"

using namespace velor;
using namespace velor::test;

namespace {

// The real host over a folder of the test's own, whose temporary save can be made to fail or to
// read back something else than was written.
class SwitchableHost final : public host::DichVuHost {
public:
    // The folder is passed on to the real host, so saves that are not switched off end up as real
    // files there.
    explicit SwitchableHost(const QString& folder) : real_(folder) {}

    // Zero lets the calls through, anything else switches the fault on. The flags are read at each
    // call, so a test can set and clear them while the window is open.
    QAtomicInt failWrites{0};
    QAtomicInt staleReads{0};

    QFuture<host::KetQuaRong> luu_tam(const QString& noiDung) override
    {
        // The failure comes back as a finished future and nothing reaches the disk. Its text is
        // the reason a test later expects in the tooltip of the error line.
        if (failWrites.loadRelaxed() != 0) {
            return QtFuture::makeReadyFuture(
                host::KetQuaRong::thatBai(QStringLiteral("Ổ đĩa đầy")));
        }
        return real_.luu_tam(noiDung);
    }
    QFuture<host::KetQuaVanBan> mo_tam() override
    {
        // The answer is a successful read of well-formed project JSON that differs from what was
        // written. So it is the comparison with the open project that must fail, not the reading;
        // the write before it has really taken place.
        if (staleReads.loadRelaxed() != 0) {
            return QtFuture::makeReadyFuture(host::KetQuaVanBan::thanhCong(
                QStringLiteral(R"({"dinhDang":"du-toan/1","ten":"Bản cũ"})")));
        }
        return real_.mo_tam();
    }
    // From here on the overrides hand their arguments to the real host unchanged; only the
    // temporary save can be switched.
    QFuture<host::KetQuaVanBan> doc_gia(const QString& ten) override { return real_.doc_gia(ten); }
    QFuture<host::KetQuaRong> ghi_gia(const QString& ten, const QString& noiDung) override
    {
        return real_.ghi_gia(ten, noiDung);
    }
    QFuture<host::KetQuaVanBan> chon_noi_luu_pdf(const QString& ten) override
    {
        return real_.chon_noi_luu_pdf(ten);
    }
    QFuture<host::KetQuaVanBan> chon_noi_luu_excel(const QString& ten) override
    {
        return real_.chon_noi_luu_excel(ten);
    }
    QFuture<host::KetQuaRong> mo_thu_muc(const QString& tep) override
    {
        return real_.mo_thu_muc(tep);
    }
    QFuture<host::KetQuaRong> ghi_excel(const QString& tep, const QString& noiDung) override
    {
        return real_.ghi_excel(tep, noiDung);
    }
    QFuture<host::KetQuaMayIn> ds_may_in() override { return real_.ds_may_in(); }
    QFuture<host::KetQuaRong> in_ra(const output::LenhIn& lenh,
                                    std::span<const output::TrangBo> trang, output::ViTriSo viTri,
                                    const output::TienDoTrang& tienDo) override
    {
        return real_.in_ra(lenh, trang, viTri, tienDo);
    }

    // Reads the file itself instead of calling `mo_tam`, so the result shows what is on the disk
    // even while `staleReads` is set.
    QString savedText() const
    {
        return QString::fromUtf8(readFile(
            QDir(real_.dataFolder()).filePath(QString::fromLatin1(host::kTemporarySaveName))));
    }

private:
    host::DesktopHost real_;
};

QByteArray feedJson(const QString& version, const QString& url, const QByteArray& minisig)
{
    // The signature member is the whole minisig text encoded once more as base64. The platform
    // name used below has to agree with the `nenTang` that `service` configures, or the feed would
    // hold nothing for this machine.
    const QJsonObject entry{{QStringLiteral("url"), url},
                            {QStringLiteral("signature"), QString::fromLatin1(minisig.toBase64())}};
    const QJsonObject feed{
        {QStringLiteral("version"), version},
        {QStringLiteral("notes"), QStringLiteral("- Sửa lỗi in bìa\r\n\r\n* Thêm bảng giá tỉnh  ")},
        {QStringLiteral("pub_date"), QStringLiteral("2027-01-02T08:00:00Z")},
        {QStringLiteral("platforms"), QJsonObject{{QStringLiteral("linux-x86_64"), entry}}}};
    return QJsonDocument(feed).toJson();
}

// No norms and no price files: the window works on the first-run document.
ui::DataFiles noData()
{
    // Answers "no such file" for whatever name is asked.
    return [](const QString&) -> std::optional<QByteArray> { return std::nullopt; };
}

// Returns the first visible child of type T, or null. Hidden dialogs are passed over, since a
// closed one may still exist for a while. Types derived from T match too, so asking for
// `ui::DialogFrame` also finds an update dialog.
template <class T>
T* visible(QWidget& window)
{
    for (T* dialog : window.findChildren<T*>()) {
        if (dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

}  // namespace

// The fixture is built once: two signing keys, one installer and a served folder with one feed per
// scenario. A test names a feed, `openWindow` builds a window whose update service reads it, and
// the test then follows the dialog. Three records tell what happened: the temporary save on disk,
// `handed_` for what the installer received, and `installedCalls` for the hand-over having
// finished.
class UpdateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void notes_data();
    void notes();
    void sizes_data();
    void sizes();
    void offerAtStartInstallsAfterTheSaveIsReadBack();
    void saveFailingBeforeInstall_data();
    void saveFailingBeforeInstall();
    void badDownloadsAreShownAndNothingIsSaved_data();
    void badDownloadsAreShownAndNothingIsSaved();
    void downloadingCannotBeDismissed();
    void quietStartWhenThereIsNoUpdate_data();
    void quietStartWhenThereIsNoUpdate();
    void checkByHand_data();
    void checkByHand();
    void laterThenCheckReopensTheOffer();

private:
    // The order of the members matters. The window keeps raw pointers to the host and the update
    // service, and being declared after them it is destroyed before them. The callback given to
    // the window points into this struct, so the struct lives on the heap and must not be moved.
    struct Window {
        std::unique_ptr<SwitchableHost> host;
        std::unique_ptr<host::DichVuCapNhat> updates;
        std::unique_ptr<ui::MainWindow> window;
        int installedCalls = 0;
    };
    std::unique_ptr<host::DichVuCapNhat> service(const QString& feed, int timeoutMs = 15000);
    // A window over its own data folder, started, shown and settled.
    std::unique_ptr<Window> openWindow(const QString& feed, int timeoutMs = 15000);
    // Writes the `latest.json` of one scenario into the served folder `name`.
    void publish(const QString& name, const QString& installerUrl, const QByteArray& minisig);

    TestFolders folders_;
    QString served_;
    std::unique_ptr<HttpsPeer> peer_;
    SigningKey key_;
    SigningKey other_;
    QByteArray installer_;
    // Shared with the fake installer, which the update service owns. That is how a test can still
    // read the record although it never holds the installer itself.
    std::shared_ptr<FakeInstaller::Record> handed_;
    // Raised once for the data folder and once for the download folder, so no two of them share a
    // number: the first window uses du-lieu-1 and tai-2, the second du-lieu-3 and tai-4.
    int windows_ = 0;
};

void UpdateTest::initTestCase()
{
    // Set before the application is prepared and before any window exists, so that cache paths
    // looked up later fall inside the test's folder.
    qputenv("XDG_CACHE_HOME", QDir(folders_.path()).filePath(QStringLiteral("cache")).toUtf8());
    ui::prepareApplication(*qApp);
    const QString keys = QDir(folders_.path()).filePath(QStringLiteral("keys"));
    served_ = QDir(folders_.path()).filePath(QStringLiteral("served"));
    QVERIFY(QDir().mkpath(keys) && QDir().mkpath(served_));
    // The services are configured with the release key. The other key is equally valid but unknown
    // to them, which separates "signed by someone else" from "signature does not match".
    key_ = makeKey(keys, QStringLiteral("release"));
    other_ = makeKey(keys, QStringLiteral("other"));
    QVERIFY2(!key_.publicFile().isEmpty(), "minisign -G made no key");

    // A repeatable pattern of 200 000 bytes that is not one constant value. The largest
    // intermediate is about 6,2 million, well within int, and the mask keeps its low byte.
    for (int i = 0; i < 200000; ++i) {
        installer_.append(static_cast<char>((i * 31 + i / 5) & 0xff));
    }
    const QString deb = QDir(served_).filePath(QStringLiteral("velor-pro_0.3.0_amd64.deb"));
    QVERIFY(writeFile(deb, installer_));
    // One byte is changed and the length stays the same, so size checks cannot notice it. The file
    // is published with the signature of the intact installer, which leaves the signature check to
    // find the difference.
    QByteArray tampered = installer_;
    tampered[777] = static_cast<char>(tampered[777] + 1);
    QVERIFY(writeFile(QDir(served_).filePath(QStringLiteral("tampered.deb")), tampered));
    QVERIFY(key_.sign(deb, QDir(keys).filePath(QStringLiteral("good.minisig"))));
    // Signs the intact installer, so in this scenario the content is right and the key is what
    // differs.
    QVERIFY(other_.sign(deb, QDir(keys).filePath(QStringLiteral("other.minisig"))));
    const QByteArray good = readFile(QDir(keys).filePath(QStringLiteral("good.minisig")));

    // The server has to be up before the feeds are written, because each feed contains an
    // installer URL that is obtained from it.
    peer_ = std::make_unique<HttpsPeer>(served_);
    QVERIFY2(peer_->started(), "the HTTPS test server did not start");
    const QString debUrl = peer_->url(QStringLiteral("velor-pro_0.3.0_amd64.deb"));
    publish(QStringLiteral("good"), debUrl, good);
    publish(QStringLiteral("tampered"), peer_->url(QStringLiteral("tampered.deb")), good);
    publish(QStringLiteral("other-key"), debUrl,
            readFile(QDir(keys).filePath(QStringLiteral("other.minisig"))));
    // The last two scenarios use the good installer and the good signature; what differs is the
    // path prefix, under which the download ends early or stops sending.
    publish(QStringLiteral("truncated"),
            peer_->url(QStringLiteral("cut/velor-pro_0.3.0_amd64.deb")), good);
    publish(QStringLiteral("stalled"), peer_->url(QStringLiteral("treo/velor-pro_0.3.0_amd64.deb")),
            good);
}

// Runs before each test. A new record is made instead of emptying the old one, so what an earlier
// test handed over cannot be counted in this one.
void UpdateTest::init()
{
    TestFolders::clearStorage();
    peer_->trust();
    handed_ = std::make_shared<FakeInstaller::Record>();
}

void UpdateTest::publish(const QString& name, const QString& installerUrl,
                         const QByteArray& minisig)
{
    // A QVERIFY here leaves this helper alone. The failure is recorded, but the calls after it in
    // `initTestCase` still run.
    QVERIFY(QDir(served_).mkpath(name));
    QVERIFY(writeFile(QDir(served_).filePath(name + QStringLiteral("/latest.json")),
                      feedJson(QStringLiteral("0.3.0"), installerUrl, minisig)));
}

std::unique_ptr<host::DichVuCapNhat> UpdateTest::service(const QString& feed, int timeoutMs)
{
    host::CauHinhCapNhat cauHinh;
    // A feed with a scheme is used as it stands, which lets a test ask for plain http. Anything
    // else is a path on the test server: "good/latest.json" becomes its HTTPS URL.
    cauHinh.diaChiFeed = feed.contains(QStringLiteral("://")) ? feed : peer_->url(feed);
    cauHinh.khoaKy = key_.packed();
    // Older than the 0.3.0 of each published feed, so a feed that can be read leads to an offer.
    cauHinh.phienBan = QStringLiteral("0.2.2");
    cauHinh.nenTang = {QStringLiteral("linux"), QStringLiteral("x86_64"), QStringLiteral("deb")};
    // One value serves both the check and the download. A test with a short limit therefore also
    // needs its feed answered within that time.
    cauHinh.thoiHanKiemTraMs = timeoutMs;
    cauHinh.thoiHanTaiMs = timeoutMs;
    cauHinh.thuMucTai = QDir(folders_.path()).filePath(QStringLiteral("tai-%1").arg(++windows_));
    // Takes the record that is current now, so `init` must have replaced it before the service is
    // built.
    return std::make_unique<host::DichVuCapNhat>(cauHinh, std::make_unique<FakeInstaller>(handed_));
}

std::unique_ptr<UpdateTest::Window> UpdateTest::openWindow(const QString& feed, int timeoutMs)
{
    // Host and service are created first because the window receives plain pointers to them. A
    // null result means that the window never became active or its session never settled; the
    // callers verify the result before using it.
    auto opened = std::make_unique<Window>();
    opened->host = std::make_unique<SwitchableHost>(
        QDir(folders_.path()).filePath(QStringLiteral("du-lieu-%1").arg(++windows_)));
    opened->updates = service(feed, timeoutMs);
    ui::WindowServices services;
    services.host = opened->host.get();
    services.data = noData();
    // Only the save before installing writes: no autosave comes between.
    services.autosaveDelayMs = 600000;
    services.updates = opened->updates.get();
    // The raw pointer stays good because `opened` is handed back by moving the owning pointer,
    // which leaves the struct at its address.
    services.afterInstall = [raw = opened.get()] { ++raw->installedCalls; };
    opened->window = std::make_unique<ui::MainWindow>(std::move(services));
    opened->window->show();
    opened->window->activateWindow();
    // Keys and focus go to the active window, so the test does not proceed without activation.
    if (!QTest::qWaitForWindowActive(opened->window.get())) {
        return nullptr;
    }
    opened->window->start();
    // Waits for the session alone. The update check started with the window may still be running,
    // which is why the tests poll for the offer.
    if (!QTest::qWaitFor([&] { return opened->window->session().settled(); })) {
        return nullptr;
    }
    return opened;
}

void UpdateTest::notes_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("dash, empty line, asterisk")
        << QStringLiteral("- Sửa lỗi in\n\n* Thêm bảng") << QStringList{"Sửa lỗi in", "Thêm bảng"};
    // Blanks around a line are trimmed, the bullet goes together with both blanks after it, and
    // the line of three blanks disappears.
    QTest::newRow("CR LF and blanks") << QStringLiteral("  •  Một\r\n   \r\nHai  \r\n")
                                      << QStringList{QStringLiteral("Một"), QStringLiteral("Hai")};
    QTest::newRow("only one bullet goes")
        << QStringLiteral("- - hai gạch") << QStringList{QStringLiteral("- hai gạch")};
    // A dash counts as a bullet only with a blank behind it; otherwise the minus of "-5%" would be
    // lost.
    QTest::newRow("a dash without a blank stays")
        << QStringLiteral("-5% giá vật liệu") << QStringList{QStringLiteral("-5% giá vật liệu")};
    // "- " is a bullet with nothing after it and leaves no line. "*" has no blank behind it, so it
    // is taken as text and stays.
    QTest::newRow("a bullet alone")
        << QStringLiteral("- \n*\nBa") << QStringList{QStringLiteral("*"), QStringLiteral("Ba")};
    QTest::newRow("empty") << QString() << QStringList{};
}

void UpdateTest::notes()
{
    QFETCH(QString, notes);
    QFETCH(QStringList, lines);
    QCOMPARE(ui::notesLines(notes), lines);
}

void UpdateTest::sizes_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");  // -1: not announced
    QTest::addColumn<QString>("text");
    // A MB is 1 048 576 bytes here: 3 670 016 ÷ 1 048 576 = 3,5. A decimal of zero is dropped, so
    // the total reads 10 and not 10,0.
    QTest::newRow("3,5 of 10") << qint64{3670016} << qint64{10485760}
                               << QStringLiteral("3,5 / 10 MB");
    QTest::newRow("3,5, no total") << qint64{3670016} << qint64{-1} << QStringLiteral("3,5 MB");
    QTest::newRow("nothing yet") << qint64{0} << qint64{10485760} << QStringLiteral("0 / 10 MB");
    QTest::newRow("nothing, no total") << qint64{0} << qint64{-1} << QStringLiteral("0 MB");
    // 52 428 bytes are 0,04999… MB, 52 429 bytes 0,05000… MB: half a tenth rounds up.
    QTest::newRow("just under half a tenth")
        << qint64{52428} << qint64{-1} << QStringLiteral("0 MB");
    QTest::newRow("half a tenth") << qint64{52429} << qint64{-1} << QStringLiteral("0,1 MB");
    // 10 443 817 bytes are 9,96 MB. Rounding to tenths carries into the whole number, and the zero
    // decimal is then dropped.
    QTest::newRow("9,96 rounds to 10") << qint64{10443817} << qint64{-1} << QStringLiteral("10 MB");
    // 1 288 490 189 bytes give 1.228,8 with the dot for thousands and the comma for decimals. The
    // total is 2^31 bytes, one more than a 32-bit int can hold.
    QTest::newRow("a thousand and more")
        << qint64{1288490189} << qint64{2147483648} << QStringLiteral("1.228,8 / 2.048 MB");
}

void UpdateTest::sizes()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(QString, text);
    // The table cannot hold an absent value in a qint64 column, so a negative total is turned into
    // an empty optional here.
    QCOMPARE(ui::downloadedText(done, total < 0 ? std::nullopt : std::optional<qint64>(total)),
             text);
}

// The silent check at start finds 0.3.0: the offer opens with its notes and the settings button
// carries the mark. "Cập nhật" downloads, saves the open project (with the change just typed) to
// the temporary save, and only then hands the checked installer over.
void UpdateTest::offerAtStartInstallsAfterTheSaveIsReadBack()
{
    const auto opened = openWindow(QStringLiteral("good/latest.json"));
    QVERIFY(opened);
    ui::MainWindow& window = *opened->window;
    // The check goes over the network, so the offer appears some time after `openWindow` has
    // returned.
    QTRY_VERIFY(visible<ui::UpdateDialog>(window) != nullptr);
    ui::UpdateDialog* dialog = visible<ui::UpdateDialog>(window);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("tieuDeHop"))->text(),
             QStringLiteral("Có bản Velor Pro mới"));
    QStringList texts;
    // Collects what the user can read at this moment. The joined list becomes the failure message,
    // so a mismatch shows the actual wording.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible()) {
            texts.append(label->text());
        }
    }
    QVERIFY2(
        texts.contains(QStringLiteral("Phiên bản 0.3.0 đã phát hành, máy đang dùng bản 0.2.2.")),
        qPrintable(texts.join(u'|')));
    QVERIFY(texts.contains(QStringLiteral("Nội dung thay đổi")));
    // The feed's notes after cleaning: both kinds of bullet have become the same sign, and the
    // empty line and the trailing blanks are gone.
    QVERIFY(texts.contains(QStringLiteral("• Sửa lỗi in bìa\n• Thêm bảng giá tỉnh")));
    QVERIFY(texts.contains(QStringLiteral("Dự án đang mở và dữ liệu trên máy được giữ nguyên. Tải "
                                          "xong phần mềm tự đóng, cài bản mới rồi mở lại.")));
    QCOMPARE(window.titleBar()->settingsButton()->toolTip(),
             QStringLiteral("Cài đặt: có bản Velor Pro 0.3.0, bấm Kiểm tra cập nhật để cài"));
    QVERIFY(window.titleBar()->settingsButton()->property("coBanMoi").toBool());
    // The question counts as open for as long as the offer is on screen; dismissing it is what
    // settles it.
    QVERIFY(!window.updates()->settled());
    QTest::qWait(300);  // past the opening fade, for the picture only
    savePicture(window, QStringLiteral("co-ban-moi.png"));

    // A change the autosave has not written yet.
    window.session().store().doi([](const json::Value& duAn) {
        return json::setIn(duAn, {"bangGia"}, json::Value(std::string("Thanh Hóa – 12/2026")));
    });
    // Shows that the new text is not on the disk yet. If it is found there later, the save made
    // before installing has put it there.
    QVERIFY(!opened->host->savedText().contains(QStringLiteral("12/2026")));

    clickThroughWindow(dialog->updateButton());
    // The counter goes up in the callback after the hand-over. Once it is 1 the download, the save
    // and the installer's record are complete, so the checks below need no polling.
    QTRY_COMPARE(opened->installedCalls, 1);
    // The record is read under its mutex. The lock is taken after the polling, so no event loop
    // runs while it is held.
    const QMutexLocker lock(&handed_->mutex);
    QCOMPARE(handed_->paths.size(), 1);
    QVERIFY(handed_->bytes == installer_);
    // The save must equal the written form of the current document as a whole, not merely contain
    // the change.
    const std::string current = json::write(window.session().store().hienTai());
    QCOMPARE(opened->host->savedText(), QString::fromStdString(current));
    QVERIFY(opened->host->savedText().contains(QStringLiteral("Thanh Hóa – 12/2026")));
    QCOMPARE(dialog->step(), ui::UpdateDialog::Step::Installing);
    QCOMPARE(dialog->updateButton()->text(), QStringLiteral("Đang cài…"));
    QCOMPARE(dialog->statusLine()->text(),
             QStringLiteral("Đang lưu dự án và cài bản mới, phần mềm sẽ tự mở lại."));
}

void UpdateTest::saveFailingBeforeInstall_data()
{
    QTest::addColumn<bool>("failWrite");
    QTest::addColumn<QString>("reason");
    // The tooltip joins a fixed beginning with the host's own message, here the one
    // `SwitchableHost` returns. In the other row the host reports success, and the reason comes
    // from the comparison.
    QTest::newRow("the write fails") << true << QStringLiteral("Không lưu được dự án: Ổ đĩa đầy");
    QTest::newRow("the save reads back otherwise")
        << false
        << QStringLiteral("Không lưu được dự án: Bản lưu đọc lại không giống dự án đang mở.");
}

// Nothing is installed when the open project cannot be saved and read back; the dialog goes back
// to idle so that the user can retry once the cause is gone.
void UpdateTest::saveFailingBeforeInstall()
{
    QFETCH(bool, failWrite);
    QFETCH(QString, reason);
    const auto opened = openWindow(QStringLiteral("good/latest.json"));
    QVERIFY(opened);
    ui::MainWindow& window = *opened->window;
    QTRY_VERIFY(visible<ui::UpdateDialog>(window) != nullptr);
    ui::UpdateDialog* dialog = visible<ui::UpdateDialog>(window);
    (failWrite ? opened->host->failWrites : opened->host->staleReads).storeRelaxed(1);

    clickThroughWindow(dialog->updateButton());
    // Idle is also the step before the click, so it proves nothing alone. The error text is what
    // tells a finished attempt from one that has not begun.
    QTRY_VERIFY(dialog->step() == ui::UpdateDialog::Step::Idle &&
                !dialog->errorLine()->text().isEmpty());
    QCOMPARE(dialog->errorLine()->text(),
             QStringLiteral("Chưa lưu được dự án đang mở nên chưa cài bản mới."));
    QVERIFY(dialog->errorLine()->isVisible());
    // The line itself says the same for both causes; the cause is found in its tooltip.
    QCOMPARE(dialog->errorLine()->toolTip(), reason);
    QCOMPARE(dialog->updateButton()->text(), QStringLiteral("Cập nhật"));
    QVERIFY(dialog->updateButton()->isEnabled());
    QCOMPARE(opened->installedCalls, 0);
    {
        // The inner block gives the lock back before the second attempt, which writes to the same
        // record and is followed by another lock in this function.
        const QMutexLocker lock(&handed_->mutex);
        QVERIFY(handed_->paths.isEmpty());
    }

    // Once saving works again the same dialog installs.
    opened->host->failWrites.storeRelaxed(0);
    // Both flags are cleared, so the code need not know which one this row had set.
    opened->host->staleReads.storeRelaxed(0);
    clickThroughWindow(dialog->updateButton());
    QTRY_COMPARE(opened->installedCalls, 1);
    const QMutexLocker lock(&handed_->mutex);
    // One path after two attempts: the failed one handed nothing over.
    QCOMPARE(handed_->paths.size(), 1);
}

// Each row names a feed folder and the host's message for it. The message is expected in the error
// line itself, unlike a failed save, whose cause goes to the tooltip.
void UpdateTest::badDownloadsAreShownAndNothingIsSaved_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QString>("error");
    QTest::newRow("tampered installer")
        << QStringLiteral("tampered") << QString::fromUtf8(host::kChuKySai);
    QTest::newRow("signed by another key")
        << QStringLiteral("other-key") << QString::fromUtf8(host::kKhoaKhac);
    QTest::newRow("download cut short")
        << QStringLiteral("truncated") << QString::fromUtf8(host::kTaiKhongDu);
}

void UpdateTest::badDownloadsAreShownAndNothingIsSaved()
{
    QFETCH(QString, feed);
    QFETCH(QString, error);
    const auto opened = openWindow(feed + QStringLiteral("/latest.json"));
    QVERIFY(opened);
    ui::MainWindow& window = *opened->window;
    QTRY_VERIFY(visible<ui::UpdateDialog>(window) != nullptr);
    ui::UpdateDialog* dialog = visible<ui::UpdateDialog>(window);
    // Kept before the click, because the file may already have content; the test asks that it
    // stays the same, not that it is empty.
    const QString before = opened->host->savedText();
    clickThroughWindow(dialog->updateButton());
    QTRY_VERIFY(dialog->step() == ui::UpdateDialog::Step::Idle &&
                !dialog->errorLine()->text().isEmpty());
    QCOMPARE(dialog->errorLine()->text(), error);
    QCOMPARE(opened->host->savedText(), before);
    QCOMPARE(opened->installedCalls, 0);
    const QMutexLocker lock(&handed_->mutex);
    QVERIFY(handed_->paths.isEmpty());
}

// While the installer downloads, neither "Để sau", Escape nor the backdrop closes the dialog; a
// server that stops sending ends in the time-out text and the idle dialog.
void UpdateTest::downloadingCannotBeDismissed()
{
    // The limit of 1,5 s also applies to reading the feed, which this scenario serves normally;
    // only the installer behind it stalls.
    const auto opened = openWindow(QStringLiteral("stalled/latest.json"), 1500);
    QVERIFY(opened);
    ui::MainWindow& window = *opened->window;
    QTRY_VERIFY(visible<ui::UpdateDialog>(window) != nullptr);
    ui::UpdateDialog* dialog = visible<ui::UpdateDialog>(window);
    clickThroughWindow(dialog->updateButton());
    // Read straight after the click without polling: the dialog has to change its step within the
    // click itself, before any data arrives.
    QCOMPARE(dialog->step(), ui::UpdateDialog::Step::Downloading);
    QCOMPARE(dialog->updateButton()->text(), QStringLiteral("Đang tải…"));
    QCOMPARE(dialog->statusLine()->text(), QStringLiteral("Đang tải bản mới: 0 MB"));
    QVERIFY(dialog->progressBar()->isVisible());
    // With minimum and maximum both 0 a QProgressBar shows a busy indicator instead of a
    // percentage.
    QCOMPARE(dialog->progressBar()->maximum(), 0);  // a running bar: no total known
    QVERIFY(!dialog->laterButton()->isEnabled());
    press(windowOf(dialog), Qt::Key_Escape);
    // A point near the window's corner, outside the dialog's box, so the click lands on the
    // backdrop.
    QTest::mouseClick(windowOf(dialog), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(dialog->isVisible());
    QCOMPARE(visible<ui::UpdateDialog>(window), dialog);

    // The default limit of the QTRY macros is 5 s; the longer one leaves room for a slow machine
    // on top of the 1,5 s of the download.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->step() == ui::UpdateDialog::Step::Idle, 20000);
    QCOMPARE(dialog->errorLine()->text(), QString::fromUtf8(host::kHetThoiGian));
    QVERIFY(dialog->laterButton()->isEnabled());
    // After the time-out the same button that was refused before has to work again, and using it
    // settles the question.
    clickThroughWindow(dialog->laterButton());
    QTRY_VERIFY(visible<ui::UpdateDialog>(window) == nullptr);
    QVERIFY(window.updates()->settled());
    // The offer stays known.
    QVERIFY(window.titleBar()->settingsButton()->property("coBanMoi").toBool());
}

// Data functions run after `initTestCase`, so the server is up and its port can be used in a row.
void UpdateTest::quietStartWhenThereIsNoUpdate_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<int>("timeoutMs");
    QTest::newRow("204 No Content") << QStringLiteral("khong-co/latest.json") << 15000;
    // The limit is short because this feed does not answer: the test has to wait it out in full.
    QTest::newRow("no answer in time") << QStringLiteral("treo/latest.json") << 300;
    QTest::newRow("http:// refused")
        << QStringLiteral("http://127.0.0.1:%1/good/latest.json").arg(peer_->port()) << 15000;
}

// At start nothing is shown for no update or a failed check; the question is settled.
void UpdateTest::quietStartWhenThereIsNoUpdate()
{
    QFETCH(QString, feed);
    QFETCH(int, timeoutMs);
    const auto opened = openWindow(feed, timeoutMs);
    QVERIFY(opened);
    ui::MainWindow& window = *opened->window;
    // The wait comes first because the missing dialog would otherwise be found missing simply
    // while the check was still running.
    QTRY_VERIFY(window.updates()->settled());
    QVERIFY(visible<ui::DialogFrame>(window) == nullptr);
    // A silent failure leaves no result behind, so the settings dialog opened later starts with an
    // empty result line.
    QCOMPARE(window.updates()->state(), ui::UpdateController::KiemTra::Chua);
    QCOMPARE(window.titleBar()->settingsButton()->toolTip(),
             QStringLiteral("Cài đặt: chủ đề sáng, tối, màu nhấn, cỡ chữ, kiểm tra cập nhật"));
    QVERIFY(!window.titleBar()->settingsButton()->property("coBanMoi").toBool());
}

void UpdateTest::checkByHand_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("asksServer");
    // An up-to-date answer needs a request to the server. In the row below, the scheme is refused
    // before anything is sent, which the count of requests must confirm.
    QTest::newRow("up to date") << QStringLiteral("khong-co/latest.json")
                                << QStringLiteral("Đang dùng bản mới nhất") << QString() << true;
    QTest::newRow("http:// refused")
        << QStringLiteral("http://127.0.0.1:%1/good/latest.json").arg(peer_->port())
        << QStringLiteral("Chưa kiểm tra được, xem lại kết nối mạng")
        << QString::fromUtf8(host::kKhongPhaiHttps) << false;
}

// The version panel: "Velor Pro 0.2.2", the button while checking and the results.
void UpdateTest::checkByHand()
{
    QFETCH(QString, feed);
    QFETCH(QString, result);
    QFETCH(QString, tip);
    QFETCH(bool, asksServer);
    const auto opened = openWindow(feed);
    QVERIFY(opened);
    ui::MainWindow& window = *opened->window;
    // The check at start also asks the server. It must be over before the requests are counted, or
    // its own request could be taken for the one made by hand.
    QTRY_VERIFY(window.updates()->settled());
    clickThroughWindow(window.titleBar()->settingsButton());
    auto* settings = visible<ui::SettingsDialog>(window);
    QVERIFY(settings != nullptr);
    QCOMPARE(settings->findChild<QLabel*>(QStringLiteral("phienBanDangDung"))->text(),
             QStringLiteral("Velor Pro 0.2.2"));
    QCOMPARE(settings->checkResult()->text(), QString());
    const QStringList before = peer_->requests();
    clickThroughWindow(settings->checkButton());
    if (asksServer) {
        // The server's answer comes through the event loop, so the checking state is seen first.
        QCOMPARE(settings->checkButton()->text(), QStringLiteral("Đang kiểm tra…"));
        QVERIFY(!settings->checkButton()->isEnabled());
    }
    // The button is enabled again when the check ends, so this is the signal that the result can
    // be read.
    QTRY_VERIFY(settings->checkButton()->isEnabled());
    QCOMPARE(settings->checkButton()->text(), QStringLiteral("Kiểm tra cập nhật"));
    QCOMPARE(settings->checkResult()->text(), result);
    QCOMPARE(settings->checkResult()->toolTip(), tip);
    // Compares whether the number of requests grew with what the row expects, and so covers both
    // the asking and the refusing case.
    QCOMPARE(peer_->requests().size() > before.size(), asksServer);
    QVERIFY(visible<ui::UpdateDialog>(window) == nullptr);
    QTest::qWait(300);
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag())
            .replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    savePicture(settings->box(), QStringLiteral("phien-ban-%1.png").arg(tag));
}

// "Để sau" dismisses the offer; "Kiểm tra cập nhật" in the settings brings it back in the settings
// dialog's place.
void UpdateTest::laterThenCheckReopensTheOffer()
{
    const auto opened = openWindow(QStringLiteral("good/latest.json"));
    QVERIFY(opened);
    ui::MainWindow& window = *opened->window;
    QTRY_VERIFY(visible<ui::UpdateDialog>(window) != nullptr);
    clickThroughWindow(visible<ui::UpdateDialog>(window)->laterButton());
    QTRY_VERIFY(visible<ui::UpdateDialog>(window) == nullptr);
    QVERIFY(window.updates()->settled());

    clickThroughWindow(window.titleBar()->settingsButton());
    // A QPointer turns null when its object is deleted. The poll below uses this to show that the
    // settings dialog is really destroyed and not just hidden behind the offer.
    QPointer<ui::SettingsDialog> settings = visible<ui::SettingsDialog>(window);
    QVERIFY(settings != nullptr);
    clickThroughWindow(settings->checkButton());
    QTRY_VERIFY(visible<ui::UpdateDialog>(window) != nullptr);
    QCOMPARE(window.updates()->state(), ui::UpdateController::KiemTra::CoBanMoi);
    QTRY_VERIFY(settings == nullptr);
    // The first visible dialog frame is the offer itself, so no other dialog is found in front of
    // it in the search.
    QCOMPARE(visible<ui::DialogFrame>(window), visible<ui::UpdateDialog>(window));
    // Escape closes the offer here because the dialog is idle; the same key is refused during a
    // download.
    press(windowOf(&window), Qt::Key_Escape);
    QTRY_VERIFY(visible<ui::UpdateDialog>(window) == nullptr);

    // The settings opened again tell what the check found.
    clickThroughWindow(window.titleBar()->settingsButton());
    // The pointer is null by now and is set again to the newly opened dialog.
    settings = visible<ui::SettingsDialog>(window);
    QVERIFY(settings != nullptr);
    QCOMPARE(settings->checkResult()->text(), QStringLiteral("Có bản 0.3.0"));
    QTest::qWait(300);
    savePicture(settings->box(), QStringLiteral("phien-ban-co-ban-moi.png"));
    // Being shown and dismissed twice, the offer must not have installed anything.
    QCOMPARE(opened->installedCalls, 0);
}

QTEST_MAIN(UpdateTest)
#include "update_test.moc"
