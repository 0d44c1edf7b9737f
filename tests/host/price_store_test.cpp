// The price store against a real HTTPS server on 127.0.0.1 serving stores built by
// `velor kho-gia tao` with key pairs made here by openssl: every check of the catalogue and of
// the period files, the saved copy, and what reaches the local store.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/prices/chu_ky_kho.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/kho_gia.h"
#include "host/app_identity.h"
#include "host/desktop_host.h"
#include "host/price_store_files.h"
#include "host/price_store_network.h"
#include "host/price_store_service.h"
#include "tests/support/await.h"
#include "tests/support/https_peer.h"
#include "tests/support/signing_keys.h"

using namespace velor;
using namespace velor::host;
using namespace velor::test;

namespace {

// The exit code of a program run to its end, with what it printed.
int run(const QString& program, const QStringList& arguments, QByteArray* printed = nullptr)
{
    QProcess process;
    // Error output goes into the same buffer, so a test can look for a message without knowing
    // which stream it was written to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that could not start, ran longer than two minutes or crashed gives -1, which none
    // of the expected codes equals. The caller's buffer is then left as it was.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    if (printed != nullptr) {
        *printed = process.readAll();
    }
    return process.exitCode();
}

// Runs the built command-line program whose path the build passes in as VELOR_CLI.
int cli(const QStringList& arguments, QByteArray* printed = nullptr)
{
    return run(QStringLiteral(VELOR_CLI), arguments, printed);
}

// Two prices, nhom-1 and nhom-2, which is why the catalogue is expected to count 2 lines for it.
// The second version below differs only in those prices, so the two share a period and differ in
// their hash.
const QByteArray kWageV1 =
    R"({"maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","vung":[{"ma":"II","ten":"Vùng II","diaBan":"Các xã còn lại","gia":{"nhom-1":"250000","nhom-2":"270000"}}]})";
const QByteArray kWageV2 =
    R"({"maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","vung":[{"ma":"II","ten":"Vùng II","diaBan":"Các xã còn lại","gia":{"nhom-1":"260000","nhom-2":"280000"}}]})";
// Served with its byte-order mark, which must survive to the local store.
const QByteArray kMaterial =
    "\xEF\xBB\xBF"
    R"({"thongTin":{"maTinh":"thanh-hoa","ky":"2026-07"},"gia":[{"id":1,"ten":"Xi măng PCB40","donVi":"tấn","giaTruocThue":"1500000"},{"id":2,"ten":"Cát vàng","donVi":"m3","giaTruocThue":"320000"}]})";

// Lower-case hex, the form used in the catalogue's sha256 field and in the period file names,
// ky/<hash>.json.
QByteArray sha(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Describes a period before publication: it has no sha256 or soDong, which `kho-gia tao` adds from
// the file itself. Province, period and document are fixed, so two entries of one kind are
// versions of the same period. Version 0 leaves out both the version number and its note, as for
// the material table.
QJsonObject sourceEntry(const QString& ma, const QString& loai, const QString& tep, int version = 0)
{
    QJsonObject entry{{QStringLiteral("ma"), ma},
                      {QStringLiteral("maTinh"), QStringLiteral("thanh-hoa")},
                      {QStringLiteral("tenTinh"), QStringLiteral("Thanh Hóa")},
                      {QStringLiteral("loai"), loai},
                      {QStringLiteral("ky"), QStringLiteral("2026-07")},
                      {QStringLiteral("vanBan"), QStringLiteral("7425/SXD-KTVL")},
                      {QStringLiteral("ngay"), QStringLiteral("2026-07-04")},
                      {QStringLiteral("tep"), tep}};
    if (version > 0) {
        entry.insert(QStringLiteral("phienBan"), version);
        entry.insert(QStringLiteral("ghiChuPhatHanh"), QStringLiteral("Sửa giá nhóm 1"));
    }
    return entry;
}

// Made of province, kind and period, and must agree with the maTinh, loai and ky that
// sourceEntry() writes.
const QString kWageMa = QStringLiteral("thanh-hoa/nhan-cong/2026-07");
const QString kMaterialMa = QStringLiteral("thanh-hoa/vat-lieu/2026-07");

std::string text(const QByteArray& bytes)
{
    return bytes.toStdString();
}

}  // namespace

// initTestCase() publishes the stores once under served_ and starts the server, and init() gives
// every case an empty local store. A case reaches a store by its folder name through service().
// When one address has to change its content during a case, goLive() copies a published store to
// served/live, since the saved copy of a catalogue belongs to the address it came from.
class PriceStoreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void aGoodStoreDownloadsByteForByte();
    void refusedCatalogues_data();
    void refusedCatalogues();
    void aTamperedPeriodFileIsNeverKept();
    void anOlderCatalogueIsAReplay();
    void twoVersionsOfOnePeriodBothStay();
    void unsafeFileNamesAreNeverAsked();
    void theServerGoingAwayMidListKeepsWhatWasDone();
    void offlineStartUsesTheSavedCopy();
    void onlyHttpsIsAsked();
    void theCommandLineChecksAndDownloads();

