#include "core/worksheet/ghi.h"

#include "core/document/document.h"
#include "core/document/rows.h"
#include "core/formula/blank_text.h"
#include "core/formula/measure.h"
#include "core/worksheet/ghi_fields.h"
#include "core/worksheet/ghi_title.h"
#include "core/worksheet/row_commands.h"
#include "core/worksheet/row_fields.h"

namespace velor {
namespace {

// What turns a code-less task into a measurement line when typed as its description.
bool laDienGiai(std::string_view text)
{
    return isFormula(text) || (!text.empty() && text.back() == ':');
}

bool laDauNhom(std::string_view loai)
{
    return loai == kHeading || loai == kSubHeading || loai == kSubtotal;
}

// The value as stored: trimmed (a code with two blanks in a row is kept whole, it names a
// sub-heading) and with A1 addresses made internal references.
std::string giaTriLuu(std::string_view cot, std::string_view typed, const BanDoDiaChi& diaChi)
{
    if (cot == "ma" && coHaiKhoangTrang(typed) && !isBlankText(typed)) {
        return std::string(typed);
    }
    const std::string_view trimmed = trimBlanks(typed);
    return giuNguyenDiaChi(cot) ? std::string(trimmed) : luuThamChieu(trimmed, diaChi);
}

// Rules for a value set on the existing row at `index`.
json::Array ghiVaoDong(const json::Array& rows, std::size_t index, std::string_view cot,
                       const std::string& value)
{
    const json::Value& row = rows[index];
    const json::Object* fields = row.asObject();
    if (fields == nullptr) {
        return rows;
    }
    const std::string_view loai = rowKind(row);
    const std::string_view id = row.get("id").stringOr();
    if (cot == "ma" && coHaiKhoangTrang(value) && loai != kSubtotal) {
        return makeSubHeading(rows, id, value);
    }
    if (cot == "ten" && loai == kTask && isBlankText(textOr(*fields, "ma")) && index > 0 &&
        !laDauNhom(rowKind(rows[index - 1])) && laDienGiai(value)) {
        const json::Object line{{"id", json::Value(id)},
                                {"loai", json::Value(kMeasurement)},
                                {"ten", json::Value(value)}};
        return boKlCuaCongTac(rows.set(index, json::Value(line)), index);
    }
    const std::optional<NoiLuu> noi = noiLuu(cot, loai);
    if (!noi) {
        return rows;
    }
    json::Object changed = datTruong(*fields, *noi, value);
    if (noi->truong != "oNhap" && laCotLuoi(cot)) {
        // A text left in `oNhap` from an earlier kind of the row would hide what is typed now.
        changed = datTruong(changed, NoiLuu{"oNhap", std::string(cot)}, {});
    }
    return changed.sameAs(*fields) ? rows : rows.set(index, json::Value(changed));
}

// The new row: a measurement line under a task or line for a formula or a "…:" description,
// else a task that then takes the value.
struct DongTao {
    json::Array rows;
    std::size_t index = 0;
    bool daGhi = false;  // the value is already in the created row
};

DongTao taoDong(const json::Array& rows, std::string_view cot, const std::string& value)
{
    const std::size_t at = viTriDongMoi(rows);
    const std::string_view above = at > 0 ? rowKind(rows[at - 1]) : std::string_view();
    json::Object created = congTacMoi(rows);
    if (cot == "ten" && (above == kTask || above == kMeasurement) && laDienGiai(value)) {
        created = created.set("loai", json::Value(kMeasurement)).set("ten", json::Value(value));
        return {boKlCuaCongTac(rows.insert(at, json::Value(created)), at), at, true};
    }
    return {rows.insert(at, json::Value(created)), at, false};
}

}  // namespace

DongDaGhi ghiDong(const json::Array& rows, std::size_t index, std::string_view cot,
                  std::string_view giaTri, const BanDoDiaChi& diaChi)
{
    DongDaGhi unchanged{rows, index};
    if (index == kDongMoiViTri) {
        const std::string value = giaTriLuu(cot, giaTri, diaChi);
        if (isBlankText(value) || !noiLuu(cot, kTask)) {
            return unchanged;
        }
        DongTao created = taoDong(rows, cot, value);
        if (!created.daGhi) {
            created.rows = ghiVaoDong(created.rows, created.index, cot, value);
        }
        return {std::move(created.rows), created.index};
    }
    if (index >= rows.size() || (cot == "ten" && rowKind(rows[index]) == kSubtotal)) {
        return unchanged;
    }
    return {ghiVaoDong(rows, index, cot, giaTriLuu(cot, giaTri, diaChi)), index};
}

KetQuaGhi ghi(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId,
              std::string_view cot, std::string_view giaTri, const BanDoDiaChi& diaChi)
{
    KetQuaGhi unchanged{duAn, std::nullopt, std::string(dongId)};
    if (timHangMuc(duAn, hangMucId).isNull()) {
        return unchanged;
    }
    if (laDongTieuDe(dongId)) {
        return ghiDongTieuDe(duAn, hangMucId, dongId, cot, giaTri);
    }
    const json::Array rows = dongHangMuc(duAn, hangMucId);
    const bool newRow = dongId == kDongMoi;
    const std::size_t index = newRow ? kDongMoiViTri : viTriCuaDong(rows, dongId);
    if (!newRow && index >= rows.size()) {
        return unchanged;  // the total row, or a row that is gone
    }
    DongDaGhi written = ghiDong(rows, index, cot, giaTri, diaChi);
    if (written.viTri == kDongMoiViTri) {
        return unchanged;
    }
    std::string id(written.rows[written.viTri].get("id").stringOr());
    return {doiDongHangMuc(duAn, hangMucId, [&](const json::Array&) { return written.rows; }),
            std::nullopt, std::move(id)};
}

}  // namespace velor
