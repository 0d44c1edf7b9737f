/*
 * Computes labour prices from a region's wages and keeps the settings that drive them. A resource
 * name is mapped to a worker group, the group's wage is multiplied by the general and own factors
 * and rounded, and the resulting rows feed both the status shown and the final write. The setting
 * functions each return a new value, and defaults are stored as absent keys. Applying writes the
 * same price text to "giaThongBao" and "luongNC.daAp"; comparing the two later tells whether a
 * price still comes from the wage sheet.
 */
#include "core/prices/luong_nc.h"

#include <array>
#include <utility>

#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/number/number_text.h"
#include "core/prices/ten_trong_van_ban.h"

namespace velor {

namespace {

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool containsAny(std::string_view text, std::initializer_list<std::string_view> parts)
{
    for (const std::string_view part : parts) {
        if (contains(text, part)) {
            return true;
        }
    }
    return false;
}

// "nhóm 2", "nhóm2" ending a word: the digit of the group, or 0.
char groupDigit(std::string_view name)
{
    // Digits are tried in ascending order, so a name mentioning groups 1 and 3 counts as group 1.
    for (const char digit : {'1', '2', '3', '4'}) {
        const std::string spaced = std::string("nhóm ") + digit;
        const std::string joined = std::string("nhóm") + digit;
        if (coNguyenTu(name, spaced) || coNguyenTu(name, joined)) {
            return digit;
        }
    }
    return 0;
}

// Indexed by the digit minus '1', so the order matters: '3' gives index 2, "nhom-3".
constexpr std::array<std::string_view, 4> kGroupCodes = {"nhom-1", "nhom-2", "nhom-3", "nhom-4"};

std::string_view textOf(const json::Value& value)
{
    return value.stringOr();
}

std::optional<Decimal> readNumber(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    return numberValue(text);
}

// A wage of a period file: checked price text (or, leniently, a number).
std::optional<Decimal> wageValue(const json::Value& value)
{
    // Text that is not in canonical form gives no wage at all, and a JSON number must pass the
    // same test after conversion to text.
    if (const std::string* text = value.asString()) {
        return isCanonical(*text) ? std::optional<Decimal>(canonicalOr(*text, 0)) : std::nullopt;
    }
    if (value.isNumber()) {
        const std::string text = json::numberText(value.numberOr(0));
        return isCanonical(text) ? std::optional<Decimal>(canonicalOr(text, 0)) : std::nullopt;
    }
    return std::nullopt;
}

// Empty text means "not set", so the key is removed instead of being stored empty.
json::Value setOrErase(const json::Value& object, std::string_view key, std::string_view text)
{
    return text.empty() ? json::eraseIn(object, {key})
                        : json::setIn(object, {key}, json::Value(std::string(text)));
}

// A field compared as text, a missing value as empty.
std::string fieldText(const json::Value& record, std::string_view key)
{
    const json::Value& value = record.get(key);
    if (value.isNumber()) {
        return json::numberText(value.numberOr(0));
    }
    return std::string(value.stringOr());
}

}  // namespace

std::optional<std::string_view> nhomCuaTen(std::string_view ten)
{
    // Every literal below is compared with this normalised form, not with the name as typed. The
    // first match wins, so the order of the tests is part of the rule.
    const std::string name = dangSoTen(ten);
    if (contains(name, "nhân công")) {
        // A name with "nhân công" but no group digit is not rejected; it falls through to the
        // trade names below.
        if (const char digit = groupDigit(name); digit != 0) {
            return kGroupCodes[static_cast<std::size_t>(digit - '1')];
        }
    }
    if (contains(name, "cơ điện mỏ")) {
        return "co-dien-mo";
    }
    if (contains(name, "hầm lò")) {
        return "ham-lo";
    }
    if (contains(name, "thợ lặn")) {
        return "tho-lan";
    }
    if (contains(name, "nghệ nhân")) {
        return "nghe-nhan";
    }
    if (contains(name, "kỹ sư")) {
        return "ky-su-khao-sat";
    }
    if (contains(name, "thuyền phó")) {
        return "thuyen-pho";
    }
    if (contains(name, "thuyền trưởng")) {
        return "thuyen-truong";
    }
    // This test must stay ahead of the crew test below: a name holding both "máy trưởng" and "thợ
    // máy" belongs here. The short "máy i" goes through coNguyenTu because a plain search would
    // also hit longer words beginning with "i".
    if (containsAny(name, {"máy trưởng", "điện trưởng", "kỹ thuật viên cuốc"}) ||
        coNguyenTu(name, "máy i") || coNguyenTu(name, "máy ii")) {
        return contains(name, "biển") ? "may-truong-bien" : "may-truong-song";
    }
    // The two spellings place the tone mark on different letters and so differ in bytes; the
    // search needs both.
    if (containsAny(name, {"thủy thủ", "thuỷ thủ", "thợ máy", "thợ điện"})) {
        return "thuy-thu";
    }
    if (contains(name, "lái xe")) {
        return "lai-xe";
    }
    if (containsAny(name, {"vận hành máy", "điều khiển máy"})) {
        return "van-hanh-may";
    }
    return std::nullopt;
}

Decimal heSoChung(const json::Value& caiDat)
{
    // A missing or unreadable factor counts as 1, leaving the wages unchanged.
    return readNumber(textOf(caiDat.get("heSo"))).value_or(Decimal(1));
}

int lamTronLuong(const json::Value& caiDat)
{
    const double places = caiDat.get("lamTron").numberOr(0);
    // Only these four values are honoured: -2 is kept, while 2 or -1.5 falls back to 0.
    for (const int allowed : {0, -1, -2, -3}) {
        if (places == allowed) {
            return allowed;
        }
    }
    return 0;
}

// Returns one row per resource in the input order. A resource without a known group or a usable
// wage still gets its row, with `gia` empty, and the later steps pass over such rows.
std::vector<DongLuong> tinhDongLuong(const std::vector<NhanCongCanTinh>& nhanCong,
                                     const json::Value& vung, const json::Value& caiDat)
{
    const Decimal general = heSoChung(caiDat);
    const int places = lamTronLuong(caiDat);
    const json::Value& own = caiDat.get("heSoMa");
    const json::Value& wages = vung.get("gia");
    std::vector<DongLuong> out;
    out.reserve(nhanCong.size());
    for (const NhanCongCanTinh& resource : nhanCong) {
        // The initialisers follow the member order of DongLuong, so a change to that type must be
        // matched here. The row starts with the general factor, which stands if there is no own
        // one.
        DongLuong row{resource.ma, resource.ten, resource.donVi, {}, {}, general, {}, {}};
        if (const std::optional<std::string_view> group = nhomCuaTen(resource.ten)) {
            row.nhom = std::string(*group);
            row.mucLuong = wageValue(wages.get(*group));
        }
        // The own factor is kept as typed even when it cannot be read; it then has no effect on
        // the price.
        row.heSoRieng = std::string(textOf(own.get(resource.ma)));
        if (const std::optional<Decimal> factor = readNumber(row.heSoRieng)) {
            // The own factor multiplies the general one instead of replacing it: 1.2 and 1.1 give
            // 1.32, so a wage of 300000 becomes 396000.
            row.heSo = general * *factor;
        }
        // Rounding happens once, after both factors, so that no rounding error is multiplied.
        if (row.mucLuong) {
            row.gia = roundPlaces(*row.mucLuong * row.heSo, places);
        }
        out.push_back(std::move(row));
    }
    return out;
}

json::Value caiDatBanDau(const json::Value& duAn, const KyGia* ky)
{
    const json::Value& recorded = duAn.get("luongNC");
    json::Value settings = recorded.isObject() ? recorded : json::Value(json::Object{});
    if (ky == nullptr) {
        return settings;
    }
    // A recorded version is kept as recorded; a first choice takes the chosen document's.
    const bool same = textOf(settings.get("sha256")) == ky->sha256 &&
                      textOf(settings.get("ky")) == ky->ky &&
                      textOf(settings.get("maTinh")) == ky->maTinh;
    // Hash, period and province must all agree; the recorded settings, including the chosen area,
    // are then returned untouched.
    if (same) {
        return settings;
    }
    // The province is changed first to clear the old province's area and document; doiVanBanLuong
    // then fills in the new document.
    if (textOf(settings.get("maTinh")) != ky->maTinh) {
        settings = doiTinhLuong(settings, ky->maTinh);
    }
    return doiVanBanLuong(settings, *ky);
}

json::Value doiTinhLuong(const json::Value& caiDat, std::string_view maTinh)
{
    json::Value out = json::setIn(caiDat, {"maTinh"}, json::Value(std::string(maTinh)));
    // These values belong to the old province. The factors and the rounding are not listed, so
    // they survive the change.
    for (const std::string_view key : {"ky", "phienBan", "sha256", "diaBan"}) {
        out = json::eraseIn(out, {key});
    }
    return json::setIn(out, {"maVung"}, json::Value(std::string()));
}

json::Value doiVanBanLuong(const json::Value& caiDat, const KyGia& ky)
{
    json::Value out = caiDat;
    // Another version of the same period keeps the chosen area; only a different period clears it.
    if (textOf(caiDat.get("ky")) != ky.ky) {
        out = json::eraseIn(json::setIn(out, {"maVung"}, json::Value(std::string())), {"diaBan"});
    }
    out = json::setIn(out, {"maTinh"}, json::Value(ky.maTinh));
    out = json::setIn(out, {"ky"}, json::Value(ky.ky));
    // The key must be erased for an unversioned document, or the previous document's number would
    // remain beside the new hash.
    out = ky.phienBan
              ? json::setIn(out, {"phienBan"}, json::Value(static_cast<double>(*ky.phienBan)))
              : json::eraseIn(out, {"phienBan"});
    out = json::setIn(out, {"sha256"}, json::Value(ky.sha256));
    // Settings that never had an area get an empty one, so the result has "maVung" in every case.
    if (out.get("maVung").isNull()) {
        out = json::setIn(out, {"maVung"}, json::Value(std::string()));
    }
    return out;
}

json::Value chonKhuVucLuong(const json::Value& caiDat, std::string_view maVung,
                            std::string_view diaBan)
{
    return setOrErase(json::setIn(caiDat, {"maVung"}, json::Value(std::string(maVung))), "diaBan",
                      diaBan);
}

json::Value datHeSoMa(const json::Value& caiDat, std::string_view ma, std::string_view heSo)
{
    if (heSo.empty()) {
        json::Value out = json::eraseIn(caiDat, {"heSoMa", ma});
        // Removing the last own factor also removes the then empty "heSoMa" object.
        const json::Object* left = out.get("heSoMa").asObject();
        return left != nullptr && left->empty() ? json::eraseIn(out, {"heSoMa"}) : out;
    }
    return json::setIn(caiDat, {"heSoMa", ma}, json::Value(std::string(heSo)));
}

json::Value datHeSoChung(const json::Value& caiDat, std::string_view heSo)
{
    return setOrErase(caiDat, "heSo", heSo);
}

json::Value datLamTron(const json::Value& caiDat, int lamTron)
{
    // Zero is what lamTronLuong reads from a missing key, so it is stored as no key.
    if (lamTron == 0) {
        return json::eraseIn(caiDat, {"lamTron"});
    }
    return json::setIn(caiDat, {"lamTron"}, json::Value(static_cast<double>(lamTron)));
}

std::size_t soDongDoiGia(const std::vector<DongLuong>& dong, const GiaDuAn& gia)
{
    std::size_t count = 0;
    for (const DongLuong& row : dong) {
        // Rows without a computed price are not counted, matching apDungLuong, which does not
        // write them.
        if (row.gia && gia.giaHienTai(row.ma, "NC") != row.gia) {
            ++count;
        }
    }
    return count;
}

bool giaTuBangLuong(const json::Value& duAn, std::string_view ma)
{
    const std::string_view published = textOf(json::getIn(duAn, {"giaThongBao", ma}));
    // The texts must be identical: "396000" in both gives true, and publishing "400000" afterwards
    // gives false. The empty test keeps two missing values from counting as a match.
    return !published.empty() && published == textOf(json::getIn(duAn, {"luongNC", "daAp", ma}));
}

bool caiDatKhacDuAn(const json::Value& duAn, const json::Value& caiDat)
{
    const json::Value& recorded = duAn.get("luongNC");
    // A project without a wage record always differs, so a first application is offered even if no
    // price would change.
    if (!recorded.isObject()) {
        return true;
    }
    // Own factors are not compared here; tinhTrangLuong notices them through the prices they
    // alter.
    for (const std::string_view key : {"maTinh", "ky", "maVung", "diaBan", "heSo", "lamTron"}) {
        if (fieldText(recorded, key) != fieldText(caiDat, key)) {
            return true;
        }
    }
    // The hash tells apart versions of one period. A record without a hash is not treated as
    // different for that reason.
    const std::string_view hash = textOf(recorded.get("sha256"));
    return !hash.empty() && hash != textOf(caiDat.get("sha256"));
}

std::string_view maNut(NutApDung nut)
{
    switch (nut) {
    case NutApDung::Tat:
        return "tat";
    case NutApDung::Cho:
        return "cho";
    case NutApDung::Xong:
        break;
    }
    return "xong";
}

std::string goiYNut(NutApDung nut, std::string_view goiY)
{
    switch (nut) {
    case NutApDung::Tat:
        return "Chưa có gì để áp dụng";
    case NutApDung::Cho:
        return std::string(goiY) + ": bấm để ghi (Hoàn tác được)";
    case NutApDung::Xong:
        break;
    }
    return "Đã áp dụng";
}

TinhTrangLuong tinhTrangLuong(const json::Value& duAn, const json::Value& caiDat,
                              const std::vector<DongLuong>& dong, bool coVanBan, bool coVung)
{
    TinhTrangLuong out;
    const GiaDuAn prices(duAn);
    out.soDoi = soDongDoiGia(dong, prices);
    // A missing document or area turns the button off, even when rows would change prices.
    // Otherwise one changed price or one changed setting is enough to make it wait for a click.
    if (!coVanBan || !coVung) {
        out.nut = NutApDung::Tat;
    } else if (out.soDoi > 0 || caiDatKhacDuAn(duAn, caiDat)) {
        out.nut = NutApDung::Cho;
    } else {
        out.nut = NutApDung::Xong;
    }
    if (!coVung) {
        out.trangThai = "Chưa chọn khu vực";
    } else if (out.soDoi > 0) {
        out.trangThai = std::to_string(out.soDoi) + " nhân công sẽ đổi giá (tô cam)";
    } else if (!dong.empty()) {
        // Reached only when no price would change. With no rows at all, the status text stays
        // empty.
        std::size_t fromSheet = 0;
        for (const DongLuong& row : dong) {
            if (giaTuBangLuong(duAn, row.ma)) {
                ++fromSheet;
            }
        }
        out.trangThai = fromSheet > 0 ? std::to_string(fromSheet) +
                                            " giá nhân công lấy từ bảng lương (chữ xanh)"
                                      : std::string("Giá đang dùng đã đúng theo văn bản");
    }
    return out;
}

json::Value apDungLuong(const json::Value& duAn, const json::Value& caiDat,
                        const std::vector<DongLuong>& dong)
{
    // Starts from the project's earlier record, so codes absent from `dong` or without a price
    // keep their entry.
    json::Value applied = json::getIn(duAn, {"luongNC", "daAp"});
    if (!applied.isObject()) {
        applied = json::Value(json::Object{});
    }
    json::Value out = duAn;
    for (const DongLuong& row : dong) {
        if (!row.gia) {
            continue;
        }
        json::Value text(storedText(*row.gia));
        // The text is copied here and moved on the next line; swapping the two would record a
        // moved-from value.
        applied = json::setIn(applied, {row.ma}, text);
        out = json::setIn(out, {"giaThongBao", row.ma}, std::move(text));
    }
    // The settings replace "luongNC" as a whole, so the applied prices have to be put back into
    // them, or giaTuBangLuong would find none or outdated ones.
    out = json::setIn(out, {"luongNC"}, json::setIn(caiDat, {"daAp"}, std::move(applied)));
    return out;
}

}  // namespace velor