private:
    // Builds a store with `velor kho-gia tao` from the given period files into served/<name>.
    void buildStore(const QString& name, const QList<std::pair<QJsonObject, QByteArray>>& periods,
                    const QString& capNhat, const QString& secretKey);
    QString served(const QString& name) const { return QDir(served_).filePath(name); }
    // Serves a built store's files under served/live/ (the one address the saved copy is for).
    void goLive(const QString& name);
    // Every call builds a new service over the case's current host_. Two calls in one case
    // therefore act like two starts of the program sharing one local store.
    std::unique_ptr<DichVuKhoGia> service(const QString& path);
    std::vector<KyGia> listedLocally() const;

    QTemporaryDir home_;
    QString served_;
    QString keys_;
    QString ours_;
    QString oursPublic_;
    QString other_;
    std::unique_ptr<HttpsPeer> peer_;
    // Each case's own local store.
    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<DesktopHost> host_;
};

void PriceStoreTest::initTestCase()
{
    QVERIFY(home_.isValid());
    // Set before applyIdentity() and before any host is made, so that config and data paths
    // resolve inside the temporary folder.
    qputenv("XDG_CONFIG_HOME", QDir(home_.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home_.path()).filePath(QStringLiteral("data")).toUtf8());
    applyIdentity();
    keys_ = QDir(home_.path()).filePath(QStringLiteral("keys"));
    served_ = QDir(home_.path()).filePath(QStringLiteral("served"));
    QVERIFY(QDir().mkpath(keys_) && QDir().mkpath(served_));
    // Key pairs of this test only, made by openssl as a publisher would make them.
    ours_ = QDir(keys_).filePath(QStringLiteral("ours.pem"));
    oursPublic_ = QDir(keys_).filePath(QStringLiteral("ours.pub.pem"));
    other_ = QDir(keys_).filePath(QStringLiteral("other.pem"));
    // Both pairs can sign, but only the public half of ours_ is written out below. A store signed
    // with other_ thus has a proper signature that must still be refused.
    for (const QString& key : {ours_, other_}) {
        QCOMPARE(run(QStringLiteral("openssl"),
                     {QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                      QStringLiteral("ed25519"), QStringLiteral("-out"), key}),
                 0);
    }
    QCOMPARE(run(QStringLiteral("openssl"),
                 {QStringLiteral("pkey"), QStringLiteral("-in"), ours_, QStringLiteral("-pubout"),
                  QStringLiteral("-out"), oursPublic_}),
             0);

    // The two wage entries share kWageMa and differ in file, version and prices. They need
    // separate file names because buildStore() writes both into one source folder for v2.
    const auto wage1 = std::pair(
        sourceEntry(kWageMa, QStringLiteral("nhan-cong"), QStringLiteral("nc-1.json"), 1), kWageV1);
    const auto wage2 = std::pair(
        sourceEntry(kWageMa, QStringLiteral("nhan-cong"), QStringLiteral("nc-2.json"), 2), kWageV2);
    const auto material = std::pair(
        sourceEntry(kMaterialMa, QStringLiteral("vat-lieu"), QStringLiteral("vl.json")), kMaterial);
    buildStore(QStringLiteral("v1"), {wage1, material}, QStringLiteral("2027-01-01T08:00:00Z"),
               ours_);
    // Dated later than v1 and holding three entries against v1's two, so the number of periods
    // tells which catalogue an answer came from.
    buildStore(QStringLiteral("v2"), {wage2, wage1, material},
               QStringLiteral("2027-01-02T08:00:00+07:00"), ours_);
    buildStore(QStringLiteral("other-key"), {wage1, material},
               QStringLiteral("2027-01-01T08:00:00Z"), other_);

    // The catalogue changed after signing: one price file swapped for another's hash.
    buildStore(QStringLiteral("tampered-list"), {wage1, material},
               QStringLiteral("2027-01-01T08:00:00Z"), ours_);
    // The edit raises the line count of both entries from 2 to 3 and leaves the signature file
    // alone, so the signature no longer fits the bytes. The search text must match the spacing the
    // catalogue is written with: if nothing were replaced, the store would still verify and
    // refusedCatalogues() would fail.
    QByteArray list = readFile(served(QStringLiteral("tampered-list/danh-sach.json")));
    list.replace("\"soDong\": 2", "\"soDong\": 3");
    QVERIFY(writeFile(served(QStringLiteral("tampered-list/danh-sach.json")), list));

    // A period file changed on the server after its hash was published.
    buildStore(QStringLiteral("tampered-file"), {wage1}, QStringLiteral("2027-01-01T08:00:00Z"),
               ours_);
    // The new price has the same number of digits, so the file keeps its length and only the hash
    // can tell. It stays under the name made from the old hash, where the catalogue points.
    QByteArray changed = kWageV1;
    changed.replace("250000", "950000");
    QVERIFY(writeFile(served(QStringLiteral("tampered-file/ky/") +
                             QString::fromLatin1(sha(kWageV1)) + QStringLiteral(".json")),
                      changed));

    // A catalogue naming files outside the period folder, well signed by our key.
    QVERIFY(QDir().mkpath(served(QStringLiteral("unsafe"))));
    QJsonArray unsafe;
    for (const QString& name :
         {QStringLiteral("../x"), QStringLiteral("danh-sach.json"),
          QStringLiteral("kho/danh-sach-kho.json"), QStringLiteral("ky/con.json"),
          QStringLiteral("ky/nul"), QStringLiteral("ky/../danh-sach.json")}) {
        // The ids end in the entry's place in the array, 0 to 5, so a warning can be traced to its
        // name. Hash and line count are filled in by hand because this store does not go through
        // `kho-gia tao`; the file name is then the reason for refusal.
        QJsonObject entry =
            sourceEntry(QStringLiteral("thanh-hoa/nhan-cong/") + QString::number(unsafe.size()),
                        QStringLiteral("nhan-cong"), name);
        entry.insert(QStringLiteral("sha256"), QString::fromLatin1(sha(kWageV1)));
        entry.insert(QStringLiteral("soDong"), 2);
        unsafe.append(entry);
    }
    // The same byte array is signed and written. Serialising the object twice would risk a
    // signature over different bytes.
    const QByteArray unsafeList =
        QJsonDocument(
            QJsonObject{{QStringLiteral("dinhDang"), QStringLiteral("ky-gia/1")},
                        {QStringLiteral("capNhat"), QStringLiteral("2027-01-01T00:00:00Z")},
                        {QStringLiteral("ky"), unsafe}})
            .toJson();
    const Result<KhoaBiMat> secret = docKhoaBiMat(text(readFile(ours_)));
    QVERIFY(secret);
    QVERIFY(writeFile(served(QStringLiteral("unsafe/danh-sach.json")), unsafeList));
    QVERIFY(writeFile(served(QStringLiteral("unsafe/danh-sach.json.sig")),
                      QByteArray::fromStdString(kyNoiDung(*secret, text(unsafeList)))));
    // A catalogue with no signature next to it, at the server's root. The "not a catalogue" row,
    // whose path is empty, gets this file and then fails on the missing .sig.
    QVERIFY(writeFile(served(QStringLiteral("danh-sach.json")), "{}"));

    peer_ = std::make_unique<HttpsPeer>(served_);
    QVERIFY2(peer_->started(), "the HTTPS test server did not start");
    peer_->trust();
}

