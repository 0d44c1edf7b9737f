#pragma once

// Route finding over the network: the two requests to the routing service that the machine's
// settings name (HTTPS only, with the trust of every network service), each given up after the
// time allowed. What the answers mean, and every text shown, is core/transport/tim_duong.h's.
//
// Lives on the window's thread; the answers come back on it.

#include <QFuture>
#include <QObject>
#include <QString>

#include "core/transport/cung_duong.h"
#include "core/transport/polyline.h"
#include "host/ket_qua.h"

class QNetworkAccessManager;

namespace velor::host {

// The routing service's address and the time allowed for each request, as this machine sets
// them; the public service and 30 seconds when unset.
inline constexpr const char* kMayChuTimDuongKey = "dutoan.mayChuTimDuong";
inline constexpr const char* kThoiHanTimDuongKey = "dutoan.thoiHanTimDuongMs";
inline constexpr const char* kMayChuTimDuongMacDinh = "https://valhalla1.openstreetmap.de";

struct CauHinhTimDuong {
    QString diaChi;
    int thoiHanMs = 30000;
};

CauHinhTimDuong cauHinhTimDuong();

using KetQuaTimDuong = KetQua<CungDuong>;

class DichVuTimDuong : public QObject {
    Q_OBJECT

public:
    explicit DichVuTimDuong(CauHinhTimDuong cauHinh, QObject* parent = nullptr);

    // The segments from the source to the site, or the text to show.
    QFuture<KetQuaTimDuong> timDuong(DiemToaDo nguon, DiemToaDo congTrinh);

private:
    CauHinhTimDuong cauHinh_;
    QNetworkAccessManager* mang_ = nullptr;
};

}  // namespace velor::host
