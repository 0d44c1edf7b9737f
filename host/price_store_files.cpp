/*
 * Reads and writes price files for the store's steps by one of two routes: the host's commands,
 * whose futures are waited for, or a folder on disk. Both answer in the same terms: a read gives
 * an error, nothing for an absent file, or the content; a write gives nothing on success, else the
 * error's text. The folder write checks the name, makes the folders it needs and then replaces the
 * target.
 */
#include "host/price_store_files.h"

#include <filesystem>

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/prices/duong_dan_gia.h"
#include "host/price_store_name.h"
#include "host/replace_file.h"

namespace velor::host {

namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString priceFileText(std::string_view bytes)
{
    // By default the decoder drops a leading EF BB BF, and the text would give back three bytes
    // fewer than were read.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

Result<std::optional<std::string>> readPriceFile(const QString& folder, std::string_view name)
{
    return docTepTrongThuMuc(std::filesystem::path(QFile::encodeName(folder).toStdString()), name);
}

QString writePriceFile(const QString& folder, std::string_view name, QByteArrayView bytes)
{
    const QString ten = fromView(name);
    // Must come before the join: QDir::filePath returns an absolute name unchanged and leaves ".."
    // in place, so a bad name could point outside the folder.
    if (!isPriceStoreName(ten)) {
        return priceStoreNameError(ten);
    }
    const QString path = QDir(folder).filePath(ten);
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent)) {
        return QStringLiteral("Không tạo được thư mục %1").arg(QDir::toNativeSeparators(parent));
    }
    // The scratch file's name: the target with its extension replaced ("danh-sach~….tam").
    const QFileInfo info(path);
    // Cuts the suffix and its dot: "danh-sach.json" loses 4 + 1 characters. Without a suffix the
    // whole path is the stem.
    const QString stem =
        info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
    return writeReplacing(path, bytes, stem);
}

Result<std::optional<std::string>> HostPriceFiles::doc(std::string_view ten)
{
    const KetQuaVanBan read = host_.doc_gia(fromView(ten)).result();
    if (!read.ok()) {
        return EvalError{read.loi().toStdString()};
    }
    // A successful answer without a value means an absent file; an empty file gives an empty
    // string instead.
    if (!read.giaTri()) {
        return std::optional<std::string>();
    }
    return std::optional<std::string>(read.giaTri()->toStdString());
}

std::optional<std::string> HostPriceFiles::ghi(std::string_view ten, std::string_view noiDung)
{
    const KetQuaRong written = host_.ghi_gia(fromView(ten), priceFileText(noiDung)).result();
    return written.ok() ? std::nullopt : std::optional(written.loi().toStdString());
}

Result<std::optional<std::string>> FolderPriceFiles::doc(std::string_view ten)
{
    return readPriceFile(folder_, ten);
}

std::optional<std::string> FolderPriceFiles::ghi(std::string_view ten, std::string_view noiDung)
{
    const QString failed = writePriceFile(
        folder_, ten, QByteArrayView(noiDung.data(), static_cast<qsizetype>(noiDung.size())));
    return failed.isEmpty() ? std::nullopt : std::optional(failed.toStdString());
}

}  // namespace velor::host
