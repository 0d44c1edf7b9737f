/*
 * Turns an address template into the feed's URL, and the feed's JSON into a release that may be
 * offered. docFeed works in a fixed order: parse, compare versions, pick the platform's entry,
 * check its address, decode its signature; the first failure ends it with a message. Version texts
 * are parsed into numbers and pre-release words before they are compared. No state is kept between
 * calls.
 */
#include "host/update_feed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>

namespace velor::host {

namespace {

// core holds three numbers whenever parseVersion returns a value, which is what lets
// soSanhPhienBan index 0 to 2 without a size check.
struct Version {
    QList<qulonglong> core;
    QStringList preRelease;  // empty: a release
};

std::optional<Version> parseVersion(QStringView text)
{
    // At most nine digits a part, so toULongLong cannot overflow. A leading v and a "+build" tail
    // are accepted but not captured: "v1.4-beta.2+7" becomes 1, 4, 0 with "beta" and "2".
    static const QRegularExpression form(QStringLiteral(
        R"(^v?(\d{1,9})\.(\d{1,9})(?:\.(\d{1,9}))?(?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?(?:\+[0-9A-Za-z.-]+)?$)"));
    const QRegularExpressionMatch match = form.match(text.trimmed().toString());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    Version version;
    for (int part = 1; part <= 3; ++part) {
        // A missing third number is captured as a null string, which converts to 0, so 1.2 equals
        // 1.2.0.
        version.core.append(match.captured(part).toULongLong());
    }
    if (match.hasCaptured(4)) {
        version.preRelease = match.captured(4).split(u'.');
    }
    return version;
}

int sign(qulonglong a, qulonglong b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Pre-release identifiers: numbers below words, numbers by value, words by their characters, and
// a shorter list before a longer one that it begins.
int comparePreRelease(const QStringList& a, const QStringList& b)
{
    if (a.isEmpty() || b.isEmpty()) {
        // An empty list is a release and ranks above a pre-release of the same numbers: 1.2.0
        // against 1.2.0-beta gives 1, two releases give 0.
        return a.isEmpty() == b.isEmpty() ? 0 : (a.isEmpty() ? 1 : -1);
    }
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        bool aNumber = false;
        bool bNumber = false;
        const qulonglong an = a[i].toULongLong(&aNumber);
        const qulonglong bn = b[i].toULongLong(&bNumber);
        int order = 0;
        if (aNumber && bNumber) {
            order = sign(an, bn);
        } else if (aNumber != bNumber) {
            order = aNumber ? -1 : 1;
        } else {
            order = a[i].compare(b[i], Qt::CaseSensitive);
            order = order < 0 ? -1 : (order > 0 ? 1 : 0);
        }
        if (order != 0) {
            return order;
        }
    }
    // All shared identifiers were equal: "beta" against "beta.1" gives sign(1, 2), which is -1.
    return sign(static_cast<qulonglong>(a.size()), static_cast<qulonglong>(b.size()));
}

QString text(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A missing key and a value of another type both read as empty text. docFeed's later checks
    // refuse that for version, url and signature; notes and date may stay empty.
    return value.isString() ? value.toString() : QString();
}

}  // namespace

NenTang nenTangDangChay()
{
#if defined(Q_OS_WIN)
    return {QStringLiteral("windows"), QStringLiteral("x86_64"), QStringLiteral("msi")};
#else
    return {QStringLiteral("linux"), QStringLiteral("x86_64"), QStringLiteral("deb")};
#endif
}

bool laHttps(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

KetQua<QUrl> diaChiFeed(const QString& mau, const QString& phienBan, const NenTang& nenTang)
{
    // The filled-in values come from the build, yet they are encoded like any text put in an
    // address.
    const auto encoded = [](const QString& value) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    QString address = mau;
    // Encoding turns braces in a value into %7B and %7D, so a filled-in value cannot form a
    // placeholder for the next replacement.
    address.replace(QStringLiteral("{{current_version}}"), encoded(phienBan));
    address.replace(QStringLiteral("{{target}}"), encoded(nenTang.target));
    address.replace(QStringLiteral("{{arch}}"), encoded(nenTang.arch));
    address.replace(QStringLiteral("{{bundle_type}}"), encoded(nenTang.bundleType));
    const QUrl url(address, QUrl::StrictMode);
    if (!laHttps(url)) {
        return KetQua<QUrl>::thatBai(QString::fromUtf8(kKhongPhaiHttps));
    }
    return KetQua<QUrl>::thanhCong(url);
}

std::optional<int> soSanhPhienBan(QStringView a, QStringView b)
{
    const std::optional<Version> left = parseVersion(a);
    const std::optional<Version> right = parseVersion(b);
    if (!left || !right) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < 3; ++i) {
        if (const int order = sign(left->core[i], right->core[i]); order != 0) {
            return order;
        }
    }
    return comparePreRelease(left->preRelease, right->preRelease);
}

KetQua<std::optional<BanPhatHanh>> docFeed(QByteArrayView json, const QString& dangChay,
                                           const NenTang& nenTang)
{
    using Answer = KetQua<std::optional<BanPhatHanh>>;
    const QJsonDocument parsed = QJsonDocument::fromJson(json.toByteArray());
    if (!parsed.isObject()) {
        return Answer::thatBai(QString::fromUtf8(kFeedKhongDoc));
    }
    const QJsonObject feed = parsed.object();
    BanPhatHanh release;
    release.phienBan = text(feed, "version").trimmed();
    const std::optional<int> order = soSanhPhienBan(release.phienBan, dangChay);
    if (!order) {
        return Answer::thatBai(QStringLiteral("Số hiệu phiên bản trong tệp cập nhật không đọc "
                                              "được: \"") +
                               release.phienBan.left(40) + u'"');
    }
    // An equal or older version ends here as a success with nothing, before the platform entry is
    // looked at, so a feed without an installer for this machine is an error only when it has
    // something newer.
    if (*order <= 0) {
        return Answer::thanhCong(std::nullopt);
    }
    release.ghiChu = text(feed, "notes");
    release.ngay = text(feed, "pub_date");

    // The installer kind's own entry first, then the platform's plain one.
    const QString plain = nenTang.target + u'-' + nenTang.arch;
    const QJsonObject platforms = feed.value(QLatin1String("platforms")).toObject();
    QJsonObject entry;
    for (const QString& key : {plain + u'-' + nenTang.bundleType, plain}) {
        if (platforms.value(key).isObject()) {
            entry = platforms.value(key).toObject();
            break;
        }
    }
    if (entry.isEmpty()) {
        return Answer::thatBai(QStringLiteral("Bản ") + release.phienBan +
                               QStringLiteral(" chưa có bộ cài cho máy này."));
    }
    release.url = QUrl(text(entry, "url"), QUrl::StrictMode);
    if (!laHttps(release.url)) {
        return Answer::thatBai(QStringLiteral("Địa chỉ tải bản cài đặt không phải HTTPS nên phần "
                                              "mềm không tải."));
    }
    // Strict decoding: one character outside the Base64 alphabet fails the whole signature instead
    // of being skipped.
    QByteArray::FromBase64Result signature = QByteArray::fromBase64Encoding(
        text(entry, "signature").trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || signature.decoded.isEmpty()) {
        return Answer::thatBai(QStringLiteral("Bản cài đặt không kèm chữ ký đọc được."));
    }
    release.chuKy = std::move(signature.decoded);
    return Answer::thanhCong(std::move(release));
}

}  // namespace velor::host
