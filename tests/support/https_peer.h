#pragma once

// A real HTTPS server on 127.0.0.1 for a test (tests/support/https_peer.py), with a self-signed
// certificate made by openssl in the test's own folder. The program trusts it only through the
// extra-CA setting that every network service reads; verification is never switched off.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QString>
#include <QStringList>

#include "host/app_identity.h"
#include "host/network_trust.h"

namespace velor::test {

class HttpsPeer {
public:
    // Serves the files of `folder`, which also receives the key, the certificate and the request
    // log; `script` (a server of tests/support) may serve something else. Check started() before
    // use.
    explicit HttpsPeer(const QString& folder, const char* script = "https_peer.py")
        : folder_(folder)
    {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), path("peer-key.pem"), QStringLiteral("-out"),
                       certificate(), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            return;
        }
        server_.start(
            QStringLiteral("python3"),
            {QStringLiteral(VELOR_SOURCE_DIR "/tests/support/") + QString::fromLatin1(script),
             folder_, certificate(), path("peer-key.pem")});
        if (!server_.waitForStarted(30000)) {
            return;
        }
        while (server_.state() == QProcess::Running && !server_.canReadLine()) {
            server_.waitForReadyRead(1000);
        }
        port_ = server_.readLine().trimmed().toInt();
    }

    ~HttpsPeer()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished(10000);
        }
    }

    HttpsPeer(const HttpsPeer&) = delete;
    HttpsPeer& operator=(const HttpsPeer&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    QString certificate() const { return path("peer-cert.pem"); }

    // https://127.0.0.1:<port>/<rest>
    QString url(const QString& rest) const
    {
        return QStringLiteral("https://127.0.0.1:%1/%2").arg(port_).arg(rest);
    }

    // Makes the program trust the server's certificate, as a machine's administrator would.
    void trust() const
    {
        QSettings(QString::fromLatin1(host::kOrganisation), QString::fromLatin1(host::kApplication))
            .setValue(QString::fromLatin1(host::kExtraCaKey), certificate());
    }

    static void forget()
    {
        QSettings(QString::fromLatin1(host::kOrganisation), QString::fromLatin1(host::kApplication))
            .remove(QString::fromLatin1(host::kExtraCaKey));
    }

    // The paths asked of the server so far, one a line.
    QStringList requests() const
    {
        QFile log(path("requests.log"));
        if (!log.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString path(const char* name) const
    {
        return QDir(folder_).filePath(QString::fromLatin1(name));
    }

    QString folder_;
    QProcess server_;
    int port_ = 0;
};

}  // namespace velor::test
