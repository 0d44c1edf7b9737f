/*
 * Turns typing and clicks on the truck freight sheet into new documents, with string keys as the
 * link between a cell and its action. Builders pack a material code and whatever a menu needs into
 * one key; suaOCuocOto reads an edit key with the typed text, and bamOCuocOto reads a click key
 * into choices. Each choice holds a function that runs later on the document handed to it then,
 * not on the one the menu was built from. No state is kept between calls, so a key's layout must
 * stay the same in its builder and its reader.
 */
#include "sheets/cuoc_oto_edit.h"

#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/transport/quy_doi.h"
#include "core/transport/sua_cuoc_oto.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace {

constexpr char kTab = '\t';

// Splits at every tab and keeps empty fields, so "A\t\tB" gives "A", "" and "B". The result has at
// least one element even for empty text, which is why callers may take the first without a test.
// The pieces are views into the caller's text and must not outlive it.
std::vector<std::string_view> parts(std::string_view rest)
{
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t tab = rest.find(kTab);
        out.push_back(rest.substr(0, tab));
        if (tab == std::string_view::npos) {
            return out;
        }
        rest.remove_prefix(tab + 1);
    }
}

// Drops an edit that leaves the document as it was, so that it is not reported as a change.
// Identity is compared first because it spares writing out both documents; equal text then catches
// a rebuilt document with the same content.
std::optional<json::Value> changed(const json::Value& before, json::Value after)
{
    if (after.identity() == before.identity() || json::write(after) == json::write(before)) {
        return std::nullopt;
    }
    return after;
}

std::string kmText(const Decimal& km)
{
    return formatNumber(km, 3);
}

// Every source other than the material's own that has a route with a length.
std::vector<std::pair<std::string, Decimal>> otherSources(const json::Value& duAn,
                                                          std::string_view ownKey)
{
    std::vector<std::pair<std::string, Decimal>> out;
    const json::Object* routes = duAn.get("cuocOto").get("tuyen").asObject();
    if (routes == nullptr) {
        return out;
    }
    constexpr std::string_view kSource = "nguon:";
    for (const auto& [key, route] : *routes) {
        // The own key is compared with its "nguon:" prefix still on, so callers must pass the full
        // route key.
        if (!key.starts_with(kSource) || key == ownKey) {
            continue;
        }
        const Decimal total = cuLyTheoBac(chiaTheoBac(docCungDuong(route))).tong;
        if (!total.isZero()) {
            // The prefix is cut off because the bare source name is what the menu shows and what
            // dungCungDuongCuaNguon is given.
            out.emplace_back(std::string(key.substr(kSource.size())), total);
        }
    }
    return out;
}

}  // namespace

std::string khoaSuaCuocOto(std::string_view ma, std::string_view field)
{
    return noi({kSuaCuocOto, ma, ":", field});
}

// An empty result means there is nothing to submit: a key of another sheet, an unknown field, text
// that does not read, or an edit that changes nothing.
std::optional<json::Value> suaOCuocOto(const json::Value& duAn, std::string_view editKey,
                                       std::string_view typed)
{
    if (!editKey.starts_with(kSuaCuocOto)) {
        return std::nullopt;
    }
    const std::string_view rest = editKey.substr(kSuaCuocOto.size());
    // Searching from the right lets a material code hold colons itself: "oto:A:1:cuLy" gives code
    // "A:1" and field "cuLy". An empty code is refused.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    const std::string_view ma = rest.substr(0, colon);
    const std::string_view field = rest.substr(colon + 1);
    const std::string_view text = trimBlanks(typed);
    if (field == "nguon") {
        return changed(duAn, doiNguonCuoc(duAn, ma, text));
    }
    if (field == "cuLy") {
        std::optional<json::Value> result = datCuLyTong(duAn, ma, text);
        return result ? changed(duAn, std::move(*result)) : std::nullopt;
    }
    if (field == "loai") {
        std::optional<json::Value> result = datLoaiDuongDon(duAn, ma, text);
        return result ? changed(duAn, std::move(*result)) : std::nullopt;
    }
    if (field == "quyDoi" || field == "giaCa") {
        // Blank text skips the reading test and is stored as an empty setting, which is how
        // clearing the cell goes back to the worked-out value. Other text must read as a
        // conversion or a number first, so a typing slip leaves the document alone.
        if (!text.empty()) {
            const json::Value value{std::string(text)};
            const bool reads =
                field == "quyDoi" ? quyDoiDaGo(value).has_value() : soDaGo(value).has_value();
            if (!reads) {
                return std::nullopt;
            }
        }
        return changed(duAn, datCaiDatCuoc(duAn, ma, field, text));
    }
    return std::nullopt;
}

