/*
 * Lays out the price of a construction package and of an equipment package as numbered lines with
 * amounts before tax, tax and after tax. Each builder writes its own group and detail lines, then
 * hands the list to finish, which adds up the group lines, appends the contingencies and sets the
 * totals. The contingency settings are read from the project's record for that package. The order
 * matters: finish reads the group amounts, so they must be complete before it is called.
 */
#include "core/costs/goi_thau.h"

#include "core/costs/thiet_bi.h"
#include "core/costs/tong_hop_hang_muc.h"
#include "core/costs/ty_le_chi_phi.h"
#include "core/formula/blank_text.h"
#include "core/formula/measure.h"
#include "core/norms/text_fold.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"

namespace velor {
namespace {

constexpr std::string_view kDuPhong = "CHI PHÍ DỰ PHÒNG";
constexpr std::string_view kDuPhongKL = "Dự phòng cho yếu tố khối lượng phát sinh";
constexpr std::string_view kDuPhongTruotGia = "Chi phí dự phòng cho yếu tố trượt giá";
constexpr std::string_view kNhaTam = "Chi phí nhà tạm để ở và điều hành thi công";
constexpr std::string_view kXayDung = "CHI PHÍ XÂY DỰNG CỦA GÓI THẦU";

Decimal r0(const Decimal& value)
{
    return roundPlaces(value, 0);
}

Decimal orZero(const std::optional<Decimal>& value)
{
    return value.value_or(Decimal(0));
}

// A typed text as the package reads it: a "%" the user left at its end does not count.
std::optional<Decimal> typedNumber(std::string_view text)
{
    // Blanks go first so that the sign is found at the very end: "5% " becomes "5%" and then "5".
    // One sign is removed, not several.
    text = trimBlanks(text);
    if (text.ends_with('%')) {
        text.remove_suffix(1);
    }
    return numberValue(std::optional<std::string_view>(text));
}

DongGoiThau line(std::string stt, std::string_view ten, std::string_view kyHieu,
                 KieuDongGoiThau kieu, const Tien& tien, std::string nguon)
{
    DongGoiThau out;
    out.stt = std::move(stt);
    out.ten = std::string(ten);
    out.kyHieu = std::string(kyHieu);
    out.kieu = kieu;
    out.truoc = tien.truoc;
    out.thue = tien.thue;
    out.sau = tien.sau;
    out.nguon = std::move(nguon);
    return out;
}

// Appends the contingencies as group `number` and the totals over the package's group lines.
void finish(GoiThau& out, int number, const CaiDatGoiThau& settings)
{
    Tien package;
    for (const DongGoiThau& l : out.dong) {
        // Detail lines are already contained in their group line, so adding them too would count
        // them twice. The contingency group is appended only after this loop and stays out of its
        // own base.
        if (l.kieu == KieuDongGoiThau::Nhom) {
            package.truoc += orZero(l.truoc);
            package.thue += orZero(l.thue);
            package.sau += orZero(l.sau);
        }
    }
    // At a rate of 5, a package of 1 000 000 after tax gives 50 000.
    const Decimal quantity = r0(package.sau * settings.tyLeKL / Decimal(100));
    const std::string n = std::to_string(number);
    DongGoiThau group;
    group.stt = n;
    group.ten = std::string(kDuPhong);
    group.kyHieu = "Gdp";
    group.kieu = KieuDongGoiThau::Nhom;
    // Only the after-tax amount is set. The package's total after tax therefore exceeds its
    // pre-tax and tax totals together by the whole contingency.
    group.sau = quantity + orZero(settings.truotGia);
    group.duPhong = true;
    DongGoiThau rate;
    rate.stt = n + ".1";
    rate.ten = std::string(kDuPhongKL);
    rate.tyLe = settings.tyLeKL;
    rate.sau = quantity;
    rate.sua = kSuaTyLeKL;
    rate.duPhong = true;
    DongGoiThau escalation;
    escalation.stt = n + ".2";
    escalation.ten = std::string(kDuPhongTruotGia);
    // Passed on as it is: without a typed value the line stays empty, while the group above counts
    // it as zero.
    escalation.sau = settings.truotGia;
    escalation.sua = kSuaTruotGia;
    escalation.duPhong = true;
    out.truoc = package.truoc;
    out.thue = package.thue;
    out.sau = package.sau + *group.sau;
    // The exact total stays in sau; 12 345 678 gives 12 346 000 here and in the words.
    out.lamTron = roundPlaces(out.sau, -3);
    out.bangChu = bangChuSoTien(out.lamTron);
    out.dong.push_back(std::move(group));
    out.dong.push_back(std::move(rate));
    out.dong.push_back(std::move(escalation));
}

}  // namespace

CaiDatGoiThau caiDatGoiThau(const json::Value& duAn, std::string_view goi)
{
    const json::Value& record = duAn.get("goiThau").get(goi);
    CaiDatGoiThau out;
    // The rate stays 5 while it is null or blank text. Text that cannot be read as a number, or a
    // value that is not text, makes it 0.
    out.tyLeKL = Decimal(5);
    const json::Value& rate = record.get(kSuaTyLeKL);
    if (const std::string* text = rate.asString(); text != nullptr && !isBlankText(*text)) {
        out.tyLeKL = typedNumber(*text).value_or(Decimal(0));
    } else if (!rate.isNull() && text == nullptr) {
        out.tyLeKL = Decimal(0);
    }
    if (const std::string* text = record.get(kSuaTruotGia).asString()) {
        // An unreadable text leaves the escalation empty instead of making it zero.
        if (const std::optional<Decimal> value = typedNumber(*text)) {
            out.truotGia = r0(*value);
        }
    }
    return out;
}

GoiThau lapGoiThauXD(const json::Value& duAn, const std::vector<SoLieuHangMuc>& hangMuc)
{
    const Decimal vat = phanSo(tyLeChiPhi(duAn).gtgt);
    GoiThau out;
    // Written first to hold its place at the head; its amounts are filled in after the loop.
    out.dong.push_back(line("1", kXayDung, "Gxd", KieuDongGoiThau::Nhom, {}, {}));
    Tien sum;
    for (std::size_t k = 0; k < hangMuc.size(); ++k) {
        const SoLieuHangMuc& item = hangMuc[k];
        const Tien own{item.G, item.GTGT, item.G + item.GTGT};
        // The camp is a cost with its tax in: split, its two parts still add up to it.
        const Decimal campPre = r0(item.LT / (Decimal(1) + vat));
        // The tax is the remainder, not a rounded product. With a tax fraction of 0.08, a camp
        // cost of 1 000 splits into 926 and 74.
        const Decimal campVat = item.LT - campPre;
        const Tien camp{campPre, campVat, item.LT};
        out.dong.push_back(line("1." + std::to_string(k + 1), upperText(item.ten), "",
                                KieuDongGoiThau::Con, own, item.id));
        // The camp line has no number of its own and shares the item's id as its source.
        out.dong.push_back(line("", kNhaTam, "", KieuDongGoiThau::Phu, camp, item.id));
        sum += own;
        sum += camp;
    }
    // Must come before finish, which takes the package total from this one group line.
    out.dong.front().truoc = sum.truoc;
    out.dong.front().thue = sum.thue;
    out.dong.front().sau = sum.sau;
    finish(out, 2, caiDatGoiThau(duAn, "xd"));
    return out;
}

GoiThau lapGoiThauTB(const json::Value& duAn)
{
    const TongHopThietBi& equipment = *tongHopThietBiCuaDuAn(duAn);
    GoiThau out;
    for (const KhoanThietBi& item : equipment.khoan) {
        const std::string n = std::to_string(item.so);
        // The group amount is the item's own total; the detail lines below it are for show and do
        // not enter the package sum.
        out.dong.push_back(line(n, item.ten, "", KieuDongGoiThau::Nhom, item.tien, "k" + n));
        for (const DongThietBi& detail : item.dong) {
            out.dong.push_back(
                line(detail.stt, detail.ten, "", KieuDongGoiThau::Con, detail.tien, detail.id));
        }
    }
    // The contingencies take the number after the last equipment item.
    finish(out, static_cast<int>(kSoKhoanThietBi) + 1, caiDatGoiThau(duAn, "tb"));
    return out;
}

}  // namespace velor
