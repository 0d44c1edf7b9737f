// The price store in the window, against a real HTTPS server on 127.0.0.1 serving a signed store
// made here: the start-up banner "Cập nhật giá mới" offering the project's new periods, and the
// dialog "Giá công bố theo tỉnh" opened from "Giá tỉnh", filtered, chosen by province and
// downloaded, with clicks and keys sent to the window.

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sodium.h>

#include "core/prices/chu_ky_kho.h"
#include "host/desktop_host.h"
#include "host/price_store_service.h"
#include "sheet_cells.h"
#include "test_folders.h"
#include "tests/support/https_peer.h"
#include "tests/support/pictures.h"
#include "tests/support/signing_keys.h"
#include "tests/support/window_input.h"
#include "ui/app_setup.h"
#include "ui/gia_tinh_dialog.h"
#include "ui/lap_gia_vl_dialog.h"
#include "ui/local_storage.h"
#include "ui/main_window.h"
#include "ui/title_bar.h"

using namespace velor;

namespace {

// One work item, AF.11111, which takes 0.9 m³ of the material DA. The name and unit of DA, "Đá
// 1x2" in m3, are those of the single line in kMaterial, so the served price table has a price for
// what the estimate uses.
constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"DA": ["VL", "Đá 1x2", "m3"]},
  "ma": [["AF.11111", "Bê tông", "1 m³", "PL2", "CHƯƠNG V", "", 200, [["DA", "0.9"]], 1]]
})json";

// The wage document the store serves as version 2: group 1 is 260000 here and 250000 in
// kCarriedWage. Province and period are the same in both, so only the version and the hash tell
// them apart.
const QByteArray kWage =
    R"({"maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","vung":[{"ma":"II","ten":"Vùng II","diaBan":"Các xã còn lại","gia":{"nhom-1":"260000"}}]})";
// A period the program does not carry, so it counts as new rather than as a newer version.
const QByteArray kMaterial =
    R"({"thongTin":{"maTinh":"thanh-hoa","ky":"2026-08"},"gia":[{"id":1,"ten":"Đá 1x2","donVi":"m3","giaTruocThue":"350000"}]})";
// A second province. It must stay out of the banner for a Thanh Hóa project and still be found by
// the dialog's search.
const QByteArray kHanoi =
    R"({"thongTin":{"maTinh":"ha-noi","ky":"2026-07"},"gia":[{"id":1,"ten":"Cát vàng","donVi":"m3","giaTruocThue":"300000"}]})";
// The carried wage document of the period, an older version of the store's.
const QByteArray kCarriedWage =
    R"({"maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","vung":[{"ma":"II","ten":"Vùng II","diaBan":"Các xã còn lại","gia":{"nhom-1":"250000"}}]})";

