/*
 * Checks a desktop host object against real files: the temporary save, the price store, Excel
 * export to paths picked in a save dialog, and showing a saved file's folder. Calls on the host
 * return futures, which the tests wait for before they look at the result or at the disk. A result
 * is either ok, with a value that may be absent, or an error text, and the tests keep "nothing
 * there" apart from "could not be read". Save dialogs are replaced by a function passed to the
 * constructor, so no window is needed. A path has to come out of that function before an Excel
 * write to it is accepted.
 */
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "host/app_identity.h"
#include "host/desktop_host.h"

using namespace velor::host;

namespace {

template <class T>
T await(QFuture<T> future)
{
    // Blocks the test thread without running its event loop, so the work behind the future must be
    // able to finish without events delivered to this thread.
    future.waitForFinished();
    return future.result();
}

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened gives a marker text instead of empty bytes, so a comparison
    // fails visibly and a missing file is not taken for an empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    // QVERIFY returns from this helper only: a failed open marks the test as failed, but the
    // calling test carries on. The bytes reach the disk when the QFile is destroyed at the end of
    // the function.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Files in the folder whose name ends in ".tam": scratch files someone left behind.
QStringList scratchFiles(const QString& folder)
{
    // Looks in this one folder and not below it, so callers pass the very folder the write went
    // to.
    return QDir(folder).entryList({QStringLiteral("*.tam")}, QDir::Files);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once per row of
// that table. Each test makes its own temporary folder and declares the host after it, so the host
// is destroyed before the folder is removed.
class HostTest : public QObject {
    Q_OBJECT

private slots:
    void perUserFolderFollowsTheIdentity();
    void temporarySaveRoundTrip();
    void temporarySaveKeepsTheLastOfManyWrites();
    void temporarySaveThatCannotBeWrittenLeavesNoScratch();
    void temporarySaveThatCannotBeRead();
    void temporarySaveThatIsNotUtf8IsRefused();
    void staleScratchFilesAreRemovedYoungOnesKept();
    void priceStoreNames_data();
    void priceStoreNames();
    void priceStoreRoundTrip();
    void priceStoreLinkOutOfTheStore();
    void excelWrite_data();
    void excelWrite();
    void excelWriteOnlyToChosenPaths();
    void excelRenameFailureLeavesTargetAndNoScratch();
    void saveDialogsAskTheChooser();
    void revealRefusesWhatItShouldNotShow();
};

void HostTest::perUserFolderFollowsTheIdentity()
{
    // The variable must be set before the folder is asked for, since Qt derives the per-user data
    // location from it. It stays set for the rest of the run; the other tests are unaffected
    // because they hand the host an explicit folder.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    applyIdentity();
    QCOMPARE(perUserDataFolder(), home.path() + QStringLiteral("/Velor/velor-pro"));
    QCOMPARE(applicationVersion(), QStringLiteral("0.2.2"));
}

void HostTest::temporarySaveRoundTrip()
{
    QTemporaryDir dir;
    // Neither level of this folder exists yet. Reading must then succeed with no value, and the
    // first save must create the whole path.
    const QString folder = dir.filePath(QStringLiteral("chua-co/velor"));
    DesktopHost host(folder);
    const KetQuaVanBan before = await(host.mo_tam());
    QVERIFY(before.ok());
    QVERIFY(!before.giaTri().has_value());

    // Letters outside ASCII make the byte comparison below prove that the file is stored as UTF-8.
    const QString text = QStringLiteral("{\"dinhDang\":\"du-toan/1\",\"ten\":\"Nhà A – Đường ỷ\"}");
    QVERIFY(await(host.luu_tam(text)).ok());
    const KetQuaVanBan after = await(host.mo_tam());
    QVERIFY(after.ok());
    QCOMPARE(after.giaTri().value(), text);
    QCOMPARE(readAll(QDir(folder).filePath(QString::fromLatin1(kTemporarySaveName))),
             text.toUtf8());
    QVERIFY(scratchFiles(folder).isEmpty());
}

void HostTest::temporarySaveKeepsTheLastOfManyWrites()
{
    QTemporaryDir dir;
    DesktopHost host(dir.path());
    QList<QFuture<KetQuaRong>> writes;
    // All 200 saves are requested before one is awaited. Each text carries its number and i * 50
    // filler letters, from 0 up to 9950, so a late older write or a mixture of two writes would
    // differ from the expected last text.
    for (int i = 0; i < 200; ++i) {
        writes.append(host.luu_tam(
            QStringLiteral("{\"lan\":%1,\"dem\":\"%2\"}").arg(i).arg(QString(i * 50, u'x'))));
    }
    // Saves that a later one replaces must still finish and report success.
    for (auto& write : writes) {
        QVERIFY(await(write).ok());
    }
    QCOMPARE(await(host.mo_tam()).giaTri().value(),
             QStringLiteral("{\"lan\":199,\"dem\":\"%1\"}").arg(QString(199 * 50, u'x')));
    QVERIFY(scratchFiles(dir.path()).isEmpty());
}

void HostTest::temporarySaveThatCannotBeWrittenLeavesNoScratch()
{
    QTemporaryDir dir;
    // A folder in the target's place: the rename over it fails.
    QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(kTemporarySaveName) + "/giu"));
    DesktopHost host(dir.path());
    const KetQuaRong result = await(host.luu_tam(QStringLiteral("{}")));
    QVERIFY(!result.ok());
    QVERIFY(!result.loi().isEmpty());
    QVERIFY(scratchFiles(dir.path()).isEmpty());
    // The inner folder is still there, so the failed save did not clear away what stood in its
    // place.
    QVERIFY(QFileInfo(dir.filePath(QString::fromLatin1(kTemporarySaveName) + "/giu")).isDir());
}

