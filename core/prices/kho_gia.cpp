/*
 * Fetches the store's catalogue, downloads chosen periods into the local store and works out which
 * entries are worth offering. Catalogue text is used only after its signature verifies, or when it
 * equals a saved copy whose signature has just been verified; a period file is written only after
 * its hash and content checks pass. Both the saved copy and the local catalogue are JSON files
 * reached through KhoGiaMay, and no state is held between calls. A download runs in two steps, the
 * period file first and its catalogue entry second, so an entry is not written before its file.
 * The selection functions at the end touch neither network nor files and compare two lists of
 * periods.
 */
#include "core/prices/kho_gia.h"

#include <algorithm>
#include <cstdint>

#include <simdjson.h>

#include "core/document/json.h"
#include "core/number/blanks.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/duong_dan_gia.h"
#include "core/prices/tinh.h"

namespace velor {

namespace {

constexpr const char* kSaiDinhDangKho = "Danh sách trên kho giá không đúng định dạng ky-gia/1";

bool isUtf8(std::string_view bytes)
{
    return simdjson::validate_utf8(bytes.data(), bytes.size());
}

// Reads exactly `count` decimal digits at `at`, or gives -1 when the text is too short or holds
// another character. Callers rely on this: a result of 0 or more also proves that those positions
// exist.
int digitsAt(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size()) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Days from 1970-01-01 to a Gregorian date, negative before it. The year is counted from March so
// that a leap day falls at its end, and 400-year eras of 146097 days keep the divisions on
// non-negative numbers. For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306, doe 135080,
// and 584388 + 135080 - 719468 = 0.
std::int64_t daysFromCivil(int y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

// An ISO 8601 time as microseconds since 1970 in UTC (a time without a zone taken as UTC), or
// nothing when the text is not one.
std::optional<std::int64_t> isoMicros(std::string_view text)
{
    const int y = digitsAt(text, 0, 4);
    const int mo = digitsAt(text, 5, 2);
    const int d = digitsAt(text, 8, 2);
    // The three reads must come before the separator tests: a valid day proves at least ten
    // characters, so text[4] and text[7] exist.
    if (y < 0 || mo < 1 || mo > 12 || d < 1 || d > 31 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    std::int64_t seconds = daysFromCivil(y, mo, d) * 86400;
    std::int64_t micros = 0;
    // Position 10 is just past the date. A text that ends here is midnight UTC.
    std::size_t at = 10;
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        const int h = digitsAt(text, at + 1, 2);
        const int mi = digitsAt(text, at + 4, 2);
        if (h < 0 || h > 23 || mi < 0 || mi > 59 || text[at + 3] != ':') {
            return std::nullopt;
        }
        seconds += h * 3600 + mi * 60;
        at += 6;
        if (at < text.size() && text[at] == ':') {
            const int s = digitsAt(text, at + 1, 2);
            if (s < 0 || s > 60) {
                return std::nullopt;
            }
            seconds += s;
            at += 3;
            if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
                // Each digit weighs a tenth of the one before: ".25" gives 2 * 100000 + 5 * 10000
                // = 250000 microseconds. After six digits the scale is 0, so further digits are
                // accepted but add nothing. A separator without a digit is refused.
                ++at;
                std::int64_t scale = 100000;
                const std::size_t first = at;
                while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                    micros += (text[at] - '0') * scale;
                    scale /= 10;
                    ++at;
                }
                if (at == first) {
                    return std::nullopt;
                }
            }
        }
        if (at < text.size() && text[at] == 'Z') {
            ++at;
        } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            const int zh = digitsAt(text, at + 1, 2);
            // Both "+07:00" and "+0700" are read; the colon moves the minutes by one place and the
            // length from 5 to 6. The minutes are required, so "+07" alone is refused.
            const bool colon = at + 3 < text.size() && text[at + 3] == ':';
            const int zm = digitsAt(text, at + (colon ? 4 : 3), 2);
            if (zh < 0 || zm < 0) {
                return std::nullopt;
            }
            const std::int64_t offset = zh * 3600 + zm * 60;
            // Local time ahead of UTC is later on the clock, so a positive offset is subtracted:
            // 15:04:05+07:00 becomes 08:04:05 UTC.
            seconds += text[at] == '+' ? -offset : offset;
            at += colon ? 6 : 5;
        }
    }
    // Anything left after the parts read above makes the whole text invalid.
    if (at != text.size()) {
        return std::nullopt;
    }
    return seconds * 1000000 + micros;
}

