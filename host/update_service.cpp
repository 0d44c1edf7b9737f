/*
 * Carries an update through three calls: kiemTra reads the feed and files the release in known_
 * under a number, tai downloads that number's installer and keeps the bytes once their signature
 * holds, and caiDat writes, rechecks and hands them over. Each call needs the one before it to
 * have succeeded. Requests and changes to known_ stay on the object's thread, while signature
 * checks and file work run on a one-thread pool with copies of the data. The two network calls
 * answer through a shared promise, which each path finishes once.
 */
#include "host/update_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

#include "host/app_identity.h"
#include "host/background.h"
#include "host/minisign.h"
#include "host/network_trust.h"
#include "host/replace_file.h"

namespace velor::host {

namespace {

// Fixed in the build (cmake -DVELOR_UPDATE_FEED=… -DVELOR_UPDATE_KEY=…).
#ifndef VELOR_UPDATE_FEED
#define VELOR_UPDATE_FEED ""
#endif
#ifndef VELOR_UPDATE_KEY
#define VELOR_UPDATE_KEY ""
#endif

// A feed is a few lines; an installer tens of megabytes. Anything far larger is not ours.
constexpr qint64 kLargestFeed = qint64{1} << 20;
constexpr qint64 kLargestInstaller = qint64{1} << 30;

// Shared because the network handlers and the continuation outlive the method that made it, and
// QPromise cannot be copied. A promise dropped unfinished cancels its future, so every path has to
// end in finish().
template <class T>
std::shared_ptr<QPromise<T>> startedPromise()
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

template <class T>
QFuture<T> answered(T answer)
{
    auto promise = startedPromise<T>();
    promise->addResult(std::move(answer));
    promise->finish();
    return promise->future();
}

template <class T>
void finish(QPromise<T>& promise, T answer)
{
    promise.addResult(std::move(answer));
    promise.finish();
}

QString networkFailure(const QString& what, QNetworkReply& reply)
{
    return what + reply.errorString();
}

int statusOf(QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// One thread, so jobs run one after another and two caiDat calls cannot write the installer path
// at the same time.
QThreadPool& checking()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

}  // namespace

CauHinhCapNhat cauHinhBanDung()
{
    CauHinhCapNhat cauHinh;
    cauHinh.diaChiFeed = QString::fromUtf8(VELOR_UPDATE_FEED);
    cauHinh.khoaKy = QByteArray(VELOR_UPDATE_KEY);
    cauHinh.phienBan = applicationVersion();
    cauHinh.thuMucTai = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                        QStringLiteral("/cap-nhat");
    return cauHinh;
}

DichVuCapNhat::DichVuCapNhat(CauHinhCapNhat cauHinh, std::unique_ptr<TrinhCaiDat> trinhCaiDat,
                             QObject* parent)
    : QObject(parent), cauHinh_(std::move(cauHinh)), trinhCaiDat_(std::move(trinhCaiDat)),
      mang_(new QNetworkAccessManager(this))
{
    // Off by default in Qt; once on, a host that announces HSTS is afterwards contacted over HTTPS
    // only.
    mang_->setStrictTransportSecurityEnabled(true);
}

// The body runs before the members are destroyed, so the wait ends while cauHinh_ and trinhCaiDat_
// still exist. It blocks the calling thread, also for jobs that another service object put on the
// shared pool.
DichVuCapNhat::~DichVuCapNhat()
{
    // A check of a signature or a write may still be running on the pool with this object's key
    // and installer.
    checking().waitForDone();
}

QFuture<DichVuCapNhat::KetQuaKiemTra> DichVuCapNhat::kiemTra()
{
    if (cauHinh_.diaChiFeed.isEmpty()) {
        return answered(KetQuaKiemTra::thatBai(QStringLiteral("Bản này không có địa chỉ kiểm tra "
                                                              "cập nhật.")));
    }
    const KetQua<QUrl> url = diaChiFeed(cauHinh_.diaChiFeed, cauHinh_.phienBan, cauHinh_.nenTang);
    if (!url.ok()) {
        return answered(KetQuaKiemTra::thatBai(url.loi()));
    }
    auto promise = startedPromise<KetQuaKiemTra>();
    QNetworkRequest request = secureRequest(url.giaTri());
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = mang_->get(request);
    // Owned by the reply, so the timer goes with it and cannot fire on a deleted one.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    auto timedOut = std::make_shared<bool>(false);
    connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        // abort() emits finished() during the call, so the flag must be set before it; otherwise
        // the handler below would report a network error instead of a timeout.
        reply->abort();
    });
    // Counts from the request to the whole answer and is not restarted by arriving data, unlike
    // the limit in tai.
    timer->start(cauHinh_.thoiHanKiemTraMs);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kLargestFeed) {
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, promise, timedOut] {
        // Deleting the reply at once, inside its own signal, could crash; deleteLater leaves it
        // usable for the rest of the handler.
        reply->deleteLater();
        if (*timedOut) {
            finish(*promise, KetQuaKiemTra::thatBai(QString::fromUtf8(kHetThoiGian)));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            finish(*promise, KetQuaKiemTra::thatBai(networkFailure(
                                 QStringLiteral("Không hỏi được máy chủ cập nhật: "), *reply)));
            return;
        }
        const int status = statusOf(*reply);
        if (status == 204) {
            finish(*promise, KetQuaKiemTra::thanhCong(std::nullopt));
            return;
        }
        if (status != 200) {
            finish(*promise, KetQuaKiemTra::thatBai(QStringLiteral("Máy chủ cập nhật trả lời mã ") +
                                                    QString::number(status) + u'.'));
            return;
        }
        KetQua<std::optional<BanPhatHanh>> read =
            docFeed(reply->readAll(), cauHinh_.phienBan, cauHinh_.nenTang);
        if (!read.ok()) {
            finish(*promise, KetQuaKiemTra::thatBai(read.loi()));
            return;
        }
        if (!read.giaTri()) {
            finish(*promise, KetQuaKiemTra::thanhCong(std::nullopt));
            return;
        }
        const BanPhatHanh& release = *read.giaTri();
        // Numbers are not reused: two checks that find the same version give 1 and 2, each with
        // its own entry. The caller gets the number and the texts, while address and signature
        // stay here.
        const int ma = next_++;
        known_[ma] = Entry{release, std::nullopt};
        finish(*promise, KetQuaKiemTra::thanhCong(
                             CapNhat{ma, release.phienBan, release.ghiChu, release.ngay}));
    });
    return promise->future();
}

