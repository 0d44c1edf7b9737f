/*
 * Turns typed values, clicks and menu commands on the machine-shift sheet into new versions of the
 * project's JSON, and prepares the machine lists that the sheet shows. A cell is known by a text
 * key: a prefix, then a subject such as a machine code, a colon, and a field or search text. The
 * editing functions take such a key apart, check it and return a new project value, or nothing
 * when the edit is refused; the project passed in is never modified. Menu entries and click
 * choices carry closures that run the same edits later, on whatever project is current by then.
 */
#include "sheets/ca_may_edit.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "core/costs/bang_ca_may.h"
#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/prices/gia_ca_may.h"
#include "core/prices/ky_gia.h"
#include "core/prices/nguon_gia.h"
#include "core/transport/cuoc_oto.h"
#include "sheets/text_join.h"
#include "sheets/typed_store.h"

namespace velor::sheets {

namespace {

// Typed values for these fields must be empty or readable as numbers; those of kTextFields are
// taken as any text.
constexpr std::array<std::string_view, 7> kNumberFields = {
    "soCaNam", "nguyenGia", "heSoThuHoi", "khauHao", "suaChua", "chiPhiKhac", "heSoNLP"};
constexpr std::array<std::string_view, 2> kTextFields = {"nhienLieu", "nhanCong"};

bool oneOf(std::string_view field, std::span<const std::string_view> fields)
{
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Empty text passes because clearing a cell is how an edit is withdrawn; lenhOCaMay relies on
// this.
bool readable(std::string_view typed)
{
    return typed.empty() || numberValue(typed).has_value();
}

}  // namespace

std::string khoaSuaCaMay(std::string_view ma, std::string_view field)
{
    return noi({kSuaCaMay, ma, ":", field});
}

std::string khoaSuaNhienLieu(std::string_view loai, std::string_view field)
{
    return noi({kSuaNhienLieu, loai, ":", field});
}

// An empty result is what lenhOCaMay takes to mean that the cell holds no edit.
std::string_view giaTriDaSua(const json::Value& duAn, std::string_view ma, std::string_view field)
{
    return json::getIn(duAn, {"caMay", "sua", ma, field}).stringOr();
}

// Handles both kinds of key, machine and fuel. A wrong prefix, an empty subject, an unknown field
// or an unreadable number gives nullopt, and nothing is stored.
std::optional<json::Value> suaOCaMay(const json::Value& duAn, std::string_view editKey,
                                     std::string_view typed)
{
    const bool machine = editKey.starts_with(kSuaCaMay);
    if (!machine && !editKey.starts_with(kSuaNhienLieu)) {
        return std::nullopt;
    }
    const std::string_view rest = editKey.substr(machine ? kSuaCaMay.size() : kSuaNhienLieu.size());
    // The last colon separates the field, so a subject may contain colons itself: "a:b:khauHao"
    // splits into "a:b" and "khauHao". A colon at position 0 would mean an empty subject.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    const std::string_view subject = rest.substr(0, colon);
    const std::string_view field = rest.substr(colon + 1);
    if (machine) {
        const bool number = oneOf(field, kNumberFields);
        // The field becomes a step of the JSON path, so only listed names get through.
        if ((!number && !oneOf(field, kTextFields)) || (number && !readable(typed))) {
            return std::nullopt;
        }
        const std::array<json::PathStep, 4> path = {"caMay", "sua", subject, field};
        return neuKhac(duAn, ghiVanBanGo(duAn, path, typed, 1));
    }
    // A fuel key needs a known fuel kind and one of two fields.
    if (timLoaiNhienLieu(subject) == nullptr || (field != "goc" && field != "ht") ||
        !readable(typed)) {
        return std::nullopt;
    }
    // The two fields live in separate objects, "goc" in giaGocNL and "ht" in giaNL, each keyed by
    // fuel kind, so this path is one step shorter than the machine path.
    const std::array<json::PathStep, 3> path = {"caMay", field == "goc" ? "giaGocNL" : "giaNL",
                                                subject};
    return neuKhac(duAn, ghiVanBanGo(duAn, path, typed, 1));
}

// The search text travels inside the key, so bamOCaMay can look for machines without finding this
// one's name again.
std::string khoaBamMay(std::string_view ma, std::string_view tenMay)
{
    return noi({kBamMay, ma, ":", cauTimMay(tenMay)});
}

namespace {

}  // namespace

// Callers pass an empty maTT37 to drop the user's choice and return to the mapped machine.
json::Value chonMayTT37(const json::Value& duAn, std::string_view ma, std::string_view maTT37)
{
    const std::array<json::PathStep, 3> path = {"caMay", "chonTT37", ma};
    return ghiVanBanGo(duAn, path, maTT37, 1);
}

// Lists the trucks that the freight table uses, in the form the machine table takes. The name
// comes from the first row whose chosen truck has the code; a code that matches no row adds
// nothing.
std::vector<MayCanTinh> xeCuocDuAn(const json::Value& duAn, const TraMa& traMa)
{
    const std::shared_ptr<const BangCuocOto> freight = bangCuocOto(duAn, traMa);
    std::vector<MayCanTinh> out;
    for (const std::string& code : xeDangDung(freight->dong)) {
        for (const DongCuocOto& row : freight->dong) {
            // A row may have no chosen truck, hence the null test before the code is compared.
            if (const XeCuoc* truck = row.xeChon(); truck != nullptr && truck->maMay == code) {
                out.push_back({code, truck->tenMay, Decimal(0)});
                // One entry per code is enough, even when several rows use the same truck.
                break;
            }
        }
    }
    return out;
}

BangCaMay bangCaMayDuAn(const json::Value& duAn, const NguonGia& nguon, const TraMa& traMa)
{
    // The trucks are passed in here as in mayCanChon, so both functions work from the same
    // additional machines.
    return bangCaMay(duAn, nguon, traMa, xeCuocDuAn(duAn, traMa));
}

std::vector<MayCanChon> mayCanChon(const json::Value& duAn, const TraMa& traMa)
{
    // Fetched once for the whole loop and held in a local, because mayCuaMa receives raw pointers
    // into it.
    const DuLieuMay data = duLieuMay();
    std::vector<MayCanChon> out;
    for (const MayCanTinh& machine : mayDuAn(duAn, traMa, xeCuocDuAn(duAn, traMa))) {
        out.push_back({machine.ma, machine.ten,
                       mayCuaMa(duAn, machine.ma, data.soLieu.get(), data.ghep.get())});
    }
    return out;
}

// Without a machine, the reason is appended when there is one. With a machine, "tay" marks the
// user's own choice and any other value is shown as coming from the mapping table.
std::string trangThaiChonMay(const MayCuaMa& may)
{
    if (may.may == nullptr) {
        return may.lyDoTrong.empty() ? std::string("Chưa có máy TT37")
                                     : "Chưa có máy TT37: " + may.lyDoTrong;
    }
    return noi({"Đang dùng ", may.maTT37, may.cach == "tay" ? " (bạn chọn)" : " (theo bảng ghép)"});
}

std::string nhanTraLaiMay(const std::vector<MayCanChon>& may)
{
    // Two machines without a match out of five give "Tra lại máy (2 máy chưa có)"; with none
    // missing, the count is left out.
    const auto missing = static_cast<std::size_t>(std::count_if(
        may.begin(), may.end(), [](const MayCanChon& m) { return m.may.may == nullptr; }));
    return missing == 0 ? std::string("Tra lại máy")
                        : "Tra lại máy (" + std::to_string(missing) + " máy chưa có)";
}

// Offers two commands for a machine cell: undo the typed value, and return to the mapped machine.
// Both are listed even when they have nothing to undo, but are then disabled through bat. Fuel
// keys and malformed keys get no commands.
std::vector<LenhSheet> lenhOCaMay(const json::Value& duAn, std::string_view editKey)
{
    if (!editKey.starts_with(kSuaCaMay)) {
        return {};
    }
    const std::string_view rest = editKey.substr(kSuaCaMay.size());
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    const std::string code(rest.substr(0, colon));
    const std::string field(rest.substr(colon + 1));
    LenhSheet restore;
    restore.nhan = std::string(kLenhVeSoLieu);
    restore.goiY = "Bỏ số bạn sửa ở ô này";
    restore.bat = !giaTriDaSua(duAn, code, field).empty();
    restore.khoaDoi = std::string(editKey);
    // The key is copied into the closure because editKey is only a view and the command may run
    // later. If the edit is refused, the current project is returned as it is.
    restore.ap = [key = std::string(editKey)](const json::Value& current) {
        return suaOCaMay(current, key, "").value_or(current);
    };
    // A stored choice enables the second command and also decides which hint it shows.
    const bool chosen = !json::getIn(duAn, {"caMay", "chonTT37", code}).stringOr().empty();
    LenhSheet mapped;
    mapped.nhan = std::string(kLenhVeMayMacDinh);
    mapped.goiY =
        chosen ? "Lấy lại máy TT37 theo bảng ghép" : "Đang dùng máy mặc định theo bảng ghép";
    mapped.bat = chosen;
    mapped.khoaDoi = noi({kBamMay, code});
    mapped.ap = [code](const json::Value& current) { return chonMayTT37(current, code, ""); };
    return {std::move(restore), std::move(mapped)};
}

// Builds the choices for a click on a machine cell: first the way back to the default, if a choice
// is stored, then the machines that match the key's search text. A key of another kind gives an
// empty list.
std::vector<LuaChonO> bamOCaMay(const json::Value& duAn, std::string_view clickKey)
{
    std::vector<LuaChonO> out;
    if (clickKey.starts_with(kBamMay)) {
        const std::string_view rest = clickKey.substr(kBamMay.size());
        // The first colon ends the code here, unlike in the edit keys, since the search text after
        // it may contain colons.
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            return out;
        }
        const std::string code(rest.substr(0, colon));
        const std::string_view chosen = json::getIn(duAn, {"caMay", "chonTT37", code}).stringOr();
        if (!chosen.empty()) {
            out.push_back({std::string(kLenhVeMayMacDinh), [code](const json::Value& current) {
                               return chonMayTT37(current, code, "");
                           }});
        }
        for (const MayTt37* machine : timMayTt37(rest.substr(colon + 1))) {
            // The tick marks the machine already chosen by hand; without such a choice, chosen is
            // empty.
            out.push_back(
                {noi({machine->ma == chosen ? "✓ " : "", machine->ma, "  ", machine->ten}),
                 [code, ma = machine->ma](const json::Value& current) {
                     return chonMayTT37(current, code, ma);
                 }});
        }
    }
    return out;
}

std::optional<json::Value> chonNguonNL(const json::Value& duAn, std::string_view field,
                                       std::string_view value)
{
    // Only these names may become the last step of the path. The values of kyXD and kyDien are
    // stored as given, while cachGia is narrowed below.
    if (field != "kyXD" && field != "kyDien" && field != "cachGia") {
        return std::nullopt;
    }
    // Without a value the price is taken by "/1,08" anyway: that choice is stored as nothing.
    if (field == "cachGia" && value != "tcbc") {
        value = {};
    }
    const std::array<json::PathStep, 3> path = {"caMay", "nguonNL", field};
    return neuKhac(duAn, ghiVanBanGo(duAn, path, value, 1));
}

std::optional<json::Value> chonMatHangNL(const json::Value& duAn, std::string_view loai,
                                         std::string_view ten)
{
    // The fuel kind is checked because it becomes a path step; the item name is stored as text
    // without being looked up.
    if (loai != "xang" && loai != "diezel" && loai != "mazut") {
        return std::nullopt;
    }
    const std::array<json::PathStep, 4> path = {"caMay", "nguonNL", "matHang", loai};
    return neuKhac(duAn, ghiVanBanGo(duAn, path, ten, 1));
}

}  // namespace velor::sheets
