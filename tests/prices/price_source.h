/*
 * Answers price reads from two maps in memory, so code that works through the NguonGia interface
 * can be tested on chosen contents. A test fills the maps by name and hands the object over. The
 * two reads treat a missing name differently: a carried file gives an error, a store file gives an
 * empty optional. The free helpers build listed entries, hashes and catalogue text to go with
 * those contents.
 */
#pragma once

// An in-memory price source for tests: carried files and local store files by name.

#include <map>
#include <optional>
#include <string>

#include "core/document/json.h"
#include "core/prices/ky_gia.h"
#include "core/prices/nguon_gia.h"

namespace velor::test {

class NguonGiaThu final : public NguonGia {
public:
    // The transparent std::less<> lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> nhung;
    std::map<std::string, std::string, std::less<>> kho;
    // When false, docKho finds nothing, whatever kho holds.
    bool coKho = true;

    Result<std::string> docNhung(std::string_view tep) const override
    {
        const auto it = nhung.find(tep);
        if (it == nhung.end()) {
            return EvalError{std::string(kThuMucBangGia) + std::string(tep) + ": 404"};
        }
        return it->second;
    }
    Result<std::optional<std::string>> docKho(std::string_view tep) const override
    {
        const auto it = kho.find(tep);
        if (!coKho || it == kho.end()) {
            return std::optional<std::string>();
        }
        return std::optional<std::string>(it->second);
    }
};

inline json::Value parsed(std::string_view text)
{
    // Text that does not parse becomes a default Value, so a typo in test JSON shows up later as
    // missing fields.
    return json::parse(text).value.value_or(json::Value());
}

// A listed entry of one version: its hash 64 times `sha`.
inline KyGia kyGia(std::string ma, std::string maTinh, std::string loai, std::string ky, char sha,
                   std::optional<std::int64_t> version = {}, bool daTai = false)
{
    KyGia out;
    out.ma = std::move(ma);
    out.maTinh = std::move(maTinh);
    out.loai = std::move(loai);
    out.ky = std::move(ky);
    out.sha256 = std::string(64, sha);
    out.phienBan = version;
    out.daTai = daTai;
    return out;
}

// Equals the sha256 that kyGia gives an entry made with the same character.
inline std::string hash(char c)
{
    return std::string(64, c);
}

// A catalogue entry in JSON text.
inline std::string entryText(std::string_view ma, std::string_view maTinh, std::string_view tenTinh,
                             std::string_view loai, std::string_view ky, std::string_view tep,
                             std::string_view sha256)
{
    // The arguments go in unescaped, so a quote or backslash in one of them would break the JSON.
    return "{\"ma\":\"" + std::string(ma) + "\",\"maTinh\":\"" + std::string(maTinh) +
           "\",\"tenTinh\":\"" + std::string(tenTinh) + "\",\"loai\":\"" + std::string(loai) +
           "\",\"ky\":\"" + std::string(ky) + "\",\"vanBan\":\"1/SXD\",\"ngay\":\"2026-07-04\"," +
           "\"tep\":\"" + std::string(tep) + "\",\"sha256\":\"" + std::string(sha256) +
           "\",\"soDong\":3}";
}

inline std::string catalogue(const std::string& entries)
{
    return R"({"dinhDang":"ky-gia/1","capNhat":"2026-12-01T00:00:00Z","ky":[)" + entries + "]}";
}

}  // namespace velor::test
