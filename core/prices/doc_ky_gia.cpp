/*
 * Lists price periods from two catalogues, the carried one and the local store's, and reads the
 * content of a single period. Listing marks each entry with the catalogue it came from, and that
 * mark later decides where its file is read and whether its hash is checked. The carried entries
 * come first in the list, and merging relies on this order to let a downloaded entry replace a
 * carried one.
 */
#include "core/prices/doc_ky_gia.h"

#include <algorithm>

#include "core/document/json.h"
#include "core/norms/collation.h"
#include "core/norms/text_fold.h"
#include "core/number/blanks.h"
#include "core/prices/chu_ky_kho.h"
#include "core/prices/tinh.h"

namespace velor {

namespace {

// `daTai` is set here from the catalogue being read, over whatever the check of the entries left
// in it.
Result<std::vector<KyGia>> readCatalogue(std::string_view bytes, bool daTai)
{
    const json::Parsed parsed = json::parse(bytes);
    if (!parsed.value) {
        return EvalError{"File danh sách kỳ giá không đúng định dạng ky-gia/1"};
    }
    Result<std::vector<KyGia>> entries = kiemTraDanhSach(*parsed.value);
    if (entries) {
        for (KyGia& ky : entries.value()) {
            ky.daTai = daTai;
        }
    }
    return entries;
}

}  // namespace

Result<std::vector<KyGia>> lietKeKyGia(const NguonGia& nguon)
{
    Result<std::string> carried = nguon.docNhung(kTepDanhSach);
    if (!carried) {
        return carried.error();
    }
    Result<std::vector<KyGia>> all = readCatalogue(*carried, false);
    if (!all) {
        return all;
    }
    Result<std::optional<std::string>> local = nguon.docKho(kTepDanhSach);
    if (!local) {
        return local.error();
    }
    // A file holding nothing but blanks counts as an empty catalogue; parsed as JSON it would be a
    // failure.
    if (!*local || trimBlanks(**local).empty()) {
        return all;
    }
    Result<std::vector<KyGia>> downloaded = readCatalogue(**local, true);
    // A local catalogue that has text but fails its check fails the whole listing, carried entries
    // included.
    if (!downloaded) {
        return downloaded;
    }
    for (KyGia& ky : downloaded.value()) {
        all.value().push_back(std::move(ky));
    }
    return all;
}

std::vector<KyGia> gopKyGia(const std::vector<KyGia>& ky)
{
    std::vector<KyGia> merged;
    for (const KyGia& entry : ky) {
        const auto same = std::find_if(merged.begin(), merged.end(),
                                       [&](const KyGia& other) { return other.ma == entry.ma; });
        if (same != merged.end()) {
            *same = entry;
        } else {
            merged.push_back(entry);
        }
    }
    // Among entries of one province name, kinds go upwards and period codes downwards, which puts
    // the newest period of a kind first.
    sortByCollation(
        merged, [](const KyGia& entry) -> std::string_view { return entry.tenTinh; },
        [](const KyGia& a, const KyGia& b) {
            return a.loai != b.loai ? a.loai < b.loai : a.ky > b.ky;
        });
    return merged;
}

std::vector<KyGia> kyCuaTinh(const std::vector<KyGia>& ky, std::string_view maTinh,
                             std::string_view loai)
{
    // The code asked for is brought to its normal form but the entries' codes are compared as they
    // stand, so entries must already hold that form.
    const std::string code = chuanHoaMaTinh(maTinh);
    std::vector<KyGia> out;
    for (const KyGia& entry : ky) {
        if (entry.maTinh == code && entry.loai == loai) {
            out.push_back(entry);
        }
    }
    // The sort is stable: entries with the same period code, possible in an unmerged list, keep
    // the order they came in.
    std::stable_sort(out.begin(), out.end(),
                     [](const KyGia& a, const KyGia& b) { return a.ky > b.ky; });
    return out;
}

// The result points into `ky` and is valid as long as that vector lives unchanged; null means no
// match.
const KyGia* timKyGia(const std::vector<KyGia>& ky, std::string_view maTinh, std::string_view loai,
                      std::string_view maKy, std::string_view sha256)
{
    const std::string code = chuanHoaMaTinh(maTinh);
    for (const KyGia& entry : ky) {
        if (entry.maTinh != code || entry.loai != loai) {
            continue;
        }
        // When a hash is given the period code is not looked at, and a hash that is not listed
        // does not fall back to the code.
        if (sha256.empty() ? entry.ky == maKy : entry.sha256 == sha256) {
            return &entry;
        }
    }
    return nullptr;
}

Result<DuLieuKy> docKyGia(const NguonGia& nguon, const KyGia& ky)
{
    std::string bytes;
    if (ky.daTai) {
        Result<std::optional<std::string>> local = nguon.docKho(ky.tep);
        if (!local) {
            return local.error();
        }
        // A missing catalogue means an empty store, but a file that the catalogue lists must
        // exist, so its absence is an error.
        if (!*local) {
            return EvalError{"Thiếu file kỳ giá đã tải: " + ky.tep};
        }
        bytes = std::move(**local);
        // The file may have been changed since it was checked on arrival: documents pin a
        // version by its hash, so other bytes under that name are not that version.
        if (sha256Hex(bytes) != ky.sha256) {
            return EvalError{loiMaKiemTraKy(ky)};
        }
    } else {
        Result<std::string> carried = nguon.docNhung(ky.tep);
        if (!carried) {
            return carried.error();
        }
        bytes = std::move(*carried);
    }
    return kiemTraNoiDungKy(ky, bytes);
}

std::string loiMaKiemTraKy(const KyGia& ky)
{
    return "File " + ky.ma + " tải về không khớp mã kiểm tra, đã bỏ";
}

Result<DuLieuKy> kiemTraNoiDungKy(const KyGia& ky, std::string_view bytes)
{
    // The mark is dropped here, after docKyGia has compared the hash, because the hash covers the
    // file's bytes with the mark included.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    const json::Parsed parsed = json::parse(bytes);
    if (!parsed.value) {
        // Text that is no JSON at all is a file of the wrong form for the kinds that check theirs.
        if (ky.loai == "vat-lieu" || ky.loai == "nhan-cong" || ky.loai == "xang-dau") {
            return kiemTraKy(ky, json::Value());
        }
        return EvalError{"File kỳ " + ky.ma + ": " + parsed.error};
    }
    return kiemTraKy(ky, *parsed.value);
}

}  // namespace velor