void PriceStoreTest::init()
{
    // A new folder for each case, so no saved catalogue or downloaded period carries over from the
    // one before.
    data_ = std::make_unique<QTemporaryDir>();
    QVERIFY(data_->isValid());
    host_ = std::make_unique<DesktopHost>(data_->path());
}

void PriceStoreTest::buildStore(const QString& name,
                                const QList<std::pair<QJsonObject, QByteArray>>& periods,
                                const QString& capNhat, const QString& secretKey)
{
    // Sources sit beside the keys, outside the served folder, so only what the command writes can
    // be downloaded.
    const QString source = QDir(keys_).filePath(QStringLiteral("nguon-") + name);
    QVERIFY(QDir().mkpath(source));
    QJsonArray entries;
    for (const auto& [entry, bytes] : periods) {
        QVERIFY(
            writeFile(QDir(source).filePath(entry.value(QStringLiteral("tep")).toString()), bytes));
        entries.append(entry);
    }
    // This list names only the format and the periods. The command turns it into the published
    // catalogue, with hashes, a time and a signature.
    QVERIFY(writeFile(
        QDir(source).filePath(QStringLiteral("danh-sach.json")),
        QJsonDocument(QJsonObject{{QStringLiteral("dinhDang"), QStringLiteral("ky-gia/1")},
                                  {QStringLiteral("ky"), entries}})
            .toJson()));
    QByteArray printed;
    // The time is passed in rather than taken from the clock, which fixes the order of v1 and v2
    // and lets the replay test compare the exact text of its message.
    QCOMPARE(
        cli({QStringLiteral("kho-gia"), QStringLiteral("tao"), source, QStringLiteral("--khoa"),
             secretKey, QStringLiteral("-o"), served(name), QStringLiteral("--cap-nhat"), capNhat},
            &printed),
        0);
}

void PriceStoreTest::goLive(const QString& name)
{
    QDir live(served(QStringLiteral("live")));
    // QFile::copy() does not overwrite, so the previous store has to go first. It also keeps
    // period files of the old store from being served next to the new catalogue.
    live.removeRecursively();
    QVERIFY(QDir().mkpath(live.filePath(QStringLiteral("ky"))));
    for (const QString& file :
         {QStringLiteral("danh-sach.json"), QStringLiteral("danh-sach.json.sig")}) {
        QVERIFY(QFile::copy(served(name + u'/' + file), live.filePath(file)));
    }
    const QDir periods(served(name + QStringLiteral("/ky")));
    for (const QString& file : periods.entryList(QDir::Files)) {
        QVERIFY(QFile::copy(periods.filePath(file), live.filePath(QStringLiteral("ky/") + file)));
    }
}