// Hex text of 64 characters, used in two places that must agree: the sha256 field of a catalogue
// entry and the file name under ky/, both in the served folder and in the local store.
QByteArray sha(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Builds one catalogue line. The identifier joins province, kind and period, for example
// "thanh-hoa/vat-lieu/2026-08", so two versions of one period share it and differ in sha256. The
// hash is taken from the bytes passed in, so they must be the very bytes served under tep.
QJsonObject entry(const QString& maTinh, const QString& tenTinh, const QString& loai,
                  const QString& ky, const QByteArray& bytes, const QString& tep, int version = 0)
{
    QJsonObject out{{QStringLiteral("ma"), maTinh + u'/' + loai + u'/' + ky},
                    {QStringLiteral("maTinh"), maTinh},
                    {QStringLiteral("tenTinh"), tenTinh},
                    {QStringLiteral("loai"), loai},
                    {QStringLiteral("ky"), ky},
                    {QStringLiteral("vanBan"), QStringLiteral("7425/SXD-KTVL")},
                    {QStringLiteral("ngay"), QStringLiteral("2026-08-04")},
                    {QStringLiteral("tep"), tep},
                    {QStringLiteral("sha256"), QString::fromLatin1(sha(bytes))},
                    {QStringLiteral("soDong"), 1}};
    // With the default version 0 both fields are left out, as in the carried list. Version 2 adds
    // the number and the note that the dialog shows as a tooltip.
    if (version > 0) {
        out.insert(QStringLiteral("phienBan"), version);
        out.insert(QStringLiteral("ghiChuPhatHanh"), QStringLiteral("Sửa giá nhóm 1"));
    }
    return out;
}

// Wraps the entries in the list format shared by the carried data and the served store. The result
// is the exact text that gets signed, so a caller has to write these bytes unchanged.
QByteArray catalogue(const QJsonArray& entries)
{
    return QJsonDocument(
               QJsonObject{{QStringLiteral("dinhDang"), QStringLiteral("ky-gia/1")},
                           {QStringLiteral("capNhat"), QStringLiteral("2027-01-02T08:00:00Z")},
                           {QStringLiteral("ky"), entries}})
        .toJson();
}

// Stands in for the program's built-in data: the norms, a price list with one entry, and the wage
// document that entry names. Every other path gives nullopt.
ui::DataFiles files()
{
    return [](const QString& path) -> std::optional<QByteArray> {
        if (path == QLatin1String(ui::kNormsFile)) {
            return QByteArray(kNorms);
        }
        if (path == QLatin1String("/du-lieu/bang-gia/danh-sach.json")) {
            // The carried wage entry has no version number. Its identifier,
            // thanh-hoa/nhan-cong/2026-07, is also that of the served version 2, which is what
            // makes the served one an update. The tep value is relative to the folder of the list,
            // hence the full path tested below.
            return catalogue({entry(QStringLiteral("thanh-hoa"), QStringLiteral("Thanh Hóa"),
                                    QStringLiteral("nhan-cong"), QStringLiteral("2026-07"),
                                    kCarriedWage, QStringLiteral("th/nc.json"))});
        }
        if (path == QLatin1String("/du-lieu/bang-gia/th/nc.json")) {
            return kCarriedWage;
        }
        return std::nullopt;
    };
}

// Reads one column from top to bottom, one string for each row. A cell without an item gives an
// empty string instead of being skipped, so positions in the list stay equal to row numbers.
QStringList column(QTableWidget* table, int col)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QTableWidgetItem* item = table->item(r, col);
        out << (item != nullptr ? item->text().trimmed() : QString());
    }
    return out;
}

}  // namespace

class GiaTinhDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theBannerOffersTheProjectsNewPeriods();
    void theProvinceDialogFiltersChoosesAndDownloads();
    void theMaterialDialogWithoutTablesOpensIt();

private:
    // Each test calls this once with its own estimate, after init() has made the host and the
    // store.
    void openWindow(const QString& document);

    test::TestFolders folders_;
    // Root of the served files, filled once in initTestCase() and shared by all tests. Declared
    // before peer_, so the server is destroyed before the folder it serves from.
    QTemporaryDir served_;
    std::unique_ptr<test::HttpsPeer> peer_;
    // Base64 text of the public key, made once. init() puts it into the store configuration of
    // every test.
    QByteArray publicKey_;
    // The host's data folder, new for each test, so a period downloaded by one test is not already
    // present in the next.
    std::unique_ptr<QTemporaryDir> data_;
    // The order of these three matters: store_ holds a raw pointer to host_, and window_ is given
    // raw pointers to both. Members are destroyed in reverse order, so the window goes first.
    std::unique_ptr<host::DesktopHost> host_;
    std::unique_ptr<host::DichVuKhoGia> store_;
    std::unique_ptr<ui::MainWindow> window_;
};

