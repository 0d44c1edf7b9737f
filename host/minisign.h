#pragma once

// Detached minisign signatures: the public key of the release signer and the check that a file was
// signed by it. Only Ed25519 signatures of the signer's own key id pass, over the file itself
// ("Ed") or over its BLAKE2b-512 hash ("ED"), and the trusted comment must carry the signer's
// global signature too, as minisign itself demands.

#include <array>
#include <cstdint>

#include <QByteArray>
#include <QByteArrayView>

#include "host/ket_qua.h"

namespace velor::host {

struct KhoaKy {
    std::array<std::uint8_t, 8> maKhoa{};  // the key id, as stored (little-endian)
    std::array<std::uint8_t, 32> khoa{};   // the Ed25519 public key

    friend bool operator==(const KhoaKy&, const KhoaKy&) = default;
};

// The text of a minisign public key file ("untrusted comment: …" then the key line), or the key
// line alone.
KetQua<KhoaKy> docTepKhoa(QByteArrayView text);
// The public key file Base64-encoded as one text (152 characters, a few fewer when the key id
// begins with zeros), the form the build carries.
KetQua<KhoaKy> docKhoaDongGoi(QByteArrayView base64);

// Whether the bytes carry a good signature of the key; `chuKy` is the text of the .minisig file.
// Failures are ready-to-show texts.
KetQuaRong kiemTraChuKy(QByteArrayView noiDung, QByteArrayView chuKy, const KhoaKy& khoa);

inline constexpr const char* kKhoaKhongDoc = "Khóa kiểm tra chữ ký của bản này không đọc được.";
inline constexpr const char* kChuKyKhongDoc = "Chữ ký của bản cài đặt không đọc được.";
inline constexpr const char* kKhoaKhac =
    "Bản cài đặt được ký bằng khóa khác, không phải khóa phát hành của Velor Pro.";
inline constexpr const char* kChuKySai =
    "Chữ ký không khớp với bản cài đặt đã tải: bản tải về bị hỏng hoặc đã bị sửa.";

}  // namespace velor::host
