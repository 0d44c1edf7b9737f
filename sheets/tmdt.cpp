/*
 * Builds the total investment sheet: project details, a table of cost lines with rate, coefficient
 * and amounts before and after tax, then totals and the amount in words. The amounts are computed
 * beforehand; the writer puts them in cells keyed tm.<row>.<field> and works out, line by line,
 * which formulas describe them. What the user has typed decides this: an amount entered by hand
 * gets no formula, and the amounts that follow from it do. Group and total rows refer to the cells
 * of other lines by key, so keys and line order must match the computed result.
 */
#include "sheets/tmdt.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/costs/danh_muc_tmdt.h"
#include "core/number/number_text.h"
#include "sheets/builder.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

// Listed in the order of the column indexes below, which place the cells.
constexpr std::array<cost_sheets::Cot, 9> kColumns = {{{"STT", 50},
                                                       {"Nội dung chi phí", 380},
                                                       {"Tỷ lệ %", 76},
                                                       {"Hệ số", 60},
                                                       {"Cách tính", 260},
                                                       {"Giá trị trước thuế", 130},
                                                       {"Thuế GTGT", 110},
                                                       {"Giá trị sau thuế", 130},
                                                       {"Ký hiệu", 70}}};
constexpr int kStt = 0;
constexpr int kTen = 1;
constexpr int kTyLe = 2;
constexpr int kHeSo = 3;
constexpr int kCachTinh = 4;
constexpr int kTruoc = 5;
constexpr int kThue = 6;
constexpr int kSau = 7;
constexpr int kKyHieu = 8;

struct Styles {
    DinhDang plain;
    DinhDang bold = dam();
    DinhDang centre = giua();
    DinhDang boldCentre = ghepKieu({dam(), giua()});
    DinhDang right = phai();
    DinhDang boldRight = ghepKieu({dam(), phai()});
};

// Built once on first use and shared by the rows, so references to its styles stay valid.
const Styles& styles()
{
    static const Styles s;
    return s;
}

std::string braced(std::string_view key)
{
    return noi({"{", key, "}"});
}

std::string rowKey(const DongTongMuc& l)
{
    return khoaDongTmdt(l);
}

}  // namespace

// Gives each line the middle part of its cell keys: items by their id, costs by their code, camps
// and main works by fixed words, other lines by their symbol. The formulas below spell out names
// such as tm.chinh and tm.nhaTam, so a change here must be made there too. The prefix hm: keeps
// item ids apart from the other names.
std::string khoaDongTmdt(const DongTongMuc& l)
{
    switch (l.kieu) {
    case KieuDong::HangMuc:
        return noi({"hm:", l.hmId});
    case KieuDong::NhaTam:
        return "nhaTam";
    case KieuDong::Chinh:
        return "chinh";
    case KieuDong::ChiPhi:
        return l.ma;
    default:
        return l.kyHieu;
    }
}

namespace {

// For the item h1 and the field truoc this gives tm.hm:h1.truoc. An empty field leaves the
// trailing dot, which formulas() uses as a prefix.
std::string cellKey(const DongTongMuc& l, std::string_view field)
{
    return noi({"tm.", rowKey(l), ".", field});
}

// Writes the table body for one computed result. It keeps references to the builder, the project
// and the result, so all three must outlive it.
class Writer {
public:
    Writer(SheetBuilder& builder, const json::Value& duAn, const KetQuaTongMuc& tm)
        : builder_(builder), duAn_(duAn), tm_(tm)
    {
        // The tax rate as a formula literal with a decimal comma: 7.5 becomes "7,5%".
        std::string rate = tm.vat.toPlainString();
        for (char& c : rate) {
            c = c == '.' ? ',' : c;
        }
        v_ = rate + "%";
    }

    void lines()
    {
        for (const DongTongMuc& l : tm_.dong) {
            line(l);
        }
    }

