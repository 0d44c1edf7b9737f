/*
 * Finds a road route with two chained POST requests: the first answer gives the shape of the
 * route, which is sent back to obtain the attributes of its segments. `post` turns whatever
 * happens to a request into one TraLoiMayChu, and the core functions decide what it means. A
 * shared promise links the callbacks to the future handed out at the start. Every branch of
 * timDuong must finish that promise exactly once, or the caller waits without an answer.
 */
#include "host/tim_duong.h"

#include <memory>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QSettings>
#include <QTimer>

#include "core/transport/tim_duong.h"
#include "host/app_identity.h"
#include "host/network_trust.h"

namespace velor::host {

namespace {

using velor::TraLoiMayChu;

// A routing answer is a shape and its edges; far more than this is not one.
constexpr qint64 kLargestAnswer = qint64{16} << 20;

// Asked only when no HTTP status arrived and the time had not run out. Errors outside this list
// are passed on with Qt's own text.
bool noConnection(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyConnectionClosedError:
        return true;
    default:
        return false;
    }
}

// POSTs the body and tells what came back, once.
void post(QNetworkAccessManager& mang, const QUrl& url, const std::string& body, int thoiHanMs,
          std::function<void(const TraLoiMayChu&)> done)
{
    QNetworkRequest request = secureRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = mang.post(request, QByteArray::fromStdString(body));
    // As a child of the reply the timer is deleted with it, so it cannot fire on a reply that is
    // gone.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    auto timedOut = std::make_shared<bool>(false);
    // The flag is set before abort(), which can run the finished handler before it returns; that
    // handler would otherwise take the time-out for another cancelled request.
    QObject::connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    // Counts from the sending to the end of the answer. Data that keeps trickling in does not
    // extend it.
    timer->start(thoiHanMs);
    // Checked while the data arrives, so an oversized body is not first collected whole. The limit
    // is 16 × 1,048,576 = 16,777,216 bytes; exactly that many still pass.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64) {
                         if (received > kLargestAnswer) {
                             reply->abort();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, timedOut, done] {
        reply->deleteLater();
        TraLoiMayChu answer;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Tested first, because a status may have arrived before the time ran out. Next, any
        // status counts as an answer, so a 404 is handed on with its code and body although Qt
        // also reports an error. A request cancelled for its size is excluded there, since its
        // body is incomplete, and ends as LoiKhac.
        if (*timedOut) {
            answer.kieu = TraLoiMayChu::Kieu::HetGio;
        } else if (status.isValid() && reply->error() != QNetworkReply::OperationCanceledError) {
            answer.maTrangThai = status.toInt();
            answer.noiDung = reply->readAll().toStdString();
        } else if (noConnection(reply->error())) {
            answer.kieu = TraLoiMayChu::Kieu::KhongKetNoi;
        } else {
            answer.kieu = TraLoiMayChu::Kieu::LoiKhac;
            answer.loi = reply->errorString().toStdString();
        }
        done(answer);
    });
}

QUrl endpoint(const QString& base, const char* call)
{
    QString address = base;
    while (address.endsWith(u'/')) {
        address.chop(1);
    }
    return QUrl(address + u'/' + QLatin1String(call));
}

// Settles a promise with its single answer. The result has to be added first, as a finished
// promise ignores later results.
template <class T>
void finish(QPromise<T>& promise, T answer)
{
    promise.addResult(std::move(answer));
    promise.finish();
}

}  // namespace

CauHinhTimDuong cauHinhTimDuong()
{
    const QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    CauHinhTimDuong cauHinh;
    // The default applies only when the key is absent. A value of blanks is trimmed to nothing and
    // later refused by timDuong for having no host.
    cauHinh.diaChi =
        settings
            .value(QLatin1String(kMayChuTimDuongKey), QString::fromLatin1(kMayChuTimDuongMacDinh))
            .toString()
            .trimmed();
    bool number = false;
    // A missing, non-numeric, zero or negative value keeps the default of 30000: "45000" is taken,
    // "30s" is not.
    const int ms = settings.value(QLatin1String(kThoiHanTimDuongKey)).toInt(&number);
    if (number && ms > 0) {
        cauHinh.thoiHanMs = ms;
    }
    return cauHinh;
}

DichVuTimDuong::DichVuTimDuong(CauHinhTimDuong cauHinh, QObject* parent)
    : QObject(parent), cauHinh_(std::move(cauHinh)), mang_(new QNetworkAccessManager(this))
{
    mang_->setStrictTransportSecurityEnabled(true);
}

QFuture<KetQuaTimDuong> DichVuTimDuong::timDuong(DiemToaDo nguon, DiemToaDo congTrinh)
{
    // Shared because QPromise cannot be copied, while the std::function holding the callback needs
    // a copyable one. The callbacks keep it alive after this method returns.
    auto promise = std::make_shared<QPromise<KetQuaTimDuong>>();
    promise->start();
    QFuture<KetQuaTimDuong> future = promise->future();
    const QUrl base(cauHinh_.diaChi);
    // When the address rule finds nothing wrong but QUrl cannot parse the address or finds no
    // host, there is no refusal text, so the HTTPS message stands in. The future returned is
    // already finished.
    if (const auto refused = loiDiaChiTimDuong(cauHinh_.diaChi.toStdString());
        refused || !base.isValid() || base.host().isEmpty()) {
        finish(*promise, KetQuaTimDuong::thatBai(
                             QString::fromStdString(refused.value_or(kTimDuongKhongHttps))));
        return future;
    }
    // The callbacks take copies of the address and time limit, so they do not read this object's
    // members when the answers arrive.
    const QString address = cauHinh_.diaChi;
    const int ms = cauHinh_.thoiHanMs;
    QNetworkAccessManager* mang = mang_;
    post(*mang, endpoint(address, "route"), yeuCauTuyen(nguon, congTrinh), ms,
         [promise, mang, address, ms](const TraLoiMayChu& first) {
             const Result<std::string> shape = docTraLoiTuyen(first);
             if (!shape.ok()) {
                 finish(*promise,
                        KetQuaTimDuong::thatBai(QString::fromStdString(shape.error().message)));
                 return;
             }
             // Sent only once a shape has been read. It gets the full time limit again, so with
             // the default a search can take up to 2 × 30 = 60 seconds.
             post(*mang, endpoint(address, "trace_attributes"), yeuCauThuocTinh(*shape), ms,
                  [promise](const TraLoiMayChu& second) {
                      Result<CungDuong> segments = docTraLoiThuocTinh(second);
                      if (!segments.ok()) {
                          finish(*promise, KetQuaTimDuong::thatBai(
                                               QString::fromStdString(segments.error().message)));
                          return;
                      }
                      finish(*promise, KetQuaTimDuong::thanhCong(std::move(segments).value()));
                  });
         });
    return future;
}

}  // namespace velor::host
