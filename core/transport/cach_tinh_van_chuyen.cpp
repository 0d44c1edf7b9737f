/*
 * Writes the calculation panel for three kinds of site transport rows: carrying along a route,
 * loading and unloading, and lifting to the upper floors. The three functions share one pattern:
 * build the title, return early with a note when the row has no result, else list the steps and
 * finish with the cost formula. Costs, labour and coefficients come from the row as computed
 * elsewhere; the code here chooses which terms to show and how to label them.
 */
#include "core/transport/cach_tinh_van_chuyen.h"

#include "core/document/text_forms.h"
#include "core/norms/text_fold.h"
#include "core/number/number_text.h"

namespace velor {

namespace {

std::string so(const std::optional<Decimal>& value, int places)
{
    return formatNumberOrZero(value, places);
}

// Two missing items "cự ly" and "quy đổi đơn vị" give "Chưa đủ số liệu: cự ly, quy đổi đơn vị."
std::string thieu(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : ", ") + item;
    }
    return "Chưa đủ số liệu: " + out + ".";
}

std::string lower(std::string_view text)
{
    return lowerComposed(text);
}

// "(<labour> × <wage>[ + <shifts> × <machine price>]) × <conversion> = <cost> đ/<unit>"
std::string chiPhi(const std::optional<Decimal>& labour, const std::optional<Decimal>& wage,
                   const std::optional<Decimal>& shifts, const std::optional<Decimal>& price,
                   const std::optional<Decimal>& conversion, const std::optional<Decimal>& cost,
                   std::string_view unit)
{
    // The machine term depends on the shifts alone: a row without shifts shows labour × wage only,
    // even if a machine price is known.
    std::string inner = so(labour, 4) + " × " + so(wage, 0);
    if (shifts) {
        inner += " + " + so(shifts, 4) + " × " + so(price, 0);
    }
    return "(" + inner + ") × " + so(conversion, 6) + " = " + so(cost, 0) + " đ/" +
           std::string(unit);
}

}  // namespace

CachTinh cachTinhCuocBo(const DongCuocBo& dong)
{
    CachTinh out;
    out.tieuDe = "Cách tính: " + dong.vatLieu.ten;
    if (dong.nhom != nullptr) {
        out.tieuDe += " · " + dong.nhom->ma + "x";
    }
    if (!dong.nguon.empty()) {
        out.tieuDe += " · Nguồn: " + dong.nguon;
    }
    if (!dong.cuoc) {
        out.ghiChu = thieu(dong.thieu);
        // A row can lack a cost with nothing listed as missing, for instance when dongCuocBo finds
        // no labour norm or the user chose "khong". The plain sentence then replaces one that
        // would end in an empty list.
        if (dong.thieu.empty()) {
            out.ghiChu = "Chưa đủ số liệu.";
        }
        return out;
    }
    const bool several = dong.doan.size() > 1;
    const std::string rate1 = so(dong.dinhMuc1, 3);
    // A missing second norm counts as zero, the same choice chiaTuyenBo makes, so the printed
    // terms agree with the labour of the part.
    const std::string rate2 = so(dong.dinhMuc2.value_or(Decimal()), 3);
    bool first = true;
    for (const PhanTuyenBo& part : dong.chia.phan) {
        // With several legs the label carries the leg number and, for a leg cut at 10 m, its
        // letter: the second leg gives "Đoạn 2a, " and "Đoạn 2b, ". A phan of 0 means the leg was
        // not cut. A route of one leg uses the general wording instead, even when it was cut.
        std::string label = several ? "Đoạn " + std::to_string(part.doan) +
                                          (part.phan == 0 ? "" : std::string(1, part.phan)) + ", "
                                    : std::string("Vận chuyển ");
        label += so(part.tu, 2) + " – " + so(part.den, 2) + " m";
        // Only the first step names the two norm codes, because the same pair applies to the whole
        // route.
        if (first) {
            label += " (" + dong.nhom->ma + "1, " + dong.nhom->ma + "2)";
            first = false;
        }
        std::vector<std::string> terms;
        if (part.khoiDiem.sign() > 0) {
            // A share of exactly 1 prints the first norm alone instead of "1 × norm". Legs of 4 m
            // and 16 m share the first 10 m, so their terms start with 0.4 and 0.6.
            terms.push_back(part.khoiDiem == Decimal(1) ? rate1
                                                        : so(part.khoiDiem, 2) + " × " + rate1);
        }
        if (part.tiepTheo.sign() > 0) {
            terms.push_back(so(part.tiepTheo, 2) + " × " + rate2);
        }
        std::string sum;
        for (const std::string& term : terms) {
            sum += (sum.empty() ? "" : " + ") + term;
        }
        // The coefficients are looked up again only to show them with their names; part.cong
        // already contains both, multiplied in by heSoDoan.
        const HeSoDiaHinh& slope = cacDoDoc()[static_cast<std::size_t>(part.doDoc)];
        const HeSoDiaHinh& surface = cacMatDuong()[static_cast<std::size_t>(part.matDuong)];
        // A leg without length has neither term, so its sum is written as "0" to keep the formula
        // readable.
        out.buoc.emplace_back(label, "(" + (sum.empty() ? std::string("0") : sum) + ") × " +
                                         so(slope.heSo, 2) + " (" + lower(slope.nhan) + ") × " +
                                         so(surface.heSo, 2) + " (" + lower(surface.nhan) +
                                         ") = " + so(part.cong, 4) + " công");
    }
    const std::string unit(nhanDonVi(dong.nhom->donVi));
    out.buoc.emplace_back("Công nhân công / " + unit, so(dong.chia.cong, 4) + " công");
    out.buoc.emplace_back("Cước", so(dong.chia.cong, 4) + " × " + so(dong.giaNC, 0) + " × " +
                                      so(dong.quyDoi, 6) + " = " + so(dong.cuoc, 0) + " đ/" +
                                      dong.vatLieu.donVi);
    return out;
}