// The path is turned into an address on the test server and passed as the JSON configuration the
// program reads.
std::unique_ptr<DichVuKhoGia> PriceStoreTest::service(const QString& path)
{
    CauHinhKhoGiaHost cauHinh = cauHinhKhoGiaBanDung(
        QJsonDocument(QJsonObject{{QStringLiteral("duongDan"), peer_->url(path)}}).toJson());
    // Replaces the key of the configuration with this run's own, so only stores signed with ours_
    // verify.
    cauHinh.khoa = readFile(oursPublic_);
    return std::make_unique<DichVuKhoGia>(host_.get(), cauHinh);
}

// The callback stands for the documents built into the program and gives an empty list, so what
// comes back was found in the local store alone. A listing that fails looks the same as a store
// with nothing downloaded.
std::vector<KyGia> PriceStoreTest::listedLocally() const
{
    const NguonGiaTep local(
        [](std::string_view) {
            return std::optional<std::string>(R"({"dinhDang":"ky-gia/1","ky":[]})");
        },
        std::filesystem::path(host_->priceStoreFolder().toStdString()));
    const Result<std::vector<KyGia>> listed = lietKeKyGia(local);
    return listed ? *listed : std::vector<KyGia>();
}

void PriceStoreTest::aGoodStoreDownloadsByteForByte()
{
    const auto store = service(QStringLiteral("v1"));
    QVERIFY(store->loiCauHinh().isEmpty());
    const DichVuKhoGia::KetQuaDanhSach got = await(store->layDanhSach());
    QVERIFY2(got.ok(), qPrintable(got.loi()));
    // "mang" marks a catalogue fetched from the server, and "ban-luu" one taken from the saved
    // copy. A fallback still counts as ok(), so tests have to look at this field to tell them
    // apart.
    QCOMPARE(QString::fromStdString(got.giaTri().nguon), QStringLiteral("mang"));
    QCOMPARE(got.giaTri().ky.size(), std::size_t(2));
    QVERIFY(got.giaTri().canhBao.empty());
    // The catalogue names the files by their true hashes and counts the price lines.
    for (const KyGia& ky : got.giaTri().ky) {
        // v1 has one file of each kind, so the kind is enough to pick the expected bytes.
        const QByteArray& bytes = ky.loai == "vat-lieu" ? kMaterial : kWageV1;
        QCOMPARE(QByteArray::fromStdString(ky.sha256), sha(bytes));
        QCOMPARE(ky.soDong, 2.0);
    }

    // Filled through a reference from the progress callback, so it has to live until the last call
    // is delivered.
    std::vector<std::size_t> told;
    const KetQuaTaiKy done =
        await(store->tai(got.giaTri().ky, [&](std::size_t n, std::size_t) { told.push_back(n); }));
    QVERIFY2(!done.loi, done.loi ? done.loi->c_str() : "");
    QCOMPARE(done.daTai, std::size_t(2));
    // Progress calls still queued for this thread when the future finishes are delivered here,
    // before the list is compared.
    QCoreApplication::processEvents();
    QCOMPARE(told, (std::vector<std::size_t>{1, 2}));
    const QDir local(host_->priceStoreFolder());
    // Compared as raw bytes, so a lost byte-order mark or a rewritten file would fail.
    QCOMPARE(readFile(local.filePath(QStringLiteral("ky/") + QString::fromLatin1(sha(kMaterial)) +
                                     QStringLiteral(".json"))),
             kMaterial);
    QCOMPARE(readFile(local.filePath(QStringLiteral("ky/") + QString::fromLatin1(sha(kWageV1)) +
                                     QStringLiteral(".json"))),
             kWageV1);
    // The listing of downloaded periods finds both, and reads them through their hash check.
    const std::vector<KyGia> listed = listedLocally();
    QCOMPARE(listed.size(), std::size_t(2));
    // The callback gives no built-in document, which leaves the downloaded file as the only place
    // docKyGia() can read from.
    const NguonGiaTep source([](std::string_view) { return std::optional<std::string>(); },
                             std::filesystem::path(host_->priceStoreFolder().toStdString()));
    for (const KyGia& ky : listed) {
        QVERIFY(ky.daTai);
        QCOMPARE(QString::fromStdString(std::string(trangThaiKyKho(ky, listed))),
                 QStringLiteral("moi-nhat"));
        const Result<DuLieuKy> read = docKyGia(source, ky);
        QVERIFY2(read, read ? "" : read.error().message.c_str());
    }
}

