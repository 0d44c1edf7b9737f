#pragma once

// The trust of the online price store: its Ed25519 public key as the program carries it, the
// detached signature of its catalogue, and the SHA-256 that names one version of a period file.
// The publisher's side (signing a catalogue with the secret key) lives here too, so that the tool
// that builds a store and the program that checks it read keys and signatures the same way.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/formula/result.h"

namespace velor {

using KhoaCongKhai = std::array<unsigned char, 32>;
// The 32-byte seed the secret key is made from, with the public key it gives.
struct KhoaBiMat {
    std::array<unsigned char, 64> khoa;  // seed followed by the public key (libsodium's form)
    KhoaCongKhai congKhai;
};

inline constexpr const char* kThieuKhoaKho = "Phần mềm chưa có khóa công khai của kho giá";
inline constexpr const char* kKhoaKhoHong = "Khóa công khai của kho giá không đọc được";
inline constexpr const char* kKhoaKhoSaiDoDai =
    "Khóa công khai của kho giá không đúng độ dài Ed25519";
inline constexpr const char* kChuKyKhoSai = "Chữ ký của danh sách trên kho giá không đúng";

// The public key from its text: Base64 (44 characters) or 64 hexadecimal digits, PEM marker lines
// and white space ignored; a SubjectPublicKeyInfo encoding (44 bytes behind the standard Ed25519
// prefix) gives its last 32 bytes.
Result<KhoaCongKhai> docKhoaCongKhai(std::string_view text);

// A secret key from its text: the PEM (or Base64 of the DER) PKCS#8 form `openssl genpkey
// -algorithm ed25519` writes, or the 32-byte seed in Base64 or hexadecimal.
Result<KhoaBiMat> docKhoaBiMat(std::string_view text);

// Whether `chuKy` (Base64 of 64 bytes, white space around it ignored) is the key's Ed25519
// signature of exactly `noiDung`.
bool dungChuKy(const KhoaCongKhai& khoa, std::string_view noiDung, std::string_view chuKy);

// The Base64 signature of `noiDung`.
std::string kyNoiDung(const KhoaBiMat& khoa, std::string_view noiDung);

// 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

// Standard padded Base64 of the bytes, and its reverse (nothing for text that is not Base64).
std::string maHoaBase64(std::string_view bytes);
std::optional<std::string> giaiMaBase64(std::string_view text);

}  // namespace velor