KetQuaRong DichVuCapNhat::checkSignature(const QByteArray& bytes, const QByteArray& signature) const
{
    // Without a key the answer is a refusal, never a skipped check.
    if (cauHinh_.khoaKy.isEmpty()) {
        return KetQuaRong::thatBai(QStringLiteral("Bản này không có khóa kiểm tra chữ ký nên không "
                                                  "cài được bản mới."));
    }
    const KetQua<KhoaKy> key = docKhoaDongGoi(cauHinh_.khoaKy);
    if (!key.ok()) {
        return KetQuaRong::thatBai(key.loi());
    }
    return kiemTraChuKy(bytes, signature, key.giaTri());
}

QFuture<KetQuaRong> DichVuCapNhat::tai(int ma, NhanTienDo tienDo)
{
    const auto found = known_.find(ma);
    if (found == known_.end()) {
        return answered(KetQuaRong::thatBai(QStringLiteral("Không còn thông tin bản cập nhật, "
                                                           "kiểm tra lại.")));
    }
    // Bytes of an earlier download go first, so a repeat that fails leaves caiDat nothing to
    // install.
    found->second.daTai.reset();
    // Refused before any byte is fetched, whatever the feed reader let through.
    if (!laHttps(found->second.ban.url)) {
        return answered(KetQuaRong::thatBai(QString::fromUtf8(kKhongPhaiHttps)));
    }
    auto promise = startedPromise<KetQuaRong>();
    QNetworkRequest request = secureRequest(found->second.ban.url);
    // Restarts whenever data moves, so a slow but steady download may take longer than the limit.
    request.setTransferTimeout(cauHinh_.thoiHanTaiMs);
    QNetworkReply* reply = mang_->get(request);
    auto received = std::make_shared<QByteArray>();
    auto total = std::make_shared<std::optional<qint64>>();
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, total, tienDo] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // Without a Content-Length, total stays empty and the length checks at the end are passed
        // over.
        if (length.isValid()) {
            *total = length.toLongLong();
        }
        if (tienDo) {
            tienDo(TienDoTai{0, *total});
        }
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, received, total, tienDo] {
        received->append(reply->readAll());
        if (received->size() > kLargestInstaller) {
            reply->abort();
            return;
        }
        if (tienDo) {
            tienDo(TienDoTai{received->size(), *total});
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, ma, reply, promise, received, total] {
        reply->deleteLater();
        // Takes what arrived after the last readyRead; an aborted reply is already closed and
        // cannot be read.
        if (reply->isOpen()) {
            received->append(reply->readAll());
        }
        if (reply->error() == QNetworkReply::OperationCanceledError ||
            reply->error() == QNetworkReply::TimeoutError) {
            finish(*promise, KetQuaRong::thatBai(QString::fromUtf8(kHetThoiGian)));
            return;
        }
        const bool cutShort = *total && **total > received->size();
        if (reply->error() == QNetworkReply::RemoteHostClosedError && cutShort) {
            finish(*promise, KetQuaRong::thatBai(QString::fromUtf8(kTaiKhongDu)));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            finish(*promise, KetQuaRong::thatBai(networkFailure(
                                 QStringLiteral("Không tải được bản cài đặt: "), *reply)));
            return;
        }
        if (const int status = statusOf(*reply); status != 200) {
            finish(*promise, KetQuaRong::thatBai(QStringLiteral("Máy chủ cập nhật trả lời mã ") +
                                                 QString::number(status) + u'.'));
            return;
        }
        // Also reached when no error was reported: 1000 bytes announced and 600 received is
        // refused here, before the signature is looked at.
        if (*total && **total != received->size()) {
            finish(*promise, KetQuaRong::thatBai(QString::fromUtf8(kTaiKhongDu)));
            return;
        }
        const auto entry = known_.find(ma);
        if (entry == known_.end()) {
            finish(*promise, KetQuaRong::thatBai(QString::fromUtf8(kTaiKhongDu)));
            return;
        }
        const QByteArray signature = entry->second.ban.chuKy;
        // The worker gets its own copies and leaves known_ alone; then(this, ...) brings the
        // verdict back to this object's thread, where the map may be changed.
        runOn(checking(), [this, bytes = *received, signature] {
            return checkSignature(bytes, signature);
        }).then(this, [this, ma, promise, bytes = *received](const KetQuaRong& verdict) {
            if (verdict.ok()) {
                if (const auto kept = known_.find(ma); kept != known_.end()) {
                    // Stored before the promise finishes, so a caller that answers success with
                    // caiDat finds the bytes.
                    kept->second.daTai = bytes;
                }
            }
            finish(*promise, verdict);
        });
    });
    return promise->future();
}

