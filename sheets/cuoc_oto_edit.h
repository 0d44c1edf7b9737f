#pragma once

// What typing and clicking on the truck freight sheet do to `cuocOto`, and the sheet's commands;
// each a function from document to document, submitted as one undoable change.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/transport/cuoc_oto.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/sheet_registry.h"

namespace velor::sheets {

// Edit keys "oto:<material code>:<field>": `nguon` (the source, see doiNguonCuoc), `cuLy` (the
// total of a route of at most one segment), `loai` (the class of its single segment), `quyDoi`,
// `giaCa`. The key also tags the change.
inline constexpr std::string_view kSuaCuocOto = "oto:";
std::string khoaSuaCuocOto(std::string_view ma, std::string_view field);
std::optional<json::Value> suaOCuocOto(const json::Value& duAn, std::string_view editKey,
                                       std::string_view typed);

// Click keys: "oto-nhom:<code>\t<name>\t<guessed group or empty>" chooses the group;
// "oto-xe:<code>\t<name>\t<truck>\t<truck>…" the truck; "oto-tuyen:<code>\t<name>\t<state>" the
// route menu (state "an" hidden, "hien" shown, "" a route of at most one segment).
inline constexpr std::string_view kBamNhomCuoc = "oto-nhom:";
inline constexpr std::string_view kBamXeCuoc = "oto-xe:";
inline constexpr std::string_view kBamTuyenCuoc = "oto-tuyen:";
std::string khoaBamNhomCuoc(const DongCuocOto& dong);
std::string khoaBamXeCuoc(const DongCuocOto& dong);
std::string khoaBamTuyenCuoc(const DongCuocOto& dong, bool an);
std::vector<LuaChonO> bamOCuocOto(const json::Value& duAn, std::string_view clickKey);

// The heading of a chooser: "Nhóm vật liệu cho: <name>", "Phương tiện cho: <name>" or "Cung
// đường của: <name>"; empty for another key. Its footer is kChanBamCuocOto.
std::string tieuDeBamCuocOto(std::string_view clickKey);
inline constexpr std::string_view kChanBamCuocOto =
    "Bấm một mục để chọn · Esc để đóng · Ctrl+Z hoàn tác";

// The material code of a click key of the sheet, or empty.
std::string_view maCuaKhoaBamCuoc(std::string_view clickKey);

// Stores whether a material's pieces show (`cuocOto.dong[code].hienDoan`).
json::Value datHienDoan(const json::Value& duAn, std::string_view ma, bool hien);

// "Áp dụng cước", worked out from the document current when pressed; the bar's status.
std::vector<LenhSheet> lenhCuocOto(const json::Value& duAn, const TraMa& traMa);
std::string ghiChuCuocOto(const json::Value& duAn, const TraMa& traMa);
inline constexpr std::string_view kTheApCuocOto = "cuocOto:apDung";

}  // namespace velor::sheets
