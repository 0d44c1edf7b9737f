/*
 * Runs the online store's list and download requests on a single worker thread and answers through
 * futures. Each request first asks loiCauHinh, so a configuration that cannot work is answered at
 * once and no job is queued. A job gets its own copy of the configuration and builds its own
 * network and file objects; the host is the one object it shares with the window's side. Progress
 * travels back as queued calls to the service's thread.
 */
#include "host/price_store_service.h"

#include <QDateTime>
#include <QMetaObject>
#include <QPointer>

#include "host/background.h"
#include "host/price_store_files.h"
#include "host/price_store_network.h"

#ifndef VELOR_PRICE_STORE_KEY
#define VELOR_PRICE_STORE_KEY ""
#endif

namespace velor::host {

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QByteArray khoaKhoGiaBanDung()
{
    return QByteArray(VELOR_PRICE_STORE_KEY);
}

CauHinhKhoGiaHost cauHinhKhoGiaBanDung(const QByteArray& nguonCapNhat)
{
    CauHinhKhoGiaHost out;
    // A refused address does not stop the start-up: its text is kept in the configuration and
    // becomes the answer to each later request.
    const Result<std::string> address = diaChiKhoGia(
        std::string_view(nguonCapNhat.constData(), static_cast<std::size_t>(nguonCapNhat.size())));
    if (address) {
        out.goc = fromStd(*address);
    } else {
        out.loiDiaChi = fromStd(address.error().message);
    }
    out.khoa = khoaKhoGiaBanDung();
    return out;
}

std::string bayGioIso()
{
    // The time must be UTC for Qt to end the text in "Z"; Qt::ISODate leaves out the milliseconds.
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

DichVuKhoGia::DichVuKhoGia(DichVuHost* host, CauHinhKhoGiaHost cauHinh, QObject* parent)
    : QObject(parent), host_(host), cauHinh_(std::move(cauHinh))
{
    // One request at a time: downloads of a list are sequential and each rewrites the catalogue.
    worker_.setMaxThreadCount(1);
}

DichVuKhoGia::~DichVuKhoGia()
{
    // Jobs hold a plain pointer to the host, so the worker must be done before this object goes.
    // The host has to outlive the service.
    worker_.waitForDone();
}

QString DichVuKhoGia::loiCauHinh() const
{
    if (host_ == nullptr) {
        return QString::fromUtf8(kKhoChiBanCai);
    }
    // The refusal is tested before the empty address, because a refused address leaves `goc` empty
    // too and would otherwise be reported as not configured.
    if (!cauHinh_.loiDiaChi.isEmpty()) {
        return cauHinh_.loiDiaChi;
    }
    if (cauHinh_.goc.isEmpty()) {
        return QString::fromUtf8(kChuaKhaiKho);
    }
    const Result<KhoaCongKhai> key = docKhoaCongKhai(cauHinh_.khoa.toStdString());
    return key ? QString() : fromStd(key.error().message);
}

QFuture<DichVuKhoGia::KetQuaDanhSach> DichVuKhoGia::layDanhSach()
{
    if (const QString failed = loiCauHinh(); !failed.isEmpty()) {
        return QtFuture::makeReadyFuture(KetQuaDanhSach::thatBai(failed));
    }
    return runOn(worker_, [host = host_, cauHinh = cauHinh_] {
        // The key is dereferenced without a test: loiCauHinh has just parsed the same text, so a
        // request that skips that check must not reach this line.
        const CauHinhKhoGia steps{cauHinh.goc.toStdString(),
                                  *docKhoaCongKhai(cauHinh.khoa.toStdString()), &bayGioIso};
        HttpsPriceStore network(cauHinh.goc, cauHinh.thoiHanMs);
        HostPriceFiles files(*host);
        Result<DanhSachTrenKho> got = layDanhSachKho(steps, network, files);
        return got ? KetQuaDanhSach::thanhCong(std::move(got.value()))
                   : KetQuaDanhSach::thatBai(fromStd(got.error().message));
    });
}

QFuture<KetQuaTaiKy> DichVuKhoGia::tai(std::vector<KyGia> ky, NhanTienDo tienDo)
{
    if (const QString failed = loiCauHinh(); !failed.isEmpty()) {
        KetQuaTaiKy refused;
        refused.loi = failed.toStdString();
        return QtFuture::makeReadyFuture(std::move(refused));
    }
    QPointer<DichVuKhoGia> self(this);
    return runOn(worker_, [host = host_, cauHinh = cauHinh_, ky = std::move(ky),
                           tienDo = std::move(tienDo), self] {
        HttpsPriceStore network(cauHinh.goc, cauHinh.thoiHanMs);
        HostPriceFiles files(*host);
        // Called on the worker's thread. The queued call carries copies of the callback and both
        // counts, since it may run after this job has ended, and Qt drops it if the service is
        // destroyed first.
        return taiCacKy(network, files, ky, &bayGioIso, [&](std::size_t done, std::size_t total) {
            if (tienDo && self) {
                QMetaObject::invokeMethod(
                    self.data(), [tienDo, done, total] { tienDo(done, total); },
                    Qt::QueuedConnection);
            }
        });
    });
}

}  // namespace velor::host