// Used only where text is parsed. Signatures, hashes and the comparison with the saved copy work
// on the bytes as received, mark included.
std::string_view withoutBom(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    return text;
}

// The saved catalogue after verification: the exact signed text, its signature, the time it was
// fetched and the entries parsed from that text.
struct SavedCopy {
    std::string noiDung;
    std::string chuKy;
    std::string luc;
    DanhSachKho danhSach;
};

// Parses and checks the catalogue text leniently, leaving out the entries whose file lies outside
// the period folder (a store cannot have its catalogue overwrite ours, or the saved copy).
Result<DanhSachKho> checkedCatalogue(std::string_view text)
{
    const json::Parsed parsed = json::parse(withoutBom(text));
    if (!parsed.value) {
        return EvalError{kSaiDinhDangKho};
    }
    Result<DanhSachKho> checked = kiemTraDanhSachKho(*parsed.value);
    if (!checked) {
        return checked;
    }
    std::vector<KyGia> kept;
    for (KyGia& ky : checked.value().ky) {
        // An entry named "danh-sach.json", for instance, does not start with "ky/" and is dropped
        // with a warning; the other entries stay in their order.
        if (!laTepKyTrenKho(ky.tep)) {
            checked.value().canhBao.push_back("Bỏ qua kỳ " + ky.ma + ": tên file không hợp lệ \"" +
                                              ky.tep + "\"");
            continue;
        }
        kept.push_back(std::move(ky));
    }
    checked.value().ky = std::move(kept);
    return checked;
}

// Gives the saved copy only when it can serve in place of the network. A missing, unreadable,
// malformed or wrongly signed copy counts as no copy, without an error, so the caller simply
// depends on the network.
std::optional<SavedCopy> readSavedCopy(const CauHinhKhoGia& cauHinh, KhoGiaMay& may)
{
    const Result<std::optional<std::string>> read = may.doc(kTepBanLuuKho);
    if (!read || !*read) {
        return std::nullopt;
    }
    const json::Parsed parsed = json::parse(**read);
    // A copy fetched from another base address is not used, so changing the store's address does
    // not show the previous store's periods.
    if (!parsed.value || parsed.value->get("goc").stringOr() != cauHinh.goc ||
        !parsed.value->get("noiDung").isString() || !parsed.value->get("chuKy").isString()) {
        return std::nullopt;
    }
    SavedCopy saved;
    saved.noiDung = std::string(parsed.value->get("noiDung").stringOr());
    saved.chuKy = std::string(parsed.value->get("chuKy").stringOr());
    saved.luc = std::string(parsed.value->get("luc").stringOr());
    // The signature is checked again at each read because the file on disk may have changed since
    // it was written. It covers `noiDung` only, not `goc` or `luc`.
    if (!dungChuKy(cauHinh.khoa, saved.noiDung, saved.chuKy)) {
        return std::nullopt;
    }
    Result<DanhSachKho> checked = checkedCatalogue(saved.noiDung);
    if (!checked) {
        return std::nullopt;
    }
    saved.danhSach = std::move(checked.value());
    return saved;
}

// The catalogue's own `capNhat` text, or an empty one when the text does not parse. It sits inside
// the signed text, unlike the saved copy's `luc`.
std::string capNhatOf(std::string_view text)
{
    const json::Parsed parsed = json::parse(withoutBom(text));
    return parsed.value ? std::string(parsed.value->get("capNhat").stringOr()) : std::string();
}

