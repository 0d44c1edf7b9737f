/*
 * Checks the contents of a price period file against its catalogue entry and returns data in the
 * form the rest of the program reads. kiemTraKy picks the check by the kind of period. For
 * materials and labour, a wrong shape or province rejects the file, while a bad line or price is
 * left out with a warning, as long as something usable remains. Fuel files are stricter: one bad
 * product rejects the whole file. Accepted material and labour data is built anew from tidied
 * values, whereas fuel data is passed on as it came.
 */
#include "core/prices/kiem_tra_ky.h"

#include <cmath>
#include <unordered_set>

#include "core/document/json.h"
#include "core/norms/text_fold.h"
#include "core/number/blanks.h"
#include "core/prices/gia_van_ban.h"
#include "core/prices/nhom_nhan_cong.h"
#include "core/prices/tinh.h"

namespace velor {

namespace {

std::string tidy(const json::Value& value)
{
    return std::string(trimBlanks(collapseSpaces(value.stringOr())));
}

// A number or a text as the warnings show it; empty when absent.
std::string shown(const json::Value& value)
{
    if (value.isNull()) {
        return {};
    }
    return value.isString() ? std::string(value.stringOr()) : json::write(value);
}

// Both codes are normalised before they are compared, so the file and the catalogue may write the
// same province differently.
bool sameProvince(const KyGia& ky, std::string_view fileCode)
{
    return chuanHoaMaTinh(fileCode) == chuanHoaMaTinh(ky.maTinh);
}

std::string otherProvince(const KyGia& ky, const json::Value& code)
{
    return "File kỳ " + ky.ma + " ghi tỉnh khác (" + shown(code) + ")";
}

// The fallback 0.5 is itself not a whole number, so a value that isn't a number fails the floor
// test as well. 3.0 passes; 3.5 and infinity don't.
bool isIntegerId(const json::Value& id)
{
    const double n = id.numberOr(0.5);
    return id.isNumber() && std::isfinite(n) && std::floor(n) == n;
}

// Builds texts such as "Bỏ dòng 12 (trang 3) Xi măng: không có đơn vị". A missing id shows as "?",
// and a missing or blank page and an empty name are left out.
std::string lineWarning(const json::Value& line, std::string_view ten, std::string_view reason)
{
    const json::Value& id = line.get("id");
    std::string out = "Bỏ dòng " + (id.isNull() ? std::string("?") : shown(id));
    const json::Value& trang = line.get("trang");
    if (!trang.isNull() && !(trang.isString() && trimBlanks(trang.stringOr()).empty())) {
        out += " (trang " + shown(trang) + ")";
    }
    if (!ten.empty()) {
        out += " " + std::string(ten);
    }
    return out + ": " + std::string(reason);
}

// These fields are copied to an accepted line only when they hold text after tidying. The area and
// the page are handled apart, because the area must be a known one and the page keeps its original
// type.
constexpr std::string_view kOptionalTexts[] = {"ma", "quyCach", "noiCungCap", "ghiChu", "loaiGia"};

}  // namespace

Result<DuLieuKy> kiemTraKyVatLieu(const KyGia& ky, const json::Value& tep)
{
    const json::Value& header = tep.get("thongTin");
    const json::Array* lines = tep.get("gia").asArray();
    if (!header.isObject() || lines == nullptr) {
        return EvalError{"File kỳ " + ky.ma + " không đúng dạng bảng giá vật liệu"};
    }
    if (!sameProvince(ky, header.get("maTinh").stringOr())) {
        return EvalError{otherProvince(ky, header.get("maTinh"))};
    }
    const json::Value& period = header.get("ky");
    // A file that names no period is accepted; one that does must match the catalogue exactly.
    if (!period.isNull() && period.stringOr() != ky.ky) {
        return EvalError{"File kỳ " + ky.ma + " ghi kỳ khác (" + shown(period) + ")"};
    }

    std::vector<json::Value> areas;
    std::unordered_set<std::string> areaCodes;
    if (const json::Array* list = tep.get("khuVuc").asArray()) {
        for (const json::Value& area : *list) {
            const std::string code = tidy(area.get("ma"));
            // Areas without a code and repeated codes are skipped without a warning, and the first
            // entry of a code supplies its name.
            if (code.empty() || !areaCodes.insert(code).second) {
                continue;
            }
            const std::string name = tidy(area.get("ten"));
            areas.emplace_back(json::Object{{"ma", code}, {"ten", name.empty() ? code : name}});
        }
    }

    DuLieuKy out;
    std::vector<json::Value> kept;
    std::unordered_set<double> ids;
    for (const json::Value& line : *lines) {
        const std::string ten = tidy(line.get("ten"));
        const json::Value& id = line.get("id");
        if (!isIntegerId(id) || !ids.insert(id.numberOr(0)).second) {
            out.canhBao.push_back(lineWarning(line, ten, "số dòng trống hoặc trùng"));
            continue;
        }
        if (ten.empty()) {
            out.canhBao.push_back(lineWarning(line, ten, "không có tên"));
            continue;
        }
        const std::string donVi = tidy(line.get("donVi"));
        if (donVi.empty()) {
            out.canhBao.push_back(lineWarning(line, ten, "không có đơn vị"));
            continue;
        }
        const std::optional<std::string> price = giaHopLe(line.get("giaTruocThue"));
        if (!price) {
            out.canhBao.push_back(lineWarning(
                line, ten, "giá không hợp lệ \"" + hienGiaTri(line.get("giaTruocThue")) + "\""));
            continue;
        }
        const std::string area = tidy(line.get("khuVuc"));
        // An empty area is fine, but a named one must be in the file's own list. A file without
        // that list therefore loses each line that names an area.
        if (!area.empty() && areaCodes.count(area) == 0) {
            out.canhBao.push_back(lineWarning(line, ten, "khu vực lạ \"" + area + "\""));
            continue;
        }
        // The line is rebuilt field by field, so keys not handled here don't reach the result. The
        // price is the text returned by giaHopLe, which matters because the matching code reads
        // prices from text only.
        json::ObjectBuilder accepted;
        accepted.add("id", id).add("ten", ten).add("donVi", donVi).add("giaTruocThue", *price);
        for (const std::string_view key : kOptionalTexts) {
            if (const std::string value = tidy(line.get(key)); !value.empty()) {
                accepted.add(key, value);
            }
        }
        if (!area.empty()) {
            accepted.add("khuVuc", area);
        }
        if (const json::Value& trang = line.get("trang"); !trang.isNull()) {
            accepted.add("trang", trang);
        }
        accepted.add("nhom", "VL");
        kept.emplace_back(accepted.build());
    }
    // An empty price list ends here too, not just one whose lines were all dropped.
    if (kept.empty()) {
        return EvalError{"File kỳ " + ky.ma + " không có dòng giá nào dùng được"};
    }
    json::ObjectBuilder data;
    data.add("thongTin", header)
        .add("khuVuc", json::Array(std::move(areas)))
        .add("gia", json::Array(std::move(kept)));
    out.duLieu = data.build();
    return out;
}

Result<DuLieuKy> kiemTraKyNhanCong(const KyGia& ky, const json::Value& tep)
{
    const json::Array* regions = tep.get("vung").asArray();
    if (!tep.isObject() || regions == nullptr) {
        return EvalError{"File kỳ " + ky.ma + " không đúng dạng bảng giá nhân công"};
    }
    if (!sameProvince(ky, tep.get("maTinh").stringOr())) {
        return EvalError{otherProvince(ky, tep.get("maTinh"))};
    }
    DuLieuKy out;
    std::vector<json::Value> kept;
    bool anyPrice = false;
    for (const json::Value& region : *regions) {
        const std::string code = tidy(region.get("ma"));
        std::string name = tidy(region.get("ten"));
        if (name.empty()) {
            name = code;
        }
        json::ObjectBuilder prices;
        if (const json::Object* gia = region.get("gia").asObject()) {
            for (const auto& [key, value] : *gia) {
                // An unknown group or a bad price costs only that one entry; the other prices of
                // the region are kept.
                if (timNhomNhanCong(key) == nullptr) {
                    out.canhBao.push_back("Bỏ giá " + name + ", nhóm lạ \"" + std::string(key) +
                                          "\"");
                    continue;
                }
                const std::optional<std::string> price = giaHopLe(value);
                if (!price) {
                    out.canhBao.push_back("Bỏ giá " + name + ", " + std::string(key) +
                                          ": giá không hợp lệ \"" + hienGiaTri(value) + "\"");
                    continue;
                }
                prices.add(key, *price);
                anyPrice = true;
            }
        }
        // The region is kept even if none of its prices was usable. Just one valid price in the
        // whole file is needed for it to be accepted.
        json::ObjectBuilder kept1;
        kept1.add("ma", code)
            .add("ten", name)
            .add("diaBan", tidy(region.get("diaBan")))
            .add("gia", prices.build());
        kept.emplace_back(kept1.build());
    }
    if (!anyPrice) {
        return EvalError{"File kỳ " + ky.ma + " không có giá nhân công nào dùng được"};
    }
    const std::string vanBan = tidy(tep.get("vanBan"));
    const std::string ngay = tidy(tep.get("ngay"));
    const Tinh* tinh = timTinh(ky.maTinh);
    const std::string tenTinh = tidy(tep.get("tenTinh"));
    json::ObjectBuilder data;
    // The file's own texts come first and the catalogue entry fills the gaps. The province code
    // goes the other way: it comes from the province list when the catalogue's code is found
    // there, else from the catalogue itself.
    data.add("maTinh", tinh != nullptr ? std::string(tinh->ma) : ky.maTinh)
        .add("tenTinh", !tenTinh.empty() ? tenTinh : ky.tenTinh)
        .add("vanBan", vanBan.empty() ? ky.vanBan : vanBan)
        .add("ngay", ngay.empty() ? ky.ngay : ngay)
        .add("nguon", tep.get("nguon").stringOr())
        .add("vung", json::Array(std::move(kept)));
    out.duLieu = data.build();
    return out;
}

Result<DuLieuKy> kiemTraKyXangDau(const json::Value& tep)
{
    const json::Array* products = tep.get("matHang").asArray();
    if (tep.get("dinhDang").stringOr() != "xang-dau/1" || products == nullptr) {
        return EvalError{"File kỳ giá xăng dầu không đúng định dạng xang-dau/1"};
    }
    // Fuel prices must be text made of the digits 0 to 9, so a sign, a separator or an empty text
    // fails.
    const auto allDigits = [](const json::Value& value) {
        const std::string_view text = value.stringOr();
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    for (const json::Value& product : *products) {
        const std::string_view loai = product.get("loai").stringOr();
        const bool knownKind = loai == "xang" || loai == "diezel" || loai == "mazut";
        if (!knownKind || !allDigits(product.get("vung1")) || !allDigits(product.get("vung2"))) {
            return EvalError{"Mặt hàng hỏng trong kỳ " + std::string(tep.get("vanBan").stringOr()) +
                             ": " + json::write(product)};
        }
    }
    // No warnings can arise here, since a product either passes or stops the check.
    return DuLieuKy{tep, {}};
}

Result<DuLieuKy> kiemTraKy(const KyGia& ky, const json::Value& tep)
{
    if (ky.loai == "vat-lieu") {
        return kiemTraKyVatLieu(ky, tep);
    }
    if (ky.loai == "nhan-cong") {
        return kiemTraKyNhanCong(ky, tep);
    }
    if (ky.loai == "xang-dau") {
        return kiemTraKyXangDau(tep);
    }
    // A period of another kind is returned unchanged and without warnings.
    return DuLieuKy{tep, {}};
}

}  // namespace velor
