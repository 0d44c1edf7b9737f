/*
 * Turns key and signature texts into raw bytes, makes and checks Ed25519 signatures, and names
 * content by its SHA-256, all through libsodium. A key text loses its PEM lines and blanks, is
 * decoded as hex or Base64, sheds a standard DER prefix if it has one, and must then be exactly 32
 * bytes long. Signatures travel as Base64 and use the same decoder as the keys. The functions that
 * need libsodium started do so themselves, so callers need no set-up call.
 */
#include "core/prices/chu_ky_kho.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <sodium.h>

namespace velor {

namespace {

// DER of an Ed25519 SubjectPublicKeyInfo, before the 32 key bytes.
constexpr unsigned char kSpkiPrefix[12] = {0x30, 0x2a, 0x30, 0x05, 0x06, 0x03,
                                           0x2b, 0x65, 0x70, 0x03, 0x21, 0x00};
// DER of an Ed25519 PKCS#8 private key, before the 32 seed bytes.
constexpr unsigned char kPkcs8Prefix[16] = {0x30, 0x2e, 0x02, 0x01, 0x00, 0x30, 0x05, 0x06,
                                            0x03, 0x2b, 0x65, 0x70, 0x04, 0x22, 0x04, 0x20};

// sodium_init gives 0 the first time and 1 when the library is already running, so just a negative
// result is a failure. There is no way to go on without the library, hence the abort. The
// once-flag lets several threads arrive here together.
void startSodium()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) {
            std::abort();
        }
    });
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The key's characters: PEM marker lines ("-----BEGIN …-----") and every blank left out.
std::string keyCharacters(std::string_view text)
{
    std::string out;
    std::size_t start = 0;
    // The test is <= so that a last line without a newline is still read: its `end` becomes the
    // text's size, and `start` then passes it and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && isBlank(line.front())) {
            line.remove_prefix(1);
        }
        // Leading blanks are gone by now, so an indented marker is recognised too. The whole line
        // is dropped, which means key characters must not share a line with a marker.
        if (!line.starts_with("-----")) {
            for (const char c : line) {
                if (!isBlank(c)) {
                    out.push_back(c);
                }
            }
        }
        start = end + 1;
    }
    return out;
}

std::optional<std::string> fromHex(std::string_view text)
{
    if (text.size() % 2 != 0 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        return std::nullopt;
    }
    std::string out(text.size() / 2, '\0');
    std::size_t written = 0;
    if (sodium_hex2bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                       text.size(), nullptr, &written, nullptr) != 0 ||
        written != out.size()) {
        return std::nullopt;
    }
    return out;
}

// The raw bytes of a key text: hexadecimal when it is only hex digits of the length of a key,
// else Base64.
std::optional<std::string> keyBytes(std::string_view text, std::size_t hexDigits)
{
    // Hex must be tried first, because 64 hex digits are also well-formed Base64 and would decode
    // to 48 wrong bytes. The fall-through matters as well: a 48-byte PKCS#8 key is exactly 64
    // Base64 characters long, fails as hex and is then decoded below.
    if (text.size() == hexDigits) {
        if (auto bytes = fromHex(text)) {
            return bytes;
        }
    }
    return giaiMaBase64(text);
}

}  // namespace

std::optional<std::string> giaiMaBase64(std::string_view text)
{
    startSodium();
    // Room for the largest possible result: 44 characters reserve 36 bytes, of which a 32-byte key
    // fills 32. The surplus is cut once the written length is known.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    std::size_t written = 0;
    const char* end = nullptr;
    // Because an end pointer is passed, libsodium reports success even when it stops early at a
    // foreign character. Comparing that pointer with the end of the text is what refuses trailing
    // characters, blanks included.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                          text.size(), nullptr, &written, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    out.resize(written);
    return out;
}

std::string maHoaBase64(std::string_view bytes)
{
    startSodium();
    // The macro's length counts the closing zero byte, which the strlen below cuts off again.
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}

Result<KhoaCongKhai> docKhoaCongKhai(std::string_view text)
{
    const std::string characters = keyCharacters(text);
    if (characters.empty()) {
        return EvalError{kThieuKhoaKho};
    }
    std::optional<std::string> bytes = keyBytes(characters, 64);
    if (!bytes) {
        return EvalError{kKhoaKhoHong};
    }
    // 44 bytes are the 12 of the prefix and the 32 of the key. Bytes of that length with another
    // beginning are left whole and fail the length test that follows.
    if (bytes->size() == 44 && std::memcmp(bytes->data(), kSpkiPrefix, sizeof kSpkiPrefix) == 0) {
        bytes = bytes->substr(12);
    }
    if (bytes->size() != 32) {
        return EvalError{kKhoaKhoSaiDoDai};
    }
    KhoaCongKhai key{};
    std::memcpy(key.data(), bytes->data(), key.size());
    return key;
}

Result<KhoaBiMat> docKhoaBiMat(std::string_view text)
{
    startSodium();
    const std::string characters = keyCharacters(text);
    std::optional<std::string> bytes = keyBytes(characters, 64);
    // Empty text is valid Base64 for zero bytes, so it has to be tested on its own to get the
    // "cannot be read" message instead of the one about length.
    if (characters.empty() || !bytes) {
        return EvalError{"Khóa bí mật không đọc được (cần khóa Ed25519 dạng PEM, Base64 hoặc hex)"};
    }
    // The same unwrapping as for the public key: 48 bytes are the 16 of the prefix and the 32 of
    // the seed.
    if (bytes->size() == 48 && std::memcmp(bytes->data(), kPkcs8Prefix, sizeof kPkcs8Prefix) == 0) {
        bytes = bytes->substr(16);
    }
    if (bytes->size() != crypto_sign_SEEDBYTES) {
        return EvalError{"Khóa bí mật không phải khóa Ed25519 (32 byte)"};
    }
    KhoaBiMat key{};
    crypto_sign_seed_keypair(key.congKhai.data(), key.khoa.data(),
                             reinterpret_cast<const unsigned char*>(bytes->data()));
    sodium_memzero(bytes->data(), bytes->size());
    return key;
}

bool dungChuKy(const KhoaCongKhai& khoa, std::string_view noiDung, std::string_view chuKy)
{
    startSodium();
    // The decoder accepts no blanks, so a newline at the end of a signature file has to go first.
    // A blank inside the signature still makes it fail. `noiDung` is never trimmed, since the
    // signature covers its exact bytes.
    while (!chuKy.empty() && isBlank(chuKy.front())) {
        chuKy.remove_prefix(1);
    }
    while (!chuKy.empty() && isBlank(chuKy.back())) {
        chuKy.remove_suffix(1);
    }
    const std::optional<std::string> signature = giaiMaBase64(chuKy);
    // The length must be checked before verifying, which reads 64 bytes from the pointer without
    // knowing the string's size.
    if (!signature || signature->size() != crypto_sign_BYTES) {
        return false;
    }
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature->data()),
                                       reinterpret_cast<const unsigned char*>(noiDung.data()),
                                       noiDung.size(), khoa.data()) == 0;
}

std::string kyNoiDung(const KhoaBiMat& khoa, std::string_view noiDung)
{
    startSodium();
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(noiDung.data()),
                         noiDung.size(), khoa.khoa.data());
    return maHoaBase64(
        std::string_view(reinterpret_cast<const char*>(signature), sizeof signature));
}

std::string sha256Hex(std::string_view bytes)
{
    startSodium();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Two digits for each of the 32 bytes and a closing zero, 65 characters in all; the string
    // returned leaves the zero out.
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return std::string(hex, crypto_hash_sha256_BYTES * 2);
}

}  // namespace velor