// A catalogue older than the saved one would hide the periods published since: it is a replay of
// an old signed file, however well signed.
std::optional<std::string> replayOf(std::string_view fresh, const SavedCopy& saved)
{
    const std::string before = capNhatOf(saved.noiDung);
    // Without a readable time in the saved copy there is nothing to compare with, so the fresh
    // catalogue is accepted.
    const std::optional<std::int64_t> old = isoMicros(before);
    if (!old) {
        return std::nullopt;
    }
    const std::string now = capNhatOf(fresh);
    const std::optional<std::int64_t> current = isoMicros(now);
    // Equal times pass, so a catalogue corrected without a new time is accepted. A fresh one whose
    // time is missing or unreadable is refused once the saved one has a time.
    if (current && *current >= *old) {
        return std::nullopt;
    }
    return "Danh sách trên kho giá cũ hơn bản đã lưu trên máy (cập nhật " +
           (now.empty() ? std::string("không rõ") : now) + ", bản lưu " + before + ")";
}

DanhSachTrenKho fromNetwork(DanhSachKho danhSach, std::string luc)
{
    return {std::move(danhSach.ky), std::move(danhSach.canhBao), "mang", std::move(luc), {}};
}

// Steps 2 to 4: the network's catalogue, or the reason it cannot be used.
Result<DanhSachTrenKho> fetchFresh(const CauHinhKhoGia& cauHinh, MangKhoGia& mang, KhoGiaMay& may,
                                   const std::optional<SavedCopy>& saved)
{
    Result<std::string> text = mang.tai(kTepDanhSach);
    if (!text) {
        return text.error();
    }
    // The text is later stored as a JSON string in the saved copy, so bytes that are not UTF-8 are
    // refused first.
    if (!isUtf8(*text)) {
        return EvalError{kSaiDinhDangKho};
    }
    // The same bytes were verified when the saved copy was read, so the signature is not fetched
    // again. The result carries the present time, but the saved file keeps its old `luc`.
    if (saved && saved->noiDung == *text) {
        return fromNetwork(saved->danhSach, cauHinh.bayGio());
    }
    Result<std::string> signature = mang.tai(kTepChuKyDanhSach);
    if (!signature) {
        return signature.error();
    }
    if (!dungChuKy(cauHinh.khoa, *text, *signature)) {
        return EvalError{kChuKyKhoSai};
    }
    Result<DanhSachKho> checked = checkedCatalogue(*text);
    if (!checked) {
        return checked.error();
    }
    // The age is compared only after the signature and the format have passed, and before anything
    // is written, so a refused catalogue leaves the saved copy as it was.
    if (saved) {
        if (std::optional<std::string> replay = replayOf(*text, *saved)) {
            return EvalError{std::move(*replay)};
        }
    }
    const std::string luc = cauHinh.bayGio();
    const json::Value copy =
        json::Object{{"goc", json::Value(cauHinh.goc)},
                     {"luc", json::Value(luc)},
                     {"noiDung", json::Value(*text)},
                     {"chuKy", json::Value(std::string(trimBlanks(*signature)))}};
    DanhSachTrenKho out = fromNetwork(std::move(checked.value()), luc);
    // Failing to save does not spoil a verified catalogue: the result is still given, with a
    // warning. The next call then compares against whatever copy is on disk.
    if (const std::optional<std::string> failed = may.ghi(kTepBanLuuKho, json::write(copy, 1))) {
        out.canhBao.push_back("Không lưu được danh sách kho giá trên máy: " + *failed);
    }
    return out;
}

std::int64_t versionOf(const json::Value& entry)
{
    return static_cast<std::int64_t>(entry.get("phienBan").numberOr(0));
}

