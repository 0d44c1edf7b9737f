// Reading the price store's keys, checking signatures and hashes against published vectors.

#include "core/prices/chu_ky_kho.h"

#include <gtest/gtest.h>

#include <sodium.h>

namespace velor {
namespace {

// RFC 8032, section 7.1, test 1: the public key and its signature of the empty message.
constexpr const char* kRfcKeyHex =
    "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a";
constexpr const char* kRfcKeyBase64 = "11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=";
constexpr const char* kRfcSignature =
    "5VZDAMNgrHKQhuLMgG6CioSHfx645dl02HPgZSJJAVVfuIIVkKM7rMYeOXAc+bRr0lv18FlbviRlUUFDjnoQCw==";

std::string hexOf(const KhoaCongKhai& key)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const unsigned char byte : key) {
        out.push_back(digits[byte >> 4U]);
        out.push_back(digits[byte & 15U]);
    }
    return out;
}

TEST(KhoaCongKhai, EveryWrittenFormGivesTheSameKey)
{
    const std::string forms[] = {
        kRfcKeyBase64,
        kRfcKeyHex,
        std::string("  ") + kRfcKeyBase64 + "\n",
        "D75A980182B10AB7D54BFED3C964073A0EE172F3DAA62325AF021A68F707511A",
        // SubjectPublicKeyInfo in PEM lines, as `openssl pkey -pubout` writes it.
        "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEA11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=\n"
        "-----END PUBLIC KEY-----\n",
        "MCowBQYDK2VwAyEA11qY AYKxCrfVS/7TyWQH\r\nOg7hcvPapiMlrwIaaPcHURo=",
    };
    for (const std::string& form : forms) {
        const Result<KhoaCongKhai> key = docKhoaCongKhai(form);
        ASSERT_TRUE(key) << form << ": " << key.error().message;
        EXPECT_EQ(hexOf(*key), kRfcKeyHex) << form;
    }
}

TEST(KhoaCongKhai, Refusals)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", kThieuKhoaKho},
        {" \n\t", kThieuKhoaKho},
        {"-----BEGIN PUBLIC KEY-----\n-----END PUBLIC KEY-----\n", kThieuKhoaKho},
        {"không phải khóa", kKhoaKhoHong},
        {"11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo", kKhoaKhoHong},  // padding missing
        // 31 bytes.
        {"11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHUQ==", kKhoaKhoSaiDoDai},
        // 44 bytes behind the prefix of another curve (Ed448's object identifier).
        {"MCowBQYDK2VxAyEA11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=", kKhoaKhoSaiDoDai},
        // 63 hexadecimal digits are neither a hex key nor Base64 of 32 bytes.
        {std::string(kRfcKeyHex).substr(1), kKhoaKhoHong},
    };
    for (const auto& [text, message] : cases) {
        const Result<KhoaCongKhai> key = docKhoaCongKhai(text);
        ASSERT_FALSE(key) << text;
        EXPECT_EQ(key.error().message, message) << text;
    }
}

TEST(ChuKy, PublishedVectorAndItsAlterations)
{
    const KhoaCongKhai key = *docKhoaCongKhai(kRfcKeyBase64);
    EXPECT_TRUE(dungChuKy(key, "", kRfcSignature));
    EXPECT_TRUE(dungChuKy(key, "", std::string("\n ") + kRfcSignature + " \r\n"));
    EXPECT_FALSE(dungChuKy(key, " ", kRfcSignature));  // other bytes
    std::string flipped = kRfcSignature;
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(dungChuKy(key, "", flipped));
    EXPECT_FALSE(dungChuKy(key, "", ""));
    EXPECT_FALSE(dungChuKy(key, "", "5VZDAMNg"));  // not 64 bytes
    EXPECT_FALSE(dungChuKy(key, "", "###"));
}

TEST(ChuKy, SecretKeyFormsSignForTheirPublicKey)
{
    // A key pair of this test's own, never kept anywhere.
    unsigned char seed[32];
    randombytes_buf(seed, sizeof seed);
    const std::string raw(reinterpret_cast<const char*>(seed), sizeof seed);
    const std::string pkcs8 =
        std::string("\x30\x2e\x02\x01\x00\x30\x05\x06\x03\x2b\x65\x70\x04\x22\x04\x20", 16) + raw;
    const std::string pem =
        "-----BEGIN PRIVATE KEY-----\n" + maHoaBase64(pkcs8) + "\n-----END PRIVATE KEY-----\n";
    unsigned char expectedPublic[32];
    unsigned char expectedSecret[64];
    crypto_sign_seed_keypair(expectedPublic, expectedSecret, seed);
    for (const std::string& form : {maHoaBase64(raw), pem}) {
        const Result<KhoaBiMat> secret = docKhoaBiMat(form);
        ASSERT_TRUE(secret) << secret.error().message;
        EXPECT_EQ(std::string(secret->congKhai.begin(), secret->congKhai.end()),
                  std::string(std::begin(expectedPublic), std::end(expectedPublic)));
        const std::string signature = kyNoiDung(*secret, "{\"ky\":[]}");
        EXPECT_TRUE(dungChuKy(secret->congKhai, "{\"ky\":[]}", signature));
        EXPECT_FALSE(dungChuKy(secret->congKhai, "{\"ky\":[] }", signature));
    }
    EXPECT_FALSE(docKhoaBiMat(""));
    EXPECT_FALSE(docKhoaBiMat(maHoaBase64(raw.substr(0, 31))));
}

TEST(Sha256, PublishedVectors)
{
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Base64, RoundTripAndRefusals)
{
    EXPECT_EQ(maHoaBase64("ab"), "YWI=");
    EXPECT_EQ(giaiMaBase64("YWI="), std::optional<std::string>("ab"));
    EXPECT_EQ(giaiMaBase64(""), std::optional<std::string>(""));
    EXPECT_FALSE(giaiMaBase64("YWI"));
    EXPECT_FALSE(giaiMaBase64("Y$I="));
}

}  // namespace
}  // namespace velor
