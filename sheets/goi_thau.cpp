/*
 * Lays out the estimate page of a package: a row for each line, then the total, the rounded total
 * and its words. One writer serves both packages; the `goi` text goes into the cell keys and
 * decides whether the links point to the item summaries or to the equipment sheet. The writer
 * scans the lines once before any row is made, because a group's formula needs to know where the
 * contingency starts. Keys use the position of a line, so the formulas rely on the line order
 * staying fixed while the page is built.
 */
#include "sheets/goi_thau.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/costs/ty_le_chi_phi.h"
#include "core/number/number_text.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/goi_thau_edit.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

constexpr std::array<cost_sheets::Cot, 7> kColumns = {{
    {"STT", 50},
    {"Nội dung chi phí", 400},
    {"Tỷ lệ", 70},
    {"Giá trị trước thuế", 140},
    {"Thuế GTGT", 120},
    {"Giá trị sau thuế", 140},
    {"Ký hiệu", 80},
}};

constexpr int kStt = 0;
constexpr int kTen = 1;
constexpr int kTyLe = 2;
constexpr int kTruoc = 3;
constexpr int kThue = 4;
constexpr int kSau = 5;
constexpr int kKyHieu = 6;

// The order pre-tax, VAT, after tax is shared by the formulas, values and columns arrays below;
// index 2 must remain the after-tax figure.
constexpr std::array<std::string_view, 3> kFields = {"truoc", "thue", "sau"};

struct Styles {
    DinhDang plain;
    DinhDang bold = dam();
    DinhDang italic = nghieng();
    DinhDang centre = giua();
    DinhDang boldCentre = ghepKieu({dam(), giua()});
    DinhDang right = phai();
    DinhDang boldRight = ghepKieu({dam(), phai()});
};

const Styles& styles()
{
    static const Styles s;
    return s;
}

// Joins cell references into a sum: "{a}" and "{b}" give "{a}+{b}", and no parts give an empty
// text.
std::string join(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) {
            out += '+';
        }
        out += part;
    }
    return out;
}

class Writer {
public:
    Writer(SheetBuilder& builder, const json::Value& duAn, const GoiThau& p, std::string_view goi)
        : builder_(builder), p_(p), goi_(goi)
    {
        // The rate goes into formula text, where the arguments are parted by semicolons and the
        // decimal sign is a comma: 7.5 becomes "7,5%".
        std::string rate = canonicalOr(tyLeChiPhi(duAn).gtgt, Decimal()).toPlainString();
        for (char& c : rate) {
            c = c == '.' ? ',' : c;
        }
        v_ = rate + "%";
        // Notes the first contingency line and the package's own groups. A contingency group is
        // kept out of groups_, since totals() adds it separately and the quantity contingency is a
        // share of the other groups only.
        for (std::size_t i = 0; i < p.dong.size(); ++i) {
            if (p.dong[i].duPhong) {
                if (contingency_ == kNone) {
                    contingency_ = i;
                }
            } else if (p.dong[i].kieu == KieuDongGoiThau::Nhom) {
                groups_.push_back(i);
            }
        }
    }

    void lines()
    {
        for (std::size_t i = 0; i < p_.dong.size(); ++i) {
            line(i);
        }
    }