// The local catalogue with `ky` entered: an entry of the same period and hash gives way to it.
Result<std::string> enteredCatalogue(KhoGiaMay& may, const KyGia& ky, const std::string& luc)
{
    // A missing or blank file starts an empty catalogue. One that does not parse or fails its
    // check is an error, so the caller stops instead of replacing it with a list holding only the
    // new period.
    Result<std::optional<std::string>> read = may.doc(kTepDanhSach);
    if (!read) {
        return read.error();
    }
    std::vector<json::Value> entries;
    if (*read && !trimBlanks(**read).empty()) {
        const json::Parsed parsed = json::parse(withoutBom(**read));
        if (!parsed.value) {
            return EvalError{"File danh sách kỳ giá không đúng định dạng ky-gia/1"};
        }
        Result<std::vector<KyGia>> listed = kiemTraDanhSach(*parsed.value);
        if (!listed) {
            return listed.error();
        }
        for (const KyGia& old : *listed) {
            // Only the same code with the same hash is replaced. Another version of the period,
            // with another hash, stays listed beside the new one. Kept entries are written back
            // from their source JSON.
            if (old.ma != ky.ma || old.sha256 != ky.sha256) {
                entries.push_back(old.goc);
            }
        }
    }
    // Starts from the store's own entry so its other fields are carried over, then points `tep` at
    // the local file named by hash, since the store's file name may differ.
    json::Object entry = ky.goc.asObject() != nullptr ? *ky.goc.asObject() : json::Object();
    entry = entry.set("tep", json::Value(tepKyDaTai(ky)))
                .set("maTinh", json::Value(ky.maTinh))
                .set("tenTinh", json::Value(ky.tenTinh));
    entries.emplace_back(std::move(entry));
    // Orders by period code, then by version, with a missing version counted as 0. Entries equal
    // in both keep their order, the new one last because it was appended last.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const json::Value& a, const json::Value& b) {
                         const std::string_view ma = a.get("ma").stringOr();
                         const std::string_view other = b.get("ma").stringOr();
                         return ma != other ? ma < other : versionOf(a) < versionOf(b);
                     });
    const json::Value catalogue =
        json::Object{{"dinhDang", json::Value("ky-gia/1")},
                     {"capNhat", json::Value(luc)},
                     {"ky", json::Value(json::Array(std::move(entries)))}};
    return json::write(catalogue, 1);
}

// Whether the list already holds the same or a later period of this province and kind; an equal
// period counts too.
bool newerListed(const std::vector<KyGia>& entries, const KyGia& ky)
{
    return std::any_of(entries.begin(), entries.end(), [&](const KyGia& other) {
        return other.maTinh == ky.maTinh && other.loai == ky.loai && other.ky >= ky.ky;
    });
}

}  // namespace

std::string loiTraVeKho(int trangThai, std::string_view duongDan)
{
    return "Kho giá trả lỗi " + std::to_string(trangThai) + " khi tải " + std::string(duongDan);
}

Result<std::string> chuanHoaDiaChiKho(std::string_view duongDan)
{
    std::string address(trimBlanks(duongDan));
    if (address.empty()) {
        return address;
    }
    std::string scheme = address.substr(0, std::min<std::size_t>(address.size(), 8));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "https://" || address.size() == 8) {
        return EvalError{"Địa chỉ kho giá phải bắt đầu bằng https:// (" + address + ")"};
    }
    if (!address.ends_with('/')) {
        address.push_back('/');
    }
    return address;
}

Result<std::string> diaChiKhoGia(std::string_view nguonCapNhat)
{
    const json::Parsed parsed = json::parse(withoutBom(nguonCapNhat));
    // Text that is not JSON gives the empty address, the same result as a store switched off, not
    // an error.
    if (!parsed.value) {
        return std::string();
    }
    return chuanHoaDiaChiKho(parsed.value->get("duongDan").stringOr());
}

// Reads the saved copy first because the fetch needs it twice: to recognise an unchanged text and
// to refuse an older one. Any failure of the fetch, a bad signature included, falls back to that
// copy, with the reason in `loi`.
Result<DanhSachTrenKho> layDanhSachKho(const CauHinhKhoGia& cauHinh, MangKhoGia& mang,
                                       KhoGiaMay& may)
{
    if (cauHinh.goc.empty()) {
        return EvalError{kChuaKhaiKho};
    }
    const std::optional<SavedCopy> saved = readSavedCopy(cauHinh, may);
    Result<DanhSachTrenKho> fresh = fetchFresh(cauHinh, mang, may, saved);
    if (fresh || !saved) {
        return fresh;
    }
    return DanhSachTrenKho{saved->danhSach.ky, saved->danhSach.canhBao, "ban-luu", saved->luc,
                           fresh.error().message};
}