// The last two rows show the order of requests: the catalogue is asked for first and its signature
// second. A missing store fails on danh-sach.json, while the root, which has only that file, fails
// on danh-sach.json.sig.
void PriceStoreTest::refusedCatalogues_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    QTest::newRow("tampered catalogue") << "tampered-list" << QString::fromUtf8(kChuKyKhoSai);
    QTest::newRow("signed by another key") << "other-key" << QString::fromUtf8(kChuKyKhoSai);
    QTest::newRow("no store there")
        << "khong-co-kho" << QStringLiteral("Kho giá trả lỗi 404 khi tải danh-sach.json");
    QTest::newRow("not a catalogue")
        << "" << QString::fromUtf8("Kho giá trả lỗi 404 khi tải danh-sach.json.sig");
}

void PriceStoreTest::refusedCatalogues()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    const auto store = service(path);
    const DichVuKhoGia::KetQuaDanhSach got = await(store->layDanhSach());
    QVERIFY(!got.ok());
    QCOMPARE(got.loi(), error);
    // Nothing unverified is kept.
    QVERIFY(!QFileInfo::exists(
        QDir(host_->priceStoreFolder()).filePath(QStringLiteral("kho/danh-sach-kho.json"))));
}

// The catalogue itself is untouched and well signed, so fetching it succeeds and the fault appears
// only when the period file's bytes are hashed.
void PriceStoreTest::aTamperedPeriodFileIsNeverKept()
{
    const auto store = service(QStringLiteral("tampered-file"));
    const DichVuKhoGia::KetQuaDanhSach got = await(store->layDanhSach());
    QVERIFY(got.ok());
    const KetQuaTaiKy done = await(store->tai(got.giaTri().ky));
    QCOMPARE(
        QString::fromStdString(done.loi.value_or("")),
        QStringLiteral("File thanh-hoa/nhan-cong/2026-07 tải về không khớp mã kiểm tra, đã bỏ"));
    QCOMPARE(done.daTai, std::size_t(0));
    // Not even the folder exists, so the hash was checked before anything was written. The local
    // list is not written either, and the period cannot appear as downloaded.
    QVERIFY(!QDir(host_->priceStoreFolder()).exists(QStringLiteral("ky")));
    QVERIFY(!QFileInfo::exists(
        QDir(host_->priceStoreFolder()).filePath(QStringLiteral("danh-sach.json"))));
}

// The signature cannot catch this, since both catalogues are signed with the right key; the time
// of the saved copy does. v2's 08:00+07:00 on 2 January is 01:00 UTC, which is 17 hours after v1's
// 08:00 UTC on 1 January. The call still succeeds, with the saved list and the reason in its loi
// field.
void PriceStoreTest::anOlderCatalogueIsAReplay()
{
    goLive(QStringLiteral("v2"));
    const auto store = service(QStringLiteral("live"));
    QVERIFY(await(store->layDanhSach()).ok());
    // The older, well signed catalogue served again at the same address.
    goLive(QStringLiteral("v1"));
    const DichVuKhoGia::KetQuaDanhSach got = await(store->layDanhSach());
    QVERIFY(got.ok());
    QCOMPARE(QString::fromStdString(got.giaTri().nguon), QStringLiteral("ban-luu"));
    QCOMPARE(QString::fromStdString(got.giaTri().loi),
             QStringLiteral("Danh sách trên kho giá cũ hơn bản đã lưu trên máy (cập nhật "
                            "2027-01-01T08:00:00Z, bản lưu 2027-01-02T08:00:00+07:00)"));
    // The newer catalogue's periods are still the ones offered.
    QCOMPARE(got.giaTri().ky.size(), std::size_t(3));
}

