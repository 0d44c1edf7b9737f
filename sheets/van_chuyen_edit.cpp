/*
 * Turns an edit in the manual carry, loading or lifting sheet into a new project document, and
 * supplies the commands, titles and hints that go with those sheets. A cell's key names the tool,
 * the field and usually the material; it is split first, and each edit or click function then
 * accepts just the fields it knows. Typed edits give back a document only when something really
 * changed, while choices and apply commands are functions run later on whatever document is
 * current by then. No state is kept between calls: tables, counts and status notes are worked out
 * again from the document and the norm lookup each time.
 */
#include "sheets/van_chuyen_edit.h"

#include "sheets/cuoc_oto_edit.h"

#include <algorithm>
#include <type_traits>

#include "core/document/json.h"
#include "core/document/text_forms.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/transport/bang_van_chuyen.h"
#include "core/transport/boc_xep.h"
#include "core/transport/cung_duong.h"
#include "core/transport/cuoc_bo.h"
#include "core/transport/cuoc_oto.h"
#include "core/transport/len_cao.h"
#include "sheets/text_join.h"

namespace velor::sheets {

namespace {

// These short tool names appear only in keys; the document stores the same sheets under the longer
// record names that banGhi gives.
constexpr std::string_view kBo = "bo";
constexpr std::string_view kBx = "bx";
constexpr std::string_view kLc = "lc";

// The parts are views into the key they were cut from, so they hold only while that text lives.
// Code that builds a choice for later copies the material code into a std::string first.
struct KhoaTach {
    std::string_view congCu;
    std::string_view truong;
    // Empty when the field belongs to the whole sheet and not to one material.
    std::string_view ma;
};

// Splits a key if it belongs to the given tool. With tool "bx", "bx:nhom:V1" gives field "nhom"
// and code "V1", "bx:giaNC" gives field "giaNC" and an empty code, and "bo:nhom:V1" gives nothing.
std::optional<KhoaTach> tach(std::string_view khoa, std::string_view congCu)
{
    // The length test must come before the index, since a key equal to the bare tool name has no
    // character there. Requiring the colon keeps a longer word that merely begins with the tool
    // name from matching.
    if (!khoa.starts_with(congCu) || khoa.size() <= congCu.size() || khoa[congCu.size()] != ':') {
        return std::nullopt;
    }
    std::string_view rest = khoa.substr(congCu.size() + 1);
    // Only the first colon after the tool separates, so a material code may itself contain colons:
    // "lc:cuLy:a:b" gives the code "a:b".
    const std::size_t colon = rest.find(':');
    // Without a second colon, npos as the length makes substr take the whole rest as the field.
    KhoaTach out{congCu, rest.substr(0, colon), {}};
    if (colon != std::string_view::npos) {
        out.ma = rest.substr(colon + 1);
    }
    return out;
}

std::string_view banGhi(std::string_view congCu)
{
    // Whatever is neither "bo" nor "bx" becomes "lenCao", so callers must pass one of the three
    // tool names.
    return congCu == kBo ? "cuocBo" : congCu == kBx ? "bocXep" : "lenCao";
}

// A typed number, or the empty text that clears it; none for anything else.
bool soHopLe(std::string_view text)
{
    // Empty text has to pass here, because datHoacXoa reads it as a request to remove the value.
    return text.empty() || numberValue(text).has_value();
}

// Numbers are stored as the text that was typed, not converted, and clearing a cell erases the
// member instead of leaving an empty string in the document.
json::Value datHoacXoa(const json::Value& duAn, std::initializer_list<json::PathStep> path,
                       std::string_view text)
{
    return text.empty() ? json::eraseIn(duAn, path) : json::setIn(duAn, path, std::string(text));
}

// Compares the whole document before and after, so retyping the value already there, or clearing a
// cell that was already empty, reports no change.
std::optional<json::Value> thayDoi(const json::Value& before, json::Value after)
{
    if (after.sameAs(before)) {
        return std::nullopt;
    }
    return after;
}

// A sheet-wide number (`giaNC`, `giaMay`, `soTang`) or a material's typed one.
std::optional<json::Value> suaSo(const json::Value& duAn, const KhoaTach& key,
                                 std::string_view text)
{
    if (!soHopLe(text)) {
        return std::nullopt;
    }
    const std::string_view record = banGhi(key.congCu);
    // The key's code decides where the number goes: "bx:giaMay" writes bocXep.giaMay, while
    // "bx:quyDoi:V1" writes bocXep.dong.V1.quyDoi. The field name is used as it stands, so the
    // callers must have checked it against their own list.
    if (key.ma.empty()) {
        return thayDoi(duAn, datHoacXoa(duAn, {record, key.truong}, text));
    }
    return thayDoi(duAn, datHoacXoa(duAn, {record, "dong", key.ma, key.truong}, text));
}

LuaChonO chon(std::string label, std::function<json::Value(const json::Value&)> apply)
{
    return {std::move(label), std::move(apply)};
}

// The lifting groups a material can be given: a stair group stores `nhomBo` and the stairs, a
// hoist group `nhomVT` and the hoist.
std::vector<LuaChonO> nhomLenCao(const std::string& code)
{
    std::vector<LuaChonO> groups;
    const auto choose = [&](std::string label, std::string field, std::string group,
                            std::string method) {
        // The inner function captures its strings by value because it runs long after this loop
        // has ended.
        groups.push_back(
            chon(std::move(label), [code, field, group, method](const json::Value& current) {
                // Group and method are written into one document, so a stair group cannot end up
                // beside the hoist method through this choice. A group of the other kind chosen
                // earlier stays stored under its own field.
                json::Value next = json::setIn(current, {"lenCao", "dong", code, field}, group);
                return json::setIn(next, {"lenCao", "dong", code, "cach"}, method);
            }));
    };
    for (const NhomBo& group : cacNhomBo()) {
        choose("Cầu thang: " + group.ten, "nhomBo", group.ma, "cauThang");
    }
    for (const NhomVanThang& group : cacNhomVanThang()) {
        choose("Vận thăng: " + group.ten, "nhomVT", group.ma, "vanThang");
    }
    return groups;
}

}  // namespace

std::string khoaVanChuyen(std::string_view congCu, std::string_view truong, std::string_view ma)
{
    // The inverse of tach: the last colon is left out for a sheet-wide field, which is how an
    // empty code is recognised when the key comes back.
    return ma.empty() ? noi({congCu, ":", truong}) : noi({congCu, ":", truong, ":", ma});
}

std::optional<json::Value> suaOCuocBo(const json::Value& duAn, std::string_view khoa,
                                      std::string_view text)
{
    const std::optional<KhoaTach> key = tach(khoa, kBo);
    if (!key) {
        return std::nullopt;
    }
    if (key->truong == "giaNC" || key->truong == "quyDoi") {
        return suaSo(duAn, *key, text);
    }
    if (key->truong == "nguon") {
        const json::Value& record = duAn.get("cuocBo");
        // Routes are stored under a key made from the material and its source, so the old key has
        // to be worked out from the document before the source changes.
        const std::string oldKey =
            khoaTuyen(key->ma, record.get("dong").get(key->ma).get("nguon").stringOr());
        json::Value out = datHoacXoa(duAn, {"cuocBo", "dong", key->ma, "nguon"}, text);
        const std::string newKey = khoaTuyen(key->ma, text);
        // Looked up in the record as it was before the edit, which also lets the test below see
        // whether the new source already has a route of its own; that one is kept.
        const json::Value& route = record.get("tuyen").get(oldKey);
        // A route typed before the source was known goes with the material to its new key.
        if (!route.isNull() && newKey != oldKey && record.get("tuyen").get(newKey).isNull()) {
            // The route is copied and its old entry stays, so typing the earlier source again
            // finds the earlier route.
            out = json::setIn(out, {"cuocBo", "tuyen", newKey}, route);
        }
        return thayDoi(duAn, std::move(out));
    }
    // The distance is not a plain member of the material's row here: it is the length of the
    // single leg of its route, so it is read and written through the route functions.
    if (key->truong == "cuLy") {
        if (!soHopLe(text)) {
            return std::nullopt;
        }
        const json::Value& record = duAn.get("cuocBo");
        const std::string routeKey =
            khoaTuyen(key->ma, record.get("dong").get(key->ma).get("nguon").stringOr());
        std::vector<DoanBo> legs = doanTuyenBo(record, routeKey, key->ma);
        // One typed number cannot say which of several legs it is meant for.
        if (legs.size() > 1) {
            return std::nullopt;  // a route of several legs is edited in its dialog
        }
        // Clearing the cell drops the only leg, and the empty list is then handed to datTuyenBo
        // like any other route.
        if (text.empty()) {
            legs.clear();
        } else if (legs.empty()) {
            legs.push_back({std::string(text)});
        } else {
            // Only the length is replaced, so whatever else was entered for this leg is kept.
            legs[0].dai = std::string(text);
        }
        return thayDoi(duAn, datTuyenBo(duAn, key->ma, legs));
    }
    return std::nullopt;
}

std::optional<json::Value> suaOBocXep(const json::Value& duAn, std::string_view khoa,
                                      std::string_view text)
{
    const std::optional<KhoaTach> key = tach(khoa, kBx);
    // The list of fields guards the document: suaSo would write any field name it is given. Group,
    // method and step cells are changed by clicking, so typing into them is refused.
    if (!key || (key->truong != "giaNC" && key->truong != "giaMay" && key->truong != "quyDoi")) {
        return std::nullopt;
    }
    return suaSo(duAn, *key, text);
}

std::optional<json::Value> suaOLenCao(const json::Value& duAn, std::string_view khoa,
                                      std::string_view text)
{
    const std::optional<KhoaTach> key = tach(khoa, kLc);
    // Unlike on the manual carry sheet, cuLy is an ordinary number of the material's row here and
    // goes through suaSo, as does the sheet-wide number soTang.
    if (!key || (key->truong != "giaNC" && key->truong != "giaMay" && key->truong != "quyDoi" &&
                 key->truong != "cuLy" && key->truong != "soTang")) {
        return std::nullopt;
    }
    return suaSo(duAn, *key, text);
}

std::vector<LuaChonO> bamOCuocBo(const json::Value&, std::string_view khoa)
{
    const std::optional<KhoaTach> key = tach(khoa, kBo);
    if (!key || key->truong != "nhom") {
        return {};
    }
    // Copied out of the key, since the choices outlive the view passed in.
    const std::string code(key->ma);
    std::vector<LuaChonO> out;
    // This choice must stay first, because vatLieuChuaNhom removes the first entry for materials
    // whose name gives no group. It erases the stored group instead of writing one, so the name
    // decides again.
    out.push_back(chon("Theo tên vật liệu", [code](const json::Value& current) {
        return json::eraseIn(current, {"cuocBo", "dong", code, "nhom"});
    }));
    for (const NhomBo& group : cacNhomBo()) {
        const std::string groupCode(group.ma);
        out.push_back(
            chon(noi({"Vận chuyển ", group.ten}), [code, groupCode](const json::Value& current) {
                return json::setIn(current, {"cuocBo", "dong", code, "nhom"}, groupCode);
            }));
    }
    out.push_back(chon("Không vận chuyển thủ công", [code](const json::Value& current) {
        // "khong" is stored in the same member as a group code, so this choice and a real group
        // replace each other.
        return json::setIn(current, {"cuocBo", "dong", code, "nhom"}, "khong");
    }));
    return out;
}

std::vector<LuaChonO> bamOBocXep(const json::Value&, std::string_view khoa)
{
    const std::optional<KhoaTach> key = tach(khoa, kBx);
    if (!key) {
        return {};
    }
    const std::string code(key->ma);
    std::vector<LuaChonO> out;
    // Another group or method measures in another unit: a typed conversion no longer holds.
    const auto set = [code](std::string field, std::string value) {
        // Returns a function holding its own copies; it writes the field and erases the conversion
        // in one resulting document, so the two are never applied separately.
        return [code, field, value](const json::Value& current) {
            json::Value next = json::setIn(current, {"bocXep", "dong", code, field}, value);
            return json::eraseIn(next, {"bocXep", "dong", code, "quyDoi"});
        };
    };
    if (key->truong == "nhom") {
        // Going back to the name can also change the group, so the typed conversion is erased here
        // too. As on the manual carry sheet, this entry has to come first.
        out.push_back(chon("Theo tên vật liệu", [code](const json::Value& current) {
            json::Value next = json::eraseIn(current, {"bocXep", "dong", code, "nhom"});
            return json::eraseIn(next, {"bocXep", "dong", code, "quyDoi"});
        }));
        for (const NhomBocXep& group : cacNhomBocXep()) {
            out.push_back(chon(sentenceCase(group.ten), set("nhom", std::string(group.ma))));
        }
        out.push_back(chon("Không có định mức bốc xếp", set("nhom", "khong")));
    } else if (key->truong == "cach") {
        out.push_back(chon("Thủ công", set("cach", "thuCong")));
        out.push_back(chon("Cần cẩu", set("cach", "canCau")));
    } else if (key->truong == "len" || key->truong == "xuong" || key->truong == "bo") {
        // Each of these steps has three states: no member means follow the suggestion, while
        // "khong" and "co" fix the answer by hand. The group and method do not change, so the
        // typed conversion is left alone.
        const std::string field(key->truong);
        out.push_back(chon("Theo gợi ý", [code, field](const json::Value& current) {
            return json::eraseIn(current, {"bocXep", "dong", code, field});
        }));
        out.push_back(chon("Không", [code, field](const json::Value& current) {
            return json::setIn(current, {"bocXep", "dong", code, field}, "khong");
        }));
        out.push_back(chon("Có", [code, field](const json::Value& current) {
            return json::setIn(current, {"bocXep", "dong", code, field}, "co");
        }));
    }
    return out;
}

std::vector<LuaChonO> bamOLenCao(const json::Value&, std::string_view khoa)
{
    const std::optional<KhoaTach> key = tach(khoa, kLc);
    // A group can only be given to a material, so a key without a code falls through to the next
    // test and yields no choices.
    if (key && key->truong == "nhom" && !key->ma.empty()) {
        return nhomLenCao(std::string(key->ma));
    }
    if (!key || key->truong != "cach") {
        return {};
    }
    const std::string code(key->ma);
    std::vector<LuaChonO> out;
    for (const CachDuaLen& method : cacCachLenCao()) {
        const std::string value(method.ma);
        out.push_back(chon(std::string(method.nhan), [code, value](const json::Value& current) {
            // A conversion typed for the previous method is dropped together with it, as on the
            // loading sheet.
            json::Value next = json::setIn(current, {"lenCao", "dong", code, "cach"}, value);
            return json::eraseIn(next, {"lenCao", "dong", code, "quyDoi"});
        }));
    }
    return out;
}

namespace {

// A template because the three sheets have different table types; all it needs from them is the
// tinhTrang member. The table passed in serves only the button's look, and the apply function
// builds its own.
template <class Bang>
LenhSheet lenhApDung(std::string_view label, std::string_view hint, std::string_view tag,
                     const Bang& sheet, std::function<json::Value(const json::Value&)> apply)
{
    LenhSheet entry;
    entry.nhan = std::string(label);
    entry.goiY = goiYNut(sheet.tinhTrang.nut, hint);
    // The button can be pressed only in the Cho state; in the other states goiYNut still receives
    // the state to choose the tooltip.
    entry.bat = sheet.tinhTrang.nut == NutApDung::Cho;
    entry.khoaDoi = std::string(tag);
    entry.ap = std::move(apply);
    return entry;
}

}  // namespace

std::vector<LenhSheet> lenhCuocBo(const json::Value& duAn, const TraMa& traMa)
{
    // The lookup is captured by value and the table is rebuilt from the document current when the
    // button is pressed, so edits made after the button was drawn are included. The loading and
    // lifting commands do the same.
    return {lenhApDung("Áp dụng cước bộ", kGoiYApCuocBo, "cuocBo:daAp", bangCuocBo(duAn, traMa),
                       [traMa](const json::Value& current) {
                           return apDungCuocBo(current, bangCuocBo(current, traMa).dong);
                       })};
}

std::vector<LenhSheet> lenhBocXep(const json::Value& duAn, const TraMa& traMa)
{
    std::vector<LenhSheet> out;
    out.push_back(lenhApDung("Áp dụng bốc xếp", kGoiYApBocXep, "bocXep:daAp",
                             bangBocXep(duAn, traMa), [traMa](const json::Value& current) {
                                 return apDungBocXep(current, bangBocXep(current, traMa).dong);
                             }));
    LenhSheet again;
    again.nhan = "Gợi ý lại theo cước";
    again.goiY = "Bỏ các lựa chọn tay ở ba lần bốc xếp, theo lại bảng Cước ô tô, Cước bộ";
    // Enabled once the record has an object of material rows; before that there are no manual
    // choices to remove.
    again.bat = duAn.get("bocXep").get("dong").asObject() != nullptr;
    again.khoaDoi = "bocXep:goiYLai";
    again.ap = [](const json::Value& current) { return goiYLaiBocXep(current); };
    out.push_back(std::move(again));
    return out;
}

std::vector<LenhSheet> lenhLenCao(const json::Value& duAn, const TraMa& traMa)
{
    return {lenhApDung("Áp dụng lên cao", kGoiYApLenCao, "lenCao:daAp", bangLenCao(duAn, traMa),
                       [traMa](const json::Value& current) {
                           return apDungLenCao(current, bangLenCao(current, traMa).dong);
                       })};
}

std::vector<VatLieuChuaNhom> vatLieuChuaNhom(std::string_view sheet, const json::Value& duAn,
                                             const TraMa& traMa)
{
    std::vector<VatLieuChuaNhom> out;
    const auto withoutGuess = [](std::vector<LuaChonO> choices) {
        // A material without a guessed group has no "by its name" choice.
        if (!choices.empty()) {
            // Erasing the first element of an empty vector is undefined, hence the test above. The
            // removal relies on the "by its name" choice being first in the lists of the manual
            // carry and loading sheets.
            choices.erase(choices.begin());
        }
        return choices;
    };
    if (sheet == "cuoc-oto") {
        for (const DongCuocOto* row : vatLieuChuaCoNhom(*bangCuocOto(duAn, traMa))) {
            out.push_back({row->ma, row->ten, bamOCuocOto(duAn, khoaBamNhomCuoc(*row))});
        }
    } else if (sheet == "cuoc-bo") {
        for (const DongCuocBo& row : bangCuocBo(duAn, traMa).dong) {
            // A row marked as having no norm is a decision already made, so it is not offered
            // again.
            if (row.nhom == nullptr && !row.khong) {
                // The choices are fetched through the same click key as the group cell uses, so
                // picking here and picking in the table make the same change.
                out.push_back(
                    {row.vatLieu.ma, row.vatLieu.ten,
                     withoutGuess(bamOCuocBo(duAn, khoaVanChuyen(kBo, "nhom", row.vatLieu.ma)))});
            }
        }
    } else if (sheet == "boc-xep") {
        for (const DongBocXep& row : bangBocXep(duAn, traMa).dong) {
            if (row.nhom == nullptr && !row.khong) {
                out.push_back(
                    {row.vatLieu.ma, row.vatLieu.ten,
                     withoutGuess(bamOBocXep(duAn, khoaVanChuyen(kBx, "nhom", row.vatLieu.ma)))});
            }
        }
    } else if (sheet == "vl-len-cao") {
        for (const DongLenCao& row : bangLenCao(duAn, traMa).dong) {
            // Either kind of group is enough to bring a material into the lifting table. The list
            // for the others comes straight from nhomLenCao, which has no "by its name" entry to
            // remove.
            if (row.nhomBo != nullptr || row.nhomVT != nullptr) {
                continue;
            }
            out.push_back({row.vatLieu.ma, row.vatLieu.ten, nhomLenCao(row.vatLieu.ma)});
        }
    }
    return out;
}

std::size_t soChoApDung(std::string_view bang, const json::Value& duAn, const TraMa& traMa)
{
    // The truck freight count is made by comparing its rows with the document, while the other
    // three tables already carry theirs in their status.
    if (bang == "cuoc-oto") {
        return soCuocSeDoi(duAn, bangCuocOto(duAn, traMa)->dong);
    }
    if (bang == "cuoc-bo") {
        return bangCuocBo(duAn, traMa).tinhTrang.soDoi;
    }
    if (bang == "boc-xep") {
        return bangBocXep(duAn, traMa).tinhTrang.soDoi;
    }
    if (bang == "vl-len-cao") {
        return bangLenCao(duAn, traMa).tinhTrang.soDoi;
    }
    return 0;
}

std::string choApDungBang(std::string_view bang, const json::Value& duAn, const TraMa& traMa)
{
    // Only these two sheets have a wording; an empty one marks the rest.
    const std::string_view what = bang == "cuoc-oto"  ? "cước ô tô"
                                  : bang == "cuoc-bo" ? "cước bộ"
                                                      : "";
    // Testing the wording first avoids building a table for a sheet that shows no mark. With 3
    // changes waiting on "cuoc-bo", the result is "3 vật liệu có cước bộ chưa áp dụng vào giá".
    const std::size_t waiting = what.empty() ? 0 : soChoApDung(bang, duAn, traMa);
    return waiting == 0
               ? std::string()
               : noi({std::to_string(waiting), " vật liệu có ", what, " chưa áp dụng vào giá"});
}

std::string goiYChoApDung(std::size_t soCho, std::string_view tenBang)
{
    return noi({std::to_string(soCho), " vật liệu có số chưa áp dụng vào giá: mở bảng ", tenBang,
                ", bấm Áp dụng"});
}

std::string_view goiYThemVatLieu(std::string_view sheet)
{
    if (sheet == "cuoc-oto") {
        return "Vật liệu chưa nhận ra nhóm định mức AM: chọn nhóm để đưa vào bảng";
    }
    if (sheet == "cuoc-bo") {
        return "Vật liệu chưa nhận ra nhóm định mức AM.21: chọn nhóm để đưa vào bảng";
    }
    if (sheet == "boc-xep") {
        return "Vật liệu chưa nhận ra nhóm bốc xếp TT38: chọn nhóm để đưa vào bảng";
    }
    // The lifting text also answers for any unknown sheet name, whereas tieuDeThemVatLieu returns
    // an empty title for one.
    return "Vật liệu chưa nhận ra nhóm định mức AM.21000, AM.22000: chọn nhóm để đưa vào bảng";
}

std::string_view tieuDeThemVatLieu(std::string_view sheet)
{
    if (sheet == "cuoc-oto") {
        return "Vật liệu chưa có nhóm định mức AM";
    }
    if (sheet == "cuoc-bo") {
        return "Vật liệu chưa có nhóm định mức AM.21";
    }
    if (sheet == "boc-xep") {
        return "Vật liệu chưa có nhóm bốc xếp TT38";
    }
    if (sheet == "vl-len-cao") {
        return "Vật liệu chưa có nhóm định mức đưa lên cao";
    }
    return {};
}

std::optional<CachTinh> cachTinhVanChuyen(const json::Value& duAn, const TraMa& traMa,
                                          std::string_view khoaChiPhi)
{
    // Finds the row for "<record>.<code>" in any of the three row types. The result points into
    // the rows passed in, so each caller keeps its table in a local variable until the panel has
    // been built.
    const auto rowOf = [khoaChiPhi](const auto& rows, std::string_view record) {
        using Row = std::remove_cvref_t<decltype(rows.front())>;
        const Row* found = nullptr;
        if (khoaChiPhi.starts_with(record) && khoaChiPhi.size() > record.size() &&
            khoaChiPhi[record.size()] == '.') {
            // For "bocXep.V1" the record takes 6 characters and the dot is at index 6, so the code
            // starts at 7 and is "V1".
            const std::string_view code = khoaChiPhi.substr(record.size() + 1);
            // The search runs to the end, so if a code occurred twice the last row would be used.
            for (const Row& row : rows) {
                if (row.vatLieu.ma == code) {
                    found = &row;
                }
            }
        }
        return found;
    };
    if (khoaChiPhi.starts_with("cuocBo.")) {
        const BangCuocBo sheet = bangCuocBo(duAn, traMa);
        const DongCuocBo* row = rowOf(sheet.dong, "cuocBo");
        return row != nullptr ? std::optional(cachTinhCuocBo(*row)) : std::nullopt;
    }
    if (khoaChiPhi.starts_with("bocXep.")) {
        const BangBocXep sheet = bangBocXep(duAn, traMa);
        const DongBocXep* row = rowOf(sheet.dong, "bocXep");
        return row != nullptr ? std::optional(cachTinhBocXep(*row)) : std::nullopt;
    }
    if (khoaChiPhi.starts_with("lenCao.")) {
        const BangLenCao sheet = bangLenCao(duAn, traMa);
        const DongLenCao* row = rowOf(sheet.dong, "lenCao");
        if (row == nullptr) {
            return std::nullopt;
        }
        // The lifting panel also shows the split over the floors, which is read from the document
        // by material code together with the number of floors, not from the computed row.
        const json::Value& record = duAn.get("lenCao");
        return cachTinhLenCao(
            *row,
            nhanPhanBo(record.get("dong").get(row->vatLieu.ma).get("phanBo"), soTang(record)));
    }
    return std::nullopt;
}

std::string ghiChuCuocBo(const json::Value& duAn, const TraMa& traMa)
{
    // Builds the whole table to read its status line, so the note agrees with the button state
    // made from the same document.
    return bangCuocBo(duAn, traMa).tinhTrang.trangThai;
}

std::string ghiChuBocXep(const json::Value& duAn, const TraMa& traMa)
{
    return bangBocXep(duAn, traMa).tinhTrang.trangThai;
}

std::string ghiChuLenCao(const json::Value& duAn, const TraMa& traMa)
{
    return bangLenCao(duAn, traMa).tinhTrang.trangThai;
}

std::vector<LenhDongVanChuyen> lenhDongVanChuyen(std::string_view sheet, std::string_view khoaBam)
{
    const std::string_view tool = sheet == "cuoc-bo"      ? kBo
                                  : sheet == "boc-xep"    ? kBx
                                  : sheet == "vl-len-cao" ? kLc
                                                          : std::string_view();
    // An unknown sheet gets no key at all, and a key of another sheet fails the tool test in tach;
    // both end in an empty menu.
    const std::optional<KhoaTach> key = tool.empty() ? std::nullopt : tach(khoaBam, tool);
    if (!key || key->ma.empty()) {
        return {};
    }
    // Keeps the material and swaps the field, so any cell of the row leads to the right chooser:
    // from "bx:cach:V1" the group entry gets "bx:nhom:V1".
    const auto entry = [&](std::string_view label, std::string_view hint, std::string_view field) {
        return LenhDongVanChuyen{std::string(label), std::string(hint),
                                 khoaVanChuyen(tool, field, key->ma)};
    };
    if (tool == kBo) {
        return {entry("Chọn nhóm định mức", "", "nhom"),
                entry("Sửa cung đường", "Nhập, sửa từng đoạn: dài, độ dốc, mặt đường", "doan")};
    }
    if (tool == kBx) {
        return {entry("Chọn nhóm bốc xếp", "", "nhom")};
    }
    return {entry("Chọn nhóm định mức", "", "nhom"), entry("Cách đưa lên cao", "", "cach"),
            entry("Phân bổ theo tầng", "", "phanBo")};
}

std::string tieuDeBamVanChuyen(const Trang& trang, std::string_view khoaBam)
{
    // Every transport sheet names its material in the third column.
    constexpr std::size_t kCotTen = 2;
    std::string name;
    // Scans the page for the row holding the clicked cell and stops at the first one that yields a
    // name. A key found on no row leaves the name empty, and so does the title.
    for (std::size_t r = 0; r < trang.soDong() && name.empty(); ++r) {
        const std::vector<O>& cells = trang.row(r).o;
        const bool holds = std::any_of(cells.begin(), cells.end(),
                                       [&](const O& cell) { return cell.bam() == khoaBam; });
        // Rows can have fewer cells than the table has columns, so the name cell is read only when
        // it exists.
        if (holds && cells.size() > kCotTen) {
            name = cells[kCotTen].gt;
        }
    }
    if (name.empty()) {
        return {};
    }
    // On the manual carry sheet only the group cell gets a title here; its other keys fall through
    // to the empty result at the end.
    if (const std::optional<KhoaTach> key = tach(khoaBam, kBo); key && key->truong == "nhom") {
        return "Nhóm vật liệu cho: " + name;
    }
    if (const std::optional<KhoaTach> key = tach(khoaBam, kBx)) {
        if (key->truong == "nhom") {
            return "Nhóm bốc xếp cho: " + name;
        }
        if (key->truong == "cach") {
            return "Cách bốc: " + name;
        }
        // The step keys are matched against the codes in cacBuocBocXep, so the title uses that
        // step's own label followed by the material name.
        for (const BuocBocXep& step : cacBuocBocXep()) {
            if (key->truong == step.ma) {
                return noi({step.nhan, ": ", name});
            }
        }
    }
    if (const std::optional<KhoaTach> key = tach(khoaBam, kLc)) {
        if (key->truong == "nhom") {
            return "Nhóm định mức cho: " + name;
        }
        if (key->truong == "cach") {
            return "Cách đưa lên cao: " + name;
        }
    }
    return {};
}

}  // namespace velor::sheets
