/*
 * Recognises and formats period codes and dates, and turns catalogue JSON into KyGia records under
 * two policies. Both checks require the "ky-gia/1" format and a "ky" array, then build each record
 * through fromEntry. The strict check returns an error at the first bad entry, while the lenient
 * one asks skipReason and turns each refusal into a warning. The text validators work on fixed
 * positions, so length and digit tests come before number() converts a range. No state is kept
 * between calls.
 */
#include "core/prices/ky_gia.h"

#include <array>
#include <cmath>
#include <utility>

#include "core/document/json.h"
#include "core/prices/duong_dan_gia.h"
#include "core/prices/tinh.h"

namespace velor {

namespace {

// A kind is accepted exactly when its code is listed here, so a new row makes both catalogue
// checks accept it. Keep the array size equal to the rows: a spare element would hold an empty
// code, which matches an entry without "loai".
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLoai{{
    {"vat-lieu", "Giá vật liệu"},
    {"nhan-cong", "Giá nhân công"},
    {"xang-dau", "Giá xăng dầu"},
    {"vung-xang-dau", "Địa bàn Vùng 2 xăng dầu"},
    {"dien", "Giá điện"},
}};

// A range reaching past the end gives false instead of being read, so callers may pass text of any
// length.
bool digits(std::string_view text, std::size_t from, std::size_t count)
{
    if (text.size() < from + count) {
        return false;
    }
    for (std::size_t k = from; k < from + count; ++k) {
        if (text[k] < '0' || text[k] > '9') {
            return false;
        }
    }
    return true;
}

// Requires digits() to have passed for the same range, as nothing is checked here. "07" goes 0,
// then 0 * 10 + 7 = 7.
int number(std::string_view text, std::size_t from, std::size_t count)
{
    int value = 0;
    for (std::size_t k = from; k < from + count; ++k) {
        value = value * 10 + (text[k] - '0');
    }
    return value;
}

// YYYY-MM-DD at the start of the text, with a plausible month and day.
bool isDate(std::string_view text)
{
    // The size test comes first because positions 4 and 7 are read directly. Longer text also
    // passes, so callers must judge what follows the tenth character. The day is only held to
    // 1..31, whatever the month.
    return text.size() >= 10 && digits(text, 0, 4) && text[4] == '-' && digits(text, 5, 2) &&
           text[7] == '-' && digits(text, 8, 2) && number(text, 5, 2) >= 1 &&
           number(text, 5, 2) <= 12 && number(text, 8, 2) >= 1 && number(text, 8, 2) <= 31;
}

bool isMonth(std::string_view text)
{
    return text.size() == 7 && digits(text, 0, 4) && text[4] == '-' && digits(text, 5, 2) &&
           number(text, 5, 2) >= 1 && number(text, 5, 2) <= 12;
}

bool isQuarter(std::string_view text)
{
    return text.size() == 7 && digits(text, 0, 4) && text[4] == '-' && text[5] == 'Q' &&
           text[6] >= '1' && text[6] <= '4';
}

// hh:mm (or hhmm when `colon` is false) at `from`, a real time of day.
bool isTime(std::string_view text, std::size_t from, bool colon)
{
    // With `from` at 11, the minutes of "08:30" start at 14 and those of "0830" at 13. The text
    // must end right after them, so trailing seconds or a time zone make it fail.
    const std::size_t minutes = from + (colon ? 3 : 2);
    if (!digits(text, from, 2) || (colon && (text.size() <= from + 2 || text[from + 2] != ':')) ||
        !digits(text, minutes, 2) || text.size() != minutes + 2) {
        return false;
    }
    return number(text, from, 2) <= 23 && number(text, minutes, 2) <= 59;
}

std::string text(const json::Value& entry, std::string_view key)
{
    return std::string(entry.get(key).stringOr());
}

// An integer value of a JSON number, or nothing.
std::optional<std::int64_t> integer(const json::Value& value)
{
    if (!value.isNumber()) {
        return std::nullopt;
    }
    const double n = value.numberOr(0);
    // The 9.0e15 limit lies below 2^53, so accepted integers are exact in a double and the cast
    // cannot overflow. Fractions such as 1.5 give nothing.
    if (!std::isfinite(n) || std::floor(n) != n || std::fabs(n) > 9.0e15) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(n);
}

// Only lowercase hex digits pass; the same hash in capitals is refused.
bool isSha256(std::string_view hash)
{
    if (hash.size() != 64) {
        return false;
    }
    for (const char c : hash) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

KyGia fromEntry(const json::Value& entry)
{
    KyGia ky;
    ky.ma = text(entry, "ma");
    ky.maTinh = text(entry, "maTinh");
    // Rewrites the province to the spelling of the constant or the province table, so later code
    // can compare it directly. An unknown code stays as written, which can happen only through the
    // strict check, since skipReason refuses it first.
    if (chuanHoaMaTinh(ky.maTinh) == kToanQuoc) {
        ky.maTinh = std::string(kToanQuoc);
    } else if (const Tinh* tinh = timTinh(ky.maTinh)) {
        ky.maTinh = std::string(tinh->ma);
    }
    ky.tenTinh = text(entry, "tenTinh");
    ky.loai = text(entry, "loai");
    ky.ky = text(entry, "ky");
    ky.vanBan = text(entry, "vanBan");
    ky.ngay = text(entry, "ngay");
    ky.tep = text(entry, "tep");
    ky.sha256 = text(entry, "sha256");
    ky.soDong = entry.get("soDong").numberOr(0);
    // A version that is not an integer becomes "no version" here without a message; the lenient
    // check has already refused such an entry.
    ky.phienBan = integer(entry.get("phienBan"));
    ky.ghiChuPhatHanh = text(entry, "ghiChuPhatHanh");
    ky.goc = entry;
    return ky;
}

// The reason the online catalogue skips an entry, or nothing when it keeps it.
std::optional<std::string> skipReason(const json::Value& entry)
{
    if (!entry.isObject() || !entry.get("ma").isString()) {
        return "thiếu mã kỳ";
    }
    const std::string loai = text(entry, "loai");
    if (!laLoaiGia(loai)) {
        return "loại giá \"" + loai + "\" phần mềm chưa dùng";
    }
    const std::string maTinh = text(entry, "maTinh");
    if (chuanHoaMaTinh(maTinh) != kToanQuoc && timTinh(maTinh) == nullptr) {
        return "mã tỉnh lạ \"" + maTinh + "\"";
    }
    const std::string ky = text(entry, "ky");
    if (!laMaKy(ky)) {
        return "kỳ \"" + ky + "\" không đúng dạng";
    }
    const std::string tep = text(entry, "tep");
    if (!laTenTepGia(tep)) {
        return "tên file không hợp lệ \"" + tep + "\"";
    }
    if (!isSha256(text(entry, "sha256"))) {
        return std::string("mã sha256 không đúng dạng");
    }
    const json::Value& version = entry.get("phienBan");
    // A missing version is allowed, but 1.5 or the text "2" is refused.
    if (!version.isNull() && !integer(version)) {
        // A string is shown by its bare text because json::write would put a second pair of quotes
        // inside the message's own.
        const std::string shown =
            version.isString() ? text(entry, "phienBan") : json::write(version);
        return "phiên bản \"" + shown + "\" không phải số nguyên";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> nhanLoaiGia(std::string_view loai)
{
    for (const auto& [code, label] : kLoai) {
        if (code == loai) {
            return label;
        }
    }
    return std::nullopt;
}

bool laMaKy(std::string_view ky)
{
    // The length picks the form, which also rules out the tails isDate would let through. In
    // "2026-07-04-0830" the date fills 0 to 9, the dash is at 10 and the time starts at 11.
    switch (ky.size()) {
    case 4:
        return digits(ky, 0, 4);
    case 7:
        return isMonth(ky) || isQuarter(ky);
    case 10:
        return isDate(ky);
    case 15:
        return isDate(ky) && ky[10] == '-' && isTime(ky, 11, false);
    default:
        return false;
    }
}

std::string nhanKy(std::string_view ky)
{
    if (isMonth(ky)) {
        return std::string(ky.substr(5, 2)) + "/" + std::string(ky.substr(0, 4));
    }
    if (isQuarter(ky)) {
        return "Quý " + std::string(1, ky[6]) + "/" + std::string(ky.substr(0, 4));
    }
    return std::string(ky);
}

std::string nhanNgay(std::string_view ngay)
{
    // After a date only a 'T' tail is accepted, so a period code such as "2026-07-04-0830" comes
    // back unchanged.
    if (!isDate(ngay) || (ngay.size() > 10 && ngay[10] != 'T')) {
        return std::string(ngay);
    }
    // The month goes through number() to lose its leading zero, while the day keeps it.
    return std::string(ngay.substr(8, 2)) + "/" + std::to_string(number(ngay, 5, 2)) + "/" +
           std::string(ngay.substr(0, 4));
}

std::string nhanHieuLuc(std::string_view hieuLuc)
{
    if (!isDate(hieuLuc)) {
        return std::string(hieuLuc);
    }
    const std::string date = std::string(hieuLuc.substr(8, 2)) + "/" +
                             std::string(hieuLuc.substr(5, 2)) + "/" +
                             std::string(hieuLuc.substr(0, 4));
    if (hieuLuc.size() == 10) {
        return date;
    }
    // Position 10 exists here: isDate guarantees ten characters and the exact length ten has
    // returned above.
    if (hieuLuc[10] == 'T' && isTime(hieuLuc, 11, true)) {
        return std::string(hieuLuc.substr(11, 2)) + "h" + std::string(hieuLuc.substr(14, 2)) + " " +
               date;
    }
    return std::string(hieuLuc);
}

std::string hauToPhienBan(const KyGia& ky)
{
    return ky.phienBan ? ", phiên bản " + std::to_string(*ky.phienBan) : std::string();
}

Result<std::vector<KyGia>> kiemTraDanhSach(const json::Value& danhSach)
{
    const json::Array* entries = danhSach.get("ky").asArray();
    if (danhSach.get("dinhDang").stringOr() != "ky-gia/1" || entries == nullptr) {
        return EvalError{"File danh sách kỳ giá không đúng định dạng ky-gia/1"};
    }
    std::vector<KyGia> out;
    out.reserve(entries->size());
    for (const json::Value& entry : *entries) {
        // Province, period code, hash and version are not tested here, unlike in skipReason, so
        // users of this list cannot assume they are well formed.
        if (!entry.isObject() || !entry.get("ma").isString() || !entry.get("tep").isString() ||
            !laLoaiGia(entry.get("loai").stringOr())) {
            return EvalError{"Kỳ giá hỏng trong danh sách: " + json::write(entry)};
        }
        const std::string_view tep = entry.get("tep").stringOr();
        if (!laTenTepGia(tep)) {
            return EvalError{"Tên file kỳ giá không hợp lệ: " + std::string(tep)};
        }
        out.push_back(fromEntry(entry));
    }
    return out;
}

Result<DanhSachKho> kiemTraDanhSachKho(const json::Value& danhSach)
{
    const json::Array* entries = danhSach.get("ky").asArray();
    if (danhSach.get("dinhDang").stringOr() != "ky-gia/1" || entries == nullptr) {
        return EvalError{"Danh sách trên kho giá không đúng định dạng ky-gia/1"};
    }
    DanhSachKho out;
    for (const json::Value& entry : *entries) {
        if (const auto reason = skipReason(entry)) {
            const json::Value& ma = entry.get("ma");
            const std::string shown = ma.isString() ? std::string(ma.stringOr()) : "(không có mã)";
            out.canhBao.push_back("Bỏ qua kỳ " + shown + ": " + *reason);
            continue;
        }
        KyGia ky = fromEntry(entry);
        if (ky.maTinh != kToanQuoc) {
            // The dereference relies on skipReason having refused provinces timTinh does not know.
            // The table's name replaces the one written in the online catalogue.
            ky.tenTinh = std::string(timTinh(ky.maTinh)->ten);
        }
        out.ky.push_back(std::move(ky));
    }
    return out;
}

}  // namespace velor