void PriceStoreTest::twoVersionsOfOnePeriodBothStay()
{
    goLive(QStringLiteral("v1"));
    const auto store = service(QStringLiteral("live"));
    DichVuKhoGia::KetQuaDanhSach got = await(store->layDanhSach());
    QVERIFY(got.ok());
    QCOMPARE(await(store->tai(got.giaTri().ky)).daTai, std::size_t(2));

    goLive(QStringLiteral("v2"));
    got = await(store->layDanhSach());
    QVERIFY(got.ok());
    QCOMPARE(QString::fromStdString(got.giaTri().nguon), QStringLiteral("mang"));
    // Taken before the second download, so the statuses compare the new catalogue with what v1
    // left on disk.
    const std::vector<KyGia> before = listedLocally();
    std::vector<KyGia> newer;
    for (const KyGia& ky : got.giaTri().ky) {
        // The wage period is held locally as version 1 only, so version 2 reads "co-ban-moi".
        // Version 1 itself and the material table are already there and read "moi-nhat", even
        // though the catalogue now lists a later wage version.
        const std::string_view status = trangThaiKyKho(ky, before);
        if (ky.phienBan == 2) {
            QCOMPARE(QString::fromStdString(std::string(status)), QStringLiteral("co-ban-moi"));
            newer.push_back(ky);
        } else {
            QCOMPARE(QString::fromStdString(std::string(status)), QStringLiteral("moi-nhat"));
        }
    }
    QCOMPARE(newer.size(), std::size_t(1));
    // Only the new version's file is asked for.
    const qsizetype asked = peer_->requests().size();
    // tai() fetches just the entries it is given. The full list of requests since the mark is
    // compared, so asking again for the catalogue or for a file already held would fail here.
    QCOMPARE(await(store->tai(newer)).daTai, std::size_t(1));
    QCOMPARE(peer_->requests().mid(asked),
             QStringList{QStringLiteral("/live/ky/") + QString::fromLatin1(sha(kWageV2)) +
                         QStringLiteral(".json")});

    const std::vector<KyGia> after = listedLocally();
    // Files are named by hash, so the new version is added beside the old one instead of replacing
    // it.
    QCOMPARE(after.size(), std::size_t(3));
    const NguonGiaTep source([](std::string_view) { return std::optional<std::string>(); },
                             std::filesystem::path(host_->priceStoreFolder().toStdString()));
    // Province, kind and period are the same for both versions, so the hash is what picks one. The
    // first wage price then shows which file was really read: 250000 for version 1 and 260000 for
    // version 2.
    for (const auto& [hash, wage] :
         {std::pair(sha(kWageV1), "250000"), std::pair(sha(kWageV2), "260000")}) {
        const KyGia* found =
            timKyGia(after, "thanh-hoa", "nhan-cong", "2026-07", hash.toStdString());
        QVERIFY(found != nullptr);
        const Result<DuLieuKy> read = docKyGia(source, *found);
        QVERIFY(read);
        QCOMPARE(QString::fromStdString(
                     std::string(read->duLieu.get("vung")[0].get("gia").get("nhom-1").stringOr())),
                 QString::fromLatin1(wage));
    }
}

// Names are checked in two places. Reading the catalogue drops a bad entry with a warning, so one
// such entry does not cost the user the rest of the list; tai() then checks again for entries that
// reach it some other way.
void PriceStoreTest::unsafeFileNamesAreNeverAsked()
{
    const auto store = service(QStringLiteral("unsafe"));
    const DichVuKhoGia::KetQuaDanhSach got = await(store->layDanhSach());
    QVERIFY(got.ok());
    QVERIFY(got.giaTri().ky.empty());
    // One warning for each of the six names. The first belongs to the entry numbered 0.
    QCOMPARE(got.giaTri().canhBao.size(), std::size_t(6));
    QCOMPARE(QString::fromStdString(got.giaTri().canhBao[0]),
             QStringLiteral("Bỏ qua kỳ thanh-hoa/nhan-cong/0: tên file không hợp lệ \"../x\""));
    // Asked to download such an entry anyway, nothing is requested and nothing written.
    KyGia entry;
    // Built by hand to get past the catalogue check. Its hash is a real one, which leaves the file
    // name as the only thing wrong.
    entry.ma = "thanh-hoa/nhan-cong/2026-07";
    entry.maTinh = "thanh-hoa";
    entry.loai = "nhan-cong";
    entry.sha256 = sha(kWageV1).toStdString();
    const qsizetype asked = peer_->requests().size();
    for (const char* name : {"../x", "danh-sach.json", "kho/danh-sach-kho.json", "ky/con.json"}) {
        entry.tep = name;
        const KetQuaTaiKy done = await(store->tai({entry}));
        QCOMPARE(QString::fromStdString(done.loi.value_or("")),
                 QStringLiteral("Tên file kỳ giá không hợp lệ: ") + QString::fromLatin1(name));
    }
    // The count was taken before the loop, so none of the four names led to a request.
    QCOMPARE(peer_->requests().size(), asked);
    QVERIFY(!QFileInfo::exists(
        QDir(host_->priceStoreFolder()).filePath(QStringLiteral("danh-sach.json"))));
}