// Runs once, before all tests: makes the key pair, writes three price files and their catalogue,
// signs the catalogue and starts the server on the folder. The signature comes last because it
// covers the hashes of all the files.
void GiaTinhDialogTest::initTestCase()
{
    ui::prepareApplication(*qApp);
    QVERIFY(served_.isValid());
    // A key pair of this test's own; only its public half reaches the program.
    unsigned char seed[32];
    randombytes_buf(seed, sizeof seed);
    // The secret key is read from base64 text, so the 32 random bytes are encoded first. The
    // result carries the public half too.
    const Result<KhoaBiMat> key =
        docKhoaBiMat(maHoaBase64(std::string(reinterpret_cast<const char*>(seed), sizeof seed)));
    QVERIFY(key);
    publicKey_ = QByteArray::fromStdString(maHoaBase64(
        std::string(reinterpret_cast<const char*>(key->congKhai.data()), key->congKhai.size())));
    const QDir root(served_.path());
    QVERIFY(root.mkpath(QStringLiteral("kho/ky")));
    QJsonArray entries;
    // Writes the file where its own tep field says, below kho/, then lists it. The entry is
    // appended only after the write has succeeded, so the catalogue names no file that is absent.
    const auto add = [&](QJsonObject made, const QByteArray& bytes) {
        QVERIFY(test::writeFile(
            root.filePath(QStringLiteral("kho/") + made.value(QStringLiteral("tep")).toString()),
            bytes));
        entries.append(made);
    };
    // Files are named by their content: ky/ followed by the hash and .json. The first test looks
    // for the same name in the local store after the download.
    const auto file = [](const QByteArray& bytes) {
        return QStringLiteral("ky/") + QString::fromLatin1(sha(bytes)) + QStringLiteral(".json");
    };
    add(entry(QStringLiteral("thanh-hoa"), QStringLiteral("Thanh Hóa"), QStringLiteral("vat-lieu"),
              QStringLiteral("2026-08"), kMaterial, file(kMaterial)),
        kMaterial);
    // Version 2 of the period that the built-in list carries without a version. The banner shows
    // it as "07/2026, phiên bản 2" and the dialog as "Có bản mới".
    add(entry(QStringLiteral("thanh-hoa"), QStringLiteral("Thanh Hóa"), QStringLiteral("nhan-cong"),
              QStringLiteral("2026-07"), kWage, file(kWage), 2),
        kWage);
    add(entry(QStringLiteral("ha-noi"), QStringLiteral("Hà Nội"), QStringLiteral("vat-lieu"),
              QStringLiteral("2026-07"), kHanoi, file(kHanoi)),
        kHanoi);
    // Serialised once and used twice: these bytes go to danh-sach.json and the same bytes are
    // signed for danh-sach.json.sig.
    const QByteArray list = catalogue(entries);
    QVERIFY(test::writeFile(root.filePath(QStringLiteral("kho/danh-sach.json")), list));
    QVERIFY(test::writeFile(root.filePath(QStringLiteral("kho/danh-sach.json.sig")),
                            QByteArray::fromStdString(kyNoiDung(*key, list.toStdString()))));
    peer_ = std::make_unique<test::HttpsPeer>(served_.path());
    QVERIFY2(peer_->started(), "the HTTPS test server did not start");
}

// Gives each test empty settings, an empty data folder and its own host and store service, while
// the server and its files stay the same.
void GiaTinhDialogTest::init()
{
    test::TestFolders::clearStorage();
    peer_->trust();
    data_ = std::make_unique<QTemporaryDir>();
    QVERIFY(data_->isValid());
    host_ = std::make_unique<host::DesktopHost>(data_->path());
    host::CauHinhKhoGiaHost cauHinh = host::cauHinhKhoGiaBanDung(
        QJsonDocument(QJsonObject{{QStringLiteral("duongDan"), peer_->url(QStringLiteral("kho"))}})
            .toJson());
    // Replaces the key that came with the configuration. The served catalogue is signed with this
    // test's own secret key, so it has to be checked against the matching public half.
    cauHinh.khoa = publicKey_;
    store_ = std::make_unique<host::DichVuKhoGia>(host_.get(), cauHinh);
}

// Takes things down from user to used: the window points at the store and the host, and the store
// points at the host. Another order would leave a live object with a dangling pointer.
void GiaTinhDialogTest::cleanup()
{
    window_.reset();
    store_.reset();
    host_.reset();
}

// Opens the window on the given estimate. Settings and document are put into local storage before
// the window is made, because the window takes its document from that saved copy and not from an
// argument.
void GiaTinhDialogTest::openWindow(const QString& document)
{
    ui::CaiDat caiDat;
    caiDat.hieuUng = false;
    ui::storeSettings(caiDat);
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), document);
    ui::WindowServices services;
    services.host = host_.get();
    services.data = files();
    services.autosaveDelayMs = 5;
    services.priceStoreFolder = host_->priceStoreFolder();
    services.priceStore = store_.get();
    window_ = std::make_unique<ui::MainWindow>(std::move(services));
    window_->resize(ui::MainWindow::kInitialSize);
    window_->start();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// The address names a district of Thanh Hóa, which is enough for the project's province to be