CachTinh cachTinhBocXep(const DongBocXep& dong)
{
    CachTinh out;
    out.tieuDe = "Cách tính: " + dong.vatLieu.ten;
    // No group can mean two things: with missing items the note lists them, without any there is
    // simply no loading to price.
    if (dong.nhom == nullptr) {
        out.ghiChu = dong.thieu.empty() ? "Không có lần bốc xếp nào." : thieu(dong.thieu);
        return out;
    }
    out.tieuDe +=
        " · " + sentenceCase(dong.nhom->ten) + " · " + (dong.canCau ? "Cần cẩu" : "Thủ công");
    const std::string unit(nhanDonVi(dong.donVi));
    for (const BuocTinh& step : dong.buoc) {
        // Steps that do not apply to this material stay in the row with co false and are skipped
        // here.
        if (!step.co) {
            continue;
        }
        std::string figures = so(step.dinhMuc.nhanCong, 4) + " công";
        if (step.dinhMuc.may) {
            figures += " + " + so(step.dinhMuc.may, 4) + " ca";
        }
        out.buoc.emplace_back(std::string(step.buoc->nhan) + " (" + step.maDinhMuc + ")",
                              figures + " / " + unit);
    }
    // A row may have a group and still have every step switched off; the note then says there is
    // no loading.
    if (out.buoc.empty()) {
        out.ghiChu = "Không có lần bốc xếp nào.";
        return out;
    }
    // The steps gathered so far stay in the result, so the panel shows the norms together with
    // what is still missing for the cost.
    if (!dong.chiPhi) {
        out.ghiChu = thieu(dong.thieu);
        return out;
    }
    std::string total = so(dong.nhanCong, 4) + " công";
    if (dong.may) {
        total += " + " + so(dong.may, 4) + " ca " + dong.tenMay;
    }
    out.buoc.emplace_back("Cộng / " + unit, total);
    out.buoc.emplace_back("Chi phí bốc xếp",
                          chiPhi(dong.nhanCong, dong.giaNC, dong.may, dong.giaMay, dong.quyDoi,
                                 dong.chiPhi, dong.vatLieu.donVi));
    return out;
}

CachTinh cachTinhLenCao(const DongLenCao& dong, const std::string& nhanPhanBo)
{
    CachTinh out;
    std::string method = "Không";
    // The method's label comes from the list of methods; "Không" remains when the row's method is
    // not in it.
    for (const CachDuaLen& one : cacCachLenCao()) {
        if (one.cach == dong.cach) {
            method = std::string(one.nhan);
        }
    }
    out.tieuDe = "Cách tính: " + dong.vatLieu.ten + " · " + method;
    if (!dong.maDinhMuc.empty()) {
        out.tieuDe += " · " + dong.maDinhMuc;
    }
    if (!dong.chiPhi) {
        out.ghiChu = dong.thieu.empty() ? "Chưa đủ số liệu." : thieu(dong.thieu);
        return out;
    }
    const std::string unit(nhanDonVi(dong.donVi));
    // Stairs are priced from the carrying norms, first norm + further distance × second norm, then
    // averaged over the floors. This branch needs nhomBo to be set on every stairs row that has a
    // cost.
    if (dong.cach == CachLenCao::CauThang) {
        out.buoc.emplace_back("Cự ly trong nhà " + so(dong.cuLy, 2) + " m (" + dong.nhomBo->ma +
                                  "1, " + dong.nhomBo->ma + "2)",
                              so(dong.dinhMuc1, 3) + " + " + so(dong.tiepTheo, 2) + " × " +
                                  so(dong.dinhMuc2.value_or(Decimal()), 3));
        std::string shares;
        Decimal sum;
        Decimal factor(1);
        // The weight starts at 1 and grows by × 1.1 with every entry of phanBo: 1, 1.1, 1.21,
        // 1.331. Two equal shares of 0.5 give (0.5 × 1 + 0.5 × 1.1) ÷ 1 = 1.05. Only the terms and
        // the divisor are built here; the printed quotient is the row's own heSoTang.
        for (const Decimal& share : dong.phanBo) {
            shares += (shares.empty() ? "" : " + ") + so(share, 4) + " × " + so(factor, 3);
            sum += share;
            factor *= Decimal::fromCanonical("1.1").value_or(Decimal(1));
        }
        out.buoc.emplace_back("Hệ số tầng bình quân (" + nhanPhanBo + ")",
                              "(" + shares + ") ÷ " + so(sum, 4) + " = " + so(dong.heSoTang, 3));
    } else {
        out.buoc.emplace_back("Vận thăng lồng (" + dong.maDinhMuc + ")",
                              so(dong.nhanCong, 4) + " công + " + so(dong.may, 4) + " ca / " +
                                  unit);
    }
    std::string total = so(dong.nhanCong, 4) + " công";
    if (dong.may) {
        total += " + " + so(dong.may, 4) + " ca";
    }
    out.buoc.emplace_back("Công / " + unit, total);
    out.buoc.emplace_back("Chi phí lên cao",
                          chiPhi(dong.nhanCong, dong.giaNC, dong.may, dong.giaMay, dong.quyDoi,
                                 dong.chiPhi, dong.vatLieu.donVi));
    return out;
}

}  // namespace velor
