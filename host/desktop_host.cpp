/*
 * Carries out what the program asks of the desktop: the temporary save, the price store, save
 * dialogs, Excel files, the file manager and printing. Requests are checked on the calling thread,
 * and a refused one is answered at once with a finished future; accepted file work is queued on
 * files_. That pool has a single thread, so reads and writes happen in the order they were asked
 * for. Paths picked in a save dialog are remembered in granted_, which writing an Excel file,
 * showing a file in its folder and printing consult later.
 */
#include "host/desktop_host.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>

#include "core/document/estimate_file.h"

#include "core/prices/duong_dan_gia.h"
#include "host/background.h"
#include "host/price_store_files.h"
#include "host/price_store_name.h"
#include "host/replace_file.h"
#include "output/xlsx_file.h"

namespace velor::host {

namespace {

constexpr const char* kPriceStoreFolder = "bang-gia";
constexpr const char* kFileGone = "Không còn thấy file vừa lưu.";

// Gives the error text, or an empty string on success; a folder that already exists is a success.
QString makeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("Không tạo được thư mục %1").arg(QDir::toNativeSeparators(folder));
    }
    return {};
}

// Nothing when the file is not there (or cannot be examined); its UTF-8 text otherwise.
KetQuaVanBan readText(const QString& path)
{
    const QFileInfo info(path);
    // A missing file is a success without text, which lets the caller tell "nothing saved yet"
    // from a file that can't be read.
    if (!info.exists()) {
        return KetQuaVanBan::thanhCong(std::nullopt);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return KetQuaVanBan::thatBai(file.errorString());
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so without this check a file read halfway
    // would pass as complete.
    if (file.error() != QFileDevice::NoError) {
        return KetQuaVanBan::thatBai(file.errorString());
    }
    // Strictly: a lenient decoding would put U+FFFD in place of bad bytes and hand on a text that
    // reads, where opening the same file refuses it. Valid UTF-8 comes back from the text byte for
    // byte, so the reader sees exactly what the file holds.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so hasError means something only after
    // this line; with `auto` nothing would be decoded yet.
    QString text = decode(bytes);
    if (decode.hasError()) {
        // Parses the raw bytes, not `text`, in which the bad bytes are already replaced.
        const std::string_view raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return KetQuaVanBan::thatBai(QString::fromStdString(notJsonMessage(json::parse(raw))));
    }
    return KetQuaVanBan::thanhCong(std::move(text));
}

// The path without its last extension: the stem of its scratch files.
QString withoutExtension(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // Removes the suffix and its dot: "a/x.json" becomes "a/x" and "a/x.tar.gz" becomes "a/x.tar".
    // A name without a suffix is returned as it is.
    return suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
}

bool startFileManager(const QString& file, QString* error)
{
    QProcess process;
#ifdef _WIN32
    process.setProgram(QStringLiteral("explorer.exe"));
    // Native arguments are passed on unchanged, so the quotes stay around the path alone, after
    // "/select,". The path itself must hold no quote, which mo_thu_muc checks.
    process.setNativeArguments(
        QStringLiteral("/select,\"%1\"").arg(QDir::toNativeSeparators(file)));
#else
    process.setProgram(QStringLiteral("xdg-open"));
    // Opens the folder that holds the file, without selecting the file in it.
    process.setArguments({QFileInfo(file).absolutePath()});
#endif
    // Success means only that the process was started, not that a window opened.
    if (!process.startDetached()) {
        *error = process.errorString();
        return false;
    }
    return true;
}

}  // namespace

DesktopHost::DesktopHost(QString dataFolder, SaveLocationChooser chooser)
    : folder_(std::move(dataFolder)), chooser_(std::move(chooser))
{
    // One thread keeps file work in order: a mo_tam asked for after a luu_tam reads what that save
    // wrote. Printers have their own pool, so a slow listing does not hold up a save.
    files_.setMaxThreadCount(1);
    printers_.setMaxThreadCount(1);
}

DesktopHost::~DesktopHost()
{
    // Work already queued, such as a last save, runs to its end before the host goes away.
    files_.waitForDone();
    printers_.waitForDone();
}

QFuture<KetQuaRong> DesktopHost::luu_tam(const QString& noiDung)
{
    // The task holds its own copies of the folder and the bytes, so the caller's text may change
    // or vanish once this returns.
    return runOn(files_, [folder = folder_, bytes = noiDung.toUtf8()] {
        if (const QString error = makeFolder(folder); !error.isEmpty()) {
            return KetQuaRong::thatBai(error);
        }
        const QString target = QDir(folder).filePath(QString::fromLatin1(kTemporarySaveName));
        return tuLoi(writeReplacing(target, bytes, withoutExtension(target)));
    });
}

QFuture<KetQuaVanBan> DesktopHost::mo_tam()
{
    return runOn(files_, [folder = folder_] {
        if (const QString error = makeFolder(folder); !error.isEmpty()) {
            return KetQuaVanBan::thatBai(error);
        }
        const QString target = QDir(folder).filePath(QString::fromLatin1(kTemporarySaveName));
        // Must use the same stem as luu_tam, or leftovers of an interrupted save would not be
        // found. As both run on the one files_ thread, no save of this host is in the middle of
        // using a scratch file here.
        removeStaleScratch(withoutExtension(target));
        return readText(target);
    });
}

QString DesktopHost::priceStoreFolder() const
{
    return QDir(folder_).filePath(QLatin1String(kPriceStoreFolder));
}