// Because the hash is the name, versions with different content get different files, and a
// download does not overwrite another version.
std::string tepKyDaTai(const KyGia& ky)
{
    return std::string(kThuMucKy) + ky.sha256 + ".json";
}

bool laTepKyTrenKho(std::string_view tep)
{
    // The size test refuses the bare folder name "ky/".
    return laTenTepGia(tep) && tep.starts_with(kThuMucKy) && tep.size() > kThuMucKy.size();
}

Result<std::vector<std::string>> taiMotKy(MangKhoGia& mang, KhoGiaMay& may, const KyGia& ky)
{
    if (!laTepKyTrenKho(ky.tep)) {
        return EvalError{"Tên file kỳ giá không hợp lệ: " + ky.tep};
    }
    const std::string kept = tepKyDaTai(ky);
    const Result<std::optional<std::string>> local = may.doc(kept);
    // A local file that cannot be read, is missing or has the wrong hash is not an error here; it
    // leads to a download that replaces it.
    if (local && *local && sha256Hex(**local) == ky.sha256) {
        // When a file with the right hash fails the content check, the error is final: a download
        // must have the same hash, so asking the network would bring the same content.
        Result<DuLieuKy> checked = kiemTraNoiDungKy(ky, **local);
        if (!checked) {
            return checked.error();
        }
        return std::move(checked.value().canhBao);
    }
    Result<std::string> bytes = mang.tai(ky.tep);
    if (!bytes) {
        return bytes.error();
    }
    // The hash is compared before the content is looked at, and the file is written last, so a
    // failed check leaves the local store unchanged.
    if (sha256Hex(*bytes) != ky.sha256) {
        return EvalError{loiMaKiemTraKy(ky)};
    }
    if (!isUtf8(*bytes)) {
        return EvalError{"File " + ky.ma + " tải về không phải văn bản UTF-8, đã bỏ"};
    }
    Result<DuLieuKy> checked = kiemTraNoiDungKy(ky, *bytes);
    if (!checked) {
        return checked.error();
    }
    if (const std::optional<std::string> failed = may.ghi(kept, *bytes)) {
        return EvalError{*failed};
    }
    return std::move(checked.value().canhBao);
}

// For each entry the file is kept first, then the catalogue is read again, extended and written.
// Rewriting it each time means a later failure loses no earlier entry. If the catalogue step
// fails, the file stays on disk unlisted, and a new attempt finds it by its hash without
// downloading it.
KetQuaTaiKy taiCacKy(MangKhoGia& mang, KhoGiaMay& may, std::span<const KyGia> ky,
                     const std::function<std::string()>& bayGio,
                     const std::function<void(std::size_t, std::size_t)>& tienDo)
{
    KetQuaTaiKy out;
    for (const KyGia& entry : ky) {
        Result<std::vector<std::string>> done = taiMotKy(mang, may, entry);
        if (!done) {
            out.loi = done.error().message;
            break;
        }
        for (const std::string& warning : *done) {
            out.canhBao.push_back(entry.tenTinh + ", kỳ " + entry.ky + ": " + warning);
        }
        Result<std::string> catalogue = enteredCatalogue(may, entry, bayGio());
        if (!catalogue) {
            out.loi = catalogue.error().message;
            break;
        }
        if (const std::optional<std::string> failed = may.ghi(kTepDanhSach, *catalogue)) {
            out.loi = *failed;
            break;
        }
        // Counted only once both file and catalogue are written, so `daTai` is also the number of
        // leading entries of `ky` that are finished.
        ++out.daTai;
        if (tienDo) {
            tienDo(out.daTai, ky.size());
        }
    }
    return out;
}

