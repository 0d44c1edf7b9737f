/*
 * Prepares the wage sheet's controls and turns the user's choices into new pending settings. One
 * half reads the gathered sheet, the document list and the commune list into display values; the
 * other checks a choice against that same data and returns a changed copy of the settings, or
 * nothing. The commune list is built separately and passed to both halves, so a position picked on
 * screen must be used with the list it was shown from.
 */
#include "core/costs/man_hinh_luong.h"

#include <algorithm>

#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/prices/chon_ky.h"
#include "core/prices/thu_muc_tinh.h"
#include "core/prices/tinh.h"

namespace velor {

namespace {

// Falls back to the region's code when it has no name, so a selector entry still has a label.
std::string regionName(const json::Value& region)
{
    const std::string_view name = region.get("ten").stringOr();
    return std::string(name.empty() ? region.get("ma").stringOr() : name);
}

const json::Array* regionsOf(const BangLuong& bang)
{
    return bang.kyLuong.get("vung").asArray();
}

bool hasRegion(const BangLuong& bang, std::string_view code)
{
    if (const json::Array* regions = regionsOf(bang)) {
        return std::any_of(regions->begin(), regions->end(), [code](const json::Value& region) {
            return region.get("ma").stringOr() == code;
        });
    }
    return false;
}

// A coefficient as typed: trimmed, a positive number, or empty.
std::optional<std::string> coefficientText(std::string_view typed)
{
    const std::string_view text = trimBlanks(typed);
    if (text.empty()) {
        return std::string();
    }
    const std::optional<Decimal> value = numberValue(text);
    if (!value || !(Decimal(0) < *value)) {
        return std::nullopt;
    }
    return std::string(text);
}

// Compares by value, so a choice that rebuilds the same settings is reported as no change.
std::optional<json::Value> changed(const json::Value& before, json::Value after)
{
    if (after == before) {
        return std::nullopt;
    }
    return after;
}

// The region code and the commune name are stored together, so the two cannot come from different
// entries.
std::optional<json::Value> commune(const BangLuong& bang, const XaVung& xa)
{
    return changed(bang.caiDat, chonKhuVucLuong(bang.caiDat, xa.maVung, xa.ten));
}

}  // namespace

std::string tenBoNgoac(std::string_view name)
{
    name = trimBlanks(name);
    if (name.ends_with(')')) {
        // Only the last parenthesis is cut, so "A (b) (c)" gives "A (b)". A name that opens with
        // its only parenthesis, such as "(Vùng III)", stays whole instead of becoming empty.
        if (const std::size_t open = name.rfind('('); open != std::string_view::npos && open > 0) {
            return std::string(trimBlanks(name.substr(0, open)));
        }
    }
    return std::string(name);
}

std::shared_ptr<const DsXaLuong> dsXaLuong(const BangLuong& bang, const NguonGia& nguon)
{
    const KyGia* chosen = bang.kyChon();
    if (chosen == nullptr || bang.kyLuong.isNull()) {
        return nullptr;
    }
    const std::optional<std::vector<Xa>> province = docXaCuaTinh(nguon, chosen->maTinh);
    // An unreadable list and an empty one are treated alike. This flag later decides whether the
    // user picks a region directly or has it follow from the commune.
    const bool listed = province && !province->empty();
    return std::make_shared<const DsXaLuong>(
        DsXaLuong{chosen->sha256, listed,
                  GoiYXa(dsXaKyLuong(bang.kyLuong, province), listed, maVungConLai(bang.kyLuong))});
}

// A null dsXa leaves the location picker at its defaults while the rest is still filled. The
// list's hash is not compared here, so the caller must pass the list made for the document held in
// bang.
ManHinhLuong manHinhLuong(const json::Value& duAn, const BangLuong& bang, const DsXaLuong* dsXa)
{
    ManHinhLuong out;
    out.loi = bang.loi;
    for (const std::string& code : bang.dsTinh) {
        const Tinh* province = timTinh(code);
        // A code that the province table does not know is shown as it is.
        out.tinh.push_back({code, province != nullptr ? std::string(province->ten) : code});
        if (code == bang.luaChon.maTinh) {
            out.tinhChon = out.tinh.size() - 1;
        }
    }
    for (const KyGia& ky : bang.luaChon.ungVien) {
        out.vanBan.push_back({ky.sha256, nhanVanBanLuong(ky)});
    }
    out.vanBanChon = bang.luaChon.chon;
    out.coBanMoi = bang.luaChon.banMoi.has_value();

    const json::Value& settings = bang.caiDat;
    out.coChonXa = dsXa != nullptr && !bang.kyLuong.isNull();
    if (out.coChonXa) {
        out.oXa = std::string(settings.get("diaBan").stringOr());
        if (!bang.vung.isNull()) {
            out.huyHieu = tenBoNgoac(regionName(bang.vung));
            out.maHuyHieu = "Vùng " + std::string(bang.vung.get("ma").stringOr());
            out.goiYHuyHieu = std::string(bang.vung.get("diaBan").stringOr());
        } else {
            out.huyHieu = std::string(dsXa->coDiaGioi ? kKhuVucTuXacDinh : kChuaChonKhuVuc);
        }
        // The site address is consulted only while no region is set, so the suggestion disappears
        // once one is in force.
        if (bang.vung.isNull()) {
            if (const std::optional<XaVung> named =
                    xaTrongDiaDiem(dsXa->goiY.ds(), duAn.get("diaDiem").stringOr())) {
                out.goiY = "Gợi ý: " + nhanXa(*named);
            }
        }
        out.coChonVung = !dsXa->coDiaGioi;
        if (out.coChonVung) {
            if (const json::Array* regions = regionsOf(bang)) {
                const std::string_view chosen = settings.get("maVung").stringOr();
                for (const json::Value& region : *regions) {
                    out.vung.push_back(
                        {std::string(region.get("ma").stringOr()), regionName(region)});
                    // The empty check keeps a region without a code from being marked as chosen
                    // when nothing is stored.
                    if (!chosen.empty() && out.vung.back().ma == chosen) {
                        out.vungChon = out.vung.size() - 1;
                    }
                }
            }
        }
    }

    out.heSo = std::string(settings.get("heSo").stringOr());
    if (out.heSo.empty()) {
        out.heSo = "1";
    }
    // The stored value is turned into a position: -2 gives 2. A value outside the table leaves
    // position 0, rounding to the đồng.
    const int places = lamTronLuong(settings);
    for (std::size_t k = 0; k < std::size(kMucLamTron); ++k) {
        if (kMucLamTron[k].lamTron == places) {
            out.lamTron = k;
        }
    }
    out.nut = bang.tinhTrang.nut;
    out.goiYNut = goiYNut(out.nut, kGoiYApLuong);
    out.trangThai = bang.tinhTrang.trangThai;
    return out;
}

std::optional<json::Value> chonTinhLuong(const BangLuong& bang, std::string_view maTinh)
{
    // The comparison is with the province in use on the sheet. Choosing it again gives nothing, as
    // does a province without a listed document.
    if (std::find(bang.dsTinh.begin(), bang.dsTinh.end(), maTinh) == bang.dsTinh.end() ||
        maTinh == bang.luaChon.maTinh) {
        return std::nullopt;
    }
    return doiTinhLuong(bang.caiDat, maTinh);
}

std::optional<json::Value> chonVanBanLuong(const BangLuong& bang, std::string_view sha256)
{
    // The hash identifies the candidate, so the choice does not depend on its position on screen.
    // Picking the one already selected gives nothing.
    for (std::size_t k = 0; k < bang.luaChon.ungVien.size(); ++k) {
        if (bang.luaChon.ungVien[k].sha256 == sha256) {
            if (bang.luaChon.chon == k) {
                return std::nullopt;
            }
            return doiVanBanLuong(bang.caiDat, bang.luaChon.ungVien[k]);
        }
    }
    return std::nullopt;
}

std::optional<json::Value> xemBanMoiLuong(const BangLuong& bang)
{
    if (!bang.luaChon.banMoi) {
        return std::nullopt;
    }
    return doiVanBanLuong(bang.caiDat, *bang.luaChon.banMoi);
}

std::optional<json::Value> chonXaLuong(const BangLuong& bang, const DsXaLuong& dsXa, std::size_t xa)
{
    // A position beyond the end of the list is refused before it is used as an index.
    if (xa >= dsXa.goiY.ds().size()) {
        return std::nullopt;
    }
    return commune(bang, dsXa.goiY.ds()[xa]);
}

std::optional<json::Value> chonXaKhacLuong(const BangLuong& bang, const DsXaLuong& dsXa,
                                           std::string_view go)
{
    // Typing another commune is allowed only without a commune list, and only when there is a
    // remaining region code to store with the name.
    if (dsXa.coDiaGioi || dsXa.goiY.maVungConLai().empty()) {
        return std::nullopt;
    }
    return changed(bang.caiDat,
                   chonKhuVucLuong(bang.caiDat, dsXa.goiY.maVungConLai(), trimBlanks(go)));
}

std::optional<json::Value> chonGoiYLuong(const json::Value& duAn, const BangLuong& bang,
                                         const DsXaLuong& dsXa)
{
    // Repeats the lookup behind the displayed suggestion, so with the same document and list the
    // commune stored is the one shown.
    const std::optional<XaVung> named =
        xaTrongDiaDiem(dsXa.goiY.ds(), duAn.get("diaDiem").stringOr());
    if (!named) {
        return std::nullopt;
    }
    return commune(bang, *named);
}

std::optional<json::Value> chonVungLuong(const BangLuong& bang, std::string_view maVung)
{
    if (!hasRegion(bang, maVung)) {
        return std::nullopt;
    }
    return changed(bang.caiDat, chonKhuVucLuong(bang.caiDat, maVung, ""));
}

std::optional<json::Value> suaHeSoChung(const json::Value& caiDat, std::string_view go)
{
    std::optional<std::string> text = coefficientText(go);
    if (!text) {
        return std::nullopt;
    }
    // "1" is what the field shows when empty: typing it back leaves the settings as they were.
    if (*text == "1" && caiDat.get("heSo").stringOr().empty()) {
        return std::nullopt;
    }
    // An empty text gets this far too. When a coefficient is already stored, typing "1" is a real
    // change and is saved.
    return changed(caiDat, datHeSoChung(caiDat, *text));
}

std::optional<json::Value> chonLamTron(const json::Value& caiDat, int lamTron)
{
    // Only values in the rounding table are accepted, so each stored choice has a position to
    // show.
    if (std::none_of(std::begin(kMucLamTron), std::end(kMucLamTron),
                     [lamTron](const MucLamTron& choice) { return choice.lamTron == lamTron; })) {
        return std::nullopt;
    }
    return changed(caiDat, datLamTron(caiDat, lamTron));
}

std::optional<json::Value> suaOLuong(const json::Value& caiDat, std::string_view editKey,
                                     std::string_view go)
{
    constexpr std::string_view prefix = "lg.";
    constexpr std::string_view suffix = ".heSo";
    // The length check also covers "lg.heSo", where prefix and suffix share a dot: 7 characters
    // minus 3 and 5 would wrap around in the unsigned subtraction below. With exactly 8 characters
    // the code would be empty, so that is refused as well.
    if (!editKey.starts_with(prefix) || !editKey.ends_with(suffix) ||
        editKey.size() <= prefix.size() + suffix.size()) {
        return std::nullopt;
    }
    // For "lg.N1.heSo" the length is 10 - 3 - 5 = 2, giving "N1". Dots inside a code are kept,
    // since only the two ends are cut.
    const std::string_view code =
        editKey.substr(prefix.size(), editKey.size() - prefix.size() - suffix.size());
    const std::optional<std::string> text = coefficientText(go);
    if (!text) {
        return std::nullopt;
    }
    return changed(caiDat, datHeSoMa(caiDat, code, *text));
}

}  // namespace velor
