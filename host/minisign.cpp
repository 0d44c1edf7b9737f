/*
 * Decodes minisign public keys and checks a detached signature text against a file's bytes with
 * libsodium. Both ways of reading a key end in one parser: the packed form is unwrapped from
 * Base64 and handed to docTepKhoa as a key file's text. The check settles the shape of the
 * signature text first, then the key id, and then runs two Ed25519 verifications with the same
 * key, so that both the file and the trusted comment are covered. Sizes are compared before bytes
 * are copied out, because the copying helper does no bounds check of its own.
 */
#include "host/minisign.h"

#include <algorithm>
#include <optional>

#include <QList>
#include <sodium.h>

namespace velor::host {

namespace {

constexpr qsizetype kKeyIdSize = 8;
// A decoded key line is 2 algorithm letters, 8 bytes of key id and 32 of key, 42 in all; a
// signature line is 2 + 8 + 64 = 74.
constexpr qsizetype kKeyLineSize = 2 + kKeyIdSize + crypto_sign_PUBLICKEYBYTES;
constexpr qsizetype kSignatureLineSize = 2 + kKeyIdSize + crypto_sign_BYTES;
constexpr char kUntrusted[] = "untrusted comment:";
// The closing space is part of the prefix: the signed comment text starts right after it.
constexpr char kTrusted[] = "trusted comment: ";

// The static makes sodium_init run once, even when first calls race. It returns 1 when the library
// was already initialised, hence >= 0 and not == 0.
bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// A character outside the Base64 alphabet gives nothing instead of being skipped, so callers trim
// surrounding blanks first.
std::optional<QByteArray> strictBase64(QByteArrayView text)
{
    QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(decoded.decoded);
}

// The lines of a small text file, without their line ends (LF or CR LF).
QList<QByteArray> linesOf(QByteArrayView text)
{
    QList<QByteArray> lines = text.toByteArray().split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    // A final line end leaves an empty last element ("a\n" splits into "a" and ""), which would
    // upset the exact line counts the callers demand.
    while (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// The caller must have made sure that `from` holds at least at + N bytes.
template <std::size_t N>
std::array<std::uint8_t, N> bytesAt(const QByteArray& from, qsizetype at)
{
    std::array<std::uint8_t, N> bytes{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(from.constData() + at), N, bytes.begin());
    return bytes;
}

bool verifies(const std::array<std::uint8_t, crypto_sign_BYTES>& signature,
              const std::uint8_t* message, std::size_t size, const KhoaKy& key)
{
    return crypto_sign_verify_detached(signature.data(), message, size, key.khoa.data()) == 0;
}

}  // namespace

KetQua<KhoaKy> docTepKhoa(QByteArrayView text)
{
    QList<QByteArray> lines = linesOf(text);
    if (!lines.isEmpty() && lines.constFirst().startsWith(kUntrusted)) {
        lines.removeFirst();
    }
    // Once the optional comment line is gone, exactly one line may remain, so an empty text and
    // trailing extra content are both refused.
    if (lines.size() != 1) {
        return KetQua<KhoaKy>::thatBai(QString::fromUtf8(kKhoaKhongDoc));
    }
    const std::optional<QByteArray> line = strictBase64(lines.constFirst().trimmed());
    if (!line || line->size() != kKeyLineSize || !line->startsWith("Ed")) {
        return KetQua<KhoaKy>::thatBai(QString::fromUtf8(kKhoaKhongDoc));
    }
    KhoaKy key;
    key.maKhoa = bytesAt<kKeyIdSize>(*line, 2);
    key.khoa = bytesAt<crypto_sign_PUBLICKEYBYTES>(*line, 2 + kKeyIdSize);
    return KetQua<KhoaKy>::thanhCong(key);
}

KetQua<KhoaKy> docKhoaDongGoi(QByteArrayView base64)
{
    const std::optional<QByteArray> file = strictBase64(base64.trimmed());
    if (!file || file->isEmpty()) {
        return KetQua<KhoaKy>::thatBai(QString::fromUtf8(kKhoaKhongDoc));
    }
    return docTepKhoa(*file);
}

KetQuaRong kiemTraChuKy(QByteArrayView noiDung, QByteArrayView chuKy, const KhoaKy& khoa)
{
    const auto unreadable = [] { return KetQuaRong::thatBai(QString::fromUtf8(kChuKyKhongDoc)); };
    const auto wrong = [] { return KetQuaRong::thatBai(QString::fromUtf8(kChuKySai)); };
    // Without a working libsodium nothing can be verified, so the answer is a refusal.
    if (!sodiumReady()) {
        return wrong();
    }
    // untrusted comment, signature line, trusted comment, global signature line.
    const QList<QByteArray> lines = linesOf(chuKy);
    if (lines.size() != 4 || !lines[0].startsWith(kUntrusted) || !lines[2].startsWith(kTrusted)) {
        return unreadable();
    }
    const std::optional<QByteArray> line = strictBase64(lines[1].trimmed());
    const std::optional<QByteArray> global = strictBase64(lines[3].trimmed());
    if (!line || line->size() != kSignatureLineSize || !global ||
        global->size() != crypto_sign_BYTES) {
        return unreadable();
    }
    const bool prehashed = line->startsWith("ED");
    if (!prehashed && !line->startsWith("Ed")) {
        return unreadable();
    }
    // Comparing ids before any hashing lets a file signed with another key get its own message
    // rather than the one for a damaged download.
    if (bytesAt<kKeyIdSize>(*line, 2) != khoa.maKhoa) {
        return KetQuaRong::thatBai(QString::fromUtf8(kKhoaKhac));
    }
    const auto signature = bytesAt<crypto_sign_BYTES>(*line, 2 + kKeyIdSize);

    const auto* data = reinterpret_cast<const std::uint8_t*>(noiDung.data());
    const auto size = static_cast<std::size_t>(noiDung.size());
    if (prehashed) {
        // The largest generichash size, 64 bytes, with no key given is plain BLAKE2b-512, which is
        // what a prehashed signature covers.
        std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
        crypto_generichash(hash.data(), hash.size(), data, size, nullptr, 0);
        if (!verifies(signature, hash.data(), hash.size(), khoa)) {
            return wrong();
        }
    } else if (!verifies(signature, data, size, khoa)) {
        return wrong();
    }

    // The trusted comment is bound to the signature: a changed comment fails as a changed file.
    const QByteArray comment = lines[2].mid(static_cast<qsizetype>(sizeof(kTrusted) - 1));
    // The global signature covers the 64 signature bytes, without letters and key id, followed by
    // the comment text: a 20-byte comment makes an 84-byte message.
    QByteArray signedComment = line->mid(2 + kKeyIdSize);
    signedComment += comment;
    const auto globalSignature = bytesAt<crypto_sign_BYTES>(*global, 0);
    if (!verifies(globalSignature, reinterpret_cast<const std::uint8_t*>(signedComment.constData()),
                  static_cast<std::size_t>(signedComment.size()), khoa)) {
        return wrong();
    }
    return KetQuaRong::thanhCong({});
}

}  // namespace velor::host