    // Writes the total, its rounded value and the words, then stores the base of the
    // contingencies.
    void totals()
    {
        const Styles& s = styles();
        std::array<std::vector<std::string>, 3> parts;
        for (const DongTongMuc& l : tm_.dong) {
            // Lines below level 0 are already counted in their group, so adding them would count
            // them twice.
            if (l.cap != 0) {
                continue;
            }
            // The contingency line takes part in the after-tax sum alone; its cells are left out
            // of the formulas for the amount before tax and for the tax.
            const bool contingency = l.kyHieu == "Gdp";
            if (!contingency) {
                parts[0].push_back(braced(cellKey(l, "truoc")));
                parts[1].push_back(braced(cellKey(l, "thue")));
            }
            parts[2].push_back(braced(cellKey(l, "sau")));
        }
        builder_.dongBang(
            {{kTen, cost_sheets::oChu("Tổng cộng", s.bold)},
             {kTruoc, money(tm_.truoc, s.boldRight, "tm.tong.truoc", rounded(parts[0]))},
             {kThue, money(tm_.thue, s.boldRight, "tm.tong.thue", rounded(parts[1]))},
             {kSau, money(tm_.sau, s.boldRight, "tm.tong.sau", rounded(parts[2]))},
             {kKyHieu, cost_sheets::oChu("Gxdct", s.boldCentre)}});
        builder_.dongBang(
            {{kTen, cost_sheets::oChu("Làm tròn", s.bold)},
             {kSau, money(tm_.lamTron, s.boldRight, "tm.lamTron", "ROUND({tm.tong.sau};-3)")}});
        // A zero amount is written as "no price yet" instead of being spelled out.
        O words = cost_sheets::oChu(
            noi({"Bằng chữ: ", tm_.lamTron.isZero() ? std::string("(chưa có giá)") : tm_.bangChu}),
            ghepKieu({dam(), nghieng()}));
        // The index of the last column serves as the span, so the cell covers the whole row.
        words.gop = kKyHieu;
        words.xuong = true;
        words.lienKet = true;
        builder_.dongBang({{0, std::move(words)}});
        // (Gxd + Gtb + Gqlda + Gtv + Gk) after tax, the base of the contingencies.
        std::vector<std::string> base;
        // Contingencies are left out, since a contingency computed from this base would otherwise
        // depend on itself.
        for (const DongTongMuc& l : tm_.dong) {
            if (l.cap == 0 && l.kyHieu != "Gdp") {
                base.push_back(braced(cellKey(l, "sau")));
            }
        }
        // Stored as a named formula without a cell of its own; the quantity contingency refers to
        // it by this name.
        builder_.trang().khoaCongThuc.emplace("tm.coSoDP", join(base));
    }

private:
    static std::string join(const std::vector<std::string>& parts, std::string_view by = "+")
    {
        std::string out;
        for (const std::string& p : parts) {
            if (!out.empty()) {
                out += by;
            }
            out += p;
        }
        return out;
    }

    // With nothing to add, the formula is 0 rather than a ROUND around empty text.
    static std::string rounded(const std::vector<std::string>& parts)
    {
        return parts.empty() ? std::string("0") : noi({"ROUND(", join(parts), ";0)"});
    }

    static O money(const std::optional<Decimal>& value, const DinhDang& style, std::string key,
                   std::string formula)
    {
        // A missing amount becomes a locked blank with neither key nor formula. The caller may
        // attach a hook afterwards, which unlocks it again.
        if (!value) {
            O blank;
            blank.dd = style;
            blank.lienKet = true;
            return blank;
        }
        return cost_sheets::oTien(*value, style, std::move(key), std::move(formula));
    }

    // The base of a cost as a formula text; empty where the base is the total investment.
    std::string baseFormula(const KhoanTmdt& k, std::size_t index) const
    {
        if (k.coSo == "xdtb") {
            return "({tm.chinh.truoc}+{tm.Gtb.truoc})";
        }
        if (k.coSo == "xd") {
            return "{tm.chinh.truoc}";
        }
        if (k.coSo == "tb") {
            return "{tm.Gtb.truoc}";
        }
        if (k.coSo == "goiThauXD") {
            return "{tm.Gxd.truoc}";
        }
        if (k.coSo == "ks" || k.coSo == "tv") {
            std::vector<std::string> parts;
            // Looks only at lines before this one, so a cost cannot take itself or a later line
            // into its base. Kind ks collects the survey costs and kind tv the costs of the group
            // Gtv; lines without a cost entry are skipped.
            for (std::size_t i = 0; i < index; ++i) {
                const DongTongMuc& earlier = tm_.dong[i];
                if (earlier.khoan == nullptr) {
                    continue;
                }
                const bool take =
                    k.coSo == "ks" ? earlier.ma == "khao-sat" : earlier.khoan->nhom == "Gtv";
                if (take) {
                    parts.push_back(braced(cellKey(earlier, "truoc")));
                }
            }
            return parts.empty() ? std::string("(0)") : noi({"(", join(parts), ")"});
        }
        return {};
    }

