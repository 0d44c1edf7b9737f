// The header's "Bảng giá" box and the status bar name the price periods the document uses, read
// from the carried price files and the local price store.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "core/document/json.h"
#include "fake_host.h"
#include "test_folders.h"
#include "tests/support/pictures.h"
#include "ui/main_window.h"
#include "ui/status_bar.h"
#include "ui/title_bar.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

// Path inside the Qt resource system, without the leading colon that resource() adds. The second
// test hashes this file and also patches a copy of it, so its text must contain the document
// number 5190/SXD-KTVL.
constexpr const char* kWageFile = "/du-lieu/bang-gia/01-thanh-hoa/nhan-cong-2026-07.json";

QByteArray resource(const char* path)
{
    // The colon selects the resource system instead of the disk. A file that cannot be opened
    // gives an empty array, which the caller has to check for.
    QFile file(u':' + QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lower-case hex, the form in which both the saved document and the store's catalogue carry a
// price file's hash.
QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A document with wage settings and an applied material table, as the host's saved copy.
QString documentWith(const QString& luongNC)
{
    // The wage settings replace %1 as raw JSON without quotes, so the argument has to be a
    // complete JSON value. The material part carries its own province name and period, and the
    // expected label "Thanh Hóa, kỳ Quý 3/2026" repeats these two.
    return QStringLiteral(R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","bangGia":"",)"
                          R"("giaVL":{"dangDung":{"maTinh":"thanh-hoa","tenTinh":"Thanh Hóa",)"
                          R"("ky":"2026-Q3","sha256":"aa"}},"luongNC":%1,)"
                          R"("hangMuc":[{"id":"hm1","ten":"Móng","dong":[]}]})")
        .arg(luongNC);
}

}  // namespace

// Each test gives a FakeHost a saved document, or none for the built-in sample, opens a real
// window over it through open(), and compares the price table tooltip of the title bar with the
// left text of the status bar.
class ChosenPeriodsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::TestFolders::clearStorage(); }
    void nothingAppliedNamesTheDocumentOnOffer();
    void theAppliedPeriodsFromTheCarriedFilesAndTheStore();

private:
    // Returns null if the session does not settle in time. QVERIFY returns without a value and so
    // cannot be used in here; the callers check the pointer instead.
    std::unique_ptr<ui::MainWindow> open(FakeHost& host, const QString& store = {})
    {
        ui::WindowServices services;
        services.host = &host;
        services.data = ui::resourceDataFiles();
        services.autosaveDelayMs = 5;
        services.priceStoreFolder = store;
        auto window = std::make_unique<ui::MainWindow>(std::move(services));
        window->start();
        // qWaitFor keeps the event loop running while it polls, so the window's queued and timed
        // work can finish before a test reads the labels.
        if (!QTest::qWaitFor([&] { return window->session().settled(); })) {
            return nullptr;
        }
        return window;
    }

    test::TestFolders folders_;
};

void ChosenPeriodsTest::nothingAppliedNamesTheDocumentOnOffer()
{
    // The built-in sample's materials come from an applied table and its labour from the carried
    // wage document applied to its commune; the status bar names both.
    FakeHost sample;
    auto window = open(sample);
    QVERIFY(window);
    const QString wage =
        QStringLiteral("Thanh Hóa, văn bản 5190/SXD-KTVL, Hà Trung: Khu vực 2 (Vùng III)");
    QCOMPARE(window->titleBar()->priceTableBox()->toolTip(),
             QStringLiteral("Bảng giá vật liệu: Thanh Hóa, kỳ 07/2026\nGiá nhân công: ") + wage);
    // Only the end of the text is compared, so whatever the status bar puts before the autosave
    // part does not matter here.
    QVERIFY(window->statusBar()->leftText().endsWith(
        QStringLiteral(
            " · Tự lưu trên máy · Giá vật liệu: Thanh Hóa, kỳ 07/2026 · Giá nhân công: ") +
        wage));

    // A document without either names the wage document on offer.
    FakeHost host;
    host.savedCopy = host::KetQuaVanBan::thanhCong(
        QStringLiteral(R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà A","bangGia":"",)"
                       R"("hangMuc":[{"id":"hm1","ten":"Móng","dong":[]}]})"));
    window = open(host);
    QVERIFY(window);
    QCOMPARE(window->titleBar()->priceTableBox()->toolTip(),
             QStringLiteral("Bảng giá vật liệu: chưa áp bảng giá công bố\nGiá nhân công: chưa áp "
                            "dụng (có sẵn văn bản 5190/SXD-KTVL ngày 04/7/2026 của Thanh Hóa)"));
    // With nothing applied the text has to stop after the autosave part: the wage document on
    // offer appears in the tooltip only.
    QVERIFY(window->statusBar()->leftText().endsWith(QStringLiteral(" · Tự lưu trên máy")));
}