    // Adds up the group lines and not the lines below them, which would count twice. The
    // contingency has only an after-tax formula, so it joins the third sum alone: with a group at
    // 0 and the contingency at 3, "xd" gives "{gt.xd.0.sau}+{gt.xd.3.sau}".
    void totals()
    {
        const Styles& s = styles();
        std::array<std::vector<std::string>, 3> parts;
        for (const std::size_t i : groups_) {
            for (std::size_t f = 0; f < 3; ++f) {
                parts[f].push_back(ref(i, kFields[f]));
            }
        }
        if (contingency_ != kNone) {
            parts[2].push_back(ref(contingency_, "sau"));
        }
        const std::string total = noi({"gt.", goi_, ".tong"});
        builder_.dongBang({{kTen, cost_sheets::oChu("Tổng cộng", s.bold)},
                           {kTruoc, cost_sheets::oTien(p_.truoc, s.boldRight, {}, join(parts[0]))},
                           {kThue, cost_sheets::oTien(p_.thue, s.boldRight, {}, join(parts[1]))},
                           {kSau, cost_sheets::oTien(p_.sau, s.boldRight, total, join(parts[2]))}});
        builder_.dongBang(
            {{kTen, cost_sheets::oChu("Làm tròn", s.bold)},
             {kSau, cost_sheets::oTien(p_.lamTron, s.boldRight, noi({"gt.", goi_, ".lamTron"}),
                                       noi({"ROUND({", total, "};-3)"}))}});
        O words = cost_sheets::oChu(noi({"Bằng chữ: ", p_.bangChu}),
                                    ghepKieu({dam(), nghieng(), giua()}));
        words.gop = kSau;
        words.xuong = true;
        words.lienKet = true;
        builder_.dongBang({{0, std::move(words)}});
    }

private:
    // The largest size_t, which no line position reaches; as an upper bound it leaves a loop
    // limited by the number of lines.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The VAT of the line at position 2 in "xd" has the key "gt.xd.2.thue".
    std::string key(std::size_t i, std::string_view field) const
    {
        return noi({"gt.", goi_, ".", std::to_string(i), ".", field});
    }

    std::string ref(std::size_t i, std::string_view field) const
    {
        return noi({"{", key(i, field), "}"});
    }

    // The link formulas of line i: pre-tax, VAT, after tax.
    std::array<std::string, 3> formulas(std::size_t i) const
    {
        // An entry left empty means the cell gets no formula and shows its value alone.
        const DongGoiThau& l = p_.dong[i];
        std::array<std::string, 3> f;
        const std::string subLine = noi({ref(i, "truoc"), "+", ref(i, "thue")});
        // Handled before the package is looked at, so contingency lines of both packages follow
        // the same rules. The group adds the two lines right after it, which must therefore be its
        // quantity and escalation lines. The escalation line gets no formula because its value is
        // typed.
        if (l.duPhong) {
            if (l.kieu == KieuDongGoiThau::Nhom) {
                f[2] = noi({ref(i + 1, "sau"), "+", ref(i + 2, "sau")});
            } else if (l.sua == kSuaTyLeKL) {
                std::vector<std::string> after;
                for (const std::size_t g : groups_) {
                    after.push_back(ref(g, "sau"));
                }
                f[2] = noi({"ROUND((", join(after), ")*", ref(i, "tyLe"), ";0)"});
            }
            return f;
        }
        // Here group lines link to the equipment sheet as well, instead of adding up the lines
        // below them.
        if (goi_ == "tb") {
            for (std::size_t c = 0; c < 3; ++c) {
                f[c] = noi({"{tb.", l.nguon, ".", kFields[c], "}"});
            }
            return f;
        }
        switch (l.kieu) {
        case KieuDongGoiThau::Nhom: {
            for (std::size_t c = 0; c < 3; ++c) {
                std::vector<std::string> below;
                for (std::size_t k = i + 1; k < contingency_ && k < p_.dong.size(); ++k) {
                    below.push_back(ref(k, kFields[c]));
                }
                f[c] = below.empty() ? std::string("0") : join(below);
            }
            break;
        }
        case KieuDongGoiThau::Con:
            f = {noi({"{th.G@", l.nguon, "}"}), noi({"{th.GTGT@", l.nguon, "}"}), subLine};
            break;
        case KieuDongGoiThau::Phu:
            // The source figure includes tax, so the pre-tax value is divided out and rounded, and
            // the VAT is the remainder; the two then add back exactly. At 8%, 1000 gives 926 and
            // 74.
            f = {noi({"ROUND({th.LT@", l.nguon, "}/(1+", v_, ");0)"}),
                 noi({"{th.LT@", l.nguon, "}-", ref(i, "truoc")}), subLine};
            break;
        }
        return f;
    }

    // Contingency lines and lines without a source id lead nowhere. For "tb" the sheet alone is
    // named, for "xd" also the work item.
    std::optional<Nguon> source(const DongGoiThau& l) const
    {
        if (l.duPhong || l.nguon.empty()) {
            return std::nullopt;
        }
        if (goi_ == "tb") {
            return Nguon{"chi-phi-tb", {}, {}};
        }
        return Nguon{"thdt-hang-muc", {}, l.nguon};
    }

