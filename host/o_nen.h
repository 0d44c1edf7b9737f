#pragma once

// The background tiles of the sketch map. `tai_o_nen` gives one tile of the OpenStreetMap
// standard tile service as a "data:image/png;base64," text: from the tile cache (the folder
// "o-nen" in the per-user cache folder, "<z>/<x>/<y>.png") when it is there, else from the
// service, whose answer is kept in the cache. A tile is asked for once at a time: a second call
// while one runs shares its answer, a later one finds it in the cache (or, when it could not be
// written there, in memory); a failed one is forgotten, so that the next call asks again. `taiAnh`
// fetches a picture of another tile service straight from its address, with the same checks and
// without a cache.
//
// Requests go over HTTPS only, with the trust of every network service, a user agent naming the
// program, its version and what the tiles are for, and a Referer naming the service's home page.
// Lives on the window's thread; the answers come back on it.

#include <map>

#include <QByteArray>
#include <QFuture>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUrl>

#include "host/ket_qua.h"

class QNetworkAccessManager;

namespace velor::host {

// The tile services' addresses as this machine sets them; the public services when unset. The
// OpenStreetMap one is the base the tile's "/<z>/<x>/<y>.png" is added to; the Esri one a
// pattern with {z}, {x} and {y}.
inline constexpr const char* kMayChuONenKey = "dutoan.mayChuBanDo";
inline constexpr const char* kMayChuONenMacDinh = "https://tile.openstreetmap.org";
inline constexpr const char* kMayChuEsriKey = "dutoan.mayChuBanDoEsri";
inline constexpr const char* kMayChuEsriMacDinh =
    "https://server.arcgisonline.com/ArcGIS/rest/services/World_Street_Map/MapServer/tile/"
    "{z}/{y}/{x}";

inline constexpr qint64 kLonNhatONen = qint64{2} << 20;

struct CauHinhONen {
    QString diaChi;               // the OpenStreetMap service's base
    QString thuMuc;               // the tile cache
    int thoiHanMs = 15000;        // the whole request, once sent
    int thoiHanKetNoiMs = 30000;  // until the request is sent
};

// The settings' service, "o-nen" in the per-user cache folder (needs applyIdentity() first).
CauHinhONen cauHinhONen();
// The Esri service's pattern from the settings.
QString mauDiaChiEsri();

using KetQuaAnh = KetQua<QByteArray>;

class DichVuONen : public QObject {
    Q_OBJECT

public:
    explicit DichVuONen(CauHinhONen cauHinh, QObject* parent = nullptr);

    // z, x, y as the window passes them: only non-negative whole numbers are tiles, z at most 19,
    // x and y below 2^z ("ô bản đồ không hợp lệ: <z>/<x>/<y>" otherwise, nothing asked).
    QFuture<KetQuaVanBan> tai_o_nen(const QJsonValue& z, const QJsonValue& x, const QJsonValue& y);

    // A picture straight from its address: the bytes, or the text to show.
    QFuture<KetQuaAnh> taiAnh(const QUrl& url);

private:
    CauHinhONen cauHinh_;
    QNetworkAccessManager* mang_ = nullptr;
    std::map<QString, QFuture<KetQuaVanBan>> known_;
};

}  // namespace velor::host
