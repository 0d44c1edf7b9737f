#pragma once

// What typing into "tmdt", its choosers and its commands do to the document's record `tmdt`:
// each a function from document to document, submitted as one undoable change.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "sheets/sheet_registry.h"

namespace velor::sheets {

// Edit keys: "tyLe:<code>", "heSo:<code>", "giaTri:<code>", "giaTriSau:<code>" ("qlda" for
// project management) and "tt:<field>" for `loaiThietKe`, `capCongTrinh`, `cachThamDinh`. The
// trimmed text is stored as typed; an empty text removes it. A pre-tax value clears the after-tax
// value of the same code and the reverse. None when the key names nothing or nothing changes.
std::optional<json::Value> suaTmdt(const json::Value& duAn, std::string_view editKey,
                                   std::string_view typed);

// A typed cell's change is tagged "tmdt:" + its edit key, by the cell, its menu and the line
// properties alike, so that they merge with each other and with nothing of another sheet.
inline constexpr std::string_view kTienToTheTmdt = "tmdt:";
inline std::string theSuaTmdt(std::string_view editKey)
{
    return std::string(kTienToTheTmdt) + std::string(editKey);
}

// Whether the record holds a typed text under a number hook ("tyLe:giam-sat-tc"): the cell then
// offers to drop it and take the computed number again.
bool coSoGoTay(const json::Value& duAn, std::string_view editKey);
inline constexpr std::string_view kLenhBoSoGoTay = "Bỏ số gõ tay, về số tính";
// Dropping is a command of its own: it never merges into the typing just before it.
inline std::string theBoSoGoTay(std::string_view editKey)
{
    return theSuaTmdt(editKey) + ":bo";
}
inline constexpr std::string_view kGoiYBoSoGoTay =
    "Lấy lại tỷ lệ tra bảng, hệ số mặc định hoặc giá trị tính";

// Click keys of the kind and level choosers; the key tags the change.
inline constexpr std::string_view kBamLoai = "tmdt:loai";
inline constexpr std::string_view kBamCap = "tmdt:cap";
std::vector<LuaChonO> bamTmdt(const json::Value& duAn, std::string_view clickKey);

// The chosen codes stored in catalog order (codes not in the catalog dropped).
json::Value datChiPhiDaChon(const json::Value& duAn, const std::vector<std::string_view>& codes);

// How many lines below project management hold typed numbers that "Về % mặc định" removes.
std::size_t soDongSuaTay(const json::Value& duAn);
// Typed rates are kept only for costs without a rate table, typed values only for typed-value
// costs; every typed coefficient and the typed numbers of "qlda" go.
json::Value veMacDinh(const json::Value& duAn);

inline constexpr std::string_view kTheVeMacDinhTmdt = "tmdt:veMacDinh";
inline constexpr std::string_view kTheChonChiPhi = "tmdt:bat";

std::vector<LenhSheet> lenhTmdt(const json::Value& duAn);
std::string_view ghiChuTmdt(const json::Value& duAn);

}  // namespace velor::sheets