    // Fills f with the formulas for before tax, tax and after tax. An entry left empty means the
    // cell is a plain number. The special kinds return early, so the general rate formula further
    // down applies to the remaining costs.
    void costFormulas(const DongTongMuc& l, std::size_t index, std::array<std::string, 3>& f) const
    {
        const KhoanTmdt& k = *l.khoan;
        const std::string me = noi({"tm.", l.ma, "."});
        const bool typedValue =
            l.suaTay && l.sua.giaTri && (typedIn("giaTri", l.ma) || typedIn("giaTriSau", l.ma));
        // The price contingency comes from its own sheet and has an amount after tax only. A typed
        // value takes the place of the link.
        if (k.ma == "dp-truot-gia") {
            if (!typedValue && l.sau) {
                f[2] = "{tg.duPhong}";
            }
            return;
        }
        // The quantity contingency is its rate times the stored base: a base of 2000000 at 5%
        // gives 100000. A value typed in either field removes the formula.
        if (k.ma == "dp-khoi-luong") {
            if (!typedIn("giaTri", l.ma) && !typedIn("giaTriSau", l.ma)) {
                f[2] = noi({"ROUND({tm.coSoDP}*{", me, "tyLe}%;0)"});
            }
            return;
        }
        if (goTay(k)) {
            // For a hand-entered cost the typed amount stays a number, and tax and after-tax
            // amount are derived from it.
            if (typedIn("giaTri", l.ma) && k.coSo == "goTay") {
                f[1] = k.khongThue ? "" : noi({"ROUND({", me, "truoc}*", v_, ";0)"});
                f[2] = noi({"{", me, "truoc}+{", me, "thue}"});
            }
            return;
        }
        // When both amounts are typed, the one before tax wins and the formulas below are written.
        if (typedIn("giaTriSau", l.ma) && !typedIn("giaTri", l.ma)) {
            return;  // worked back from the typed after-tax value
        }
        if (!typedIn("giaTri", l.ma)) {
            const std::string base = baseFormula(k, index);
            // The amount formula needs both a base made of cells and a rate.
            if (!base.empty() && l.tyLe) {
                std::string amount = noi({base, "*{", me, "tyLe}%"});
                if (l.heSo) {
                    amount += noi({"*{", me, "heSo}"});
                }
                amount = noi({"ROUND(", amount, ";0)"});
                // The floor is skipped at a rate of zero, so such a cost stays zero. A base of
                // 1000000000 at 0.2% gives 2000000, which a floor of 5000000 lifts to 5000000.
                if (k.toiThieu && !l.tyLe->isZero()) {
                    amount = noi({"MAX(", amount, ";", std::to_string(*k.toiThieu), ")"});
                }
                // The cap goes around the floor, so it decides if the two conflict.
                if (k.toiDa) {
                    amount = noi({"MIN(", amount, ";", std::to_string(*k.toiDa), ")"});
                }
                f[0] = amount;
            }
        }
        f[1] = k.khongThue ? "" : noi({"ROUND({", me, "truoc}*", v_, ";0)"});
        f[2] = noi({"{", me, "truoc}+{", me, "thue}"});
    }

    // Tells whether the project stores a number for this code under the field, whatever the
    // computed line says.
    bool typedIn(std::string_view field, std::string_view ma) const
    {
        return BanGhiTmdt::so(duAn_.get("tmdt").get(field), ma).has_value();
    }

