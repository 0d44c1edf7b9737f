#pragma once

// What every network service of the program trusts: the system's certificate authorities, and
// those of a file the machine's settings name under "dutoan.chungChiThem" (a PEM file of extra
// CA certificates, for a company's own authority or a test's server). Verification of the peer is
// never switched off.

#include <QList>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace velor::host {

inline constexpr const char* kExtraCaKey = "dutoan.chungChiThem";

// The certificates of the file the setting names; none when unset or unreadable.
QList<QSslCertificate> extraCaCertificates();

// The system's authorities with the extra ones added, peer verification required.
QSslConfiguration tlsConfiguration();

// A request to `url` with that configuration; redirects are followed only to HTTPS.
QNetworkRequest secureRequest(const QUrl& url);

}  // namespace velor::host