QFuture<KetQuaVanBan> DesktopHost::doc_gia(const QString& ten)
{
    if (!isPriceStoreName(ten)) {
        return QtFuture::makeReadyFuture(KetQuaVanBan::thatBai(priceStoreNameError(ten)));
    }
    // Read through the same rule as every other reader of the store: a link inside the store
    // that leads out of it is refused before anything is read.
    return runOn(files_, [store = priceStoreFolder(), name = ten.toStdString()] {
        // There are two layers: the outer result fails when the file can't be read, while the
        // inner one is empty when there is no such file, which is answered as a success without
        // text.
        const auto read = readPriceFile(store, name);
        if (!read) {
            return KetQuaVanBan::thatBai(QString::fromStdString(read.error().message));
        }
        if (!*read) {
            return KetQuaVanBan::thanhCong(std::nullopt);
        }
        return KetQuaVanBan::thanhCong(priceFileText(*read.value()));
    });
}

QFuture<KetQuaRong> DesktopHost::ghi_gia(const QString& ten, const QString& noiDung)
{
    // The same name rule as in doc_gia, applied before anything is queued.
    if (!isPriceStoreName(ten)) {
        return QtFuture::makeReadyFuture(KetQuaRong::thatBai(priceStoreNameError(ten)));
    }
    return runOn(files_,
                 [store = priceStoreFolder(), name = ten.toStdString(), bytes = noiDung.toUtf8()] {
                     return tuLoi(writePriceFile(store, name, bytes));
                 });
}

QFuture<KetQuaVanBan> DesktopHost::chooseSaveLocation(const SaveDialog& dialog)
{
    // The chooser runs on the calling thread and the future is finished when it is returned. No
    // chooser, a cancelled dialog and an empty path all give a success without a path, and grant
    // nothing.
    std::optional<QString> chosen = chooser_ ? chooser_(dialog) : std::nullopt;
    if (chosen && chosen->isEmpty()) {
        chosen.reset();
    }
    if (chosen) {
        granted_.grant(*chosen);
    }
    return QtFuture::makeReadyFuture(KetQuaVanBan::thanhCong(chosen));
}

QFuture<KetQuaVanBan> DesktopHost::chon_noi_luu_pdf(const QString& ten)
{
    return chooseSaveLocation({QStringLiteral("Lưu thành PDF"), QStringLiteral("File PDF"),
                               QStringLiteral("*.pdf"), QStringLiteral("pdf"), ten});
}

QFuture<KetQuaVanBan> DesktopHost::chon_noi_luu_excel(const QString& ten)
{
    return chooseSaveLocation({QStringLiteral("Xuất Excel"), QStringLiteral("File Excel"),
                               QStringLiteral("*.xlsx"), QStringLiteral("xlsx"), ten});
}

QFuture<KetQuaRong> DesktopHost::mo_thu_muc(const QString& tep)
{
    // A quote in the path would end the quoted argument startFileManager builds on Windows. A
    // folder is refused like a missing file, as only files can be shown.
    if (tep.contains(u'"') || !QFileInfo(tep).isFile()) {
        return QtFuture::makeReadyFuture(KetQuaRong::thatBai(QString::fromUtf8(kFileGone)));
    }
    if (!granted_.isGranted(tep)) {
        return QtFuture::makeReadyFuture(
            KetQuaRong::thatBai(QString::fromUtf8(output::kTepChuaChon)));
    }
    QString error;
    // The returned bool can be ignored: `error` stays empty when the start succeeded.
    startFileManager(tep, &error);
    return QtFuture::makeReadyFuture(tuLoi(error));
}

QFuture<KetQuaRong> DesktopHost::ghi_excel(const QString& tep, const QString& noiDung)
{
    // The extension and the grant are both checked before the content is converted or queued, so a
    // refused path costs no work and leaves the disk untouched.
    if (!xlsx::laTepXlsx(tep.toStdString())) {
        return QtFuture::makeReadyFuture(KetQuaRong::thatBai(QString::fromUtf8(
            xlsx::kSaiDuoi.data(), static_cast<qsizetype>(xlsx::kSaiDuoi.size()))));
    }
    if (!granted_.isGranted(tep)) {
        return QtFuture::makeReadyFuture(
            KetQuaRong::thatBai(QString::fromUtf8(output::kTepChuaChon)));
    }
    // A letter outside Latin-1 turns into "?", which no Base64 text holds, so it is refused too.
    return runOn(files_, [tep, base64 = noiDung.toLatin1()] {
        // The whole text is decoded before writing starts, so bad Base64 leaves an existing file
        // as it was.
        const auto decoded =
            QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            return KetQuaRong::thatBai(QString::fromUtf8(kBadBase64));
        }
        // The scratch stem keeps the extension here, unlike in luu_tam, so files that differ only
        // in extension get different stems.
        return tuLoi(writeReplacing(tep, *decoded, tep));
    });
}

QFuture<KetQuaMayIn> DesktopHost::ds_may_in()
{
    return runOn(printers_, [printing = printing_] {
        // Without a printing service the list is empty and the call succeeds, whereas in_ra fails
        // in that case.
        return printing ? printing->dsMayIn() : KetQuaMayIn::thanhCong({});
    });
}

QFuture<KetQuaRong> DesktopHost::in_ra(const output::LenhIn& lenh,
                                       std::span<const output::TrangBo> trang,
                                       output::ViTriSo viTri, const output::TienDoTrang& tienDo)
{
    if (!printing_) {
        return QtFuture::makeReadyFuture(
            KetQuaRong::thatBai(QString::fromUtf8(output::kLenhInBiNgat)));
    }
    const output::DaChonTep daChon = [this](const QString& path) {
        return granted_.isGranted(path);
    };
    // inRa runs on the calling thread and the future is finished when it is returned. `daChon`
    // captures `this`, and `trang` and `tienDo` belong to the caller, so moving this call to a
    // pool would require keeping all of them alive.
    return QtFuture::makeReadyFuture(printing_->inRa(lenh, trang, viTri, daChon, tienDo));
}

}  // namespace velor::host