    // Chooses the three amount formulas by the kind of line. The index gives the line's place in
    // the result, which group lines and costs based on earlier lines need.
    std::array<std::string, 3> formulas(const DongTongMuc& l, std::size_t index) const
    {
        std::array<std::string, 3> f;
        const auto three = [&](std::string_view x) {
            return noi({"ROUND({tm.chinh.", x, "}+{tm.nhaTam.", x, "};0)"});
        };
        switch (l.kieu) {
        case KieuDong::Gxd:
            f = {three("truoc"), three("thue"), three("sau")};
            break;
        case KieuDong::Chinh: {
            std::vector<std::string> pre;
            std::vector<std::string> vat;
            // Main works are the sum of the work items. The after-tax amount adds the two rounded
            // sums, so the row agrees with its own cells.
            for (const DongTongMuc& item : tm_.dong) {
                if (item.kieu == KieuDong::HangMuc) {
                    pre.push_back(braced(cellKey(item, "truoc")));
                    vat.push_back(braced(cellKey(item, "thue")));
                }
            }
            f = {rounded(pre), rounded(vat), "{tm.chinh.truoc}+{tm.chinh.thue}"};
            break;
        }
        case KieuDong::HangMuc: {
            const std::string me = cellKey(l, "");
            // The part after @ is the item id, which points at that item's own summary values.
            f = {noi({"ROUND({th.G@", l.hmId, "};0)"}), noi({"ROUND({th.GTGT@", l.hmId, "};0)"}),
                 noi({"{", me, "truoc}+{", me, "thue}"})};
            break;
        }
        case KieuDong::NhaTam: {
            // Each item's camp split before tax as the construction package splits it; the tax
            // is what is left of the camps.
            std::vector<std::string> camps;
            std::vector<std::string> whole;
            for (const DongTongMuc& item : tm_.dong) {
                if (item.kieu == KieuDong::HangMuc) {
                    // Each camp is rounded before the sum, and the tax is the remainder, so no
                    // unit is lost. A camp of 1000 including 8% tax gives ROUND(1000/1.08) = 926
                    // before tax and 74 of tax.
                    camps.push_back(noi({"ROUND({th.LT@", item.hmId, "}/(1+", v_, ");0)"}));
                    whole.push_back(noi({"{th.LT@", item.hmId, "}"}));
                }
            }
            f = {camps.empty() ? std::string("0") : join(camps),
                 whole.empty() ? std::string("0") : noi({join(whole), "-{tm.nhaTam.truoc}"}),
                 "{tm.nhaTam.truoc}+{tm.nhaTam.thue}"};
            break;
        }
        case KieuDong::Gtb:
            f = {"{tb.tong.truoc}", "{tb.tong.thue}", "{tb.tong.sau}"};
            break;
        case KieuDong::Gqlda:
            // Any typed amount drops the rate formula. Tax and after-tax formulas stay unless the
            // after-tax amount alone was typed, because the amounts before it were then not the
            // starting point.
            if (!typedIn("giaTri", "qlda") && !typedIn("giaTriSau", "qlda")) {
                f[0] = "ROUND(({tm.chinh.truoc}+{tm.Gtb.truoc})*{tm.Gqlda.tyLe}%;0)";
            }
            if (!typedIn("giaTriSau", "qlda") || typedIn("giaTri", "qlda")) {
                f[1] = noi({"ROUND({tm.Gqlda.truoc}*", v_, ";0)"});
                f[2] = "{tm.Gqlda.truoc}+{tm.Gqlda.thue}";
            }
            break;
        case KieuDong::Nhom: {
            std::array<std::vector<std::string>, 3> parts;
            // The members of a group are the level 1 lines right after it, up to the next line of
            // another level. This relies on the order of the result; an empty group sums to 0.
            for (std::size_t i = index + 1; i < tm_.dong.size() && tm_.dong[i].cap == 1; ++i) {
                parts[0].push_back(braced(cellKey(tm_.dong[i], "truoc")));
                parts[1].push_back(braced(cellKey(tm_.dong[i], "thue")));
                parts[2].push_back(braced(cellKey(tm_.dong[i], "sau")));
            }
            f = {rounded(parts[0]), rounded(parts[1]), rounded(parts[2])};
            break;
        }
        case KieuDong::ChiPhi:
            costFormulas(l, index, f);
            break;
        }
        return f;
    }

    // A typeable cell: its hook; the typed text is stored under it.
    static void hook(O& cell, std::string_view field, std::string_view ma)
    {
        cell.phu = cost_sheets::phuO({}, std::nullopt, noi({field, ":", ma}));
        cell.lienKet = false;
    }

