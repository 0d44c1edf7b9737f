#include "host/price_store_network.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include "host/network_trust.h"

namespace velor::host {

HttpsPriceStore::HttpsPriceStore(QString base, int timeoutMs)
    : base_(std::move(base)), timeoutMs_(timeoutMs)
{
}

Result<std::string> HttpsPriceStore::tai(std::string_view duongDan)
{
    const QUrl url(base_ +
                   QString::fromUtf8(duongDan.data(), static_cast<qsizetype>(duongDan.size())));
    // The address was checked when it was configured; this keeps a plain request from ever being
    // made, whatever the caller passed.
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || !url.isValid()) {
        return EvalError{kKhongKetNoiKho};
    }
    QNetworkAccessManager network;
    QNetworkRequest request = secureRequest(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setTransferTimeout(timeoutMs_);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        loop.exec();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QByteArray body = reply->readAll();
    delete reply;
    // A refused redirect (to plain HTTP) carries the redirect's status, but the store did not
    // answer an error: it could not be reached safely.
    if (status != 0 && (status < 200 || status > 299) && status / 100 != 3) {
        return EvalError{loiTraVeKho(status, duongDan)};
    }
    if (error != QNetworkReply::NoError || status / 100 == 3) {
        return EvalError{kKhongKetNoiKho};
    }
    return std::string(body.constData(), static_cast<std::size_t>(body.size()));
}

}  // namespace velor::host
