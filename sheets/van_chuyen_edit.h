#pragma once

// Typing into and clicking on the site transport sheets "cuoc-bo", "boc-xep" and "vl-len-cao":
// the edit and click keys their cells carry, and the document each change makes. Every change is
// one new document.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/transport/cach_tinh_van_chuyen.h"
#include "sheets/page.h"
#include "sheets/sheet_registry.h"

namespace velor::sheets {

// "<tool>:<field>:<material code>", or "<tool>:<field>" for a field of the whole sheet; the tools
// are "bo" (manual carry), "bx" (loading), "lc" (lifting).
std::string khoaVanChuyen(std::string_view congCu, std::string_view truong,
                          std::string_view ma = {});

std::optional<json::Value> suaOCuocBo(const json::Value& duAn, std::string_view khoa,
                                      std::string_view text);
std::optional<json::Value> suaOBocXep(const json::Value& duAn, std::string_view khoa,
                                      std::string_view text);
std::optional<json::Value> suaOLenCao(const json::Value& duAn, std::string_view khoa,
                                      std::string_view text);

std::vector<LuaChonO> bamOCuocBo(const json::Value& duAn, std::string_view khoa);
std::vector<LuaChonO> bamOBocXep(const json::Value& duAn, std::string_view khoa);
std::vector<LuaChonO> bamOLenCao(const json::Value& duAn, std::string_view khoa);

// The sheets' apply entries ("Áp dụng cước bộ", "Áp dụng bốc xếp" with "Gợi ý lại theo cước",
// "Áp dụng lên cao"), shown on their option bars beside the status each note gives.
std::vector<LenhSheet> lenhCuocBo(const json::Value& duAn, const TraMa& traMa);
std::vector<LenhSheet> lenhBocXep(const json::Value& duAn, const TraMa& traMa);
std::vector<LenhSheet> lenhLenCao(const json::Value& duAn, const TraMa& traMa);
std::string ghiChuCuocBo(const json::Value& duAn, const TraMa& traMa);
std::string ghiChuBocXep(const json::Value& duAn, const TraMa& traMa);
std::string ghiChuLenCao(const json::Value& duAn, const TraMa& traMa);

// "Thêm vật liệu (<n>)": the project's materials the sheet has no group for (not marked as
// having none), each with the groups that would bring it into the table; the button's tooltip.
struct VatLieuChuaNhom {
    std::string ma;
    std::string ten;
    std::vector<LuaChonO> nhom;
};
std::vector<VatLieuChuaNhom> vatLieuChuaNhom(std::string_view sheet, const json::Value& duAn,
                                             const TraMa& traMa);
std::string_view goiYThemVatLieu(std::string_view sheet);
// The title of the list that button opens; empty for a sheet without one.
std::string_view tieuDeThemVatLieu(std::string_view sheet);

// A sheet button of the transport sheets marked as waiting: "<n> vật liệu có cước ô tô chưa áp
// dụng vào giá" (or "cước bộ") when the truck freight (or the manual carry) has changes not
// applied yet; empty for any other sheet or when nothing waits.
std::string choApDungBang(std::string_view bang, const json::Value& duAn, const TraMa& traMa);
// The materials whose cost a transport sheet ("cuoc-oto", "cuoc-bo", "boc-xep", "vl-len-cao")
// would change when applied (0 for any other sheet); and the tooltip of the material summary's
// button of that sheet while some wait: "<n> vật liệu có số chưa áp dụng vào giá: mở bảng <sheet
// name>, bấm Áp dụng".
std::size_t soChoApDung(std::string_view bang, const json::Value& duAn, const TraMa& traMa);
std::string goiYChoApDung(std::size_t soCho, std::string_view tenBang);

// The row menu's own entries for a material of a site transport sheet ("cuoc-bo", "boc-xep",
// "vl-len-cao"): each opens the chooser or dialog of one cell of the material's row, named by that
// cell's click key. Any click key of the row names the material; none for another sheet's key.
struct LenhDongVanChuyen {
    std::string nhan;
    std::string goiY;
    std::string bam;
};
std::vector<LenhDongVanChuyen> lenhDongVanChuyen(std::string_view sheet, std::string_view khoaBam);

// The title a chooser of a site transport sheet opens with, naming the material of the row whose
// cell carries the click key ("Nhóm vật liệu cho: <name>", "Cách bốc: <name>", "Cách đưa lên cao:
// <name>"…); empty for a key without chooser or a row not on the page.
std::string tieuDeBamVanChuyen(const Trang& trang, std::string_view khoaBam);

// The "Cách tính" panel of the material whose cost cell has this key ("cuocBo.<code>",
// "bocXep.<code>", "lenCao.<code>"); none for any other key.
std::optional<CachTinh> cachTinhVanChuyen(const json::Value& duAn, const TraMa& traMa,
                                          std::string_view khoaChiPhi);

}  // namespace velor::sheets
