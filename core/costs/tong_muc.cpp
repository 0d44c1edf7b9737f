/*
 * Builds the project's total investment table. tongMucDuAn collects figures per work item with
 * soLieuHangMuc, then gets the table from a shared cache or from tinhTongMuc. There the
 * construction, equipment and project management amounts are fixed first; the chosen costs are
 * then worked out by onePass, repeated because a cost may be a percentage of the total that
 * contains it. The last pass is laid out as numbered lines, from which the totals are added. The
 * order of the chosen costs matters, since running sums hold just the costs before the current
 * one.
 */
#include "core/costs/tong_muc.h"

#include <utility>

#include "core/costs/bang_tt38.h"
#include "core/costs/thiet_bi.h"
#include "core/costs/tong_hop_hang_muc.h"
#include "core/costs/truot_gia.h"
#include "core/costs/ty_le_chi_phi.h"
#include "core/document/bo_nho_gan.h"
#include "core/formula/measure.h"
#include "core/norms/text_fold.h"
#include "core/number/number_text.h"
#include "core/worksheet/compute_work_item.h"

namespace velor {

namespace {

Decimal r0(const Decimal& value)
{
    return roundPlaces(value, 0);
}

// An empty member means the column does not apply, as for a contingency that has just an after-tax
// amount. Sums read it through orZero.
struct Amount {
    std::optional<Decimal> truoc;
    std::optional<Decimal> thue;
    std::optional<Decimal> sau;
};

// Tax conversions with the project rate v (a fraction).
struct Tax {
    Decimal v;