void HostTest::temporarySaveThatCannotBeRead()
{
    QTemporaryDir dir;
    // A folder under the save's name exists but cannot be read as a file. That must be an error,
    // unlike a missing save, which is ok without a value.
    QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(kTemporarySaveName)));
    DesktopHost host(dir.path());
    const KetQuaVanBan result = await(host.mo_tam());
    QVERIFY(!result.ok());
    QVERIFY(!result.loi().isEmpty());
}

// Bytes that are not UTF-8 are refused as opening the same file refuses them, with the place of
// the first bad byte, instead of reading on with U+FFFD in their place.
void HostTest::temporarySaveThatIsNotUtf8IsRefused()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QString::fromLatin1(kTemporarySaveName)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"dinhDang\":\"du-toan/1\",\n\"ten\":\"Nh\xe0 A\"}");
    file.close();
    DesktopHost host(dir.path());
    const KetQuaVanBan result = await(host.mo_tam());
    QVERIFY(!result.ok());
    QVERIFY2(
        result.loi().startsWith(QStringLiteral("File không đúng cấu trúc JSON (dòng 2, cột 10): ")),
        qPrintable(result.loi()));
}

void HostTest::staleScratchFilesAreRemovedYoungOnesKept()
{
    QTemporaryDir dir;
    // Three leftovers separate the two conditions for removal: the first has the save's name and
    // is old, the second has that name but is new, the third is old but belongs to another name.
    // Only the first may go.
    const QString stale = dir.filePath(QStringLiteral("du-an-hien-tai.dutoan~999-1.tam"));
    const QString young = dir.filePath(QStringLiteral("du-an-hien-tai.dutoan~999-2.tam"));
    const QString other = dir.filePath(QStringLiteral("khac~999-1.tam"));
    for (const QString& path : {stale, young, other}) {
        writeAll(path, "{\"do");
    }
    for (const QString& path : {stale, other}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Sets the time back by an hour; the young file keeps the time of its creation moments
        // ago.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    }
    DesktopHost host(dir.path());
    // The removal must be done by the time the first read has finished.
    QVERIFY(await(host.mo_tam()).ok());
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(QFileInfo::exists(young));
    QVERIFY(QFileInfo::exists(other));
}

void HostTest::priceStoreNames_data()
{
    QTest::addColumn<QString>("ten");
    QTest::addColumn<bool>("hopLe");
    QTest::newRow("plain") << "danh-sach.json" << true;
    QTest::newRow("in a folder") << "ky/0af3.json" << true;
    QTest::newRow("parent") << "ky/../../ngoai.json" << false;
    QTest::newRow("two dots in a name") << "a..json" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("upper case") << "Ky.json" << false;
    QTest::newRow("backslash") << "ky\\a.json" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("folder only") << "ky/" << false;
    QTest::newRow("empty folder name") << "ky//a.json" << false;
    QTest::newRow("letter with mark") << "giá.json" << false;
    // Windows reserves device names even with an extension and in any folder, so con.json and lpt1
    // are refused. The reserved COM names have a single digit, which is why com10.json below is
    // accepted.
    QTest::newRow("device name") << "con.json" << false;
    QTest::newRow("device name in a folder") << "ky/lpt1" << false;
    QTest::newRow("dot folder") << "ky/./a.json" << false;
    QTest::newRow("not a device") << "ky/com10.json" << true;
}

void HostTest::priceStoreNames()
{
    QFETCH(QString, ten);
    QFETCH(bool, hopLe);
    QTemporaryDir dir;
    DesktopHost host(dir.path());
    // Writing and reading must judge a name alike, down to the same error text.
    const KetQuaRong written = await(host.ghi_gia(ten, QStringLiteral("{}")));
    const KetQuaVanBan read = await(host.doc_gia(ten));
    QCOMPARE(written.ok(), hopLe);
    QCOMPARE(read.ok(), hopLe);
    if (!hopLe) {
        QCOMPARE(written.loi(), QStringLiteral("tên file kỳ giá không hợp lệ: ") + ten);
        QCOMPARE(read.loi(), written.loi());
        // A refused name must leave nothing behind, not even the store's own folder.
        QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }
}

void HostTest::priceStoreRoundTrip()
{
    QTemporaryDir dir;
    DesktopHost host(dir.path());
    // A period that was not stored yet is a normal answer: ok, with no value.
    const KetQuaVanBan missing = await(host.doc_gia(QStringLiteral("ky/chua-tai.json")));
    QVERIFY(missing.ok());
    QVERIFY(!missing.giaTri().has_value());
    const QString text = QStringLiteral("{\"tenTinh\":\"Thanh Hóa\"}");
    QVERIFY(await(host.ghi_gia(QStringLiteral("ky/a1.json"), text)).ok());
    QCOMPARE(await(host.doc_gia(QStringLiteral("ky/a1.json"))).giaTri().value(), text);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("bang-gia/ky/a1.json"))), text.toUtf8());
    QVERIFY(scratchFiles(dir.filePath(QStringLiteral("bang-gia/ky"))).isEmpty());
}