// The key carries the group guessed from the name even when another group was chosen, so the menu
// can offer the way back. A row whose group is already the guess reuses it; otherwise the guess is
// made anew and may be null, leaving the last field empty.
std::string khoaBamNhomCuoc(const DongCuocOto& dong)
{
    const NhomCuoc* guessed = dong.nhomDoan ? dong.nhom : doanNhomCuoc(dong.ten);
    return noi({kBamNhomCuoc, dong.ma, "\t", dong.ten, "\t",
                guessed != nullptr ? std::string_view(guessed->ma) : std::string_view()});
}

std::string khoaBamXeCuoc(const DongCuocOto& dong)
{
    std::string key = noi({kBamXeCuoc, dong.ma, "\t", dong.ten});
    // The order of the trucks matters: bamOCuocOto stores a truck by its place in this list, not
    // by its name.
    for (const XeCuoc& xe : dong.dsXe) {
        key += noi({"\t", xe.tenMay, " (", xe.maMay, ")"});
    }
    return key;
}

std::string khoaBamTuyenCuoc(const DongCuocOto& dong, bool an)
{
    // A route of at most one segment has no pieces to show or hide, and the empty state keeps both
    // entries out of the menu.
    const std::string_view state = dong.cungDuong.size() <= 1 ? "" : an ? "an" : "hien";
    return noi({kBamTuyenCuoc, dong.ma, "\t", dong.ten, "\t", state});
}

// The result is a view into clickKey and is valid only as long as that text.
std::string_view maCuaKhoaBamCuoc(std::string_view clickKey)
{
    for (const std::string_view prefix : {kBamNhomCuoc, kBamXeCuoc, kBamTuyenCuoc}) {
        if (clickKey.starts_with(prefix)) {
            return parts(clickKey.substr(prefix.size())).front();
        }
    }
    return {};
}

std::string tieuDeBamCuocOto(std::string_view clickKey)
{
    const auto name = [&](std::string_view prefix) {
        const std::vector<std::string_view> p = parts(clickKey.substr(prefix.size()));
        return p.size() > 1 ? std::string(p[1]) : std::string();
    };
    if (clickKey.starts_with(kBamNhomCuoc)) {
        return "Nhóm vật liệu cho: " + name(kBamNhomCuoc);
    }
    if (clickKey.starts_with(kBamXeCuoc)) {
        return "Phương tiện cho: " + name(kBamXeCuoc);
    }
    if (clickKey.starts_with(kBamTuyenCuoc)) {
        return "Cung đường của: " + name(kBamTuyenCuoc);
    }
    return {};
}

// Both answers are stored outright, since anDoanCuocOto falls back on its own rule when neither
// "1" nor "0" is set.
json::Value datHienDoan(const json::Value& duAn, std::string_view ma, bool hien)
{
    return datCaiDatCuoc(duAn, ma, "hienDoan", hien ? "1" : "0");
}

