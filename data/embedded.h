#pragma once

#include <optional>
#include <string_view>

// The bytes of the built-in data files, as carried inside the program.
namespace velor::embedded {

std::string_view tt38DinhMuc();     // du-lieu/tt38-chot/tt38-dinh-muc.json
std::string_view tt38ThuyetMinh();  // du-lieu/tt38-chot/tt38-thuyet-minh.json
std::string_view mayTt37();         // du-lieu/may-tt37/may-thi-cong.json, the machine data
std::string_view ghepMayTt38();     // du-lieu/may-tt38/ghep-tt37.json, norms machine -> machine data
std::string_view duAnMau();         // du-lieu/mau/du-an-mau.json, the first-run sample project
std::string_view capCongTrinh();    // du-lieu/cap-cong-trinh/cap-cong-trinh.json, the works levels
std::string_view nhomCuocOto();     // du-lieu/cuoc-oto/nhom-cuoc-oto.json, the truck freight groups
std::string_view nhomVanChuyen();    // du-lieu/van-chuyen/nhom-van-chuyen.json, the site transport groups
// A file of du-lieu/bang-gia/ by its path below that folder ("danh-sach.json"), or nothing.
std::optional<std::string_view> bangGia(std::string_view path);
// A picture of khung-vien/, the outer cover's frames, by its file name ("khung-01-net-lien.svg").
std::optional<std::string_view> khungVien(std::string_view path);

}  // namespace velor::embedded
