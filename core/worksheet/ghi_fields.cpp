/*
 * Maps a column id or dotted path, together with the row's kind, to the place where its typed text
 * is stored, and reads or writes that place. One table describes the columns; `noiLuu` resolves
 * through it and hands its result to `datTruong` or `docTruong`, so both agree on the place. The
 * other helpers position and create new tasks and drop a task's typed quantity. Rows are never
 * changed in place: a changed copy or the given value comes back.
 */
#include "core/worksheet/ghi_fields.h"

#include <array>

#include "core/document/ids.h"
#include "core/document/rows.h"
#include "core/formula/blank_text.h"

namespace velor {
namespace {

// Which rows store a column in the field it names; all other rows keep the text in `oNhap`.
enum class ChuaTrong { MoiDong, CongTac, DoBoc, DienGiai };

// `truong` is the row field and `khoa` the key inside it when that field is a map. `chua` limits
// the row kinds that use this place.
struct CotLuu {
    std::string_view cot;
    std::string_view truong;
    std::string_view khoa;
    ChuaTrong chua;
};

// The order here is the default column order given by `cotMacDinh`. `klMot` and `kl` share
// `klNhap` without clashing, because the first applies to measurement lines only and the second to
// tasks only.
constexpr std::array<CotLuu, 23> kCot = {{
    {"stt", "sttNhap", {}, ChuaTrong::MoiDong},
    {"kyHieuBV", "kyHieuBV", {}, ChuaTrong::MoiDong},
    {"ma", "ma", {}, ChuaTrong::MoiDong},
    {"ten", "ten", {}, ChuaTrong::MoiDong},
    {"donVi", "donVi", {}, ChuaTrong::CongTac},
    {"sl", "sl", {}, ChuaTrong::DoBoc},
    {"dai", "dai", {}, ChuaTrong::DoBoc},
    {"rong", "rong", {}, ChuaTrong::DoBoc},
    {"cao", "cao", {}, ChuaTrong::DoBoc},
    {"heSoCK", "heSoCK", {}, ChuaTrong::DoBoc},
    {"klMot", "klNhap", {}, ChuaTrong::DienGiai},
    {"kl", "klNhap", {}, ChuaTrong::CongTac},
    {"dgVL", "donGiaNhap", "vl", ChuaTrong::CongTac},
    {"dgNC", "donGiaNhap", "nc", ChuaTrong::CongTac},
    {"dgM", "donGiaNhap", "m", ChuaTrong::CongTac},
    {"ttVL", "thanhTienNhap", "vl", ChuaTrong::CongTac},
    {"ttNC", "thanhTienNhap", "nc", ChuaTrong::CongTac},
    {"ttM", "thanhTienNhap", "m", ChuaTrong::CongTac},
    {"hsVL", "heSo", "vl", ChuaTrong::CongTac},
    {"hsNC", "heSo", "nc", ChuaTrong::CongTac},
    {"hsM", "heSo", "m", ChuaTrong::CongTac},
    {"nguonGia", "nguonGia", {}, ChuaTrong::CongTac},
    {"nguonDM", "nguonDM", {}, ChuaTrong::CongTac},
}};

const CotLuu* cotLuu(std::string_view cot)
{
    for (const CotLuu& one : kCot) {
        if (one.cot == cot) {
            return &one;
        }
    }
    return nullptr;
}

bool chua(ChuaTrong which, std::string_view loai)
{
    switch (which) {
    case ChuaTrong::MoiDong:
        return true;
    case ChuaTrong::CongTac:
        return loai == kTask;
    case ChuaTrong::DoBoc:
        return loai == kTask || loai == kMeasurement || loai == kHeading;
    case ChuaTrong::DienGiai:
        return loai == kMeasurement;
    }
    return false;
}

constexpr std::string_view kMapFields[] = {"heSo", "donGiaNhap", "thanhTienNhap", "oNhap",
                                           "haoPhiSua"};
// Texts of a row that have no column of their own but are typed elsewhere in the worksheet.
constexpr std::string_view kOtherTextFields[] = {"ghiChu", "congThucKT"};

}  // namespace

std::optional<NoiLuu> noiLuu(std::string_view cot, std::string_view loai)
{
    if (const CotLuu* column = cotLuu(cot)) {
        if (chua(column->chua, loai)) {
            return NoiLuu{std::string(column->truong), std::string(column->khoa)};
        }
        // The column exists but this kind of row has no field for it: `dgVL` on a heading gives
        // {"oNhap", "dgVL"}, while on a task it gives {"donGiaNhap", "vl"}.
        return NoiLuu{"oNhap", std::string(cot)};
    }
    // Only the first dot splits, so a key may itself contain dots: "haoPhi.a.b" becomes the map
    // `haoPhiSua` with the key "a.b". An empty key, as in "heSo.", is refused.
    const std::size_t dot = cot.find('.');
    if (dot != std::string_view::npos) {
        std::string_view map = cot.substr(0, dot);
        const std::string_view key = cot.substr(dot + 1);
        map = map == "haoPhi" ? std::string_view("haoPhiSua") : map;
        for (const std::string_view known : kMapFields) {
            if (known == map && !key.empty()) {
                return NoiLuu{std::string(map), std::string(key)};
            }
        }
        return std::nullopt;
    }
    for (const std::string_view field : kOtherTextFields) {
        if (field == cot) {
            return NoiLuu{std::string(cot), {}};
        }
    }
    return std::nullopt;
}

std::vector<std::string> cotMacDinh()
{
    std::vector<std::string> ids;
    ids.reserve(kCot.size());
    for (const CotLuu& one : kCot) {
        ids.emplace_back(one.cot);
    }
    return ids;
}

bool laCotLuoi(std::string_view cot)
{
    return cotLuu(cot) != nullptr;
}

bool giuNguyenDiaChi(std::string_view cot)
{
    return cot == "donVi" || cot == "ma" || cot == "kyHieuBV" || cot == "ghiChu";
}

json::Object datTruong(const json::Object& row, const NoiLuu& noi, std::string_view value)
{
    if (noi.khoa.empty()) {
        // `ten` is stored even when empty, in line with `congTacMoi`, which creates it as an empty
        // text.
        if (value.empty() && noi.truong != "ten") {
            return row.erase(noi.truong);
        }
        return row.set(noi.truong, json::Value(value));
    }
    const json::Value& current = row.get(noi.truong);
    const json::Object* found = current.asObject();
    // A field that is missing or is not a map counts as an empty map, so setting a key replaces
    // whatever non-map value was there.
    const json::Object map = found != nullptr ? *found : json::Object();
    const json::Object changed =
        value.empty() ? map.erase(noi.khoa) : map.set(noi.khoa, json::Value(value));
    if (changed.empty()) {
        return row.erase(noi.truong);
    }
    // Handing back the row itself lets the `sameAs` check in `ghiVaoDong` recognise that nothing
    // changed.
    if (found != nullptr && changed.sameAs(*found)) {
        return row;
    }
    return row.set(noi.truong, json::Value(changed));
}

// The result is a view rather than a copy, so use it only while the row is alive.
std::string_view docTruong(const json::Object& row, const NoiLuu& noi)
{
    const json::Value& field = row.get(noi.truong);
    return noi.khoa.empty() ? field.stringOr() : field.get(noi.khoa).stringOr();
}

bool coHaiKhoangTrang(std::string_view text)
{
    std::size_t previous = 0;  // length of a blank ending right before `k`, 0 when none
    // Moves by whole characters, since a blank can take several bytes and must count once. In "A B
    // C" each letter resets `previous` to 0, so the result is false; in "A  B" the second blank
    // finds it set.
    for (std::size_t k = 0; k < text.size();) {
        const std::size_t blank = blankLengthAt(text, k);
        if (blank > 0 && previous > 0) {
            return true;
        }
        previous = blank;
        k += blank > 0 ? blank : characterLengthAt(text, k);
    }
    return false;
}

std::size_t viTriDongMoi(const json::Array& rows)
{
    std::size_t at = rows.size();
    // A task followed by two subtotals gives 1; an empty list, or one of subtotals only, gives 0.
    while (at > 0 && rowKind(rows[at - 1]) == kSubtotal) {
        --at;
    }
    return at;
}

json::Array boKlCuaCongTac(const json::Array& rows, std::size_t index)
{
    for (std::size_t k = index; k-- > 0;) {
        const json::Value& row = rows[k];
        if (rowKind(row) == kMeasurement) {
            continue;
        }
        const json::Object* fields = row.asObject();
        // A heading, subtotal or other kind ends the search, so a task further up keeps its
        // quantity.
        if (rowKind(row) != kTask || fields == nullptr || !fields->contains("klNhap")) {
            return rows;
        }
        return rows.set(k, json::Value(fields->erase("klNhap")));
    }
    return rows;
}

json::Object congTacMoi(const json::Array& rows)
{
    return json::Object{
        {"id", json::Value(newId(rows))}, {"loai", json::Value(kTask)}, {"ten", json::Value("")}};
}

}  // namespace velor
