/*
 * Fetches map tiles and other pictures over HTTPS and answers through futures. A tile request
 * passes the coordinate check, the futures remembered in known_, the disk cache and only then the
 * network; a picture asked for by address goes straight to the network. Both use fetch, which
 * turns each outcome into a single call of its callback. known_ is touched without a lock by
 * callers and by network callbacks alike, so tiles must be asked for on the thread that runs this
 * object's network events.
 */
#include "host/o_nen.h"

#include <cmath>
#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "host/app_identity.h"
#include "host/network_trust.h"
#include "host/replace_file.h"

namespace velor::host {

namespace {

constexpr int kLonNhatZ = 19;

// Gives a future that is already finished, so that refusals and disk hits reach the caller in the
// same form as downloads.
template <class T>
QFuture<T> answered(T answer)
{
    QPromise<T> promise;
    promise.start();
    promise.addResult(std::move(answer));
    promise.finish();
    return promise.future();
}

// The promise must have been started. The result goes in before finish(), since one added
// afterwards would be dropped.
template <class T>
void finish(QPromise<T>& promise, T answer)
{
    promise.addResult(std::move(answer));
    promise.finish();
}

// A whole number of at least 0 given as a number, else nothing.
std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    // The bound of 1e15 stays within the range where a double holds whole numbers exactly, so the
    // cast loses nothing: 5.0 gives 5, while 5.5, -1 and NaN give nothing.
    if (!std::isfinite(number) || number < 0 || number != std::floor(number) || number > 1e15) {
        return std::nullopt;
    }
    return static_cast<qint64>(number);
}

// How the window gave it, for the refusal.
QString given(const QJsonValue& value)
{
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        // 17 significant digits tell any two doubles apart, and 'g' drops needless zeros: 3 shows
        // as "3", 0.1 as "0.10000000000000001".
        return QString::number(value.toDouble(), 'g', 17);
    }
    if (value.isBool()) {
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (value.isUndefined() || value.isNull()) {
        return QStringLiteral("null");
    }
    const QJsonDocument whole =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(whole.toJson(QJsonDocument::Compact));
}

QString dataAddress(const QByteArray& png)
{
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString failed(const QString& why)
{
    return QStringLiteral("không tải được ảnh nền: ") + why;
}

// GETs a picture with every check of the tile services and tells the bytes or the text to show.
void fetch(QNetworkAccessManager& mang, const CauHinhONen& cauHinh, const QUrl& url,
           std::function<void(const KetQuaAnh&)> done)
{
    // This refusal calls done before fetch returns, so a caller must have set up whatever its
    // callback touches beforehand.
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        done(KetQuaAnh::thatBai(failed(QStringLiteral("địa chỉ máy chủ bản đồ phải bắt đầu "
                                                      "bằng https://"))));
        return;
    }
    QNetworkRequest request = secureRequest(url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("VelorPro/%1 (route sketch maps for construction estimates)")
                          .arg(applicationVersion()));
    request.setRawHeader("Referer", "https://www.openstreetmap.org/");
    request.setRawHeader("Accept", "image/png,image/*");
    QNetworkReply* reply = mang.get(request);

    enum class Why { None, TimedOut, TooLarge, NotPicture };
    // Why the request was aborted here. It is set before each abort(), because aborting ends in
    // the finished handler, where the reply itself would report no more than a cancelled
    // operation.
    auto why = std::make_shared<Why>(Why::None);
    auto contentType = std::make_shared<QString>();
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, why] {
        *why = Why::TimedOut;
        reply->abort();
    });
    // Two limits share one timer: the first runs until the request has been sent, then requestSent
    // restarts it with the second, which covers the whole answer and is not extended by arriving
    // data.
    timer->start(cauHinh.thoiHanKetNoiMs);
    QObject::connect(reply, &QNetworkReply::requestSent, reply,
                     [timer, ms = cauHinh.thoiHanMs] { timer->start(ms); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, why, contentType] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Error answers are let through here whatever their type; the finished handler reports
        // their status code.
        if (status < 200 || status >= 300) {
            return;
        }
        *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        if (!contentType->startsWith(QLatin1String("image/"))) {
            *why = Why::NotPicture;
            reply->abort();
            return;
        }
        // An announced length over the limit stops the download before the body is read.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kLonNhatONen) {
            *why = Why::TooLarge;
            reply->abort();
        }
    });
    // Counts what really arrives, for answers that announce no length. The check on why keeps the
    // first reason from being overwritten.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, why](qint64 received, qint64) {
                         if (received > kLonNhatONen && *why == Why::None) {
                             *why = Why::TooLarge;
                             reply->abort();
                         }
                     });
    // The one place where a sent request is answered. The order matters: the reasons set here come
    // first, then the status code, and only then the reply's own error, which would otherwise hide
    // the code of an answer such as 404.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, why, contentType, done] {
        // The reply is still emitting its signal, so it may only be deleted later; its timer goes
        // with it as its child.
        reply->deleteLater();
        switch (*why) {
        case Why::TimedOut:
            done(KetQuaAnh::thatBai(failed(QStringLiteral("máy chủ bản đồ không trả lời"))));
            return;
        case Why::TooLarge:
            done(KetQuaAnh::thatBai(failed(QStringLiteral("ảnh nền lớn hơn 2 MiB"))));
            return;
        case Why::NotPicture:
            done(KetQuaAnh::thatBai(QStringLiteral("máy chủ bản đồ trả về ") + *contentType +
                                    QStringLiteral(", không phải ảnh")));
            return;
        case Why::None:
            break;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && (status.toInt() < 200 || status.toInt() >= 300)) {
            done(KetQuaAnh::thatBai(
                failed(QStringLiteral("máy chủ trả lời mã ") + QString::number(status.toInt()))));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            // A picture that was announced and broke off on the way shows the system's own text.
            done(KetQuaAnh::thatBai(contentType->isEmpty() ? failed(reply->errorString())
                                                           : reply->errorString()));
            return;
        }
        const QByteArray body = reply->readAll();
        if (body.size() > kLonNhatONen) {
            done(KetQuaAnh::thatBai(failed(QStringLiteral("ảnh nền lớn hơn 2 MiB"))));
            return;
        }
        // Keeps a picture shorter than announced from being shown or, for a tile, written to the
        // disk cache.
        if (const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            length.isValid() && length.toLongLong() != body.size()) {
            done(KetQuaAnh::thatBai(failed(QStringLiteral("ảnh nền tải về không đủ"))));
            return;
        }
        done(KetQuaAnh::thanhCong(body));
    });
}

}  // namespace