    // With v = 0.1, 1004 gives tax 100.4, rounded to 100, and 1104 after tax.
    Amount fromPreTax(const Decimal& p, bool untaxed) const
    {
        const Decimal vat = untaxed ? Decimal(0) : r0(p * v);
        return {p, vat, r0(p + vat)};
    }
    // The tax is the difference and not a product, so the two parts add back to the typed amount
    // exactly: 1000 at v = 0.1 splits into 909 and 91.
    Amount fromAfterTax(const Decimal& a, bool untaxed) const
    {
        const Decimal pre = untaxed ? a : r0(a / (Decimal(1) + v));
        return {pre, a - pre, a};
    }
};

Decimal orZero(const std::optional<Decimal>& value)
{
    return value.value_or(Decimal(0));
}

// Reads the amounts, rates and coefficients typed for a cost code. It keeps a reference, so the
// record has to outlive it.
struct Typed {
    const BanGhiTmdt& record;
    std::optional<Decimal> rate(std::string_view ma) const
    {
        return BanGhiTmdt::so(record.tyLe, ma);
    }
    std::optional<Decimal> coefficient(std::string_view ma) const
    {
        return BanGhiTmdt::so(record.heSo, ma);
    }
    std::optional<Decimal> preTax(std::string_view ma) const
    {
        return BanGhiTmdt::so(record.giaTri, ma);
    }
    std::optional<Decimal> afterTax(std::string_view ma) const
    {
        return BanGhiTmdt::so(record.giaTriSau, ma);
    }
    // The typed value of a code: pre-tax, else after tax.
    std::optional<Amount> value(std::string_view ma, const Tax& tax, bool untaxed) const
    {
        // The pre-tax amount wins when both are typed. The test is for presence, so a typed zero
        // overrides a computed amount.
        if (const auto p = preTax(ma)) {
            return tax.fromPreTax(*p, untaxed);
        }
        if (const auto a = afterTax(ma)) {
            return tax.fromAfterTax(*a, untaxed);
        }
        return std::nullopt;
    }
};

// The rate in percent that the tables give for a cost at this base. An empty result means no table
// answered, which differs from a rate of zero.
std::optional<Decimal> lookUp(const KhoanTmdt& k, const BanGhiTmdt& record, const Decimal& base)
{
    std::optional<Decimal> rate;
    // Parts that are found add up and missing ones are skipped: 0.5 from bang1 and nothing from
    // bang2 leaves 0.5, and rate stays empty if both are missing.
    const auto add = [&](const std::optional<Decimal>& part) {
        if (part) {
            rate = orZero(rate) + *part;
        }
    };
    switch (k.nguon) {
    case NguonTyLe::Khong:
        return std::nullopt;
    case NguonTyLe::BangTyLe:
        add(traBangTyLe(k.bang1, record.loai, base));
        if (!k.bang2.empty()) {
            add(traBangTyLe(k.bang2, record.loai, base));
        }
        break;
    case NguonTyLe::ThietKeKt:
        add(traTyLeThietKe("kt", record.loai, record.cap, base));
        break;
    case NguonTyLe::ThietKe3b:
        add(traTyLeThietKe("bvtc3b", record.loai, record.cap, base));
        break;
    case NguonTyLe::ThietKeBvtc:
        add(traTyLeThietKe("bvtc", record.loai, record.cap, base));
        break;
    case NguonTyLe::Phi:
        add(traPhi(k.bang1, record.loai, base));
        break;
    case NguonTyLe::QuyetToan:
        add(traQuyetToan(k.bang1, base));
        break;
    }
    // The multiplier applies to the summed rate. A non-empty nhanBang must be a canonical number,
    // because the parsed result is dereferenced without a test.
    if (rate && !k.nhanBang.empty()) {
        *rate *= *Decimal::fromCanonical(k.nhanBang);
    }
    return rate;
}

// One chosen cost as computed in a pass. tyLe is the rate applied, tyLeTra the one from the
// tables, kept even when a typed rate replaces it so that the line can carry both.
struct CostResult {
    Amount amount;
    std::optional<Decimal> tyLe;
    std::optional<Decimal> heSo;
    std::optional<Decimal> coSo;
    std::optional<Decimal> tyLeTra;
};

struct Fixed {
    Amount gxd, chinh, nhaTam, gtb, gqlda;
    std::vector<Amount> items;
    Decimal xdtb, xd, tb, goiThauXD;
    std::optional<Decimal> qldaRate, qldaLooked;
};

// costs runs parallel to record.bat, and the line layout relies on the shared index. sau and truoc
// are the totals handed to the next pass.
struct Pass {
    std::vector<CostResult> costs;
    Decimal coSoDuPhong;
    Decimal sau;
    Decimal truoc;
};

// Walks the chosen costs once, in order. Bases inside the table are the running sums of this pass;
// the bases "tmdt" and "tmdtTruoc" use the totals of the previous pass, since the current ones are
// not known yet.
Pass onePass(const Fixed& f, const BanGhiTmdt& record, const Tax& tax, const json::Value& truotGia,
             const Decimal& prevSau, const Decimal& prevTruoc)
{
    const Typed typed{record};
    Pass pass;
    const Decimal fixedAfter = orZero(f.gxd.sau) + orZero(f.gtb.sau) + orZero(f.gqlda.sau);
    Decimal runningAfter = fixedAfter;  // Gxd, Gtb, Gqlda and the Gtv and Gk costs so far
    Decimal tv;                         // pre-tax sum of the Gtv costs so far
    Decimal ks;                         // pre-tax sum of the survey costs so far
    for (const KhoanTmdt* entry : record.bat) {
        const KhoanTmdt& k = *entry;
        CostResult c;
        std::optional<Decimal> coefficient = typed.coefficient(k.ma);
        // A typed coefficient comes before the catalogue's. With neither it stays empty, and the
        // amount is multiplied by 1.
        if (!coefficient && !k.heSo.empty()) {
            coefficient = Decimal::fromCanonical(k.heSo);
        }
        c.heSo = coefficient;
        const bool typedValue = typed.preTax(k.ma) || typed.afterTax(k.ma);
        // Price escalation is computed from the after-tax sum so far unless an amount is typed, in
        // which case the branch for its coSo handles it. Without a schedule the amount stays
        // empty, though the base is still recorded.
        if (k.ma == "dp-truot-gia" && !typedValue) {
            const auto escalation = tinhTruotGiaNho(truotGia, runningAfter);
            if (!escalation->tienDo.empty()) {
                c.amount.sau = escalation->duPhong;
            }
            c.coSo = runningAfter;
        } else if (k.coSo == "goTay") {
            // With nothing typed the amount is three zeros, not an empty Amount.
            c.amount = typed.value(k.ma, tax, k.khongThue).value_or(Amount{0, 0, 0});
        } else if (k.coSo == "goTaySauThue") {
            if (duPhong(k)) {
                // For this coSo the value in giaTri is itself read as an after-tax amount, and
                // giaTriSau is the fallback.
                if (const auto a = typed.preTax(k.ma) ? typed.preTax(k.ma) : typed.afterTax(k.ma)) {
                    c.amount.sau = *a;
                }
            } else {
                const Decimal a =
                    orZero(typed.preTax(k.ma) ? typed.preTax(k.ma) : typed.afterTax(k.ma));
                // The pre-tax part is rounded to thousands and the tax takes up the rest:
                // 5,000,000 at 10% gives 4,545,000 and 455,000.
                const Decimal pre = roundPlaces(a / (Decimal(1) + tax.v), -3);
                c.amount = {pre, a - pre, a};
            }
        } else if (k.coSo == "sauThue") {
            // There is no table lookup here, so a missing rate counts as zero. A rate of 5 on
            // 1,000,000 gives 50,000, after tax only.
            const Decimal rate = orZero(typed.rate(k.ma));
            c.tyLe = rate;
            c.coSo = runningAfter;
            c.amount.sau = r0(runningAfter * rate / Decimal(100));
            // A typed after-tax amount stands over the computed one.
            if (const auto a = typed.preTax(k.ma) ? typed.preTax(k.ma) : typed.afterTax(k.ma)) {
                c.amount.sau = *a;
            }
        } else {
            // Stays zero if coSo matches none of the names below.
            Decimal base;
            if (k.coSo == "xdtb") {
                base = f.xdtb;
            } else if (k.coSo == "xd") {
                base = f.xd;
            } else if (k.coSo == "tb") {
                base = f.tb;
            } else if (k.coSo == "goiThauXD") {
                base = f.goiThauXD;
            } else if (k.coSo == "ks") {
                // ks and tv hold what earlier entries added, so a cost based on them must come
                // after those entries in the catalogue.
                base = ks;
            } else if (k.coSo == "tv") {
                base = tv;
            } else if (k.coSo == "tmdt") {
                // Zero in the first pass, so a share of the total starts to count from the second.
                base = prevSau;
            } else if (k.coSo == "tmdtTruoc") {
                base = prevTruoc;
            }
            c.coSo = base;
            c.tyLeTra = lookUp(k, record, base);
            // The lookup runs even when a rate is typed, because tyLeTra is reported beside it.
            const std::optional<Decimal> rate = typed.rate(k.ma) ? typed.rate(k.ma) : c.tyLeTra;
            c.tyLe = rate;
            Decimal amount;
            if (rate) {
                // 2,000,000,000 at 0.5% with coefficient 1.2 gives 12,000,000.
                amount = r0(base * *rate / Decimal(100) * coefficient.value_or(Decimal(1)));
                // A rate of zero means no cost, so the minimum is not applied to it; a coefficient
                // of zero with a nonzero rate is still raised to the minimum. The maximum is
                // checked last and wins if the two conflict.
                if (!rate->isZero() && k.toiThieu && amount < Decimal(*k.toiThieu)) {
                    amount = Decimal(*k.toiThieu);
                }
                if (k.toiDa && amount > Decimal(*k.toiDa)) {
                    amount = Decimal(*k.toiDa);
                }
            }
            // A typed amount replaces the computed one and is not held to the minimum or maximum.
            // tyLe and coSo still show what the computation used.
            c.amount =
                typed.value(k.ma, tax, k.khongThue).value_or(tax.fromPreTax(amount, k.khongThue));
        }
        // Contingencies are left out of the running sum, so a second one is taken on the same base
        // and not on top of the first.
        if (k.nhom != "Gdp") {
            runningAfter += orZero(c.amount.sau);
        }
        if (k.nhom == "Gtv") {
            tv += orZero(c.amount.truoc);
        }
        if (k.ma == "khao-sat") {
            ks += orZero(c.amount.truoc);
        }
        pass.costs.push_back(std::move(c));
    }
    pass.coSoDuPhong = runningAfter;
    // Unlike runningAfter, this total includes the contingencies, so they are part of the "tmdt"
    // base of the next pass.
    Decimal sau = fixedAfter;
    Decimal truoc = orZero(f.gxd.truoc) + orZero(f.gtb.truoc) + orZero(f.gqlda.truoc);
    for (const CostResult& c : pass.costs) {
        sau += orZero(c.amount.sau);
        truoc += orZero(c.amount.truoc);
    }
    pass.sau = r0(sau);
    pass.truoc = r0(truoc);
    return pass;
}

void put(DongTongMuc& line, const Amount& a)
{
    line.truoc = a.truoc;
    line.thue = a.thue;
    line.sau = a.sau;
}

// Fills the columns common to all kinds of line. The code, the work item id, the rates and the
// edit flags are left to the caller.
DongTongMuc line(KieuDong kieu, std::string stt, std::string_view ten, std::string_view cachTinh,
                 std::string_view kyHieu, int cap, const Amount& a)
{
    DongTongMuc out;
    out.kieu = kieu;
    out.stt = std::move(stt);
    out.ten = std::string(ten);
    out.cachTinh = std::string(cachTinh);
    out.kyHieu = std::string(kyHieu);
    out.cap = cap;
    put(out, a);
    return out;
}

constexpr std::string_view kTheoTongHop = "Theo bảng tổng hợp dự toán hạng mục";

std::vector<std::string_view> defaultSet()
{
    std::vector<std::string_view> out;
    for (const KhoanTmdt& k : danhMucTmdt()) {
        if (k.macDinh) {
            out.push_back(k.ma);
        }
    }
    return out;
}

// The cache key: the work item figures and the parts of the project the result is computed from.
// If tinhTongMuc starts to read another part, it must be added here and to sameAs, or a changed
// project would get the old table.
struct Held {
    std::vector<SoLieuHangMuc> items;
    json::Value tmdt, tyLe, thietBi, truotGia;
    bool sameAs(const Held& other) const
    {
        return tmdt.sameAs(other.tmdt) && tyLe.sameAs(other.tyLe) &&
               thietBi.sameAs(other.thietBi) && truotGia.sameAs(other.truotGia) &&
               items == other.items;
    }
};

}  // namespace

std::optional<Decimal> BanGhiTmdt::so(const json::Value& map, std::string_view ma)
{
    // Typed values are stored as strings; a value of another JSON type counts as not typed.
    const std::string* text = map.get(ma).asString();
    if (text == nullptr) {
        return std::nullopt;
    }
    return numberValue(std::string_view(*text));
}

// A missing bat selects the catalogue's defaults, while an empty array selects nothing. The loop
// runs over the catalogue, so the result follows its order whatever the order of bat; repeated
// codes give one entry and unknown ones are ignored. The pointers refer to the catalogue's own
// entries.
std::vector<const KhoanTmdt*> chiPhiDaChon(const json::Value& tmdt)
{
    const json::Array* bat = tmdt.get("bat").asArray();
    std::vector<const KhoanTmdt*> out;
    const std::vector<std::string_view> defaults =
        bat == nullptr ? defaultSet() : std::vector<std::string_view>{};
    for (const KhoanTmdt& k : danhMucTmdt()) {
        bool chosen = false;
        if (bat != nullptr) {
            for (const json::Value& code : *bat) {
                chosen = chosen || code.stringOr() == k.ma;
            }
        } else {
            for (const std::string_view code : defaults) {
                chosen = chosen || code == k.ma;
            }
        }
        if (chosen) {
            out.push_back(&k);
        }
    }
    return out;
}

BanGhiTmdt docTmdt(const json::Value& tmdt)
{
    BanGhiTmdt out;
    // An unknown or missing loai leaves the record's initial value in place; cap below works the
    // same way.
    for (const LoaiTmdt& kind : loaiTmdt()) {
        if (tmdt.get("loai").stringOr() == kind.khoa) {
            out.loai = std::string(kind.khoa);
        }
    }
    for (const LoaiTmdt& level : capTmdt()) {
        if (tmdt.get("cap").stringOr() == level.khoa) {
            out.cap = std::string(level.khoa);
        }
    }
    out.bat = chiPhiDaChon(tmdt);
    out.tyLe = tmdt.get("tyLe");
    out.heSo = tmdt.get("heSo");
    out.giaTri = tmdt.get("giaTri");
    out.giaTriSau = tmdt.get("giaTriSau");
    return out;
}

// Finds the first line with this code, or null. Work item lines are identified by hmId and get no
// code. The pointer refers into dong and is valid only as long as that vector is unchanged.
const DongTongMuc* KetQuaTongMuc::timDong(std::string_view ma) const
{
    for (const DongTongMuc& l : dong) {
        if (l.ma == ma) {
            return &l;
        }
    }
    return nullptr;
}

std::vector<SoLieuHangMuc> soLieuHangMuc(const json::Value& duAn, const TraMa& traMa)
{
    std::vector<SoLieuHangMuc> out;
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        static const json::Array noRows;
        for (const json::Value& item : *items) {
            const json::Array* rows = item.get("dong").asArray();
            // An item without rows still gets an entry, so the table lists it with its name.
            const auto result = computeWorkItem(rows != nullptr ? *rows : noRows, duAn, traMa);
            const ChiPhi k = tongHopHangMuc(result->tong, duAn).chiPhi;
            out.push_back({std::string(item.get("id").stringOr()),
                           std::string(item.get("ten").stringOr()), k.G, k.GTGT, k.LT});
        }
    }
    return out;
}

