#pragma once

// The update service: asks the feed whether a newer version is published, downloads its installer,
// checks the installer's signature against the release key the build carries, and hands the
// checked file to the system's installer. Only HTTPS is used, with the trust of every network
// service (network_trust.h). Nothing downloaded is handed over, or kept in a file, before its
// signature has been checked; the file written for the installer is read back and checked again.
//
// Lives on the window's thread; the answers come back on it.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>

#include "host/installer.h"
#include "host/ket_qua.h"
#include "host/update_feed.h"

class QNetworkAccessManager;

namespace velor::host {

struct CauHinhCapNhat {
    QString diaChiFeed;  // may carry the placeholders; HTTPS only; empty: this build has none
    QByteArray khoaKy;   // the release key file, Base64 (up to 152 characters)
    QString phienBan;    // the running version
    NenTang nenTang = nenTangDangChay();
    int thoiHanKiemTraMs = 15000;
    // A download that receives nothing for this long is given up.
    int thoiHanTaiMs = 30000;
    QString thuMucTai;  // where the checked installer is written for the hand-over
};

// The build's feed address and release key, the running version and the per-user cache folder.
CauHinhCapNhat cauHinhBanDung();

// A published update, known to the service under `ma`.
struct CapNhat {
    int ma = 0;
    QString phienBan;
    QString ghiChu;
    QString ngay;
};

struct TienDoTai {
    qint64 daTai = 0;
    std::optional<qint64> tong;  // when the server announced it
};

class DichVuCapNhat : public QObject {
    Q_OBJECT

public:
    using KetQuaKiemTra = KetQua<std::optional<CapNhat>>;
    // Told when the download starts (daTai 0) and after every received piece.
    using NhanTienDo = std::function<void(const TienDoTai&)>;

    DichVuCapNhat(CauHinhCapNhat cauHinh, std::unique_ptr<TrinhCaiDat> trinhCaiDat,
                  QObject* parent = nullptr);
    ~DichVuCapNhat() override;

    const QString& phienBan() const { return cauHinh_.phienBan; }

    // Nothing when the feed answers 204 No Content or publishes no newer version.
    QFuture<KetQuaKiemTra> kiemTra();
    // Downloads the update's installer and checks its signature; the bytes stay with the service.
    QFuture<KetQuaRong> tai(int ma, NhanTienDo tienDo);
    // Writes the downloaded installer, checks it once more as written, and hands it over. The
    // program should end after a success.
    QFuture<KetQuaRong> caiDat(int ma);

private:
    struct Entry {
        BanPhatHanh ban;
        std::optional<QByteArray> daTai;  // only bytes whose signature was good
    };

    KetQuaRong checkSignature(const QByteArray& bytes, const QByteArray& signature) const;
    QString installerPath() const;

    CauHinhCapNhat cauHinh_;
    std::unique_ptr<TrinhCaiDat> trinhCaiDat_;
    QNetworkAccessManager* mang_ = nullptr;
    std::map<int, Entry> known_;
    int next_ = 1;
};

inline constexpr const char* kHetThoiGian = "Máy chủ cập nhật không trả lời.";
inline constexpr const char* kTaiKhongDu = "Bản cài đặt tải về không đủ, tải lại sau.";

}  // namespace velor::host
