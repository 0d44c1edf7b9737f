/*
 * Builds TLS settings and requests by adding the certificate authorities named in the machine's
 * settings to Qt's default configuration. The setting and its file are read again for each
 * request, so a change counts from the next one on.
 */
#include "host/network_trust.h"

#include <QSettings>

#include "host/app_identity.h"

namespace velor::host {

QList<QSslCertificate> extraCaCertificates()
{
    const QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    const QString path = settings.value(QLatin1String(kExtraCaKey)).toString();
    if (path.isEmpty()) {
        return {};
    }
    return QSslCertificate::fromPath(path, QSsl::Pem);
}

QSslConfiguration tlsConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    configuration.addCaCertificates(extraCaCertificates());
    return configuration;
}

QNetworkRequest secureRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(tlsConfiguration());
    // From an https address this policy refuses a redirect to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

}  // namespace velor::host