    void line(std::size_t i)
    {
        const Styles& s = styles();
        const DongGoiThau& l = p_.dong[i];
        const bool group = l.kieu == KieuDongGoiThau::Nhom;
        const std::array<std::string, 3> f = formulas(i);
        cost_sheets::HangBang row(builder_);
        row.dat(kStt, cost_sheets::oChu(l.stt, group ? s.boldCentre : s.centre));
        O name = cost_sheets::oChu(l.ten, group                            ? s.bold
                                          : l.kieu == KieuDongGoiThau::Phu ? s.italic
                                                                           : s.plain);
        name.xuong = true;
        row.dat(kTen, std::move(name));
        if (l.sua == kSuaTyLeKL) {
            O rate = cost_sheets::oSo(l.tyLe, 3, s.right);
            // A zero rate is written out as "0%", while a missing one gets no percent sign. The
            // number is set apart from the text, which now ends in "%".
            if (l.tyLe) {
                rate.gt = noi({l.tyLe->isZero() ? std::string("0") : rate.gt, "%"});
                rate.so = *l.tyLe;
            }
            rate.khoa = key(i, "tyLe");
            rate.phu = cost_sheets::phuO("Tỷ lệ dự phòng khối lượng (%)", std::nullopt,
                                         khoaSuaGoiThau(goi_, kSuaTyLeKL));
            row.dat(kTyLe, std::move(rate));
        }
        const DinhDang& numbers = group ? s.boldRight : s.right;
        const std::array<const std::optional<Decimal>*, 3> values = {&l.truoc, &l.thue, &l.sau};
        const std::array<int, 3> columns = {kTruoc, kThue, kSau};
        for (std::size_t c = 0; c < 3; ++c) {
            O cell = cost_sheets::oSo(*values[c], 0, numbers);
            cell.khoa = key(i, kFields[c]);
            if (!f[c].empty()) {
                cell.ct = {f[c]};
            }
            // Only the after-tax cell of the escalation line takes typing; its edit key carries
            // the package, so the two packages keep separate values.
            if (c == 2 && l.sua == kSuaTruotGia) {
                cell.phu = cost_sheets::phuO("Gõ dự phòng trượt giá (sau thuế)", std::nullopt,
                                             khoaSuaGoiThau(goi_, kSuaTruotGia));
            }
            row.dat(columns[c], std::move(cell));
        }
        row.dat(kKyHieu, cost_sheets::oChu(l.kyHieu, s.boldCentre));
        row.them(builder_, source(l));
    }

    SheetBuilder& builder_;
    // Held by reference, so the estimate must outlive the writer.
    const GoiThau& p_;
    std::string_view goi_;
    std::string v_;
    std::vector<std::size_t> groups_;  // the package's own group lines
    std::size_t contingency_ = kNone;
};

}  // namespace

Trang trangGoiThau(const json::Value& duAn, const GoiThau& goiThau, std::string_view goi)
{
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    // Any `goi` other than "tb" is treated as the construction package, here as in the formulas.
    dongTieuDe(builder, goi == "tb" ? kTieuDeGoiThauTB : kTieuDeGoiThauXD);
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    builder.trong();
    cost_sheets::dongTenCot(builder, kColumns);
    Writer writer(builder, duAn, goiThau, goi);
    writer.lines();
    writer.totals();
    builder.trang().kyMacDinh =
        cost_sheets::kyHaiNguoi(builder.trang().cot, duAn.get("thongTin"), {kTen, 1}, {kTruoc, 3});
    return builder.ket();
}

Trang dungTrangGoiThauXD(const json::Value& duAn, const TraMa& traMa)
{
    // The construction lines are made from the figures of the work items, which need the code
    // lookup; the supply package is built from the document alone.
    return trangGoiThau(duAn, lapGoiThauXD(duAn, soLieuHangMuc(duAn, traMa)), "xd");
}

Trang dungTrangGoiThauTB(const json::Value& duAn)
{
    return trangGoiThau(duAn, lapGoiThauTB(duAn), "tb");
}

}  // namespace velor::sheets