// Sets the address and the cache folder; the other fields keep the defaults of CauHinhONen. The
// default address stands in only for a missing setting: one stored as empty stays empty, and fetch
// then refuses the tile addresses built from it.
CauHinhONen cauHinhONen()
{
    const QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    CauHinhONen cauHinh;
    cauHinh.diaChi =
        settings.value(QLatin1String(kMayChuONenKey), QString::fromLatin1(kMayChuONenMacDinh))
            .toString()
            .trimmed();
    cauHinh.thuMuc = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                         .filePath(QStringLiteral("o-nen"));
    return cauHinh;
}

QString mauDiaChiEsri()
{
    const QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    return settings.value(QLatin1String(kMayChuEsriKey), QString::fromLatin1(kMayChuEsriMacDinh))
        .toString()
        .trimmed();
}

DichVuONen::DichVuONen(CauHinhONen cauHinh, QObject* parent)
    : QObject(parent), cauHinh_(std::move(cauHinh)), mang_(new QNetworkAccessManager(this))
{
    mang_->setStrictTransportSecurityEnabled(true);
}

QFuture<KetQuaVanBan> DichVuONen::tai_o_nen(const QJsonValue& z, const QJsonValue& x,
                                            const QJsonValue& y)
{
    const std::optional<qint64> zoom = wholeNumber(z);
    const std::optional<qint64> column = wholeNumber(x);
    const std::optional<qint64> row = wholeNumber(y);
    // The zoom is bounded before it is used as a shift count. Zoom z has 2^z columns and rows, so
    // at zoom 3 both run from 0 to 7 and 3/8/0 is refused.
    if (!zoom || !column || !row || *zoom > kLonNhatZ || *column >= (qint64{1} << *zoom) ||
        *row >= (qint64{1} << *zoom)) {
        return answered(KetQuaVanBan::thatBai(
            QStringLiteral("ô bản đồ không hợp lệ: %1/%2/%3").arg(given(z), given(x), given(y))));
    }
    const QString name = QStringLiteral("%1/%2/%3").arg(*zoom).arg(*column).arg(*row);
    // A tile still on its way is shared: a second request gets the same future instead of starting
    // another download.
    if (const auto known = known_.find(name); known != known_.end()) {
        return known->second;
    }
    const QString path = QDir(cauHinh_.thuMuc).filePath(name + QStringLiteral(".png"));
    if (QFile cached(path); cached.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = cached.readAll();
        // An empty cache file counts as absent and the tile is downloaded again.
        if (!bytes.isEmpty()) {
            return answered(KetQuaVanBan::thanhCong(dataAddress(bytes)));
        }
    }

    // QPromise can only be moved, while std::function needs a callable that can be copied, hence
    // the shared pointer.
    auto promise = std::make_shared<QPromise<KetQuaVanBan>>();
    promise->start();
    QFuture<KetQuaVanBan> future = promise->future();
    // Must come before fetch, which may call back at once. The callback's erase would otherwise
    // find nothing, and the failed future would then be stored and given to later requests for
    // this tile.
    known_[name] = future;
    QString base = cauHinh_.diaChi;
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    fetch(*mang_, cauHinh_, QUrl(base + u'/' + name + QStringLiteral(".png")),
          [this, promise, name, path](const KetQuaAnh& answer) {
              if (!answer.ok()) {
                  // A failure is forgotten, so the next request for the tile tries again. This
                  // happens before the promise finishes, so that code reacting to the answer can
                  // already ask anew.
                  known_.erase(name);
                  finish(*promise, KetQuaVanBan::thatBai(answer.loi()));
                  return;
              }
              // A tile that cannot be kept is still shown, and stays remembered here; a kept one
              // is answered from the cache from now on, so its text need not stay in memory.
              if (QDir().mkpath(QFileInfo(path).absolutePath()) &&
                  writeReplacing(path, answer.giaTri(), path.chopped(4)).isEmpty()) {
                  known_.erase(name);
              }
              finish(*promise, KetQuaVanBan::thanhCong(dataAddress(answer.giaTri())));
          });
    return future;
}

// Keeps nothing in memory or on disk: each call sends its own request. An address that fetch
// refuses gives a future that is already finished on return.
QFuture<KetQuaAnh> DichVuONen::taiAnh(const QUrl& url)
{
    auto promise = std::make_shared<QPromise<KetQuaAnh>>();
    promise->start();
    QFuture<KetQuaAnh> future = promise->future();
    fetch(*mang_, cauHinh_, url,
          [promise](const KetQuaAnh& answer) { finish(*promise, KetQuaAnh(answer)); });
    return future;
}

}  // namespace velor::host