// recognised. The estimate has no work items, so the offer depends on the province alone.
void GiaTinhDialogTest::theBannerOffersTheProjectsNewPeriods()
{
    openWindow(QStringLiteral(
        R"({"dinhDang":"du-toan/1","ten":"Nhà A","diaDiem":"Xã Hà Trung, Thanh Hóa","hangMuc":[{"id":"hm1","ten":"Móng","dong":[]}]})"));
    // The banner appears only after the catalogue has come over HTTPS, hence the long limit of 20
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(window_->priceBanner() != nullptr, 20000);
    ui::CapNhatGiaDialog* banner = window_->priceBanner();
    // Thanh Hóa is the project's: its new material table and the newer wage version; Hà Nội's
    // table is not offered.
    QCOMPARE(banner->text()->text(),
             QStringLiteral("Có 2 kỳ công bố giá mới. Chọn các kỳ cần dùng rồi bấm Tải về."));
    QCOMPARE(column(banner->table(), 1),
             (QStringList{QStringLiteral("Thanh Hóa"), QStringLiteral("Thanh Hóa")}));
    QCOMPARE(column(banner->table(), 2),
             (QStringList{QStringLiteral("Giá vật liệu"), QStringLiteral("Giá nhân công")}));
    QCOMPARE(column(banner->table(), 3),
             (QStringList{QStringLiteral("08/2026"), QStringLiteral("07/2026, phiên bản 2")}));
    // The catalogue's date 2026-08-04 is shown day first, with a zero before the day but none
    // before the month: 04/8/2026.
    QCOMPARE(column(banner->table(), 5),
             (QStringList{QStringLiteral("04/8/2026"), QStringLiteral("04/8/2026")}));
    test::savePicture(window_->grab().toImage(), QStringLiteral("cap-nhat-gia-moi.png"));

    // Nothing ticked: nothing to download.
    test::clickThroughWindow(banner->tick(0));
    // Both rows start ticked, so one click on each clears them and the download button goes grey.
    // The next click ticks row 1, the wage version, again, which is why the message below counts
    // one period.
    test::clickThroughWindow(banner->tick(1));
    QVERIFY(!banner->downloadButton()->isEnabled());
    test::clickThroughWindow(banner->tick(1));
    QVERIFY(banner->downloadButton()->isEnabled());
    test::clickThroughWindow(banner->downloadButton());
    QTRY_COMPARE_WITH_TIMEOUT(banner->text()->text(),
                              QStringLiteral("Đã tải 1 kỳ giá. Mở Lương nhân công hoặc Lắp giá vật "
                                             "liệu để xem trước và áp giá; dự toán đang làm không "
                                             "tự đổi giá."),
                              20000);
    QCOMPARE(banner->laterButton()->text(), QStringLiteral("Đóng"));
    QVERIFY(banner->table()->isHidden());
    test::savePicture(window_->grab().toImage(), QStringLiteral("cap-nhat-gia-moi-xong.png"));
    // Only the wage version reached the local store, byte for byte; the estimate is unchanged.
    QCOMPARE(test::readFile(QDir(host_->priceStoreFolder())
                                .filePath(QStringLiteral("ky/") + QString::fromLatin1(sha(kWage)) +
                                          QStringLiteral(".json"))),
             kWage);
    // The material table was offered but left unticked, so its file must be absent. This shows
    // that the download follows the ticks and does not take the whole offer.
    QVERIFY(!QFileInfo::exists(QDir(host_->priceStoreFolder())
                                   .filePath(QStringLiteral("ky/") +
                                             QString::fromLatin1(sha(kMaterial)) +
                                             QStringLiteral(".json"))));
    QVERIFY(window_->session().store().hienTai().get("luongNC").isNull());
    test::clickThroughWindow(banner->laterButton());
    QTRY_VERIFY(window_->priceBanner() == nullptr);
}