// Uses the catalogue and download functions directly instead of DichVuKhoGia. They return their
// results without a future and call the progress function between files, so the server can be
// stopped at an exact point.
void PriceStoreTest::theServerGoingAwayMidListKeepsWhatWasDone()
{
    // A server of this case's own, stopped after the first period is kept.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("ky"))));
    for (const QString& file :
         {QStringLiteral("danh-sach.json"), QStringLiteral("danh-sach.json.sig")}) {
        QVERIFY(QFile::copy(served(QStringLiteral("v2/") + file), folder.filePath(file)));
    }
    const QDir periods(served(QStringLiteral("v2/ky")));
    for (const QString& file : periods.entryList(QDir::Files)) {
        QVERIFY(QFile::copy(periods.filePath(file), folder.filePath(QStringLiteral("ky/") + file)));
    }
    // Held by pointer so that the progress callback can destroy it in the middle of the download.
    // The shared server has to stay up for the other cases.
    auto own = std::make_unique<HttpsPeer>(folder.path());
    QVERIFY(own->started());
    own->trust();
    const QString base = own->url(QString());
    // The base address is also what ties the saved copy to this store, so the same steps are used
    // again once the server is gone.
    const CauHinhKhoGia steps{base.toStdString(), *docKhoaCongKhai(text(readFile(oursPublic_))),
                              &bayGioIso};
    HttpsPriceStore network(base, 5000);
    FolderPriceFiles files(host_->priceStoreFolder());
    const Result<DanhSachTrenKho> got = layDanhSachKho(steps, network, files);
    QVERIFY(got);
    QCOMPARE(got->ky.size(), std::size_t(3));
    const KetQuaTaiKy done =
        taiCacKy(network, files, got->ky, &bayGioIso, [&](std::size_t n, std::size_t) {
            // Progress reports 1 when the first file has been kept, so the second is the first to
            // meet a closed server.
            if (n == 1) {
                own.reset();
            }
        });
    // own->trust() was called for the server that is now gone, so the shared one is set up again
    // for the cases that follow.
    peer_->trust();
    // A result can carry both a count and an error: the download stops at the first failure and
    // keeps what was finished.
    QCOMPARE(done.daTai, std::size_t(1));
    QCOMPARE(QString::fromStdString(done.loi.value_or("")), QString::fromUtf8(kKhongKetNoiKho));
    const std::vector<KyGia> kept = listedLocally();
    QCOMPARE(kept.size(), std::size_t(1));
    // Periods are fetched in catalogue order, so the one kept is the first in the list.
    QCOMPARE(kept[0].sha256, got->ky[0].sha256);

    // Offline now: the saved copy of that address, with the reason.
    const Result<DanhSachTrenKho> offline = layDanhSachKho(steps, network, files);
    QVERIFY(offline);
    QCOMPARE(QString::fromStdString(offline->nguon), QStringLiteral("ban-luu"));
    QCOMPARE(QString::fromStdString(offline->loi + kDangDungBanLuu),
             QStringLiteral("Không kết nối được kho giá. Đang dùng danh sách lưu trên máy."));
}

void PriceStoreTest::offlineStartUsesTheSavedCopy()
{
    goLive(QStringLiteral("v1"));
    const auto store = service(QStringLiteral("live"));
    const DichVuKhoGia::KetQuaDanhSach first = await(store->layDanhSach());
    QVERIFY(first.ok());
    // The next start finds the store gone (its folder no longer served).
    QDir(served(QStringLiteral("live"))).removeRecursively();
    const auto restarted = service(QStringLiteral("live"));
    const DichVuKhoGia::KetQuaDanhSach got = await(restarted->layDanhSach());
    QVERIFY(got.ok());
    QCOMPARE(QString::fromStdString(got.giaTri().nguon), QStringLiteral("ban-luu"));
    // The time given is that of the original fetch, not of this start, so the user can see how old
    // the list is.
    QCOMPARE(got.giaTri().luc, first.giaTri().luc);
    QCOMPARE(QString::fromStdString(got.giaTri().loi),
             QStringLiteral("Kho giá trả lỗi 404 khi tải danh-sach.json"));
    QCOMPARE(got.giaTri().ky.size(), std::size_t(2));
    // Another address does not take it.
    const DichVuKhoGia::KetQuaDanhSach elsewhere =
        await(service(QStringLiteral("live/khac"))->layDanhSach());
    QVERIFY(!elsewhere.ok());
}

void PriceStoreTest::onlyHttpsIsAsked()
{
    const qsizetype asked = peer_->requests().size();
    // The port is the one the HTTPS server listens on, so only the scheme is wrong.
    CauHinhKhoGiaHost plain = cauHinhKhoGiaBanDung(
        QStringLiteral("{\"duongDan\":\"http://127.0.0.1:%1/v1/\"}").arg(peer_->port()).toUtf8());
    plain.khoa = readFile(oursPublic_);
    DichVuKhoGia store(host_.get(), plain);
    // The address is judged when the service is built. layDanhSach() then returns that same
    // message in place of asking.
    QCOMPARE(store.loiCauHinh(),
             QStringLiteral("Địa chỉ kho giá phải bắt đầu bằng https:// (http://127.0.0.1:%1/v1/)")
                 .arg(peer_->port()));
    const DichVuKhoGia::KetQuaDanhSach got = await(store.layDanhSach());
    QCOMPARE(got.loi(), store.loiCauHinh());
    // A redirect to plain HTTP is not followed.
    HttpsPriceStore redirected(peer_->url(QStringLiteral("sang-http/v1/")));
    const Result<std::string> followed = redirected.tai("danh-sach.json");
    QVERIFY(!followed);
    QCOMPARE(QString::fromStdString(followed.error().message), QString::fromUtf8(kKhongKetNoiKho));
    QCOMPARE(peer_->requests().mid(asked),
             QStringList{QStringLiteral("/sang-http/v1/danh-sach.json")});

    // Without a host, an address or a key the store is not asked at all.
    CauHinhKhoGiaHost none = plain;
    none.goc.clear();
    none.loiDiaChi.clear();
    QCOMPARE(DichVuKhoGia(host_.get(), none).loiCauHinh(), QString::fromUtf8(kChuaKhaiKho));
    CauHinhKhoGiaHost noKey = cauHinhKhoGiaBanDung(
        QJsonDocument(QJsonObject{{QStringLiteral("duongDan"), peer_->url(QStringLiteral("v1"))}})
            .toJson());
    noKey.khoa.clear();
    QCOMPARE(DichVuKhoGia(host_.get(), noKey).loiCauHinh(), QString::fromUtf8(kThieuKhoaKho));
    // This configuration lacks a key too, yet the message is about the missing host, so the host
    // is checked before the key.
    QCOMPARE(DichVuKhoGia(nullptr, noKey).loiCauHinh(), QString::fromUtf8(kKhoChiBanCai));
}

