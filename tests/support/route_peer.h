#pragma once

// The loopback routing and tile server of the route tests (route_peer.py over road_network.json),
// started in a test's own folder, and the settings that point the program's services at it.

#include <memory>

#include <QDir>
#include <QSettings>
#include <QString>

#include "host/app_identity.h"
#include "host/o_nen.h"
#include "host/tim_duong.h"
#include "tests/support/https_peer.h"

namespace velor::test {

// The server, serving from `home`/served; nothing when it did not start.
inline std::unique_ptr<HttpsPeer> startRoutePeer(const QString& home)
{
    const QString served = QDir(home).filePath(QStringLiteral("served"));
    if (!QDir().mkpath(served)) {
        return nullptr;
    }
    auto peer = std::make_unique<HttpsPeer>(served, "route_peer.py");
    return peer->started() ? std::move(peer) : nullptr;
}

// The routing service (in the server's `routing` mode) and both tile services of this machine's
// settings become the server's, which is trusted.
inline void useRoutePeer(const HttpsPeer& peer, const QString& routing = QStringLiteral("valhalla"))
{
    peer.trust();
    QSettings settings(QString::fromLatin1(host::kOrganisation),
                       QString::fromLatin1(host::kApplication));
    settings.setValue(QString::fromLatin1(host::kMayChuTimDuongKey), peer.url(routing));
    settings.setValue(QString::fromLatin1(host::kMayChuONenKey), peer.url(QStringLiteral("o")));
    settings.setValue(QString::fromLatin1(host::kMayChuEsriKey),
                      peer.url(QStringLiteral("esri/tile/{z}/{y}/{x}")));
    settings.sync();
}

}  // namespace velor::test