// Follows one visit to the dialog from start to end: the banner is put off, the list filtered, a
// province ticked, its periods downloaded, and the material table opened for applying. Each step
// relies on the state the one before it left.
void GiaTinhDialogTest::theProvinceDialogFiltersChoosesAndDownloads()
{
    openWindow(QStringLiteral(
        R"({"dinhDang":"du-toan/1","ten":"Nhà A","diaDiem":"Thanh Hóa","hangMuc":[{"id":"hm1","ten":"Móng","dong":[{"id":"t1","loai":"congtac","ma":"AF.11111","ten":"Bê tông","klNhap":"1"}]}]})"));
    QTRY_VERIFY_WITH_TIMEOUT(window_->priceBanner() != nullptr, 20000);
    test::clickThroughWindow(window_->priceBanner()->laterButton());
    QTRY_VERIFY(window_->priceBanner() == nullptr);

    auto* button = window_->titleBar()->findChild<QToolButton*>(QStringLiteral("giaTinh"));
    QVERIFY(button != nullptr && button->isEnabled());
    test::clickThroughWindow(button);
    auto* dialog = window_->findChild<ui::GiaTinhDialog*>();
    QVERIFY(dialog != nullptr);
    // The reload button becomes enabled when the list has been fetched. The rows and states are
    // read only after that, since they could still change before.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->reloadButton()->isEnabled(), 20000);
    QVERIFY(dialog->source()->text().startsWith(QStringLiteral("Cập nhật lúc ")));
    QVERIFY(dialog->projectOnly()->isEnabled());
    QVERIFY(dialog->projectNote()->isHidden());
    QTableWidget* table = dialog->table();
    // The project's province first, its material table then its wage document.
    QCOMPARE(column(table, 1).mid(0, 3),
             (QStringList{QStringLiteral("Thanh Hóa"), QStringLiteral("Giá vật liệu"),
                          QStringLiteral("Giá nhân công")}));
    // Row 0 is the province's own line, so its two periods are rows 1 and 2. The material table is
    // not on this machine; the wage document is, but in the older carried version.
    QCOMPARE(column(table, 7).mid(1, 2),
             (QStringList{QStringLiteral("Chưa tải"), QStringLiteral("Có bản mới")}));
    QCOMPARE(column(table, 6)[2], QStringLiteral("2"));
    QCOMPARE(table->item(2, 6)->toolTip(), QStringLiteral("Sửa giá nhóm 1"));
    // The material dialog needs at least one downloaded material table. Until then the button is
    // disabled and its tooltip gives the reason.
    QVERIFY(!dialog->materialButton()->isEnabled());
    QCOMPARE(dialog->materialButton()->toolTip(), QStringLiteral("Tải một kỳ giá vật liệu trước"));
    QCOMPARE(dialog->downloadButton()->text(), QStringLiteral("Tải"));
    QVERIFY(!dialog->downloadButton()->isEnabled());

    // Typed without diacritics, Hà Nội alone with its table.
    test::clickThroughWindow(dialog->search());
    test::typeInto(test::windowOf(dialog->search()), QStringLiteral("ha noi"));
    QTRY_COMPARE(column(table, 1),
                 (QStringList{QStringLiteral("Hà Nội"), QStringLiteral("Giá vật liệu")}));
    // The box now reads "ha noix", which matches nothing, so even the province lines disappear.
    test::typeInto(test::windowOf(dialog->search()), QStringLiteral("x"));
    QTRY_COMPARE(table->rowCount(), 0);
    // The box holds seven characters, six of "ha noi" and the x. The eighth Backspace meets an
    // empty box and changes nothing.
    for (int k = 0; k < 8; ++k) {
        test::press(test::windowOf(dialog->search()), Qt::Key_Backspace);
    }
    QTRY_COMPARE(column(table, 1)[0], QStringLiteral("Thanh Hóa"));

    // The province box takes the newest of each kind that is missing or has a newer version.
    test::clickThroughWindow(dialog->provinceBox("thanh-hoa"));
    QTRY_COMPARE(dialog->downloadButton()->text(), QStringLiteral("Tải 2 kỳ"));
    // A period's box is looked up by identifier and hash together, because the identifier alone is
    // shared by all versions of a period.
    QVERIFY(
        dialog->periodBox("thanh-hoa/vat-lieu/2026-08", sha(kMaterial).toStdString())->isChecked());
    test::savePicture(window_->grab().toImage(), QStringLiteral("gia-cong-bo-theo-tinh.png"));
    test::clickThroughWindow(dialog->downloadButton());
    QTRY_COMPARE_WITH_TIMEOUT(
        dialog->message()->text(),
        QStringLiteral("Đã tải 2 kỳ giá. Dự toán đang mở chưa đổi giá: bấm Áp "
                       "giá ở dòng vừa tải để xem trước rồi áp."),
        20000);
    QTRY_COMPARE(column(table, 7).mid(1, 2), (QStringList{QStringLiteral("Đã tải, bản mới nhất"),
                                                          QStringLiteral("Đã tải, bản mới nhất")}));
    QCOMPARE(dialog->downloadButton()->text(), QStringLiteral("Tải"));
    QVERIFY(dialog->materialButton()->isEnabled());
    // Once the newest version is on the machine its box is disabled, so the same period cannot be
    // chosen for download again.
    QVERIFY(!dialog->periodBox("thanh-hoa/vat-lieu/2026-08", sha(kMaterial).toStdString())
                 ->isEnabled());
    test::savePicture(window_->grab().toImage(),
                      QStringLiteral("gia-cong-bo-theo-tinh-da-tai.png"));

    // "Áp giá" of the material table opens "Lắp giá vật liệu" on it.
    QPushButton* apply =
        dialog->applyButton("thanh-hoa/vat-lieu/2026-08", sha(kMaterial).toStdString());
    QVERIFY(apply != nullptr);
    test::clickThroughWindow(apply);
    QTRY_VERIFY(window_->findChild<ui::GiaTinhDialog*>() == nullptr);
    QTRY_VERIFY(window_->findChild<ui::LapGiaVatLieuDialog*>() != nullptr);
    // Opening the dialog on a table writes no price into the estimate; giaThongBao stays empty
    // until the user applies.
    QVERIFY(window_->session().store().hienTai().get("giaThongBao").isNull());
}