void HostTest::priceStoreLinkOutOfTheStore()
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    DesktopHost host(dir.path());
    // This write creates the store folder, which must exist before a link can be placed in it.
    QVERIFY(await(host.ghi_gia(QStringLiteral("danh-sach.json"), QStringLiteral("{}"))).ok());
    QFile secret(outside.filePath(QStringLiteral("x.json")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("bí mật");
    secret.close();
    // The name ky/x.json is well formed and its file exists, so checking the text alone would let
    // it through. The refusal has to come from where the path really leads.
    QVERIFY(QFile::link(outside.path(), dir.filePath(QStringLiteral("bang-gia/ky"))));
    const KetQuaVanBan read = await(host.doc_gia(QStringLiteral("ky/x.json")));
    QVERIFY(!read.ok());
    QCOMPARE(read.loi(), QStringLiteral("tên file kỳ giá không hợp lệ: ky/x.json"));
}

void HostTest::excelWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base64");
    QTest::addColumn<QString>("error");  // empty when the write succeeds
    const QString good = QString::fromLatin1(QByteArray("PK\x03\x04 so").toBase64());
    QTest::newRow("lower case") << "Bang.xlsx" << good << "";
    QTest::newRow("upper case") << "BANG.XLSX" << good << "";
    QTest::newRow("old format") << "Bang.xls" << good << "Tên file phải có đuôi .xlsx";
    QTest::newRow("no extension") << "Bang" << good << "Tên file phải có đuôi .xlsx";
    QTest::newRow("scratch extension") << "Bang.xlsx.tam" << good << "Tên file phải có đuôi .xlsx";
    QTest::newRow("not base64") << "Bang.xlsx"
                                << "không phải" << QString::fromUtf8(kBadBase64);
    // Four bytes need eight Base64 characters, UEsDBA==; here one padding sign is missing.
    QTest::newRow("bad padding") << "Bang.xlsx"
                                 << "UEsDBA=" << QString::fromUtf8(kBadBase64);
}