// Entries are matched by period code. One local entry with the same hash and version is enough for
// up to date, even if older versions are listed beside it. If the code is listed but none matches,
// the store has a newer version; if it is not listed, it is not downloaded.
std::string_view trangThaiKyKho(const KyGia& ky, const std::vector<KyGia>& daCo)
{
    bool listed = false;
    for (const KyGia& other : daCo) {
        if (other.ma != ky.ma) {
            continue;
        }
        listed = true;
        // A local entry without a version is compared by its hash alone. With one, the same hash
        // under a different version does not match.
        if (other.sha256 == ky.sha256 && (!other.phienBan || other.phienBan == ky.phienBan)) {
            return kKyMoiNhat;
        }
    }
    return listed ? kKyCoBanMoi : kKyChuaTai;
}

std::string_view nhanTrangThaiKyKho(std::string_view trangThai)
{
    if (trangThai == kKyMoiNhat) {
        return "Đã tải, bản mới nhất";
    }
    if (trangThai == kKyCoBanMoi) {
        return "Có bản mới";
    }
    return "Chưa tải";
}

// A newer version of a listed period is offered whatever its province. A period not yet listed
// must concern the user, be later than what is listed for its province and kind, and be the latest
// such period in the store.
std::vector<KyGia> kyMoiChoThongBao(const std::vector<KyGia>& kho, const std::vector<KyGia>& daCo,
                                    const std::vector<std::string>& tinhDuAn)
{
    std::vector<KyGia> out;
    for (const KyGia& ky : kho) {
        const std::string_view status = trangThaiKyKho(ky, daCo);
        if (status == kKyCoBanMoi) {
            out.push_back(ky);
            continue;
        }
        if (status != kKyChuaTai) {
            continue;
        }
        // Concerns the user when it is nationwide, belongs to a province of the project, or has
        // the province and kind of a period already downloaded. Periods that are listed but not
        // downloaded do not count for the last case.
        const bool ours =
            ky.maTinh == kToanQuoc ||
            std::find(tinhDuAn.begin(), tinhDuAn.end(), ky.maTinh) != tinhDuAn.end() ||
            std::any_of(daCo.begin(), daCo.end(), [&](const KyGia& other) {
                return other.daTai && other.maTinh == ky.maTinh && other.loai == ky.loai;
            });
        // With periods 1, 2 and 3 in the store and only 1 listed, 2 is held back by 3 and only 3
        // is offered.
        const bool newerInStore = std::any_of(kho.begin(), kho.end(), [&](const KyGia& other) {
            return other.maTinh == ky.maTinh && other.loai == ky.loai && other.ky > ky.ky;
        });
        if (ours && !newerListed(daCo, ky) && !newerInStore) {
            out.push_back(ky);
        }
    }
    return out;
}

// Gives the material periods first, then the wage ones, each group in the store's order. Older
// periods that were never downloaded are left out.
std::vector<KyGia> kyNenTaiCuaTinh(const std::vector<KyGia>& kho, const std::vector<KyGia>& daCo,
                                   std::string_view maTinh)
{
    std::vector<KyGia> out;
    for (const std::string_view loai :
         {std::string_view("vat-lieu"), std::string_view("nhan-cong")}) {
        const KyGia* newest = nullptr;
        for (const KyGia& ky : kho) {
            if (ky.maTinh == maTinh && ky.loai == loai &&
                (newest == nullptr || ky.ky > newest->ky)) {
                newest = &ky;
            }
        }
        for (const KyGia& ky : kho) {
            if (ky.maTinh != maTinh || ky.loai != loai) {
                continue;
            }
            const std::string_view status = trangThaiKyKho(ky, daCo);
            // Compares addresses, so exactly one entry counts as the newest even when another has
            // the same period. `newest` points into `kho`, which must be the list looped over
            // here.
            if (status == kKyCoBanMoi || (&ky == newest && status == kKyChuaTai)) {
                out.push_back(ky);
            }
        }
    }
    return out;
}

}  // namespace velor