// Computes the whole table without the cache. The steps depend on their order: item sums give the
// bases, the bases give project management, and these feed the passes.
KetQuaTongMuc tinhTongMuc(const json::Value& duAn, const std::vector<SoLieuHangMuc>& hangMuc)
{
    const BanGhiTmdt record = docTmdt(duAn.get("tmdt"));
    const Typed typed{record};
    KetQuaTongMuc out;
    out.vat = canonicalOr(tyLeChiPhi(duAn).gtgt, 0);
    const Tax tax{out.vat / Decimal(100)};

    // 1-2. Work items, the main construction, the site camp.
    Fixed f;
    Decimal g;
    Decimal gtgt;
    Decimal campPre;
    Decimal campVat;
    Decimal goiThau;
    for (const SoLieuHangMuc& item : hangMuc) {
        const Decimal itemG = r0(item.G);
        const Decimal itemVat = r0(item.GTGT);
        // Each item's site camp is split before and after tax as the construction package
        // splits it, so that the two sheets show the same construction cost to the đồng.
        const Decimal itemCamp = r0(item.LT / (Decimal(1) + tax.v));
        f.items.push_back({itemG, itemVat, r0(itemG + itemVat)});
        g += itemG;
        gtgt += itemVat;
        campPre += itemCamp;
        campVat += item.LT - itemCamp;
        // The construction package base takes in the site camp before tax, unlike xd and xdtb:
        // with main works of 10,000, a camp of 100 and equipment of 2,000 it is 10,100, while xdtb
        // is 12,000.
        goiThau += itemG + itemCamp;
    }
    f.chinh = {r0(g), r0(gtgt), r0(r0(g) + r0(gtgt))};
    f.nhaTam = {campPre, campVat, r0(campPre + campVat)};
    f.gxd = {r0(*f.chinh.truoc + *f.nhaTam.truoc), r0(*f.chinh.thue + *f.nhaTam.thue),
             r0(*f.chinh.sau + *f.nhaTam.sau)};
    // 3. Equipment.
    const Tien& equipment = tongHopThietBi(duAn.get("thietBi")).tong;
    f.gtb = {equipment.truoc, equipment.thue, equipment.sau};
    // 4. Bases.
    f.xd = *f.chinh.truoc;
    f.tb = equipment.truoc;
    f.xdtb = f.xd + f.tb;
    f.goiThauXD = goiThau;
    // 5. Project management.
    f.qldaLooked = traBangTyLe("qlda", record.loai, f.xdtb);
    f.qldaRate = typed.rate("qlda") ? typed.rate("qlda") : f.qldaLooked;
    // A typed amount comes first, then the typed rate, then the table's; with none of them the
    // cost is zero. Its base does not depend on the total, so it stays outside the passes.
    f.gqlda = typed.value("qlda", tax, false)
                  .value_or(tax.fromPreTax(r0(f.xdtb * orZero(f.qldaRate) / Decimal(100)), false));

    // 7. The passes.
    Pass pass;
    Decimal prevSau;
    Decimal prevTruoc;
    // Stops when a pass repeats both totals of the one before. With fixed costs of 1,000 and an
    // untaxed cost of 1% of the total, the passes give 1,000, 1,010 and 1,010 (10.1 rounds to 10),
    // so soLan is 3. If the limit is reached first, the last pass is used and hoiTu is not set.
    for (int n = 1; n <= kSoLanLapToiDa; ++n) {
        pass = onePass(f, record, tax, duAn.get("truotGia"), prevSau, prevTruoc);
        out.soLan = n;
        if (pass.sau == prevSau && pass.truoc == prevTruoc) {
            out.hoiTu = true;
            break;
        }
        prevSau = pass.sau;
        prevTruoc = pass.truoc;
    }
    out.coSoDuPhong = pass.coSoDuPhong;
    out.xdtb = f.xdtb;
    out.xd = f.xd;
    out.tb = f.tb;
    out.goiThauXD = f.goiThauXD;

    // 8. Lines.
    out.dong.push_back(line(KieuDong::Gxd, "1", "Chi phí xây dựng", "", "Gxd", 0, f.gxd));
    out.dong.back().ma = "Gxd";
    out.dong.push_back(
        line(KieuDong::Chinh, "1.1", "Chi phí xây dựng công trình chính", "", "", 1, f.chinh));
    out.dong.back().ma = "chinh";
    // f.items was filled from hangMuc in the same order, so one index serves both.
    for (std::size_t i = 0; i < hangMuc.size(); ++i) {
        DongTongMuc item = line(KieuDong::HangMuc, "1.1." + std::to_string(i + 1),
                                upperText(hangMuc[i].ten), kTheoTongHop, "", 2, f.items[i]);
        item.hmId = hangMuc[i].id;
        out.dong.push_back(std::move(item));
    }
    out.dong.push_back(line(KieuDong::NhaTam, "1.2", "Chi phí nhà tạm để ở và điều hành thi công",
                            kTheoTongHop, "Gxdlt", 1, f.nhaTam));
    out.dong.back().ma = "nhaTam";
    out.dong.push_back(line(KieuDong::Gtb, "2", "Chi phí thiết bị",
                            "Theo bảng tổng hợp chi phí thiết bị", "Gtb", 0, f.gtb));
    out.dong.back().ma = "Gtb";
    {
        DongTongMuc q =
            line(KieuDong::Gqlda, "3", "Chi phí quản lý dự án (Bảng 1.1 Thông tư 38/2026/TT-BXD)",
                 "(Gxd công trình chính + Gtb) trước thuế x tỷ lệ", "Gqlda", 0, f.gqlda);
        q.ma = "qlda";
        q.tyLe = f.qldaRate;
        q.coSo = f.xdtb;
        q.tyLeTra = f.qldaLooked;
        q.sua = {true, false, true, true};
        q.suaTay = typed.rate("qlda") || typed.preTax("qlda") || typed.afterTax("qlda");
        out.dong.push_back(std::move(q));
    }
    int j = 3;
    for (const NhomTmdt& group : nhomTmdt()) {
        std::vector<DongTongMuc> costs;
        Decimal truoc;
        Decimal thue;
        Decimal sau;
        for (std::size_t i = 0; i < record.bat.size(); ++i) {
            const KhoanTmdt& k = *record.bat[i];
            if (k.nhom != group.kyHieu) {
                continue;
            }
            // The index must be the one in record.bat, not a count within the group, to reach the
            // matching result.
            const CostResult& c = pass.costs[i];
            DongTongMuc l = line(KieuDong::ChiPhi, "", k.ten, k.cachTinh, "", 1, c.amount);
            l.ma = std::string(k.ma);
            l.khoan = &k;
            l.tyLe = c.tyLe;
            l.heSo = c.heSo;
            l.coSo = c.coSo;
            l.tyLeTra = c.tyLeTra;
            // These costs carry a single typed amount, read as after tax, so the separate
            // after-tax cell is closed.
            const bool contingencyOrAfter = duPhong(k) || k.coSo == "goTaySauThue";
            if (goTay(k)) {
                l.sua.giaTri = true;
                l.sua.giaTriSau = !contingencyOrAfter;
            } else {
                l.sua.tyLe = true;
                l.sua.giaTri = true;
                l.sua.giaTriSau = !contingencyOrAfter;
                l.sua.heSo = c.heSo.has_value();
                // Marks a computed cost that the user has overridden. A typed rate counts only
                // when coBangTra holds for the cost.
                l.suaTay = typed.coefficient(k.ma) || typed.preTax(k.ma) || typed.afterTax(k.ma) ||
                           (typed.rate(k.ma) && coBangTra(k));
            }
            truoc += orZero(c.amount.truoc);
            thue += orZero(c.amount.thue);
            sau += orZero(c.amount.sau);
            costs.push_back(std::move(l));
        }
        if (costs.empty()) {
            continue;
        }
        ++j;
        const bool contingency = group.kyHieu == "Gdp";
        Amount total{r0(truoc), r0(thue), r0(sau)};
        // The contingency heading shows no pre-tax amount or tax, and the grand totals read both
        // as zero. With 100 + 10 = 110 and a contingency of 5, out.sau is 115 while out.truoc and
        // out.thue stay at 100 and 10.
        if (contingency) {
            total.truoc.reset();
            total.thue.reset();
        }
        // The heading needs the sums of its costs but stands above them, which is why the costs
        // wait in their own vector until it is pushed.
        DongTongMuc head =
            line(KieuDong::Nhom, std::to_string(j), group.ten, "", group.kyHieu, 0, total);
        head.ma = std::string(group.kyHieu);
        out.dong.push_back(std::move(head));
        int n = 0;
        for (DongTongMuc& l : costs) {
            l.stt = std::to_string(j) + "." + std::to_string(++n);
            out.dong.push_back(std::move(l));
        }
    }
    // 9. Totals.
    for (const DongTongMuc& l : out.dong) {
        // Level 0 lines already contain the lines below them; adding deeper levels would count
        // costs twice.
        if (l.cap == 0) {
            out.truoc += orZero(l.truoc);
            out.thue += orZero(l.thue);
            out.sau += orZero(l.sau);
        }
    }
    out.truoc = r0(out.truoc);
    out.thue = r0(out.thue);
    out.sau = r0(out.sau);
    // The words are taken from the figure rounded to thousands, while out.sau keeps the whole
    // đồng.
    out.lamTron = roundPlaces(out.sau, -3);
    out.bangChu = bangChuSoTien(out.lamTron);
    return out;
}

std::shared_ptr<const KetQuaTongMuc> tongMucDuAn(const json::Value& duAn, const TraMa& traMa)
{
    // The work items are worked out on each call because their figures are part of the key; a
    // cache hit saves just tinhTongMuc. The key takes a copy of items, since the lambda still
    // needs the original after the key is moved.
    std::vector<SoLieuHangMuc> items = soLieuHangMuc(duAn, traMa);
    Held key{items, duAn.get("tmdt"), duAn.get("tyLeChiPhi"), duAn.get("thietBi"),
             duAn.get("truotGia")};
    return boNhoChung<Held, KetQuaTongMuc>().get(std::move(key),
                                                 [&] { return tinhTongMuc(duAn, items); });
}

}  // namespace velor