std::vector<LuaChonO> bamOCuocOto(const json::Value& duAn, std::string_view clickKey)
{
    std::vector<LuaChonO> choices;
    // Builds the action of a choice that stores one setting. Code and value are owned by the
    // action, which outlives the click key, but the field stays a view, so pass only string
    // literals for it.
    const auto set = [](std::string ma, std::string_view field, std::string value) {
        return [ma = std::move(ma), field, value = std::move(value)](const json::Value& current) {
            return datCaiDatCuoc(current, ma, field, value);
        };
    };
    if (clickKey.starts_with(kBamNhomCuoc)) {
        const std::vector<std::string_view> p = parts(clickKey.substr(kBamNhomCuoc.size()));
        const std::string ma(p[0]);
        // Going back to the guess stores an empty group instead of the guessed code, so the group
        // keeps following the material's name. The entry is left out when the key has no guess or
        // timNhomCuoc does not find it.
        if (p.size() > 2 && !p[2].empty()) {
            if (const NhomCuoc* guessed = timNhomCuoc(p[2])) {
                choices.push_back({noi({"Theo tên vật liệu (vận chuyển ", guessed->ten, ")"}),
                                   set(ma, "nhom", "")});
            }
        }
        for (const NhomCuoc& nhom : dsNhomCuoc()) {
            choices.push_back({noi({"Vận chuyển ", nhom.ten, " (", nhom.ma, ", ",
                                    nhom.theoTan ? "10 tấn" : "10m³", ")"}),
                               set(ma, "nhom", nhom.ma)});
        }
        choices.push_back({"Không vận chuyển bằng ô tô (tính riêng ngoài bảng)",
                           set(ma, "nhom", std::string(kKhongVanChuyen))});
        return choices;
    }
    if (clickKey.starts_with(kBamXeCuoc)) {
        const std::vector<std::string_view> p = parts(clickKey.substr(kBamXeCuoc.size()));
        // Fields 0 and 1 are the code and the name, so the trucks start at 2 and are stored
        // counting from 1: the first truck, k = 2, is stored as "1".
        for (std::size_t k = 2; k < p.size(); ++k) {
            choices.push_back(
                {std::string(p[k]), set(std::string(p[0]), "xe", std::to_string(k - 1))});
        }
        return choices;
    }
    if (clickKey.starts_with(kBamTuyenCuoc)) {
        const std::vector<std::string_view> p = parts(clickKey.substr(kBamTuyenCuoc.size()));
        const std::string ma(p[0]);
        const std::string_view state = p.size() > 2 ? p[2] : std::string_view();
        if (state == "an") {
            choices.push_back({"Hiện các đoạn", [ma](const json::Value& current) {
                                   return datHienDoan(current, ma, true);
                               }});
        } else if (state == "hien") {
            choices.push_back({"Ẩn các đoạn", [ma](const json::Value& current) {
                                   return datHienDoan(current, ma, false);
                               }});
        }
        // Looked up in the document rather than in the key, so a material without a route gets no
        // entry for removing one.
        if (!cungDuongCua(duAn, ma).empty()) {
            choices.push_back({"Xóa cung đường", [ma](const json::Value& current) {
                                   return ghiCungDuongCua(current, ma, {});
                               }});
        }
        // The list lives only for this loop, so each action copies the source name it needs.
        for (auto& [source, total] : otherSources(duAn, khoaTuyenCua(duAn, ma))) {
            choices.push_back(
                {noi({"Dùng cung đường của nguồn ", source, " (", kmText(total), " km)"}),
                 [ma, source](const json::Value& current) {
                     return dungCungDuongCuaNguon(current, ma, source);
                 }});
        }
        return choices;
    }
    return choices;
}

std::vector<LenhSheet> lenhCuocOto(const json::Value& duAn, const TraMa& traMa)
{
    const auto table = bangCuocOto(duAn, traMa);
    const TinhTrangCuoc state = tinhTrangCuoc(duAn, table->dong);
    LenhSheet apply;
    apply.nhan = std::string(kLenhApCuoc);
    apply.goiY = goiYNut(state.nut, kGoiYApCuoc);
    // The button can be pressed only in the state Cho; the other states still show through its
    // hint.
    apply.bat = state.nut == NutApDung::Cho;
    apply.khoaDoi = std::string(kTheApCuocOto);
    // The action owns a copy of traMa, because the reference passed in may be gone by the time the
    // button is pressed.
    apply.ap = [traMa](const json::Value& current) {
        return apDungCuocOto(current, bangCuocOto(current, traMa)->dong);
    };
    return {std::move(apply)};
}

std::string ghiChuCuocOto(const json::Value& duAn, const TraMa& traMa)
{
    return tinhTrangCuoc(duAn, bangCuocOto(duAn, traMa)->dong).trangThai;
}

}  // namespace velor::sheets