void HostTest::excelWrite()
{
    QFETCH(QString, name);
    QFETCH(QString, base64);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    DesktopHost host(dir.path(), [&](const SaveDialog&) { return std::optional<QString>(path); });
    // The path is chosen first even when its name is bad, so the error below comes from the name
    // or the data and not from an unchosen path.
    QCOMPARE(await(host.chon_noi_luu_excel(name)).giaTri().value(), path);
    const KetQuaRong result = await(host.ghi_excel(path, base64));
    // A successful result has an empty error text, so one comparison covers good and bad rows.
    QCOMPARE(result.loi(), error);
    if (error.isEmpty()) {
        QCOMPARE(readAll(path), QByteArray::fromBase64(base64.toLatin1()));
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
    QVERIFY(scratchFiles(dir.path()).isEmpty());
}

void HostTest::excelWriteOnlyToChosenPaths()
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("Chon.xlsx"));
    const QString other = dir.filePath(QStringLiteral("Khac.xlsx"));
    writeAll(other, "cu");
    DesktopHost host(dir.path(), [&](const SaveDialog&) { return std::optional<QString>(chosen); });
    const QString bytes = QStringLiteral("bW9p");
    // The dialog has not been asked yet, so even the path it would return is refused.
    QCOMPARE(await(host.ghi_excel(chosen, bytes)).loi(),
             QString::fromUtf8(velor::output::kTepChuaChon));
    QVERIFY(await(host.chon_noi_luu_excel(QStringLiteral("Chon.xlsx"))).ok());
    QCOMPARE(await(host.ghi_excel(other, bytes)).loi(),
             QString::fromUtf8(velor::output::kTepChuaChon));
    QCOMPARE(readAll(other), QByteArray("cu"));
    // The same file named another way is still the chosen one.
    QVERIFY(await(host.ghi_excel(dir.path() + QStringLiteral("/./Chon.xlsx"), bytes)).ok());
    // bW9p is Base64 for "moi".
    QCOMPARE(readAll(chosen), QByteArray("moi"));
}

void HostTest::excelRenameFailureLeavesTargetAndNoScratch()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bang.xlsx"));
    // A non-empty folder stands where the workbook should go, so the write can only fail at its
    // last step, and the scratch file must then be removed.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Bang.xlsx/ben-trong")));
    DesktopHost host(dir.path(), [&](const SaveDialog&) { return std::optional<QString>(path); });
    QVERIFY(await(host.chon_noi_luu_excel(QStringLiteral("Bang.xlsx"))).ok());
    const KetQuaRong result = await(host.ghi_excel(path, QStringLiteral("bW9p")));
    QVERIFY(!result.ok());
    QVERIFY(!result.loi().isEmpty());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Bang.xlsx/ben-trong"))).isDir());
    QVERIFY(scratchFiles(dir.path()).isEmpty());
}

void HostTest::saveDialogsAskTheChooser()
{
    QTemporaryDir dir;
    QList<SaveDialog> asked;
    // Captured by reference: empty at first, which acts as a cancelled dialog, and set later so
    // that the next dialog returns a path.
    std::optional<QString> answer;
    DesktopHost host(dir.path(), [&](const SaveDialog& dialog) {
        asked.append(dialog);
        return answer;
    });
    const KetQuaVanBan cancelled = await(host.chon_noi_luu_pdf(QStringLiteral("Nhà A.pdf")));
    QVERIFY(cancelled.ok());
    QVERIFY(!cancelled.giaTri().has_value());
    // Cancelling is ok without a value and creates nothing on disk.
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    answer = dir.filePath(QStringLiteral("Nhà A.xlsx"));
    QCOMPARE(await(host.chon_noi_luu_excel(QStringLiteral("Nhà A.xlsx"))).giaTri(), answer);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].tieuDe, QStringLiteral("Lưu thành PDF"));
    QCOMPARE(asked[0].mau, QStringLiteral("*.pdf"));
    QCOMPARE(asked[0].tenGoiY, QStringLiteral("Nhà A.pdf"));
    QCOMPARE(asked[1].tieuDe, QStringLiteral("Xuất Excel"));
    QCOMPARE(asked[1].tenLoai, QStringLiteral("File Excel"));
    QCOMPARE(asked[1].duoiMacDinh, QStringLiteral("xlsx"));
}

void HostTest::revealRefusesWhatItShouldNotShow()
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("Da luu.xlsx"));
    const QString notChosen = dir.filePath(QStringLiteral("Khac.xlsx"));
    writeAll(notChosen, "x");
    DesktopHost host(dir.path(), [&](const SaveDialog&) { return std::optional<QString>(saved); });
    QVERIFY(await(host.chon_noi_luu_excel(QStringLiteral("Da luu.xlsx"))).ok());
    const QString gone = QStringLiteral("Không còn thấy file vừa lưu.");
    QCOMPARE(await(host.mo_thu_muc(saved)).loi(), gone);  // chosen but never written
    // This path was neither chosen nor written, yet the answer is that the file is gone. The
    // message about unchosen paths is expected only for the file below, which does exist.
    QCOMPARE(await(host.mo_thu_muc(dir.filePath(QStringLiteral("a\"b.xlsx")))).loi(), gone);
    QCOMPARE(await(host.mo_thu_muc(notChosen)).loi(),
             QString::fromUtf8(velor::output::kTepChuaChon));
}

// Runs the tests with a QCoreApplication and no display. The moc file is included after it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(HostTest)
#include "host_test.moc"