// The way in from the other side: the material dialog, opened with no material table on the
// machine, offers a button that leads to the province dialog. The estimate has no address, so the
// project's province is unknown.
void GiaTinhDialogTest::theMaterialDialogWithoutTablesOpensIt()
{
    openWindow(QStringLiteral(
        R"({"dinhDang":"du-toan/1","ten":"Nhà A","hangMuc":[{"id":"hm1","ten":"Móng","dong":[{"id":"t1","loai":"congtac","ma":"AF.11111","ten":"Bê tông","klNhap":"1"}]}]})"));
    // No province in the project: the banner still offers the newer version of a carried wage
    // document; put off.
    QTRY_VERIFY_WITH_TIMEOUT(window_->priceBanner() != nullptr, 20000);
    // Only the wage document qualifies, as an update of something already carried. Without a
    // province the new tables of Thanh Hóa and Hà Nội are not offered.
    QCOMPARE(window_->priceBanner()->table()->rowCount(), 1);
    test::clickThroughWindow(window_->priceBanner()->laterButton());
    QTRY_VERIFY(window_->priceBanner() == nullptr);
    window_->openMaterialPrices({});
    auto* materials = window_->findChild<ui::LapGiaVatLieuDialog*>();
    QVERIFY(materials != nullptr);
    auto* fetch = materials->findChild<QPushButton*>(QStringLiteral("taiGiaTinh"));
    QVERIFY(fetch != nullptr);
    QCOMPARE(fetch->text(), QStringLiteral("Tải giá tỉnh…"));
    test::clickThroughWindow(fetch);
    // The two dialogs do not stack: the material dialog closes and the province dialog takes its
    // place.
    QTRY_VERIFY(window_->findChild<ui::LapGiaVatLieuDialog*>() == nullptr);
    auto* dialog = window_->findChild<ui::GiaTinhDialog*>();
    QVERIFY(dialog != nullptr);
    QVERIFY(!dialog->projectOnly()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(dialog->reloadButton()->isEnabled(), 20000);
    // The project filter is off and says why; the provinces in the built-in order.
    QVERIFY(dialog->projectNote()->isVisible());
    QCOMPARE(dialog->projectNote()->text(),
             QStringLiteral("Chưa rõ tỉnh: ghi địa điểm ở Thông tin công trình"));
    // An Giang has no period in the served catalogue and is listed all the same, so the table
    // shows provinces without prices too. With no project province to put first, it heads the
    // list.
    QCOMPARE(column(dialog->table(), 1)[0], QStringLiteral("An Giang"));
}

QTEST_MAIN(GiaTinhDialogTest)
#include "gia_tinh_dialog_test.moc"