// `kiem-tra` takes an address or a local folder and ends with 0 only when the catalogue and its
// files pass; a bad period file or a wrong key gives 1. Each run replaces the text in `printed`,
// so its checks have to come before the next run.
void PriceStoreTest::theCommandLineChecksAndDownloads()
{
    QByteArray printed;
    QCOMPARE(
        cli({QStringLiteral("kho-gia"), QStringLiteral("kiem-tra"),
             peer_->url(QStringLiteral("v2/")), QStringLiteral("--khoa-cong-khai"), oursPublic_},
            &printed),
        0);
    QVERIFY2(printed.contains("Kho giá đúng: 3 kỳ"), printed.constData());
    QCOMPARE(cli({QStringLiteral("kho-gia"), QStringLiteral("kiem-tra"),
                  served(QStringLiteral("v2")), QStringLiteral("--khoa-cong-khai"), oursPublic_},
                 &printed),
             0);
    QCOMPARE(cli({QStringLiteral("kho-gia"), QStringLiteral("kiem-tra"),
                  peer_->url(QStringLiteral("tampered-file/")), QStringLiteral("--khoa-cong-khai"),
                  oursPublic_},
                 &printed),
             1);
    QVERIFY2(printed.contains("Hỏng thanh-hoa/nhan-cong/2026-07: File thanh-hoa/nhan-cong/2026-07 "
                              "tải về không khớp mã kiểm tra"),
             printed.constData());
    QCOMPARE(cli({QStringLiteral("kho-gia"), QStringLiteral("kiem-tra"),
                  peer_->url(QStringLiteral("other-key/")), QStringLiteral("--khoa-cong-khai"),
                  oursPublic_},
                 &printed),
             1);
    QVERIFY(printed.contains(kChuKyKhoSai));

    // Inside the case's temporary folder but separate from the store host_ uses.
    const QString local = QDir(data_->path()).filePath(QStringLiteral("cli-kho"));
    QCOMPARE(
        cli({QStringLiteral("kho-gia"), QStringLiteral("tai"), QStringLiteral("--tinh"),
             QStringLiteral("thanh-hoa"), QStringLiteral("--kho"), local, QStringLiteral("--nguon"),
             peer_->url(QStringLiteral("v2")), QStringLiteral("--khoa-cong-khai"), oursPublic_},
            &printed),
        0);
    // The newest material table, and both wage versions: the program carries a wage document of
    // that period, so each is a newer version of it.
    const QJsonObject report = QJsonDocument::fromJson(printed).object();
    // The order is part of the check: material first, then wages with the newer version before the
    // older.
    QCOMPARE(report.value(QStringLiteral("daTai")).toArray(),
             (QJsonArray{QStringLiteral("thanh-hoa/vat-lieu/2026-07"),
                         QStringLiteral("thanh-hoa/nhan-cong/2026-07, phiên bản 2"),
                         QStringLiteral("thanh-hoa/nhan-cong/2026-07, phiên bản 1")}));
    QCOMPARE(
        readFile(QDir(local).filePath(QStringLiteral("ky/") + QString::fromLatin1(sha(kWageV2)) +
                                      QStringLiteral(".json"))),
        kWageV2);
    // Given only the local folder and no address, so the period downloaded above has to be enough
    // to print its prices.
    QCOMPARE(cli({QStringLiteral("doc-ky"), kMaterialMa, QStringLiteral("--kho"), local}, &printed),
             0);
    QVERIFY2(printed.contains("Cát vàng"), printed.constData());

    // The command line applies the same https rule as the service, and a refused address ends with
    // 1.
    QCOMPARE(cli({QStringLiteral("kho-gia"), QStringLiteral("tai"), QStringLiteral("--kho"), local,
                  QStringLiteral("--nguon"),
                  QStringLiteral("http://127.0.0.1:%1/v2/").arg(peer_->port()),
                  QStringLiteral("--khoa-cong-khai"), oursPublic_},
                 &printed),
             1);
    QVERIFY(printed.contains("phải bắt đầu bằng https://"));
}

// Runs the cases under a QCoreApplication, which gives the futures and queued progress calls an
// event loop without needing a display.
QTEST_GUILESS_MAIN(PriceStoreTest)
#include "price_store_test.moc"
