#pragma once

// The update feed: its address with the placeholders filled in, the published version compared
// with the running one, and the installer of this platform with its signature. Everything in the
// feed comes from outside, so every part is checked before use and only HTTPS addresses pass.

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QUrl>

#include "host/ket_qua.h"

namespace velor::host {

// What the feed's platform keys and placeholders name: "linux" / "windows", "x86_64", and the
// installer kind ("deb", "msi", "nsis").
struct NenTang {
    QString target;
    QString arch;
    QString bundleType;
};

// The platform this program was built for.
NenTang nenTangDangChay();

// The feed address with {{current_version}}, {{target}}, {{arch}} and {{bundle_type}} filled in;
// an address that is not HTTPS (or not an address at all) is refused.
KetQua<QUrl> diaChiFeed(const QString& mau, const QString& phienBan, const NenTang& nenTang);

// Only https:// addresses with a host are used for updates.
bool laHttps(const QUrl& url);

// -1, 0 or 1 as a is older than, the same as, or newer than b (semantic versions: numbers compared
// as numbers, a pre-release "-beta.1" before its release); nothing when either is unreadable.
std::optional<int> soSanhPhienBan(QStringView a, QStringView b);

// A published version newer than the running one, with this platform's installer.
struct BanPhatHanh {
    QString phienBan;
    QString ghiChu;    // the notes as published, one change a line
    QString ngay;      // pub_date as published
    QUrl url;          // HTTPS, checked
    QByteArray chuKy;  // the text of the installer's .minisig file
};

// Reads the feed's JSON: nothing when the published version is not newer than `dangChay`.
KetQua<std::optional<BanPhatHanh>> docFeed(QByteArrayView json, const QString& dangChay,
                                           const NenTang& nenTang);

inline constexpr const char* kFeedKhongDoc = "Tệp thông tin cập nhật không đọc được.";
inline constexpr const char* kKhongPhaiHttps =
    "Địa chỉ cập nhật không phải HTTPS nên phần mềm không dùng.";

}  // namespace velor::host
