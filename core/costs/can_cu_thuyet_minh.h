#pragma once

// The legal basis the explanatory note lists, and the province phrase it and the covers write
// ("tỉnh Thanh Hóa", "thành phố Hồ Chí Minh").

#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"

namespace velor {

// The province phrase of a province name: unchanged when it starts with "tỉnh", "thành phố", "tp"
// or "tp." and a blank (in any case); "thành phố " before the six centrally governed cities;
// "tỉnh " before any other name.
std::string tenDiaBan(std::string_view tenTinh);

// The name of the province the site text `diaDiem` names, or an empty text (none or several).
std::string tinhCuaDiaDiem(const json::Value& duAn);

// The project's province phrase: from the material table in use (`giaVL.dangDung.tenTinh`), else
// from the site text, else "tỉnh ………………".
std::string diaBanDuAn(const json::Value& duAn);

// A stored date "yyyy-mm-dd…" as "dd/mm/yyyy"; any other text as stored.
std::string ngayVietNam(std::string_view ngay);

struct CanCuThuyetMinh {
    std::vector<std::string> vanBan;
    std::vector<std::string> dinhMuc;
    std::vector<std::string> donGia;
};

// The three lists of the legal basis, from the material table in use (null or not an object for
// none) and the name of the site's province (empty for none).
CanCuThuyetMinh canCuThuyetMinh(const json::Value& bangGiaDangDung, std::string_view tinhDiaDiem);
// The same for a document.
CanCuThuyetMinh canCuThuyetMinh(const json::Value& duAn);

}  // namespace velor
