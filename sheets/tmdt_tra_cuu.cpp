/*
 * Reads and writes the saved inputs of three lookups under `tmdt`: the construction level, the
 * appraisal conditions and the design option. For the level, docTraCap restores the inputs,
 * tinhTraCap computes a result for each appendix and a combined level, and apDungTraCap stores the
 * chosen level with its inputs. The appraisal and design steps share state: the report kind stored
 * by apDungThamDinh is the first one docTraThietKe looks at, and both steps write `loaiThietKe`.
 * Each apply function returns a new document.
 */
#include "sheets/tmdt_tra_cuu.h"

#include <algorithm>

#include "core/costs/canh_bao_chi_phi.h"
#include "core/costs/danh_muc_tmdt.h"
#include "core/document/json.h"
#include "core/number/number_text.h"

namespace velor::sheets {
namespace {

// Strips spaces, tabs and line breaks at both ends only. Text made of nothing else becomes empty,
// which withText treats as a removal.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The record's field set to the trimmed text, or removed when it is empty.
json::Value withText(const json::Value& duAn, std::string_view field, std::string_view text)
{
    const std::string_view kept = trimmed(text);
    if (kept.empty()) {
        // The null test returns the document untouched when there is no field to erase.
        return duAn.get("tmdt").get(field).isNull() ? duAn : json::eraseIn(duAn, {"tmdt", field});
    }
    return json::setIn(duAn, {"tmdt", field}, json::Value(std::string(kept)));
}

// Each array item yields one entry, even when its column is missing or invalid, so the positions
// of the choices survive loading. Anything but an array gives an empty list.
std::vector<ChonTieuChi> readChoices(const json::Value& list)
{
    std::vector<ChonTieuChi> out;
    if (const json::Array* items = list.asArray()) {
        for (const json::Value& item : *items) {
            ChonTieuChi c;
            c.go = std::string(item.get("go").stringOr());
            const json::Value& column = item.get("cot");
            if (column.isNumber()) {
                const double n = column.numberOr(-1);
                // Accepts whole columns from 0 to 4: 2 passes, 2.5 and 7 leave `cot` unset. The
                // range test must come before the cast, because converting a double that does not
                // fit an int is undefined.
                if (n >= 0 && n <= 4 && n == static_cast<int>(n)) {
                    c.cot = static_cast<int>(n);
                }
            }
            out.push_back(std::move(c));
        }
    }
    return out;
}

// An empty choice is still written, as an empty object, so that readChoices gets back the same
// number of entries in the same order.
json::Value choicesJson(const std::vector<ChonTieuChi>& choices)
{
    std::vector<json::Value> out;
    for (const ChonTieuChi& c : choices) {
        json::Object item;
        if (!c.go.empty()) {
            item = item.set("go", json::Value(c.go));
        }
        if (c.cot) {
            item = item.set("cot", json::Value(static_cast<double>(*c.cot)));
        }
        out.emplace_back(std::move(item));
    }
    return json::Value(json::Array(std::move(out)));
}

// An empty result means the key names no item in the level data, as when none was chosen. A found
// item may still have no column, so callers check both.
std::optional<KetQuaCap> levelOf(const std::string& key, const std::vector<ChonTieuChi>& choices,
                                 const Decimal& h)
{
    const MucCap* item = duLieuCap().timMuc(key);
    if (item == nullptr) {
        return std::nullopt;
    }
    return capTheoMuc(*item, choices, h);
}

}  // namespace

TraCapDaLuu docTraCap(const json::Value& traCap)
{
    TraCapDaLuu out;
    out.mucI = std::string(traCap.get("mucI").stringOr());
    out.chonI = readChoices(traCap.get("chonI"));
    out.mucII = std::string(traCap.get("mucII").stringOr());
    out.chonII = readChoices(traCap.get("chonII"));
    out.nhomChay = traCap.get("nhomChay").boolOr(false);
    return out;
}

// Choices are stored only along with their item key, since they mean nothing without it;
// `nhomChay` is written even when false.
json::Value traCapJson(const TraCapDaLuu& inputs)
{
    json::Object out;
    if (!inputs.mucI.empty()) {
        out = out.set("mucI", json::Value(inputs.mucI));
        out = out.set("chonI", choicesJson(inputs.chonI));
    }
    if (!inputs.mucII.empty()) {
        out = out.set("mucII", json::Value(inputs.mucII));
        out = out.set("chonII", choicesJson(inputs.chonII));
    }
    out = out.set("nhomChay", json::Value(inputs.nhomChay));
    return json::Value(std::move(out));
}

// One height limit, derived from `nhomChay`, serves both appendices. An appendix without an item
// passes nullopt to capCongTrinh instead of a column.
KetQuaTraCap tinhTraCap(const TraCapDaLuu& inputs)
{
    KetQuaTraCap out;
    const Decimal h = chieuCaoGioiHan(inputs.nhomChay);
    out.phuLucI = levelOf(inputs.mucI, inputs.chonI, h);
    out.phuLucII = levelOf(inputs.mucII, inputs.chonII, h);
    out.cap = capCongTrinh(out.phuLucI ? out.phuLucI->cot : std::nullopt,
                           out.phuLucII ? out.phuLucII->cot : std::nullopt);
    return out;
}

// The range check guards the index into capTmdt, so a missing, negative or too large column reads
// as undetermined.
std::string tenCapHoacChua(std::optional<int> cot)
{
    if (!cot || *cot < 0 || *cot >= static_cast<int>(capTmdt().size())) {
        return "chưa xác định";
    }
    return std::string(capTmdt()[static_cast<std::size_t>(*cot)].ten);
}

std::string dongKetQuaTraCap(const KetQuaTraCap& ketQua)
{
    return "Phụ lục I: " + tenCapHoacChua(ketQua.phuLucI ? ketQua.phuLucI->cot : std::nullopt) +
           "; Phụ lục II: " +
           tenCapHoacChua(ketQua.phuLucII ? ketQua.phuLucII->cot : std::nullopt) + "; Cấp áp dụng";
}

// The user's pick wins over the looked-up level, which wins over the level in the record. An empty
// record counts as "III", and a key that cotCuaCap does not know falls back to column 3.
int capChonSan(std::optional<int> userPick, std::optional<int> lookedUp, const json::Value& tmdt)
{
    if (userPick) {
        return *userPick;
    }
    if (lookedUp) {
        return *lookedUp;
    }
    const std::string_view inUse = tmdt.get("cap").stringOr();
    return cotCuaCap(inUse.empty() ? std::string_view("III") : inUse).value_or(3);
}

json::Value apDungTraCap(const json::Value& duAn, int cot, const TraCapDaLuu& inputs)
{
    // The clamp keeps the index within 0 to 4, so a column of 7 stores the level at 4 and -1 the
    // one at 0. It relies on capTmdt having at least five entries.
    const LoaiTmdt& level = capTmdt()[static_cast<std::size_t>(std::clamp(cot, 0, 4))];
    json::Value next = json::setIn(duAn, {"tmdt", "cap"}, json::Value(std::string(level.khoa)));
    next = json::setIn(next, {"tmdt", "capCongTrinh"}, json::Value(std::string(level.ten)));
    // The inputs are saved beside the level so that docTraCap can restore the same choices later.
    return json::setIn(next, {"tmdt", "traCap"}, traCapJson(inputs));
}

// `maAnhHuong` is left out when empty; the other fields are written even when empty or false.
json::Value dieuKienThamDinhJson(const DieuKienThamDinh& d)
{
    json::Object out{{"nguonVon", json::Value(d.nguonVon)},
                     {"baoCao", json::Value(d.baoCao)},
                     {"nguoiQuyetDinh", json::Value(d.nguoiQuyetDinh)},
                     {"linhVuc", json::Value(d.linhVuc)}};
    if (!d.maAnhHuong.empty()) {
        out = out.set("maAnhHuong", json::Value(d.maAnhHuong));
    }
    out = out.set("quanTrongQG", json::Value(d.quanTrongQG));
    out = out.set("haiTinh", json::Value(d.haiTinh));
    out = out.set("trongKhu", json::Value(d.trongKhu));
    out = out.set("haNoiHcm", json::Value(d.haNoiHcm));
    return json::Value(std::move(out));
}

std::vector<std::string> nhanThietKeCuaBaoCao(std::string_view baoCao)
{
    std::vector<std::string> out;
    for (const PhuongAnThietKe& option : phuongAnThietKe()) {
        // Only "bcktkt" selects the options whose baoCaoKtkt() is true. Any other report code, an
        // empty one included, selects the rest.
        if (option.baoCaoKtkt() == (baoCao == "bcktkt")) {
            out.push_back(option.nhan());
        }
    }
    return out;
}

// A zero total is shown as not yet available rather than as 0; otherwise it is formatted with no
// decimals.
std::string tongMucDangTinh(const Decimal& tongMucSauThue)
{
    return "Tổng mức đầu tư đang tính: " + (tongMucSauThue.isZero()
                                                ? std::string("chưa có")
                                                : formatNumber(tongMucSauThue, 0) + " đồng");
}

// Both texts go through withText, so a blank one removes its field instead of keeping the former
// value.
json::Value apDungThamDinh(const json::Value& duAn, const DieuKienThamDinh& dieuKien,
                           std::string_view cachThamDinh, std::string_view loaiThietKe)
{
    json::Value next = json::setIn(duAn, {"tmdt", "traThamDinh"}, dieuKienThamDinhJson(dieuKien));
    next = withText(next, "cachThamDinh", cachThamDinh);
    return withText(next, "loaiThietKe", loaiThietKe);
}

ThietKeDaLuu docTraThietKe(const json::Value& tmdt, const Decimal& tongMucSauThue)
{
    const json::Value& saved = tmdt.get("traThietKe");
    ThietKeDaLuu out;
    const std::string_view appraised = tmdt.get("traThamDinh").get("baoCao").stringOr();
    const std::string_view left = saved.get("baoCao").stringOr();
    const auto known = [](std::string_view report) {
        return report == "bcnckt" || report == "bcktkt";
    };
    // The report kind comes from the appraisal record, then from the saved design record, and last
    // from the size of the total. A code other than the two known ones is passed over like a
    // missing one.
    out.dieuKien.baoCao = known(appraised) ? std::string(appraised)
                          : known(left)    ? std::string(left)
                                           : baoCaoTheoQuyMo(tongMucSauThue);
    out.dieuKien.coCongNghe = saved.get("coCongNghe").boolOr(false);
    out.dieuKien.phucTap = saved.get("phucTap").boolOr(false);
    const std::string_view code = saved.get("phuongAn").stringOr();
    // The saved option is restored only if it is still among the suggestions for these conditions,
    // so the conditions must be filled in before this loop. Otherwise `phuongAn` stays empty.
    for (const PhuongAnThietKe* option : goiYThietKe(out.dieuKien).phuongAn) {
        if (option->ma == code) {
            out.phuongAn = std::string(code);
        }
    }
    return out;
}

json::Value apDungThietKe(const json::Value& duAn, const ThietKeDaLuu& thietKe,
                          std::string_view loaiThietKe)
{
    // The record is built afresh and replaces the stored one whole, so an empty `phuongAn` also
    // drops an option saved earlier.
    json::Object record{{"baoCao", json::Value(thietKe.dieuKien.baoCao)},
                        {"coCongNghe", json::Value(thietKe.dieuKien.coCongNghe)},
                        {"phucTap", json::Value(thietKe.dieuKien.phucTap)}};
    if (!thietKe.phuongAn.empty()) {
        record = record.set("phuongAn", json::Value(thietKe.phuongAn));
    }
    const json::Value next =
        json::setIn(duAn, {"tmdt", "traThietKe"}, json::Value(std::move(record)));
    return withText(next, "loaiThietKe", loaiThietKe);
}

}  // namespace velor::sheets