void ChosenPeriodsTest::theAppliedPeriodsFromTheCarriedFilesAndTheStore()
{
    const QByteArray carried = resource(kWageFile);
    // Without this check a missing resource would be hashed as empty bytes, and the test would
    // fail later with a misleading label.
    QVERIFY(!carried.isEmpty());
    // %1 stays open so that the same settings can be filled first with the hash of the carried
    // file and later with that of the patched copy.
    const QString luong = QStringLiteral(R"({"maTinh":"thanh-hoa","ky":"2026-07","sha256":"%1",)"
                                         R"("maVung":"II","diaBan":"Hạc Thành"})");
    FakeHost host;
    // The hash is computed from the bytes at hand rather than written down, so an edit of the
    // carried file does not break the match.
    host.savedCopy = host::KetQuaVanBan::thanhCong(documentWith(luong.arg(sha256(carried))));
    auto window = open(host);
    QVERIFY(window);
    const QString material = QStringLiteral("Giá vật liệu: Thanh Hóa, kỳ Quý 3/2026");
    const QString wage =
        QStringLiteral("Thanh Hóa, văn bản 5190/SXD-KTVL, Hạc Thành: Khu vực 1 (Vùng II)");
    // section() with start 1 drops the first field and keeps the rest: "X · A · B" becomes "A ·
    // B". Comparing the whole rest also catches an extra part.
    QCOMPARE(window->statusBar()->leftText().section(QStringLiteral(" · "), 1),
             QStringLiteral("Tự lưu trên máy · ") + material +
                 QStringLiteral(" · Giá nhân công: ") + wage);
    QCOMPARE(window->titleBar()->priceTableBox()->toolTip(),
             QStringLiteral("Bảng giá vật liệu: Thanh Hóa, kỳ Quý 3/2026\nGiá nhân công: ") + wage);
    QVERIFY(!window->statusBar()->showsError());
    window->resize(1400, 860);
    test::savePicture(window->grab().toImage(), QStringLiteral("ky-gia-dang-dung.png"));

    // A version that only the local price store holds is read from there; without the store the
    // window says the machine lacks it.
    QTemporaryDir store;
    // QFile does not create missing folders, so "ky" has to exist before the file in it is opened
    // for writing.
    QVERIFY(QDir().mkpath(store.filePath(QStringLiteral("ky"))));
    QByteArray downloaded = carried;
    // The new number changes the hash, so the carried file no longer matches, and it shows in the
    // label which of the two files was read.
    downloaded.replace("5190/SXD-KTVL", "6001/SXD-KTVL");
    QFile file(store.filePath(QStringLiteral("ky/b.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(downloaded);
    // Closing flushes the buffered bytes, so that the window opened below reads the complete file.
    file.close();
    // The path in "tep" is relative to the store folder, and the hash is taken over exactly the
    // bytes written above.
    const json::Value entry = json::Object{{"ma", "thanh-hoa/nhan-cong/2026-07"},
                                           {"maTinh", "thanh-hoa"},
                                           {"tenTinh", "Thanh Hóa"},
                                           {"loai", "nhan-cong"},
                                           {"ky", "2026-07"},
                                           {"vanBan", "6001/SXD-KTVL"},
                                           {"ngay", "2026-08-01"},
                                           {"tep", "ky/b.json"},
                                           {"sha256", sha256(downloaded).toStdString()},
                                           {"soDong", 48}};
    QFile catalogue(store.filePath(QStringLiteral("danh-sach.json")));
    QVERIFY(catalogue.open(QIODevice::WriteOnly));
    catalogue.write(QByteArray::fromStdString(
        json::write(json::Object{{"dinhDang", "ky-gia/1"}, {"ky", json::Array::of({entry})}})));
    catalogue.close();
    // Only the wage period contains "2026-07"; the material period is "2026-Q3" and a hex hash has
    // no hyphen. The document now says 2026-08 while the catalogue entry says 2026-07, so the file
    // is expected to be found by its hash, not by its period.
    const QString other =
        documentWith(luong.arg(sha256(downloaded))
                         .replace(QStringLiteral("2026-07"), QStringLiteral("2026-08")));
    FakeHost withStore;
    withStore.savedCopy = host::KetQuaVanBan::thanhCong(other);
    window = open(withStore, store.path());
    QVERIFY(window);
    QVERIFY(window->statusBar()->leftText().endsWith(
        QStringLiteral("Giá nhân công: Thanh Hóa, văn bản 6001/SXD-KTVL, Hạc Thành: Khu vực 1 "
                       "(Vùng II)")));

    // Same document as above, but open() gets no store folder, so the patched file cannot be
    // reached.
    FakeHost without;
    without.savedCopy = host::KetQuaVanBan::thanhCong(other);
    window = open(without);
    QVERIFY(window);
    QVERIFY(window->statusBar()->leftText().endsWith(QStringLiteral(
        " · Tự lưu trên máy · Máy chưa có đúng bản giá nhân công dự toán đã dùng: "
        "tải ở Giá công bố theo tỉnh, hoặc chọn và áp dụng lại ở Lương nhân công.")));
    // The label carries its error state in the dynamic property "loi". A property that was never
    // set would read as false.
    QVERIFY(window->statusBar()
                ->findChild<QLabel*>(QStringLiteral("giaDangDung"))
                ->property("loi")
                .toBool());
}

QTEST_MAIN(ChosenPeriodsTest)
#include "chosen_periods_test.moc"