// Only "nsis" differs from its file extension, giving "exe"; other kinds, such as deb and msi,
// serve as the extension themselves.
QString DichVuCapNhat::installerPath() const
{
    // The name is the program's own; nothing of the feed goes into a path.
    const QString kind = cauHinh_.nenTang.bundleType == QLatin1String("nsis")
                             ? QStringLiteral("exe")
                             : cauHinh_.nenTang.bundleType;
    return QDir(cauHinh_.thuMucTai).filePath(QStringLiteral("velor-pro-cap-nhat.") + kind);
}

QFuture<KetQuaRong> DichVuCapNhat::caiDat(int ma)
{
    const auto found = known_.find(ma);
    if (found == known_.end() || !found->second.daTai) {
        return answered(KetQuaRong::thatBai(QStringLiteral("Bản cài đặt chưa được tải về.")));
    }
    // Everything from the entry is copied into the job, so a new tai for the same number, which
    // clears daTai, does not disturb it.
    return runOn(checking(), [this, bytes = *found->second.daTai,
                              signature = found->second.ban.chuKy, path = installerPath()] {
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            return KetQuaRong::thatBai(QStringLiteral("Không tạo được thư mục ") +
                                       QFileInfo(path).absolutePath());
        }
        if (const QString error = writeReplacing(path, bytes, path); !error.isEmpty()) {
            return KetQuaRong::thatBai(error);
        }
        // What the installer will read is what is checked.
        QFile written(path);
        if (!written.open(QIODevice::ReadOnly)) {
            return KetQuaRong::thatBai(written.errorString());
        }
        const QByteArray onDisk = written.readAll();
        // Closed before the removal and the hand-over, as Windows does not delete a file that is
        // open this way.
        written.close();
        if (const KetQuaRong verdict = checkSignature(onDisk, signature); !verdict.ok()) {
            // A file that fails must not stay behind under the installer's name.
            QFile::remove(path);
            return verdict;
        }
        return trinhCaiDat_->giaoCho(path);
    });
}

}  // namespace velor::host
