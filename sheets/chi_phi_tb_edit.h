#pragma once

// What typing into "chi-phi-tb" and its commands do to the document's equipment record: each a
// function from document to document, submitted as one undoable change.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/document/json_value.h"

namespace velor::sheets {

// Edit keys: "tb:<line id>:<field>" (`ma`, `ten`, `donVi`, `soLuong`, `donGia`, `thue`) and
// "khoan:<3..9>:<field>" (`truoc`, `thue`). The key also tags the change.
inline constexpr std::string_view kSuaThietBi = "tb:";
inline constexpr std::string_view kSuaKhoanThietBi = "khoan:";

// The document with the typed text stored (an empty text removes the field), or none when the key
// names nothing typeable or nothing changes.
std::optional<json::Value> suaChiPhiThietBi(const json::Value& duAn, std::string_view editKey,
                                            std::string_view typed);

// The commands of the sheet: their labels, icons, hints and the tags of their changes.
inline constexpr std::string_view kLenhThemThietBi = "Thêm thiết bị";
inline constexpr std::string_view kGoiYThemThietBi = "Thêm một dòng thiết bị vào khoản 1";
inline constexpr std::string_view kLenhThemGiaCong = "Thêm thiết bị gia công";
inline constexpr std::string_view kGoiYThemGiaCong = "Thêm một dòng vào khoản 2";
inline constexpr std::string_view kIconThem = "them";
inline constexpr std::string_view kLenhXoaDongTrong = "Xóa dòng trống";
inline constexpr std::string_view kIconXoa = "xoa";
inline constexpr std::string_view kTheThemThietBi = "tb:them";
inline constexpr std::string_view kTheXoaDongTrong = "tb:xoaTrong";

struct DongThemMoi {
    json::Value duAn;
    std::string id;
};

// A new empty line of item 1 or 2 with a fresh id, right after the last line of that item (at the
// end of the list when it has none).
DongThemMoi themDongThietBi(const json::Value& duAn, int khoan);

// How many lines are empty (code, name, unit, quantity and price all blank).
std::size_t soDongThietBiTrong(const json::Value& duAn);

// The document without its empty lines, or none when there is none.
std::optional<json::Value> xoaDongThietBiTrong(const json::Value& duAn);

}  // namespace velor::sheets
