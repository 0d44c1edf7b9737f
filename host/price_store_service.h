#pragma once

// The online price store for the window: the store's steps (kho_gia.h) run on a worker thread of
// their own, over HTTPS and the local store through the host's commands, answering through
// futures. The store's public key is the build's (VELOR_PRICE_STORE_KEY); its address is the
// carried nguon-cap-nhat.json's.

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include "core/prices/kho_gia.h"
#include "host/dich_vu_host.h"
#include "host/ket_qua.h"

namespace velor::host {

struct CauHinhKhoGiaHost {
    QString goc;        // the checked base address, or empty (no store)
    QString loiDiaChi;  // why the configured address was refused
    QByteArray khoa;    // the public key's text
    int thoiHanMs = 15000;
};

// The configuration of this build: the address read from the text of nguon-cap-nhat.json and
// the key of the build setting.
CauHinhKhoGiaHost cauHinhKhoGiaBanDung(const QByteArray& nguonCapNhat);
// The key this build carries (empty when none was given).
QByteArray khoaKhoGiaBanDung();

// The current time as the store's catalogues write it ("2027-01-02T15:04:05Z").
std::string bayGioIso();

class DichVuKhoGia : public QObject {
    Q_OBJECT

public:
    using KetQuaDanhSach = KetQua<DanhSachTrenKho>;
    // (done, total), told on the window's thread.
    using NhanTienDo = std::function<void(std::size_t, std::size_t)>;

    // Without a host the store cannot be used (kKhoChiBanCai).
    DichVuKhoGia(DichVuHost* host, CauHinhKhoGiaHost cauHinh, QObject* parent = nullptr);
    ~DichVuKhoGia() override;

    const CauHinhKhoGiaHost& cauHinh() const { return cauHinh_; }
    // The failure every request would meet (no host, no address, no usable key); empty when the
    // store can be asked.
    QString loiCauHinh() const;

    QFuture<KetQuaDanhSach> layDanhSach();
    QFuture<KetQuaTaiKy> tai(std::vector<KyGia> ky, NhanTienDo tienDo = {});

private:
    DichVuHost* host_;
    CauHinhKhoGiaHost cauHinh_;
    QThreadPool worker_;
};

}  // namespace velor::host
