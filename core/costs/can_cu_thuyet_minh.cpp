/*
 * Writes the legal basis of the explanatory note as three lists of sentences, together with the
 * province phrase that goes into them. The province comes from the material table in use when it
 * names one, otherwise from the project's site text, otherwise a dotted blank is written. phraseOf
 * holds that choice for both diaBanDuAn and canCuThuyetMinh, so for the same document the two
 * write the same phrase.
 */
#include "core/costs/can_cu_thuyet_minh.h"

#include <array>

#include "core/document/json.h"
#include "core/number/blanks.h"
#include "core/prices/ky_gia.h"
#include "core/prices/ten_trong_van_ban.h"
#include "core/prices/tinh.h"

namespace velor {
namespace {

// Already a whole phrase with its "tỉnh", to be filled in by hand.
constexpr std::string_view kChuaRoTinh = "tỉnh ………………";

// Written as display names; tenDiaBan passes them through dangSoTen before comparing, as it does
// with the given name.
constexpr std::array<std::string_view, 6> kThanhPho = {"Hà Nội",  "Hải Phòng", "Huế",
                                                       "Đà Nẵng", "Cần Thơ",   "Hồ Chí Minh"};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string tenDiaBan(std::string_view tenTinh)
{
    const std::string name(trimBlanks(tenTinh));
    // The compared form serves only for matching; the result keeps the spelling that was given.
    // "Huế" becomes "thành phố Huế", "Thanh Hóa" becomes "tỉnh Thanh Hóa", and "TP. Huế" stays as
    // it is.
    const std::string compared = dangSoTen(name);
    // The blank at the end of each prefix keeps a name that merely begins with the same letters
    // from passing as already prefixed.
    for (const std::string_view prefix : {"tỉnh ", "thành phố ", "tp ", "tp. "}) {
        if (compared.starts_with(prefix)) {
            return name;
        }
    }
    for (const std::string_view city : kThanhPho) {
        if (compared == dangSoTen(city)) {
            return "thành phố " + name;
        }
    }
    return "tỉnh " + name;
}

std::string tinhCuaDiaDiem(const json::Value& duAn)
{
    const Tinh* tinh = timTinh(tinhTrongVanBan(duAn.get("diaDiem").stringOr()));
    return tinh != nullptr ? std::string(tinh->ten) : std::string();
}

namespace {

std::string phraseOf(const json::Value& table, std::string_view siteProvince)
{
    if (table.isObject()) {
        // A name made only of blanks counts as missing and lets the site's province take over.
        if (const std::string_view name = trimBlanks(table.get("tenTinh").stringOr());
            !name.empty()) {
            return tenDiaBan(name);
        }
    }
    return siteProvince.empty() ? std::string(kChuaRoTinh) : tenDiaBan(siteProvince);
}

}  // namespace

std::string diaBanDuAn(const json::Value& duAn)
{
    return phraseOf(json::getIn(duAn, {"giaVL", "dangDung"}), tinhCuaDiaDiem(duAn));
}

std::string ngayVietNam(std::string_view ngay)
{
    // The length is tested first, which makes the fixed positions valid to read. Only the shape is
    // checked, not whether the month or day exists.
    const bool dated = ngay.size() >= 10 && ngay[4] == '-' && ngay[7] == '-' && isDigit(ngay[0]) &&
                       isDigit(ngay[1]) && isDigit(ngay[2]) && isDigit(ngay[3]) &&
                       isDigit(ngay[5]) && isDigit(ngay[6]) && isDigit(ngay[8]) && isDigit(ngay[9]);
    if (!dated) {
        return std::string(ngay);
    }
    std::string out;
    // Day from position 8, month from 5, year from 0; anything after the tenth character, such as
    // a time, is dropped.
    out.append(ngay.substr(8, 2)).append("/").append(ngay.substr(5, 2)).append("/");
    out.append(ngay.substr(0, 4));
    return out;
}

CanCuThuyetMinh canCuThuyetMinh(const json::Value& bangGiaDangDung, std::string_view tinhDiaDiem)
{
    // Worked out once, so that the list of regulations and the price sentence name the same place.
    const std::string p = phraseOf(bangGiaDangDung, tinhDiaDiem);
    CanCuThuyetMinh out;
    out.vanBan = {
        "Nghị định 206/2026/NĐ-CP ngày 15/06/2026 về quản lý chi phí đầu tư xây dựng; Nghị định "
        "214/2025/NĐ-CP ngày 04/08/2025 về lựa chọn nhà thầu.",
        "Thông tư 36, 37, 38/2026/TT-BXD ngày 26/06/2026 của Bộ Xây dựng về quản lý chi phí, "
        "phương pháp xác định định mức và định mức xây dựng.",
        "Nghị định 161/2026/NĐ-CP ngày 15/05/2026 về mức lương cơ sở; Nghị định 293/2025/NĐ-CP "
        "ngày 10/11/2025 về mức lương tối thiểu.",
        "Nghị định 146/2017/NĐ-CP về thuế GTGT, thuế TNDN; công bố giá vật liệu xây dựng trên địa "
        "bàn " +
            p + ".",
        "Khối lượng xác định từ hồ sơ bản vẽ thiết kế và các tài liệu khác có liên quan.",
    };
    out.dinhMuc = {
        "Định mức xây dựng kèm Thông tư 38/2026/TT-BXD; định mức dịch vụ công ích kèm văn bản 37, "
        "38, 39/QĐ-BXD ngày 17/01/2025 của Bộ Xây dựng."};
    // With a table in use the sentence is filled from its document, date and period; otherwise it
    // keeps dotted blanks for number and date, and only the place is known.
    if (bangGiaDangDung.isObject()) {
        // A document named "Công bố giá …" is not announced twice.
        const std::string document(trimBlanks(bangGiaDangDung.get("vanBan").stringOr()));
        const bool named = dangSoTen(document).starts_with("công bố");
        out.donGia = {(named ? document : "Công bố " + document) + " ngày " +
                      ngayVietNam(bangGiaDangDung.get("ngay").stringOr()) +
                      " về giá vật liệu xây dựng kỳ " +
                      nhanKy(bangGiaDangDung.get("ky").stringOr()) + " trên địa bàn " + p + "."};
    } else {
        out.donGia = {"Công bố số ………… ngày …/…/…… về giá vật liệu xây dựng trên địa bàn " + p +
                      "."};
    }
    return out;
}

CanCuThuyetMinh canCuThuyetMinh(const json::Value& duAn)
{
    // Both arguments come from the same document, so the site text still supplies the province
    // when the table in use names none.
    return canCuThuyetMinh(json::getIn(duAn, {"giaVL", "dangDung"}), tinhCuaDiaDiem(duAn));
}

}  // namespace velor