    void line(const DongTongMuc& l)
    {
        const Styles& s = styles();
        // The position comes from the address, so l must be an element of the result's own list
        // and not a copy.
        const std::size_t index = static_cast<std::size_t>(&l - tm_.dong.data());
        const bool main = l.cap == 0;
        const std::array<std::string, 3> f = formulas(l, index);
        cost_sheets::HangBang row(builder_);
        row.dat(kStt, cost_sheets::oChu(l.stt, main ? s.boldCentre : s.centre));
        O name = cost_sheets::oChu(l.ten, main ? s.bold : s.plain);
        name.xuong = true;
        row.dat(kTen, std::move(name));
        // Typed values of the management cost are stored under qlda, while its cell keys use the
        // line's symbol.
        const std::string ma = l.kieu == KieuDong::Gqlda ? std::string("qlda") : l.ma;
        // An editable rate gets a cell even when it has no value, so there is somewhere to type
        // it.
        if (l.tyLe || l.sua.tyLe) {
            O rate = cost_sheets::oSo(l.tyLe, 5, s.right);
            // A rate of zero is written out, which tells it apart from a missing one.
            if (l.tyLe && l.tyLe->isZero()) {
                rate.gt = "0";
            }
            rate.khoa = cellKey(l, "tyLe");
            if (l.sua.tyLe) {
                hook(rate, "tyLe", ma);
            }
            rate.suaTay = l.suaTay;
            row.dat(kTyLe, std::move(rate));
        }
        if (l.heSo) {
            O coefficient = cost_sheets::oSo(l.heSo, 3, s.centre);
            coefficient.khoa = cellKey(l, "heSo");
            if (l.sua.heSo) {
                hook(coefficient, "heSo", ma);
            }
            coefficient.suaTay = l.suaTay;
            row.dat(kHeSo, std::move(coefficient));
        }
        O how = cost_sheets::oChu(l.cachTinh, s.plain);
        how.xuong = true;
        row.dat(kCachTinh, std::move(how));
        const DinhDang& numberStyle = main ? s.boldRight : s.right;
        O pre = money(l.truoc, numberStyle, cellKey(l, "truoc"), f[0]);
        O vat = money(l.thue, numberStyle, cellKey(l, "thue"), f[1]);
        O after = money(l.sau, numberStyle, cellKey(l, "sau"), f[2]);
        const bool afterOnly = l.khoan != nullptr && (l.khoan->coSo == "goTaySauThue");
        // Where the amount before tax can be edited, that cell takes the typed value. A line
        // without that amount, or one entered after tax, takes it in the after-tax cell, still
        // stored as giaTri. Otherwise the after-tax cell may accept giaTriSau, a separate field.
        if (l.sua.giaTri && l.truoc && !afterOnly) {
            hook(pre, "giaTri", ma);
        }
        if (l.sua.giaTri && (!l.truoc || afterOnly)) {
            hook(after, "giaTri", ma);
        } else if (l.sua.giaTriSau) {
            hook(after, "giaTriSau", ma);
        }
        for (O* cell : {&pre, &vat, &after}) {
            cell->suaTay = l.suaTay;
        }
        // A fee on the total has no formula: it would refer to the total it is part of.
        if (l.khoan != nullptr && (l.khoan->coSo == "tmdt" || l.khoan->coSo == "tmdtTruoc") &&
            f[0].empty() && l.truoc) {
            // Starts from the existing attributes, so the edit hook set above survives beside the
            // note.
            OPhu note = pre.phu ? *pre.phu : OPhu{};
            note.goiY = std::string(kLyDoGiaTri);
            note.lyDoGiaTri = note.goiY;
            pre.phu = phu(std::move(note));
        }
        row.dat(kTruoc, std::move(pre));
        row.dat(kThue, std::move(vat));
        row.dat(kSau, std::move(after));
        row.dat(kKyHieu, cost_sheets::oChu(l.kyHieu, main ? s.boldCentre : s.centre));
        // The cells were moved into the row, so hooks and notes have to be in place before this
        // point.
        row.them(builder_, source(l));
    }

    // The sheet a row leads to. The camps gather amounts from the items together, so their link
    // names the summary sheet without an item.
    static std::optional<Nguon> source(const DongTongMuc& l)
    {
        switch (l.kieu) {
        case KieuDong::HangMuc:
            return Nguon{"thdt-hang-muc", {}, l.hmId};
        case KieuDong::NhaTam:
            return Nguon{"thdt-hang-muc", {}, {}};
        case KieuDong::Gtb:
            return Nguon{"chi-phi-tb", {}, {}};
        default:
            return l.ma == "dp-truot-gia" ? std::optional<Nguon>(Nguon{"dp-truot-gia", {}, {}})
                                          : std::nullopt;
        }
    }

    SheetBuilder& builder_;
    const json::Value& duAn_;
    const KetQuaTongMuc& tm_;
    std::string v_;
};

std::shared_ptr<const OPhu> chooserOf(std::string_view clickKey, std::string_view tip)
{
    OPhu attributes;
    attributes.bam = std::string(clickKey);
    attributes.goiY = std::string(tip);
    return phu(std::move(attributes));
}

// A project without a type counts as dan-dung. An unknown key falls back to the first type in the
// list, which must therefore not be empty.
std::string_view kindName(const json::Value& tmdt)
{
    const std::string_view key = tmdt.get("loai").stringOr("dan-dung");
    for (const LoaiTmdt& kind : loaiTmdt()) {
        if (kind.khoa == key) {
            return kind.ten;
        }
    }
    return loaiTmdt().front().ten;
}

// Writes one row with a label and a value to type in. The hook tt:<name> says which field of the
// project receives the text. A chooser, if given, sits on the label so that the value stays free
// for typing; its hint speaks of the construction class, so another chooser would need its own.
void field(SheetBuilder& builder, std::string_view label, const json::Value& tmdt,
           std::string_view name, std::string_view chooser = {})
{
    O head = cost_sheets::oChu(std::string(label), dam());
    if (!chooser.empty()) {
        head.phu = chooserOf(chooser, "Bấm để chọn cấp công trình");
    }
    O value = cost_sheets::oChu(std::string(tmdt.get(name).stringOr()), DinhDang());
    // Covers the name, rate and coefficient columns.
    value.gop = 2;
    value.xuong = true;
    value.lienKet = false;
    value.phu = cost_sheets::phuO("Gõ để điền", std::nullopt, noi({"tt:", name}));
    builder.dong({{kStt, std::move(head)}, {kTen, std::move(value)}});
}

}  // namespace

Trang trangTmdt(const json::Value& duAn, const KetQuaTongMuc& tongMuc)
{
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    dongTieuDe(builder, kTieuDeTmdt);
    dongCanCu(builder, "(Căn cứ theo Thông tư 38/2026/TT-BXD ngày 26 tháng 06 năm 2026)");
    builder.trong();
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    const json::Value& tmdt = duAn.get("tmdt");
    {
        O head = cost_sheets::oChu("Loại công trình:", dam());
        O kind = cost_sheets::oChu(std::string(kindName(tmdt)), DinhDang());
        kind.gop = 2;
        kind.xuong = true;
        kind.phu = chooserOf("tmdt:loai", "Bấm để chọn loại công trình");
        builder.dong({{kStt, std::move(head)}, {kTen, std::move(kind)}});
    }
    field(builder, "Loại thiết kế:", tmdt, "loaiThietKe");
    field(builder, "Cấp công trình:", tmdt, "capCongTrinh", "tmdt:cap");
    field(builder, "Cách thẩm định:", tmdt, "cachThamDinh");
    O unit = cost_sheets::oChu("Đơn vị tính: đồng", ghepKieu({nghieng(), phai()}));
    unit.gop = 2;
    builder.dong({{kThue, std::move(unit)}});
    cost_sheets::dongTenCot(builder, kColumns);
    Writer writer(builder, duAn, tongMuc);
    // Lines come before totals because rows are appended in the order they are written.
    writer.lines();
    writer.totals();
    builder.trang().kyMacDinh =
        cost_sheets::kyHaiNguoi(builder.trang().cot, duAn.get("thongTin"), {kTen, 1}, {kTruoc, 3});
    return builder.ket();
}

Trang dungTrangTmdt(const json::Value& duAn, const TraMa& traMa)
{
    // The temporary result lives until the call returns, long enough for the writer that refers to
    // it. The pointer is dereferenced directly, so a result must exist.
    return trangTmdt(duAn, *tongMucDuAn(duAn, traMa));
}

}  // namespace velor::sheets
